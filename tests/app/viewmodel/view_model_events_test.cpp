// The feedback of each presentation event: what reaches the board's
// animation engine (with or without the world's tiles) and which sounds and
// haptics play, for the local player, a rival, and our own server echo.
#include <gtest/gtest.h>

#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

using testing::ViewModelHarness;
using Calls = std::vector<std::string>;
using E = GamePresentationEvent;

const std::string me = "player-local";
// The ids say who is acting: the tests give the local player, this rival, a third player written
// out where needed, or the id our own server identity has in the fixture.
const std::string rival = "ai-north";

// The fights differ only in attacker, defender and outcome; the hexes and amounts stay the same
// because the feedback does not turn on them. won is the attacker's view, so a rival's won fight
// against us is our defeat. No defender means a wild tile was attacked.
E::TacticalAttackResolved fight(const std::string& attacker, std::optional<std::string> defender, bool won) {
  return {CombatResolution(attacker, std::move(defender), {0, 0}, {1, 0}, 2, 3, 2, won, std::nullopt, std::nullopt,
                           {}, ""),
          1};
}

// The order of the members matters: the view model is started from the harness, and the server id
// is read from the view model. They are destroyed in reverse, so the view model goes before the
// harness it was started from.
struct EventsTest : ::testing::Test {
  ViewModelHarness h;
  std::unique_ptr<GameViewModel> vm = h.start();
  std::string server = vm->persistentRemotePlayerID();

  // Runs one event through the view model and returns what it caused, in order, as the board, the
  // sounds and the haptics wrote it into their shared log. The feedback has to be logged before
  // handlePresentationEvent returns, since nothing here waits for it.
  Calls feedback(const GamePresentationEvent& event) {
    // Throws away what start-up or an earlier event left in the log, so the result holds this
    // event alone.
    h.log.take();
    vm->handlePresentationEvent(event);
    return h.log.take();
  }
};

