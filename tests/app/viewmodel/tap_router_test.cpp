// Tap routing and selection: what one tap does in each selection state.
#include "app/viewmodel/tap_router.hpp"

#include <gtest/gtest.h>

#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app {
namespace {

using testing::RecordingViewCoreHost;
const std::string tapLocal(GameWorldEngine::localPlayerID);
// The tests' usual source hex. The next two lie one and three steps from it along the same axis,
// so far can be fired at from here but is no neighbour.
constexpr HexCoordinate S(0, 0);
constexpr HexCoordinate adjacent(1, 0);
constexpr HexCoordinate far(3, 0);
// Two recorded calls as callsText joins them, with "; " between. Comparing with the whole text
// also proves that no command was called.
const std::string selectionFeedback = "sound tileSelect; haptic";

// Gives each test a new host whose world knows the local player, with 5 LR in reserve. The table
// tests build a host of their own for each row and leave this one mostly alone.
struct TapRouterTest : ::testing::Test {
  RecordingViewCoreHost host;
  void SetUp() override {
    host.world.registerPlayer(PlayerState({.id = tapLocal, .displayName = "Ada", .lrBalance = 5}));
  }
};

enum class Target { wild, own, rival };

// The rows fill these fields by position, so a new field belongs at the end with a default: put in
// the middle, it would shift the values of the existing rows, and swapped neighbouring flags would
// still compile.
struct ReadyCase {
  const char* name;
  std::int64_t sourceLR;
  bool sourceUnit;
  Target target;
  HexCoordinate at;
  std::int64_t targetLR;  // -1: at its capacity
  bool targetUnit;
  // When set, the host offers a ranged spec for the source whose targets hold just the tapped hex;
  // otherwise the source has none.
  bool rangedSpecHitsTarget;
  std::string expected;  // the recorded calls; selectionFeedback means a plain selection
  // The two siege flags count together: a besieged own hex takes nothing from a free source, but
  // does from a source that is besieged as well.
  bool targetBesieged = false;
  bool sourceBesieged = false;
  DiplomaticRelation relation = DiplomaticRelation::neutral;  // with the rival
  std::int64_t targetShield = 0;
};

// A source must keep 1 LR, so claiming, attacking and transferring LR need at least 2: 2 LR claims
// the wild hex, 1 LR just selects it. A unit is the exception. At 1 LR it can still move into an
// own hex without a unit, even a full one, and it can fire. If both hexes hold units, the transfer
// needs spare LR and room below the cap. A row whose command the rules refuse must end as a plain
// selection.
TEST_F(TapRouterTest, ACommandReadySourceActsOnTheTappedHexOrFallsBackToSelecting) {
  const std::vector<ReadyCase> cases = {
      {"claim wild from 2 LR", 2, false, Target::wild, adjacent, 0, false, false, "claim 0,0>1,0"},
      {"1 LR source selects the wild hex", 1, true, Target::wild, adjacent, 0, false, false, selectionFeedback},
      {"transfer into own hex below cap", 3, false, Target::own, adjacent, 2, false, false, "transfer 0,0>1,0"},
      {"no spare LR selects", 1, false, Target::own, adjacent, 2, false, false, selectionFeedback},
      {"unit at 1 LR moves into a full hex", 1, true, Target::own, adjacent, -1, false, false, "transfer 0,0>1,0"},
      {"unit at 1 LR cannot swap with a unit", 1, true, Target::own, adjacent, 2, true, false, selectionFeedback},
      {"strong unit tops up a unit hex", 3, true, Target::own, adjacent, 2, true, false, "transfer 0,0>1,0"},
      {"strong unit, full unit hex selects", 3, true, Target::own, adjacent, -1, true, false, selectionFeedback},
      {"adjacent rival in fire range is shot", 1, true, Target::rival, adjacent, 4, false, true, "directFire 0,0>1,0"},
      {"adjacent rival is attacked", 2, false, Target::rival, adjacent, 4, false, false, "attack 0,0>1,0"},
      {"1 LR cannot attack, selects", 1, true, Target::rival, adjacent, 4, false, false, selectionFeedback},
      {"far valid target is shot", 2, true, Target::rival, far, 4, false, true, "directFire 0,0>3,0"},
      {"far hex outside fire range selects", 2, true, Target::rival, far, 4, false, false, selectionFeedback},
      // What the rules refuse is looked at, not tried.
      {"besieged own hex takes nothing from outside", 3, false, Target::own, adjacent, 2, false, false,
       selectionFeedback, true},
      {"one pocket feeds itself", 3, false, Target::own, adjacent, 2, false, false, "transfer 0,0>1,0", true, true},
      {"coalition ally's hex is grown", 3, false, Target::rival, adjacent, 2, false, false, "helpAlly 0,0>1,0", false,
       false, DiplomaticRelation::coalitionAlly},
      {"pact partner's hex selects", 3, false, Target::rival, adjacent, 2, false, false, selectionFeedback, false,
       false, DiplomaticRelation::pact},
      {"shielded rival selects", 3, false, Target::rival, adjacent, 2, false, false, selectionFeedback, false, false,
       DiplomaticRelation::hostile, 3},
      {"rival at war is attacked", 3, false, Target::rival, adjacent, 2, false, false, "attack 0,0>1,0", false, false,
       DiplomaticRelation::hostile},
  };
  for (const ReadyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each row, so that no tile, relation, phase or recorded call carries over from
    // the row before.
    RecordingViewCoreHost h;
    h.world.registerPlayer(PlayerState({.id = tapLocal, .lrBalance = 5}));
    h.own(S, c.sourceLR, tapLocal, c.sourceUnit);
    if (c.target == Target::wild) {
      h.wild(c.at);
    } else {
      // The hex is owned at 1 LR first and given its real LR below, because a row with -1 asks the
      // world for the capacity of this hex and wants the answer for the tile as it then stands.
      h.own(c.at, 1, c.target == Target::own ? tapLocal : "ai-rival", c.targetUnit);
      const std::int64_t lr = c.targetLR < 0 ? h.world.maxTileLRCapacity(c.at, tapLocal) : c.targetLR;
      h.world.withMutableTile(c.at, [&](HexTile& t) {
        t.lr = lr;
        t.isUnderSiege = c.targetBesieged;
        t.starterShieldTurns = c.targetShield;
      });
      // Set for own targets too, where it makes no difference. The default is neutral, which
      // leaves a rival open to attack, while a pact or a coalition does not.
      h.world.setDiplomaticRelation(c.relation, tapLocal, "ai-rival");
    }
    h.world.withMutableTile(S, [&](HexTile& t) { t.isUnderSiege = c.sourceBesieged; });
    if (c.rangedSpecHitsTarget) h.rangedSpecs[S] = DirectRangedSpec{RangedAttackKind::archerVolley, {c.at}};
    // Arms the source directly instead of by a first tap, so the recorded calls are those of the
    // one tap under test.
    h.gesture.enterCommandReady(S);
    taps::handleHexTap(h, c.at);
    EXPECT_EQ(h.callsText(), c.expected);
    // The selection is checked on the fallback only; the rows that issue a command make no claim
    // about it.
    if (c.expected == selectionFeedback) {
      EXPECT_EQ(h.selected, c.at);
    }
  }
}

// A second tap on the armed tile goes from CommandReady to Inspecting and leaves the tile
// selected. It gives the feedback of a selection but is not a full one: the error banner and the
// attack source set beforehand survive it.
TEST_F(TapRouterTest, TappingTheArmedTileSetsItDownKeepingBannersAndAttackSource) {
  host.own(S, 4);
  host.gesture.enterCommandReady(S);
  host.errorBanner = "old";
  host.attackSource = HexCoordinate(5, 5);
  taps::handleHexTap(host, S);
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Inspecting{S}));
  EXPECT_EQ(host.selected, S);
  EXPECT_EQ(host.callsText(), selectionFeedback);
  EXPECT_EQ(host.errorBanner, "old");
  EXPECT_EQ(host.attackSource, HexCoordinate(5, 5));
}

