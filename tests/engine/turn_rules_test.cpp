// The turn clock: catch-up, the stages of one turn and their order, and the
// events the dispatcher derives from a real turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/dispatch/event_derivation.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using Ev = GamePresentationEvent;

// Each test adds its own players and tiles to the world that placeWorld sets up, so the numbers it
// expects can be traced from its own body. That world starts at turn 1, which is why a single
// processTurn ends at turn 2.
class TurnRulesTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
  }

  // The turn is changed by exporting the world, editing one field and restoring the result. The
  // argument is the turn already reached, not the one to be played: after setTurn(4) the next
  // processTurn plays turn 5.
  void setTurn(std::int64_t turn) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.currentTurn = turn;
    engine.restore(snapshot);
  }

  // A tile of `owner` at `center` ringed by six tiles of `ringOwner`.
  void besiege(HexCoordinate center, const std::string& owner, std::int64_t lr, const std::string& ringOwner) {
    // Centres used in one test should lie at least three hexes apart, since closer ones share ring
    // tiles or sit in each other's ring. Nothing here marks the centre as besieged; the turn has
    // to find that out from the six neighbours.
    put(ownedTile(center, owner, lr));
    for (HexCoordinate n : center.neighbors()) put(ownedTile(n, ringOwner, 3));
  }

  // The whole text must match, but the line may stand anywhere in the log, so this shows that
  // something was logged and not when or how often.
  bool logged(const std::string& message) const {
    const auto& log = engine.shardEventLog();
    return std::any_of(log.begin(), log.end(), [&](const RegionShardEvent& e) { return e.message == message; });
  }

  std::vector<std::string> linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const RegionShardEvent& e : engine.shardEventLog()) {
      // With a start position of 0, rfind can only match at the beginning of the line, which makes
      // it a prefix test that does not search further. The results keep the order of the log,
      // newest first.
      if (e.message.rfind(prefix, 0) == 0) out.push_back(e.message);
    }
    return out;
  }
};

// Time is paid out in whole minutes and the remainder is kept for later: 179 seconds play 2 turns
// and move the clock by 120, leaving 59 owed. Beyond the limit the surplus minutes are lost: 3725
// seconds hold 62 minutes, only 60 are played, yet the clock moves by 62 * 60 = 3720, so the two
// extra minutes cannot be claimed by a second call. A time before the last turn changes nothing.
TEST_F(TurnRulesTest, CatchUpPlaysWholeMinutesAtMostSixtyAndMovesTheClockByAll) {
  const GameWorldSnapshot start = engine.exportSnapshot(0, 0);
  const Date last = engine.lastTurnTimestamp();
  struct Case {
    double secondsLater;
    std::int64_t played;
    double clockMoves;
  };
  const Case cases[] = {
      {-100, 0, 0}, {59.9, 0, 0}, {60, 1, 60}, {179, 2, 120}, {3725, 60, 3720},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondsLater);
    // Every row starts again from the same world, because a played row would otherwise shift both
    // the turn count and the timestamp for the next one.
    engine.restore(start);
    EXPECT_EQ(engine.processElapsedTurns(last.addingSeconds(c.secondsLater)), c.played);
    EXPECT_EQ(engine.currentTurn(), start.currentTurn + c.played);
    EXPECT_EQ(engine.lastTurnTimestamp(), last.addingSeconds(c.clockMoves));
  }
  // The other names are the same clock.
  engine.restore(start);
  // 125 seconds give two turns, and the direct call after it adds a third without any time having
  // passed, hence the total of 3 below.
  EXPECT_EQ(engine.processElapsedHourlyTurns(last.addingSeconds(125)), 2);
  engine.processHourlyTurn();
  EXPECT_EQ(engine.currentTurn(), start.currentTurn + 3);
}

