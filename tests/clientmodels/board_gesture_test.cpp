/*
 * Exercises the state machine behind board gestures, then the polygon geometry for hit tests. The
 * core holds a current phase plus two side fields: the phase to return to after a pan, and a
 * recorded ranged source that can outlive or precede the ranged phase. Begin, enter and sync calls
 * change these, and ending a gesture works out the next phase from them. Many tests set the side
 * fields directly to reach combinations of state in isolation. The polygon functions are static
 * and work on plain vertex lists.
 */
#include "core/clientmodels/board_gesture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tilora {
namespace {

namespace ph = hexGestureCorePhase;

const HexCoordinate kA{2, -1};
const HexCoordinate kB{5, 3};

TEST(DirectCommandStateCoreTest, InitialRangedPhaseRecordsItsSource) {
  DirectCommandStateCore core(ph::RangedTargeting{kA});
  // Starting in the ranged phase also fills the separate source field, so the phase and the field
  // agree before any call is made.
  EXPECT_EQ(core.rangedTargetingSource, kA);
  EXPECT_TRUE(core.isRangedTargetingActive());
  EXPECT_FALSE(core.phaseBeforePan);

  DirectCommandStateCore idle;
  EXPECT_EQ(idle.phase, HexGestureCorePhase(ph::Idle{}));
  EXPECT_FALSE(idle.rangedTargetingSource);
}

TEST(DirectCommandStateCoreTest, QuickPourToggles) {
  DirectCommandStateCore core;
  // The result tells whether quick pour is on after the call, not whether the call changed
  // something.
  EXPECT_TRUE(core.toggleQuickPour(true));
  EXPECT_TRUE(core.isQuickPourActive());
  EXPECT_FALSE(core.toggleQuickPour(true));
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::Idle{}));

  // Without reserve it drops to idle and forgets a recorded ranged source.
  core.enterCommandReady(kA);
  core.rangedTargetingSource = kB;
  // The core is in CommandReady here, not QuickPour, so a toggle without reserve also disarms a
  // pending command.
  EXPECT_FALSE(core.toggleQuickPour(false));
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::Idle{}));
  EXPECT_FALSE(core.rangedTargetingSource);
}

TEST(DirectCommandStateCoreTest, ExitQuickPourKeepsRangedSourceButClearsPanReturn) {
  DirectCommandStateCore core;
  core.toggleQuickPour(true);
  core.rangedTargetingSource = kA;
  core.phaseBeforePan = ph::Idle{};
  core.exitQuickPour();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::Idle{}));
  EXPECT_EQ(core.rangedTargetingSource, kA);
  EXPECT_FALSE(core.phaseBeforePan);

  core.enterInspecting(kB);
  core.phaseBeforePan = ph::Idle{};
  // Outside quick pour the phase is left alone, but the saved pan return is still cleared.
  core.exitQuickPour();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::Inspecting{kB}));
  EXPECT_FALSE(core.phaseBeforePan);
}

TEST(DirectCommandStateCoreTest, PanNeverInterruptsDragAndKeepsFirstSavedPhase) {
  DirectCommandStateCore core;
  core.beginSlingshotDrag(kA, {1, 2});
  // During a drag this call does nothing at all: no phase is saved, so ending the drag later
  // cannot be mistaken for ending a pan.
  core.beginMapPan();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::SlingshotDrag{kA, std::nullopt, {1, 2}}));
  EXPECT_TRUE(core.isMapScrollLocked());
  EXPECT_FALSE(core.phaseBeforePan);

  core.enterInspecting(kB);
  core.beginMapPan();
  // The second call finds the core already panning. Were it to save the phase again, MapPanning
  // would replace Inspecting and the end of the gesture would return to panning.
  core.beginMapPan();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::MapPanning{}));
  EXPECT_EQ(core.phaseBeforePan, HexGestureCorePhase(ph::Inspecting{kB}));
  core.endGesture();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::Inspecting{kB}));
  EXPECT_FALSE(core.phaseBeforePan);
}