TEST_F(TapRouterTest, PlacingAHomeBaseMovesTheCandidateAndRebuildsThePreview) {
  host.placing = true;
  const int before = host.stateVersion;
  // While a home base is being placed the tap only moves the candidate: no sound, haptic or
  // command is recorded, and the state version goes up by exactly one for candidate and preview
  // together.
  taps::handleHexTap(host, HexCoordinate(4, -2));
  EXPECT_EQ(host.candidate, HexCoordinate(4, -2));
  EXPECT_TRUE(host.manualPick);
  // 19 is the candidate hex with the two rings around it: 1 + 6 + 12.
  EXPECT_EQ(host.preview.size(), 19u);
  EXPECT_EQ(host.stateVersion, before + 1);
  EXPECT_TRUE(host.calls.empty());

  // In an isolated mode the pick is not remembered as the player's own.
  RecordingViewCoreHost isolated;
  isolated.placing = true;
  isolated.isolated = true;
  // Goes in through the map this time: the centre of (2, 1) is turned into a coordinate and has to
  // resolve to the same hex before it can become the candidate.
  taps::handleMapTap(isolated, HexCoordinate(2, 1).centerCoordinate(isolated.anchor));
  EXPECT_EQ(isolated.candidate, HexCoordinate(2, 1));
  EXPECT_FALSE(isolated.manualPick);
}