// A catch-up played a turn at a time (the program spreads a long one over
// its event loop) ends in the world one call makes: same turns, same clock,
// same rivals and raiders, the minutes beyond the 60 dropped all the same.
TEST(TurnCatchUpInSteps, EndsInTheWorldOneCallMakes) {
  struct Played {
    GameWorldSnapshot world;
    std::vector<std::int64_t> calls;
  };
  // Builds a new engine from fixed seeds and a fixed start time on each call, so two runs differ
  // only in atMost. Any difference in the final worlds must then come from how the catch-up was
  // split.
  const auto play = [](double secondsAway, std::int64_t atMost) {
    ManualClock clock{Date(800'000'000)};
    SeededRandomSource ids(11);
    // Ids and combat rolls draw from separate sequences, so an extra id does not shift the rolls.
    // The roll provider below holds this object by reference; declaring it before the engine means
    // it is destroyed after it.
    SeededRandomSource rolls(12);
    GameWorldEngine engine(false, 2, clock);
    engine.setIDRandomSource(ids);
    engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };
    engine.setupSoloPlayerWorld({0, 0}, true, true, "Tester", 1, clock.now());
    // A world some turns old, so raiders are due to spawn and rivals act.
    for (int i = 0; i < 12; ++i) {
      // Time moves one minute per pass, so each call owes exactly one turn and both runs reach the
      // same world before the long absence begins.
      clock.advance(60.0);
      engine.processElapsedTurns(clock.now());
    }
    // The whole absence passes in one jump. The loop then calls until a call returns 0, so the
    // final empty call is not recorded and the limit of 60 has to hold across all the calls, not
    // for each of them.
    clock.advance(secondsAway);
    Played out;
    while (const std::int64_t played = engine.processElapsedTurns(clock.now(), atMost)) out.calls.push_back(played);
    out.world = engine.exportSnapshot(0, 0);
    return out;
  };
  for (const double away : {179.0, 3725.0, 3.0 * 3600}) {
    SCOPED_TRACE(away);
    const Played whole = play(away, GameWorldEngine::maxCatchUpTurns);
    const Played steps = play(away, 1);
    // The turns due are whole minutes up to 60: 179 seconds owe 2, 3725 would owe 62 and three
    // hours 180, so both of those give 60.
    const std::int64_t owed = std::min<std::int64_t>(static_cast<std::int64_t>(away / 60), 60);
    // Braces make a vector of one element, the number owed: the full limit is used up in a single
    // call.
    EXPECT_EQ(whole.calls, std::vector<std::int64_t>{owed});
    // Parentheses make a vector of that many ones instead, so 179 seconds must show up as two
    // calls of one turn each.
    EXPECT_EQ(steps.calls, std::vector<std::int64_t>(static_cast<std::size_t>(owed), 1));
    EXPECT_EQ(steps.world.currentTurn, whole.world.currentTurn);
    EXPECT_EQ(steps.world.lastTurnTimestamp, whole.world.lastTurnTimestamp);
    // This comparison covers the whole exported world, including the turn and timestamp; the two
    // narrower checks before it tell a clock fault apart from a difference in the simulation.
    EXPECT_TRUE(steps.world == whole.world);
  }
}

// 500 seconds would be worth 8 turns in a settled world. During onboarding the catch-up returns 0
// and leaves the timestamp alone, while a direct processTurn plays regardless and sets the
// timestamp to the present.
TEST_F(TurnRulesTest, BeforeTheHomeBaseOnlyADirectTurnPlays) {
  engine.clearWorldForOnboarding();
  const Date last = engine.lastTurnTimestamp();
  clock.advance(500);
  EXPECT_EQ(engine.processElapsedTurns(clock.now()), 0);
  EXPECT_EQ(engine.currentTurn(), 1);
  EXPECT_EQ(engine.lastTurnTimestamp(), last);
  engine.processTurn();
  EXPECT_EQ(engine.currentTurn(), 2);
  EXPECT_EQ(engine.lastTurnTimestamp(), clock.now());
}

