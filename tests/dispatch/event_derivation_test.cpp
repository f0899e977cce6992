/*
 * Checks which presentation events follow from a command and from a turn. Command tests call
 * applyAndDeriveEvents, which changes the engine and returns the events, so a second call in the
 * same test works on the state the first one left. Turn tests capture a TurnEventBaseline, change
 * tiles or players by hand, and let turnEvents compare the baseline with the engine as it now
 * stands. The baseline must be captured after the setup and before those changes, or the
 * differences would be wrong. Both kinds share a fixture whose world starts with one local home at
 * (0, 0).
 */
#include "core/dispatch/event_derivation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/base/random.hpp"

namespace tilora {
namespace {

using Ev = GamePresentationEvent;
using Events = std::vector<GamePresentationEvent>;

const std::string eventDerivationLocal(GameWorldEngine::localPlayerID);
const HexCoordinate home{0, 0};

class EventDerivationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameWorldSnapshot snapshot;
    snapshot.subscribedShards = {home.shardID()};
    engine.restore(snapshot);
    addPlayer(eventDerivationLocal, 50);
    own(home, 2, eventDerivationLocal, true);
  }

  // Registering an ID that already exists replaces its record, which is how a test can later give
  // the local player a walk. Any ID other than the local one becomes a computer player.
  void addPlayer(const std::string& id, std::int64_t balance, std::optional<StrideSession> walk = std::nullopt) {
    engine.registerPlayer(PlayerState({.id = id,
                                       .displayName = id,
                                       .factionColorHex = "#EC4899",
                                       .isAI = id != eventDerivationLocal,
                                       .lrBalance = balance,
                                       .homeBaseCoordinate = home,
                                       .activeStride = std::move(walk)}));
  }

  // The returned tile is a copy: a change to it reaches the engine only through another setTile.
  // Landmark and resource node are cleared so they cannot add events of their own, while the
  // generated natural resources stay.
  HexTile own(HexCoordinate c, std::int64_t lr, const std::string& owner = eventDerivationLocal, bool isHomeBase = false) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    t.landmark.reset();
    t.resourceNode.reset();
    engine.setTile(t);
    return t;
  }

  // The natural resources are left as generated, because the claim test compares them with what
  // the claim reports as harvested.
  HexTile wild(HexCoordinate c) {
    HexTile t = HexTile::generateWildTile(c);
    t.landmark.reset();
    t.resourceNode.reset();
    engine.setTile(t);
    return t;
  }

  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(EventDerivationTest, ReinforcementReportsWhatArrived) {
  own(HexCoordinate(1, 0), 4);
  // The last three figures are the LR before, the LR after and the amount that arrived: 4 + 3 = 7.
  EXPECT_EQ(applyAndDeriveEvents(GameAction::ReinforceTile{eventDerivationLocal, HexCoordinate(1, 0), 3}, engine),
            (Events{Ev::TileReinforced{HexCoordinate(1, 0), eventDerivationLocal, 4, 7, 3}}));
  // The cap (10) lets 3 of the 5 arrive.
  EXPECT_EQ(applyAndDeriveEvents(GameAction::ReinforceTile{eventDerivationLocal, HexCoordinate(1, 0), 5}, engine),
            (Events{Ev::TileReinforced{HexCoordinate(1, 0), eventDerivationLocal, 7, 10, 3}}));
}

TEST_F(EventDerivationTest, RefusedCommandGivesNoEvents) {
  // A refusal leaves as an exception, so there is no event list to inspect. Nothing was set up at
  // (4, 4), so the local player does not own it.
  EXPECT_THROW(applyAndDeriveEvents(GameAction::ReinforceTile{eventDerivationLocal, HexCoordinate(4, 4), 1}, engine),
               GameEngineError);
}

TEST_F(EventDerivationTest, CellsOffTheGridAreRefusedBeforeTheLookUps) {
  // Adding the two coordinates of (max, max), or stepping to a neighbour of (max, 0), would
  // overflow a signed integer, which is undefined behaviour in C++. The refusal therefore has to
  // come before any such arithmetic. The negated value, -max, still fits the type.
  const std::int64_t max = std::numeric_limits<std::int64_t>::max();
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  for (const GameAction& action : {GameAction(GameAction::ClaimWildTile{eventDerivationLocal, std::nullopt, {max, 0}}),
                                   GameAction(GameAction::ReinforceTile{eventDerivationLocal, {0, -max}, 1}),
                                   GameAction(GameAction::LaunchTacticalAttack{eventDerivationLocal, home, {max, max}, 1})}) {
    // A try block is used instead of EXPECT_THROW because the error's value is compared as well as
    // its type.
    try {
      applyAndDeriveEvents(action, engine);
      ADD_FAILURE() << json::dump(action.toJson());
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, GameEngineError(GameEngineError::TileNotOwnedByPlayer{}));
    }
    // Not even a wild tile was generated there.
    EXPECT_EQ(engine.exportSnapshot(0, 0), before) << json::dump(action.toJson());
  }
}

