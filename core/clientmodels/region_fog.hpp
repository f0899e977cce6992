#pragma once
// Fog-cloud rings around the revealed part of the region, and the orbit
// camera's arithmetic (framing is MyRegionCameraFraming::compute).
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "core/clientmodels/region_scene_snapshot.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

struct MyRegionFogCloudBuilder {
  MyRegionFogCloudBuilder() = delete;

  static constexpr std::int64_t defaultRingCount = 4;
  static constexpr std::int64_t variantCount = 6;

  // Depends on the coordinate alone, the same on every machine.
  static std::uint64_t coordinateSeed(HexCoordinate coordinate);
  // Rings 1, 2, ... around the revealed coordinates, each sorted by r then q.
  // Large regions get at most three rings; the organic feather leaves about
  // two of every eleven cells of the outermost ring out.
  static std::vector<MyRegionFogCloudTile> build(const std::set<HexCoordinate>& revealedCoordinates,
                                                 HexCoordinate anchorCoordinate,
                                                 std::int64_t ringCount, bool includeOrganicOuterFeather);
};

// Pitch is the angle above the ground plane in radians; yaw the rotation
// about the vertical axis.
struct MyRegionCameraGestureMath {
  MyRegionCameraGestureMath() = delete;

  static constexpr float minPitchRadians = 0.28f;
  static constexpr float maxPitchRadians = 1.48f;
  static constexpr float default3DPitchRadians = 0.64f;
  static constexpr float default2DPitchRadians = 1.44f;

  static float clampedPitchRadians(float pitch);
  // The map camera's pitch setting (degrees, 0 = straight down) as an orbit pitch.
  static float pitchRadians(double preferredMapPitchDegrees);
  // Ground movement (dx, dz) for a drag of screen points.
  static std::pair<float, float> groundPanDeltaXZ(float deltaScreenX, float deltaScreenY, float yawRadians,
                                                  float cameraDistance);
  // Exponential smoothing; the time step is capped at 0.05 s.
  static float damp(float current, float target, float lambda, float dt);
};

struct MyRegionCameraRotationMath {
  MyRegionCameraRotationMath() = delete;

  static float yawAfterUIKitRotation(float baseYaw, float gestureRotation);
  static float yawAfterAppKitRotation(float baseYaw, float gestureRotation);
  // The negated yaw in degrees, within 0...360.
  static double compassHeadingDegrees(float yawRadians);
};

}  // namespace tilora