TEST_F(TurnRulesTest, SiegeAttritionWearsDownAndCollapsesOrdinaryTiles) {
  // The home coordinate lies far from all three sieges, so none of the tiles under test is the
  // player's registered home.
  addPlayer(player(local, 0, 10, false, {-20, -20}));
  addPlayer(player("rival", 0));
  // Random camps are switched off so that the only things acting on these tiles are the rings
  // around them.
  engine.suppressRandomRaiderSpawns() = true;
  besiege({0, 0}, local, 5, "rival");
  // With 1 LR, the single point of attrition brings this tile to 0, which is the case that makes
  // it collapse. The tile before it goes from 5 to 4 and stays owned.
  besiege({10, 0}, local, 1, "rival");
  // Every field the collapse might touch gets a value that differs from its empty state; otherwise
  // the checks below could pass without anything having been cleared.
  engine.withMutableTile({10, 0}, [](HexTile& t) {
    t.combatUnit = CombatUnitState(CombatUnitType::vanguard, 1);
    t.improvement = RegionalImprovement::market;
    t.siphonPreferredDirection = "E";
    t.structureTier = 2;
    t.turnsNeglected = 4;
  });
  besiege({20, 0}, local, 1, "rival");
  // Same strength and same ring as the collapsing tile, so the home base flag alone accounts for
  // the different outcome.
  engine.withMutableTile({20, 0}, [](HexTile& t) { t.isHomeBase = true; });

  engine.processTurn();

  EXPECT_EQ(stored({0, 0}).lr, 4);
  EXPECT_TRUE(stored({0, 0}).isUnderSiege);
  EXPECT_TRUE(logged("\u26A0\uFE0F Besieged tile at Hex(0, 0) suffered -1 LR attrition (now \u2B214 LR)."));

  const HexTile& fallen = stored({10, 0});
  EXPECT_TRUE(fallen.ownership.isWild());
  EXPECT_EQ(fallen.lr, 0);
  EXPECT_FALSE(fallen.combatUnit);
  EXPECT_FALSE(fallen.improvement);
  EXPECT_FALSE(fallen.siphonPreferredDirection);
  EXPECT_FALSE(fallen.isUnderSiege);
  // The tier set above survives although the unit, the improvement and the siphon direction are
  // removed.
  EXPECT_EQ(fallen.structureTier, 2);
  // Unlike a collapse from neglect, attrition leaves the neglect counter.
  EXPECT_EQ(fallen.turnsNeglected, 4);
  EXPECT_TRUE(logged("\U0001F3F4\u200D\u2620\uFE0F Besieged tile at Hex(10, 0) collapsed from attrition and "
                     "reverted to Wild!"));

  // A home base does not lose its last point: it stays at 1 LR and keeps its owner instead of
  // turning wild.
  EXPECT_EQ(stored({20, 0}).ownership, TileOwnership::owned(local));
  EXPECT_EQ(stored({20, 0}).lr, 1);
  // A collapse changes a tile's owner in the middle of the turn, so the index by owner must have
  // been updated along with the tile.
  EXPECT_TRUE(engine.ownerIndexIsConsistent());
}

// One LR is added when two conditions meet: the turn being played is a multiple of the tier's
// interval (3, 2 or 1 turns for tiers 1, 2 and 3) and the tile holds less than half its cap,
// rounded down. With a cap of 15 the half is 7, so 6 heals and 7 does not.
TEST_F(TurnRulesTest, HealthDepartmentHealsWeakHomeBasesOnItsInterval) {
  engine.suppressRandomRaiderSpawns() = true;
  struct Case {
    std::int64_t tier;
    std::int64_t tileLimit;
    std::int64_t lr;
    std::int64_t turnBefore;
    std::int64_t lrAfter;
  };
  const Case cases[] = {
      {2, 13, 6, 1, 7},  // turn 2: even, cap 15, 6 below 7
      {2, 13, 6, 2, 6},  // turn 3: odd
      {2, 13, 7, 1, 7},  // 7 is not below 15 / 2
      {1, 10, 4, 2, 5},  // every third turn
      {1, 10, 4, 3, 4},
      {3, 10, 4, 4, 5},  // every turn; cap 15
  };
  const HexCoordinate home(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tier " << c.tier << " turn " << c.turnBefore + 1);
    // The player and tile are written anew for each row and the turn is set explicitly, so rows do
    // not depend on the turn an earlier row ended on.
    addPlayer(player(local, 0, c.tileLimit, false, home));
    HexTile base = ownedTile(home, local, c.lr);
    base.isHomeBase = true;
    base.baseImprovement = HomeBaseImprovement::healthDepartment;
    base.structureTier = c.tier;
    put(base);
    setTurn(c.turnBefore);
    engine.processTurn();
    EXPECT_EQ(stored(home).lr, c.lrAfter);
  }
}