TEST_F(EventDerivationTest, ClaimSourceIsTheStrongestNeighbourUnlessGivenOrWalkedOn) {
  const HexCoordinate target{1, 0};
  // With the home's 2 LR, the target has three own neighbours holding 2, 3 and 5. The 5 at (2, -1)
  // must win.
  own(HexCoordinate(1, -1), 3);
  own(HexCoordinate(2, -1), 5);
  // The copy keeps the natural resources as they were before the claim, for the harvest comparison
  // below.
  const HexTile before = wild(target);
  const Events events = applyAndDeriveEvents(GameAction::ClaimWildTile{eventDerivationLocal, std::nullopt, target}, engine);
  ASSERT_EQ(events.size(), 1u);
  const auto* claim = std::get_if<Ev::WildTileClaimed>(&events[0].value());
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->source, HexCoordinate(2, -1));
  EXPECT_EQ(claim->target, target);
  EXPECT_EQ(claim->transferredLR, engine.tile(target).lr);
  EXPECT_EQ(claim->harvested, before.naturalResources);

  // An explicit source is reported as given.
  const HexCoordinate next{2, -2};
  // This tile borders both (1, -1) and (2, -1), so the engine would have a choice; naming a source
  // must settle it.
  wild(next);
  const Events explicitSource =
      applyAndDeriveEvents(GameAction::ClaimWildTile{eventDerivationLocal, HexCoordinate(1, -1), next}, engine);
  ASSERT_EQ(explicitSource.size(), 1u);
  EXPECT_EQ(std::get<Ev::WildTileClaimed>(explicitSource[0].value()).source, HexCoordinate(1, -1));
}

TEST_F(EventDerivationTest, ClaimWhileWalkingOnTheTargetHasNoSource) {
  const HexCoordinate target{1, 0};
  own(HexCoordinate(1, -1), 5);
  wild(target);
  SeededRandomSource ids(1);
  // The new record keeps the balance of 50 and adds a walk located on the target. Without it, the
  // neighbour with 5 LR would be reported as the source, as in the test above.
  addPlayer(eventDerivationLocal, 50, StrideSession(UUID::random(ids), clock.now(), target, false, false));
  const Events events = applyAndDeriveEvents(GameAction::ClaimWildTile{eventDerivationLocal, std::nullopt, target}, engine);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<Ev::WildTileClaimed>(events[0].value()).source, std::nullopt);
}

TEST_F(EventDerivationTest, ClaimThatDiscoversAPremiumNodeAnnouncesItFirst) {
  const HexCoordinate target{1, 0};
  own(HexCoordinate(1, -1), 5);
  HexTile gem = wild(target);
  gem.resourceNode = RegionalResourceNode::premium(PremiumResourceType::gems);
  // wild() has already stored a tile without a node, so the edited copy must be written back
  // before the claim can discover the gems.
  engine.setTile(gem);
  const Events events = applyAndDeriveEvents(GameAction::ClaimWildTile{eventDerivationLocal, std::nullopt, target}, engine);
  ASSERT_EQ(events.size(), 2u);
  // The order is part of the expectation: the discovery comes first and the claim that caused it
  // second.
  EXPECT_EQ(events[0], Ev(Ev::PremiumResourceDiscovered{target, eventDerivationLocal, PremiumResourceType::gems, 2}));
  EXPECT_TRUE(std::holds_alternative<Ev::WildTileClaimed>(events[1].value()));
}

TEST_F(EventDerivationTest, UnitEventsTakeTheirTypeFromTheActionOrTheTileBefore) {
  const HexCoordinate at{1, 0};
  own(at, 5);
  EXPECT_EQ(applyAndDeriveEvents(GameAction::TrainUnit{eventDerivationLocal, at, CombatUnitType::vanguard}, engine),
            (Events{Ev::UnitTrained{at, eventDerivationLocal, CombatUnitType::vanguard}}));
  // After a dismissal the tile no longer holds the unit, so its type can be known only from the
  // tile as it was before the command.
  EXPECT_EQ(applyAndDeriveEvents(GameAction::DismissUnit{eventDerivationLocal, at}, engine),
            (Events{Ev::UnitDismissed{at, eventDerivationLocal, CombatUnitType::vanguard}}));
}

TEST_F(EventDerivationTest, QuestCompletedBeforeTheCommandIsNotAnnouncedAgain) {
  const HexCoordinate at{1, 0};
  own(at, 5);
  engine.activeQuests() = {RegionalQuest("q-done", Playstyle::builder, "Done", "x", 1, 1, 3, 0, {}, true, false)};
  const Events events = applyAndDeriveEvents(GameAction::TrainUnit{eventDerivationLocal, at, CombatUnitType::vanguard}, engine);
  // Other events are allowed here; a quest completion is the one kind that must not appear.
  for (const auto& e : events) EXPECT_FALSE(std::holds_alternative<Ev::QuestCompleted>(e.value()));
}

