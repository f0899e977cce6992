/*
 * Checks how the engine opens, ticks and closes trade routes between three players on a small
 * hand-built map. A test either opens a route through the engine, which also touches karma,
 * relations and the event log, or puts ready-made routes straight into the engine's list to start
 * from a chosen status or age. Ticks then advance the stored routes, and the test reads status,
 * stocks and log. A route with goods on either side is an exchange and needs a valid anchor at
 * both ends, while one with two empty bundles brings income and skips that test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/diplomacy_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using S = TradeRouteStatus;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;

const std::string tradeRouteRefusal = "Diplomatic action rejected: ";

// p1 has its home base at (0, 0) and a market at (1, 0); p2 its home base at
// (4, 0) and a market at (3, 0). p3 is a bystander.
class TradeRouteRulesTest : public diplomacy_test::DiplomacyWorld {
 protected:
  // p3 gets a home coordinate but no tile there, which lets tests tell a coordinate that is merely
  // recorded from a real home-base tile. p1 and p2 each own one anchor of either kind, so removing
  // a market still leaves them a home base.
  void SetUp() override {
    DiplomacyWorld::SetUp();
    placeWorld();
    addPlayer(player("p1", 5, 10, false, {0, 0}));
    addPlayer(player("p2", 5, 10, true, {4, 0}));
    addPlayer(player("p3", 5, 10, true, {-4, 0}));
    HexTile home1 = ownedTile({0, 0}, "p1", 3);
    home1.isHomeBase = true;
    put(home1);
    put(market({1, 0}, "p1"));
    HexTile home2 = ownedTile({4, 0}, "p2", 3);
    home2.isHomeBase = true;
    put(home2);
    put(market({3, 0}, "p2"));
  }

  // The home-base flag is not set here, so the improvement alone decides whether this tile is an
  // anchor. Tests take it away and put it back to break and restore a route.
  static HexTile market(HexCoordinate c, const std::string& owner) {
    HexTile t = ownedTile(c, owner, 3);
    t.improvement = RegionalImprovement::market;
    return t;
  }

  // Names both markets as end points, so the engine's own choice of anchors plays no part. The
  // partner is the first argument of the engine call and the opening player the last.
  TradeRoute openExchange(std::int64_t interval, ResourceBundle offered, ResourceBundle requested) {
    return engine.openTradeRoute("p2", HexCoordinate(1, 0), HexCoordinate(3, 0), interval, offered, requested, "p1");
  }

  // Builds a route without going through the engine, so no karma, relation or log entry comes with
  // it. The end points stay at (0, 0) and (4, 0) whoever owner and partner are; that does no harm
  // in a tick, because two empty bundles make the route income-only.
  static TradeRoute storedRoute(const std::string& id, const std::string& owner, const std::string& partner,
                                S status = S::active, std::int64_t turnsActive = 0) {
    return TradeRoute(id, owner, partner, {0, 0}, {4, 0}, turnsActive, 1, 1, {}, {}, status, 0, 0);
  }

  // Keeps the order of the engine's list, so comparing the result checks the order as well as
  // which routes are left.
  std::vector<std::string> routeIDs() const {
    std::vector<std::string> ids;
    for (const TradeRoute& r : engine.tradeRoutes()) ids.push_back(r.id());
    return ids;
  }
};

// An anchor needs both the right owner and the right kind of tile. The spring at (0, 1) and the
// plain tile at (-1, 1) fail on kind, and p2's market at (3, 0) fails on owner when p1 asks.
TEST_F(TradeRouteRulesTest, AnchorsAreOwnHomeBasesAndMarkets) {
  HexTile spring = ownedTile({0, 1}, "p1");
  spring.improvement = RegionalImprovement::spring;
  put(spring);
  put(ownedTile({-1, 1}, "p1"));
  struct Case {
    HexCoordinate at;
    std::string owner;
    bool anchor;
  };
  const std::vector<Case> cases = {
      {{0, 0}, "p1", true},  {{1, 0}, "p1", true},   {{0, 1}, "p1", false},
      {{-1, 1}, "p1", false}, {{3, 0}, "p1", false}, {{9, 9}, "p1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(engine.hasValidTradeAnchor(c.at, c.owner), c.anchor) << c.at.description();
  EXPECT_TRUE(engine.tiles().find({9, 9})) << "the look-up stores the wild tile it generated";
}

// p1 now has markets at (1, 0), (-2, 5) and (-2, 3). The last one placed wins, so the choice
// follows coordinate order (lower q, then lower r) and not the order of placing. Without a market
// the recorded home coordinate is used, and an unknown player gets (0, 0).
TEST_F(TradeRouteRulesTest, PreferredAnchorIsTheFirstMarketThenTheHomeBase) {
  put(market({-2, 5}, "p1"));
  put(market({-2, 3}, "p1"));
  EXPECT_EQ(engine.preferredTradeAnchorCoordinate("p1"), HexCoordinate(-2, 3));
  EXPECT_EQ(engine.preferredTradeAnchorCoordinate("p3"), HexCoordinate(-4, 0));
  EXPECT_EQ(engine.preferredTradeAnchorCoordinate("ghost"), HexCoordinate(0, 0));
}

// Two empty bundles make this an income-only route. The source still falls on p1's market at (1,
// 0), since the preferred anchor is filled in even where it is not required.
TEST_F(TradeRouteRulesTest, IncomeOnlyRouteNeedsNoAnchor) {
  relate(R::pact, "p1", "p3");
  const TradeRoute route = engine.openTradeRoute("p3", std::nullopt, std::nullopt, 1, {}, {}, "p1");

  // p3 has neither market nor home-base tile: its home coordinate is used
  // without a test.
  EXPECT_TRUE(isUpperCaseUUID(route.id())) << route.id();
  EXPECT_EQ(route, TradeRoute(route.id(), "p1", "p3", {1, 0}, {-4, 0}, 0, 1, 1, {}, {}, S::active,
                              engine.currentTurn(), 0));
  EXPECT_EQ(engine.tradeRoutes(), std::vector<TradeRoute>{route});
  EXPECT_EQ(relation("p1", "p3"), R::tradePartner);
  // Only the player who opens the route earns karma; the partner's stays at 0 although the
  // relation changes for both.
  EXPECT_EQ(karmaOf("p1"), 2);
  EXPECT_EQ(karmaOf("p3"), 0);
  EXPECT_EQ(lastEvent(), "\u2696\uFE0F Trade Route established with Name of p3 (+1 Reserve LR/turn).");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(1, 0));
}

// Leaving out both coordinates picks each side's market over its home base. Intervals are held to
// 1 to 12 turns, so 40 becomes 12 here and -3 becomes 1 in the last line. The empty request is
// written as 0 in the event text.
TEST_F(TradeRouteRulesTest, ExchangeRouteDefaultsToMarketsAndClampsTheInterval) {
  const TradeRoute route = engine.openTradeRoute("p2", std::nullopt, std::nullopt, 40, ResourceBundle(2, 0, 0), {},
                                                 "p1");
  EXPECT_EQ(route.sourceCoordinate(), HexCoordinate(1, 0));
  EXPECT_EQ(route.destinationCoordinate(), HexCoordinate(3, 0));
  EXPECT_EQ(route.intervalTurns, 12);
  EXPECT_EQ(lastEvent(), "\u2696\uFE0F Trade Route established with Name of p2 (Every 12t: \U0001FAB52 \u2194 0).");
  EXPECT_EQ(engine.openTradeRoute("p3", std::nullopt, std::nullopt, -3, {}, {}, "p1").intervalTurns, 1);
}

// The second call hands back the stored route, still with interval 2 and not 5. It adds no list
// entry, karma or log line, so repeating a request cannot be used to collect the opening karma
// twice.
TEST_F(TradeRouteRulesTest, OpeningTheSameRouteAgainReturnsTheFirst) {
  const TradeRoute first = openExchange(2, ResourceBundle(1, 0, 0), ResourceBundle(0, 1, 0));
  const std::size_t lines = engine.shardEventLog().size();
  // Interval and owner are no part of the comparison.
  const TradeRoute again = openExchange(5, ResourceBundle(1, 0, 0), ResourceBundle(0, 1, 0));
  EXPECT_EQ(again, first);
  EXPECT_EQ(engine.tradeRoutes().size(), 1u);
  EXPECT_EQ(karmaOf("p1"), 2);
  EXPECT_EQ(engine.shardEventLog().size(), lines);
  // A different bundle is a different route.
  openExchange(2, ResourceBundle(2, 0, 0), ResourceBundle(0, 1, 0));
  EXPECT_EQ(engine.tradeRoutes().size(), 2u);
}

// A coalition ranks above trade and must survive the opening, whereas neutral and pact are raised
// to trade partner.
TEST_F(TradeRouteRulesTest, OpeningKeepsACoalitionAndTurnsOtherTiesIntoTrade) {
  for (R before : {R::neutral, R::pact, R::tradePartner, R::coalitionAlly}) {
    // The same route is opened in each pass. Without clearing the list, later passes would get the
    // first pass's route back instead of opening a new one.
    engine.tradeRoutes().clear();
    relate(before, "p1", "p2");
    engine.openTradeRoute("p2", std::nullopt, std::nullopt, 1, {}, {}, "p1");
    EXPECT_EQ(relation("p1", "p2"), before == R::coalitionAlly ? R::coalitionAlly : R::tradePartner)
        << rawValue(before);
  }
}

// With the home coordinate moved to (0, 2) and the market at (1, 0) gone, p1's default anchor is
// (0, 2), which holds no home base. The tile at (0, 0) keeps its flag, so it still passes when a
// case names it outright.
TEST_F(TradeRouteRulesTest, RefusedOpeningsChangeNothing) {
  relate(R::hostile, "p1", "p3");
  // p1's home coordinate no longer holds its home base.
  updatePlayer("p1", [](PlayerState& p) { p.homeBaseCoordinate = HexCoordinate(0, 2); });
  change({1, 0}, [](HexTile& t) { t.improvement.reset(); });
  const ResourceBundle wood(1, 0, 0);
  struct Case {
    std::function<void()> attempt;
    std::string message;
  };
  // The fourth case fails at the source, the fifth at the destination. One offers wood and the
  // other asks for it: goods on a single side are enough to make the route an exchange and bring
  // in the anchor test.
  const std::vector<Case> cases = {
      {[&] { engine.openTradeRoute("ghost", std::nullopt, std::nullopt, 1, {}, {}, "p1"); },
       "Player profile not found in game instance."},
      {[&] { engine.openTradeRoute("p1", std::nullopt, std::nullopt, 1, {}, {}, "p1"); },
       tradeRouteRefusal + "Cannot trade with yourself."},
      {[&] { engine.openTradeRoute("p3", std::nullopt, std::nullopt, 1, {}, {}, "p1"); },
       tradeRouteRefusal + "Cannot trade with a faction at war."},
      {[&] { engine.openTradeRoute("p2", std::nullopt, std::nullopt, 1, wood, {}, "p1"); },
       "A Market structure or Home Base is required at Hex(0, 2) to establish a trade route."},
      {[&] { engine.openTradeRoute("p2", HexCoordinate(0, 0), HexCoordinate(2, 2), 1, {}, wood, "p1"); },
       "A Market structure or Home Base is required at Hex(2, 2) to establish a trade route."},
  };
  for (const Case& c : cases) expectRefused(c.attempt, c.message);
}

// Follows an exchange with interval 2 over four ticks. Turns 1 and 3 are not due; turn 2 is due
// but p1 holds 1 wood of the 2 offered; turn 4 is due and can be paid.
TEST_F(TradeRouteRulesTest, ExchangeTurnsPauseForLowStockAndRetryLater) {
  const ResourceBundle wood(2, 0, 0);
  const ResourceBundle stone(0, 3, 0);
  engine.setPlayerResources("p1", ResourceBundle(1, 0, 0));
  engine.setPlayerResources("p2", ResourceBundle(0, 5, 1));
  openExchange(2, wood, stone);
  // Opening the route already gave p1 karma. Resetting it lets the later checks see just what the
  // ticks add.
  setKarma("p1", 0);
  struct Tick {
    S status;
    std::int64_t cycles;
  };
  // The pause lasts until the next tick, not until stock arrives: turn 3 is not due, so the status
  // returns to active though p1 still has 1 wood. The turn counter runs on through the pause,
  // which keeps the schedule on even turns.
  const std::vector<Tick> expected = {{S::active, 0}, {S::pausedMissingInventory, 0}, {S::active, 0}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    engine.processTradeRouteTicks();
    const TradeRoute& route = engine.tradeRoutes().at(0);
    EXPECT_EQ(route.turnsActive, static_cast<std::int64_t>(i) + 1);
    EXPECT_EQ(route.status, expected[i].status) << i;
    EXPECT_EQ(route.cyclesCompleted, expected[i].cycles);
  }
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(1, 0, 0));
  EXPECT_EQ(karmaOf("p1"), 0);

  // Raising p1 to 3 wood before turn 4 makes the next due cycle payable.
  engine.setPlayerResources("p1", ResourceBundle(3, 0, 0));
  engine.processTradeRouteTicks();
  const TradeRoute& route = engine.tradeRoutes().at(0);
  EXPECT_EQ(route.turnsActive, 4);
  EXPECT_EQ(route.status, S::active);
  EXPECT_EQ(route.cyclesCompleted, 1);
  EXPECT_EQ(route.lastExecutedTurn, engine.currentTurn());
  // p1 pays 2 of 3 wood and gains 3 stone; p2 pays 3 of 5 stone and gains 2 wood. The third
  // resource is in neither bundle and stays at 1. A completed cycle gives karma to both sides,
  // unlike the opening.
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(1, 3, 0));
  EXPECT_EQ(engine.resources("p2"), ResourceBundle(2, 2, 1));
  EXPECT_EQ(karmaOf("p1"), 2);
  EXPECT_EQ(karmaOf("p2"), 2);
  EXPECT_EQ(lastEvent(), joined({"\U0001F686 Trade route cycle #1: Name of p1 \u2194 Name of p2 (Every 2t: ",
                                 wood.summaryText(), " \u2194 ", stone.summaryText(), ")."}));
}

// A cycle is all or nothing: both payments and both receipts must work before either stock
// changes. In the first pair p1's stone would reach max - 2 + 3, in the second p2's wood would
// reach max - 1 + 2, each one past the largest value.
TEST_F(TradeRouteRulesTest, ACycleAStockCannotHoldIsSkippedLikeOneThatCannotBePaid) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  // Each side can pay, but p1's stone or p2's wood would leave the range.
  for (const auto& [p1Stock, p2Stock] : {std::pair{ResourceBundle(2, max - 2, 0), ResourceBundle(0, 3, 0)},
                                         std::pair{ResourceBundle(2, 0, 0), ResourceBundle(max - 1, 3, 0)}}) {
    engine.tradeRoutes().clear();
    engine.setPlayerResources("p1", p1Stock);
    engine.setPlayerResources("p2", p2Stock);
    openExchange(1, ResourceBundle(2, 0, 0), ResourceBundle(0, 3, 0));
    engine.processTradeRouteTicks();
    const TradeRoute& route = engine.tradeRoutes().at(0);
    EXPECT_EQ(route.status, S::pausedMissingInventory);
    EXPECT_EQ(route.cyclesCompleted, 0);
    EXPECT_EQ(engine.resources("p1"), p1Stock);
    EXPECT_EQ(engine.resources("p2"), p2Stock);
  }
  // Exactly up to the limit the cycle runs.
  engine.tradeRoutes().clear();
  // Now the sums end exactly on the limit: max - 3 + 3 for p1's stone and max - 2 + 2 for p2's
  // wood. This guards against a check that is off by one.
  engine.setPlayerResources("p1", ResourceBundle(2, max - 3, 0));
  engine.setPlayerResources("p2", ResourceBundle(max - 2, 3, 0));
  openExchange(1, ResourceBundle(2, 0, 0), ResourceBundle(0, 3, 0));
  engine.processTradeRouteTicks();
  EXPECT_EQ(engine.tradeRoutes().at(0).cyclesCompleted, 1);
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(0, max, 0));
  EXPECT_EQ(engine.resources("p2"), ResourceBundle(max, 0, 0));
}

// With interval 1 the exchange is due at each tick, so the missing anchor alone holds it back.
// Turns still count while it waits, but no cycle is completed and p1's stock is untouched.
TEST_F(TradeRouteRulesTest, MissingAnchorPausesUntilItIsRestored) {
  engine.setPlayerResources("p1", ResourceBundle(5, 0, 0));
  openExchange(1, ResourceBundle(1, 0, 0), {});
  engine.openTradeRoute("p3", std::nullopt, std::nullopt, 1, {}, {}, "p1");
  // p2 still has a home base at (4, 0), but the route stays bound to the end point it was opened
  // with and does not move to another anchor.
  change({3, 0}, [](HexTile& t) { t.improvement.reset(); });
  engine.processTradeRouteTicks();
  engine.processTradeRouteTicks();
  EXPECT_EQ(engine.tradeRoutes().at(0).status, S::pausedMissingAnchor);
  EXPECT_EQ(engine.tradeRoutes().at(0).turnsActive, 2);
  EXPECT_EQ(engine.tradeRoutes().at(0).cyclesCompleted, 0);
  EXPECT_EQ(engine.tradeRoutes().at(1).status, S::active) << "an income-only route needs no anchor";
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(5, 0, 0));

  // Restoring the market is enough: the next tick finds the anchor, clears the pause and runs the
  // cycle, taking p1 from 5 to 4.
  change({3, 0}, [](HexTile& t) { t.improvement = RegionalImprovement::market; });
  engine.processTradeRouteTicks();
  EXPECT_EQ(engine.tradeRoutes().at(0).status, S::active);
  EXPECT_EQ(engine.tradeRoutes().at(0).cyclesCompleted, 1);
  EXPECT_EQ(engine.resources("p1"), ResourceBundle(4, 0, 0));
}

TEST_F(TradeRouteRulesTest, WarSeversTheRouteAtTheNextTick) {
  // A starts out severed, yet the tick still has to drop it and log the war. B and C must survive
  // in their old order, as neither links p1 with p2.
  engine.tradeRoutes() = {storedRoute("A", "p1", "p2", S::severed), storedRoute("B", "p1", "p3"),
                          storedRoute("C", "p3", "p1", S::pausedMissingInventory)};
  relate(R::hostile, "p1", "p2");
  engine.processTradeRouteTicks();
  EXPECT_EQ(routeIDs(), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(engine.shardEventLog().at(0).message, "\u26D3\uFE0F Trade route with Name of p2 severed due to war.");
  // C was paused for low stock, but it trades no goods, so the tick makes it active again.
  EXPECT_EQ(engine.tradeRoutes().at(1).status, S::active);
}

// The price of closing depends on status and age, and either end of the route may close it.
TEST_F(TradeRouteRulesTest, ClosingCostsKarmaOnlyForActiveRoutes) {
  struct Case {
    S status;
    std::int64_t turnsActive;
    std::string closer;
    std::int64_t karmaDelta;
    bool closed;
  };
  // An active route costs 4 karma at 0 or 2 turns and 2 karma at 3 turns, so the cheaper rate
  // begins at 3. Paused routes cost nothing. p3 is no party to the route, so its call leaves both
  // the route and its karma alone.
  const std::vector<Case> cases = {
      {S::active, 2, "p1", -4, true},
      {S::active, 3, "p1", -2, true},
      {S::active, 0, "p2", -4, true},
      {S::pausedMissingInventory, 1, "p1", 0, true},
      {S::pausedMissingAnchor, 1, "p2", 0, true},
      {S::active, 1, "p3", 0, false},
  };
  for (const Case& c : cases) {
    engine.tradeRoutes() = {storedRoute("R", "p1", "p2", c.status, c.turnsActive)};
    setKarma(c.closer, 10);
    const std::size_t lines = engine.shardEventLog().size();
    engine.closeTradeRoute("R", c.closer);
    EXPECT_EQ(karmaOf(c.closer), 10 + c.karmaDelta) << c.closer << c.turnsActive;
    EXPECT_EQ(engine.tradeRoutes().empty(), c.closed);
    EXPECT_EQ(engine.shardEventLog().size(), lines);
  }
  // The last case left R in the list because p3 could not close it. An unknown id is ignored
  // without an error, so that one route remains.
  engine.closeTradeRoute("unknown", "p1");
  EXPECT_EQ(engine.tradeRoutes().size(), 1u);
}

// Closing looks at the routes that are left before it lowers the relation from trade partner to
// pact.
TEST_F(TradeRouteRulesTest, ClosingTheLastLinkTurnsTheTradePartnershipIntoAPact) {
  struct Case {
    std::string label;
    std::vector<TradeRoute> others;
    R before;
    R after;
  };
  // The partnership holds if p2 trades back to p1, and also if p3 has a route whose partner is p2.
  // A route from p1 to p3 does not keep it. A coalition is left as it is even with no route
  // remaining.
  const std::vector<Case> cases = {
      {"only route", {}, R::tradePartner, R::pact},
      {"reverse route", {storedRoute("X", "p2", "p1")}, R::tradePartner, R::tradePartner},
      {"third party to the same partner", {storedRoute("X", "p3", "p2")}, R::tradePartner, R::tradePartner},
      {"unrelated route", {storedRoute("X", "p1", "p3")}, R::tradePartner, R::pact},
      {"coalition", {}, R::coalitionAlly, R::coalitionAlly},
  };
  for (const Case& c : cases) {
    // Assigning a fresh list drops whatever the previous case left behind, so just the routes of
    // this case can affect the relation.
    engine.tradeRoutes() = c.others;
    engine.tradeRoutes().insert(engine.tradeRoutes().begin(), storedRoute("R", "p1", "p2"));
    relate(c.before, "p1", "p2");
    engine.closeTradeRoute("R", "p1");
    EXPECT_EQ(relation("p1", "p2"), c.after) << c.label;
  }
}

}  // namespace
}  // namespace tilora