TEST_F(TapRouterTest, AnOpenRangedTargetingFiresCancelsOrCancelsAndSelects) {
  host.own(S, 3, tapLocal, true);
  host.wild(far);
  host.wild(adjacent);
  // Opens the targeting afresh and empties the call log, so each expectation below covers a single
  // tap.
  const auto arm = [&] {
    host.calls.clear();
    host.rangedSource = S;
    host.rangedTargets = {far};
  };
  arm();
  taps::handleHexTap(host, far);
  EXPECT_EQ(host.callsText(), "fire 3,0");

  arm();
  // Tapping the firing hex itself only calls the shot off. The selection is read first and
  // compared, so whatever the tap before left there must stay.
  const auto selectedBefore = host.selected;
  taps::handleHexTap(host, S);
  EXPECT_EQ(host.callsText(), "cancelRanged");
  EXPECT_EQ(host.selected, selectedBefore);

  arm();
  taps::handleHexTap(host, adjacent);
  // A hex that is neither target nor source is not swallowed by the cancelling: the same tap goes
  // on to select it, and the cancel comes first.
  EXPECT_EQ(host.callsText(), "cancelRanged; " + selectionFeedback);
  EXPECT_EQ(host.selected, adjacent);
}

TEST_F(TapRouterTest, OffTheBoardOfAnIsolatedModeATapClearsTheSelectionAndStoresNoTile) {
  host.isolated = true;
  host.own(S, 2);
  host.selected = S;
  host.gesture.toggleQuickPour(true);
  host.pourStepIndex = 4;
  // The count would show a tile added for (9, 9), which a tap outside an isolated board must not
  // do.
  const std::size_t tiles = host.world.tiles().size();
  taps::handleHexTap(host, HexCoordinate(9, 9));
  EXPECT_EQ(host.world.tiles().size(), tiles);
  EXPECT_EQ(host.selected, std::nullopt);
  // The step was set to 4 and quick pour was on, so a step of 0 and the Idle phase show that both
  // were really reset.
  EXPECT_EQ(host.pourStepIndex, 0);
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Idle{}));
}

