// Assembled models: bounds and draw counts per model and tier, faces of the
// island's closed shapes pointing out after placement, crease lines, the
// instance tables of the props and the sharing of meshes and materials.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/region/models/biome_props.hpp"
#include "app/region/models/model_resources.hpp"
#include "app/region/models/region_tile_context.hpp"
#include "app/region/models/structure_models.hpp"
#include "app/region/models/tile_assembly.hpp"
#include "app/region/models/unit_models.hpp"
#include "app/region/region_color.hpp"
#include "tests/app/region/model_test_helpers.hpp"

namespace tilora::region {
namespace {

using app::Vec3;
using testing::sunlitPalette;

// Every triangle of the mesh faces away from `centre`, and its stored normal
// agrees with its winding.
void expectOutward(const app::Mesh& mesh, Vec3 centre, const std::string& what) {
  // Faults are counted and reported once at the end, so a broken mesh gives one failure with a
  // number instead of one per triangle. A single triangle can add two, one for each check.
  std::size_t wrong = 0, seen = 0;
  for (const auto& subset : mesh.subsets) {
    for (std::size_t i = 0; i + 2 < subset.indices.size(); i += 3) {
      const Vec3 a = mesh.positions[subset.indices[i]];
      const Vec3 b = mesh.positions[subset.indices[i + 1]];
      const Vec3 c = mesh.positions[subset.indices[i + 2]];
      // The cross product of two edges points to the side from which the corners run
      // counter-clockwise. Its length is twice the triangle's area.
      const Vec3 n = (b - a).cross(c - a);
      // Skips triangles whose cross product is shorter than 1e-6, since rounding alone would
      // decide where those point.
      if (n.dot(n) < 1e-12f) continue;
      ++seen;
      const Vec3 out = (a + b + c) * (1.0f / 3) - centre;
      // The vector from the centre to the triangle's midpoint stands for "outside". This holds for
      // convex shapes with the centre inside them; a face lying in a plane through the centre
      // gives 0 and counts as wrong.
      if (n.dot(out) <= 0) ++wrong;
      // Only the normal of the first corner is tested, and it must lie on the same side as the
      // winding.
      if (n.dot(mesh.normals[subset.indices[i]]) <= 0) ++wrong;
    }
  }
  // An empty mesh has no wrong triangle either, so at least one must have been judged.
  EXPECT_GT(seen, 0u) << what;
  EXPECT_EQ(wrong, 0u) << what;
}

TileContent assembled(RegionModelNode model, RegionSceneContent& content) {
  // The model is hung under a root named like a tile, since assembleTile works on a tile's root.
  // Instanced parts end up in `content`, the rest in the returned tile.
  RegionModelNode root("hex:0,0");
  root.add(std::move(model));
  return assembleTile(root, content);
}

TEST(ModelAssembly, BoundsAndDrawsPerModelAndTier) {
  struct Case {
    const char* what;
    RegionModelNode model;
    // Parts that move are kept out of the merged static mesh and counted here. The bounds below
    // therefore leave them out.
    std::size_t animated;
    std::size_t staticDraws;  // the matte slot plus one per other surface
    float bottom, top;        // lowest and highest static point
  };
  const auto sun = sunlitPalette();
  // For the artillery rows: at a tilt of 30 degrees, half the barrel's length adds sin 30 = 0.5 of
  // itself to the height, and the radius adds cos 30, which equals sin 60. For t1 that is 0.5 +
  // 0.095 + 0.076, about 0.671.
  const float sin60 = std::sqrt(3.0f) / 2;
  // The loop variable is a non-const reference because the body moves the model out of its case.
  // After that only the numbers and the name of the case may be read.
  for (Case& c : std::vector<Case>{
           // Flagpole top: roof height + keep + 0.18 + half the pole.
           {"citadel t1", buildHomeBaseNode(1, sun, "#FF0000"), 1, 2, 0, 0.43f + 0.54f + 0.18f + 0.12f},
           {"citadel t3", buildHomeBaseNode(3, sun, "#FF0000"), 2, 2, 0, 1.61f + 0.12f},
           // Awning stripes tilt by 0.24 about x.
           {"market t1", buildMarketNode(1, sun, "#FF0000"), 0, 1, 0,
            0.39f + 0.27f * std::sin(0.24f) + 0.015f * std::cos(0.24f)},
           {"market t3", buildMarketNode(3, sun, "#FF0000"), 0, 1, 0, 0.58f + 0.24f},
           // The back wall sinks 0.02·Hs into the tile; pool and fall are glass.
           {"spring t1", buildSpringNode(1, sun, "#FF0000"), 4, 2, -0.02f * 0.66f, 0.98f * 0.66f},
           {"spring t3", buildSpringNode(3, sun, "#FF0000"), 5, 2, -0.02f * 0.94f, 0.98f * 0.94f},
           {"vanguard t1", buildVanguardUnitNode(1, sun, "#FF0000"), 0, 3, 0, 0.49f + 0.05f},
           {"vanguard t3", buildVanguardUnitNode(3, sun, "#FF0000"), 0, 4, 0, 0.49f + 0.07f},
           {"archer t1", buildArcherUnitNode(1, sun, "#FF0000"), 0, 2, 0.0005f, 0.39f + 0.07f},
           {"archer t3", buildArcherUnitNode(3, sun, "#FF0000"), 1, 2, 0.0005f, 0.39f + 0.07f},
           {"medic t3", buildMedicUnitNode(3, sun, "#FF0000"), 1, 2, 0.0005f, 0.5f + 0.07f},
           // The fins reach 0.03 below the stand; the spire tops out at S + 0.11.
           {"siphon t1", buildSiphonNode(1, sun), 2, 2, 0, 0.9f + 0.11f},
           {"siphon t3", buildSiphonNode(3, sun), 4, 2, -0.03f, 1.34f + 0.11f},
           {"beam t1", buildBeamNode(1, sun), 1, 2, 0, 0.69f + 0.16f},
           {"beam t3", buildBeamNode(3, sun), 2, 3, 0, 1.03f + 0.16f},
           // Barrel tip: deck, pivot, half the tilted barrel and its radius.
           {"artillery t1", buildArtilleryNode(1, sun), 0, 3, 0, 0.24f + 0.04f + 0.22f + 0.19f * 0.5f + 0.088f * sin60},
           {"artillery t3", buildArtilleryNode(3, sun), 0, 3, 0, 0.32f + 0.04f + 0.22f + 0.26f * 0.5f + 0.068f * sin60},
       }) {
    // Created anew for each case, so the check for empty prototypes below speaks about this model
    // alone.
    RegionSceneContent content;
    const auto tile = assembled(std::move(c.model), content);
    const auto bounds = tile.staticMesh.mesh.positionBounds();
    EXPECT_EQ(tile.animated.size(), c.animated) << c.what;
    EXPECT_EQ(tile.staticMesh.drawCount(), c.staticDraws) << c.what;
    EXPECT_NEAR(bounds.min.y, c.bottom, 1e-3) << c.what;
    EXPECT_NEAR(bounds.max.y, c.top, 1e-3) << c.what;
    // Parts of different colours share the one matte material because the colour sits on the
    // vertices. A missing entry would shift the colours of the vertices after it.
    EXPECT_EQ(tile.staticMesh.mesh.colors.size(), tile.staticMesh.mesh.vertexCount()) << c.what;
    EXPECT_NE(std::find(tile.staticMesh.materials.begin(), tile.staticMesh.materials.end(), matteVertexColorMaterial()),
              tile.staticMesh.materials.end())
        << c.what;
    EXPECT_TRUE(content.prototypes.empty());
    EXPECT_TRUE(tile.castsShadow);
  }
}

MyRegionTileSnapshot meshOwnedTile(std::uint64_t seed = 5) {
  // An owned desert tile raised by 0.3. Tests change single fields on top of it, and the seed is a
  // parameter so that several tiles can differ.
  MyRegionTileSnapshot tile;
  tile.affiliation = MyRegionTileAffiliation::owned;
  tile.lr = 8;
  tile.lrElevation = 0.3f;
  tile.seed = seed;
  tile.biome = TerrainBiome::desert;
  return tile;
}

TEST(ModelAssembly, IslandBaseIsOneDrawAndItsClosedShapesFaceOut) {
  const auto tile = meshOwnedTile();
  const auto base = buildFloatingHexBase(tile, sunlitPalette());
  RegionSceneContent content;
  const auto built = assembled(base, content);
  // Cap, body, cliffs and boulders differ in colour but not in surface, so they merge into a
  // single draw.
  EXPECT_EQ(built.staticMesh.drawCount(), 1u);
  EXPECT_EQ(built.lines.segmentCount(), 6u * 2);  // two strata rings
  const auto bounds = built.staticMesh.mesh.positionBounds();
  // The top of the island lies at y = 0, the level on which the models are placed. The reach of
  // 0.99 along z is the full radius, because a corner of the hexagon points that way.
  EXPECT_NEAR(bounds.max.y, 0, 1e-5);
  EXPECT_NEAR(bounds.max.z, 0.99f, 1e-4);
  // Underside at −0.54, lower frustum's tip at −0.54 − 0.75 − 0.29.
  EXPECT_NEAR(bounds.min.y, -0.54f - 0.75f - 0.29f, 1e-4);

  struct Part {
    const char* name;
    // A point inside the part, written in the coordinates of the whole island. It has to be
    // updated when the part is moved, or faces may seem to point inwards.
    Vec3 centre;
  };
  for (const Part& p : {Part{"cap", {0, -0.07f, 0}}, Part{"body", {0, -0.34f, 0}},
                        Part{"cliffUpper", {0, -0.54f - 0.23f, 0}}, Part{"cliffLower", {0.02f, -0.54f - 0.75f, -0.02f}},
                        Part{"boulder0", {0.46f + 0.06f, -0.54f - 0.24f, 0.24f - 0.06f}}}) {
    // Each part alone, placed as in the island.
    RegionModelNode only = testing::child(base, p.name);
    // Cliffs and boulders are children of "FloatingUnderside", and picking them out by name loses
    // that parent's offset. The holder puts it back; for cap and body it stays at zero.
    // rfind(text, 0) == 0 asks whether the name starts with the text.
    RegionModelNode holder("holder");
    if (std::string(p.name).rfind("cliff", 0) == 0 || std::string(p.name).rfind("boulder", 0) == 0) {
      holder.position = testing::child(base, "FloatingUnderside").position;
    }
    holder.add(std::move(only));
    expectOutward(flattenForPreview(holder).mesh, p.centre, p.name);
  }
}

// Every convex part of every model, placed as in its model, faces away from
// its own centre.
void expectPartsOutward(const RegionModelNode& node, const app::Transform& parent, const std::string& model) {
  // Position, turn and scale are composed into a local transform and put behind the parent's, so
  // offsets and scales add up on the way down the tree.
  const auto frame = parent * app::Transform::compose({node.position[0], node.position[1], node.position[2]},
                                                      {node.euler[0], node.euler[1], node.euler[2]},
                                                      {node.scale[0], node.scale[1], node.scale[2]});
  // A torus is left out because the triangles around its hole face its centre, which the outward
  // test would count as wrong.
  if (node.shape && !std::holds_alternative<HexOutlineShape>(*node.shape) &&
      !std::holds_alternative<TorusShape>(*node.shape)) {
    Vec3 centre{0, 0, 0};
    // A pyramid has its origin in the base, while the other shapes are centred on theirs. Its
    // centre of mass lies a quarter of the height up; with the origin itself, the base would give
    // a dot product of 0 and fail.
    if (const auto* pyramid = std::get_if<PyramidShape>(&*node.shape)) centre.y = pyramid->height / 4;
    const auto mesh = meshFor(*node.shape, node.flatShaded).mesh->transformed(frame);
    // The centre goes through the same transform as the mesh, so the two still belong together
    // after any placement.
    expectOutward(mesh, frame.apply(centre), model + "/" + node.name);
  }
  // Runs for nodes without a shape too, since groups carry the parts below them.
  for (const auto& child : node.children) expectPartsOutward(child, frame, model);
}

TEST(ModelAssembly, EveryConvexPartFacesOutAfterPlacement) {
  const auto sun = sunlitPalette();
  for (std::int64_t t = 1; t <= 3; ++t) {
    for (const auto& model :
         {buildHomeBaseNode(t, sun, "#F00"), buildMarketNode(t, sun, "#F00"), buildSpringNode(t, sun, "#F00"),
          buildVanguardUnitNode(t, sun, "#F00"), buildArcherUnitNode(t, sun, "#F00"), buildMedicUnitNode(t, sun, "#F00"),
          buildSiphonNode(t, sun), buildBeamNode(t, sun), buildArtilleryNode(t, sun)}) {
      expectPartsOutward(model, app::Transform::identity(), model.name);
    }
  }
  // The casts need the biome enumeration to have the values 0 to 6. The seed changes along with
  // the biome, so seven different tiles are covered.
  for (int b = 0; b < 7; ++b) {
    auto tile = meshOwnedTile(static_cast<std::uint64_t>(b));
    tile.biome = static_cast<TerrainBiome>(b);
    for (auto affiliation : {MyRegionTileAffiliation::owned, MyRegionTileAffiliation::wild}) {
      tile.affiliation = affiliation;
      expectPartsOutward(buildTileNode(tile, sun, "#F00"), app::Transform::identity(), "tile");
    }
  }
}

TEST(ModelAssembly, MotionsBecomeTheScenesLoops) {
  using Channel = app::RegionMotion::Channel;
  const auto citadel = toRegionNode(buildHomeBaseNode(3, sunlitPalette(), "#F00"));
  const auto& flag = *citadel.find("flagGroup");
  ASSERT_TRUE(flag.motion);
  // rotateTo gives absolute angles: the flag swings to 0.18 and then to -0.18, and repeats.
  EXPECT_EQ(flag.motion->channel, Channel::rotateTo);
  EXPECT_FLOAT_EQ(flag.motion->first.y, 0.18f);
  EXPECT_FLOAT_EQ(flag.motion->second.y, -0.18f);
  EXPECT_FLOAT_EQ(flag.motion->secondDuration, 1.1f);
  EXPECT_EQ(*citadel.find("crystal")->motion, app::RegionMotion::bob(0.035f, 1.5f));

  const auto siphon = toRegionNode(buildSiphonNode(2, sunlitPalette()));
  const auto& even = *siphon.find("ring0")->motion;
  const auto& odd = *siphon.find("ring1")->motion;
  // rotateBy is relative. A full turn ends where it began, so the loop needs no way back, and its
  // second leg has a duration of 0. Neighbouring rings turn in opposite directions.
  EXPECT_EQ(even.channel, Channel::rotateBy);
  EXPECT_EQ(even.easing, app::RegionEasing::linear);
  EXPECT_NEAR(even.first.y, 2 * kPi, 1e-5);
  EXPECT_NEAR(odd.first.y, -2 * kPi, 1e-5);
  EXPECT_FLOAT_EQ(even.secondDuration, 0);

  const auto spring = toRegionNode(buildSpringNode(1, sunlitPalette(), "#F00"));
  const auto& shimmer = *spring.find("spillStream")->motion;
  EXPECT_EQ(shimmer.channel, Channel::opacityTo);
  // An opacity needs a single number, which travels in the x part of the vector; the stream fades
  // between 0.76 and 0.96.
  EXPECT_FLOAT_EQ(shimmer.first.x, 0.76f);
  EXPECT_FLOAT_EQ(shimmer.second.x, 0.96f);
  EXPECT_TRUE(spring.find("backWall")->castsShadow);
  EXPECT_FALSE(spring.find("waterfall")->castsShadow);
  EXPECT_LT(spring.find("pool")->materials[0]->transparency, 1);
  EXPECT_TRUE(spring.find("pool")->materials[0]->doubleSided);
}

TEST(ModelAssembly, CitadelKeepCarriesItsCreaseLines) {
  RegionSceneContent content;
  const auto tile = assembled(buildHomeBaseNode(1, sunlitPalette(), "#FF0000"), content);
  // Only a lower bound, so other parts of the citadel may add lines of their own.
  EXPECT_GE(tile.lines.segmentCount(), 12u);
  EXPECT_NEAR(tile.lines.colors[0].a, 0.16f, 1e-6);
  const auto node = toRegionNode(buildHomeBaseNode(1, sunlitPalette(), "#FF0000"));
  const auto* keep = node.find("keep");
  // These two checks stop the test on failure, because the lines after them use the pointer and
  // the first child.
  ASSERT_NE(keep, nullptr);
  ASSERT_EQ(keep->children.size(), 1u);
  // The crease lines hang below the keep as a child of their own, marked as decoration by its
  // category.
  EXPECT_EQ(keep->children[0].categoryMask, app::kRegionDecorativeCategory);
}

TEST(ModelAssembly, ForestPropsBecomeInstancesInSceneCoordinates) {
  MyRegionTileSnapshot tile;
  tile.biome = TerrainBiome::forestAndJungle;
  RegionModelNode root("hex:1,2");
  // The root is moved away from the origin on purpose. Instances left in the tile's own
  // coordinates would then miss the expected positions below.
  root.position = {2, 0.5f, -1};
  root.add(buildBiomePropsNode(tile, sunlitPalette(), false));
  RegionSceneContent content;
  const auto built = assembleTile(root, content);
  // All parts of these props are instanced, so nothing is left to merge into the tile's static
  // mesh.
  EXPECT_TRUE(built.staticMesh.empty());
  std::size_t instances = 0, swaying = 0;
  for (const auto& [key, prototype] : content.prototypes) {
    for (const auto& entry : prototype.instances) {
      ++instances;
      // The motion is stored per instance and not on the prototype, so it is counted entry by
      // entry. Five pines with three swaying cones each make the 15 below; trunks and boulder
      // stand still.
      if (entry.motion) ++swaying;
      EXPECT_EQ(entry.tileName, "hex:1,2");
    }
  }
  EXPECT_EQ(instances, 5u * 4u + 1u);  // five pines of a trunk and three cones, one boulder
  EXPECT_EQ(swaying, 15u);
  // Trunks share one prototype across the five trees; the cones split by
  // size and by the three foliage colours.
  const auto boulderColor = app::MyRegionColorHelper::color(sunlitPalette().cliffLightHex, 1);
  bool boulderSeen = false;
  for (const auto& [key, prototype] : content.prototypes) {
    // The boulder is recognised by its colour, because the test does not know the prototype's key.
    // The flag makes sure that one was really found.
    if (!(prototype.material->diffuse == boulderColor)) continue;
    boulderSeen = true;
    const auto at = prototype.instances[0].transform.translationPart();
    // The tile's position (2, 0.5, -1) plus the boulder's place within the tile, (0.46, 0.05,
    // 0.24).
    EXPECT_NEAR(at.x, 2.46f, 1e-5);
    EXPECT_NEAR(at.y, 0.55f, 1e-5);
    EXPECT_NEAR(at.z, -0.76f, 1e-5);
  }
  EXPECT_TRUE(boulderSeen);
}

TEST(ModelAssembly, AnInstancedPartCastsAShadowOnlyWhenItsNodeDoes) {
  RegionModelNode root("hex:0,0");
  RegionModelNode props("props");
  // This flag on the group is enough for the parts below it to become instances.
  props.instanced = true;
  const auto leaf = standardMaterial("#6AA54B", 0.72f);
  props.add(makePart("frond", BoxShape{0.08f, 0.018f, 0.26f, 0.004f}, leaf, {0.1f, 0.4f, 0}, true));
  props.add(makePart("frond", BoxShape{0.08f, 0.018f, 0.26f, 0.004f}, leaf, {-0.1f, 0.4f, 0}, true));
  // The same box and material lying on the ground, casting none.
  props.add(makePart("mat", BoxShape{0.08f, 0.018f, 0.26f, 0.004f}, leaf, {0, 0.01f, 0.2f}, false));
  // The shadow argument is left out here, and the part then casts none, as the totals below
  // confirm.
  props.add(makePart("reed", CylinderShape{0.014f, 0.18f, 0}, standardMaterial("#626F3F", 0.78f), {0.3f, 0.09f, 0}));
  root.add(std::move(props));
  RegionSceneContent content;
  assembleTile(root, content);
  std::size_t casting = 0, plain = 0;
  for (const auto& [key, prototype] : content.prototypes) {
    (prototype.castsShadow ? casting : plain) += prototype.instances.size();
    if (prototype.castsShadow) {
      EXPECT_EQ(prototype.instances.size(), 2u) << key;  // the two fronds
    }
  }
  EXPECT_EQ(casting, 2u);
  EXPECT_EQ(plain, 2u);
  // Fronds and mat have the same box and material, but the shadow setting separates them: one
  // prototype for the two fronds, one for the mat and one for the reed.
  EXPECT_EQ(content.prototypes.size(), 3u);
}

TEST(ModelAssembly, InstanceTablesRebuildEveryInstanceTransform) {
  MyRegionSceneSnapshot snapshot;
  for (int b = 0; b < 7; ++b) {
    for (std::uint64_t seed = 0; seed < 6; ++seed) {
      // Seven biomes with six seeds each give 42 tiles. Odd seeds go to the surrounding tiles and
      // even ones to the main list, so instances from both lists are covered.
      auto tile = meshOwnedTile(seed);
      tile.biome = static_cast<TerrainBiome>(b);
      tile.coordinate = HexCoordinate(b, static_cast<std::int64_t>(seed));
      tile.worldX = static_cast<float>(b) * 1.8f;
      tile.worldZ = static_cast<float>(seed) * 1.6f;
      (seed % 2 ? snapshot.surroundingTiles : snapshot.tiles).push_back(tile);
    }
  }
  const auto content = buildRegionContent(snapshot, sunlitPalette());
  std::size_t checked = 0;
  for (const auto& [key, prototype] : content.prototypes) {
    const auto table = instanceTableOf(prototype);
    // Table and instances are compared by the same index below, so unequal lengths have to stop
    // the test here.
    ASSERT_EQ(table.size(), prototype.instances.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
      // A table entry holds only a position, angles and a scale. Composing them again shows
      // whether taking the matrix apart lost something, such as a skew from scaling a turned part
      // unevenly.
      const auto rebuilt = app::Transform::compose(table[i].position, table[i].euler, table[i].scale);
      for (std::size_t k = 0; k < 12; ++k) {
        ASSERT_NEAR(rebuilt.m[k], prototype.instances[i].transform.m[k], 1e-4) << key << " #" << i << " m" << k;
      }
      ++checked;
    }
  }
  // Guards against passing with few or no instances, in which case the loops above would have
  // checked next to nothing.
  EXPECT_GT(checked, 200u);
}

TEST(ModelAssembly, EqualTilesShareMeshesMaterialsAndPrototypes) {
  RegionSceneContent content;
  const auto palette = sunlitPalette();
  auto first = meshOwnedTile(3);
  first.biome = TerrainBiome::grassland;
  // The second tile differs only in coordinate and place. The equal seed matters, because it
  // selects the props and thereby the meshes.
  auto second = first;
  second.coordinate = HexCoordinate(1, 0);
  second.worldX = 1.78f;
  // The cache is shared by the whole process, and earlier tests may have filled it. Only the
  // change in the counter can be tested, and the first tile may well add no miss at all.
  const auto meshMisses = app::RegionMeshCache::shared().misses();
  const auto a = assembleTile(buildTileNode(first, palette, "#FF0000"), content);
  const std::size_t prototypes = content.prototypes.size();
  const auto missesAfterFirst = app::RegionMeshCache::shared().misses();
  const auto b = assembleTile(buildTileNode(second, palette, "#FF0000"), content);
  EXPECT_EQ(app::RegionMeshCache::shared().misses(), missesAfterFirst);  // nothing new to build
  EXPECT_GE(missesAfterFirst, meshMisses);
  EXPECT_EQ(content.prototypes.size(), prototypes);
  // Both tiles put the same number of instances into each prototype, so every total must be even.
  // An odd one would mean that a part of one tile had landed elsewhere.
  for (const auto& [key, prototype] : content.prototypes) EXPECT_EQ(prototype.instances.size() % 2, 0u) << key;
  EXPECT_EQ(a.staticMesh.mesh.vertexCount(), b.staticMesh.mesh.vertexCount());
  EXPECT_EQ(a.staticMesh.materials, b.staticMesh.materials);
}

TEST(ModelAssembly, EqualParametersGiveTheSameMeshAndMaterialObjects) {
  const auto a = meshFor(BoxShape{0.1f, 0.2f, 0.3f, 0.01f}, false);
  const auto b = meshFor(BoxShape{0.1f, 0.2f, 0.3f, 0.01f}, false);
  // A difference of 0.01 in one dimension has to give another mesh; a key with rounded sizes would
  // mix the two up.
  const auto c = meshFor(BoxShape{0.1f, 0.2f, 0.31f, 0.01f}, false);
  const auto flat = meshFor(SphereShape{0.1f, 6}, true);
  const auto smooth = meshFor(SphereShape{0.1f, 6}, false);
  // Addresses are compared, not contents: equal parameters must return the very same object, which
  // lets parts share it.
  EXPECT_EQ(a.mesh.get(), b.mesh.get());
  EXPECT_NE(a.mesh.get(), c.mesh.get());
  EXPECT_NE(flat.mesh.get(), smooth.mesh.get());
  EXPECT_EQ(app::RegionMeshCache::shared().find(a.key).mesh.get(), a.mesh.get());
  EXPECT_EQ(materialRefFor(standardMaterial("#FF0000", 0.5f)), materialRefFor(standardMaterial("#FF0000", 0.5f)));
  EXPECT_NE(materialRefFor(standardMaterial("#FF0000", 0.5f)), materialRefFor(standardMaterial("#FF0000", 0.5f, 0.6f)));
  EXPECT_NE(materialRefFor(standardMaterial("#FF0000", 0.5f)),
            materialRefFor(translucent(standardMaterial("#FF0000", 0.5f), 0.8f)));
  // Equal materials built apart are one object of the shared cache too.
  EXPECT_EQ(materialRefFor(standardMaterial("#00FF00", 0.3f)),
            app::regionMaterial(app::RegionMaterial::standard("#00FF00", 0.3f)));
}

TEST(ModelAssembly, RegionContentCountsDrawsAndBatchesLines) {
  MyRegionSceneSnapshot snapshot;
  snapshot.factionColorHex = "#2EC4B6";
  for (int i = 0; i < 6; ++i) {
    // Index and seed rise together, so the six owned tiles have six different biomes and seeds.
    auto tile = meshOwnedTile(static_cast<std::uint64_t>(i));
    tile.coordinate = HexCoordinate(i, 0);
    tile.worldX = 1.78f * static_cast<float>(i);
    tile.biome = static_cast<TerrainBiome>(i);
    snapshot.tiles.push_back(tile);
  }
  auto wild = meshOwnedTile(9);
  wild.affiliation = MyRegionTileAffiliation::wild;
  wild.coordinate = HexCoordinate(0, 1);
  snapshot.surroundingTiles.push_back(wild);
  const auto content = buildRegionContent(snapshot, sunlitPalette());
  const auto stats = content.stats();
  EXPECT_EQ(stats.tiles, 7u);
  // The static draws are added up tile by tile so that the total can be split into its three
  // sources below.
  std::size_t tileDraws = 0;
  for (const auto& tile : content.tiles) tileDraws += tile.staticMesh.drawCount();
  EXPECT_EQ(tileDraws, 7u);  // the bare islands are all matte
  // One draw for each static slot, one for each prototype regardless of its number of instances,
  // and a single one for the lines of all tiles together.
  EXPECT_EQ(stats.drawCalls, tileDraws + content.prototypes.size() + 1);
  // Six outlines and two strata per owned tile, one outline for the wild one.
  EXPECT_EQ(stats.lineSegments, 6u * (6 * 3) + 6u);
  // The first tile's first line is its upper stratum.
  EXPECT_NEAR(content.lines.positions[0].x - content.tiles[0].position.x, 0.958f * std::cos(kPi / 6), 1e-4);
}

TEST(ModelAssembly, SharedContextBringsEveryPieceAsPlacedSceneNodes) {
  auto tile = meshOwnedTile();
  // Switches on every extra a tile can show in this test, so that badge, halo, unit, citadel,
  // resource and frontier meet on a single tile.
  tile.lr = 6;
  tile.isSelected = true;
  tile.combatUnit = CombatUnitState(CombatUnitType::beam, 2);
  tile.isHomeBase = true;
  tile.resourceNode = RegionalResourceNode(PremiumResourceType::gems);
  tile.frontierContacts.push_back(MyRegionFrontierContact{});
  RegionSceneContent content;
  const auto built = assembleTile(buildTileNode(tile, sunlitPalette(), "#FF0000", sharedTileBuildContext()), content);
  std::vector<std::string> names;
  for (const auto& overlay : built.overlays) names.push_back(overlay.name);
  // The frontier walls are static and merge into the tile; the badge joins
  // the instance table of its image; the halo and the prop's bobbing stone
  // stay nodes.
  EXPECT_EQ(names, (std::vector<std::string>{kResourcePropName, kSelectionHaloName}));
  std::size_t badges = 0;
  for (const auto& [key, prototype] : content.prototypes) {
    for (const auto& entry : prototype.instances) {
      // Only badges turn towards the camera here, so this flag picks them out from the instances
      // of the props.
      if (!entry.billboard) continue;
      ++badges;
      // With the elevation of 0.3 the badge floats at 0.1 + 1.04 + 0.3 = 1.44.
      EXPECT_NEAR(entry.transform.translationPart().y, 0.1f * 1 + 1.04f + tile.lrElevation, 1e-5);
      EXPECT_FALSE(prototype.material->textureKey.empty());
    }
  }
  EXPECT_EQ(badges, 1u);
  const auto& prop = built.overlays[0];
  EXPECT_NEAR(prop.position.x, 0.5f, 1e-6);
  EXPECT_NEAR(prop.scale.x, 0.84f, 1e-6);
  // The prop's first child must hold something, either a mesh of its own or further children.
  EXPECT_FALSE(prop.children[0].children.empty() && !prop.children[0].mesh);
  // No model files ship: the citadel and the obelisk are procedural.
  EXPECT_FALSE(built.staticMesh.empty());
  EXPECT_NE(std::find_if(built.animated.begin(), built.animated.end(),
                         [](const AnimatedPart& p) { return p.name == "tip"; }),
            built.animated.end());
}

TEST(ModelAssembly, ExternalPiecesStayAsSceneNodes) {
  // Only the badge hook is set. The other pieces have no builder in this context, so a single
  // overlay is expected.
  RegionTileBuildContext context;
  context.lrBadge = [](const MyRegionTileSnapshot&, float y, bool) {
    RegionModelNode holder(kLRBadgeName);
    auto badge = std::make_shared<app::RegionNode>();
    badge->name = "LRBadge";
    badge->position = {0, y, 0};
    badge->billboard = true;
    // A finished scene node is attached to the holder as it is, without passing through the model
    // shapes.
    holder.external = std::move(badge);
    return holder;
  };
  auto tile = meshOwnedTile();
  // assembleTile takes the content by reference, and dereferencing the pointer supplies one that
  // lives until the end of this statement. The test looks only at the returned tile.
  const auto built = assembleTile(buildTileNode(tile, sunlitPalette(), "#FF0000", context), *std::make_unique<RegionSceneContent>());
  ASSERT_EQ(built.overlays.size(), 1u);
  ASSERT_EQ(built.overlays[0].children.size(), 1u);
  EXPECT_TRUE(built.overlays[0].children[0].billboard);
  // The height handed to the hook by buildTileNode has to arrive unchanged in the assembled
  // overlay.
  EXPECT_NEAR(built.overlays[0].children[0].position.y, 0.44f, 1e-6);
}

}  // namespace
}  // namespace tilora::region
