#pragma once
// The one registry of the region scene's model files and images. Every model
// of the scene is procedural in this build: no loader reads the slot files
// (Qt Quick 3D here has no USD reader), but a slug is still looked up by name
// and remembered as missing, so that shipping a file with a loader later
// replaces a procedural model without touching the builders. The registry
// also draws the studio lighting image and caches the LR badge images.
// GUI thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include <QImage>

#include "app/region/region_lr_badge.hpp"
#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::app {

// Where model files are found and how one is read; injectable for tests.
struct RegionModelBundle {
  // Whether a file exists at a bundle-relative path.
  std::function<bool(const std::string& path)> exists;
  // The file's scene root, or none when it cannot be read.
  std::function<std::optional<RegionNode>(const std::string& path)> load;

  // The application's bundle: the resource folder ":/tilora/models", with no
  // reader, so any file found there counts as unreadable.
  static RegionModelBundle application();
};

class MyRegionAssetRegistry {
 public:
  explicit MyRegionAssetRegistry(RegionModelBundle bundle);

  static MyRegionAssetRegistry& shared();

  // A fresh copy of the slug's model (sharing meshes with the cached
  // template), themed for the palette and faction colour when a palette is
  // given; none when the model is absent or unreadable, which is remembered.
  std::optional<RegionNode> loadBundledUSDZIfAvailable(const std::string& slug,
                                                       const std::optional<MyRegionThemePalette>& palette,
                                                       const std::optional<std::string>& factionColorHex);

  // 256 × 128 vertical gradient lighting the scene, one per style.
  const QImage& studioEnvironmentImage(MyRegionThemeStyle style);
  // The tile's badge image, drawn once per distinct badge key.
  const QImage& lrBadgeImage(const LRBadgeInputs& inputs);
  const QImage& lrBadgeImage(std::int64_t lr, bool isHomeBase, bool isUnderSiege, bool isTactical,
                             MyRegionTileAffiliation affiliation);

  // Texture keys the scene's materials name images by, and their look-up.
  static std::string badgeTextureKey(const LRBadgeInputs& inputs);
  static std::string environmentTextureKey(MyRegionThemeStyle style);
  // The image of a texture key, drawing it on first use; null when the key
  // names no image.
  const QImage* textureImage(const std::string& key);

  // Flat shading, physically based materials and shadows on a model file's
  // subtree.
  static void normalizeUSDZSubtree(RegionNode& node);
  // Crease lines in the palette's accent, idle motions by node name, faction
  // colour on flags and banners.
  static void applyStudioEdgeAndThemePass(RegionNode& root, const MyRegionThemePalette& palette,
                                          const std::optional<std::string>& factionColorHex);

  bool isKnownMissing(const std::string& slug) const { return missingUSDZSlugs_.count(slug) > 0; }
  std::size_t badgeImageCount() const { return lrBadgeImageCache_.size(); }

 private:
  RegionModelBundle bundle_;
  std::unordered_map<std::string, RegionNode> usdzTemplateCache_;
  std::set<std::string> missingUSDZSlugs_;
  std::unordered_map<std::string, QImage> lrBadgeImageCache_;
  std::map<MyRegionThemeStyle, QImage> environmentImageCache_;
};

}  // namespace tilora::app
