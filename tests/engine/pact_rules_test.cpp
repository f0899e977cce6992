/*
 * Exercises the engine's four diplomatic operations against a small world with factions p1, p2 and
 * p3. Tests seed a starting state through the engine's setters and lists, run an operation
 * directly, through apply() or as a dispatched action, then read back relation, karma, event log,
 * trade routes and troop loans. The actor bears the karma change and supplies the event's
 * location, while the relation is shared and reads the same from both sides. State carries over
 * between operations inside one test, so several expectations depend on the order of the calls.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using rules_test::ownedTile;
using rules_test::player;

// The base SetUp runs before the world is placed and the players are added. In the tests p1 is
// usually the actor, p2 the target, and p3 a bystander whose routes and loans show how far a
// removal reaches.
class PactRulesTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player("p1"));
    addPlayer(player("p2", 5, 10, true, {3, 1}));
    addPlayer(player("p3", 5, 10, true, {-2, 2}));
  }

  std::int64_t karmaOf(const std::string& id) const { return playerOf(id).diplomacyKarma; }
  // Writes the karma straight into the player record, so a test can start from a chosen value
  // without running an operation that would also change relations or log events.
  void setKarma(const std::string& id, std::int64_t karma) {
    updatePlayer(id, [&](PlayerState& p) { p.diplomacyKarma = karma; });
  }

  // Tests vary just the id, owner and partner; the remaining arguments are fixed filler. The owner
  // comes before the partner, and swapping them changes which routes the removal rule hits.
  static TradeRoute route(const std::string& id, const std::string& owner, const std::string& partner) {
    return TradeRoute(id, owner, partner, {0, 0}, {1, 0}, 0, 1, 1, {}, {}, TradeRouteStatus::active, 0, 0);
  }
  static AlliedTroopLoan loan(const std::string& id, const std::string& lender, const std::string& borrower) {
    return AlliedTroopLoan(id, lender, borrower, {0, 0}, {1, 0}, 2, 1);
  }
  // Keeps the engine's list order, so comparing against a literal vector checks the order of the
  // survivors as well as which ones remain.
  std::vector<std::string> routeIDs() const {
    std::vector<std::string> ids;
    for (const TradeRoute& r : engine.tradeRoutes()) ids.push_back(r.id());
    return ids;
  }
  std::vector<std::string> loanIDs() const {
    std::vector<std::string> ids;
    for (const AlliedTroopLoan& l : engine.alliedTroopLoans()) ids.push_back(l.id());
    return ids;
  }
};

// The enumerator order shows up in failure traces, which print the number: 0 is proposePact and 3
// is declareWar.
enum class Op { proposePact, formCoalition, breakPact, declareWar };

// The engine methods take the target first and the actor second. Both are strings, so a swapped
// call would compile and charge the wrong faction.
void apply(GameWorldEngine& engine, Op op, const std::string& target, const std::string& actor) {
  switch (op) {
    case Op::proposePact: engine.proposePact(target, actor); break;
    case Op::formCoalition: engine.formCoalition(target, actor); break;
    case Op::breakPact: engine.breakPact(target, actor); break;
    case Op::declareWar: engine.declareWar(target, actor); break;
  }
}

TEST_F(PactRulesTest, EveryTransitionSetsTheRelationAndChargesOnlyTheActor) {
  struct Case {
    R from;
    Op op;
    R to;
    std::int64_t karmaDelta;
  };
  // Gains depend on the old relation: a pact pays 2 from neutral or hostile and nothing from
  // closer ties, while a coalition pays 3 unless it already exists. Leaving a pact, trade
  // partnership or coalition costs 10 by breaking off and 20 by war. War on a neutral faction
  // costs 3.
  const std::vector<Case> cases = {
      {R::neutral, Op::proposePact, R::pact, 2},           {R::hostile, Op::proposePact, R::pact, 2},
      {R::pact, Op::proposePact, R::pact, 0},              {R::tradePartner, Op::proposePact, R::pact, 0},
      {R::coalitionAlly, Op::proposePact, R::pact, 0},     {R::neutral, Op::formCoalition, R::coalitionAlly, 3},
      {R::hostile, Op::formCoalition, R::coalitionAlly, 3}, {R::pact, Op::formCoalition, R::coalitionAlly, 3},
      {R::tradePartner, Op::formCoalition, R::coalitionAlly, 3},
      {R::coalitionAlly, Op::formCoalition, R::coalitionAlly, 0},
      {R::neutral, Op::breakPact, R::neutral, 0},          {R::hostile, Op::breakPact, R::neutral, 0},
      {R::pact, Op::breakPact, R::neutral, -10},           {R::tradePartner, Op::breakPact, R::neutral, -10},
      {R::coalitionAlly, Op::breakPact, R::neutral, -10},  {R::neutral, Op::declareWar, R::hostile, -3},
      {R::hostile, Op::declareWar, R::hostile, 0},         {R::pact, Op::declareWar, R::hostile, -20},
      {R::tradePartner, Op::declareWar, R::hostile, -20},  {R::coalitionAlly, Op::declareWar, R::hostile, -20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.from)) + " op " + std::to_string(static_cast<int>(c.op)));
    // Both karmas and the relation are reset for each case because the previous case changed them.
    // Starting at 30 keeps the largest loss, 30 - 20 = 10, clear of the lower clamp at -100, which
    // would hide the true delta.
    setKarma("p1", 30);
    setKarma("p2", 30);
    engine.setDiplomaticRelation(c.from, "p1", "p2");
    apply(engine, c.op, "p2", "p1");
    EXPECT_EQ(engine.diplomaticRelation("p1", "p2"), c.to);
    EXPECT_EQ(engine.diplomaticRelation("p2", "p1"), c.to);
    EXPECT_EQ(karmaOf("p1"), 30 + c.karmaDelta);
    EXPECT_EQ(karmaOf("p2"), 30);
  }
}

TEST_F(PactRulesTest, EachOperationLogsOneLineAtTheActorsHomeBase) {
  struct Case {
    Op op;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Op::proposePact, "\U0001F54A\uFE0F Non-aggression Pact formed with Name of p2."},
      {Op::formCoalition, "\U0001F6E1\uFE0F Formed Coalition Alliance with Name of p2! Shared vision and defense active."},
      {Op::breakPact, "\u2696\uFE0F Non-aggression pact with Name of p2 dissolved; standing is now Neutral."},
      {Op::declareWar, "\u2694\uFE0F War declared between Name of p1 and Name of p2!"},
  };
  // Moves the actor's base to a place that differs from p2's {3, 1}, so the assertions can tell
  // whose home base the event uses.
  updatePlayer("p1", [](PlayerState& p) { p.homeBaseCoordinate = {2, -1}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const std::size_t before = engine.shardEventLog().size();
    // The relation isn't reset between cases: breakPact therefore runs on a coalition here, and
    // its message still speaks of a non-aggression pact.
    apply(engine, c.op, "p2", "p1");
    ASSERT_EQ(engine.shardEventLog().size(), before + 1);
    // New events go to the front of the log, so front() is the line just written.
    const RegionShardEvent& event = engine.shardEventLog().front();
    EXPECT_EQ(event.message, c.message);
    EXPECT_EQ(event.affectedCoordinate, HexCoordinate(2, -1));
    EXPECT_EQ(event.shardID, HexCoordinate(2, -1).shardID());
    EXPECT_EQ(event.eventType, std::nullopt);
    EXPECT_EQ(event.payload, std::nullopt);
  }
}

// An event in a shard that isn't followed raises the filtered counter instead of entering the log,
// but the relation change still takes effect.
TEST_F(PactRulesTest, ActorInAnUnfollowedShardIsOnlyCounted) {
  updatePlayer("p1", [](PlayerState& p) { p.homeBaseCoordinate = {200, 0}; });
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();
  engine.declareWar("p2", "p1");
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_EQ(engine.diplomaticRelation("p1", "p2"), R::hostile);
}

// An actor without a player record has no home base to log at, so the event falls back to shard
// (0, 0) with no coordinate, and the operation still completes.
TEST_F(PactRulesTest, ActorWithoutRecordLogsInTheOriginShardWithoutPlace) {
  engine.breakPact("p2", "ghost");
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  EXPECT_EQ(engine.shardEventLog().front().shardID, HexShardID(0, 0));
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, std::nullopt);
  EXPECT_EQ(engine.diplomaticRelation("ghost", "p2"), R::neutral);
}

TEST_F(PactRulesTest, ProposalsToUnknownOrOwnFactionAreRefusedBeforeAnyChange) {
  struct Case {
    Op op;
    std::string target;
    std::string message;
  };
  const std::vector<Case> cases = {
      {Op::proposePact, "ghost", "Player profile not found in game instance."},
      {Op::formCoalition, "ghost", "Player profile not found in game instance."},
      {Op::proposePact, "p1", "Diplomatic action rejected: Cannot propose a pact with yourself."},
      {Op::formCoalition, "p1", "Diplomatic action rejected: Cannot form a coalition with yourself."},
  };
  // Seeds one stored relation so that the before-and-after comparison has an entry that a faulty
  // refusal could alter.
  engine.setDiplomaticRelation(R::hostile, "p1", "p2");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto relations = engine.pairwiseDiplomaticRelations();
    expectRefusedUnchanged([&] { apply(engine, c.op, c.target, "p1"); }, c.message);
    EXPECT_EQ(engine.pairwiseDiplomaticRelations(), relations);
  }
  // The record is looked up before the self test.
  expectRefusedUnchanged([&] { engine.proposePact("ghost", "ghost"); }, "Player profile not found in game instance.");
}

// Ownership doesn't matter for the removal: "mine-to-third" survives although p1 owns it, and
// "third-to-target" goes although p1 has no part in it.
TEST_F(PactRulesTest, WarAndBreakingOffRemoveEveryRouteWhosePartnerIsEitherFaction) {
  for (Op op : {Op::declareWar, Op::breakPact}) {
    SCOPED_TRACE(static_cast<int>(op));
    // The list is refilled on each pass because the operation empties part of it. The second pass
    // breaks off from hostile, so the removal doesn't need an existing pact.
    engine.tradeRoutes() = {route("mine-to-target", "p1", "p2"), route("mine-to-third", "p1", "p3"),
                            route("target-to-me", "p2", "p1"),   route("third-to-target", "p3", "p2"),
                            route("target-to-third", "p2", "p3"), route("third-to-me", "p3", "p1"),
                            route("others", "p3", "p4")};
    apply(engine, op, "p2", "p1");
    EXPECT_EQ(routeIDs(), (std::vector<std::string>{"mine-to-third", "target-to-third", "others"}));
  }
}

// Uses a route and a loan from p1 to p2, which a war between them would remove, so their survival
// separates the friendly operations from the hostile one.
TEST_F(PactRulesTest, PactsAndCoalitionsLeaveRoutesAndLoansAlone) {
  engine.tradeRoutes() = {route("r", "p1", "p2")};
  engine.alliedTroopLoans() = {loan("l", "p1", "p2")};
  engine.proposePact("p2", "p1");
  engine.formCoalition("p2", "p1");
  EXPECT_EQ(routeIDs(), std::vector<std::string>{"r"});
  EXPECT_EQ(loanIDs(), std::vector<std::string>{"l"});
}

// War drops loans in both directions between the pair but keeps those involving p3. The tile's 7
// and the lender's balance of 5 stay put, so ending a loan neither takes power back nor refunds
// it.
TEST_F(PactRulesTest, WarRemovesTheLoansBetweenTheTwoAndLeavesTheLentPower) {
  put(ownedTile({1, 0}, "p2", 7));
  engine.alliedTroopLoans() = {loan("p1-to-p2", "p1", "p2"), loan("p2-to-p1", "p2", "p1"), loan("p1-to-p3", "p1", "p3"),
                               loan("p3-to-p2", "p3", "p2")};
  engine.breakPact("p2", "p1");
  EXPECT_EQ(loanIDs().size(), 4u) << "breaking off keeps loans";
  engine.declareWar("p2", "p1");
  EXPECT_EQ(loanIDs(), (std::vector<std::string>{"p1-to-p3", "p3-to-p2"}));
  EXPECT_EQ(stored({1, 0}).lr, 7);
  EXPECT_EQ(playerOf("p1").lrBalance, 5);
}

// From -90 a betrayal's 20 would give -110, which stops at -100. Karma is then set to 0 because at
// the clamp a second charge would go unnoticed.
TEST_F(PactRulesTest, BetrayalIsClampedAndRepeatedWarCostsNothing) {
  setKarma("p1", -90);
  engine.setDiplomaticRelation(R::pact, "p1", "p2");
  engine.declareWar("p2", "p1");
  EXPECT_EQ(karmaOf("p1"), -100);
  setKarma("p1", 0);
  engine.declareWar("p2", "p1");
  EXPECT_EQ(karmaOf("p1"), 0);
}

// The improvement lifts the coalition gain from 3 to 4. The war then takes the plain 20, giving 4
// - 20 = -16.
TEST_F(PactRulesTest, GainsGetTheCivicBonusAndLossesDoNot) {
  HexTile base = ownedTile({0, 0}, "p1", 5);
  base.isHomeBase = true;
  base.baseImprovement = HomeBaseImprovement::civicChapter;
  put(base);
  engine.formCoalition("p2", "p1");
  EXPECT_EQ(karmaOf("p1"), 4);
  engine.declareWar("p2", "p1");
  EXPECT_EQ(karmaOf("p1"), -16);
}

// Unlike proposals, these two operations don't require a target record. The message falls back to
// the raw id where a display name would stand.
TEST_F(PactRulesTest, TargetsWithoutRecordAreAcceptedByBreakAndWar) {
  engine.declareWar("ghost-9", "p1");
  EXPECT_EQ(engine.diplomaticRelation("p1", "ghost-9"), R::hostile);
  EXPECT_EQ(lastEvent(), "\u2694\uFE0F War declared between Name of p1 and ghost-9!");
  EXPECT_EQ(karmaOf("p1"), -3);
  engine.breakPact("ghost-9", "p1");
  EXPECT_EQ(engine.diplomaticRelation("p1", "ghost-9"), R::neutral);
  EXPECT_EQ(lastEvent(), "\u2696\uFE0F Non-aggression pact with ghost-9 dissolved; standing is now Neutral.");
}

// A faction's relation to itself reads as coalitionAlly and is never stored here. So the war costs
// 20 and the following break still costs 10, for -30 in total; a stored hostile relation would
// have made the break free.
TEST_F(PactRulesTest, TurningOnOneselfCostsKarmaAndDropsRoutesToOneself) {
  engine.tradeRoutes() = {route("to-me", "p3", "p1"), route("mine", "p1", "p3")};
  engine.declareWar("p1", "p1");
  EXPECT_EQ(karmaOf("p1"), -20);
  EXPECT_EQ(lastEvent(), "\u2694\uFE0F War declared between Name of p1 and Name of p1!");
  EXPECT_EQ(routeIDs(), std::vector<std::string>{"mine"});
  engine.breakPact("p1", "p1");
  EXPECT_EQ(karmaOf("p1"), -30);
  EXPECT_EQ(engine.diplomaticRelation("p1", "p1"), R::coalitionAlly);
  EXPECT_TRUE(engine.pairwiseDiplomaticRelations().empty());
}

TEST_F(PactRulesTest, TheLocalPlayersCommandsReachTheRules) {
  addPlayer(player(rules_test::local));
  // Actions name the actor first and the target second, the reverse of the engine methods.
  engine.dispatch(GameAction::FormCoalition{rules_test::local, "p2"});
  EXPECT_EQ(engine.diplomaticRelation("p2"), R::coalitionAlly);
  engine.dispatch(GameAction::ProposePact{rules_test::local, "p2"});
  EXPECT_EQ(engine.diplomaticRelation("p2"), R::pact);
  engine.dispatch(GameAction::BreakPact{rules_test::local, "p2"});
  EXPECT_EQ(engine.diplomaticRelation("p2"), R::neutral);
  engine.dispatch(GameAction::DeclareWar{rules_test::local, "p2"});
  EXPECT_EQ(engine.diplomaticRelation("p2"), R::hostile);
  // Moving from coalition to pact adds 0 and so is absent from the sum; the war costs 3 because
  // the break had already made the relation neutral.
  EXPECT_EQ(karmaOf(rules_test::local), 3 - 10 - 3);
  EXPECT_EQ(engine.idleTurnsByPlayer().at(rules_test::local), 0);
  EXPECT_THROW(engine.dispatch(GameAction::ProposePact{rules_test::local, rules_test::local}), GameEngineError);
}

}  // namespace
}  // namespace tilora
