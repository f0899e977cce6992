// Merging the server's state of the synced shards into the local world.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora::rules_test {
namespace {

using State = GameWorldEngine::AuthoritativeShardState;

// The name, balance and home differ from what the two adoption tests below give the local record,
// so their assertions can tell a field taken from the server from one that was kept.
PlayerState localRow(std::int64_t lr = 20, HexCoordinate home = {5, 5}, std::string color = "#22C55E") {
  return PlayerState({.id = local,
                      .displayName = "Server Name",
                      .factionColorHex = std::move(color),
                      .lrBalance = lr,
                      .homeBaseCoordinate = home,
                      .isPrivacySafeHomeBase = false});
}

// The home {30, 30} is only a field of the record: no test here puts a tile there. A computer
// player made this way therefore owns no land until a test adds a tile under its id, and that
// decides whether a pull keeps it.
PlayerState computer(const std::string& id) { return player(id, 5, 10, true, {30, 30}); }

// The turns argument ends up in turnsActive. Tests read it back to see whose copy of a route won
// and how many turns were simulated, so each route needs a starting value that tells the outcomes
// apart.
TradeRoute route(const std::string& id, const std::string& owner, const std::string& partner, std::int64_t turns = 0) {
  return TradeRoute(id, owner, partner, {0, 0}, {1, 0}, turns, 0, 1, {}, {}, TradeRouteStatus::active, 0, 0);
}

// Adds control of the turn clock to the shared rules world. The tests arrange local state, fill a
// State with what the server would send, reconcile once or more, and then read the merged world
// back from the engine.
class ReconcileTest : public RulesWorld {
 protected:
  // Works by exporting the whole world, changing three fields and restoring it, so the rest of the
  // exported state is carried along. This also lets the turn go backwards, as the clock cases need
  // when one ends at turn 1010 and the next starts at 10.
  void setClock(std::int64_t turn, Date last, bool placed = true) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.currentTurn = turn;
    snapshot.lastTurnTimestamp = last;
    snapshot.hasPlacedHomeBase = placed;
    engine.restore(snapshot);
  }
};

// With no base placed, the server's row is the better record, so balance, home, name and resources
// are all taken from it. The colour is the exception: the row's red is refused and the local
// #00E5FF stays.
TEST_F(ReconcileTest, ADeviceWithoutABaseAdoptsTheServersBase) {
  addPlayer(PlayerState(
      {.id = local, .displayName = "You", .factionColorHex = "#00E5FF", .lrBalance = 3, .hasPlacedBase = false}));
  engine.setPlayerResources(local, ResourceBundle(1, 1, 1));
  State remote;
  // The home in the row and the tile owned by the local player agree on {5, 5}. The tile is new to
  // this device, so the merge has to store it, mark it discovered and open vision around it.
  remote.remoteTiles = {ownedTile({5, 5}, local, 4)};
  remote.remotePlayers = {localRow(20, {5, 5}, "#e63946")};
  remote.remotePlayerResources = {{local, ResourceBundle(9, 8, 7)}};
  engine.reconcileAuthoritativeShardState(remote);

  const PlayerState& me = playerOf(local);
  EXPECT_TRUE(engine.hasPlacedHomeBase());
  EXPECT_EQ(me.lrBalance, 20);
  EXPECT_EQ(me.homeBaseCoordinate, HexCoordinate(5, 5));
  EXPECT_FALSE(me.isPrivacySafeHomeBase);
  EXPECT_TRUE(me.hasPlacedBase);
  EXPECT_EQ(me.factionColorHex, "#00E5FF");  // a hostile red is never the local colour
  EXPECT_EQ(me.displayName, "Server Name");
  EXPECT_EQ(engine.resources(local), ResourceBundle(9, 8, 7));
  EXPECT_EQ(stored({5, 5}).ownership, TileOwnership::owned(local));
  EXPECT_TRUE(stored({5, 5}).discoveredByPlayerIDs.contains(local));
  // Vision opens around the adopted tile.
  EXPECT_TRUE(engine.tiles().contains({6, 5}));
}

