#pragma once
// The beat of a held "Grow": the first pour on the press, the next after
// 0.35 s, then one every 0.16 s (the map's own hold-to-pour interval), for as
// long as the button is held. Times come from the caller's clock, so a test
// steps it by hand.
#include "app/map/host/hex_map_coordinator.hpp"

namespace tilora::app {

class HoldPourCadence {
 public:
  static constexpr double firstRepeatDelaySeconds = 0.35;
  static constexpr double repeatIntervalSeconds = HexMapCoordinator::holdPourIntervalSeconds;

  void press(double now) {
    held_ = true;
    next_ = now + firstRepeatDelaySeconds;
  }
  void release() { held_ = false; }
  bool isHeld() const { return held_; }
  // The pours due by `now` since the last call; the schedule moves on by as
  // many beats.
  int takeDue(double now) {
    if (!held_) return 0;
    int due = 0;
    while (next_ <= now + 1e-9) {
      ++due;
      next_ += repeatIntervalSeconds;
    }
    return due;
  }
  // Seconds until the next beat (0 when one is due).
  double secondsUntilNext(double now) const { return next_ > now ? next_ - now : 0; }

 private:
  bool held_ = false;
  double next_ = 0;
};

}  // namespace tilora::app
