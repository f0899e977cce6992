/*
 * Grows rings of fog tiles outward from the revealed hexes and does the orbit camera's arithmetic.
 * The height, variant, turn and feathering of a fog tile are cut from one hash of its coordinate,
 * so equal input gives equal fog. The functions keep no state between calls: framing works from
 * finished tile snapshots, while the gesture and rotation helpers take the current camera values
 * and return the new ones.
 */
#include "core/clientmodels/region_fog.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>

namespace tilora {

namespace {

bool rowThenColumn(const HexCoordinate& a, const HexCoordinate& b) {
  // q breaks ties within a row, so distinct cells never compare equal and a sorted ring has
  // exactly one order.
  if (a.r != b.r) return a.r < b.r;
  return a.q < b.q;
}

// A hexagon of radius 5 holds 91 cells; regions at least that large get
// fewer rings to keep the fog cheap.
constexpr std::size_t kLargeRegionSize = 91;

}  // namespace

std::uint64_t MyRegionFogCloudBuilder::coordinateSeed(HexCoordinate coordinate) {
  // Casting a negative coordinate to unsigned wraps modulo 2^64, which is well defined. The two
  // axes use different multipliers so that mirrored cells such as (1, 2) and (2, 1) do not feed
  // the same value to the finalizer.
  const std::uint64_t x = (static_cast<std::uint64_t>(coordinate.q) * 0x9E3779B97F4A7C15ull) ^
                          (static_cast<std::uint64_t>(coordinate.r) * 0xBF58476D1CE4E5B9ull);
  return splitMix64Finalizer(x);
}

std::vector<MyRegionFogCloudTile> MyRegionFogCloudBuilder::build(const std::set<HexCoordinate>& revealedCoordinates,
                                                                 HexCoordinate anchorCoordinate,
                                                                 std::int64_t ringCount,
                                                                 bool includeOrganicOuterFeather) {
  std::vector<MyRegionFogCloudTile> result;
  if (revealedCoordinates.empty() || ringCount <= 0) return result;
  std::int64_t ringLimit = ringCount;
  // The cap can only lower the request: with 91 revealed cells, 4 rings become 3, while a request
  // for 2 stays 2.
  if (revealedCoordinates.size() >= kLargeRegionSize) ringLimit = std::min<std::int64_t>(ringCount, 3);

  // Starting from the revealed cells keeps fog off them and stops later rings from growing back
  // inward.
  std::unordered_set<HexCoordinate> known(revealedCoordinates.begin(), revealedCoordinates.end());
  std::vector<HexCoordinate> frontier(revealedCoordinates.begin(), revealedCoordinates.end());
  const auto& directions = HexCoordinate::directions();

  // Breadth-first search: each pass expands only the ring before it, so depth is the number of hex
  // steps to the nearest revealed cell.
  for (std::int64_t depth = 1; depth <= ringLimit; ++depth) {
    std::vector<HexCoordinate> next;
    for (const HexCoordinate& c : frontier) {
      for (const auto& d : directions) {
        const HexCoordinate n{c.q + d.dq, c.r + d.dr};
        // Inserting into `known` here both dedupes the ring and grows the
        // known set by it.
        if (known.insert(n).second) next.push_back(n);
      }
    }
    if (next.empty()) break;
    std::sort(next.begin(), next.end(), rowThenColumn);

    // The test uses the capped limit, so a large region thins ring 3. A single ring is left whole,
    // as it is the one touching the revealed cells.
    const bool feather = includeOrganicOuterFeather && ringLimit >= 2 && depth == ringLimit;
    for (const HexCoordinate& c : next) {
      const std::uint64_t seed = coordinateSeed(c);
      // The choice comes from the seed, so the same cells are missing on each build. No ring grows
      // from this one, so the gaps do not spread.
      if (feather && seed % 11 < 2) continue;
      MyRegionFogCloudTile tile;
      tile.coordinate = c;
      // Positions are relative to the anchor, so fog lines up with the tiles only when both are
      // built with the same anchor.
      tile.localQ = c.q - anchorCoordinate.q;
      tile.localR = c.r - anchorCoordinate.r;
      const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(tile.localQ, tile.localR);
      tile.worldX = x;
      tile.worldZ = z;
      tile.ringDepth = depth;
      if (depth == 1) {
        std::uint8_t mask = 0;
        for (std::size_t k = 0; k < directions.size(); ++k) {
          const HexCoordinate n{c.q + directions[k].dq, c.r + directions[k].dr};
          // Bit k stands for directions()[k]: revealed neighbours in directions 0 and 2 give 1 | 4
          // = 5. The test reads the revealed set because `known` already contains this whole ring.
          // Deeper rings touch no revealed cell and keep the default mask.
          if (revealedCoordinates.contains(n)) mask = static_cast<std::uint8_t>(mask | (1u << k));
        }
        tile.exposedNeighborMask = mask;
      }
      tile.seed = seed;
      // Bits 8 to 15 set the height: byte 0 gives -0.06 and byte 255 gives +0.06. Variant and yaw
      // start at higher bits, and each lands in 0 to 5.
      const auto heightByte = static_cast<float>((seed >> 8) & 0xFF);
      tile.elevationOffset = (heightByte / 255.0f - 0.5f) * 0.12f;
      tile.variantIndex = static_cast<std::int64_t>((seed >> 16) % static_cast<std::uint64_t>(variantCount));
      tile.yawStep = static_cast<std::int64_t>((seed >> 24) % 6);
      result.push_back(tile);
    }
    if (depth == ringLimit) break;
    frontier = std::move(next);
  }
  return result;
}

// ---------------------------------------------------------------------------

MyRegionCameraFraming MyRegionCameraFraming::compute(const std::vector<MyRegionTileSnapshot>& tiles) {
  // No tiles means a fixed framing, which also keeps the divisions by n below away from zero.
  if (tiles.empty()) return {0, 0.25f, 0, 1.5f, 6.4f, 2.5f, 22};
  const auto n = static_cast<float>(tiles.size());
  float sumX = 0, sumY = 0, sumZ = 0;
  for (const auto& t : tiles) {
    sumX += t.worldX;
    sumY += t.worldY + 0.5f * t.lrElevation;
    sumZ += t.worldZ;
  }
  MyRegionCameraFraming f;
  f.targetX = sumX / n;
  f.targetY = sumY / n + 0.24f;
  f.targetZ = sumZ / n;
  // This is the smallest radius. One tile lies 0 from the target, and 0 + 1 stays under 1.15.
  float radius = 1.15f;
  for (const auto& t : tiles) {
    const float dx = t.worldX - f.targetX;
    const float dz = t.worldZ - f.targetZ;
    radius = std::max(radius, std::sqrt(dx * dx + dz * dz) + 1);
  }
  f.boundingRadius = radius;
  // The three limits keep min < default < max for each radius. Radius 1.15 gives 4.8, 2.2 and 16;
  // radius 10 gives 22.5, 5 and 52. The maximum has no upper bound, so a wide realm can still be
  // zoomed out to fit.
  f.defaultDistance = std::clamp(2.25f * radius, 4.8f, 32.0f);
  f.minDistance = std::clamp(0.65f * radius, 2.2f, 5.0f);
  f.maxDistance = std::max(5.2f * radius, 16.0f);
  return f;
}

// ---------------------------------------------------------------------------

float MyRegionCameraGestureMath::clampedPitchRadians(float pitch) {
  return std::max(std::min(pitch, maxPitchRadians), minPitchRadians);
}

float MyRegionCameraGestureMath::pitchRadians(double preferredMapPitchDegrees) {
  const double d = preferredMapPitchDegrees;
  if (d <= 5) return default2DPitchRadians;
  const double t = d < 65 ? (d - 5) / 60 : 1;
  return clampedPitchRadians(static_cast<float>(1.12 - 0.78 * t));
}

std::pair<float, float> MyRegionCameraGestureMath::groundPanDeltaXZ(float deltaScreenX, float deltaScreenY,
                                                                    float yawRadians, float cameraDistance) {
  // Panning speeds up with distance; the floor takes over below a distance of 1.6. At yaw 0 and
  // distance 10, a drag of (10, 0) gives (-0.2, 0), opposite to the drag.
  const float scale = std::max(cameraDistance * 0.002f, 0.0032f);
  const float c = std::cos(yawRadians);
  const float s = std::sin(yawRadians);
  const float dx = (-deltaScreenX * c - deltaScreenY * s) * scale;
  const float dz = (deltaScreenX * s - deltaScreenY * c) * scale;
  return {dx, dz};
}

float MyRegionCameraGestureMath::damp(float current, float target, float lambda, float dt) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  // With lambda 10 and a step of 0.05, one call closes about 39% of the gap.
  if (!(dt > 0)) return current;
  return current + (target - current) * (1 - std::exp(-lambda * std::min(dt, 0.05f)));
}

float MyRegionCameraRotationMath::yawAfterUIKitRotation(float baseYaw, float gestureRotation) {
  return baseYaw + gestureRotation;
}

float MyRegionCameraRotationMath::yawAfterAppKitRotation(float baseYaw, float gestureRotation) {
  // The gesture counts with the opposite sign to the UIKit variant: base 1.0 and gesture 0.2 give
  // 0.8 here and 1.2 there.
  return baseYaw - gestureRotation;
}

double MyRegionCameraRotationMath::compassHeadingDegrees(float yawRadians) {
  // fmod keeps the sign of its first operand, so a positive yaw arrives negative and needs the
  // added turn: a yaw of π/2 gives -90, then 270.
  const double h = std::fmod(static_cast<double>(yawRadians) * 180 / -std::numbers::pi, 360.0);
  if (h < 0) return h + 360;
  // Yaw 0 divided by -π yields negative zero; returning a literal 0 drops the sign.
  if (h == 0) return 0;
  return h;
}

}  // namespace tilora