// The mirror image of the test above: once a base is placed, the device's balance, home, colour,
// name and resources win over the row. Karma is different and still follows the server, going to
// 12.
TEST_F(ReconcileTest, ADeviceWithABaseKeepsItsOwnRecord) {
  placeWorld();
  addPlayer(player(local, 7));
  updatePlayer(local, [](PlayerState& p) {
    p.displayName = "Mine";
    // The row sent below leaves credits and synth resources empty, so these local values show that
    // an empty server field is not read as an order to clear them.
    p.premiumCredits = {{PremiumResourceType{}, 3}};
    p.synthResources = {TacticalResourceType::ore};
  });
  engine.setPlayerResources(local, ResourceBundle(1, 1, 1));
  put(ownedTile({0, 0}, local, 3));
  State remote;
  remote.remoteTiles = {ownedTile({0, 0}, local, 3)};
  PlayerState row = localRow(20, {5, 5}, "#112233");
  row.displayName = "Other";
  row.diplomacyKarma = 12;
  remote.remotePlayers = {row};
  remote.remotePlayerResources = {{local, ResourceBundle(9, 8, 7)}};
  engine.reconcileAuthoritativeShardState(remote);

  const PlayerState& me = playerOf(local);
  EXPECT_EQ(me.lrBalance, 7);
  EXPECT_EQ(me.homeBaseCoordinate, HexCoordinate(0, 0));
  EXPECT_EQ(me.factionColorHex, "#EC4899");
  EXPECT_EQ(me.displayName, "Mine");
  EXPECT_EQ(me.diplomacyKarma, 12);
  // Empty server values never wipe a placed player's credits or synth list.
  EXPECT_EQ(me.premiumCredits.size(), 1u);
  EXPECT_EQ(me.synthResources, std::vector<TacticalResourceType>{TacticalResourceType::ore});
  EXPECT_EQ(engine.resources(local), ResourceBundle(1, 1, 1));
}

// "You" and the empty string count as not having a name yet, so a server name replaces them. A
// real local name such as "Keep" wins over "Alba", and an empty server name leaves "You" in place.
TEST_F(ReconcileTest, NameRules) {
  struct Case {
    std::string localName;
    std::string serverName;
    std::string result;
  };
  for (const Case& c : std::vector<Case>{{"You", "Alba", "Alba"}, {"", "Alba", "Alba"}, {"Keep", "Alba", "Keep"},
                                         {"You", "You", "You"}, {"You", "", "You"}}) {
    // The engine is shared by all cases, so the local player is registered again on each pass and
    // then renamed; otherwise the name merged by the previous case would be the starting point.
    addPlayer(player(local));
    updatePlayer(local, [&](PlayerState& p) { p.displayName = c.localName; });
    State remote;
    PlayerState row = localRow();
    row.displayName = c.serverName;
    remote.remotePlayers = {row};
    engine.reconcileAuthoritativeShardState(remote);
    EXPECT_EQ(playerOf(local).displayName, c.result) << c.localName << " / " << c.serverName;
  }
}

// Covers two rules that meet in one pull: a human whose colour equals the local player's is
// recoloured, and a computer player is taken in only if it holds land.
TEST_F(ReconcileTest, RivalsColoursAndComputerFactions) {
  placeWorld();
  addPlayer(player(local));  // #EC4899
  addPlayer(computer("ai_kept_local"));
  engine.aiFactions().insert_or_assign("ai_kept_local", AIFaction("ai_kept_local", "K", AIArchetype::defensiveHermit,
                                                                  "#111111", {30, 30}));
  // The owner of this tile is not registered locally yet. The coordinate is protected below, and
  // the row for ai_protected must still be accepted because the tile counts as its land.
  put(ownedTile({3, 0}, "ai_protected", 2));
  State remote;
  PlayerState clash = player("human-2");
  // The same colour as the local #EC4899 in lower case, so the comparison has to ignore case. The
  // human ends up with #E63946, while the computer player sent with the identical value keeps it.
  clash.factionColorHex = "#ec4899";
  PlayerState ai = computer("ai_owner");
  ai.factionColorHex = "#ec4899";
  // ai_landless is the one row here with no tile in the pull or in the world, and it must not be
  // registered.
  remote.remotePlayers = {clash, ai, computer("ai_landless"), computer("ai_protected")};
  remote.remoteTiles = {ownedTile({1, 0}, "ai_owner"), ownedTile({3, 0}, "ai_protected")};
  remote.protectedCoordinates = {{3, 0}};
  engine.reconcileAuthoritativeShardState(remote);

  EXPECT_EQ(playerOf("human-2").factionColorHex, "#E63946");
  EXPECT_EQ(playerOf("ai_owner").factionColorHex, "#ec4899");
  ASSERT_TRUE(engine.aiFactions().contains("ai_owner"));
  EXPECT_EQ(engine.aiFactions().at("ai_owner").name, "Name of ai_owner");
  EXPECT_FALSE(engine.players().contains("ai_landless"));
  EXPECT_TRUE(engine.players().contains("ai_protected"));
  // A locally run computer faction survives a client that is not authoritative.
  EXPECT_TRUE(engine.players().contains("ai_kept_local"));

  // The accessor gives a reference, so this assignment switches the engine's mode. The same pull
  // then removes ai_kept_local, which the pull does not mention and which survived a moment ago.
  engine.isAuthoritativeMultiplayerClient() = true;
  engine.reconcileAuthoritativeShardState(remote);
  EXPECT_FALSE(engine.players().contains("ai_kept_local"));
}

