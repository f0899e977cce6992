// Geometry, placement and caching of the region scene's fog clouds.
#include "app/region/region_fog_clouds.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "app/region/region_color.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {
namespace {

using Builders = MyRegionFogCloudBuilders;

// An ellipsoid given by its centre and its radius along each axis.
struct Puff {
  float cx, cy, cz, rx, ry, rz;
};

// Five puffs per shape variant, biggest first; deeper rings take fewer.
constexpr std::array<std::array<Puff, 5>, 6> kPuffs{{
    {{{-0.18f, 0.14f, -0.14f, 0.72f, 0.34f, 0.68f}, {0.36f, 0.09f, 0.14f, 0.62f, 0.28f, 0.58f},
      {-0.28f, 0.07f, 0.34f, 0.56f, 0.25f, 0.54f}, {0.24f, 0.06f, -0.36f, 0.54f, 0.24f, 0.52f},
      {-0.46f, 0.03f, -0.10f, 0.48f, 0.22f, 0.48f}}},
    {{{0.16f, 0.15f, -0.16f, 0.74f, 0.35f, 0.66f}, {-0.36f, 0.09f, 0.12f, 0.62f, 0.28f, 0.60f},
      {0.22f, 0.08f, 0.34f, 0.58f, 0.26f, 0.54f}, {-0.26f, 0.06f, -0.34f, 0.52f, 0.24f, 0.50f},
      {0.46f, 0.04f, -0.06f, 0.48f, 0.22f, 0.46f}}},
    {{{0.02f, 0.16f, 0.04f, 0.76f, 0.36f, 0.72f}, {-0.40f, 0.08f, -0.24f, 0.58f, 0.26f, 0.54f},
      {0.40f, 0.08f, -0.18f, 0.56f, 0.26f, 0.54f}, {-0.14f, 0.06f, 0.42f, 0.54f, 0.24f, 0.50f},
      {0.26f, 0.05f, 0.36f, 0.50f, 0.22f, 0.48f}}},
    {{{-0.14f, 0.14f, 0.18f, 0.72f, 0.34f, 0.68f}, {0.34f, 0.10f, -0.16f, 0.64f, 0.29f, 0.58f},
      {-0.34f, 0.07f, -0.26f, 0.56f, 0.25f, 0.52f}, {0.24f, 0.06f, 0.34f, 0.52f, 0.24f, 0.50f},
      {-0.46f, 0.04f, 0.14f, 0.48f, 0.22f, 0.46f}}},
    {{{0.20f, 0.14f, 0.12f, 0.72f, 0.34f, 0.68f}, {-0.30f, 0.10f, -0.18f, 0.62f, 0.28f, 0.60f},
      {0.04f, 0.08f, -0.40f, 0.56f, 0.25f, 0.52f}, {-0.32f, 0.06f, 0.30f, 0.54f, 0.24f, 0.52f},
      {0.42f, 0.04f, -0.18f, 0.48f, 0.22f, 0.46f}}},
    {{{-0.08f, 0.15f, -0.06f, 0.74f, 0.35f, 0.70f}, {0.38f, 0.09f, 0.22f, 0.60f, 0.27f, 0.56f},
      {-0.38f, 0.08f, 0.20f, 0.58f, 0.26f, 0.54f}, {0.20f, 0.07f, -0.36f, 0.54f, 0.24f, 0.52f},
      {-0.24f, 0.05f, -0.34f, 0.50f, 0.22f, 0.48f}}},
}};

// One horizontal ring of the cloud's body: its height, its radius before the wobble, its
// brightness and the vertical part of its unit normal.
struct BodyRing {
  float y, radius, shade, normalY;
};
// Ordered from bottom to top. joinRings relies on this for its winding, and the top fan closes on
// the last ring.
constexpr std::array<BodyRing, 5> kBodyRings{{{-0.18f, 0.96f, 0.04f, -0.82f},
                                              {-0.10f, 1.07f, 0.22f, -0.25f},
                                              {0.01f, 1.09f, 0.48f, 0.22f},
                                              {0.11f, 0.95f, 0.72f, 0.65f},
                                              {0.18f, 0.58f, 0.88f, 0.92f}}};

// A ring of vertices on a puff, at an angle in radians above the puff's equator, with its
// brightness.
struct PuffLatitude {
  float angle, shade;
};
// Ordered upwards. The lowest ring sits just under the equator and nothing closes it below, so a
// puff is open at its underside.
constexpr std::array<PuffLatitude, 4> kPuffLatitudes{{{-0.30f, 0.32f}, {0.14f, 0.60f}, {0.62f, 0.84f}, {1.12f, 0.96f}}};

// The share of sky colour blended into the cloud, none up to bucket 2 and more with depth after
// that.
float skyMix(std::int64_t bucket, bool tactical) {
  if (bucket <= 2) return 0;
  if (bucket == 3) return tactical ? 0.24f : 0.22f;
  return tactical ? 0.58f : 0.52f;
}

// How many puffs to take from the front of a variant's list, at most the five it holds, and the
// factor on their vertical radius.
struct PuffSelection {
  int count;
  float ryFactor;
};
PuffSelection puffsFor(std::int64_t bucket) {
  switch (bucket) {
    case 1: return {5, 0.88f};
    case 2: return {5, 1.14f};
    case 3: return {4, 0.90f};
    // Bucket 4 lands here: the three biggest puffs, flattened to 0.58 of their height.
    default: return {3, 0.58f};
  }
}

// Quads between neighbouring rings of `count` vertices, wound outward.
void joinRings(std::vector<std::uint32_t>& out, std::uint32_t a, std::uint32_t b, std::uint32_t count) {
  // Ring b must be the upper one; swapping the rings would turn the faces inward. The modulo
  // closes the band: with 12 vertices, i = 11 joins back to 0.
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint32_t j = (i + 1) % count;
    out.insert(out.end(), {a + i, b + i, b + j, a + i, b + j, a + j});
  }
}

