// Resource props and tile markers: parts, counts and bounds per model, the
// palette colours they take, and which parts move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/region/region_color.hpp"
#include "app/region/region_node_primitives.hpp"
#include "app/region/region_resource_props.hpp"
#include "app/region/region_tile_markers.hpp"

namespace tilora::app {
namespace {

namespace B = MyRegionNodeBuilders;

// Defaults to the sunlit style, so a test names a style only where the theme colours matter to it.
MyRegionThemePalette propsPalette(MyRegionThemeStyle style = MyRegionThemeStyle::sunlit) {
  return MyRegionThemePalette::palette(style, FloatingIslandThemePreset::defaultTheme);
}

// Sums over a whole node tree: vertex and mesh counts, the box around the transformed vertices,
// and the names of nodes that carry a motion.
struct Totals {
  std::size_t vertices = 0;
  std::size_t meshes = 0;
  // The box starts inside out, with min at the largest float and max at the lowest, so the first
  // vertex replaces both corners. A tree without vertices keeps this inverted box.
  Bounds bounds{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}};
  std::vector<std::string> moving;
};

// Walks the tree once and folds each node into one result. The world transform handed to the
// callback puts vertices of nested parts into one common space, so the bounds describe the
// assembled model and not its separate parts.
Totals totals(const RegionNode& root) {
  Totals t;
  root.forEach([&](const RegionNode& n, const Transform& world) {
    // This comes before the mesh check, so a node that only groups others still counts as moving.
    // Unnamed nodes are listed as "part", because the tests look at whether the list is empty.
    if (n.motion) t.moving.push_back(n.name.empty() ? "part" : n.name);
    if (!n.mesh) return;
    ++t.meshes;
    t.vertices += n.mesh.mesh->vertexCount();
    for (const auto& p : n.mesh.mesh->positions) {
      const Vec3 w = world.apply(p);
      t.bounds.min = {std::min(t.bounds.min.x, w.x), std::min(t.bounds.min.y, w.y), std::min(t.bounds.min.z, w.z)};
      t.bounds.max = {std::max(t.bounds.max.x, w.x), std::max(t.bounds.max.y, w.y), std::max(t.bounds.max.z, w.z)};
    }
  });
  return t;
}

// One expected model: parts counts the direct children of the root, vertices covers the whole
// tree, and top is the highest y in the assembled prop.
struct PropCase {
  RegionalResourceNode resource;
  const char* name;
  std::size_t parts;
  std::size_t vertices;
  float top;
};

TEST(ResourceProps, PartsCountsAndBoundsPerResource) {
  // An n-segment cylinder has 4n + 2 vertices, drawn with the segments its
  // radius shows (48 at most); rounded boxes have 216, or 96 when their
  // chamfer is small enough for two steps; 6-segment spheres 14, flat
  // five-sided cones 30, flat pyramids 18, flat plinths 144.
  constexpr auto cylinder = [](std::size_t segments) { return 4 * segments + 2; };
  // Worked through for timber: 114 + 106 + 3 * 74 + 14 = 456 vertices. Hides come to 3 * 50 + 192
  // = 342, and gems to 144 + 18 = 162. A change in segment count or chamfer steps shows up here
  // even when the bounds stay the same.
  const PropCase cases[] = {
      {TacticalResourceType::timber, "ResourceProp_Timber", 6, cylinder(28) + cylinder(26) + 3 * cylinder(18) + 14,
       0.098f},
      {TacticalResourceType::hides, "ResourceProp_Hides", 5, 3 * cylinder(12) + 2 * 96, 0.22f},
      {TacticalResourceType::ore, "ResourceProp_Ore", 4, 216 + 3 * 30, 0.2f},
      {PremiumResourceType::silk, "ResourceProp_Silk", 3, 2 * cylinder(30) + cylinder(24), 0.192f},
      {PremiumResourceType::dyes, "ResourceProp_Dyes", 4, 2 * 34 + cylinder(22) + cylinder(20), 0.119f},
      {PremiumResourceType::gems, "ResourceProp_Gems", 2, 144 + 18, 0.28f},
      {PremiumResourceType::gold, "ResourceProp_Gold", 3, 3 * 216, 0.095f},
  };
  for (const auto& c : cases) {
    const RegionNode prop = B::buildResourceNodeProp(c.resource, propsPalette(), false);
    EXPECT_EQ(prop.name, c.name);
    EXPECT_EQ(prop.children.size(), c.parts) << c.name;
    const Totals t = totals(prop);
    EXPECT_EQ(t.vertices, c.vertices) << c.name;
    // Every prop stands on the tile top and stays near its own origin.
    EXPECT_NEAR(t.bounds.min.y, 0, 0.008f) << c.name;
    EXPECT_NEAR(t.bounds.max.y, c.top, 0.012f) << c.name;
    // The larger reach to either side of the origin. Only min needs abs: if max.x were negative,
    // min.x would lie even further from zero and decide the result.
    EXPECT_LT(std::max(std::abs(t.bounds.min.x), t.bounds.max.x), 0.2f) << c.name;
    EXPECT_LT(std::max(std::abs(t.bounds.min.z), t.bounds.max.z), 0.2f) << c.name;
  }
}

// Builds the same resource twice with only the last flag changed. The root's scale must carry the
// whole difference, 0.88 against 1, while children match pairwise in mesh, position and materials.
TEST(ResourceProps, WildPropDiffersOnlyInItsScale) {
  const RegionNode wild = B::buildResourceNodeProp(TacticalResourceType::timber, propsPalette(), true);
  RegionNode owned = B::buildResourceNodeProp(TacticalResourceType::timber, propsPalette(), false);
  EXPECT_EQ(wild.scale, (Vec3{0.88f, 0.88f, 0.88f}));
  EXPECT_EQ(owned.scale, (Vec3{1, 1, 1}));
  // The loop indexes both child lists with one counter, so unequal sizes have to stop the test
  // here.
  ASSERT_EQ(wild.children.size(), owned.children.size());
  for (std::size_t i = 0; i < wild.children.size(); ++i) {
    // Compares the pointers and not the vertex data: two separate builds must hand out the same
    // mesh object. Equal but freshly built geometry would fail.
    EXPECT_EQ(wild.children[i].mesh.mesh.get(), owned.children[i].mesh.mesh.get());
    EXPECT_EQ(wild.children[i].position, owned.children[i].position);
    EXPECT_EQ(wild.children[i].materials, owned.children[i].materials);
  }
}

// In both styles the first child follows the palette's cliff colour, light for ore and dark for
// gems, while the second keeps one fixed hex colour. Running two styles tells a palette lookup
// from a constant that happens to match one theme.
TEST(ResourceProps, OreAndGemsTakeTheCliffColoursOnly) {
  for (const auto style : {MyRegionThemeStyle::sunlit, MyRegionThemeStyle::tactical}) {
    const auto p = propsPalette(style);
    const RegionNode ore = B::buildResourceNodeProp(TacticalResourceType::ore, p, false);
    EXPECT_EQ(ore.children[0].materials[0]->diffuse, MyRegionColorHelper::color(p.cliffLightHex, 1));
    EXPECT_EQ(ore.children[1].materials[0]->diffuse, MyRegionColorHelper::color("#94A3B8", 1));
    const RegionNode gems = B::buildResourceNodeProp(PremiumResourceType::gems, p, false);
    EXPECT_EQ(gems.children[0].materials[0]->diffuse, MyRegionColorHelper::color(p.cliffDarkHex, 1));
    EXPECT_EQ(gems.children[1].materials[0]->diffuse, MyRegionColorHelper::color("#06B6D4", 1));
  }
}

// The six other resources must have no motion anywhere in their tree. For gems the second child
// must carry exactly the expected bob, so a change of its height or duration fails too.
TEST(ResourceProps, OnlyTheGemBobs) {
  for (const RegionalResourceNode r :
       {RegionalResourceNode(TacticalResourceType::timber), RegionalResourceNode(TacticalResourceType::hides),
        RegionalResourceNode(TacticalResourceType::ore), RegionalResourceNode(PremiumResourceType::silk),
        RegionalResourceNode(PremiumResourceType::dyes), RegionalResourceNode(PremiumResourceType::gold)})
    EXPECT_TRUE(totals(B::buildResourceNodeProp(r, propsPalette(), false)).moving.empty());
  const RegionNode gems = B::buildResourceNodeProp(PremiumResourceType::gems, propsPalette(), false);
  // The motion is dereferenced on the next line, so an empty one must end the test first.
  ASSERT_TRUE(gems.children[1].motion);
  EXPECT_EQ(*gems.children[1].motion, B::bobAction(0.018f, 1.6f));
}

// Sets just the edge direction and the kind; the remaining fields keep their defaults.
MyRegionFrontierContact contact(std::int64_t direction, MyRegionFrontierKind kind) {
  MyRegionFrontierContact c;
  c.directionIndex = direction;
  c.kind = kind;
  return c;
}

// Direction i stands at i * 60° around the tile centre, at a distance of 0.81406385. The checks
// cover the position, the turn and the colour of walls built from a mixed list of contacts.
TEST(TileMarkers, FrontierWallsSitOnTheSharedEdges) {
  using K = MyRegionFrontierKind;
  EXPECT_TRUE(B::buildFrontierMarkersNode({}).children.empty());
  // Children follow the order of the contacts, a spike right after its wall. That gives indices 0
  // and 1 for direction 0, 2 and 3 for direction 3, 4 for the ally, 5 for the neutral rival, and 6
  // and 7 for the rival at war.
  const RegionNode markers = B::buildFrontierMarkersNode(
      {contact(0, K::raider), contact(3, K::raider), contact(1, K::ally), contact(4, K::rivalNeutral), contact(7, K::rivalAtWar)});
  EXPECT_EQ(markers.name, "FrontierMarkers");
  // Two raider walls with spikes, two plain walls, one wall at 7 × 60° with a spike.
  ASSERT_EQ(markers.children.size(), 2u + 2u + 1u + 1u + 2u);
  const auto& eastWall = markers.children[0];
  EXPECT_NEAR(eastWall.position.x, 0.81406385f, 1e-6f);
  EXPECT_NEAR(eastWall.position.y, 0.032f, 1e-6f);
  EXPECT_EQ(markers.children[1].position.y, 0.1f);
  // The wall's length runs along the edge, perpendicular to its direction.
  const auto& seWall = markers.children[4];
  // The local z axis is the wall's length. After the wall's own turn it must have a zero dot
  // product with the 60° direction, which puts the wall across that direction.
  const Vec3 along = seWall.localTransform().applyDirection({0, 0, 1});
  EXPECT_NEAR(along.dot({std::cos(1.0471975f), 0, std::sin(1.0471975f)}), 0, 1e-5f);
  EXPECT_NEAR(seWall.position.z, std::sin(1.0471975f) * 0.81406385f, 1e-5f);
  // Direction 7 lies past a full turn: 7 * 60° = 420°, the same place as 60°, so x is about 0.407.
  // An index above 5 must still land on an edge.
  EXPECT_NEAR(markers.children[6].position.x, std::cos(7 * 1.0471975f) * 0.81406385f, 1e-5f);
  EXPECT_EQ(markers.children[0].materials[0]->diffuse, MyRegionColorHelper::color("#D62839", 1));
  EXPECT_FLOAT_EQ(markers.children[0].materials[0]->emissionIntensity, 0.72f);
  EXPECT_EQ(markers.children[4].materials[0]->diffuse, MyRegionColorHelper::color("#2EC4B6", 1));
}

TEST(TileMarkers, SourceRingIsTheTargetReticlesOuterOutlineOnly) {
  const RegionNode source = B::buildRangedTargetReticleNode(RangedAttackKind::mortar, false);
  const RegionNode target = B::buildRangedTargetReticleNode(RangedAttackKind::mortar, true);
  EXPECT_EQ(source.name, "RangedSourceRing");
  EXPECT_EQ(target.name, "RangedTargetReticle");
  EXPECT_EQ(source.categoryMask, kRegionDecorativeCategory);
  ASSERT_EQ(source.children.size(), 1u);
  ASSERT_EQ(target.children.size(), 4u);
  // Equal mesh key and materials mean that the source ring is the reticle's first child,
  // unchanged. Restyling one without the other breaks this.
  EXPECT_EQ(source.children[0].mesh.key, target.children[0].mesh.key);
  EXPECT_EQ(source.children[0].materials, target.children[0].materials);
  const auto& ring = target.children[2];
  EXPECT_EQ(ring.motion->channel, RegionMotion::Channel::scaleTo);
  EXPECT_FLOAT_EQ(ring.motion->first.x, 1.12f);
  EXPECT_TRUE(ring.materials[0]->doubleSided);
  EXPECT_FLOAT_EQ(ring.materials[0]->transparency, 0.92f);
  const auto& pointer = target.children[3];
  EXPECT_FLOAT_EQ(pointer.euler.x, kPi);
  EXPECT_EQ(*pointer.motion, B::bobAction(0.07f, 0.65f));
  // Turned upside down, the pointer's apex is its lowest point.
  const Bounds b = pointer.mesh.mesh->transformed(pointer.localTransform()).positionBounds();
  // The apex lies 0.24 below height 0.95, so at 0.71. Without the half turn about x it would be
  // the highest point instead.
  EXPECT_NEAR(b.min.y, 0.95f - 0.24f, 1e-5f);
  for (const auto& kid : target.children) EXPECT_EQ(kid.categoryMask, kRegionDecorativeCategory);
  EXPECT_EQ(target.children[0].materials[0]->diffuse, MyRegionColorHelper::color("#FB923C", 0.98f));
  // The attack kind picks the colour: mortar gives the orange above, this kind a blue. The alpha
  // belongs to the part, 0.98 for the first child and 0.88 for the second.
  EXPECT_EQ(B::buildRangedTargetReticleNode(RangedAttackKind::directionalBeamExplode, true).children[1].materials[0]->diffuse,
            MyRegionColorHelper::color("#38BDF8", 0.88f));
}

TEST(TileMarkers, HaloColourAndPulse) {
  const RegionNode ready = B::buildSelectionHaloNode(true);
  const RegionNode selected = B::buildSelectionHaloNode(false);
  EXPECT_EQ(ready.name, "SelectionHalo");
  EXPECT_EQ(ready.materials[0]->diffuse, MyRegionColorHelper::color("#6AD7FE", 0.96f));
  EXPECT_EQ(selected.materials[0]->diffuse, MyRegionColorHelper::color("#FDE68A", 0.96f));
  for (const auto* halo : {&ready, &selected}) {
    ASSERT_TRUE(halo->motion);
    EXPECT_EQ(halo->motion->channel, RegionMotion::Channel::opacityTo);
    EXPECT_FLOAT_EQ(halo->motion->first.x, 0.55f);
    EXPECT_FLOAT_EQ(halo->motion->second.x, 1);
    // Fixes the length of one full pulse, 1.3 in total, and leaves the split between the two
    // halves open.
    EXPECT_FLOAT_EQ(halo->motion->firstDuration + halo->motion->secondDuration, 1.3f);
    EXPECT_EQ(halo->motion->easing, RegionEasing::linear);
  }
  // The second vertex lies at z = 0.978, so the hexagon has a corner on the z axis and its flat
  // sides face along x.
  EXPECT_NEAR(ready.mesh.mesh->positions[1].z, 0.978f, 1e-6f);
}

// The halo reads on the light theme's pale tiles and the dark theme's deep
// ones: beside the hairline it carries a solid rim (triangles, a line is one
// pixel wide) in a dark tone and one in its own bright colour, both inside
// the hexagon's flat sides.
TEST(TileMarkers, HaloCarriesASolidDarkAndBrightRim) {
  // Weights the channels by how bright they look, with green counting most. The weights add up to
  // 1, so black gives 0 and white 1, the scale of the limits below.
  const auto luminance = [](const RegionNode& n) {
    const auto c = n.materials.at(0)->diffuse;
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
  };
  for (const bool ready : {true, false}) {
    const RegionNode halo = B::buildSelectionHaloNode(ready);
    std::vector<float> tones;
    for (const RegionNode& kid : halo.children) {
      ASSERT_TRUE(kid.mesh.mesh);
      EXPECT_FALSE(kid.mesh.mesh->isLines());
      EXPECT_EQ(kid.categoryMask, kRegionDecorativeCategory);
      tones.push_back(luminance(kid));
      const auto b = kid.mesh.mesh->bounds();
      // A hexagon with corner radius 0.978 has its flat sides at 0.978 * 0.866, about 0.847, from
      // the centre. The rim must stay strictly inside that.
      EXPECT_LT(b.max.x, 0.978f * std::sqrt(3.0f) / 2) << "the rim pokes out of the hexagon";
    }
    // Also guards the lines below, since min_element on an empty list returns end, which must not
    // be dereferenced. With exactly two tones, the two limits mean one dark and one bright band,
    // in either order.
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_LT(*std::min_element(tones.begin(), tones.end()), 0.1f) << "no dark band";
    EXPECT_GT(*std::max_element(tones.begin(), tones.end()), 0.6f) << "no bright band";
  }
}

}  // namespace
}  // namespace tilora::app