TEST_F(ReconcileTest, TilesProtectedPlaceholdersAndLosses) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(player("rival"));
  engine.setPlayerResources(local, ResourceBundle(5, 5, 5));
  put(ownedTile({0, 0}, local, 4));
  // Losing this tile takes its resources out of the local stock of 5, 5, 5: 5 - 2 = 3, 5 - 0 = 5,
  // and 5 - 9 stops at 0.
  put(ownedTile({1, 0}, local, 4, ResourceBundle(2, 0, 9)));
  State remote;
  remote.remotePlayers = {player("rival")};
  remote.remoteTiles = {ownedTile({0, 0}, "rival", 9), ownedTile({1, 0}, "rival", 2, ResourceBundle(2, 0, 9)),
                        ownedTile({2, 0}, "abcdefghij", 3)};
  remote.protectedCoordinates = {{0, 0}};
  engine.reconcileAuthoritativeShardState(remote);

  EXPECT_EQ(stored({0, 0}).ownership, TileOwnership::owned(local));
  EXPECT_EQ(stored({0, 0}).lr, 4);
  EXPECT_EQ(stored({1, 0}).ownership, TileOwnership::owned("rival"));
  EXPECT_EQ(engine.resources(local), ResourceBundle(3, 5, 0));  // never below zero
  // No row was sent for this owner, so the record is built from the tile alone: the name uses the
  // first six characters of the id, the balance is the tile's 3 LR and the home is the tile's own
  // coordinate.
  const PlayerState& placeholder = playerOf("abcdefghij");
  EXPECT_EQ(placeholder.displayName, "Player abcdef");
  EXPECT_EQ(placeholder.factionColorHex, "#E63946");
  EXPECT_EQ(placeholder.lrBalance, 3);
  EXPECT_EQ(placeholder.maxTileLRLimit, 10);
  EXPECT_EQ(placeholder.homeBaseCoordinate, HexCoordinate(2, 0));
  EXPECT_FALSE(placeholder.isAI);
}

TEST_F(ReconcileTest, APlaceholderNameTakesWholeCharactersOfTheIdCleaned) {
  struct Case {
    std::string owner, name;
  };
  // Six characters are kept, not six bytes: in UTF-8 each of these accented letters takes two
  // bytes and each emoji four, so a byte cut would be too short or split one. The last id shows
  // that cutting comes before cleaning. Its first six characters are the direction mark, a, b, c,
  // the line break and d; the mark is dropped and the break becomes a space, giving "abc d".
  // Cleaning first would have let the e in as well.
  const Case cases[] = {
      {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", "Player \u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"},
      {"😀😀😀😀😀😀😀", "Player 😀😀😀😀😀😀"},
      {"\u202Eabc\nde", "Player abc d"},
  };
  placeWorld();
  addPlayer(player(local));
  State remote;
  std::int64_t q = 2;
  // The running q gives each owner a tile of its own, at {2, 0}, {3, 0} and {4, 0}. On a shared
  // coordinate only one owner could end up holding the tile.
  for (const Case& c : cases) remote.remoteTiles.push_back(ownedTile({q++, 0}, c.owner, 3));
  engine.reconcileAuthoritativeShardState(remote);
  for (const Case& c : cases) EXPECT_EQ(playerOf(c.owner).displayName, c.name);
}

// The pull carries no tiles at all, so each local tile is missing from it. Only the rival's tile
// inside the synced shards and without protection turns wild; the other four each have a different
// reason to stay.
TEST_F(ReconcileTest, TilesTheServerNoLongerHas) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(player("rival"));
  addPlayer(computer("ai_local"));
  engine.aiFactions().insert_or_assign("ai_local",
                                       AIFaction("ai_local", "L", AIArchetype::defensiveHermit, "#111111", {30, 30}));
  put(ownedTile({0, 0}, local));
  put(ownedTile({1, 0}, "rival"));
  put(ownedTile({2, 0}, "ai_local"));
  put(ownedTile({3, 0}, "rival"));
  put(ownedTile({4, 0}, "rival"));
  State remote;
  remote.remotePlayers = {player("rival")};
  remote.protectedCoordinates = {{4, 0}};
  // Absence means something only where the server's answer covers the coordinate. For {3, 0} this
  // returns false, so the missing tile there is no evidence that the rival lost it.
  remote.isCoordinateInSyncedShards = [](HexCoordinate c) { return c != HexCoordinate(3, 0); };
  engine.reconcileAuthoritativeShardState(remote);

  EXPECT_EQ(stored({0, 0}).ownership, TileOwnership::owned(local));
  EXPECT_TRUE(stored({1, 0}).ownership.isWild());
  EXPECT_EQ(stored({2, 0}).ownership, TileOwnership::owned("ai_local"));
  EXPECT_EQ(stored({3, 0}).ownership, TileOwnership::owned("rival"));  // outside the synced shards
  EXPECT_EQ(stored({4, 0}).ownership, TileOwnership::owned("rival"));  // protected

  // The local player's own land is not removed on absence unless the caller asks for it. Only this
  // flag changes between the two pulls, so it alone turns {0, 0} wild.
  remote.allowRemovingMissingLocalOwnedTiles = true;
  engine.reconcileAuthoritativeShardState(remote);
  EXPECT_TRUE(stored({0, 0}).ownership.isWild());
}