std::unordered_map<Builders::GeometryCacheKey, RegionMeshRef, Builders::GeometryCacheKeyHash>& geometryCache() {
  static std::unordered_map<Builders::GeometryCacheKey, RegionMeshRef, Builders::GeometryCacheKeyHash> cache;
  return cache;
}

// Spells out the same six fields as the hash, since a field left out would give two different
// clouds the same text.
std::string cacheKeyText(const Builders::GeometryCacheKey& k) {
  return "fogCloud(" + std::to_string(k.variantIndex) + "," + std::to_string(k.ringBucket) + "," + k.cloudHex + "," +
         k.cloudShadowHex + "," + k.skyHex + "," + (k.isTactical ? "tactical" : "sunlit") + ")";
}

}  // namespace

std::size_t Builders::GeometryCacheKeyHash::operator()(const GeometryCacheKey& k) const noexcept {
  std::size_t h = std::hash<std::int64_t>{}(k.variantIndex);
  // Each step mixes in the hash so far, so the order of the fields counts and swapping the cloud
  // and shadow colours normally changes the result.
  const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
  mix(std::hash<std::int64_t>{}(k.ringBucket));
  mix(std::hash<std::string>{}(k.cloudHex));
  mix(std::hash<std::string>{}(k.cloudShadowHex));
  mix(std::hash<std::string>{}(k.skyHex));
  mix(std::hash<bool>{}(k.isTactical));
  return h;
}

Builders::Rgb Builders::rgbComponents(std::string_view hex) {
  const auto trimmed = MyRegionColorHelper::trimmedToAlphanumerics(hex);
  // Accepts any length from six characters up, unlike MyRegionColorHelper::color, and falls back
  // to a warm light grey.
  if (MyRegionColorHelper::characterCount(trimmed) < 6) return {0.88f, 0.87f, 0.84f};
  const auto value = MyRegionColorHelper::scanHex(trimmed);
  const auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0)};
}

// The remainder of a negative number is negative in C++, hence the second step: -1 gives -1, then
// 5. 13 gives 1.
std::int64_t Builders::variantOf(std::int64_t variantIndex) { return ((variantIndex % 6) + 6) % 6; }

// Clamps the depth to 1 to 4, but once there are at least three rings the outermost one takes the
// look of bucket 4. With a maximum of 3, depth 3 becomes 4; with a maximum of 2, depth 2 stays 2.
std::int64_t Builders::effectiveRingBucket(const MyRegionFogCloudTile& tile, std::int64_t maxRingDepth) {
  const std::int64_t depth = std::clamp<std::int64_t>(tile.ringDepth, 1, 4);
  return maxRingDepth < 3 || tile.ringDepth < maxRingDepth ? depth : 4;
}