TEST_F(TapRouterTest, QuickPourPoursIntoOwnHexesAndEndsOnAnyOther) {
  host.own(S, 2);
  host.wild(adjacent);
  host.gesture.toggleQuickPour(true);
  taps::handleHexTap(host, S);
  EXPECT_EQ(host.callsText(), "pour 0,0 autoExit");
  // The host merely records the pour, so the mode is still on after it; a tap on an own hex does
  // not end it by itself.
  EXPECT_TRUE(host.gesture.isQuickPourActive());

  host.calls.clear();
  host.pourStepIndex = 3;
  // The tap that ends quick pour is not lost: it resets the step from 3 to 0 and then selects the
  // wild hex as usual.
  taps::handleHexTap(host, adjacent);
  EXPECT_FALSE(host.gesture.isQuickPourActive());
  EXPECT_EQ(host.pourStepIndex, 0);
  EXPECT_EQ(host.callsText(), selectionFeedback);
  EXPECT_EQ(host.selected, adjacent);
}

// Once the sandbox tool reports the tap as handled, nothing else may see it: one recorded call and
// no selection.
TEST_F(TapRouterTest, TheSandboxToolTakesTheTapFirst) {
  host.sandboxHandles = true;
  host.wild(adjacent);
  taps::handleHexTap(host, adjacent);
  EXPECT_EQ(host.callsText(), "sandbox 1,0");
  EXPECT_EQ(host.selected, std::nullopt);
}

TEST_F(TapRouterTest, TappingTheSelectionAgainClearsItWithTheHapticOnly) {
  host.wild(adjacent);
  taps::handleHexTap(host, adjacent);
  ASSERT_EQ(host.selected, adjacent);
  // Drops the calls of the selecting tap, so the lone haptic below belongs to the tap that clears.
  host.calls.clear();
  host.rangedSource = std::nullopt;
  const int before = host.stateVersion;
  taps::handleHexTap(host, adjacent);
  EXPECT_EQ(host.selected, std::nullopt);
  EXPECT_EQ(host.callsText(), "haptic");
  // Only has to grow; how many steps a clearing takes is left open.
  EXPECT_GT(host.stateVersion, before);
}

TEST_F(TapRouterTest, SelectingPrechoosesTheStrongestNeighbourOrKeepsThePreviousChoice) {
  host.own(HexCoordinate(0, 1), 3);
  host.own(HexCoordinate(1, 1), 6);  // both next to (1, 0)
  host.wild(adjacent);
  host.statusBanner = "old status";
  taps::selectTile(host, adjacent);
  EXPECT_EQ(host.attackSource, HexCoordinate(1, 1));
  // The stronger neighbour has 6 LR and must keep 1, so 5 are committed. The weaker one, with 3
  // LR, would have given 2.
  EXPECT_EQ(host.committedLR, 5);
  EXPECT_EQ(host.statusBanner, std::nullopt);
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Inspecting{adjacent}));

  host.wild(HexCoordinate(20, 20));
  // No owned hex touches (20, 20), so there is nothing to choose from, and both the earlier source
  // and its 5 LR stay.
  taps::selectTile(host, HexCoordinate(20, 20));
  EXPECT_EQ(host.attackSource, HexCoordinate(1, 1));
  EXPECT_EQ(host.committedLR, 5);

  // An own tile with spare LR is armed.
  taps::selectTile(host, HexCoordinate(1, 1));
  // At 6 LR the tile can give something away, so selecting it goes straight to CommandReady; the
  // wild hex above was only inspected.
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::CommandReady{HexCoordinate(1, 1)}));
}