TEST_F(TurnRulesTest, KarmaDriftRewardsEveryFriendlyPairOnce) {
  for (const char* id : {"a", "b", "c", "d", "e", "f"}) addPlayer(player(id, 0));
  // Writing straight into the map allows malformed keys to be planted, which the drift has to skip
  // without failing.
  auto& pairs = engine.pairwiseDiplomaticRelations();
  pairs["a<>b"] = DiplomaticRelation::pact;
  pairs["a<>c"] = DiplomaticRelation::hostile;
  pairs["b<>c"] = DiplomaticRelation::coalitionAlly;
  pairs["c<>d"] = DiplomaticRelation::neutral;
  pairs["d<>e<>f"] = DiplomaticRelation::tradePartner;  // three ids: skipped
  pairs["<>e"] = DiplomaticRelation::pact;             // one id: skipped
  engine.processTurn();
  // A pact or an alliance gives one point to both sides: a gets 1 from the pact with b, c gets 1
  // from the alliance with b, and b collects both. The hostile and neutral pairs leave karma where
  // it was.
  const std::map<std::string, std::int64_t> expected = {{"a", 1}, {"b", 2}, {"c", 1}, {"d", 0}, {"e", 0}, {"f", 0}};
  for (const auto& [id, karma] : expected) EXPECT_EQ(playerOf(id).diplomacyKarma, karma) << id;
}

TEST_F(TurnRulesTest, TheIncomeLineCountsTheTilesAndEveryTradeRoute) {
  struct Case {
    std::size_t routes;
    std::string suffix;
  };
  const Case cases[] = {{0, ""}, {1, " (incl. 1 trade route)"}, {2, " (incl. 2 trade routes)"}};
  const HexCoordinate home(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.routes);
    // Adding the player again puts the reserve back to 0, so the balance after the turn is exactly
    // the income of that turn.
    addPlayer(player(local, 0, 10, false, home));
    addPlayer(player("rival", 0));
    HexTile base = ownedTile(home, local, 2);
    base.isHomeBase = true;
    put(base);
    put(ownedTile({1, 0}, local, 1));
    put(ownedTile({0, 1}, local, 1));
    // The rows share one engine, so routes of the previous row must go or the count in the suffix
    // would be too high.
    engine.tradeRoutes().clear();
    for (std::size_t i = 0; i < c.routes; ++i) {
      // The first route is the local player's; any other counts all the same.
      const std::string owner = i == 0 ? local : "x";
      engine.tradeRoutes().push_back(TradeRoute("route-" + std::to_string(i), owner, "rival", home, {9, 9}, 0, 1, 1,
                                                {}, {}, TradeRouteStatus::active, 0, 0));
    }
    // Read before the turn is played, because the line names the turn in progress. The number also
    // keeps lines of earlier rows from matching the prefix.
    const std::int64_t turn = engine.currentTurn() + 1;
    engine.processTurn();
    const std::int64_t gained = playerOf(local).lrBalance;
    ASSERT_GT(gained, 0);
    const std::string prefix = "\u23F1\uFE0F Tick " + std::to_string(turn) + " (1m): +";
    // Comparing the whole list also proves that the line is logged once, and only for the local
    // player.
    EXPECT_EQ(linesStartingWith(prefix),
              std::vector<std::string>{prefix + std::to_string(gained) + " Reserve LR generated from 3 owned tiles" +
                                       c.suffix + "."});
    // The rival owns no tiles here, yet its idle counter advances in step with the local player's.
    EXPECT_EQ(engine.idleTurnsByPlayer().at("rival"), engine.idleTurnsByPlayer().at(local));
  }
}

TEST_F(TurnRulesTest, NoIncomeLineWhenTheReserveIsFull) {
  // A reserve already at its cap cannot grow, so there is nothing to report. The idle counter
  // below still shows that the player's turn was processed.
  addPlayer(player(local, GameWorldEngine::baseReserveLRCap, 10, false, {0, 0}));
  HexTile base = ownedTile({0, 0}, local, 2);
  base.isHomeBase = true;
  put(base);
  engine.processTurn();
  EXPECT_EQ(playerOf(local).lrBalance, GameWorldEngine::baseReserveLRCap);
  EXPECT_TRUE(linesStartingWith("\u23F1\uFE0F Tick").empty());
  EXPECT_EQ(engine.idleTurnsByPlayer().at(local), 1);
}

