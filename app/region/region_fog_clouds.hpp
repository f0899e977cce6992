#pragma once
// The clouds over the region's hidden hexes: a lumpy vertex-coloured body
// with a few puffs per cloud, raised or sunk and scaled by its fog ring,
// backed away from revealed neighbours, and lifting and fading away when its
// hex is revealed. Clouds of equal shape, ring bucket and palette share one
// mesh and one material, kept in a small process-wide cache.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/region/region_mesh.hpp"
#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::app {

struct MyRegionFogCloudBuilders {
  MyRegionFogCloudBuilders() = delete;

  struct GeometryCacheKey {
    std::int64_t variantIndex = 0;
    std::int64_t ringBucket = 1;
    std::string cloudHex;
    std::string cloudShadowHex;
    std::string skyHex;
    bool isTactical = false;
    bool operator==(const GeometryCacheKey&) const = default;
  };
  struct GeometryCacheKeyHash {
    std::size_t operator()(const GeometryCacheKey& key) const noexcept;
  };

  struct RingProfile {
    float y = 0;
    float scaleXZ = 1;
    float scaleY = 1;
    double nodeOpacity = 1;
  };

  struct Offset {
    float dx = 0;
    float dz = 0;
  };

  struct Rgb {
    float r = 0;
    float g = 0;
    float b = 0;
  };

  // What the scene plays on a cloud whose hex was revealed before it removes
  // the node: all at once, a rise, a swell and a fade.
  struct RevealAnimation {
    Vec3 moveBy{0, 0.34f, 0};
    float moveDuration = 0.42f;
    float scaleBy = 1.24f;
    float scaleDuration = 0.42f;
    float fadeDuration = 0.38f;
    RegionEasing moveEasing = RegionEasing::easeOut;
    RegionEasing scaleEasing = RegionEasing::easeOut;
    RegionEasing fadeEasing = RegionEasing::easeIn;
    // Seconds until the node goes.
    float totalDuration() const { return moveDuration > fadeDuration ? moveDuration : fadeDuration; }
  };

  static constexpr std::size_t kMaxCachedGeometries = 97;

  // `maxRingDepth` is the deepest ring among the current fog tiles (4 when
  // there are none).
  static RegionNode buildFogCloudNode(const MyRegionFogCloudTile& tile, const MyRegionThemePalette& palette,
                                      std::int64_t maxRingDepth);
  static RevealAnimation animateCloudRevealAndRemove() { return {}; }

  // Ring bucket 1…4: the ring depth, except that the outermost ring of a field
  // at least three rings deep takes the fading bucket 4.
  static std::int64_t effectiveRingBucket(const MyRegionFogCloudTile& tile, std::int64_t maxRingDepth);
  // 0…5 for any variant index.
  static std::int64_t variantOf(std::int64_t variantIndex);
  static Mesh makeSculptedCloudClusterGeometry(std::int64_t variant, std::int64_t ringBucket,
                                               const MyRegionThemePalette& palette);
  static RegionMaterial cloudMaterial(std::int64_t ringBucket, const MyRegionThemePalette& palette);
  static RingProfile ringTransformProfile(const MyRegionFogCloudTile& tile,
                                          std::optional<std::int64_t> effectiveRingBucket = std::nullopt);
  static Offset frontierRetreatOffsetXZ(const MyRegionFogCloudTile& tile);
  // The fog's own colour parsing: fewer than six characters give a warm grey.
  static Rgb rgbComponents(std::string_view hex);

  // The shared cache: the mesh of a key, built on the first request; a full
  // cache is emptied before a new mesh goes in.
  static RegionMeshRef cachedGeometry(const GeometryCacheKey& key, const MyRegionThemePalette& palette);
  static std::size_t cachedGeometryCount();
  static void clearGeometryCache();
};

}  // namespace tilora::app
