#pragma once
// The region scene's camera as the player left it when the scene was taken
// down for another map layer, with the camera counters it had answered, so
// the scene built again shows the same view and still answers what was
// asked meanwhile. The view model holds one; a change of screen and a
// recentre that drops the zoom (a mode's opening, the recentre button)
// forget it, so those open framed.
namespace tilora::app {

struct KeptRegionCamera {
  // The orbit point, heading, tilt and distance the camera was headed for.
  float targetX = 0;
  float targetY = 0;
  float targetZ = 0;
  float yawRadians = 0;
  float pitchRadians = 0;
  float distance = 0;
  int recenterTrigger = 0;
  int resetNorthTrigger = 0;
  int pitchToggleTrigger = 0;
  // The map's preferred pitch in degrees at the last pitch counter answered.
  double preferredPitch = 0;
  bool operator==(const KeptRegionCamera&) const = default;
};

}  // namespace tilora::app
