// The Players and World Feed tabs: rows by player with presence, badges,
// base jumps, the diplomacy dashboard opened on a player and blocking one;
// the feed capped at 25 rows with its locate action.
#include "app/screens/hub/players_model.hpp"
#include "app/screens/hub/world_feed_model.hpp"
#include "tests/app/hub/hub_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// Gives the model the harness clock, so that presence is judged against a time the test controls.
// The view model is not attached here: each test does that itself, most often once its world is
// built.
struct PlayersTest : HubTest {
  PlayersModel players;
  void SetUp() override {
    HubTest::SetUp();
    players.setClock(&harness.clock);
  }
  // Finds a row by player id, as the order depends on the names. An unknown id gives -1.
  int rowOf(const std::string& id) {
    for (int i = 0; i < players.count(); ++i) {
      if (players.value(i, "playerId").toString().toStdString() == id) return i;
    }
    return -1;
  }
  std::string text(const std::string& id, const char* role) {
    return players.value(rowOf(id), role).toString().toStdString();
  }
};

// The player here is online only while the game server is reached: before
// (here no server is set up) the row says offline, and once connected, online.
TEST_F(PlayersTest, LocalRowIsYouAndOnlineOnlyWhileConnected) {
  placeHome();
  players.setViewModel(vm.get());
  ASSERT_EQ(players.count(), 1);
  EXPECT_EQ(text(std::string(GameWorldEngine::localPlayerID), "badgeText"), "YOU");
  // A precondition: if the fixture began connected, the offline checks that follow would be about
  // the wrong state.
  ASSERT_NE(vm->serverReach(), ServerReach::connected);
  EXPECT_FALSE(players.value(0, "isOnline").toBool());
  // The count above agrees with the row: nobody is online here.
  EXPECT_EQ(players.onlineText().toStdString(), "0 Online");
  vm->setServerBootState(ServerBootState::connected());
  // Detaching and attaching again makes the model read the connected state from scratch, so the
  // check does not rest on its noticing the change.
  players.setViewModel(nullptr);
  players.setViewModel(vm.get());
  EXPECT_TRUE(players.value(0, "isOnline").toBool());
  EXPECT_TRUE(players.value(0, "canJump").toBool());
  EXPECT_EQ(text("player-local", "baseTitle"), "Base");
  EXPECT_EQ(players.onlineText().toStdString(), "1 Online");
}

TEST_F(PlayersTest, LocalBaseIsFoggedWhilePlacingAndUnplacedBeforeIt) {
  players.setViewModel(vm.get());
  // Before the placement the engine's record has no base yet.
  modifyLocal([](PlayerState& p) { p.hasPlacedBase = false; });
  players.refresh();
  EXPECT_EQ(text("player-local", "baseWide"), "Unplaced");
  EXPECT_FALSE(players.value(0, "canJump").toBool());
  // The record now says a base is placed while the view model is still in placement, as
  // placeHome() was not called. The row then shows fog in both its wide and its stacked text, not
  // "Unplaced" and not a location.
  modifyLocal([](PlayerState& p) { p.hasPlacedBase = true; });
  players.refresh();
  ASSERT_TRUE(vm->isPlacingHomeBase());
  EXPECT_EQ(text("player-local", "baseWide"), "Unexplored Fog");
  EXPECT_EQ(text("player-local", "baseStacked"), "Fogged");
}