// In each list the board comes first, then the sound, then the haptic. The board entry ends in
// "tiles" when the world's tiles went along and in "none" when they did not. Tiles mostly go along
// when the local player acts or is on the receiving end, as with LR received or a mine under our
// hex. A few kinds send them whoever takes part: others' treaties and others' trade routes still
// say "tiles", but stay silent.
TEST_F(EventsTest, FeedbackOfEveryEventKind) {
  // One kind of event with one set of players. Changing who acts is enough for a row of its own,
  // because it can change the tiles, the sound and the haptic separately.
  struct Case {
    const char* name;
    GamePresentationEvent event;
    // The complete log, compared entry by entry: an extra sound, a missing haptic or a changed
    // order fails the row.
    Calls expected;
  };
  // Some pairs of rows mark a boundary. A yield of 0 LR with one unit of resources still plays the
  // turn tick, but with neither it only reaches the board. A trade rings the bell when it is
  // accepted and we are a party to it; a declined one, or one accepted between others, gets the
  // plain select sound. The rows that put the server id on the receiving side show that it counts
  // as us there: war declared on it, or a trade it accepts, sounds as our own.
  const Case cases[] = {
      {"own claim", E::WildTileClaimed{std::nullopt, {1, 1}, me, 1, {}},
       {"board:wildTileClaimed:tiles", "playCapture", "triggerClaimWild"}},
      {"rival claim", E::WildTileClaimed{std::nullopt, {1, 1}, rival, 1, {}},
       {"board:wildTileClaimed:none", "generic"}},
      {"own reinforce", E::TileReinforced{{0, 0}, me, 1, 2, 1},
       {"board:tileReinforced:tiles", "playReinforce", "triggerReinforce"}},
      {"rival reinforce", E::TileReinforced{{0, 0}, rival, 1, 2, 1}, {"board:tileReinforced:none", "generic"}},
      {"own transfer", E::FriendlyLRTransferred{{0, 0}, {1, 0}, me, 1, 2},
       {"board:friendlyLRTransferred:tiles", "playMarch", "generic"}},
      {"rival transfer", E::FriendlyLRTransferred{{0, 0}, {1, 0}, rival, 1, 2},
       {"board:friendlyLRTransferred:none", "generic"}},
      {"own attack won", fight(me, rival, true),
       {"board:tacticalAttackResolved:tiles", "playVictory", "triggerCombatVictory"}},
      {"own attack lost", fight(me, rival, false),
       {"board:tacticalAttackResolved:tiles", "playDefeat", "triggerCombatDefeat"}},
      {"attacked and taken", fight(rival, me, true),
       {"board:tacticalAttackResolved:none", "playDefeat", "triggerCombatDefeat"}},
      {"attacked and held", fight(rival, me, false),
       {"board:tacticalAttackResolved:none", "playVictory", "triggerCombatVictory"}},
      {"rivals fighting", fight(rival, std::string("ai-south"), true),
       {"board:tacticalAttackResolved:none", "generic"}},
      {"a wild tile attacked by a rival", fight(rival, std::nullopt, true),
       {"board:tacticalAttackResolved:none", "generic"}},
      {"own structure", E::StructureBuilt{{0, 0}, me, RegionalImprovement::market, 1},
       {"board:structureBuilt:tiles", "playUpgrade", "triggerConstruction"}},
      {"rival structure", E::StructureBuilt{{0, 0}, rival, RegionalImprovement::market, 1},
       {"board:structureBuilt:none"}},
      {"own structure upgrade", E::StructureUpgraded{{0, 0}, me, RegionalImprovement::market, 2},
       {"board:structureUpgraded:tiles", "playUpgrade"}},
      {"own base demolished", E::BaseStructureDemolished{{0, 0}, me, HomeBaseImprovement::townHall},
       {"board:baseStructureDemolished:tiles", "generic"}},
      {"own unit trained", E::UnitTrained{{0, 0}, me, CombatUnitType::archer},
       {"board:unitTrained:tiles", "playUpgrade", "triggerConstruction"}},
      {"own unit dismissed", E::UnitDismissed{{0, 0}, me, CombatUnitType::archer},
       {"board:unitDismissed:tiles", "generic"}},
      {"vanguard ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, me, CombatUnitType::vanguard, 0},
       {"board:unitAbilityUsed:tiles", "playCapture", "generic"}},
      {"archer ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, me, CombatUnitType::archer, 0},
       {"board:unitAbilityUsed:tiles", "playBeamFire", "triggerBeamFire:false"}},
      {"medic ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, me, CombatUnitType::medic, 0},
       {"board:unitAbilityUsed:tiles", "playReinforce", "triggerReinforce"}},
      {"siphon ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, me, CombatUnitType::siphon, 0},
       {"board:unitAbilityUsed:tiles", "playBeamFire", "alignment"}},
      {"artillery ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, me, CombatUnitType::artillery, 0},
       {"board:unitAbilityUsed:tiles", "playMortarLaunch", "playMortarArcAndImpactHaptic"}},
      {"rival ability", E::UnitAbilityUsed{{0, 0}, std::nullopt, rival, CombatUnitType::beam, 0},
       {"board:unitAbilityUsed:none"}},
      {"LR received", E::LRSent{rival, me, 3}, {"board:lrSent:tiles", "playTradeDeliveryChime", "generic"}},
      {"LR between others", E::LRSent{rival, "ai-south", 3}, {"board:lrSent:none"}},
      {"own settler", E::SettlerFounded{{0, 0}, me}, {"board:settlerFounded:tiles", "playCapture", "triggerConstruction"}},
      {"walk step", E::StrideStepRecorded{{0, 0}, me, false, 0},
       {"board:strideStepRecorded:tiles", "playStrideStep", "triggerStrideStep"}},
      {"walk claim", E::StrideStepRecorded{{0, 0}, me, true, 1},
       {"board:strideStepRecorded:tiles", "playStrideAutoClaim", "triggerStrideAutoClaimTick"}},
      {"yield", E::YieldStreamed{{0, 0}, me, 2, {}}, {"board:yieldStreamed:tiles", "playTurnTick", "triggerTurnTick"}},
      {"resources only", E::YieldStreamed{{0, 0}, me, 0, ResourceBundle(1, 0, 0)},
       {"board:yieldStreamed:tiles", "playTurnTick", "triggerTurnTick"}},
      {"empty yield", E::YieldStreamed{{0, 0}, me, 0, {}}, {"board:yieldStreamed:tiles"}},
      {"siphon drained", E::SiphonDrained{{0, 0}, {1, 0}, 1}, {"board:siphonDrained:tiles"}},
      {"siege", E::SiegeAttritionTicked{{{0, 0}}, 1}, {"board:siegeAttritionTicked:tiles"}},
      {"mine under me", E::MineTriggered{{0, 0}, rival, me, 2}, {"board:mineTriggered:tiles"}},
      {"mine between others", E::MineTriggered{{0, 0}, rival, "ai-south", 2}, {"board:mineTriggered:none"}},
      {"pact", E::DiplomacyChanged{me, rival, DiplomaticRelation::pact},
       {"board:diplomacyChanged:tiles", "playTreatyCompletionBell", "playTreatyCompletionHaptic"}},
      {"war declared on us by the server identity's rival",
       E::DiplomacyChanged{rival, server, DiplomaticRelation::hostile},
       {"board:diplomacyChanged:tiles", "playDefeat", "triggerCombatVictory"}},
      {"neutral", E::DiplomacyChanged{rival, me, DiplomaticRelation::neutral},
       {"board:diplomacyChanged:tiles", "playTileSelect", "triggerSelectionChanged"}},
      {"others' treaty", E::DiplomacyChanged{rival, "ai-south", DiplomaticRelation::pact},
       {"board:diplomacyChanged:tiles"}},
      {"quest", E::QuestCompleted{"q", "Quest", 5}, {"board:questCompleted:tiles", "playVictory", "triggerClaimWild"}},
      {"own ranged attack", E::RangedAttackFired{RangedAttackKind::mortar, {0, 0}, {2, 0}, {}, {}, me, 3},
       {"board:rangedAttackFired:tiles"}},
      {"rival volley", E::RangedAttackFired{RangedAttackKind::archerVolley, {0, 0}, {2, 0}, {}, {}, rival, 3},
       {"board:rangedAttackFired:none", "playBeamDischarge:false", "triggerCombatDefeat"}},
      {"rival blast", E::RangedAttackFired{RangedAttackKind::directionalBeamExplode, {0, 0}, {2, 0}, {}, {}, rival, 3},
       {"board:rangedAttackFired:none", "playBeamDischarge:true", "triggerCombatDefeat"}},
      {"rival mortar", E::RangedAttackFired{RangedAttackKind::mortar, {0, 0}, {2, 0}, {}, {}, rival, 3},
       {"board:rangedAttackFired:none", "playMortarImpact", "triggerCombatDefeat"}},
      {"troops lent to us", E::AlliedTroopsLoaned{rival, me, {0, 0}, {1, 0}, 2},
       {"board:alliedTroopsLoaned:tiles", "playTileSelect", "generic"}},
      {"troops recalled from us", E::AlliedTroopsRecalled{"loan", rival, {1, 0}, 2},
       {"board:alliedTroopsRecalled:none", "playTileSelect", "generic"}},
      {"trade accepted by us", E::TileTradeUpdated{"o", rival, server, {0, 0}, std::nullopt, TileTradeOfferStatus::accepted},
       {"board:tileTradeUpdated:none", "playTreatyCompletionBell", "alignment"}},
      {"trade declined", E::TileTradeUpdated{"o", me, rival, {0, 0}, std::nullopt, TileTradeOfferStatus::declined},
       {"board:tileTradeUpdated:tiles", "playTileSelect", "generic"}},
      {"others' trade accepted",
       E::TileTradeUpdated{"o", rival, "ai-south", {0, 0}, std::nullopt, TileTradeOfferStatus::accepted},
       {"board:tileTradeUpdated:none", "playTileSelect", "generic"}},
      {"our route", E::TradeRouteCycleExecuted{"r", me, rival, {}, {}},
       {"board:tradeRouteCycleExecuted:tiles", "playTradeDeliveryChime", "generic"}},
      {"others' route", E::TradeRouteCycleExecuted{"r", rival, "ai-south", {}, {}},
       {"board:tradeRouteCycleExecuted:tiles"}},
      {"premium find", E::PremiumResourceDiscovered{{0, 0}, me, PremiumResourceType::silk, 1},
       {"board:premiumResourceDiscovered:tiles", "playTradeDeliveryChime", "triggerClaimWild"}},
      {"workshop", E::SynthWorkshopConfigured{me, {}}, {"board:synthWorkshopConfigured:tiles", "playTileSelect", "generic"}},
      {"boost", E::ShopBoostActivated{me, "boost", Date(0)},
       {"board:shopBoostActivated:tiles", "playUpgrade", "triggerReinforce"}},
      {"unlock", E::ShopItemUnlocked{me, "item", ShopUnlockMethod::credits},
       {"board:shopItemUnlocked:tiles", "playVictory", "triggerConstruction"}},
      {"rival unlock", E::ShopItemUnlocked{rival, "item", ShopUnlockMethod::credits}, {"board:shopItemUnlocked:none"}},
  };
  // The rows share one view model, which is never restarted, so a row must not rely on a fresh
  // one; only the log is emptied in between.
  for (const auto& c : cases) {
    // Goes on after a failed row, so one run shows each row that differs, by its name.
    EXPECT_EQ(feedback(c.event), c.expected) << c.name;
  }
}

