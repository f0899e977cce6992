// Computer factions on demand: local rival turns, seeding a rival or
// raiders, and the camera move of a first contact.
#include <gtest/gtest.h>

#include "app/viewmodel/commands/raider_border_warning.hpp"
#include "app/viewmodel/first_contact_record.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::WorldLoopTest;

using ComputerFactionsTest = WorldLoopTest;

TEST_F(ComputerFactionsTest, RivalsMoveLocallyAndAMirroredShardWithoutARealBackendRunsNoTurn) {
  placeHome();
  vm->settings().spawnRivalFactionNearby();
  EXPECT_EQ(status(), "Dev · Rival faction seeded");
  ASSERT_TRUE(vm->engine().players().contains("faction-solaris"));

  vm->triggerAIRivalActions();
  EXPECT_EQ(status(), "Rivals moved");

  writableEngine(*vm).isAuthoritativeMultiplayerClient() = true;
  const GameWorldSnapshot before = vm->engine().exportSnapshot(0, 0);
  vm->setStatusBanner(std::nullopt);
  vm->triggerAIRivalActions();
  EXPECT_EQ(status(), "Rivals moved");
  EXPECT_EQ(vm->engine().exportSnapshot(0, 0).tiles, before.tiles);
}

TEST_F(ComputerFactionsTest, RaidersSeededWithTheMockTransportAreLocal) {
  placeHome();
  vm->setServerBootState(ServerBootState::connected());
  vm->settings().spawnRaiderFactionNearby();
  const std::string banner = status();
  if (banner.empty()) {
    EXPECT_EQ(error(), "No open Wild hex (2–4 away) for Raiders");
    return;
  }
  EXPECT_TRUE(banner.starts_with("🏴☠️ Dev · ")) << banner;
  EXPECT_TRUE(banner.ends_with(" spawned nearby")) << banner;
}

TEST_F(ComputerFactionsTest, AFirstContactIsAnnouncedOnceWithACameraMoveThatKeepsTheZoom) {
  placeHome();
  writableEngine(*vm).latestFirstContactRival() = GameWorldEngine::FirstContactRival{"faction-x", "Crimson Legion",
                                                                             HexCoordinate(4, -2)};
  vm->checkAndTriggerFirstContactCameraPan();
  EXPECT_EQ(status(), "Rival spotted: Crimson Legion");
  EXPECT_EQ(vm->cameraTargetCoordinate(), HexCoordinate(4, -2).centerCoordinate(vm->anchorCoordinate()));
  EXPECT_TRUE(vm->cameraPreserveZoomOnRecenter());
  vm->setCameraPreserveZoomOnRecenter(false);  // the map took the request
  EXPECT_TRUE(vm->lastRecenterKeepsZoom()) << "the region scene reads it in its own time";
  EXPECT_FALSE(vm->engine().latestFirstContactRival().has_value());

  vm->setStatusBanner(std::nullopt);
  vm->checkAndTriggerFirstContactCameraPan();
  EXPECT_FALSE(vm->statusBanner().has_value());
}

// The engine forgets whom it met at every start; the camera must not. A
// faction met before a restart, or an ally, is no first contact; a faction
// never met still is, once.
TEST_F(ComputerFactionsTest, OnlyAFactionSeenForTheFirstTimeMovesTheCamera) {
  placeHome();
  vm->settings().spawnRivalFactionNearby();
  const auto giveReserve = [&] {
    PlayerState me = vm->engine().players().at(std::string(GameWorldEngine::localPlayerID));
    me.lrBalance = 100;
    writableEngine(*vm).registerPlayer(me);
  };
  // Claims from (0, 0); the rival's home lies 3 hexes away, so each meets it.
  const auto claimFromHome = [&](HexCoordinate target) {
    giveReserve();
    vm->tile().reinforceTile(0, 0, 3);
    vm->setStatusBanner(std::nullopt);
    vm->tile().executeDragAction(0, 0, target.q, target.r);
    return status();
  };
  ASSERT_LE(vm->engine().players().at("faction-solaris").homeBaseCoordinate.distance(HexCoordinate(1, 0)), 3);
  EXPECT_EQ(claimFromHome(HexCoordinate(1, 0)), "Rival spotted: Solaris Guild");
  EXPECT_NE(claimFromHome(HexCoordinate(0, 1)), "Rival spotted: Solaris Guild");

  restart();
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  const GeoCoordinate camera = vm->cameraTargetCoordinate();
  EXPECT_NE(claimFromHome(HexCoordinate(-1, 1)), "Rival spotted: Solaris Guild") << "met before the restart";
  EXPECT_EQ(vm->cameraTargetCoordinate(), camera);

  // An ally the record has never heard of (a save from before it) is no stranger either.
  harness.prefs->remove(FirstContactRecord::key);
  restart();
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::pact, std::string(GameWorldEngine::localPlayerID),
                                     "faction-solaris");
  EXPECT_NE(claimFromHome(HexCoordinate(-1, 0)), "Rival spotted: Solaris Guild") << "an ally";
}

