// The mouse gesture recognizer of the map.
#include "app/map/input/pointer_gestures.hpp"

#include <cmath>

namespace tilora::app {

// Turns button, move and time input into clicks, held presses, slingshot drags, map pans, right
// clicks and right drags. buttonDown opens a gesture, moved and poll decide what it becomes, and
// buttonUp or cancel closes it. mode_ holds the one gesture in progress, and downAt_ and last_
// supply the positions for its calls. The coordinator hears of each gesture, while the ground
// itself is moved through pan_.
double PointerGestureRecognizer::distance(ScreenPoint a, ScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

void PointerGestureRecognizer::buttonDown(PointerButton button, ScreenPoint at, double now) {
  // A second button pressed during a gesture cancels it first, so its receiver gets an ending
  // before the state is overwritten.
  if (mode_ != Mode::none) cancel();
  downAt_ = last_ = at;
  downTime_ = now;
  movedTooFarForPress_ = false;
  if (button == PointerButton::secondary) {
    mode_ = Mode::secondaryDown;
    return;
  }
  mode_ = Mode::primaryDown;
  // A press on the armed source may drag a command at once.
  slingshotArmed_ = coordinator_->shouldBeginSlingshotPan(at);
}

void PointerGestureRecognizer::poll(double now) {
  // A hair of slack, so 0.35 s read back from a clock counts as 0.35 s.
  if (mode_ == Mode::primaryDown && !movedTooFarForPress_ && now - downTime_ >= pressSeconds - 1e-9) {
    mode_ = Mode::pressHeld;
    coordinator_->handlePress(GestureState::began, last_);
  }
}

void PointerGestureRecognizer::moved(ScreenPoint at, double now) {
  // Time is judged before distance: a press held long enough becomes a held press even if this
  // very move is a long one.
  poll(now);
  switch (mode_) {
    case Mode::none: return;
    case Mode::primaryDown:
      // Stays set until the next button press, so moving back to the start does not make a held
      // press possible again.
      if (distance(at, downAt_) > pressAllowableMovement) movedTooFarForPress_ = true;
      if (distance(at, downAt_) < dragStartDistance) break;
      if (slingshotArmed_) {
        mode_ = Mode::slingshot;
        coordinator_->handleSlingshotPan(GestureState::began, downAt_);
        coordinator_->handleSlingshotPan(GestureState::changed, at);
      } else {
        mode_ = Mode::mapPan;
        coordinator_->handlePan(GestureState::began);
        if (pan_->isMapScrollEnabled()) {
          // The pan begins at the press point, so the distance covered before the drag was
          // recognised is not lost.
          pan_->beginGroundPan(downAt_);
          pan_->moveGroundPan(at);
        }
      }
      break;
    case Mode::pressHeld: coordinator_->handlePress(GestureState::changed, at); break;
    case Mode::slingshot: coordinator_->handleSlingshotPan(GestureState::changed, at); break;
    case Mode::mapPan:
      coordinator_->handlePan(GestureState::changed);
      if (pan_->isMapScrollEnabled()) pan_->moveGroundPan(at);
      break;
    case Mode::secondaryDown:
      if (distance(at, downAt_) < dragStartDistance) break;
      mode_ = Mode::secondaryDrag;
      coordinator_->handleRightDrag(GestureState::began, {});
      // The first delta is taken from the press point and later ones from the last position, so
      // they add up to the whole way: 100 to 110 to 115 gives 10 and 5.
      coordinator_->handleRightDrag(GestureState::changed, {at.x - downAt_.x, at.y - downAt_.y});
      break;
    case Mode::secondaryDrag:
      coordinator_->handleRightDrag(GestureState::changed, {at.x - last_.x, at.y - last_.y});
      break;
  }
  last_ = at;
}

void PointerGestureRecognizer::buttonUp(PointerButton button, ScreenPoint at, double now) {
  // Without this, a long press with no move or poll before its release would count as a click.
  if (button == PointerButton::primary) poll(now);
  const Mode mode = mode_;
  mode_ = Mode::none;
  switch (mode) {
    case Mode::none: return;
    case Mode::primaryDown:
      coordinator_->handleClick(GestureState::ended, at);
      return;
    case Mode::pressHeld: coordinator_->handlePress(GestureState::ended, at); return;
    case Mode::slingshot: coordinator_->handleSlingshotPan(GestureState::ended, at); return;
    case Mode::mapPan:
      // Moves can be merged away before a release: the ground grabbed
      // ends under the point of release, not under the last move seen.
      if (pan_->isMapScrollEnabled()) pan_->moveGroundPan(at);
      // Called even with scrolling disabled, since it may have been switched off during the pan.
      pan_->endGroundPan();
      coordinator_->handlePan(GestureState::ended);
      return;
    case Mode::secondaryDown: coordinator_->handleRightClick(GestureState::ended, at); return;
    case Mode::secondaryDrag: coordinator_->handleRightDrag(GestureState::ended, {}); return;
  }
}

void PointerGestureRecognizer::cancel() {
  const Mode mode = mode_;
  mode_ = Mode::none;
  switch (mode) {
    case Mode::pressHeld: coordinator_->handlePress(GestureState::cancelled, last_); break;
    case Mode::slingshot: coordinator_->handleSlingshotPan(GestureState::cancelled, last_); break;
    case Mode::mapPan:
      pan_->endGroundPan();
      coordinator_->handlePan(GestureState::cancelled);
      break;
    case Mode::secondaryDrag: coordinator_->handleRightDrag(GestureState::cancelled, {}); break;
    default: coordinator_->handleClick(GestureState::cancelled, last_); break;
  }
}

}  // namespace tilora::app
