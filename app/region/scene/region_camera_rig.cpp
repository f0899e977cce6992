// Orbit camera goals, clamps and damping of the region scene.
#include "app/region/scene/region_camera_rig.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tilora::app {
namespace {

// Upper bound first, then the lower: with crossed limits the minimum wins.
float clampDistance(float value, const MyRegionCameraFraming& framing) {
  return std::max(std::min(value, framing.maxDistance), framing.minDistance);
}

// A fraction of 0 stays at `current` and 1 lands on `goal`; `step` passes fractions between the
// two, so a value closes in without overshooting.
float towards(float current, float goal, float fraction) { return current + (goal - current) * fraction; }

struct Axis {
  double x = 0, y = 0, z = 0;
  double dot(const Axis& o) const { return x * o.x + y * o.y + z * o.z; }
};

// The goal camera: where it stands and its right, up and forward axes, as
// the rig nodes place it (yaw about y, then minus the pitch about x).
struct GoalCamera {
  Axis eye, right, up, forward;
  // Points from the eye to the image plane; a scene offset divided by its depth and multiplied by
  // this is an offset on screen.
  double focal = 0;
};

std::optional<GoalCamera> goalCamera(const RegionCameraRig& rig, double height) {
  // Negated so that a NaN height is refused along with heights of 1 or less.
  if (!(height > 1)) return std::nullopt;
  const double yaw = rig.targetYawRadians;
  const double pitch = std::clamp(rig.targetPitchRadians, RegionCameraRig::kMinPitch, RegionCameraRig::kMaxPitch);
  // Same limits as `clampAndPose`, so the projection matches where the camera comes to rest even
  // when a goal still lies outside them.
  const double d = clampDistance(rig.targetDistance, rig.framing);
  const double sy = std::sin(yaw), cy = std::cos(yaw), sp = std::sin(pitch), cp = std::cos(pitch);
  GoalCamera c;
  // At yaw 0 the eye stands on the +z side of the orbit point, looking towards -z with +x to its
  // right; a larger pitch lifts it and shortens the level offset.
  c.eye = {rig.desiredCamPos.x + d * sy * cp, rig.desiredCamPos.y + d * sp, rig.desiredCamPos.z + d * cy * cp};
  c.right = {cy, 0, -sy};
  c.up = {-sp * sy, cp, -sp * cy};
  c.forward = {-sy * cp, -sp, -cy * cp};
  // Dividing by 360 halves the angle and converts it to radians in one go: 38 degrees gives tan
  // 19°, so a view 800 points high has a focal length of about 1162.
  c.focal = height / 2 / std::tan(RegionCameraRig::kFieldOfViewDegrees * std::numbers::pi / 360);
  return c;
}

}  // namespace

// Writes the clamped values back into the rig as well as returning them, because a new framing can
// leave both the current and the goal distance outside its limits.
RegionCameraRigPose RegionCameraRig::clampAndPose() {
  pitchRadians = std::clamp(pitchRadians, kMinPitch, kMaxPitch);
  targetPitchRadians = std::clamp(targetPitchRadians, kMinPitch, kMaxPitch);
  cameraDistance = clampDistance(cameraDistance, framing);
  targetDistance = clampDistance(targetDistance, framing);
  return RegionCameraRigPose{targetCamPos, yawRadians, pitchRadians, cameraDistance};
}

// Heading runs against yaw and is wrapped into 0 up to, but not including, 360: a yaw of 0.42 is
// about -24.06 degrees and reads as 335.94.
RegionCameraHUDValues RegionCameraRig::hudValuesFor(float yaw, float pitch) {
  // In the yaw's own precision: a float 2 pi then reads as exactly one turn.
  const float degrees = yaw * 180.0f / -std::numbers::pi_v<float>;
  double heading = std::fmod(static_cast<double>(degrees), 360.0);
  if (heading < 0) heading += 360.0;
  if (heading == 0) heading = 0;  // no negative zero
  // Adding 360 to a tiny negative heading can round to exactly 360, which has to read as north.
  if (heading >= 360.0) heading = 0;
  return RegionCameraHUDValues{heading, pitch < kTiltedBelowPitch};
}

void RegionCameraRig::frame(const MyRegionCameraFraming& to, bool animated, bool keepDistance) {
  framing = to;
  if (!keepDistance) targetDistance = to.defaultDistance;
  desiredCamPos = RegionVec3{to.targetX, to.targetY, to.targetZ};
  // Leftover pan velocity would make the next `step` push the goal away from the framing just set.
  stopCoasting();
  if (!animated) {
    if (!keepDistance) cameraDistance = to.defaultDistance;
    targetCamPos = desiredCamPos;
  }
}