// Shields count down on wild and owned tiles alike, even though no player named rival is
// registered. A counter at 0 stays there and does not go negative.
TEST_F(TurnRulesTest, StarterShieldsWearOffEverywhere) {
  HexTile wild = wildTile({3, 3});
  wild.starterShieldTurns = 2;
  put(wild);
  HexTile owned = ownedTile({4, 4}, "rival", 2);
  owned.starterShieldTurns = 1;
  put(owned);
  put(ownedTile({5, 5}, "rival", 2));
  engine.processTurn();
  EXPECT_EQ(stored({3, 3}).starterShieldTurns, 1);
  EXPECT_EQ(stored({4, 4}).starterShieldTurns, 0);
  EXPECT_EQ(stored({5, 5}).starterShieldTurns, 0);
}

TEST_F(TurnRulesTest, EveryTurnEndsWithTheRemoteClaimLine) {
  const HexShardID madrid(84, 42);
  // Guards the constant: if coordinates mapped to shards differently, the subscription further
  // down would cover the wrong place.
  ASSERT_EQ(HexCoordinate(5400, 2700).shardID(), madrid);
  // Madrid is not subscribed yet, so the turn's claim line is dropped and can be seen only as one
  // more in the filtered count.
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();
  engine.processTurn();
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  placeWorld({HexCoordinate(0, 0).shardID(), madrid});
  engine.processTurn();
  ASSERT_FALSE(engine.shardEventLog().empty());
  // The newest entry stands at the front, so finding the claim line there proves that it was the
  // last thing the turn logged.
  const RegionShardEvent& line = engine.shardEventLog().front();
  EXPECT_EQ(line.message, "Remote player in Madrid claimed Hex(5400, 2700)");
  EXPECT_EQ(line.affectedCoordinate, HexCoordinate(5400, 2700));
  EXPECT_FALSE(line.eventType);
}

TEST_F(TurnRulesTest, ARaiderSpawnedInATurnDoesNotActInIt) {
  addPlayer(player(local, 5, 10, false, {0, 0}));
  for (HexCoordinate c : HexCoordinate(0, 0).hexesWithin(1)) put(ownedTile(c, local, 4));
  // The next turn is 5, the one in which this world gets its camp.
  setTurn(4);
  engine.processTurn();
  const std::vector<AIFaction> raiders = engine.activeRaiderFactions();
  // Fatal, since the code below reads the first element and an empty list would have none.
  ASSERT_EQ(raiders.size(), 1u);
  const RaiderIncursionEvent& spawn = engine.recentRaiderEvents().back();
  ASSERT_EQ(spawn.kind(), RaiderIncursionKind::campSpawned);
  const std::string& id = raiders.front().id();
  // Exactly as placed: one tile at its starting strength, reserve untouched.
  EXPECT_EQ(engine.ownedTiles(id).size(), 1u);
  // The spawn event records the strength the camp was placed with. Any growth, attack or spending
  // in the same turn would make the tile or the reserve differ from its starting value.
  EXPECT_EQ(stored(raiders.front().homeCoordinate).lr, spawn.lrDelta());
  EXPECT_EQ(playerOf(id).lrBalance, engine.proportionalRaiderStartingPower(raiders.front().homeCoordinate).reserveLR);
  EXPECT_FALSE(engine.idleTurnsByPlayer().contains(id));  // raiders earn no income
}