TEST_F(PlayersTest, RivalsRowsByPresenceRelationAndBase) {
  placeHome();
  const Date now = harness.clock.now();
  // Seen exactly 180 seconds ago, which still counts as online; the next rival, at 181 seconds, is
  // already offline.
  putPlayer(PlayerState({.id = "p-seen", .displayName = "Seen", .factionColorHex = "#8B5CF6",
                         .homeBaseCoordinate = HexCoordinate(9, 9), .lastSeenAt = now.addingSeconds(-180)}));
  putPlayer(PlayerState({.id = "p-gone", .displayName = "gone", .homeBaseCoordinate = HexCoordinate(5, 5),
                         .lastSeenAt = now.addingSeconds(-181), .diplomacyKarma = -25}));
  putPlayer(PlayerState({.id = "p-ally", .displayName = "Ally", .homeBaseCoordinate = HexCoordinate(7, 7)}));
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::coalitionAlly, "player-local", "p-ally");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, "player-local", "p-seen");
  // Discovering this hex opens the base of "p-gone" without any alliance. The ally's base at (7,
  // 7) stays undiscovered, so its jump can only come from the relation.
  modifyLocal([](PlayerState& p) { p.discoveredCoordinates.insert(HexCoordinate(5, 5)); });
  players.setViewModel(vm.get());

  ASSERT_EQ(players.count(), 4);
  // The player's own row comes first, then the rivals by name without regard to case: by character
  // code "Seen" would stand before "gone". Being online does not move "Seen" up.
  EXPECT_EQ(players.value(0, "playerId").toString().toStdString(), "player-local");
  EXPECT_EQ(players.value(1, "name").toString().toStdString(), "Ally");
  EXPECT_EQ(players.value(2, "name").toString().toStdString(), "gone");

  EXPECT_TRUE(players.value(rowOf("p-seen"), "isOnline").toBool());
  EXPECT_FALSE(players.value(rowOf("p-gone"), "isOnline").toBool());
  EXPECT_FALSE(players.value(rowOf("p-ally"), "isOnline").toBool());  // never seen
  // War replaces the rival's own colour, #8B5CF6, with the war red.
  EXPECT_EQ(text("p-seen", "avatarColor"), "#E63946");
  EXPECT_EQ(text("p-seen", "badgeText"), "\u2694\uFE0F At War");
  EXPECT_EQ(text("p-gone", "trustText"), "\u26A0\uFE0F-25");
  EXPECT_EQ(text("p-gone", "trustColor"), "#E63946");
  // Bases: discovered, allied, neither.
  EXPECT_TRUE(players.value(rowOf("p-gone"), "canJump").toBool());
  EXPECT_TRUE(players.value(rowOf("p-ally"), "canJump").toBool());
  EXPECT_FALSE(players.value(rowOf("p-seen"), "canJump").toBool());
  EXPECT_EQ(text("p-seen", "baseWide"), "Unexplored Fog");
  // The ally's row gives the coordinates although the hex was never discovered.
  EXPECT_EQ(text("p-ally", "baseWide"), "(7,7)");
  // The seen rival; the player here is offline, no server being reached.
  EXPECT_EQ(players.onlineText().toStdString(), "1 Online");
}

// A player at war with us allies with another: its row keeps the war and
// its base stays out of reach, as only the player's own allies open theirs.
TEST_F(PlayersTest, ARowKeepsThePlayersWarAfterTheRivalsCoalitionWithAnother) {
  placeHome();
  putPlayer(PlayerState({.id = "p-war", .displayName = "War", .homeBaseCoordinate = HexCoordinate(9, 9)}));
  putPlayer(PlayerState({.id = "p-other", .displayName = "Other", .homeBaseCoordinate = HexCoordinate(-9, 9)}));
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::hostile, "player-local", "p-war");
  // Set after the war, so that a row showing the rival's latest relation with anyone, and not its
  // relation with the player here, would wrongly turn into an ally's.
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::coalitionAlly, "p-war", "p-other");
  players.setViewModel(vm.get());
  EXPECT_EQ(text("p-war", "badgeText"), "\u2694\uFE0F At War");
  EXPECT_FALSE(players.value(rowOf("p-war"), "canJump").toBool());
}

TEST_F(PlayersTest, JumpFliesToAVisibleBaseAndClosesTheHubEitherWay) {
  placeHome();
  putPlayer(PlayerState({.id = "p-ally", .displayName = "Ally", .homeBaseCoordinate = HexCoordinate(7, 7)}));
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::coalitionAlly, "player-local", "p-ally");
  players.setViewModel(vm.get());
  vm->setShowingRegionSheet(true);
  players.jump(rowOf("p-ally"));
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate(7, 7));

  // The alliance ended after the list was drawn: no flight, the hub still closes.
  const int row = rowOf("p-ally");
  writableEngine(*vm).setDiplomaticRelation(DiplomaticRelation::neutral, "player-local", "p-ally");
  // The first jump left (7, 7) selected. Without clearing it, a missing flight could not be told
  // from a second one.
  vm->assignSelection(std::nullopt, std::nullopt);
  vm->setShowingRegionSheet(true);
  players.jump(row);
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_EQ(vm->selectedCoordinate(), std::nullopt);
}

TEST_F(PlayersTest, ARowOpensTheDiplomacyDashboardOnItsPlayerInPlaceOfTheHub) {
  placeHome();
  putPlayer(PlayerState({.id = "p-ally", .displayName = "Ally", .homeBaseCoordinate = HexCoordinate(7, 7)}));
  players.setViewModel(vm.get());
  vm->setShowingRegionSheet(true);
  players.openDiplomacy(rowOf("p-ally"));
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_TRUE(vm->isShowingDiplomacySheet());
  // The focused id is what makes the dashboard open on this player and not on its general view.
  EXPECT_EQ(vm->focusedDiplomacyFactionID(), std::optional<std::string>("p-ally"));

  // The player's own row has no dashboard of its own.
  vm->setShowingDiplomacySheet(false);
  // The sheet and the focus are both put back, so that anything left from the first call cannot be
  // taken for the result of the second.
  vm->setFocusedDiplomacyFactionID(std::nullopt);
  players.openDiplomacy(rowOf("player-local"));
  EXPECT_FALSE(vm->isShowingDiplomacySheet());
}