std::optional<RegionScreenPoint> RegionCameraRig::projectAtGoal(RegionVec3 p, double width, double height) const {
  const auto c = goalCamera(*this, height);
  if (!c || !(width > 1)) return std::nullopt;
  const Axis v{p.x - c->eye.x, p.y - c->eye.y, p.z - c->eye.z};
  const double depth = v.dot(c->forward);
  // Points behind the eye would project mirrored, and a depth near zero would blow up the
  // division.
  if (!(depth > 0.01)) return std::nullopt;
  return RegionScreenPoint{width / 2 + v.dot(c->right) / depth * c->focal, height / 2 - v.dot(c->up) / depth * c->focal};
}

// Turning and zooming are left alone, so shifting the orbit point shifts the ground under `at` by
// the same amount. If the ray meets the ground at x = 2 and the point is at x = 5, the goal moves
// by +3. True means ground was found; the pan margin may still stop the goal short.
bool RegionCameraRig::aimGoalSoPointLandsAt(RegionVec3 p, RegionScreenPoint at, double width, double height) {
  const auto c = goalCamera(*this, height);
  if (!c || !(width > 1)) return false;
  // The ray through `at`, met with the level plane through the point: the
  // ground there has to move to where the point is.
  const double u = (at.x - width / 2) / c->focal, w = -(at.y - height / 2) / c->focal;
  const Axis ray{c->forward.x + u * c->right.x + w * c->up.x, c->forward.y + u * c->right.y + w * c->up.y,
                 c->forward.z + u * c->right.z + w * c->up.z};
  // A ray that is level or rising never comes down to the plane; one that is almost level would
  // meet it absurdly far away.
  if (!(ray.y < -1e-4)) return false;
  const double t = (p.y - c->eye.y) / ray.y;
  // Not positive when the point's plane is level with the eye or above it.
  if (!(t > 0)) return false;
  const float m = panMargin();
  const double groundX = c->eye.x + t * ray.x, groundZ = c->eye.z + t * ray.z;
  desiredCamPos.x = std::clamp(static_cast<float>(desiredCamPos.x + (p.x - groundX)), framing.targetX - m,
                               framing.targetX + m);
  desiredCamPos.z = std::clamp(static_cast<float>(desiredCamPos.z + (p.z - groundZ)), framing.targetZ - m,
                               framing.targetZ + m);
  return true;
}

// A bounding radius of 10 allows 14.5 each way from the framing's target; small regions, such as a
// radius of 2, still get 4.
float RegionCameraRig::panMargin() const { return std::max(framing.boundingRadius * 1.45f, 4.0f); }

void RegionCameraRig::panInGroundPlane(float dx, float dy, bool immediate) {
  // Scene units per point grow with distance, so the ground keeps pace with the pointer: 0.0136 at
  // distance 6.8. The floor takes over below 1.6.
  const float s = std::max(cameraDistance * 0.002f, 0.0032f);
  const float m = panMargin();
  const float sine = std::sin(yawRadians);
  const float cosine = std::cos(yawRadians);
  // The orbit point moves against the drag, turned by the yaw: at yaw 0 a drag to the right lowers
  // x and a drag downwards lowers z.
  desiredCamPos.x = std::clamp(desiredCamPos.x + s * (-cosine * dx - sine * dy), framing.targetX - m, framing.targetX + m);
  desiredCamPos.z = std::clamp(desiredCamPos.z + s * (sine * dx - cosine * dy), framing.targetZ - m, framing.targetZ + m);
  desiredCamPos.y = framing.targetY;
  if (immediate) targetCamPos = desiredCamPos;
}

void RegionCameraRig::scrollZoom(double delta) {
  // Exponential, so equal scrolls change the distance by equal ratios and opposite ones cancel
  // out: a delta of 10 multiplies it by about 0.887.
  const double next = static_cast<double>(targetDistance) * std::exp(-0.012 * delta);
  // Clamped as a double before narrowing, and the upper limit is raised to at least the minimum
  // because `std::clamp` requires ordered bounds.
  targetDistance = static_cast<float>(
      std::clamp(next, static_cast<double>(framing.minDistance),
                 std::max(static_cast<double>(framing.minDistance), static_cast<double>(framing.maxDistance))));
}

void RegionCameraRig::orbit(float tx, float ty) {
  targetYawRadians += tx * -0.008f;
  targetPitchRadians = std::clamp(targetPitchRadians + ty * -0.0068f, kMinPitch, kMaxPitch);
  // Current values are set to the goals, leaving `step` nothing to ease in yaw or pitch.
  yawRadians = targetYawRadians;
  pitchRadians = targetPitchRadians;
}