// The same claim, fight or gift reported under the local id plays in full. Under our server id as
// the acting player it gives an empty list: not even the board hears of it, so an action is not
// shown twice. The id counts only in the acting role. In the trade route it is merely the other
// end, and the chime still plays.
TEST_F(EventsTest, OurOwnServerEchoIsDroppedWhole) {
  EXPECT_EQ(feedback(E::WildTileClaimed{std::nullopt, {1, 1}, server, 1, {}}), Calls{});
  EXPECT_EQ(feedback(fight(server, rival, true)), Calls{});
  EXPECT_EQ(feedback(E::LRSent{server, rival, 1}), Calls{});
  // Events without an acting player are never dropped.
  EXPECT_EQ(feedback(E::TradeRouteCycleExecuted{"r", rival, server, {}, {}}),
            (Calls{"board:tradeRouteCycleExecuted:tiles", "playTradeDeliveryChime", "generic"}));
  // An empty list of besieged hexes is still passed on to the board, with no sound or haptic.
  EXPECT_EQ(feedback(E::SiegeAttritionTicked{{}, 1}), Calls{"board:siegeAttritionTicked:tiles"});
}

// The step sets both the tone and the pulse: step 3 gives "playReinforce:3" and
// "triggerReinforcePourTick:3", while the table's own reinforcement, with no step set, gives the
// plain pair.
TEST_F(EventsTest, QuickPourPlaysTheRisingToneOfItsStep) {
  h.interaction->quickPour = true;
  vm->setActivePourStepIndex(3);
  EXPECT_EQ(feedback(E::TileReinforced{{0, 0}, me, 3, 4, 1}),
            (Calls{"board:tileReinforced:tiles", "playReinforce:3", "triggerReinforcePourTick:3"}));
  // A step count left over after quick-pour ended still counts.
  h.interaction->quickPour = false;
  // The event now goes from 4 to 5 LR, yet the tone stays at 3: it comes from the step index, not
  // from the LR in the event or from the quick-pour flag.
  EXPECT_EQ(feedback(E::TileReinforced{{0, 0}, me, 4, 5, 1}),
            (Calls{"board:tileReinforced:tiles", "playReinforce:3", "triggerReinforcePourTick:3"}));
}

TEST_F(EventsTest, DirectPulsesWaitForHapticsToBeOn) {
  // Switched off after the view model has started, so the setting must be looked at when an event
  // arrives and not just once at start-up.
  h.haptics.enabled = false;
  // The table expects a "generic" pulse after this board entry; with haptics off it is gone, while
  // the board still gets the event.
  EXPECT_EQ(feedback(E::WildTileClaimed{std::nullopt, {1, 1}, rival, 1, {}}), Calls{"board:wildTileClaimed:none"});
  // The named patterns are the haptic service's to gate.
  EXPECT_EQ(feedback(E::WildTileClaimed{std::nullopt, {1, 1}, me, 1, {}}),
            (Calls{"board:wildTileClaimed:tiles", "playCapture", "triggerClaimWild"}));
}

// A finished quest names no player, so the board cannot have taken the id from the event. It must
// be the local id, not the one our server identity uses.
TEST_F(EventsTest, TheBoardLearnsTheLocalPlayer) {
  feedback(E::QuestCompleted{"q", "Quest", 1});
  EXPECT_EQ(h.board->localPlayerID, me);
}

}  // namespace
}  // namespace tilora::app