TEST_F(PlayersTest, BlockingARowFillsThePrivacyListOnceAndNeverTheLocalPlayer) {
  placeHome();
  putPlayer(PlayerState({.id = "p-rude", .displayName = "Rude", .homeBaseCoordinate = HexCoordinate(7, 7)}));
  players.setViewModel(vm.get());
  EXPECT_FALSE(players.value(rowOf("p-rude"), "isBlocked").toBool());
  // Blocking works through the row but stores the player's id, so it holds even if the rows are
  // reordered.
  players.block(rowOf("p-rude"));
  EXPECT_EQ(vm->privacySettings().blockedPlayerIDs, std::set<std::string>{"p-rude"});
  EXPECT_EQ(vm->statusBanner(), std::optional<std::string>("Blocked player: p-rude"));
  // The model follows the privacy settings on its own.
  EXPECT_TRUE(players.value(rowOf("p-rude"), "isBlocked").toBool());
  // Cleared so that a repeated message would show: the text would be the same as the one already
  // standing.
  vm->setStatusBanner(std::nullopt);
  players.block(rowOf("p-rude"));
  EXPECT_EQ(vm->statusBanner(), std::nullopt) << "a second block says nothing";
  // Blocking oneself is ignored, so the list keeps its single entry.
  players.block(rowOf("player-local"));
  EXPECT_EQ(vm->privacySettings().blockedPlayerIDs.size(), 1u);

  // Unblocking goes through the view model and not through this model, and the row still has to
  // follow without a refresh.
  vm->safety().unblockPlayer("p-rude");
  EXPECT_FALSE(players.value(rowOf("p-rude"), "isBlocked").toBool());
}

TEST_F(HubTest, FeedEmptyOfflineThenCappedAtTwentyFiveNewestFirst) {
  WorldFeedModel feed;
  // A fixed zone keeps the times in the rows from depending on the machine the test runs on.
  feed.setTimeZone(QTimeZone::utc());
  feed.setViewModel(vm.get());
  EXPECT_TRUE(feed.isEmpty());

  std::vector<RegionShardEvent> fetched;
  for (int i = 0; i < 30; ++i) {
    // Room for the 36 characters of a UUID and the closing zero. The number fills the last group
    // of twelve digits, so each event has its own valid id.
    char id[37];
    std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", i);
    // Later numbers get later times, while the list is handed over oldest first. The newest-first
    // order therefore has to be made by the model.
    fetched.push_back(feedEvent(id, 1000 + i, "event " + std::to_string(i)));
  }
  IsolatedSessionTestAccess::setRemoteShardFeed(*vm, fetched);
  ASSERT_EQ(feed.count(), 25);
  EXPECT_EQ(feed.value(0, "message").toString().toStdString(), "event 29");
  // Thirty events cut to 25 leave numbers 29 down to 5; the five oldest, 0 to 4, are dropped.
  EXPECT_EQ(feed.value(24, "message").toString().toStdString(), "event 5");
  EXPECT_TRUE(feed.value(0, "meta").toString().startsWith("shard:3:-2 \u2022 "));
  EXPECT_FALSE(feed.value(0, "hasLocation").toBool());
}

TEST_F(HubTest, LocateFliesOnlyForAnEventWithAHex) {
  placeHome();
  WorldFeedModel feed;
  feed.setViewModel(vm.get());
  // Given in global coordinates, while the map selects in those of this world. The last check
  // converts it with the view model's anchor, so comparing the raw hex would be wrong wherever the
  // two differ.
  const HexCoordinate global(120, -40);
  const double now = harness.clock.now().secondsSinceReferenceDate;
  // The event with a hex is ten seconds newer, which puts it in row 0 and the one without in row
  // 1.
  IsolatedSessionTestAccess::setRemoteShardFeed(
      *vm, {feedEvent("00000000-0000-4000-8000-000000000001", now + 20, "<b>raid</b>", global),
            feedEvent("00000000-0000-4000-8000-000000000002", now + 10, "quiet")});
  ASSERT_TRUE(feed.value(0, "hasLocation").toBool());
  EXPECT_EQ(feed.value(0, "message").toString().toStdString(), "<b>raid</b>");  // drawn as plain text

  vm->setShowingRegionSheet(true);
  vm->assignSelection(std::nullopt, std::nullopt);
  // An event without a hex still closes the hub but selects nothing. The selection was cleared
  // just before, so an old one cannot hide a wrong flight.
  feed.locate(1);
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_EQ(vm->selectedCoordinate(), std::nullopt);

  // Opened again because the first locate closed it; otherwise the next check would pass without
  // the second one doing anything.
  vm->setShowingRegionSheet(true);
  feed.locate(0);
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate::fromCanonicalGlobal(global, vm->anchorCoordinate()));
}

}  // namespace
}  // namespace tilora::app::testing