void RegionCameraRig::startCoasting(float vx, float vy) {
  const float s = std::max(cameraDistance * 0.002f, 0.0032f);
  const float sine = std::sin(yawRadians);
  const float cosine = std::cos(yawRadians);
  // Same mapping as `panInGroundPlane`, with the sign of the vertical term flipped because y
  // points up here.
  panVelocityX = s * (sine * vy - cosine * vx);
  panVelocityZ = s * (sine * vx + cosine * vy);
}

float RegionCameraRig::pitchForMapPitch(double p) {
  if (!isTiltedMapPitch(p)) return kTopDownPitch;
  // Map pitches from 5 to 65 degrees run linearly from 1.12 down to 0.34, and steeper ones stay at
  // 0.34; 35 degrees gives 0.73. Even the flattest tilt, 1.12, is below `kTiltedBelowPitch` and so
  // counts as 3D.
  const double t = p < 65 ? (std::max(p, 5.0) - 5.0) / 60.0 : 1.0;
  return std::clamp(static_cast<float>(1.12 - 0.78 * t), kMinPitch, kMaxPitch);
}

void RegionCameraRig::togglePitch(double preferredMapPitchDegrees, double defaultMapPitchDegrees) {
  // Judged by the eased pitch, not the goal, so the answer changes only once the camera itself has
  // crossed the threshold.
  if (hudValues().is3DPitched) {
    targetPitchRadians = kTopDownPitch;
    return;
  }
  const double tilt = isTiltedMapPitch(preferredMapPitchDegrees) ? preferredMapPitchDegrees : defaultMapPitchDegrees;
  targetPitchRadians = pitchForMapPitch(tilt);
}

void RegionCameraRig::applyMapPitchChange(double before, double after, double defaultMapPitchDegrees) {
  // Going from 0 to 45 crosses the flat limit and toggles; going from 30 to 45 does not, and sets
  // the goal for 45 directly.
  if (isTiltedMapPitch(before) != isTiltedMapPitch(after)) {
    togglePitch(after, defaultMapPitchDegrees);
  } else {
    targetPitchRadians = pitchForMapPitch(after);
  }
}

bool RegionCameraRig::isCoasting() const { return std::abs(panVelocityX) > 0.002f || std::abs(panVelocityZ) > 0.002f; }

bool RegionCameraRig::isMoving() const {
  // Easing only approaches its goal, so without these tolerances the rig would ask for frames long
  // after any visible movement.
  return std::abs(targetCamPos.x - desiredCamPos.x) > 0.0005f || std::abs(targetCamPos.y - desiredCamPos.y) > 0.0005f ||
         std::abs(targetCamPos.z - desiredCamPos.z) > 0.0005f || std::abs(yawRadians - targetYawRadians) > 0.0005f ||
         std::abs(pitchRadians - targetPitchRadians) > 0.0005f || std::abs(cameraDistance - targetDistance) > 0.001f;
}

bool RegionCameraRig::step(double t) {
  // The first frame, or a clock that ran backwards, only sets the time base; there is no usable
  // interval yet.
  if (!lastRenderTime || t < *lastRenderTime) {
    lastRenderTime = t;
    return false;
  }
  const double dt = t - *lastRenderTime;
  const float h = dt < kMaxStep ? static_cast<float>(dt) : kMaxStep;
  lastRenderTime = t;
  if (h <= 0.0001f) return false;
  // Coasting moves the goal, so it has to run before the `isMoving` check, which would otherwise
  // miss the new gap.
  if (isCoasting()) {
    const float m = panMargin();
    desiredCamPos.x = std::clamp(desiredCamPos.x + panVelocityX * h, framing.targetX - m, framing.targetX + m);
    desiredCamPos.z = std::clamp(desiredCamPos.z + panVelocityZ * h, framing.targetZ - m, framing.targetZ + m);
    desiredCamPos.y = framing.targetY;
    // Exponential decay depends on elapsed time, not on the number of frames: two half steps slow
    // the pan as much as one whole step.
    const float decay = std::exp(-6.5f * h);
    panVelocityX *= decay;
    panVelocityZ *= decay;
  }
  if (!isMoving()) return false;
  // At 60 frames per second this closes about 23% of the remaining gap each frame, and the
  // height's slightly slower rate about 21%.
  const float a = 1 - std::exp(-16 * h);
  const float b = 1 - std::exp(-14 * h);
  targetCamPos.x = towards(targetCamPos.x, desiredCamPos.x, a);
  targetCamPos.z = towards(targetCamPos.z, desiredCamPos.z, a);
  targetCamPos.y = towards(targetCamPos.y, desiredCamPos.y, b);
  yawRadians = towards(yawRadians, targetYawRadians, a);
  pitchRadians = towards(pitchRadians, targetPitchRadians, a);
  cameraDistance = towards(cameraDistance, targetDistance, a);
  return true;
}

}  // namespace tilora::app