// A meeting with a faction whose relation was set before it (war declared,
// raiders hostile from their spawn, a mode's factions set by its scenario)
// is no first sight: nothing moves. A new face moves the camera, only as far
// as keeps the selected tile in view.
TEST_F(ComputerFactionsTest, AFactionAlreadyKnownMovesNoCameraAndANewOneKeepsTheSelection) {
  placeHome();
  struct Case {
    const char* what;
    std::optional<DiplomaticRelation> before;
    bool moves;
  };
  const Case cases[] = {
      {"at war", DiplomaticRelation::hostile, false},
      {"an ally", DiplomaticRelation::coalitionAlly, false},
      {"a stranger", std::nullopt, true},
  };
  int n = 0;
  for (const Case& k : cases) {
    const std::string id = "faction-" + std::to_string(++n);
    // The relation as the meeting leaves it: neutral where none was.
    writableEngine(*vm).setDiplomaticRelation(k.before.value_or(DiplomaticRelation::neutral),
                                              std::string(GameWorldEngine::localPlayerID), id);
    writableEngine(*vm).latestFirstContactRival() =
        GameWorldEngine::FirstContactRival{id, "Faction " + std::to_string(n), HexCoordinate(6 * n, -2)};
    const int trigger = vm->cameraRecenterTrigger();
    vm->setStatusBanner(std::nullopt);
    vm->checkAndTriggerFirstContactCameraPan();
    EXPECT_EQ(vm->cameraRecenterTrigger() != trigger, k.moves) << k.what;
    EXPECT_EQ(status() == "Rival spotted: Faction " + std::to_string(n), k.moves) << k.what;
    EXPECT_EQ(vm->lastRecenterKeepsSelection(), k.moves) << k.what;
  }
  // Any other recentre goes all the way.
  vm->recenterCamera(vm->anchorCoordinate(), true);
  EXPECT_FALSE(vm->lastRecenterKeepsSelection());
}

// Offline the engine plays the rivals and raiders itself; what it logs while
// doing so reaches the inbox as a followed shard's foreign events do online.
TEST_F(ComputerFactionsTest, WhatTheWorldDoesOfflineReachesTheInbox) {
  struct Case {
    const char* name;
    void (*play)(GameViewModel&, ManualClock&);
  };
  const Case cases[] = {
      {"the rivals' move", [](GameViewModel& m, ManualClock&) { m.triggerAIRivalActions(); }},
      {"turns of the timer",
       [](GameViewModel& m, ManualClock& clock) {
         clock.advance(3 * 60);
         ASSERT_EQ(testing::runTurnChecksUntilCaughtUp(m), 3);
       }},
  };
  placeHome();
  vm->settings().spawnRivalFactionNearby();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RegionShardEvent> before = vm->engine().shardEventLog();
    const std::vector<InboxItem> inboxBefore = vm->inboxItems();
    const int unreadBefore = vm->unreadInboxCount();

    c.play(*vm, harness.clock);

    std::vector<std::string> logged;
    for (const RegionShardEvent& e : vm->engine().shardEventLog()) {
      if (std::find(before.begin(), before.end(), e) != before.end()) break;
      logged.push_back(e.message);
    }
    ASSERT_FALSE(logged.empty()) << "the seeded rival expands next to the base";
    const std::vector<InboxItem>& inbox = vm->inboxItems();
    ASSERT_EQ(inbox.size(), inboxBefore.size() + logged.size());
    std::vector<std::string> filed;
    for (std::size_t i = 0; i < logged.size(); ++i) {
      EXPECT_EQ(inbox[i].title, "World Event");
      EXPECT_FALSE(inbox[i].isRead);
      filed.push_back(inbox[i].subtitle);
    }
    EXPECT_EQ(filed, logged);
    EXPECT_EQ(std::vector<InboxItem>(inbox.begin() + static_cast<std::ptrdiff_t>(logged.size()), inbox.end()),
              inboxBefore);
    EXPECT_EQ(vm->unreadInboxCount(), unreadBefore + static_cast<int>(logged.size()));
  }
}