Builders::RingProfile Builders::ringTransformProfile(const MyRegionFogCloudTile& tile,
                                                     std::optional<std::int64_t> effectiveRingBucket) {
  const std::int64_t bucket = effectiveRingBucket.value_or(std::clamp<std::int64_t>(tile.ringDepth, 1, 4));
  // Five bits of the seed give 0 to 31, so the factor runs from 0.96 to 1.06 and is the same each
  // time for the same tile.
  const float jitter = 0.96f + 0.1f * static_cast<float>((tile.seed >> 32) & 31) / 31.0f;
  struct Row { float a, b, c, d; };
  const Row row = bucket == 1   ? Row{0.7f, 0.02f, 0.99f, 0.92f}
                  : bucket == 2 ? Row{1.1f, 0.14f, 1.15f, 1.18f}
                  : bucket == 3 ? Row{0.9f, 0.08f, 1.22f, 0.96f}
                                : Row{0.6f, -0.02f, 1.28f, 0.66f};
  // The columns are the elevation's factor, a fixed lift, the width and the height. In bucket 2 an
  // elevation of 0.1 gives y = 0.11 + 0.14 = 0.25. Only the two scales take the jitter.
  return {tile.elevationOffset * row.a + row.b, row.c * jitter, row.d * jitter, 1.0};
}

Builders::Offset Builders::frontierRetreatOffsetXZ(const MyRegionFogCloudTile& tile) {
  // Only first-ring tiles with an exposed side move.
  if (tile.ringDepth != 1 || tile.exposedNeighborMask == 0) return {};
  const auto& directions = HexCoordinate::directions();
  float x = 0, z = 0;
  for (std::size_t i = 0; i < 6 && i < directions.size(); ++i) {
    // Bit i of the mask stands for entry i of the direction list, so the two orders must agree.
    if (!(tile.exposedNeighborMask & (1u << i))) continue;
    const auto dq = static_cast<float>(directions[i].dq), dr = static_cast<float>(directions[i].dr);
    // Turns an axial step into plane coordinates. (1, 0) gives (1.784, 0) and (0, 1) gives (0.892,
    // 1.545), both 1.784 long, so each exposed side pulls equally.
    x += (dq + 0.5f * dr) * 1.7840122f;
    z += dr * 1.545f;
  }
  const float length = std::sqrt(x * x + z * z);
  // Opposite exposed sides cancel out; without this test their near-zero sum would be divided by
  // its own length.
  if (length <= 0.001f) return {};
  // The minus sign moves the cloud away from its exposed sides, by 0.095 however many there are. A
  // single exposed side at (1, 0) gives (-0.095, 0).
  return {x / length * -0.095f, z / length * -0.095f};
}