TEST(DirectCommandStateCoreTest, PanReturnsToQuickPourOrIdle) {
  DirectCommandStateCore core;
  core.toggleQuickPour(true);
  core.beginMapPan();
  core.endGesture();
  EXPECT_TRUE(core.isQuickPourActive());

  // Built directly in the pan phase, this core has no saved phase, so ending the gesture falls
  // back to idle.
  DirectCommandStateCore panning(ph::MapPanning{});
  panning.endGesture();
  EXPECT_EQ(panning.phase, HexGestureCorePhase(ph::Idle{}));
}

TEST(DirectCommandStateCoreTest, RangedSourceArrivingDuringPanTakesEffectWhenPanEnds) {
  DirectCommandStateCore core;
  core.enterCommandReady(kA);
  core.beginMapPan();
  // A sync during a pan only records the source, so the map keeps moving. When the pan ends, the
  // recorded source wins over the saved CommandReady phase.
  core.syncRangedTargeting(kB, true);
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::MapPanning{}));
  EXPECT_EQ(core.rangedTargetingSource, kB);
  core.endGesture();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::RangedTargeting{kB}));
  EXPECT_EQ(core.rangedTargetingSource, kB);
}

TEST(DirectCommandStateCoreTest, SyncWithSourceOutsidePanKeepsPanReturn) {
  DirectCommandStateCore core;
  core.phaseBeforePan = ph::Idle{};
  core.syncRangedTargeting(kA, false);
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::RangedTargeting{kA}));
  // Only beginning, ending or resetting gestures should be expected to use this field; a sync that
  // enters ranged targeting leaves it untouched.
  EXPECT_EQ(core.phaseBeforePan, HexGestureCorePhase(ph::Idle{}));
}

TEST(DirectCommandStateCoreTest, LeavingRangedTargetingReturnsToItsSource) {
  struct Case {
    bool canCommand;
    HexGestureCorePhase expected;
  };
  // An explicit exit and a sync without a source must agree: both land on the ranged source, armed
  // if it can be commanded and merely inspected if not, and both forget the recorded source.
  for (const auto& c : {Case{true, ph::CommandReady{kA}}, Case{false, ph::Inspecting{kA}}}) {
    DirectCommandStateCore exiting;
    exiting.enterRangedTargeting(kA);
    exiting.exitRangedTargeting(c.canCommand);
    EXPECT_EQ(exiting.phase, c.expected);
    EXPECT_FALSE(exiting.rangedTargetingSource);

    DirectCommandStateCore syncing;
    syncing.enterRangedTargeting(kA);
    syncing.syncRangedTargeting(std::nullopt, c.canCommand);
    EXPECT_EQ(syncing.phase, c.expected);
    EXPECT_FALSE(syncing.rangedTargetingSource);
  }
}

TEST(DirectCommandStateCoreTest, LeavingRangedTargetingOutsideItsPhase) {
  // A recorded source becomes the armed source only when it may be commanded.
  DirectCommandStateCore core(ph::MapPanning{});
  core.rangedTargetingSource = kA;
  core.phaseBeforePan = ph::Idle{};
  // The exit acts on the recorded source even though the phase is MapPanning. It replaces the
  // phase at once but leaves the saved pan return in place.
  core.exitRangedTargeting(true);
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::CommandReady{kA}));
  EXPECT_FALSE(core.rangedTargetingSource);
  EXPECT_EQ(core.phaseBeforePan, HexGestureCorePhase(ph::Idle{}));

  DirectCommandStateCore declined(ph::QuickPour{});
  declined.rangedTargetingSource = kA;
  // When commanding is not allowed, a phase other than ranged targeting survives; the recorded
  // source is dropped all the same.
  declined.syncRangedTargeting(std::nullopt, false);
  EXPECT_EQ(declined.phase, HexGestureCorePhase(ph::QuickPour{}));
  EXPECT_FALSE(declined.rangedTargetingSource);

  // Nothing recorded: nothing changes.
  DirectCommandStateCore idle;
  const DirectCommandStateCore before = idle;
  idle.exitRangedTargeting(false);
  EXPECT_EQ(idle, before);
  idle.syncRangedTargeting(std::nullopt, true);
  EXPECT_EQ(idle, before);
}