// A horde growing onto the wild tiles next to the base takes nothing, so
// the rules log nothing: the player is warned (inbox and the raid's cue)
// when it first comes to the border, not on each turn it stays there.
TEST_F(ComputerFactionsTest, ARaiderHordeArrivingAtTheBorderIsToldOnceOnArrival) {
  placeHome();
  vm->settings().spawnRaiderFactionNearby();
  ASSERT_TRUE(vm->errorBanner().value_or("").empty()) << *vm->errorBanner();
  const auto warnings = [&] {
    return std::count_if(vm->inboxItems().begin(), vm->inboxItems().end(), [](const InboxItem& item) {
      return item.subtitle.ends_with(" reached your border") && item.severity == InboxSeverity::warning;
    });
  };
  ASSERT_TRUE(RaiderBorderWarning::hordesAtBorder(vm->engine()).empty()) << "the horde spawns 2 to 4 away";
  int arrivals = 0, stays = 0;
  for (int turn = 0; turn < 60 && stays < 3; ++turn) {
    const auto before = RaiderBorderWarning::hordesAtBorder(vm->engine());
    const auto warned = warnings();
    harness.log.take();
    harness.clock.advance(60);
    ASSERT_EQ(vm->runTurnCheck(), 1);
    const auto after = RaiderBorderWarning::hordesAtBorder(vm->engine());
    const std::vector<std::string> calls = harness.log.take();
    const bool cue = std::find(calls.begin(), calls.end(), "playRaiderIncursionWarning") != calls.end();
    std::ptrdiff_t arrived = 0;
    for (const auto& entry : after) arrived += before.contains(entry.first) ? 0 : 1;
    EXPECT_EQ(warnings() - warned, arrived) << "turn " << turn;
    if (arrived > 0) {
      ++arrivals;
      EXPECT_TRUE(cue) << "turn " << turn;
      const InboxItem& item = vm->inboxItems().front();
      EXPECT_FALSE(item.isRead);
      ASSERT_TRUE(item.targetCoordinate.has_value());
      EXPECT_TRUE(std::any_of(after.begin(), after.end(), [&](const auto& e) { return e.second == *item.targetCoordinate; }))
          << "the warning leads to the horde's tile at the border";
    } else if (!after.empty()) {
      ++stays;
    }
  }
  EXPECT_GE(arrivals, 1) << "the horde grows to the border within the turns";
  EXPECT_GE(stays, 1) << "and stays there a turn without a new warning";
}

TEST_F(ComputerFactionsTest, LocalWorldEventsKeepTheInboxWithinItsCapNewestFirst) {
  placeHome();
  std::vector<InboxItem> full;
  for (int i = 0; i < 100; ++i) {
    full.emplace_back(UUID::random(), Date(1000 + i), "old " + std::to_string(i), "", InboxCategory::alert,
                      InboxSeverity::info, true, std::nullopt, std::nullopt);
  }
  vm->setInboxItems(full);
  vm->settings().spawnRivalFactionNearby();
  vm->triggerAIRivalActions();
  ASSERT_EQ(vm->inboxItems().size(), 100u);
  EXPECT_EQ(vm->inboxItems().front().title, "World Event");
  EXPECT_EQ(vm->inboxItems().front().subtitle, vm->engine().shardEventLog().front().message);
  EXPECT_EQ(vm->inboxItems().back().title, "old " + std::to_string(100 - 1 - (vm->unreadInboxCount())))
      << "the oldest items leave";
}

}  // namespace
}  // namespace tilora::app
