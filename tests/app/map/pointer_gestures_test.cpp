// Raw mouse events into board gestures: a table of button, move and hold
// sequences on a manual steady clock, each with the commands and map pans it
// must give.
#include <gtest/gtest.h>

#include "app/animation/steady_clock.hpp"
#include "app/map/input/pointer_gestures.hpp"
#include "tests/app/map/map_board_fixture.hpp"

namespace tilora::app {
namespace {

using namespace map_test;

// Writes the pan calls into the board's own log instead of a separate one, so that a test can
// check how they interleave with the commands, such as the camera unlock that comes before the pan
// begins.
class RecordingPan : public MapPanSink {
 public:
  // The sink keeps a reference, not a copy, so the board that owns the log must outlive it.
  explicit RecordingPan(std::vector<std::string>& log) : log_(log) {}
  bool scrollEnabled = true;
  bool isMapScrollEnabled() const override { return scrollEnabled; }
  void beginGroundPan(ScreenPoint) override { log_.push_back("pan begins"); }
  void moveGroundPan(ScreenPoint) override {
    // A run of moves is logged once, so the expected lists do not depend on how many move events a
    // pan took.
    if (log_.empty() || log_.back() != "pan moves") log_.push_back("pan moves");
  }
  void endGroundPan() override { log_.push_back("pan ends"); }