// Reconciling must be idempotent: the second identical pull has to leave tiles and players exactly
// as the first one did, and the owner index has to match the tiles afterwards.
TEST_F(ReconcileTest, AnUnchangedPullChangesNothingAndStillMarksDiscovery) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(player("rival"));
  put(ownedTile({0, 0}, local));
  put(ownedTile({1, 0}, "rival"));
  State remote;
  remote.remotePlayers = {player("rival")};
  HexTile rivalTile = ownedTile({1, 0}, "rival");
  remote.remoteTiles = {ownedTile({0, 0}, local), rivalTile};
  // Equal to the local tile, but the local player has not seen it yet.
  engine.reconcileAuthoritativeShardState(remote);
  EXPECT_TRUE(stored({1, 0}).discoveredByPlayerIDs.contains(local));
  const GameWorldSnapshot first = engine.exportSnapshot(0, 0);
  engine.reconcileAuthoritativeShardState(remote);
  const GameWorldSnapshot second = engine.exportSnapshot(0, 0);
  EXPECT_EQ(second.tiles, first.tiles);
  EXPECT_EQ(second.players, first.players);
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

// Guards the check that lets an equal tile go unmerged. If a field were left out of that
// comparison, a pull differing only in that field would be dropped and its case here would fail
// under its label.
TEST_F(ReconcileTest, ASingleChangedFieldIsNeverTakenForUnchanged) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(player("rival"));
  const std::vector<std::pair<const char*, std::function<void(HexTile&)>>> changes = {
      {"lr", [](HexTile& t) { t.lr += 1; }},
      {"owner", [](HexTile& t) { t.ownership = TileOwnership::owned(local); }},
      {"resources", [](HexTile& t) { t.naturalResources = ResourceBundle(0, 4, 0); }},
      {"shield", [](HexTile& t) { t.starterShieldTurns = 2; }},
      {"improvement", [](HexTile& t) { t.improvement = RegionalImprovement::market; }},
      {"unit", [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::archer); }},
      {"tier", [](HexTile& t) { t.structureTier = 2; }},
      {"siege", [](HexTile& t) { t.isUnderSiege = true; }},
      {"siphon", [](HexTile& t) { t.siphonPreferredDirection = "NE"; }},
  };
  for (const auto& [label, change] : changes) {
    // Puts the tile back to its starting state, so a change made by the previous case, such as the
    // new owner, does not leak into this one.
    put(ownedTile({1, 0}, "rival", 3, ResourceBundle(1, 0, 0)));
    State remote;
    remote.remotePlayers = {player("rival")};
    // The first pull sends exactly what is stored, so the world already agrees with the server
    // when the single change arrives.
    remote.remoteTiles = {stored({1, 0})};
    engine.reconcileAuthoritativeShardState(remote);
    HexTile next = stored({1, 0});
    next.discoveredByPlayerIDs.clear();  // the server does not send the local view
    change(next);
    remote.remoteTiles = {next};
    engine.reconcileAuthoritativeShardState(remote);
    // The merge adds the local player to the discoverers by itself. With that put into the
    // expected tile, the comparison covers the whole tile: the changed field must arrive and the
    // others must stay as they were.
    next.discoveredByPlayerIDs.insert(local);
    EXPECT_EQ(stored({1, 0}), next) << label;
  }
}

