// Parts lists of the resource props, in prop-local scene units.
#include "app/region/region_resource_props.hpp"

#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node_primitives.hpp"

namespace tilora::app::MyRegionNodeBuilders {
namespace {

// Assembles each resource's prop from primitive parts placed by hand. buildResourceNodeProp makes
// a root with a name prefix and a scale, then passes it to the one function that fits the
// resource, which appends its own name and adds its parts as children. Part positions are centres
// measured from the root's origin, with y = 0 as the ground, so a cylinder stands on the ground
// when its y is half its height. Parts of one prop share their material handles.
RegionNode part(RegionMeshRef mesh, const RegionMaterialRef& material, Vec3 position, Vec3 euler = {}) {
  RegionNode node = meshNode(mesh, material);
  node.position = position;
  node.euler = euler;
  return node;
}

RegionMaterialRef glowing(const char* hex, float roughness, float metalness, const char* emission, float intensity) {
  return regionMaterial(RegionMaterial::emissive(hex, roughness, metalness, emission, intensity));
}

void timber(RegionNode& root) {
  const auto bark = standardMaterial("#6E4E34", 0.86f), cut = standardMaterial("#C8A473", 0.76f),
             leaves = standardMaterial("#22C55E", 0.72f);
  root.name += "Timber";
  root.children.push_back(part(meshes::cylinder(0.075f, 0.09f), bark, {-0.04f, 0.045f, 0.02f}));
  // The cut face spans y 0.086 to 0.098, so it is sunk into the stump, whose top is at 0.09, and
  // shows above it. Its smaller radius leaves a rim of bark.
  root.children.push_back(part(meshes::cylinder(0.068f, 0.012f), cut, {-0.04f, 0.092f, 0.02f}));
  // Logs lie on their side (z), then turn a little about y.
  for (const Vec3 at : {Vec3{0.08f, 0.03f, -0.02f}, Vec3{0.11f, 0.03f, 0.04f}, Vec3{0.095f, 0.072f, 0.01f}})
    root.children.push_back(part(meshes::cylinder(0.026f, 0.16f), bark, at, {0, 0.35f, kPi / 2}));
  RegionNode bush = part(meshes::sphere(0.035f, 6), leaves, {-0.08f, 0.022f, 0.06f});
  // Flattening to 0.6 gives a half height of 0.021, so with its centre at 0.022 the bush just
  // clears the ground.
  bush.scale = {1.3f, 0.6f, 1.1f};
  root.children.push_back(bush);
}

void hides(RegionNode& root) {
  const auto frame = standardMaterial("#4E3F35", 0.84f), hide = standardMaterial("#D97706", 0.64f),
             centre = standardMaterial("#F5D0A9", 0.72f);
  root.name += "Hides";
  root.children.push_back(part(meshes::cylinder(0.013f, 0.22f), frame, {-0.09f, 0.11f, 0}));
  root.children.push_back(part(meshes::cylinder(0.013f, 0.22f), frame, {0.09f, 0.11f, 0}));
  // A quarter turn about z lays the bar along x from -0.11 to 0.11, which is 0.02 past the centre
  // of each post.
  root.children.push_back(part(meshes::cylinder(0.012f, 0.22f), frame, {0, 0.2f, 0}, {0, 0, kPi / 2}));
  root.children.push_back(part(meshes::box(0.14f, 0.14f, 0.018f, 0.006f), hide, {0, 0.125f, 0.01f}, {-0.14f, 0, 0}));
  // The centre patch has the hide's tilt, but is 0.004 thicker and sits 0.002 further forward, so
  // it stands out about 0.004 in front instead of sharing a surface with the hide.
  root.children.push_back(
      part(meshes::box(0.07f, 0.07f, 0.022f, 0.004f), centre, {0, 0.125f, 0.012f}, {-0.14f, 0, 0}));
}

void ore(RegionNode& root, const MyRegionThemePalette& palette) {
  const auto crystal = glowing("#94A3B8", 0.26f, 0.58f, "#CBD5E1", 0.16f);
  root.name += "Ore";
  RegionNode boulder = buildBoulderNode(0.11f, palette.cliffLightHex);
  boulder.position = {0, 0.04f, 0};
  // The boulder is 0.1045 high before scaling and about 0.068 after, so its top is near y = 0.074.
  // The crystals start at about 0.02 to 0.025, which hides their bases inside it.
  boulder.scale = {1.3f, 0.65f, 1.1f};
  root.children.push_back(boulder);
  struct Crystal { float radius, height; Vec3 at; float tilt; };
  for (const auto& c : {Crystal{0.045f, 0.18f, {0, 0.11f, 0}, 0.15f}, Crystal{0.032f, 0.13f, {-0.055f, 0.09f, 0.03f}, -0.32f},
                        Crystal{0.03f, 0.12f, {0.05f, 0.085f, -0.025f}, 0.36f}})
    root.children.push_back(part(meshes::flatShaded(meshes::cone(0, c.radius, c.height, 5)), crystal, c.at, {0, 0, c.tilt}));
}

void silk(RegionNode& root) {
  const auto spool = standardMaterial("#785337", 0.8f), thread = glowing("#EC4899", 0.36f, 0.18f, "#EC4899", 0.28f);
  root.name += "Silk";
  root.children.push_back(part(meshes::cylinder(0.085f, 0.024f), spool, {0, 0.02f, 0}));
  root.children.push_back(part(meshes::cylinder(0.085f, 0.024f), spool, {0, 0.18f, 0}));
  // The thread runs from 0.03 to 0.17 and reaches 0.002 into both discs, so no gap shows.
  root.children.push_back(part(meshes::cylinder(0.058f, 0.14f), thread, {0, 0.1f, 0}));
}

void dyes(RegionNode& root) {
  const auto pot = standardMaterial("#D4B895", 0.78f), dye = glowing("#A855F7", 0.22f, 0.04f, "#A855F7", 0.42f);
  root.name += "Dyes";
  // The second pot is the first at 0.82.
  root.children.push_back(part(meshes::cylinder(0.055f, 0.11f, 8), pot, {-0.045f, 0.055f, 0.02f}));
  // The dye disc spans 0.105 to 0.119 and so rises 0.009 above the pot's rim at 0.11.
  root.children.push_back(part(meshes::cylinder(0.042f, 0.014f), dye, {-0.045f, 0.112f, 0.02f}));
  root.children.push_back(part(meshes::cylinder(0.0451f, 0.0902f, 8), pot, {0.055f, 0.0451f, -0.02f}));
  // Radius and height follow the 0.82 scale (0.112 becomes 0.09184), but the disc keeps its
  // thickness of 0.014.
  root.children.push_back(part(meshes::cylinder(0.03444f, 0.014f), dye, {0.055f, 0.09184f, -0.02f}));
}

void gems(RegionNode& root, const MyRegionThemePalette& palette) {
  const auto plinth = standardMaterial(palette.cliffDarkHex, 0.85f),
             gem = glowing("#06B6D4", 0.14f, 0.22f, "#06B6D4", 0.48f);
  root.name += "Gems";
  root.children.push_back(lyingPrismNode(0.1f, 0.035f, 0.008f, plinth, {0, 0.018f, 0}));
  RegionNode stone = part(meshes::flatShaded(meshes::pyramid(0.1f, 0.18f, 0.1f)), gem, {0, 0.1f, 0});
  // The motion belongs to the stone alone, so the plinth stays still. The stone rises 0.018 in 1.6
  // s and sinks again in the next 1.6 s.
  stone.motion = bobAction(0.018f, 1.6f);
  root.children.push_back(stone);
}

void gold(RegionNode& root) {
  const auto metal = glowing("#F59E0B", 0.24f, 0.8f, "#F59E0B", 0.24f);
  root.name += "Gold";
  struct Ingot { Vec3 at; float yaw; };
  // The lower two ingots end at y = 0.048 and the upper one starts at 0.049, so they do not
  // intersect.
  for (const auto& i : {Ingot{{-0.042f, 0.025f, 0.02f}, 0.25f}, Ingot{{0.042f, 0.025f, -0.02f}, -0.18f},
                        Ingot{{0, 0.072f, 0}, 0.08f}})
    root.children.push_back(part(meshes::box(0.068f, 0.046f, 0.12f, 0.008f), metal, i.at, {0, i.yaw, 0}));
}

}  // namespace

RegionNode buildResourceNodeProp(const RegionalResourceNode& node, const MyRegionThemePalette& palette, bool isWild) {
  RegionNode root;
  // The prefix has to be set before the dispatch, because the prop functions append to it.
  root.name = "ResourceProp_";
  const float s = isWild ? 0.88f : 1.0f;
  // Scaling the root shrinks the part offsets along with the parts, so the prop stays on the
  // ground.
  root.scale = {s, s, s};
  // A tactical type takes precedence. With neither type the root is returned without children and
  // its name stays the bare prefix.
  if (const auto t = node.tacticalType()) {
    switch (*t) {
      case TacticalResourceType::timber: timber(root); break;
      case TacticalResourceType::hides: hides(root); break;
      case TacticalResourceType::ore: ore(root, palette); break;
    }
  } else if (const auto p = node.premiumType()) {
    switch (*p) {
      case PremiumResourceType::silk: silk(root); break;
      case PremiumResourceType::dyes: dyes(root); break;
      case PremiumResourceType::gems: gems(root, palette); break;
      case PremiumResourceType::gold: gold(root); break;
    }
  }
  return root;
}

}  // namespace tilora::app::MyRegionNodeBuilders