TEST(DirectCommandStateCoreTest, SlingshotDragTracksPointerAndEndsArmed) {
  DirectCommandStateCore core;
  // An update without a drag in progress is ignored and does not start one.
  core.updateSlingshotDrag(kB, {3, 4});
  EXPECT_EQ(core, DirectCommandStateCore());

  core.rangedTargetingSource = kB;
  // Starting a drag discards the recorded ranged source; otherwise it would still be there to act
  // on when the gesture ends.
  core.beginSlingshotDrag(kA, {0, 0});
  EXPECT_FALSE(core.rangedTargetingSource);
  core.updateSlingshotDrag(kB, {3, 4});
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::SlingshotDrag{kA, kB, {3, 4}}));
  // Each update replaces both target and pointer, so moving off a target clears it while the drag
  // goes on from the same source.
  core.updateSlingshotDrag(std::nullopt, {5, 6});
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::SlingshotDrag{kA, std::nullopt, {5, 6}}));
  EXPECT_EQ(core.commandSourceCoordinate(), kA);
  // The end of the drag keeps only its source, which stays armed for another command.
  core.endGesture();
  EXPECT_EQ(core.phase, HexGestureCorePhase(ph::CommandReady{kA}));
}

TEST(DirectCommandStateCoreTest, DerivedCoordinates) {
  struct Case {
    HexGestureCorePhase phase;
    std::optional<HexCoordinate> commandSource;
    std::optional<HexCoordinate> active;
  };
  // Only CommandReady and SlingshotDrag supply a command source. Inspecting and RangedTargeting
  // add an active coordinate without one, and during a drag the active coordinate is the source
  // kA, not the target kB.
  const Case cases[] = {
      {ph::Idle{}, std::nullopt, std::nullopt},
      {ph::Inspecting{kA}, std::nullopt, kA},
      {ph::CommandReady{kA}, kA, kA},
      {ph::SlingshotDrag{kA, kB, {}}, kA, kA},
      {ph::RangedTargeting{kA}, std::nullopt, kA},
      {ph::QuickPour{}, std::nullopt, std::nullopt},
      {ph::MapPanning{}, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    DirectCommandStateCore core(c.phase);
    EXPECT_EQ(core.commandSourceCoordinate(), c.commandSource) << c.phase.index();
    EXPECT_EQ(core.activeCoordinate(), c.active) << c.phase.index();
  }
}

TEST(DirectCommandStateCoreTest, ResetNamesClearEverything) {
  DirectCommandStateCore core;
  core.enterRangedTargeting(kA);
  // Panning out of ranged targeting leaves more than the phase to clear, which is why the result
  // is compared with a whole fresh core.
  core.beginMapPan();
  core.resetToIdle();
  EXPECT_EQ(core, DirectCommandStateCore());

  core.enterRangedTargeting(kA);
  core.setDownToIdle();
  EXPECT_EQ(core, DirectCommandStateCore());
}

// ---------------------------------------------------------------------------

TEST(HexPolygon2DTest, ConvexHullDegenerateInputs) {
  EXPECT_TRUE(HexPolygon2D::convexHull({}).empty());
  EXPECT_EQ(HexPolygon2D::convexHull({{1, 1}}), (std::vector<HexPoint2D>{{1, 1}}));
  // Points a tiny distance apart count as duplicates and collapse into one, so rounding noise adds
  // no extra vertex.
  EXPECT_EQ(HexPolygon2D::convexHull({{1, 1}, {1, 1 + 1e-12}}), (std::vector<HexPoint2D>{{1, 1}}));
  // Collinear points keep their ends, sorted.
  EXPECT_EQ(HexPolygon2D::convexHull({{2, 2}, {0, 0}, {1, 1}}), (std::vector<HexPoint2D>{{0, 0}, {2, 2}}));
}

TEST(HexPolygon2DTest, ConvexHullOfSquareWithCentreRunsCounterClockwise) {
  // The centre and (0.5, 0), which lies on the bottom edge, are both dropped. The result starts at
  // the smallest point, (0, 0), whatever the input order.
  const std::vector<HexPoint2D> points{{1, 1}, {0, 1}, {0.5, 0.5}, {1, 0}, {0, 0}, {0.5, 0}};
  EXPECT_EQ(HexPolygon2D::convexHull(points), (std::vector<HexPoint2D>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
}

TEST(HexPolygon2DTest, ContainsUsesEvenOddRule) {
  const std::vector<HexPoint2D> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  EXPECT_TRUE(HexPolygon2D::contains({2, 2}, square));
  EXPECT_FALSE(HexPolygon2D::contains({5, 2}, square));
  EXPECT_FALSE(HexPolygon2D::contains({2, -0.1}, square));
  // A bow tie: the crossing splits it into two triangles.
  const std::vector<HexPoint2D> bowTie{{0, 0}, {4, 4}, {4, 0}, {0, 4}};
  // A ray to the right from (1, 2) meets both diagonals at x = 2 and the right edge at x = 4:
  // three crossings, so inside. From (2, 3.5) it meets x = 3.5 and x = 4: two, so outside.
  EXPECT_TRUE(HexPolygon2D::contains({1, 2}, bowTie));
  EXPECT_FALSE(HexPolygon2D::contains({2, 3.5}, bowTie));

  EXPECT_FALSE(HexPolygon2D::contains({0, 0}, {}));
  // Two vertices enclose no area, so even a point on the segment between them is not contained.
  EXPECT_FALSE(HexPolygon2D::contains({0.5, 0}, {{0, 0}, {1, 0}}));
}

TEST(HexPolygon2DTest, DistanceToBoundary) {
  EXPECT_TRUE(std::isinf(HexPolygon2D::distanceToBoundary({0, 0}, {})));
  EXPECT_DOUBLE_EQ(HexPolygon2D::distanceToBoundary({3, 4}, {{0, 0}}), 5);
  // Two vertices: the distance to that segment, clamped at its ends.
  EXPECT_DOUBLE_EQ(HexPolygon2D::distanceToBoundary({1, 2}, {{0, 0}, {4, 0}}), 2);
  // The nearest end is (4, 0), offset by 3 and 4, hence 5. Measuring to the endless line instead
  // would give 4.
  EXPECT_DOUBLE_EQ(HexPolygon2D::distanceToBoundary({7, 4}, {{0, 0}, {4, 0}}), 5);
  // The closing edge counts.
  const std::vector<HexPoint2D> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  // The nearest edge runs from the last vertex back to the first. Without it the closest points
  // would be corners, about 2.24 away.
  EXPECT_DOUBLE_EQ(HexPolygon2D::distanceToBoundary({-1, 2}, square), 1);
  // The distance is unsigned: a point inside gets a positive value too, so it cannot tell inside
  // from outside by itself.
  EXPECT_DOUBLE_EQ(HexPolygon2D::distanceToBoundary({2, 1}, square), 1);
}

TEST(HexPolygon2DTest, TouchSlop) {
  const std::vector<HexPoint2D> square{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  for (HexPoint2D p : {HexPoint2D{2, 2}, HexPoint2D{4.2, 2}, HexPoint2D{-3, -3}}) {
    EXPECT_EQ(HexPolygon2D::contains(p, square, 0), HexPolygon2D::contains(p, square));
  }
  // The point lies 0.2 beyond the right edge, within the 0.25 slop; at 4.3 the gap of 0.3 is too
  // wide. A negative slop does not let this outside point in.
  EXPECT_TRUE(HexPolygon2D::contains({4.2, 2}, square, 0.25));
  EXPECT_FALSE(HexPolygon2D::contains({4.3, 2}, square, 0.25));
  EXPECT_FALSE(HexPolygon2D::contains({4.2, 2}, square, -1));
}

}  // namespace
}  // namespace tilora