// Relations, routes and loans come as optionals. Absent means the server said nothing and the
// records stay; present but empty means there are none, which clears records between humans but
// not those with a local computer faction.
TEST_F(ReconcileTest, RelationsAndTradeRecords) {
  placeWorld();
  addPlayer(player(local));
  addPlayer(computer("ai_a"));
  engine.aiFactions().insert_or_assign("ai_a", AIFaction("ai_a", "A", AIArchetype::defensiveHermit, "#111111", {9, 9}));
  // Gives ai_a land, and the pull repeats the tile, so the faction is not dropped as landless and
  // its relation and route have someone to refer to.
  put(ownedTile({9, 9}, "ai_a"));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, local, "ai_a");
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, "human-x");
  engine.tradeRoutes() = {route("r1", local, "ai_a", 5), route("r2", local, "human-x")};
  engine.alliedTroopLoans() = {AlliedTroopLoan("l1", local, "human-x", {0, 0}, {1, 0}, 2, 1)};

  State remote;
  remote.remotePlayers = {computer("ai_a")};
  remote.remoteTiles = {ownedTile({9, 9}, "ai_a")};
  engine.reconcileAuthoritativeShardState(remote);
  // Absent arguments leave their records alone.
  EXPECT_EQ(engine.diplomaticRelations().size(), 2u);
  EXPECT_EQ(engine.tradeRoutes().size(), 2u);

  // An empty map, not an absent one: the hostile relation with human-x goes, and the pact with
  // ai_a stays because its partner is a computer faction.
  remote.remoteDiplomacy = std::map<std::string, DiplomaticRelation>{};
  remote.remotePairwiseDiplomacy = std::map<std::string, DiplomaticRelation>{{"p<>q", DiplomaticRelation::pact}};
  // r1 is also held locally with 5 active turns against 0 here. r3 is sent twice with different
  // partners, and the first, with q, is the one kept. The local r2 has a human partner and is
  // missing here, so it goes. That leaves two routes.
  remote.remoteTradeRoutes = std::vector<TradeRoute>{route("r1", local, "ai_a", 0), route("r3", "p", "q"),
                                                     route("r3", "p", "z")};
  remote.remoteAlliedLoans = std::vector<AlliedTroopLoan>{};
  engine.reconcileAuthoritativeShardState(remote);
  const std::map<std::string, DiplomaticRelation> relations = {{"ai_a", DiplomaticRelation::pact}};
  EXPECT_EQ(engine.diplomaticRelations(), relations);
  EXPECT_EQ(engine.pairwiseDiplomaticRelations().at("p<>q"), DiplomaticRelation::pact);
  ASSERT_EQ(engine.tradeRoutes().size(), 2u);
  EXPECT_EQ(engine.tradeRoutes()[0].id(), "r1");
  EXPECT_EQ(engine.tradeRoutes()[0].turnsActive, 5);  // the local record with a computer partner wins
  EXPECT_EQ(engine.tradeRoutes()[1].partnerFactionId(), "q");
  EXPECT_TRUE(engine.alliedTroopLoans().empty());
}

