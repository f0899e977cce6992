// Diplomacy and trade commands over a real engine: the direct road's
// refusal thrown with the world untouched, what reaches the backend per
// command (and nothing inside an isolated session), banners naming the
// faction, and a direct road the authority later refuses rolled back.
#include <gtest/gtest.h>

#include "tests/app/commands/command_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Runs diplomacy and trade commands on the world and host that CommandWorld supplies, then
// compares banners, world state and the ordered list of recorded host calls. The list is emptied
// with host.take() just before a command, so the next take() returns what that command caused and
// nothing from the setup.
struct DiplomacyCommandsTest : CommandWorld {
  DiplomacyCommands& cmd() { return commands.diplomacy(); }
};

TEST_F(DiplomacyCommandsTest, WarIsDeclaredOptimisticallyAndTheRelationRowFollows) {
  host.take();
  cmd().declareWar(rival);
  EXPECT_EQ(host.world.diplomaticRelation(rival), DiplomaticRelation::hostile);
  EXPECT_EQ(host.statusBanner, "⚔️ War declared against North Clan. Attacks authorized.");
  EXPECT_EQ(host.take(), (Calls{"save", "submit declareWar", "sync diplomacy " + rival, "sync player"}));
}

TEST_F(DiplomacyCommandsTest, InsideAnIsolatedSessionNoDiplomacyReachesTheBackend) {
  host.isolated = true;
  host.take();
  cmd().declareWar(rival);
  cmd().closeTradeRoute("route-1");
  // The gift may go through or be refused here. Both are fine, because the test is about which
  // calls were recorded, so a refusal is swallowed.
  try {
    cmd().sendLR(rival, 1);
  } catch (const GameEngineError&) {
  }
  // rfind(prefix, 0) looks at position 0 alone: "sync player" gives 0 and fails the check, while a
  // call that does not start with the prefix gives npos.
  for (const std::string& call : host.take()) {
    EXPECT_EQ(call.rfind("sync", 0), std::string::npos) << call;
    EXPECT_EQ(call.rfind("submit", 0), std::string::npos) << call;
    EXPECT_NE(call, "save");
  }
  EXPECT_TRUE(host.actions.unacknowledgedBuffer().empty());
}

TEST_F(DiplomacyCommandsTest, ARefusedDirectRoadThrowsAndChangesNothing) {
  setReserve(0);
  // The whole world is compared as text, so a change to any part that worldText() writes out would
  // show, not just one to the reserve.
  const std::string before = worldText();
  const int version = host.stateVersion;
  host.take();
  EXPECT_THROW(cmd().sendLR(rival, 50), GameEngineError);
  EXPECT_EQ(worldText(), before);
  EXPECT_EQ(host.stateVersion, version);
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.take(), Calls{});
}

TEST_F(DiplomacyCommandsTest, AGiftIsSubmittedWithTheWorldFromBeforeItSoTheAuthorityCanUndoIt) {
  setReserve(10);
  const std::string before = worldText();
  host.take();
  cmd().sendLR(rival, 3);
  EXPECT_EQ(reserve(), 7);
  EXPECT_EQ(host.statusBanner, "🤝 Sent ⬡3 LR to North Clan!");
  EXPECT_EQ(host.take(), (Calls{"save", "submit sendLR", "sync player", "sound tradeChime", "pulse generic"}));
  // An ASSERT, because the next line dereferences begin() and must not run on an empty buffer.
  ASSERT_EQ(host.actions.unacknowledgedBuffer().size(), 1u);
  const std::int64_t sequence = host.actions.unacknowledgedBuffer().begin()->first;
  // Rolling back the gift's own sequence number puts the earlier world back into host.world: the
  // reserve went from 10 to 7 and returns to 10, and the full text must match again.
  const auto result = host.actions.rollbackAndReconcile(sequence, host.world, false);
  EXPECT_TRUE(result.rolledBackFound);
  EXPECT_EQ(worldText(), before);
}

TEST_F(DiplomacyCommandsTest, TreatiesNameTheFactionAndAStrangerIsNamedByItsIdentifier) {
  host.take();
  cmd().proposePact(rival);
  EXPECT_EQ(host.statusBanner, "🕊️ Non-aggression pact established with North Clan.");
  EXPECT_EQ(host.take(),
            (Calls{"save", "sync diplomacy " + rival, "sync player", "sound treatyBell", "pulse alignment"}));
  EXPECT_EQ(cmd().factionName("ai-unknown"), "ai-unknown");

  // The rules refuse a pact with a faction they do not know: thrown, nothing else.
  host.statusBanner.reset();
  // Written as try and catch instead of EXPECT_THROW because the refusal's text is checked too;
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    cmd().proposePact("ai-unknown");
    ADD_FAILURE() << "accepted";
  } catch (const GameEngineError& refusal) {
    EXPECT_EQ(refusal.description(), "Player profile not found in game instance.");
  }
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.take(), Calls{});
}

TEST_F(DiplomacyCommandsTest, AnOpenRouteWithoutGoodsAnnouncesTheFixedIncome) {
  const Calls rows = {"save", "sync diplomacy " + rival, "sync routes", "sync player", "sound tradeChime",
                      "pulse generic"};
  host.take();
  cmd().openTradeRoute(rival, std::nullopt, std::nullopt, 0, ResourceBundle::zero(), ResourceBundle::zero());
  EXPECT_EQ(host.statusBanner, "⚖️ Trade route opened with North Clan (+1 Reserve LR/turn).");
  EXPECT_EQ(host.take(), rows);
}

TEST_F(DiplomacyCommandsTest, ClosingARouteAlwaysSyncsTheRoutesNamingTheClosedOne) {
  host.take();
  cmd().closeTradeRoute("route-9");
  const auto calls = host.take();
  // Guards the end() - 2 below, which would point before the start of a shorter list. Only the
  // last two calls are compared, so calls recorded ahead of them are left open.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(calls.end() - 2, calls.end()),
            (Calls{"sync routes closing route-9", "sync player"}));
}

}  // namespace
}  // namespace tilora::app
