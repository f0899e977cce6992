#pragma once
// The region scene's orbit camera as plain numbers: current values, the goals
// they ease toward, the clamps, the ground pan with its coasting velocity and
// the per-frame damping step. Every input writes goals; `step` eases the
// current values toward them, so the view only needs to keep frames coming
// while `isMoving()` holds.
#include <optional>

#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::app {

struct RegionVec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  bool operator==(const RegionVec3&) const = default;
};

// Where the four rig nodes stand: the orbit point, the yaw about y, the pitch
// (applied as minus this about x) and the camera's distance along local z.
struct RegionCameraRigPose {
  RegionVec3 target;
  float yawRadians = 0;
  float pitchRadians = 0;
  float distance = 0;
  bool operator==(const RegionCameraRigPose&) const = default;
};

// A point of the view in points, x right and y down.
struct RegionScreenPoint {
  double x = 0;
  double y = 0;
};

// What the compass shows for a pose.
struct RegionCameraHUDValues {
  double headingDegrees = 0;
  bool is3DPitched = false;
};

class RegionCameraRig {
 public:
  static constexpr float kMinPitch = 0.28f;
  static constexpr float kMaxPitch = 1.48f;
  // Pitches below this count as a tilted (3D) view.
  static constexpr float kTiltedBelowPitch = 1.15f;
  static constexpr float kTopDownPitch = 1.44f;
  // The longest step damping takes; a longer gap (a pause) counts as this.
  static constexpr float kMaxStep = 0.05f;

  float yawRadians = 0.42f;
  float targetYawRadians = 0.42f;
  float pitchRadians = 0.64f;
  float targetPitchRadians = 0.64f;
  float cameraDistance = 6.8f;
  float targetDistance = 6.8f;
  RegionVec3 targetCamPos{0, 0.25f, 0};
  RegionVec3 desiredCamPos{0, 0.25f, 0};
  float panVelocityX = 0;
  float panVelocityZ = 0;
  std::optional<double> lastRenderTime;
  MyRegionCameraFraming framing = MyRegionCameraFraming::compute({});

  // Clamps pitch and distance (current and goal) and returns the pose.
  RegionCameraRigPose clampAndPose();
  RegionCameraHUDValues hudValues() const { return hudValuesFor(yawRadians, pitchRadians); }
  static RegionCameraHUDValues hudValuesFor(float yaw, float pitch);

  // Goals to the framing; when not animated the orbit point and distance jump
  // there too. Yaw and pitch stay, and the distance too when `keepDistance`.
  void frame(const MyRegionCameraFraming& to, bool animated, bool keepDistance = false);
  // Screen deltas in points (x right, y down): the ground follows the pointer.
  void panInGroundPlane(float deltaScreenX, float deltaScreenY, bool immediate);
  // Positive deltas bring the camera closer.
  void scrollZoom(double delta);
  // Follows the pointer without damping: translation in points, y up.
  void orbit(float translationX, float translationY);
  // Coasting after a pan released at `velocity` points per second, y up.
  void startCoasting(float velocityX, float velocityY);
  void stopCoasting() { panVelocityX = panVelocityZ = 0; }
  // Sets the goal pitch for a pitch toggle on this layer. The decision comes
  // from this camera's own tilt, so the caption (which follows the tilt) and
  // the action agree: tilted goes top-down, top-down goes to the tilt of the
  // map's preferred pitch (its default 3D pitch when the map is flat).
  void togglePitch(double preferredMapPitchDegrees, double defaultMapPitchDegrees);
  // Sets the goal pitch for a change of the map's preferred pitch from
  // `before` to `after`. Only a change between flat and tilted is the
  // player's toggle; any other change (a mode opening at its default tilt, a
  // pitch chosen in the settings) asks for the tilt of `after` itself.
  void applyMapPitchChange(double beforeDegrees, double afterDegrees, double defaultMapPitchDegrees);
  // Whether a map pitch in degrees is tilted rather than flat.
  static bool isTiltedMapPitch(double degrees) { return degrees > 5; }
  // Goal pitch for a map pitch in degrees (0 = top-down).
  static float pitchForMapPitch(double degrees);

  // The view's vertical field of view (the scene's camera must match it).
  static constexpr double kFieldOfViewDegrees = 38;
  // Where a scene point lands in a view of `width` x `height` points once
  // the camera reaches its goals; none behind the camera or in no view.
  std::optional<RegionScreenPoint> projectAtGoal(RegionVec3 point, double width, double height) const;
  // Moves the goal orbit point over the ground so that `point` lands at
  // `at` once the camera gets there, within the pan margin; false when no
  // ground lies under `at`.
  bool aimGoalSoPointLandsAt(RegionVec3 point, RegionScreenPoint at, double width, double height);

  float panMargin() const;
  bool isMoving() const;
  bool isCoasting() const;
  // One damping step at frame time `seconds`; returns whether the rig moved
  // (and needs placing).
  bool step(double seconds);
};

}  // namespace tilora::app