TEST_F(TapRouterTest, AClickOnARaisedTileLandsOnItsFootprint) {
  // A 15 LR tile is drawn about 115 m north of its footprint: a click that
  // far north of its centre lies in the hex above, yet selects this tile.
  host.world.setupSoloPlayerWorld(S, false, false, "Ada", 1, host.clock.now());
  host.world.withMutableTile(S, [](HexTile& t) { t.lr = 15; });
  const double h = HexCoordinate::visualTiersAndHeightFactor(15).heightFactor;
  GeoCoordinate click = S.centerCoordinate(host.anchor);
  // The height factor times the unit height gives the lift in metres, and the division turns
  // metres into degrees of latitude, so the click lands where the raised top is drawn.
  click.latitude += h * HexCoordinate::defaultUnitHeightMeters / 111132.92;
  // Makes sure that a flat lookup would miss the tile. Otherwise the next line could pass without
  // any regard to height.
  ASSERT_NE(HexCoordinate::from(click, host.anchor), S);
  EXPECT_EQ(taps::resolveTappedHexWith3DElevation(host, click), S);

  // A plain click on empty space clears the selection and ends quick pour.
  host.selected = S;
  host.gesture.toggleQuickPour(true);
  host.pourStepIndex = 2;
  // Nothing stands at (40, 40) or is drawn over it, so this click resolves to empty ground.
  taps::handleMapTap(host, HexCoordinate(40, 40).centerCoordinate(host.anchor));
  EXPECT_EQ(host.selected, std::nullopt);
  EXPECT_EQ(host.pourStepIndex, 0);
  EXPECT_FALSE(host.gesture.isQuickPourActive());
}

TEST_F(TapRouterTest, WhenTwoRaisedTilesMatchAClickTheOneLaterOnTheBoardWins) {
  // The home base (1 LR) and a 15 LR tile two rows south of it: a click
  // 10.5 m north of the home's centre matches both footprints.
  host.world.setupSoloPlayerWorld(S, false, false, "Ada", 1, host.clock.now());
  const HexCoordinate south(1, -2);
  host.own(south, 15);
  GeoCoordinate click = S.centerCoordinate(host.anchor);
  // Moves the click north by one unit height, which is the lift of a tile with height factor 1.
  click.latitude += HexCoordinate::defaultUnitHeightMeters / 111132.92;
  EXPECT_EQ(taps::resolveTappedHexWith3DElevation(host, click), south);
  // Lowered to 1 LR, the southern tile no longer reaches the click and the same point goes to the
  // home hex. So the first answer came from the height of the southern tile, not from the ground
  // the click lies on.
  host.world.withMutableTile(south, [](HexTile& t) { t.lr = 1; });
  EXPECT_EQ(taps::resolveTappedHexWith3DElevation(host, click), S);
}

// With 2 LR a tile can be lifted for the LR alone. At 1 LR it takes a unit that can step or fire,
// so those rows each close one way out: the neighbour holds a unit, the reserve is empty, or a
// siege lies between the two hexes.
TEST_F(TapRouterTest, WhichTilesCanBeLifted) {
  // The answer is the rules': a unit steps only where a move would take it,
  // and fires only what the ranged rule would let it fire.
  struct Case {
    const char* name;
    std::int64_t lr;
    bool unit;
    bool ownNeighbour;
    bool neighbourUnit;
    bool archerWithTarget;
    // The player's balance, which the ranged rule looks at: the same boxed-in archer can be lifted
    // with 5 in reserve and not with 0.
    std::int64_t reserve;
    bool neighbourBesieged;
    bool sourceBesieged;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"spare LR", 2, false, false, false, false, 5, false, false, true},
      {"1 LR, no unit", 1, false, true, false, false, 5, false, false, false},
      {"unit can step to a free own neighbour", 1, true, true, false, false, 5, false, false, true},
      {"unit boxed in by units", 1, true, true, true, false, 5, false, false, false},
      {"boxed-in archer that can fire", 1, true, true, true, true, 5, false, false, true},
      {"boxed-in archer with an empty reserve", 1, true, true, true, true, 0, false, false, false},
      {"unit kept out of a besieged neighbour", 1, true, true, false, false, 5, true, false, false},
      {"unit inside the same besieged pocket", 1, true, true, false, false, 5, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingViewCoreHost h;
    h.world.registerPlayer(PlayerState({.id = tapLocal, .displayName = "Ada", .lrBalance = c.reserve}));
    h.own(S, c.lr, tapLocal, c.unit);
    if (c.ownNeighbour) h.own(adjacent, 1, tapLocal, c.neighbourUnit);
    if (c.archerWithTarget) {
      // Replaces the unit that own placed with an archer, and puts a hostile hex two steps away on
      // the side opposite the neighbour, so it is a target for fire and not a place to step to.
      h.world.withMutableTile(S, [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::archer, 1); });
      h.own(HexCoordinate(-2, 0), 3, "ai-rival");
      h.world.setDiplomaticRelation(DiplomaticRelation::hostile, tapLocal, "ai-rival");
    }
    h.world.withMutableTile(adjacent, [&](HexTile& t) { t.isUnderSiege = c.neighbourBesieged; });
    h.world.withMutableTile(S, [&](HexTile& t) { t.isUnderSiege = c.sourceBesieged; });
    EXPECT_EQ(taps::canLiftTile(h, *h.world.tiles().find(S)), c.expected);
  }
  // 5 LR would be plenty to spare, but the tile is a rival's, so it cannot be lifted.
  host.own(adjacent, 5, "ai-rival");
  EXPECT_FALSE(taps::canLiftTile(host, *host.world.tiles().find(adjacent)));
}