// Separates three results of a shared clock: how many turns are really simulated, which turn
// number is shown and which timestamp is kept. They can differ, for example turn 15 reached from
// 10 with only three turns simulated.
TEST_F(ReconcileTest, SharedTurnClockCatchesUpWithinLimits) {
  struct Case {
    const char* label;
    std::int64_t localTurn;
    std::optional<std::int64_t> sharedTurn;
    // Negative when the server's last turn is earlier than the local one; the timestamp is then
    // never moved back.
    std::optional<double> gap;  // seconds from the local last turn to the server's
    bool placed;
    bool alignOnly;
    std::int64_t simulated;
    std::int64_t turnAfter;
    std::optional<double> timestampAfter;  // none: the clock's now
  };
  const double last = 1000;
  // The expected counts fit the gap rounded to the nearest minute: 29 s gives 0, 30 s gives 1, 165
  // s and 200 s give 3. The count is also limited by the turns behind, so 600 s with the server 3
  // ahead gives 3, and by a ceiling of 144 when the server is 1000 ahead. Without a base, when
  // only aligning, or when already ahead, nothing is simulated.
  const std::vector<Case> cases = {
      {"gap 200", 10, 15, 200, true, false, 3, 15, last + 200},
      {"gap 29", 10, 15, 29, true, false, 0, 15, last},
      {"gap 30", 10, 15, 30, true, false, 1, 15, last + 30},
      {"gap 165", 10, 15, 165, true, false, 3, 15, last + 165},
      {"gap 600, 3 behind", 10, 13, 600, true, false, 3, 13, last + 600},
      {"far behind", 10, 1010, std::nullopt, true, false, 144, 1010, std::nullopt},
      {"no base", 10, 15, 200, false, false, 0, 15, last + 200},
      {"align only, server earlier", 10, 15, -50, true, true, 0, 15, last},
      {"ahead of the server", 20, 15, 70, true, false, 0, 20, last + 70},
      {"no shared turn", 20, std::nullopt, -70, true, false, 0, 20, last},
  };
  for (const Case& c : cases) {
    setClock(c.localTurn, Date(last), c.placed);
    addPlayer(player(local));
    put(ownedTile({0, 0}, local));
    // One turn of shield is enough to show whether any turn ran: it drops to 0 as soon as a single
    // turn is simulated and stays 1 otherwise.
    engine.withMutableTile({0, 0}, [](HexTile& t) { t.starterShieldTurns = 1; });
    // A fresh route with zero active turns serves as the counter: its turnsActive after the pull
    // equals the number of simulated turns.
    engine.tradeRoutes() = {route("r", local, "someone")};
    State remote;
    remote.remoteTiles = {stored({0, 0})};
    remote.sharedTurn = c.sharedTurn;
    if (c.gap) remote.sharedLastTurnAt = Date(last + *c.gap);
    remote.alignSharedTurnClockOnly = c.alignOnly;
    // The remote copy of this tile still has its shield of 1. Protection keeps the merge from
    // writing that over the local tile, so the value read at the end comes from the simulation.
    remote.protectedCoordinates = {{0, 0}};
    engine.reconcileAuthoritativeShardState(remote);
    EXPECT_EQ(engine.tradeRoutes().at(0).turnsActive, c.simulated) << c.label;
    EXPECT_EQ(engine.currentTurn(), c.turnAfter) << c.label;
    EXPECT_EQ(engine.lastTurnTimestamp(), c.timestampAfter ? Date(*c.timestampAfter) : clock.now()) << c.label;
    EXPECT_EQ(stored({0, 0}).starterShieldTurns, c.simulated > 0 ? 0 : 1) << c.label;
  }
}