Mesh Builders::makeSculptedCloudClusterGeometry(std::int64_t variant, std::int64_t ringBucket,
                                                const MyRegionThemePalette& palette) {
  const bool tactical = palette.isTactical();
  const Rgb cloud = rgbComponents(palette.cloudHex), shadow = rgbComponents(palette.cloudShadowHex),
            sky = rgbComponents(palette.skyHex);
  const float m = skyMix(ringBucket, tactical);
  // The underside takes 15 percent more sky than the top, capped at 0.85; a top share of 0.52
  // becomes 0.598.
  const float mb = std::min(1.15f * m, 0.85f);
  const Rgb top{cloud.r + (sky.r - cloud.r) * m, cloud.g + (sky.g - cloud.g) * m, cloud.b + (sky.b - cloud.b) * m};
  const Rgb bottom{shadow.r + (sky.r - shadow.r) * mb, shadow.g + (sky.g - shadow.g) * mb,
                   shadow.b + (sky.b - shadow.b) * mb};

  Mesh mesh;
  const auto add = [&](Vec3 p, Vec3 n, float shade) {
    // The normal adds up to 0.38, reached at n.y = 0.9, which is why callers scale their shade to
    // at most 0.62. A vertex facing up with shade 0.62 gets the full top colour; the bottom pole
    // gets 0, the pure bottom colour.
    const float light = std::clamp(std::clamp((n.y + 0.45f) / 1.35f, 0.0f, 1.0f) * 0.38f + shade, 0.0f, 1.0f);
    mesh.positions.push_back(p);
    mesh.normals.push_back(n);
    mesh.colors.push_back({bottom.r + (top.r - bottom.r) * light, bottom.g + (top.g - bottom.g) * light,
                           bottom.b + (top.b - bottom.b) * light, 1});
  };
  auto& indices = mesh.subset(0).indices;
  // Shifts the wobble of the body, so variants differ in outline as well as in their puffs.
  const float phase = static_cast<float>(variant) * 1.17f;

  std::array<std::uint32_t, 5> ringStart{};
  for (std::size_t k = 0; k < kBodyRings.size(); ++k) {
    const auto& ring = kBodyRings[k];
    ringStart[k] = static_cast<std::uint32_t>(mesh.positions.size());
    // The horizontal length that makes the normal a unit vector: normalY 0.92 gives about 0.39.
    // The cap at 0.98 keeps the square root's argument above zero.
    const float h = std::max(std::sqrt(1 - std::min(ring.normalY * ring.normalY, 0.98f)), 0.001f);
    for (int i = 0; i < 12; ++i) {
      const float theta = static_cast<float>(i) * 0.5235987f;
      // Three-lobed and two-lobed waves on top of alternating short and long spokes; the factor
      // stays between 0.855 and 1.085.
      const float radius = (0.045f * std::sin(phase + 3 * theta) + 0.03f * std::cos(2 * theta - 0.7f * phase) +
                            (i % 2 == 0 ? 0.93f : 1.01f)) *
                           ring.radius;
      // Only the upper three rings ripple. The ripple depends on the angle and not on the ring, so
      // those rings rise and fall together and keep their spacing.
      const float height = ring.y + (k >= 2 ? 0.018f * std::sin(3 * theta + 1.3f * phase) : 0.0f);
      add({std::cos(theta) * radius, height, std::sin(theta) * radius},
          {std::cos(theta) * h, ring.normalY, std::sin(theta) * h}, 0.62f * ring.shade);
    }
  }
  const auto bottomPole = static_cast<std::uint32_t>(mesh.positions.size());
  add({0, -0.2f, 0}, {0, -1, 0}, 0);
  const auto topPole = static_cast<std::uint32_t>(mesh.positions.size());
  // At 0.21 the pole stays above the top ring, whose ripple reaches 0.198. Its shade is 0.62 times
  // that ring's 0.88 rounded up towards the puffs' brightness.
  add({0.08f * std::cos(phase), 0.21f, 0.08f * std::sin(phase)}, {0, 1, 0}, 0.5704f);
  for (std::size_t k = 0; k + 1 < ringStart.size(); ++k) joinRings(indices, ringStart[k], ringStart[k + 1], 12);
  for (std::uint32_t i = 0; i < 12; ++i) {
    const std::uint32_t j = (i + 1) % 12;
    // The two fans run in opposite directions round the ring, so the top faces up and the bottom
    // faces down.
    indices.insert(indices.end(), {topPole, ringStart[4] + j, ringStart[4] + i});
    indices.insert(indices.end(), {bottomPole, ringStart[0] + i, ringStart[0] + j});
  }

  const auto [count, ryFactor] = puffsFor(ringBucket);
  // Wraps the variant again, so a caller passing an unwrapped number still reads one of the six
  // lists.
  const auto& puffs = kPuffs[static_cast<std::size_t>(variantOf(variant))];
  for (int p = 0; p < count; ++p) {
    const Puff& puff = puffs[static_cast<std::size_t>(p)];
    const float ry = puff.ry * ryFactor;
    std::array<std::uint32_t, 4> latStart{};
    for (std::size_t l = 0; l < kPuffLatitudes.size(); ++l) {
      const auto [lambda, shade] = kPuffLatitudes[l];
      latStart[l] = static_cast<std::uint32_t>(mesh.positions.size());
      for (int i = 0; i < 10; ++i) {
        const float theta = static_cast<float>(i) * 0.6283185f + 0.18f;
        const Vec3 position{puff.cx + puff.rx * std::cos(theta) * std::cos(lambda), puff.cy + ry * std::sin(lambda),
                            puff.cz + puff.rz * std::sin(theta) * std::cos(lambda)};
        // An ellipsoid's normal is the sphere direction divided by each radius, so a flat puff's
        // normals lean more upwards than a sphere's would. The floors avoid division by tiny
        // radii.
        Vec3 n{std::cos(theta) * std::cos(lambda) / std::max(puff.rx, 0.05f), std::sin(lambda) / std::max(ry, 0.05f),
               std::sin(theta) * std::cos(lambda) / std::max(puff.rz, 0.05f)};
        n = n * (1.0f / std::max(n.length(), 0.00001f));
        add(position, n, 0.62f * shade);
      }
    }
    const auto pole = static_cast<std::uint32_t>(mesh.positions.size());
    add({puff.cx, puff.cy + ry, puff.cz}, {0, 1, 0}, 0.62f);
    for (std::size_t l = 0; l + 1 < latStart.size(); ++l) joinRings(indices, latStart[l], latStart[l + 1], 10);
    for (std::uint32_t i = 0; i < 10; ++i)
      indices.insert(indices.end(), {pole, latStart[3] + (i + 1) % 10, latStart[3] + i});
  }
  return mesh;
}

