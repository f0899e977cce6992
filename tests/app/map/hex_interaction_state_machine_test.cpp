// Gesture sequences as tables: each row runs a few operations from a start
// phase and names the phase, the ranged source and the notifications after.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/map/input/hex_interaction_state_machine.hpp"

namespace tilora::app {
namespace {

namespace ph = hexGestureCorePhase;
using Op = std::function<void(HexInteractionStateMachine&)>;

// The three coordinates all differ, so a phase or source that ends up holding the wrong tile fails
// the comparison.
const HexCoordinate kTapA{0, 0};
const HexCoordinate kTapB{1, -1};
const HexCoordinate kTapC{3, 2};

// One row is a complete scenario: the machine is built in start, ops run in order, and the
// remaining fields describe the state and the notification totals once the last op is done.
struct GestureRow {
  std::string name;
  HexGesturePhase start;
  std::vector<Op> ops;
  HexGesturePhase phase;
  // An empty value means that no ranged source may be held at the end. It is checked apart from
  // the phase because a pan can keep a source that MapPanning itself does not carry.
  std::optional<HexCoordinate> ranged;
  // Both totals cover the whole row, passing phases included: drag, move and release start and end
  // in CommandReady, yet count three changes.
  int phaseChanges;
  int rangedChanges;
};

// The arguments are captured by value because the operation runs later from the table, after this
// helper has returned.
Op tap(std::optional<HexCoordinate> c, bool owned) {
  return [=](auto& m) { m.handleTap(c, owned); };
}
Op inspect(HexCoordinate c) {
  return [=](auto& m) { m.enterInspecting(c); };
}
Op ready(HexCoordinate c) {
  return [=](auto& m) { m.enterCommandReady(c); };
}
Op aim(HexCoordinate c) {
  return [=](auto& m) { m.enterRangedTargeting(c); };
}
Op exitAim(bool canCommand) {
  return [=](auto& m) { m.exitRangedTargeting(canCommand); };
}
// An empty s means that no ranged source exists any more. The fallback flag then plays the part of
// canCommand in exitAim: with true, the aim at kTapA ends in CommandReady for that tile.
Op syncAim(std::optional<HexCoordinate> s, bool fallback) {
  return [=](auto& m) { m.syncRangedTargeting(s, fallback); };
}
// The return value is checked while the operation runs, since the row's final checks can't see it.
// It is true when the toggle ends in QuickPour and false when it leaves that phase or has no
// reserve to enter it.
Op pour(bool reserve, bool expected) {
  return [=](auto& m) { EXPECT_EQ(m.toggleQuickPour(reserve), expected); };
}
Op exitPour() {
  return [](auto& m) { m.exitQuickPour(); };
}
Op drag(HexCoordinate from, HexPoint2D p) {
  return [=](auto& m) { m.beginSlingshotDrag(from, p); };
}
Op moveDrag(std::optional<HexCoordinate> t, HexPoint2D p) {
  return [=](auto& m) { m.updateSlingshotDrag(t, p); };
}
// The same call finishes drags and pans. A drag goes back to its armed source tile, a pan to what
// it interrupted, and in Idle nothing is published.
Op end() {
  return [](auto& m) { m.endGesture(); };
}
Op pan() {
  return [](auto& m) { m.beginMapPan(); };
}
Op idle() {
  return [](auto& m) { m.resetToIdle(); };
}

// The least obvious rows combine a pan with an aim. Starting from RangedTargeting at kTapA, the
// pan publishes one phase change and no source change, because the source is held. Then
// exitAim(true) moves to CommandReady and clears the source, which gives totals of 2 and 1. With
// exitAim(false) the pan goes on, so only the source is published and the totals are 1 and 1.
TEST(HexInteractionStateMachine, GestureSequences) {
  // Calls that change nothing must add nothing to the totals. A drag followed by a pan and an end
  // counts 2, since the pan is ignored; two pans and an end from Idle also count 2, since the
  // second pan repeats the first.
  const std::vector<GestureRow> rows = {
      {"tap on an owned tile arms it", ph::Idle{}, {tap(kTapA, true)}, ph::CommandReady{kTapA}, {}, 1, 0},
      {"tap on another tile inspects", ph::Idle{}, {tap(kTapA, false)}, ph::Inspecting{kTapA}, {}, 1, 0},
      {"tap on nothing goes idle", ph::Inspecting{kTapA}, {tap(std::nullopt, true)}, ph::Idle{}, {}, 1, 0},
      {"aiming publishes its source", ph::CommandReady{kTapA}, {aim(kTapA)}, ph::RangedTargeting{kTapA}, kTapA, 1, 1},
      {"leaving aim keeps the command source", ph::RangedTargeting{kTapA}, {exitAim(true)}, ph::CommandReady{kTapA}, {}, 1,
       1},
      {"leaving aim without command rights inspects", ph::RangedTargeting{kTapA}, {exitAim(false)},
       ph::Inspecting{kTapA}, {}, 1, 1},
      {"inspecting another tile drops the aim", ph::RangedTargeting{kTapA}, {inspect(kTapB)}, ph::Inspecting{kTapB}, {}, 1, 1},
      {"leaving an aim held through a pan arms its source", ph::RangedTargeting{kTapA}, {pan(), exitAim(true)},
       ph::CommandReady{kTapA}, {}, 2, 1},
      {"leaving it without rights only clears the source", ph::RangedTargeting{kTapA}, {pan(), exitAim(false)},
       ph::MapPanning{}, {}, 1, 1},
      {"quick pour with a reserve", ph::CommandReady{kTapA}, {pour(true, true)}, ph::QuickPour{}, {}, 1, 0},
      {"quick pour without a reserve drops the source", ph::CommandReady{kTapA}, {pour(false, false)}, ph::Idle{}, {},
       1, 0},
      {"quick pour toggled off even with a reserve", ph::QuickPour{}, {pour(true, false)}, ph::Idle{}, {}, 1, 0},
      {"exit quick pour leaves other phases", ph::Inspecting{kTapA}, {exitPour()}, ph::Inspecting{kTapA}, {}, 0, 0},
      {"exit quick pour", ph::QuickPour{}, {exitPour()}, ph::Idle{}, {}, 1, 0},
      {"drag, move, release", ph::CommandReady{kTapA},
       {drag(kTapA, {5, 6}), moveDrag(kTapB, {9, 1}), end()}, ph::CommandReady{kTapA}, {}, 3, 0},
      {"drag target and point are published", ph::CommandReady{kTapA}, {drag(kTapA, {5, 6}), moveDrag(kTapB, {9, 1})},
       ph::SlingshotDrag{kTapA, kTapB, {9, 1}}, {}, 2, 0},
      {"moving a drag outside a drag changes nothing", ph::Idle{}, {moveDrag(kTapB, {1, 1})}, ph::Idle{}, {}, 0, 0},
      {"ending in idle changes nothing", ph::Idle{}, {end()}, ph::Idle{}, {}, 0, 0},
      {"a pan cannot interrupt a drag", ph::CommandReady{kTapA}, {drag(kTapA, {1, 2}), pan(), end()},
       ph::CommandReady{kTapA}, {}, 2, 0},
      {"a pan returns to quick pour", ph::QuickPour{}, {pan(), end()}, ph::QuickPour{}, {}, 2, 0},
      {"a pan returns to the armed tile", ph::CommandReady{kTapC}, {pan(), end()}, ph::CommandReady{kTapC}, {}, 2, 0},
      {"a pan from idle returns to idle", ph::Idle{}, {pan(), pan(), end()}, ph::Idle{}, {}, 2, 0},
      {"aim arriving during a pan waits for its end", ph::Inspecting{kTapA},
       {pan(), syncAim(kTapB, false)}, ph::MapPanning{}, kTapB, 1, 1},
      {"the pan then ends in the aim", ph::Inspecting{kTapA}, {pan(), syncAim(kTapB, false), end()},
       ph::RangedTargeting{kTapB}, kTapB, 2, 1},
      {"sync with a source outside a pan aims", ph::Inspecting{kTapA}, {syncAim(kTapB, false)}, ph::RangedTargeting{kTapB},
       kTapB, 1, 1},
      {"sync without a source and none held does nothing", ph::CommandReady{kTapA}, {syncAim(std::nullopt, false)},
       ph::CommandReady{kTapA}, {}, 0, 0},
      {"sync without a source leaves the aim", ph::RangedTargeting{kTapA}, {syncAim(std::nullopt, true)},
       ph::CommandReady{kTapA}, {}, 1, 1},
      {"reset clears the aim", ph::Idle{}, {aim(kTapA), idle()}, ph::Idle{}, {}, 2, 2},
      {"arming again the same tile publishes nothing", ph::CommandReady{kTapA}, {ready(kTapA)}, ph::CommandReady{kTapA}, {},
       0, 0},
  };
  for (const GestureRow& row : rows) {
    // The start phase goes in through the constructor, before the callbacks are attached, so it
    // never counts as a change.
    HexInteractionStateMachine machine(row.start);
    int phaseChanges = 0, rangedChanges = 0;
    std::vector<char> order;
    machine.onPhaseChanged = [&] {
      ++phaseChanges;
      order.push_back('p');
    };
    machine.onRangedTargetingSourceChanged = [&] {
      ++rangedChanges;
      order.push_back('r');
    };
    for (const Op& op : row.ops) op(machine);
    EXPECT_TRUE(machine.phase() == row.phase) << row.name;
    EXPECT_EQ(machine.rangedTargetingSource(), row.ranged) << row.name;
    EXPECT_EQ(phaseChanges, row.phaseChanges) << row.name;
    EXPECT_EQ(rangedChanges, row.rangedChanges) << row.name;
  }
}

// Listeners for the phase may read the ranged source, so the order of the two notifications is
// part of the contract. The table above compares only totals and could not tell a swapped order.
TEST(HexInteractionStateMachine, PhaseIsPublishedBeforeTheRangedSource) {
  HexInteractionStateMachine machine;
  std::string order;
  machine.onPhaseChanged = [&] {
    order += 'p';
    // The new phase is readable while the ranged source is still the old one.
    EXPECT_EQ(machine.rangedTargetingSource(), std::nullopt);
  };
  machine.onRangedTargetingSourceChanged = [&] { order += 'r'; };
  machine.enterRangedTargeting(kTapA);
  // The exact string also proves that each notification came once and before enterRangedTargeting
  // returned.
  EXPECT_EQ(order, "pr");
}

// These values follow from the phase alone, so each machine is built directly in its phase and no
// gesture is run.
TEST(HexInteractionStateMachine, DerivedProperties) {
  struct Case {
    HexGesturePhase phase;
    // The source is the tile a command would leave from, the active one the tile the phase is
    // about. Inspecting and RangedTargeting have an active tile but no command source, and a drag
    // reports its origin for both, never its target.
    std::optional<HexCoordinate> source, active;
    bool scrollLocked, pour;
  };
  const Case cases[] = {
      {ph::Idle{}, {}, {}, false, false},
      {ph::Inspecting{kTapA}, {}, kTapA, false, false},
      {ph::CommandReady{kTapA}, kTapA, kTapA, false, false},
      {ph::SlingshotDrag{kTapA, kTapB, {1, 1}}, kTapA, kTapA, true, false},
      {ph::RangedTargeting{kTapB}, {}, kTapB, false, false},
      {ph::QuickPour{}, {}, {}, false, true},
      {ph::MapPanning{}, {}, {}, false, false},
  };
  for (const Case& c : cases) {
    HexInteractionStateMachine machine(c.phase);
    EXPECT_EQ(machine.commandSourceCoordinate(), c.source);
    EXPECT_EQ(machine.activeCoordinate(), c.active);
    EXPECT_EQ(machine.isMapScrollLocked(), c.scrollLocked);
    EXPECT_EQ(machine.isQuickPourActive(), c.pour);
  }
  // A machine built directly in RangedTargeting must already hold the matching source, without a
  // call to enterRangedTargeting.
  HexInteractionStateMachine aiming(ph::RangedTargeting{kTapC});
  EXPECT_EQ(aiming.rangedTargetingSource(), kTapC);
  EXPECT_TRUE(aiming.isRangedTargetingActive());
}

}  // namespace
}  // namespace tilora::app