// The turn events, measured against a baseline, with the turn's changes made
// by hand (the turn rule lives elsewhere).
class TurnEventsTest : public EventDerivationTest {};

TEST_F(TurnEventsTest, BesiegedLossesAreOneAttritionEventAndNotSiphonDrains) {
  addPlayer("rival", 0);
  HexTile siphon = own(HexCoordinate(3, 0), 5, "rival");
  siphon.combatUnit = CombatUnitState(CombatUnitType::siphon, 2);
  engine.setTile(siphon);
  // The tiles are besieged in a different order from the one the event lists them in, which goes
  // by first coordinate and then by second.
  for (HexCoordinate c : {HexCoordinate(2, 1), HexCoordinate(1, 0), HexCoordinate(2, 0)}) {
    HexTile t = own(c, 6);
    t.isUnderSiege = true;
    engine.setTile(t);
  }
  own(HexCoordinate(4, 0), 6);  // in the siphon's reach, not besieged
  const TurnEventBaseline before = TurnEventBaseline::capture(engine);
  for (HexCoordinate c : {HexCoordinate(2, 1), HexCoordinate(1, 0), HexCoordinate(2, 0), HexCoordinate(4, 0)}) {
    // Each of the four tiles drops from 6 to 4. (2, 0) and (2, 1) adjoin the siphon just as (4, 0)
    // does, but being besieged puts their loss in the attrition event, so a loss is not reported
    // twice.
    engine.withMutableTile(c, [](HexTile& t) { t.lr -= 2; });
  }
  const Events events = turnEvents(before, engine);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], Ev(Ev::SiegeAttritionTicked{{HexCoordinate(1, 0), HexCoordinate(2, 0), HexCoordinate(2, 1)}, 1}));
  EXPECT_EQ(events[1], Ev(Ev::SiphonDrained{HexCoordinate(3, 0), HexCoordinate(4, 0), 2}));
}

TEST_F(TurnEventsTest, SiphonSparesAlliesAndItsOwnTiles) {
  addPlayer("rival", 0);
  HexTile siphon = own(HexCoordinate(3, 0), 5, "rival");
  siphon.combatUnit = CombatUnitState(CombatUnitType::siphon, 1);
  engine.setTile(siphon);
  own(HexCoordinate(4, 0), 6, "rival");
  own(HexCoordinate(2, 0), 6);
  // The pact must stand before the turn is measured. Without it, the loss on (2, 0), next to the
  // siphon, would look like a drain.
  engine.setDiplomaticRelation(DiplomaticRelation::pact, "rival", eventDerivationLocal);
  const TurnEventBaseline before = TurnEventBaseline::capture(engine);
  engine.withMutableTile(HexCoordinate(4, 0), [](HexTile& t) { t.lr -= 1; });
  engine.withMutableTile(HexCoordinate(2, 0), [](HexTile& t) { t.lr -= 1; });
  // Both tiles lost 1 LR within the siphon's reach, yet one is the rival's own and the other
  // belongs to its pact partner, so neither loss is reported.
  EXPECT_TRUE(turnEvents(before, engine).empty());
}

TEST_F(TurnEventsTest, YieldsReportGainsOnlyByPlayerID) {
  // b-rival is registered first, but its event is expected second, because the events are ordered
  // by player ID.
  addPlayer("b-rival", 10);
  addPlayer("a-rival", 10);
  engine.setPlayerResources("a-rival", ResourceBundle(0, 1, 0));
  const TurnEventBaseline before = TurnEventBaseline::capture(engine);
  // a-rival lost reserve but gained 2 stone; b-rival gained 3 LR; the local
  // player did not change.
  engine.registerPlayer(PlayerState({.id = "a-rival",
                                     .displayName = "a",
                                     .factionColorHex = "#000000",
                                     .isAI = true,
                                     .lrBalance = 7,
                                     .homeBaseCoordinate = HexCoordinate(5, 5)}));
  engine.setPlayerResources("a-rival", ResourceBundle(0, 3, 0));
  engine.registerPlayer(PlayerState({.id = "b-rival",
                                     .displayName = "b",
                                     .factionColorHex = "#000000",
                                     .isAI = true,
                                     .lrBalance = 13,
                                     .homeBaseCoordinate = home}));
  // a-rival's reserve fell from 10 to 7, which is reported as 0 and not as -3, beside its stone
  // gain of 3 - 1 = 2. Its event sits at (5, 5), the home in the record registered after the
  // baseline, so the place is read from the current state.
  EXPECT_EQ(turnEvents(before, engine),
            (Events{Ev::YieldStreamed{HexCoordinate(5, 5), "a-rival", 0, ResourceBundle(0, 2, 0)},
                    Ev::YieldStreamed{home, "b-rival", 3, ResourceBundle()}}));
}

}  // namespace
}  // namespace tilora