RegionMaterial Builders::cloudMaterial(std::int64_t ringBucket, const MyRegionThemePalette& palette) {
  RegionMaterial m;
  // White leaves the vertex colours, which already hold the cloud's shading, untinted.
  m.diffuse = MyRegionColorHelper::color("#FFFFFF", 1);
  m.roughness = 0.96f;
  m.metalness = 0;
  m.vertexColors = true;
  if (palette.isTactical()) {
    m.emission = MyRegionColorHelper::color(palette.cloudHex, 1);
    m.emissionIntensity = ringBucket < 3 ? 0.09f : ringBucket == 3 ? 0.06f : 0.03f;
  } else {
    m.emission = MyRegionColorHelper::color("#000000", 1);
    m.emissionIntensity = 0;
  }
  return m;
}

// The mesh is built from the palette but stored under the key, so the key's colours and style must
// come from that same palette.
RegionMeshRef Builders::cachedGeometry(const GeometryCacheKey& key, const MyRegionThemePalette& palette) {
  auto& cache = geometryCache();
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  auto ref = RegionMeshCache::shared().put(
      cacheKeyText(key), makeSculptedCloudClusterGeometry(key.variantIndex, key.ringBucket, palette));
  // A full cache starts over; clouds already built keep their mesh.
  if (cache.size() >= kMaxCachedGeometries) cache.clear();
  // Inserted after the possible clear, so the newest mesh is always kept.
  cache.emplace(key, ref);
  return ref;
}

std::size_t Builders::cachedGeometryCount() { return geometryCache().size(); }

void Builders::clearGeometryCache() { geometryCache().clear(); }

// Tiles differ only in their node's position, scale and turn, which lets those with the same
// variant, bucket and colours share one mesh.
RegionNode Builders::buildFogCloudNode(const MyRegionFogCloudTile& tile, const MyRegionThemePalette& palette,
                                       std::int64_t maxRingDepth) {
  const std::int64_t variant = variantOf(tile.variantIndex);
  const std::int64_t bucket = effectiveRingBucket(tile, maxRingDepth);
  const GeometryCacheKey key{variant,        bucket, palette.cloudHex, palette.cloudShadowHex, palette.skyHex,
                             palette.isTactical()};
  RegionNode node;
  node.mesh = cachedGeometry(key, palette);
  node.materials = {regionMaterial(cloudMaterial(bucket, palette))};
  node.name = "fog:" + std::to_string(tile.coordinate.q) + "," + std::to_string(tile.coordinate.r);
  node.categoryMask = kRegionDecorativeCategory;
  node.castsShadow = false;
  // Passes the bucket on, so the outermost ring gets the scale row that matches its mesh and not
  // the one of its own depth.
  const auto profile = ringTransformProfile(tile, bucket);
  const auto offset = frontierRetreatOffsetXZ(tile);
  node.position = {tile.worldX + offset.dx, profile.y, tile.worldZ + offset.dz};
  node.scale = {profile.scaleXZ, profile.scaleY, profile.scaleXZ};
  // Each yaw step is 60 degrees, which maps the hex grid onto itself.
  node.euler.y = static_cast<float>(tile.yawStep) * 1.0471975f;
  node.opacity = static_cast<float>(profile.nodeOpacity);
  node.renderingOrder = 0;
  return node;
}

}  // namespace tilora::app
