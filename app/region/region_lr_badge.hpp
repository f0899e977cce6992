#pragma once
// The power badge of a region tile: a capsule with a situation symbol and the
// tile's LR, coloured by who holds the tile. The content and the rasteriser
// are pure functions of the badge's inputs, so the board's badge cache can
// draw the same capsule; the region scene caches the images in the asset
// registry and shows them on a camera-facing plane.
#include <cstdint>
#include <string>

#include <QImage>

#include "app/region/region_math.hpp"
#include "app/region/region_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::app {

struct LRBadgeInputs {
  std::int64_t lr = 0;
  bool isHomeBase = false;
  bool isUnderSiege = false;
  bool isTactical = false;
  MyRegionTileAffiliation affiliation = MyRegionTileAffiliation::owned;

  // "12-false-true-false-raider": lr, home base, siege, tactical, affiliation.
  std::string cacheKey() const;
};

struct LRBadgeContent {
  // Symbol, a space and the decimal LR.
  std::string label;
  Rgba fill;
  Rgba stroke;
  Rgba text;
};

LRBadgeContent lrBadgeContent(const LRBadgeInputs& inputs);

// Badge size in points.
inline constexpr double kLRBadgeWidth = 112;
inline constexpr double kLRBadgeHeight = 46;

// The badge drawn at `pixelsPerPoint` (device pixel ratio set accordingly):
// capsule inset by 3 points filled and stroked at 2.4, the label in a heavy
// 22-point font centred on its measured size, one point below the middle.
QImage rasterizeLRBadge(const LRBadgeContent& content, double pixelsPerPoint = 3);
// The badge of these inputs, drawn.
inline QImage rasterizeLRBadge(const LRBadgeInputs& inputs, double pixelsPerPoint = 3) {
  return rasterizeLRBadge(lrBadgeContent(inputs), pixelsPerPoint);
}

namespace MyRegionNodeBuilders {
// A 0.52 × 0.21 plane showing the tile's badge image, unlit, double-sided,
// ignoring depth, drawn after everything else, facing the camera, at height
// `y`; decorative.
RegionNode buildLRBadgeNode(const MyRegionTileSnapshot& tile, float y, bool isTactical);
}  // namespace MyRegionNodeBuilders

}  // namespace tilora::app