// A repeated pull onto a world that the same pull already left settled may
// skip re-merging tiles and players. Each case brings the world to that
// point, changes one thing (in the world or in the pull) and pulls again; a
// copy of the world that has never seen a pull merges in full, and both
// must end equal.
TEST_F(ReconcileTest, ARepeatedPullEndsLikeAFullMerge) {
  // Has to stay constexpr: a case below reads it inside a lambda that captures nothing, which is
  // allowed only for a constant like this.
  constexpr double last = 1000;
  const auto build = [&](GameWorldEngine& e) {
    GameWorldSnapshot snapshot = e.exportSnapshot(0, 0);
    snapshot.hasPlacedHomeBase = true;
    snapshot.lastTurnTimestamp = Date(last);
    e.restore(snapshot);
    e.registerPlayer(player(local));
    e.registerPlayer(player("rival"));
    e.registerPlayer(computer("ai_a"));
    e.aiFactions().insert_or_assign("ai_a", AIFaction("ai_a", "A", AIArchetype::defensiveHermit, "#111111", {9, 9}));
    e.setPlayerResources(local, ResourceBundle(5, 5, 5));
    e.setTile(ownedTile({0, 0}, local, 5));  // protected below: the server's 3 LR waits
    e.setTile(ownedTile({1, 0}, local, 3, ResourceBundle(1, 0, 0)));
    e.setTile(ownedTile({3, 0}, "rival", 2));
    e.setTile(ownedTile({5, 5}, "rival"));  // the server lacks it
    e.setTile(ownedTile({6, 0}, "rival"));  // lacking too, but outside the synced shards
    e.setTile(ownedTile({7, 0}, local));    // lacking too
    e.setTile(ownedTile({9, 9}, "ai_a"));
    e.withMutableTile({1, 0}, [](HexTile& t) { t.starterShieldTurns = 2; });
    e.tradeRoutes() = {route("r1", local, "rival")};
  };
  State pull;
  // The cases below change entries by position, so the order matters: 1 is {1, 0}, 2 is {3, 0} and
  // 4 is the wild {2, 0}. The owner of {12, 0} has no player row, so its records have to be made
  // from the tile. The rival must likewise stay first among the players.
  pull.remoteTiles = {ownedTile({0, 0}, local, 3), ownedTile({1, 0}, local, 3, ResourceBundle(1, 0, 0)),
                      ownedTile({3, 0}, "rival", 4), ownedTile({9, 9}, "ai_a"), wildTile({2, 0}),
                      ownedTile({12, 0}, "ai_raider_1")};
  pull.remoteTiles[1].starterShieldTurns = 2;
  pull.remotePlayers = {player("rival"), computer("ai_a"), localRow(20, {0, 0})};
  pull.remotePlayerResources = {{"rival", ResourceBundle(2, 0, 0)}};
  pull.remoteDiplomacy = std::map<std::string, DiplomaticRelation>{{"rival", DiplomaticRelation::hostile}};
  pull.remoteTradeRoutes = std::vector<TradeRoute>{route("r1", local, "rival", 1)};
  // Turn and timestamp match what the world is built with, so the settling pulls simulate no turns
  // and the route stays at the server's 1.
  pull.sharedTurn = 1;
  pull.sharedLastTurnAt = Date(last);
  pull.protectedCoordinates = {{0, 0}};
  pull.isCoordinateInSyncedShards = [](HexCoordinate c) { return c != HexCoordinate(6, 0); };

  struct Case {
    const char* label;
    std::function<void(GameWorldEngine&, State&)> change;
    std::function<void(const GameWorldEngine&)> check;  // what the case must show
  };
  const auto tileAt = [](const GameWorldEngine& e, HexCoordinate c) { return e.tiles().at(c); };
  const std::vector<Case> cases = {
      {"identical", [](GameWorldEngine&, State&) {},
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {3, 0}).lr, 4); }},
      {"local tile changed", [](GameWorldEngine& e, State&) { e.withMutableTile({1, 0}, [](HexTile& t) { t.lr = 9; }); },
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {1, 0}).lr, 3); }},
      {"local tile lost locally",
       [](GameWorldEngine& e, State&) { e.setTile(HexTile::generateWildTile({1, 0})); },
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {1, 0}).ownership, TileOwnership::owned(local)); }},
      {"local player renamed",
       [](GameWorldEngine& e, State&) {
         // "You" counts as no name, so the next pull must put the server's name back. Any real
         // name would be kept and would not show whether the player was merged again.
         PlayerState me = e.players().at(local);
         me.displayName = "You";
         e.registerPlayer(me);
       },
       [](const GameWorldEngine& e) { EXPECT_EQ(e.players().at(local).displayName, "Server Name"); }},
      {"rival record changed",
       [](GameWorldEngine& e, State&) {
         PlayerState rival = e.players().at("rival");
         rival.lrBalance = 99;
         e.registerPlayer(rival);
         e.setPlayerResources("rival", ResourceBundle());
       },
       [](const GameWorldEngine& e) {
         EXPECT_EQ(e.players().at("rival").lrBalance, 5);
         EXPECT_EQ(e.resources("rival"), ResourceBundle(2, 0, 0));
       }},
      {"raider records dropped",
       [](GameWorldEngine& e, State&) {
         // The raider is known only through its tile, which is unchanged. The pull must still
         // notice that the faction and its hostile relation are gone and create both again.
         e.aiFactions().erase("ai_raider_1");
         e.forgetKnownFaction("ai_raider_1");
       },
       [](const GameWorldEngine& e) {
         EXPECT_EQ(e.diplomaticRelations().at("ai_raider_1"), DiplomaticRelation::hostile);
         EXPECT_TRUE(e.aiFactions().contains("ai_raider_1"));
       }},
      {"relation changed",
       [](GameWorldEngine& e, State&) { e.setDiplomaticRelation(DiplomaticRelation::pact, std::string(GameWorldEngine::localPlayerID), "rival"); },
       [](const GameWorldEngine& e) { EXPECT_EQ(e.diplomaticRelations().at("rival"), DiplomaticRelation::hostile); }},
      {"server tile changed", [](GameWorldEngine&, State& p) { p.remoteTiles[2].lr = 7; },
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {3, 0}).lr, 7); }},
      {"server tile discovered by someone",
       [](GameWorldEngine&, State& p) { p.remoteTiles[4].discoveredByPlayerIDs.insert("rival"); },
       [&](const GameWorldEngine& e) { EXPECT_TRUE(tileAt(e, {2, 0}).discoveredByPlayerIDs.contains("rival")); }},
      {"server player changed", [](GameWorldEngine&, State& p) { p.remotePlayers[0].lrBalance = 42; },
       [](const GameWorldEngine& e) { EXPECT_EQ(e.players().at("rival").lrBalance, 42); }},
      {"protection lifted", [](GameWorldEngine&, State& p) { p.protectedCoordinates.clear(); },
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {0, 0}).lr, 3); }},
      {"shard answer changed", [](GameWorldEngine&, State& p) { p.isCoordinateInSyncedShards = nullptr; },
       [&](const GameWorldEngine& e) { EXPECT_TRUE(tileAt(e, {6, 0}).ownership.isWild()); }},
      {"removal allowed", [](GameWorldEngine&, State& p) { p.allowRemovingMissingLocalOwnedTiles = true; },
       [&](const GameWorldEngine& e) { EXPECT_TRUE(tileAt(e, {7, 0}).ownership.isWild()); }},
      {"restored with one tile changed",
       [](GameWorldEngine& e, State&) {
         // Restoring replaces the world under the engine, so what it knew about the last pull no
         // longer holds. The pull is the same as before, yet the 1 LR at {3, 0} must go back to
         // the server's 4.
         GameWorldSnapshot snapshot = e.exportSnapshot(0, 0);
         HexTile changed = *snapshot.tiles.find({3, 0});
         changed.lr = 1;
         snapshot.tiles.set(changed);
         e.restore(snapshot);
       },
       [&](const GameWorldEngine& e) { EXPECT_EQ(tileAt(e, {3, 0}).lr, 4); }},
      {"time moved on",
       [](GameWorldEngine&, State& p) {
         // Three turns ahead and 200 seconds later, so three turns are simulated even though the
         // tiles and players in the pull are the ones already merged.
         p.sharedTurn = 4;
         p.sharedLastTurnAt = Date(last + 200);
       },
       [&](const GameWorldEngine& e) {
         EXPECT_EQ(e.currentTurn(), 4);
         EXPECT_EQ(e.lastTurnTimestamp(), Date(last + 200));
         EXPECT_EQ(e.tradeRoutes().at(0).turnsActive, 4);  // the server's 1 and three simulated turns
         // The shield of 2 runs out within the three turns, and the 2 that the pull still carries
         // for this tile must not bring it back.
         EXPECT_EQ(tileAt(e, {1, 0}).starterShieldTurns, 0);
       }},
  };
  for (const Case& c : cases) {
    GameWorldEngine fast(false, 2, clock);
    fast.setIDRandomSource(ids);
    build(fast);
    fast.reconcileAuthoritativeShardState(pull);
    // The first pull changes the world, for example {3, 0} from 2 LR to 4. Only the second finds
    // nothing left to do, which is the state in which a merge may be skipped.
    fast.reconcileAuthoritativeShardState(pull);  // now settled
    // A copy, so that a change to the pull stays within its case and the next one starts from the
    // original.
    State next = pull;
    c.change(fast, next);
    GameWorldEngine full(false, 2, clock);
    full.setIDRandomSource(ids);
    // Must come after the change and before the pull under test: the new engine then starts from
    // the same altered world, but has no earlier pull to compare with. Copying sooner would leave
    // a local change out of it.
    full.restore(fast.exportSnapshot(0, 0));
    fast.reconcileAuthoritativeShardState(next);
    full.reconcileAuthoritativeShardState(next);
    // Equality alone would also hold if both engines ignored the change, so each case first checks
    // that its effect is really there.
    c.check(fast);
    EXPECT_TRUE(fast.exportSnapshot(0, 0) == full.exportSnapshot(0, 0)) << c.label;
    EXPECT_TRUE(fast.ownerIndexIsConsistent()) << c.label;

    // And the pull after that, which finds the world as this one left it.
    full.restore(fast.exportSnapshot(0, 0));
    fast.reconcileAuthoritativeShardState(next);
    full.reconcileAuthoritativeShardState(next);
    EXPECT_TRUE(fast.exportSnapshot(0, 0) == full.exportSnapshot(0, 0)) << c.label << ", once more";
  }
}

}  // namespace
}  // namespace tilora::rules_test