 private:
  std::vector<std::string>& log_;
};

enum class Ev { down, rightDown, move, up, rightUp, hold };

struct GestureEvent {
  Ev kind;
  ScreenPoint at{};
  double seconds = 0;  // for hold: how long the button stays still
};

struct GestureCase {
  const char* name;
  // When set, tile (0,0) is selected and command-ready before the first event, which turns a drag
  // from it into a command where it would otherwise pan the map.
  bool armSource;
  std::vector<GestureEvent> events;
  std::vector<std::string> expected;
};

constexpr ScreenPoint source{500, 400}, wildNext{500, 460}, wildFar{620, 400};

class PointerGesturesTest : public ::testing::TestWithParam<GestureCase> {};

TEST_P(PointerGesturesTest, EventsBecomeTheseCommands) {
  const GestureCase& c = GetParam();
  FakeBoard board;
  FakeMapView view;
  board.world().setTile(ownedTile({0, 0}, local, 4));
  board.world().setTile(wildTile({0, 1}));
  board.world().setTile(wildTile({2, 0}));
  view.placeTile({0, 0}, source.x, source.y, true);
  view.placeTile({0, 1}, wildNext.x, wildNext.y);
  view.placeTile({2, 0}, wildFar.x, wildFar.y);
  ManualSteadyClock clock;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  if (c.armSource) {
    board.selected = HexCoordinate(0, 0);
    board.machine.enterCommandReady({0, 0});
  }
  // Attaching and arming may log lines of their own; clearing here leaves only what the events
  // cause.
  board.clearLog();
  RecordingPan pan(board.log);
  PointerGestureRecognizer gestures(coordinator, pan);
  for (const GestureEvent& e : c.events) {
    switch (e.kind) {
      case Ev::down: gestures.buttonDown(PointerButton::primary, e.at, clock.nowSeconds()); break;
      case Ev::rightDown: gestures.buttonDown(PointerButton::secondary, e.at, clock.nowSeconds()); break;
      case Ev::move: gestures.moved(e.at, clock.nowSeconds()); break;
      case Ev::up: gestures.buttonUp(PointerButton::primary, e.at, clock.nowSeconds()); break;
      case Ev::rightUp: gestures.buttonUp(PointerButton::secondary, e.at, clock.nowSeconds()); break;
      case Ev::hold:
        // A still button sends no events, so a hold can only be noticed through poll. The clock
        // has to move first, or poll would be given the same time as the press.
        clock.advance(e.seconds);
        gestures.poll(clock.nowSeconds());
        break;
    }
  }
  // The whole log is compared in order, so one command too many fails a case just as a missing one
  // does.
  EXPECT_EQ(board.log, c.expected);
}

ScreenPoint plus(ScreenPoint p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// The hold cases fence the press delay: 0.3 s still ends as a click and 0.35 s is a press. In the
// slide case 0.4 s passes, so the poll gives selectTile 0,0, the move to (500,460) gives the
// haptic and the release runs 0,0>0,1. Cases run under their index because GoogleTest does not
// allow spaces in test names.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerGesturesTest,
    ::testing::Values(
        GestureCase{"a quick click taps", false, {{Ev::down, wildNext}, {Ev::up, wildNext}}, {"handleHexTap 0,1"}},
        GestureCase{"a jitter under 3 points is still a click",
                    false,
                    {{Ev::down, wildNext}, {Ev::move, plus(wildNext, 2, 0)}, {Ev::up, plus(wildNext, 2, 0)}},
                    {"handleHexTap 0,1"}},
        GestureCase{"holding 0.35 s is a press; its release is no click",
                    false,
                    {{Ev::down, source}, {Ev::hold, {}, 0.35}, {Ev::up, source}},
                    {"selectTile 0,0"}},
        GestureCase{"holding 0.3 s is still a click",
                    false,
                    {{Ev::down, wildNext}, {Ev::hold, {}, 0.3}, {Ev::up, wildNext}},
                    {"handleHexTap 0,1"}},
        GestureCase{"moving more than 16 points before the hold pans the map instead",
                    false,
                    {{Ev::down, source}, {Ev::move, plus(source, 20, 0)}, {Ev::hold, {}, 0.5}, {Ev::up, plus(source, 20, 0)}},
                    {"unlockStrideCamera", "pan begins", "pan moves", "pan ends"}},
        GestureCase{"a press that slides onto a neighbour drags the command there",
                    false,
                    {{Ev::down, source}, {Ev::hold, {}, 0.4}, {Ev::move, wildNext}, {Ev::up, wildNext}},
                    {"selectTile 0,0", "haptic", "executeDragAction 0,0>0,1"}},
        GestureCase{"a drag from the armed source drags a command at once",
                    true,
                    {{Ev::down, source}, {Ev::move, plus(source, 5, 0)}, {Ev::move, wildNext}, {Ev::up, wildNext}},
                    {"haptic", "haptic", "executeDragAction 0,0>0,1"}},
        GestureCase{"a drag from elsewhere while armed pans the map",
                    true,
                    {{Ev::down, wildFar}, {Ev::move, plus(wildFar, 30, 0)}, {Ev::up, plus(wildFar, 30, 0)}},
                    {"unlockStrideCamera", "pan begins", "pan moves", "pan ends"}},
        GestureCase{"a right click on empty ground clears the selection",
                    false,
                    {{Ev::rightDown, {900, 100}}, {Ev::rightUp, {900, 100}}},
                    {"clearSelection"}},
        GestureCase{"a right drag orbits instead of clicking",
                    false,
                    {{Ev::rightDown, source}, {Ev::move, plus(source, 40, 0)}, {Ev::rightUp, plus(source, 40, 0)}},
                    {"unlockStrideCamera"}}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return "case" + std::to_string(info.index); });

// No tile is placed, so the press at (100,100) lands on bare ground, and the 40 points of movement
// are enough to make it a pan.
TEST(PointerGestures, AScrollLockedMapDoesNotPanButTracksThePhase) {
  FakeBoard board;
  FakeMapView view;
  ManualSteadyClock clock;
  HexMapCoordinator coordinator(board, clock);
  coordinator.attach(view);
  board.clearLog();
  RecordingPan pan(board.log);
  pan.scrollEnabled = false;
  PointerGestureRecognizer gestures(coordinator, pan);
  gestures.buttonDown(PointerButton::primary, {100, 100}, clock.nowSeconds());
  gestures.moved({140, 100}, clock.nowSeconds());
  // The phase says panning although beginGroundPan was not called: the board follows the gesture,
  // not the sink.
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::MapPanning{}));
  gestures.buttonUp(PointerButton::primary, {140, 100}, clock.nowSeconds());
  // The end is sent even though the lock kept back the begin and the moves, so a sink has to
  // accept an end without a begin.
  EXPECT_EQ(board.log, (std::vector<std::string>{"unlockStrideCamera", "pan ends"}));
  EXPECT_EQ(board.machine.phase(), HexGesturePhase(hexGestureCorePhase::Idle{}));
}

}  // namespace
}  // namespace tilora::app