TEST_F(TapRouterTest, PredicatesAboutTheSelection) {
  // 99 is the answer while the player owns nothing at all.
  EXPECT_EQ(taps::distanceToOwnedRegion(host, far), 99);
  host.own(S, 3);
  host.own(adjacent, 2);
  host.own(HexCoordinate(0, 1), 4, "ai-rival");
  // Measured to the nearest own hex: (1, 0) is two steps from (3, 0), while S is three.
  EXPECT_EQ(taps::distanceToOwnedRegion(host, far), 2);

  host.selected = HexCoordinate(0, 1);
  // The target (0, 1) touches both S and adjacent, so either could attack it; the chosen one wins
  // over the first candidate.
  host.attackSource = adjacent;
  EXPECT_EQ(taps::activeAttackSourceForSelectedTarget(host)->coordinate(), adjacent);
  EXPECT_TRUE(taps::isActiveAttackSource(host, adjacent));
  EXPECT_FALSE(taps::isActiveAttackSource(host, S));
  taps::chooseAttackSource(host, HexCoordinate(7, 7));  // not adjacent: the first candidate stays active
  EXPECT_EQ(host.attackSource, HexCoordinate(7, 7));
  EXPECT_EQ(taps::activeAttackSourceForSelectedTarget(host)->coordinate(), S);
  // The committed LR follows the chosen hex, not the one that stays active: there is no tile at
  // (7, 7), so it falls to the minimum of 1. Choosing S with its 3 LR makes it 3 - 1 = 2.
  EXPECT_EQ(host.committedLR, 1);
  taps::chooseAttackSource(host, S);
  EXPECT_EQ(host.committedLR, 2);

  EXPECT_TRUE(taps::isAdjacentToSelected(host, S));
  host.placing = true;
  host.candidate = far;
  EXPECT_FALSE(taps::isAdjacentToSelected(host, S));
  // While placing, the distance counts from the candidate instead of the owned hexes. S is owned
  // and would be at 0, yet it is three steps from far.
  EXPECT_EQ(taps::distanceToOwnedRegion(host, S), 3);
  host.placing = false;

  EXPECT_FALSE(taps::canClaimSelectedTile(host));  // rival-owned
  host.wild(HexCoordinate(-1, 1));
  // (-1, 1) is wild and touches S, whose 3 LR are enough to claim it.
  host.selected = HexCoordinate(-1, 1);
  EXPECT_TRUE(taps::canClaimSelectedTile(host));

  // Peeking inspects without arming, and never while placing.
  taps::peekTile(host, S);
  // With 3 LR this tile would be armed by selectTile; a peek stops at Inspecting.
  EXPECT_EQ(host.gesture.phase, HexGestureCorePhase(hexGestureCorePhase::Inspecting{S}));
  host.placing = true;
  taps::peekTile(host, adjacent);
  // The peek at adjacent was ignored, so the selection is still the one from the peek before.
  EXPECT_EQ(host.selected, S);
}

}  // namespace
}  // namespace tilora::app
