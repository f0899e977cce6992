// Frontier walls, ranged reticles and the selection halo of region tiles.
#include "app/region/region_tile_markers.hpp"

#include <cmath>

#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node_primitives.hpp"

namespace tilora::app::MyRegionNodeBuilders {
namespace {

// Distance from the hex centre to the middle of an edge, just inside it.
constexpr float kEdgeMidpoint = 0.81406385f;

}  // namespace

const char* rangedAttackColorHex(RangedAttackKind kind) {
  switch (kind) {
    case RangedAttackKind::archerVolley: return "#2EC4B6";
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::directionalBeamExplode: return "#38BDF8";
    case RangedAttackKind::mortar: return "#FB923C";
  }
  return "#38BDF8";
}

RegionNode buildFrontierMarkersNode(const std::vector<MyRegionFrontierContact>& contacts) {
  RegionNode root;
  root.name = "FrontierMarkers";
  for (const auto& contact : contacts) {
    const float a = static_cast<float>(contact.directionIndex) * 1.0471975f;
    const std::string hex(markerColorHex(contact.kind));
    const auto material = regionMaterial(RegionMaterial::emissive(hex, 0.32f, 0.04f, hex, 0.72f));
    const Vec3 edge{std::cos(a) * kEdgeMidpoint, 0, std::sin(a) * kEdgeMidpoint};
    // The wall's length runs along the edge.
    RegionNode wall = meshNode(meshes::box(0.055f, 0.045f, 0.54f, 0.012f), material);
    wall.position = edge + Vec3{0, 0.032f, 0};
    wall.euler.y = -a;
    root.children.push_back(wall);
    if (contact.kind == MyRegionFrontierKind::rivalAtWar || contact.kind == MyRegionFrontierKind::raider) {
      RegionNode spike = meshNode(meshes::cone(0, 0.045f, 0.11f), material);
      spike.position = edge + Vec3{0, 0.1f, 0};
      root.children.push_back(spike);
    }
  }
  return root;
}

RegionNode buildRangedTargetReticleNode(RangedAttackKind kind, bool isTarget) {
  const char* c = rangedAttackColorHex(kind);
  RegionNode root;
  root.name = isTarget ? "RangedTargetReticle" : "RangedSourceRing";
  root.categoryMask = kRegionDecorativeCategory;
  root.children.push_back(buildCrispHexOutline(0.99f, 0.022f, c, 0.98f));
  if (!isTarget) return root;
  root.children.push_back(buildCrispHexOutline(0.72f, 0.028f, c, 0.88f));
  RegionMaterial glow = RegionMaterial::emissive(c, 0.2f, 0.04f, c, 0.85f);
  glow.transparency = 0.92f;
  glow.doubleSided = true;
  const auto material = regionMaterial(glow);
  RegionNode ring = meshNode(meshes::torus(0.42f, 0.032f), material);
  ring.position = {0, 0.06f, 0};
  ring.categoryMask = kRegionDecorativeCategory;
  ring.motion = RegionMotion{RegionMotion::Channel::scaleTo, {1.12f, 1.12f, 1.12f}, 0.55f, {0.92f, 0.92f, 0.92f}, 0.55f,
                             RegionEasing::easeInEaseOut};
  root.children.push_back(ring);
  // Upside down, pointing at the tile.
  RegionNode pointer = meshNode(meshes::flatShaded(meshes::pyramid(0.18f, 0.24f, 0.18f)), material);
  pointer.euler.x = kPi;
  pointer.position = {0, 0.95f, 0};
  pointer.categoryMask = kRegionDecorativeCategory;
  pointer.motion = bobAction(0.07f, 0.65f);
  root.children.push_back(pointer);
  return root;
}

RegionNode buildSelectionHaloNode(bool isCommandReady) {
  const char* colour = isCommandReady ? "#6AD7FE" : "#FDE68A";
  RegionNode halo = buildCrispHexOutline(0.978f, 0.012f, colour, 0.96f);
  halo.name = "SelectionHalo";
  // The outline is a hairline; a solid rim under it carries the selection
  // on any ground: a dark band reads on the light theme's pale tiles, the
  // glowing band inside it on the dark theme's.
  const auto band = [](float pipe, float y, const RegionMaterial& look) {
    RegionNode ring = meshNode(meshes::torus(selectionHaloRimRadius, pipe), regionMaterial(look));
    ring.position = {0, y, 0};
    ring.categoryMask = kRegionDecorativeCategory;
    return ring;
  };
  halo.children.push_back(band(0.055f, 0.03f, RegionMaterial::standard(selectionHaloDarkBand, 0.9f)));
  halo.children.push_back(band(0.028f, 0.06f, RegionMaterial::emissive(colour, 0.3f, 0.04f, colour, 0.9f)));
  halo.motion =
      RegionMotion{RegionMotion::Channel::opacityTo, {0.55f, 0, 0}, 0.65f, {1, 0, 0}, 0.65f, RegionEasing::linear};
  return halo;
}

}  // namespace tilora::app::MyRegionNodeBuilders