TEST_F(TurnRulesTest, AServerAuthoritativeClientSimulatesOnlyTheLocalShare) {
  addPlayer(player(local, 0, 10, false, {0, 0}));
  addPlayer(player("rival", 0, 10, true, {30, 30}));
  engine.aiFactions().insert_or_assign(
      "rival", AIFaction("rival", "Rival", AIArchetype::ambitiousConqueror, "#112233", {30, 30}));
  addPlayer(player("a", 0));
  addPlayer(player("b", 0));
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "a", "b");
  // This raider holds no tiles, which would make it a candidate for removal in a fully simulated
  // turn; its survival shows that the raider stage was skipped.
  engine.aiFactions().insert_or_assign(
      "raider-horde-x", AIFaction("raider-horde-x", "X", AIArchetype::raiderHorde, "#E63946", {9, 9}));
  // Both homes get the same strength and the same tier 3 building, which heals on every turn, so
  // the different results depend on the owner alone.
  for (const std::string& owner : {local, std::string("rival")}) {
    const HexCoordinate home = playerOf(owner).homeBaseCoordinate;
    HexTile base = ownedTile(home, owner, 4);
    base.isHomeBase = true;
    base.baseImprovement = HomeBaseImprovement::healthDepartment;
    base.structureTier = 3;
    put(base);
  }
  // Not "b": the pact of a and b also reads as the local player's view of b.
  addPlayer(player("c", 0));
  besiege({5, 0}, local, 5, "c");
  besiege({15, 0}, "rival", 5, "c");
  HexTile shielded = wildTile({3, 3});
  shielded.starterShieldTurns = 2;
  put(shielded);
  setTurn(8);
  engine.isAuthoritativeMultiplayerClient() = true;
  // Captures where a player's tiles are and how strong each is, so an expansion, a loss or a
  // reinforcement would all show up in the comparison.
  const auto holdings = [this](const std::string& id) {
    std::vector<std::pair<HexCoordinate, std::int64_t>> out;
    for (const HexTile& t : engine.ownedTiles(id)) out.emplace_back(t.coordinate(), t.lr);
    return out;
  };
  const auto rivalBefore = holdings("rival");
  const std::int64_t rivalReserve = playerOf("rival").lrBalance;

  engine.processTurn();

  EXPECT_EQ(stored({0, 0}).lr, 5);    // healed
  EXPECT_EQ(stored({30, 30}).lr, 4);  // not healed
  EXPECT_EQ(stored({5, 0}).lr, 4);    // worn down
  EXPECT_EQ(stored({15, 0}).lr, 5);   // left to the server
  EXPECT_GT(playerOf(local).lrBalance, 0);
  // Only the local player may have an entry; the other registered players are left without one.
  EXPECT_EQ(engine.idleTurnsByPlayer().size(), 1u);
  // The computer rival did not move and the landless raider was not swept.
  EXPECT_EQ(holdings("rival"), rivalBefore);
  EXPECT_EQ(playerOf("rival").lrBalance, rivalReserve);
  EXPECT_TRUE(engine.aiFactions().contains("raider-horde-x"));
  EXPECT_TRUE(engine.recentRaiderEvents().empty());
  // Karma drift and starter shields still run.
  EXPECT_EQ(playerOf("a").diplomacyKarma, 1);
  EXPECT_EQ(stored({3, 3}).starterShieldTurns, 1);
}

TEST_F(TurnRulesTest, TheDispatcherDerivesTheEventsOfARealTurn) {
  addPlayer(player(local, 0, 10, false, {0, 0}));
  addPlayer(player("rival", 0));
  engine.suppressRandomRaiderSpawns() = true;
  HexTile base = ownedTile({0, 0}, local, 2);
  base.isHomeBase = true;
  put(base);
  besiege({6, 0}, local, 5, "rival");

  // Plays the turn through the dispatcher, which turns the resulting changes into presentation
  // events; nothing here adds an event by hand.
  const std::vector<Ev> events = applyAndDeriveEvents(GameAction::ProcessTurn{}, engine);

  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), Ev(Ev::SiegeAttritionTicked{{HexCoordinate(6, 0)}, 1}));
  const std::int64_t gained = playerOf(local).lrBalance;
  ASSERT_GT(gained, 0);
  // Searched for instead of expected at an index, so other events of the turn may come before or
  // after it. The amount equals the balance because the reserve started at 0.
  EXPECT_NE(std::find(events.begin(), events.end(), Ev(Ev::YieldStreamed{{0, 0}, local, gained, ResourceBundle()})),
            events.end());
  EXPECT_EQ(engine.currentTurn(), 2);
}

}  // namespace
}  // namespace tilora
