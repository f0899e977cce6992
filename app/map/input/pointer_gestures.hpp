#pragma once
// Turns raw mouse events of the map into the board's gestures: a click, a
// press held 0.35 s without moving 16 points, a command drag straight from
// the armed source, a map pan, a right click and a right drag. Qt-free; the
// caller hands in event times from the steady clock and polls while the
// button is held so a still press is noticed.
#include <optional>

#include "app/map/host/hex_map_coordinator.hpp"

namespace tilora::app {

// Where gestures go besides the coordinator: the map pan itself (the
// coordinator only tracks its phase).
class MapPanSink {
 public:
  virtual ~MapPanSink() = default;
  virtual bool isMapScrollEnabled() const = 0;
  virtual void beginGroundPan(ScreenPoint at) = 0;
  virtual void moveGroundPan(ScreenPoint to) = 0;
  virtual void endGroundPan() = 0;
};

enum class PointerButton { primary, secondary };

class PointerGestureRecognizer {
 public:
  static constexpr double pressSeconds = 0.35;
  static constexpr double pressAllowableMovement = 16;
  static constexpr double dragStartDistance = 3;

  PointerGestureRecognizer(HexMapCoordinator& coordinator, MapPanSink& pan)
      : coordinator_(&coordinator), pan_(&pan) {}

  void buttonDown(PointerButton button, ScreenPoint at, double now);
  void moved(ScreenPoint at, double now);
  void buttonUp(PointerButton button, ScreenPoint at, double now);
  // Checks the hold; call while a button is down.
  void poll(double now);
  void cancel();
  bool isTracking() const { return mode_ != Mode::none; }

 private:
  enum class Mode { none, primaryDown, pressHeld, slingshot, mapPan, secondaryDown, secondaryDrag };
  static double distance(ScreenPoint a, ScreenPoint b);

  HexMapCoordinator* coordinator_;
  MapPanSink* pan_;
  Mode mode_ = Mode::none;
  bool slingshotArmed_ = false;
  ScreenPoint downAt_{};
  ScreenPoint last_{};
  double downTime_ = 0;
  bool movedTooFarForPress_ = false;
};

}  // namespace tilora::app
