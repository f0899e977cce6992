// The region scene's Qt Quick side without a GPU: the draw rows the
// controller's sink calls leave behind (tiles merged by chunk, merged
// instance tables, clouds with their fades and reveals), the baked meshes
// leaving the cache with their rows, the breathing offsets and moving parts,
// the resolved style and playback of an item in no window.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <cmath>
#include <optional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/region/region_instancing.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "core/base/random.hpp"
#include "app/region/scene/region_scene_item.hpp"
#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::FakeRegionHost;
using testing::fogAt;
using testing::regionOf;
using testing::tileAt;

// Runs the real controller against a real item and a fake host, with no window, and checks the
// rows and tables that result. A scene test edits host.snapshot or host.settings, calls resync()
// and then reads rows(): the controller passes what changed to the item as its sink, and commit()
// settles it into the draw list. Meshes and instance tables live in shared registries, so a key
// copied before a change can be looked up afterwards to see whether the old data was dropped. The
// motion tests feed hand-built nodes to a draw list or an item directly. The last test compares a
// scene synced many times with one built afresh, using a text description of each row.
struct ItemScene {
  FakeRegionHost host;
  RegionSceneItem item;
  // Filled in the constructor body, once the host holds its snapshot. Declared last, so it is
  // destroyed before the item and the host it was built with.
  std::optional<RegionSceneController> controller;

  // The snapshot must be in the host before attach(), because the first build treats its clouds
  // differently: they appear at once, while clouds added by a later sync fade in. The rows can be
  // read only after the commit.
  explicit ItemScene(MyRegionSceneSnapshot start) {
    host.snapshot = std::move(start);
    controller.emplace(host, item);
    controller->attach(item, MyRegionThemeStyle::sunlit);
    item.drawList().commit();
  }
  // Syncs whatever the host holds now, settings included. Rows and tables may be replaced, so
  // tests copy keys and node ids beforehand and fetch row pointers again afterwards.
  void resync() {
    controller->syncFromViewModel(MyRegionThemeStyle::sunlit);
    item.drawList().commit();
  }
  RegionSceneDrawList& rows() { return item.drawList(); }
  // The tiles a pick can name: rows of their own, or merged rows whose
  // chunk names the tile at its centre.
  std::set<std::string> pickableNames() {
    // A set, because several rows can name the same tile: a chunk has one merged row per material,
    // and each of them is asked about the same centres.
    std::set<std::string> names;
    for (const auto& row : rows().items()) {
      if (!row.pickable) continue;
      if (!row.tileName.empty()) names.insert(row.tileName);
      if (row.chunk.empty()) continue;
      // Only centres of tiles now in the snapshot are tried, so call this when snapshot and rows
      // agree, that is after a resync.
      for (const auto& tile : host.snapshot.tiles) {
        const QString name = rows().tileNameAt(QString::fromStdString(row.chunk), tile.worldX, tile.worldZ);
        if (!name.isEmpty()) names.insert(name.toStdString());
      }
    }
    return names;
  }
  // A non-empty instanceKey marks a row drawn once per entry of its table. That covers decoration,
  // level badges and clouds at rest alike, so the tests that count decoration use regions without
  // fog. The pointers lead into the list's own rows and are meant to be used before the next
  // commit.
  std::vector<const RegionDrawItem*> prototypeRows() {
    std::vector<const RegionDrawItem*> out;
    for (const auto& row : rows().items()) {
      if (!row.instanceKey.empty()) out.push_back(&row);
    }
    return out;
  }
  std::size_t instances() {
    std::size_t total = 0;
    for (const auto* row : prototypeRows()) total += rows().instanceCount(row->instanceKey);
    return total;
  }
};

TEST(RegionSceneDrawRows, TilesArePickableAndLeaveWithTheirMeshes) {
  ItemScene scene(regionOf({tileAt({0, 0}), tileAt({1, 0})}, {}));
  EXPECT_EQ(scene.pickableNames(), (std::set<std::string>{"hex:0,0", "hex:1,0"}));
  // Copied now, since the controller can no longer give this id once the tile has left; the end of
  // the test uses it to prove that nothing is still owned by it.
  const auto id = *scene.controller->tileNodeAt({1, 0});
  std::vector<std::string> baked;
  for (const auto& row : scene.rows().items()) {
    ASSERT_TRUE(row.material) << row.name;
    // The tile's own meshes and the merged ones it is part of.
    if (row.ownsMesh && (row.owner == id || !row.chunk.empty())) baked.push_back(row.meshKey);
  }
  ASSERT_FALSE(baked.empty());
  for (const auto& key : baked) EXPECT_TRUE(RegionMeshCache::shared().find(key)) << key;

  // The tiles' lines are one batch, rebuilt when a tile leaves.
  const auto lineRows = [&scene] {
    std::vector<const RegionDrawItem*> out;
    for (const auto& row : scene.rows().items()) {
      if (row.material && row.material->lighting == RegionLighting::constant && row.material->vertexColors) {
        out.push_back(&row);
      }
    }
    return out;
  };
  ASSERT_EQ(lineRows().size(), 1u);
  const std::string twoTiles = lineRows().front()->meshKey;
  // The count is read before the resync, because the mesh leaves the cache along with its key.
  const std::size_t twoTileVertices = RegionMeshCache::shared().find(twoTiles).mesh->vertexCount();

  scene.host.snapshot = regionOf({tileAt({0, 0})}, {});
  scene.resync();
  EXPECT_EQ(scene.pickableNames(), (std::set<std::string>{"hex:0,0"}));
  ASSERT_EQ(lineRows().size(), 1u);
  EXPECT_FALSE(RegionMeshCache::shared().find(twoTiles));
  EXPECT_LT(RegionMeshCache::shared().find(lineRows().front()->meshKey).mesh->vertexCount(), twoTileVertices);
  EXPECT_FALSE(scene.rows().hasOwner(id));
  for (const auto& key : baked) EXPECT_FALSE(RegionMeshCache::shared().find(key)) << key;
}

// A change to one field of the middle tile must give that tile a new node, while its neighbour
// keeps the node id it had.
TEST(RegionSceneDrawRows, ChangedTileIsRebuiltAloneAndKeepsOneRunOfRows) {
  ItemScene scene(regionOf({tileAt({0, 0}), tileAt({1, 0}), tileAt({2, 0})}, {}));
  const auto kept = *scene.controller->tileNodeAt({0, 0});
  const auto before = *scene.controller->tileNodeAt({1, 0});
  scene.host.snapshot.tiles[1].lr = 9;
  scene.resync();
  const auto after = *scene.controller->tileNodeAt({1, 0});
  EXPECT_NE(after, before);
  EXPECT_FALSE(scene.rows().hasOwner(before));
  EXPECT_TRUE(scene.rows().hasOwner(after));
  EXPECT_EQ(*scene.controller->tileNodeAt({0, 0}), kept);
  // Every node's rows stay together, so a later removal takes exactly them.
  std::set<std::uint64_t> closed;
  std::uint64_t current = 0;
  for (const auto& row : scene.rows().items()) {
    if (row.owner == 0 || row.owner == current) continue;
    EXPECT_FALSE(closed.count(row.owner)) << "rows of node " << row.owner << " are split";
    closed.insert(current);
    current = row.owner;
  }
}

// The instance tables live in a registry every scene shares: a scene built
// while another still lives (the layer shown again before the old one is
// gone) must neither overwrite the other's tables nor take them away when
// it leaves.
TEST(RegionSceneDrawRows, ScenesAliveTogetherKeepTheirOwnInstanceTables) {
  // Lists the table sizes in row order. That order is stable as long as the scene itself is not
  // synced, so two lists from the same scene can be compared directly.
  const auto counts = [](ItemScene& scene) {
    std::vector<std::size_t> out;
    for (const auto* row : scene.prototypeRows()) out.push_back(scene.rows().instanceCount(row->instanceKey));
    return out;
  };
  std::vector<MyRegionTileSnapshot> tiles;
  for (int q = 0; q < 4; ++q) tiles.push_back(tileAt({q, 0}, q + 1));
  // Held by pointer so that it can be destroyed in the middle of the test while the second scene
  // lives on.
  auto first = std::make_unique<ItemScene>(regionOf(tiles, {}));
  const auto firstCounts = counts(*first);
  // With no tables at all the comparisons below would hold trivially, so the test is skipped
  // rather than passed.
  if (firstCounts.empty()) GTEST_SKIP() << "these tiles carry no instanced decoration";
  ItemScene second(regionOf({tileAt({0, 0}, 7)}, {}));
  const auto secondCounts = counts(second);
  EXPECT_EQ(counts(*first), firstCounts) << "the second scene replaced the first one's tables";
  first.reset();
  EXPECT_EQ(counts(second), secondCounts) << "the first scene took the second one's tables with it";
  // Equal counts alone could also mean that both were zero, so each table must still have entries.
  for (std::size_t n : secondCounts) EXPECT_GT(n, 0u);
}

TEST(RegionSceneDrawRows, InstancedDecorationOfAllTilesIsOneTablePerPrototype) {
  std::vector<MyRegionTileSnapshot> tiles;
  for (int q = 0; q < 6; ++q) tiles.push_back(tileAt({q, 0}));
  ItemScene scene(regionOf(tiles, {}));
  const auto prototypes = scene.prototypeRows();
  const std::size_t all = scene.instances();
  if (prototypes.empty()) GTEST_SKIP() << "these tiles carry no instanced decoration";
  std::set<std::string> meshes;
  // Mesh and material together make a prototype. A failed insert means that two rows draw the same
  // pair and should have shared one table.
  for (const auto* row : prototypes) EXPECT_TRUE(meshes.insert(row->meshKey + row->material->key()).second);

  // Copied as a string, because the row it comes from is replaced by the resync.
  const std::string oldKey = prototypes.front()->instanceKey;
  scene.host.snapshot = regionOf({tiles[0]}, {});
  scene.resync();
  EXPECT_LT(scene.instances(), all);
  // The replaced table is dropped from the registry.
  EXPECT_EQ(RegionInstanceRegistry::shared().find(oldKey), nullptr);

  // An empty region must leave nothing behind: no decoration tables, no merged chunk rows and no
  // line batch, hence a count of zero.
  scene.host.snapshot = regionOf({}, {});
  scene.resync();
  EXPECT_TRUE(scene.prototypeRows().empty());
  EXPECT_EQ(scene.rows().count(), 0);
}

TEST(RegionSceneDrawRows, InstancedRowsCastTheShadowsTheirPartsCast) {
  // A beach's tide pool casts none; its palm and boulder do.
  std::vector<MyRegionTileSnapshot> tiles;
  for (int q = 0; q < 4; ++q) {
    auto tile = tileAt({q, 0});
    tile.biome = TerrainBiome::beach;
    tile.seed = static_cast<std::uint64_t>(q);
    tiles.push_back(tile);
  }
  ItemScene scene(regionOf(tiles, {}));
  std::size_t casting = 0, plain = 0;
  for (const auto* row : scene.prototypeRows()) {
    // Badges are billboards that cast no shadow and would satisfy the second count on their own,
    // so only real decoration is counted.
    if (row->billboard || row->breathLayer >= 0) continue;
    ++(row->castsShadow ? casting : plain);
  }
  EXPECT_GT(casting, 0u);
  EXPECT_GT(plain, 0u);
}

TEST(RegionSceneDrawRows, BadgesFaceTheCameraWhereverTheirTileIs) {
  ItemScene scene(regionOf({tileAt({0, 0}, 3), tileAt({2, -1}, 5)}, {}));
  // Any turn with both yaw and pitch will do; with yaw alone, a badge that ignored the camera's
  // tilt would go unnoticed.
  const Transform turned = Transform::rotationY(1.1f) * Transform::rotationX(-0.5f);
  scene.rows().setBillboardFacing(turned);
  // The badges are instances, so their facing is read from the committed tables and not from the
  // row's own rotation.
  scene.rows().commit();
  std::size_t badges = 0;
  for (const auto* row : scene.prototypeRows()) {
    // In this region a texture is what sets the badge rows apart from the untextured decoration.
    if (row->material->textureKey.empty()) continue;
    // Drawn after everything else (the view draws these over the island)
    // and casting no shadow.
    EXPECT_EQ(row->renderingOrder, 5000);
    EXPECT_FALSE(row->castsShadow);
    const auto* table = RegionInstanceRegistry::shared().find(row->instanceKey);
    ASSERT_NE(table, nullptr);
    for (const RegionInstance& badge : *table) {
      ++badges;
      const Transform r = Transform::rotationEuler(badge.euler);
      // These nine indices are the rotation part of the 4x4 matrix. Matrices are compared because
      // different Euler angles can describe the same turn.
      for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(r.m[i], turned.m[i], 1e-4) << i;
    }
  }
  // One badge for each of the two tiles, whichever tables they are in.
  EXPECT_EQ(badges, 2u);
}

// False for a cloud at rest, which is drawn only through its shape's table and has no row carrying
// its id. Together with cloudTableRow() this tells the two states of a cloud apart.
bool hasOwnRows(const RegionSceneDrawList& rows, std::uint64_t id) {
  return std::any_of(rows.items().begin(), rows.items().end(), [id](const RegionDrawItem& r) { return r.owner == id; });
}

// The instance of cloud `id` in its table (placed at the cloud's node).
std::optional<RegionInstance> cloudInstance(const RegionSceneDrawList& rows, std::uint64_t id, Vec3 at) {
  // The entry is found by its x and z, so clouds in one table must stand at different places.
  // Height is not part of the match, which leaves it for the caller to check. The result is empty
  // when the cloud is in no table or no entry stands there.
  const RegionDrawItem* row = rows.cloudTableRow(id);
  if (!row) return std::nullopt;
  const auto* table = RegionInstanceRegistry::shared().find(row->instanceKey);
  if (!table) return std::nullopt;
  for (const RegionInstance& instance : *table) {
    if (std::abs(instance.position.x - at.x) < 1e-4f && std::abs(instance.position.z - at.z) < 1e-4f) return instance;
  }
  return std::nullopt;
}

// A fog tile at its place in the scene.
MyRegionFogCloudTile placedFog(HexCoordinate at, std::int64_t ring = 1, std::int64_t variant = 0) {
  // The world position is derived from the hex, so that each cloud gets an x and z of its own and
  // cloudInstance() can tell them apart.
  MyRegionFogCloudTile fog = fogAt(at, ring, variant);
  const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(at.q, at.r);
  fog.worldX = static_cast<float>(x);
  fog.worldZ = static_cast<float>(z);
  return fog;
}

TEST(RegionSceneDrawRows, CloudsAtRestAreInstancesOfOneTablePerShapeAndLayer) {
  // Same variant and ring: one shape, one layer, one draw for all three.
  ItemScene scene(regionOf({tileAt({0, 0})}, {placedFog({2, 0}), placedFog({0, 2}), placedFog({-2, 0})}));
  std::set<std::string> tables;
  for (const auto& fog : scene.host.snapshot.fogCloudTiles) {
    // A cloud keeps its node id in the controller even when it has no row of its own.
    const auto id = *scene.controller->fogNodeAt(fog.coordinate);
    EXPECT_FALSE(hasOwnRows(scene.rows(), id)) << "the first build shows clouds at once, as instances";
    const RegionDrawItem* row = scene.rows().cloudTableRow(id);
    ASSERT_NE(row, nullptr);
    tables.insert(row->instanceKey);
    EXPECT_EQ(row->breathLayer, static_cast<int>(RegionSceneController::breathLayerFor(fog, 4)));
    EXPECT_FALSE(row->pickable);
    EXPECT_FALSE(row->castsShadow);
    EXPECT_TRUE(row->material->vertexColors);
    // The expected values come from building the same cloud's node directly, so the table entry is
    // held against that node rather than against numbers copied into the test.
    const auto node = MyRegionFogCloudBuilders::buildFogCloudNode(
        fog, MyRegionThemePalette::palette(MyRegionThemeStyle::sunlit, FloatingIslandThemePreset::defaultTheme), 1);
    const auto instance = cloudInstance(scene.rows(), id, node.position);
    ASSERT_TRUE(instance.has_value());
    EXPECT_NEAR(instance->position.y, node.position.y, 1e-5);
    EXPECT_NEAR(instance->euler.y, node.euler.y, 1e-5);
    EXPECT_NEAR(instance->scale.x, node.scale.x, 1e-5);
    // The three clouds share one row and one material, so each cloud's own opacity has to travel
    // in the alpha of its instance colour.
    EXPECT_FLOAT_EQ(instance->color.a, node.opacity);
  }
  EXPECT_EQ(tables.size(), 1u);
  EXPECT_EQ(scene.rows().instanceCount(*tables.begin()), 3u);

  // Another variant is another shape; a deeper ring another layer.
  scene.host.snapshot =
      regionOf({tileAt({0, 0})}, {placedFog({2, 0}), placedFog({0, 2}, 1, 1), placedFog({-2, 0}, 2)});
  scene.resync();
  std::set<std::string> now;
  for (const auto& fog : scene.host.snapshot.fogCloudTiles) {
    const RegionDrawItem* row = scene.rows().cloudTableRow(*scene.controller->fogNodeAt(fog.coordinate));
    ASSERT_NE(row, nullptr);
    now.insert(row->instanceKey);
  }
  // Compared with the cloud at {2, 0}, the one at {0, 2} differs only in variant and the one at
  // {-2, 0} only in ring. Either difference is enough for a separate table, which makes three.
  EXPECT_EQ(now.size(), 3u);
}

// Follows clouds through their states: at rest in a table, fading in or revealing as rows of their
// own, then back into a table. Each step builds on the rows left by the one before, so the order
// matters.
TEST(RegionSceneDrawRows, CloudsFadeInAndRevealAsRowsOfTheirOwnThenLeaveOrJoinTheirTable) {
  ItemScene scene(regionOf({tileAt({0, 0})}, {fogAt({2, 0}), fogAt({0, 2})}));
  // Read while the cloud is still in the snapshot. The next snapshot drops it, yet its rows live
  // on under this id while the reveal plays.
  const auto cloud = *scene.controller->fogNodeAt({2, 0});
  const std::string table = scene.rows().cloudTableRow(cloud)->instanceKey;
  EXPECT_EQ(scene.rows().instanceCount(table), 2u);

  // A new cloud fades in; a cloud over a new tile plays its reveal.
  scene.host.snapshot = regionOf({tileAt({0, 0}), tileAt({2, 0})}, {fogAt({0, 2}), fogAt({3, 0})});
  scene.resync();
  const auto added = *scene.controller->fogNodeAt({3, 0});
  EXPECT_EQ(scene.rows().cloudTableRow(added), nullptr);
  EXPECT_EQ(scene.rows().cloudTableRow(cloud), nullptr) << "a revealing cloud leaves its table";
  // The key is asked for again, because a table whose members change can come back under another
  // key. Of the two clouds that were in it, only the one at {0, 2} is still at rest.
  const std::string shrunk = scene.rows().cloudTableRow(*scene.controller->fogNodeAt({0, 2}))->instanceKey;
  EXPECT_EQ(scene.rows().instanceCount(shrunk), 1u);
  bool fading = false, revealing = false;
  for (const auto& row : scene.rows().items()) {
    if (row.owner == added) {
      fading = true;
      EXPECT_FLOAT_EQ(row.fadeInSeconds, RegionSceneController::kFogFadeInSeconds);
      // A row outside any breath layer has -1. Zero or more means that the cloud keeps its layer,
      // and so its bobbing, while it is drawn on its own.
      EXPECT_GE(row.breathLayer, 0);
    }
    if (row.owner == cloud) {
      revealing = true;
      EXPECT_TRUE(row.revealing);
      EXPECT_GE(row.breathLayer, 0);
    }
  }
  EXPECT_TRUE(fading);
  EXPECT_TRUE(revealing);

  // A revealing cloud stays out of its table when a fade would end.
  scene.rows().finishFadeIn(cloud);
  scene.rows().commit();
  EXPECT_EQ(scene.rows().cloudTableRow(cloud), nullptr);
  EXPECT_TRUE(hasOwnRows(scene.rows(), cloud));
  // The faded-in cloud joins the table of its shape and layer.
  scene.rows().finishFadeIn(added);
  scene.rows().commit();
  // Joining the table must also remove the cloud's own rows, or it would be drawn twice.
  EXPECT_FALSE(hasOwnRows(scene.rows(), added));
  ASSERT_NE(scene.rows().cloudTableRow(added), nullptr);

  // Settling (clouds stop animating) puts a cloud still fading into its table.
  scene.host.snapshot = regionOf({tileAt({0, 0}), tileAt({2, 0})}, {fogAt({0, 2}), fogAt({3, 0}), fogAt({4, 0})});
  scene.resync();
  const auto late = *scene.controller->fogNodeAt({4, 0});
  EXPECT_TRUE(hasOwnRows(scene.rows(), late));
  // Goes through the item rather than the draw list, and ends the fade without waiting for its
  // time to run out.
  scene.item.settleFogNode(late);
  scene.rows().commit();
  EXPECT_FALSE(hasOwnRows(scene.rows(), late));
  EXPECT_NE(scene.rows().cloudTableRow(late), nullptr);

  // New breath layers drop every cloud, rows and tables.
  scene.item.setBreathLayers(RegionSceneController::breathLayers());
  scene.rows().commit();
  for (const auto& row : scene.rows().items()) EXPECT_EQ(row.breathLayer, -1) << row.name;
}

TEST(RegionSceneDrawRows, SubsetMeshKeepsOnlyItsVertices) {
  Mesh mesh;
  // Each vertex has its own index as its x, 0 to 5, so a vertex can still be recognised after it
  // has been renumbered.
  for (int i = 0; i < 6; ++i) mesh.addVertex({static_cast<float>(i), 0, 0}, {0, 1, 0});
  mesh.subsets.push_back({PrimitiveType::triangles, {0, 1, 2}, 0});
  // Uses only vertices 3, 4 and 5, repeated and out of order. The subset must come out with three
  // vertices, not six, and without losing the order of its triangles.
  mesh.subsets.push_back({PrimitiveType::triangles, {5, 3, 5, 4, 3, 5}, 1});
  const Mesh second = subsetMesh(mesh, 1);
  ASSERT_EQ(second.subsets.size(), 1u);
  // The source slot was 1. The result has a single subset, so its slot starts again at 0.
  EXPECT_EQ(second.subsets[0].materialSlot, 0);
  ASSERT_EQ(second.positions.size(), 3u);
  EXPECT_EQ(second.normals.size(), 3u);
  std::vector<float> xs;
  // The indices are read through to positions, so the test accepts any new numbering as long as
  // the corners come out as the same vertices in the same order.
  for (auto index : second.subsets[0].indices) xs.push_back(second.positions[index].x);
  EXPECT_EQ(xs, (std::vector<float>{5, 3, 5, 4, 3, 5}));
  // The mesh has subsets 0 and 1 only; an index past the end gives an empty mesh.
  EXPECT_TRUE(subsetMesh(mesh, 2).positions.empty());
}

TEST(RegionSceneBreath, BobsUpAndBackAfterItsDelay) {
  // Rises by 0.05 over 4 seconds after a delay of 1 second, then takes as long to come down. So it
  // is at the top at 5, at rest at 9 and at the top again at 13, one cycle being 8 seconds.
  const RegionBreathLayer layer{"layer", 0.05f, 4, 1};
  struct Case {
    double seconds;
    float offset;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 0.025f}, Case{5, 0.05f}, Case{7, 0.025f}, Case{9, 0},
                        Case{13, 0.05f}}) {
    EXPECT_NEAR(breathOffset(layer, c.seconds), c.offset, 1e-5) << c.seconds;
  }
  // A duration of zero means no movement. It must give exactly 0, not the result of dividing by
  // the duration.
  EXPECT_EQ(breathOffset(RegionBreathLayer{"still", 0.05f, 0, 0}, 3), 0);
}

TEST(RegionSceneStyle, FollowsTheAppearanceSetting) {
  // Settings 1 and 2 are each paired with the flag that would lead setting 0 to the other style,
  // so a result that followed the flag would fail. Only setting 0 lets the flag decide.
  EXPECT_EQ(resolvedRegionThemeStyle(1, true), MyRegionThemeStyle::sunlit);
  EXPECT_EQ(resolvedRegionThemeStyle(2, false), MyRegionThemeStyle::tactical);
  EXPECT_EQ(resolvedRegionThemeStyle(0, true), MyRegionThemeStyle::tactical);
  EXPECT_EQ(resolvedRegionThemeStyle(0, false), MyRegionThemeStyle::sunlit);
}

// Nothing here pauses the item; having no window is enough to stop playback and the need for
// frames.
TEST(RegionScenePlayback, AnItemInNoWindowIsPausedAndItsClickOnlyClears) {
  ItemScene scene(regionOf({tileAt({0, 0})}, {}));
  EXPECT_FALSE(scene.item.presence().inWindow);
  EXPECT_FALSE(scene.item.playing());
  EXPECT_TRUE(scene.item.scenePaused());
  EXPECT_FALSE(scene.item.needsFrames());
  // No pick function without the QML view: the click hits nothing.
  scene.controller->handleClick(10, 10);
  EXPECT_EQ(scene.host.actions, (std::vector<std::string>{"clear"}));
}

TEST(RegionSceneLights, KeyLightShinesFromItsPlaceTowardItsAim) {
  ItemScene scene(regionOf({tileAt({0, 0})}, {}));
  scene.item.setKeyLightPlacement({{8, 12, 7}, {0, 0, 0}, 7});
  // A Qt Quick 3D light shines along its local negative z axis, so turning that axis gives the
  // direction of the light.
  const QVector3D shines = scene.item.keyLightRotation().rotatedVector(QVector3D(0, 0, -1));
  // From place to aim is (-8, -12, -7), with a length of about 16.03, so the light should point
  // along roughly (-0.50, -0.75, -0.44).
  const QVector3D expected = (QVector3D(0, 0, 0) - QVector3D(8, 12, 7)).normalized();
  EXPECT_NEAR((shines - expected).length(), 0, 1e-4);
}

// The opaque static geometry of neighbouring tiles is one row per material;
// a pick on such a row names the tile under the hit point.
TEST(RegionSceneDrawRows, NeighbouringTilesShareChunkRowsThatPickTheTileUnderAPoint) {
  ItemScene scene(regionOf({tileAt({0, 0}), tileAt({1, 0})}, {}));
  std::set<std::string> chunks;
  for (const auto& row : scene.rows().items()) {
    if (row.chunk.empty()) continue;
    chunks.insert(row.chunk);
    const auto mesh = RegionMeshCache::shared().find(row.meshKey);
    ASSERT_TRUE(mesh) << row.name;
    // Surfaces answer picks; the chunk's line batch does not.
    EXPECT_EQ(row.pickable, !mesh.mesh->isLines()) << row.name;
    // A merged row belongs to no single tile, so it carries neither a name nor an owner; the tile
    // is found from the hit point instead.
    EXPECT_TRUE(row.tileName.empty()) << row.name;
    EXPECT_EQ(row.owner, 0u) << row.name;
  }
  ASSERT_EQ(chunks.size(), 1u);
  const QString chunk = QString::fromStdString(*chunks.begin());
  const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(1, 0);
  // The points lie a little off the tiles' centres, as a real hit would, and must still resolve to
  // the tile around them.
  EXPECT_EQ(scene.rows().tileNameAt(chunk, x - 0.3, z + 0.2), QStringLiteral("hex:1,0"));
  EXPECT_EQ(scene.rows().tileNameAt(chunk, 0.2, -0.3), QStringLiteral("hex:0,0"));
  // The point does lie over a tile, but the chunk key is unknown, so the answer is an empty name.
  EXPECT_EQ(scene.rows().tileNameAt(QStringLiteral("9,9"), x, z), QString());

  scene.host.snapshot = regionOf({}, {});
  scene.resync();
  for (const auto& row : scene.rows().items()) EXPECT_TRUE(row.chunk.empty()) << row.name;
  // The old chunk key must stop answering too, not just lose its rows.
  EXPECT_EQ(scene.rows().tileNameAt(chunk, 0, 0), QString());
}

TEST(RegionSceneDrawRows, ChangedTileRebuildsOnlyItsOwnChunk) {
  // Two tiles near the origin and one far enough to sit in another chunk.
  ItemScene scene(regionOf({tileAt({0, 0}), tileAt({1, 0}), tileAt({9, 0})}, {}));
  const auto meshesOf = [&scene] {
    std::map<std::string, std::set<std::string>> byChunk;
    for (const auto& row : scene.rows().items()) {
      if (!row.chunk.empty()) byChunk[row.chunk].insert(row.meshKey);
    }
    return byChunk;
  };
  const auto before = meshesOf();
  ASSERT_EQ(before.size(), 2u);
  // A running count, so the test looks at how much it grows over the sync.
  const std::size_t builds = scene.rows().chunkBuilds();
  const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(9, 0);
  // Rebuilds the chunk key by hand from the tile's centre. Rounding down matters below zero: -0.5
  // becomes -1, where a plain cast would give 0 and merge the chunks on both sides of the axis.
  const std::string far = std::to_string(static_cast<int>(std::floor(x / kRegionChunkSize))) + "," +
                          std::to_string(static_cast<int>(std::floor(z / kRegionChunkSize)));
  ASSERT_TRUE(before.count(far));

  scene.host.snapshot.tiles[0].lr = 9;
  scene.resync();
  const auto after = meshesOf();
  // One build even though the chunk holds two tiles, and none for the chunk that did not change.
  EXPECT_EQ(scene.rows().chunkBuilds(), builds + 1);
  EXPECT_EQ(after.at(far), before.at(far)) << "the far chunk was rebuilt";
  for (const auto& [chunk, keys] : after) {
    if (chunk == far) continue;
    // A rebuilt mesh must come under a new key; finding an old key here means that the row still
    // shows the previous geometry.
    for (const auto& key : keys) EXPECT_FALSE(before.at(chunk).count(key)) << "stale mesh " << key;
    // The replaced meshes left the cache.
    for (const auto& key : before.at(chunk)) EXPECT_FALSE(RegionMeshCache::shared().find(key)) << key;
  }
}

// A tile with one moving part; the part is a small box above the tile.
region::RegionModelNode tileWithMovingPart(const region::RegionMotion& motion) {
  region::RegionModelNode tile("hex:0,0");
  region::MaterialParams material;
  material.diffuseHex = "#C0A060";
  // The tile stands at the origin, so the part's own position, x 0.5 and y 1, is also the one
  // expected in its row at rest.
  region::RegionModelNode part = region::makePart("gem", region::BoxShape{0.2f, 0.2f, 0.2f, 0}, material, {0.5f, 1, 0});
  part.motion = motion;
  tile.add(std::move(part));
  return tile;
}

// Gives the first row of that name, or null. The pointer can be held across advanceMotions(),
// which moves the rows in place.
const RegionDrawItem* rowNamed(const RegionSceneDrawList& rows, const std::string& name) {
  for (const auto& row : rows.items()) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

float yawOf(const QQuaternion& rotation) {
  // Turns the z axis and measures its angle in the x-z plane. No turn gives (0, 0, 1) and yaw 0; a
  // quarter turn about y gives (1, 0, 0) and half of pi.
  const QVector3D forward = rotation.rotatedVector({0, 0, 1});
  return std::atan2(forward.x(), forward.z());
}

TEST(RegionSceneMotions, MovingPartsBobSpinAndSwayOnTheListClock) {
  region::RegionMotion sway;
  sway.kind = region::RegionMotion::Kind::sway;
  sway.duration = 2;
  // The part starts at rest, not at one of the end poses, and reaches this one first, after one
  // duration of 2 seconds.
  sway.to = {0, 0.4f, 0};
  sway.from = {0, -0.4f, 0};
  struct Case {
    const char* label;
    region::RegionMotion motion;
    double at;
    float rise;  // expected change of height
    float yaw;   // expected yaw, radians
  } cases[] = {
      {"bob at its top", region::bobAction(0.04f, 1.5f), 1.5, 0.04f, 0},
      {"bob back down", region::bobAction(0.04f, 1.5f), 3.0, 0, 0},
      {"spin a quarter", region::spinAction(1, 4), 1.0, 0, 3.14159265f / 2},
      {"sway to its first pose", sway, 2.0, 0, 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A new list for each case, so that its clock starts at zero and no earlier motion carries
    // over.
    RegionSceneDrawList rows;
    rows.addTile(1, tileWithMovingPart(c.motion));
    rows.commit();
    const RegionDrawItem* part = rowNamed(rows, "gem");
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(part->motion);
    EXPECT_NEAR(part->position.x, 0.5f, 1e-4);
    EXPECT_NEAR(part->position.y, 1.0f, 1e-4);
    EXPECT_NEAR(yawOf(part->rotation), 0, 1e-4);
    rows.advanceMotions(c.at);
    EXPECT_NEAR(part->position.x, 0.5f, 1e-4);
    EXPECT_NEAR(part->position.y - 1.0f, c.rise, 1e-4);
    EXPECT_NEAR(yawOf(part->rotation), c.yaw, 1e-3);
  }
}

TEST(RegionSceneMotions, PartsAddedLaterStartTheirMotionWhenTheyAppear) {
  RegionSceneDrawList rows;
  // The argument is the reading of the clock, not a step. The later 11.5 is therefore 1.5 seconds
  // into the part's motion, the top of its bob; counted from zero it would be on its way down.
  rows.advanceMotions(10);
  rows.addTile(1, tileWithMovingPart(region::bobAction(0.04f, 1.5f)));
  rows.commit();
  const RegionDrawItem* part = rowNamed(rows, "gem");
  ASSERT_NE(part, nullptr);
  EXPECT_NEAR(part->position.y, 1.0f, 1e-4);
  rows.advanceMotions(11.5);
  EXPECT_NEAR(part->position.y, 1.04f, 1e-4);
}

TEST(RegionSceneMotions, ReduceMotionAndAPausedSceneStopTheParts) {
  RegionSceneItem item;
  item.drawList().addTile(1, tileWithMovingPart(region::bobAction(0.04f, 1.5f)));
  item.drawList().commit();
  const RegionDrawItem* part = rowNamed(item.drawList(), "gem");
  ASSERT_NE(part, nullptr);
  // Unlike the list's clock reading, this takes the time passed since the last call, which the
  // item adds up itself.
  item.advanceAmbient(0.75);
  const float moving = part->position.y;
  EXPECT_GT(moving, 1.0f);

  item.setCloudsPaused(true);
  // Time passed during a pause is dropped, not caught up later. The two steps that count, 0.75 and
  // 0.75, add up to the 1.5 seconds at which the bob is at its top; with the two pauses it would
  // be 2.5 and past it.
  item.advanceAmbient(0.5);
  EXPECT_FLOAT_EQ(part->position.y, moving);
  item.setCloudsPaused(false);
  item.setScenePaused(true);
  item.advanceAmbient(0.5);
  EXPECT_FLOAT_EQ(part->position.y, moving);
  item.setScenePaused(false);
  item.advanceAmbient(0.75);
  EXPECT_NEAR(part->position.y, 1.04f, 1e-4);
}

// A tile whose instanced decoration has a still stone and a swaying frond.
region::RegionModelNode tileWithSwayingDecoration(const region::RegionMotion& sway) {
  region::RegionModelNode tile("hex:0,0");
  region::MaterialParams material;
  material.diffuseHex = "#4C8A3A";
  region::RegionModelNode decor("BiomeProps:test");
  // Parts below an instanced node go into shared tables instead of getting rows of their own.
  decor.instanced = true;
  decor.add(region::makePart("stone", region::BoxShape{0.1f, 0.1f, 0.1f, 0}, material, {-0.4f, 0.05f, 0}));
  region::RegionModelNode frond("frond");
  frond.position = {0.4f, 0.3f, 0};
  // The motion sits on the frond, not on the leaf, so the leaf has to swing around the frond's
  // pivot at a distance of 0.2 and not turn on the spot.
  frond.motion = sway;
  frond.add(region::makePart("leaf", region::BoxShape{0.1f, 0.1f, 0.1f, 0}, material, {0, 0.2f, 0}));
  decor.add(std::move(frond));
  tile.add(std::move(decor));
  return tile;
}

TEST(RegionSceneMotions, SwayingDecorationMovesInItsSharedTable) {
  region::RegionMotion sway;
  sway.kind = region::RegionMotion::Kind::sway;
  sway.duration = 2;
  sway.to = {0, 0, 0.5f};
  sway.from = {0, 0, -0.5f};
  RegionSceneDrawList rows;
  rows.addTile(1, tileWithSwayingDecoration(sway));
  rows.commit();
  // Looks up the table through its row on every call, as its key may change, and returns a copy so
  // that earlier states can be compared with later ones.
  const auto table = [&]() -> std::vector<RegionInstance> {
    for (const auto& row : rows.items()) {
      if (row.instanceKey.empty()) continue;
      const auto* entries = RegionInstanceRegistry::shared().find(row.instanceKey);
      return entries ? *entries : std::vector<RegionInstance>{};
    }
    return {};
  };
  // Both boxes share one mesh and material: one table of two.
  const auto rest = table();
  ASSERT_EQ(rest.size(), 2u);
  // The order of entries in a table is not relied on. By x the stone at -0.4 comes first and the
  // leaf second, also when swayed, as its x only falls to about 0.30.
  const auto byX = [](std::vector<RegionInstance> t) {
    std::sort(t.begin(), t.end(), [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    return t;
  };
  const auto still = byX(rest);
  EXPECT_NEAR(still[1].position.y, 0.5f, 1e-4) << "the leaf sits 0.2 above its frond";
  EXPECT_NEAR(still[1].euler.z, 0, 1e-4);

  // Two seconds is one duration, so the frond is exactly at its first pose.
  rows.advanceMotions(2.0);
  const auto swayed = byX(table());
  ASSERT_EQ(swayed.size(), 2u);
  EXPECT_EQ(swayed[0], still[0]) << "the stone stays put";
  // Turned 0.5 about z around the frond's pivot: the leaf tips over.
  EXPECT_NEAR(swayed[1].euler.z, 0.5f, 1e-4);
  // A positive turn about z carries the leaf from above the pivot towards negative x: x is 0.4 -
  // 0.096 = 0.304 and y is 0.3 + 0.176 = 0.476.
  EXPECT_NEAR(swayed[1].position.x, 0.4f - 0.2f * std::sin(0.5f), 1e-4);
  EXPECT_NEAR(swayed[1].position.y, 0.3f + 0.2f * std::cos(0.5f), 1e-4);

  // A tile added later starts its sway then.
  rows.addTile(2, tileWithSwayingDecoration(sway));
  rows.commit();
  std::size_t atRest = 0;
  for (const RegionInstance& instance : table()) {
    // Positive x picks out the leaves, now two. The first tile's leaf is still turned by 0.5, so
    // only the one just added can be at rest.
    if (instance.position.x > 0 && std::abs(instance.euler.z) < 1e-4f) ++atRest;
  }
  EXPECT_EQ(atRest, 1u);
}

// Random changes of the region (tiles claimed, lost, grown, garrisoned,
// changing sides; clouds coming and going), each synced into the rows that
// are kept: the rows always equal those of a scene built from scratch for
// the same region, merged chunks and instance tables included. Motion is
// reduced so neither side holds a fade in progress; row order and node ids
// are the sync's own and left out.
std::string rounded(float v) { return std::to_string(std::lround(v * 1000)); }

// A rebuilt chunk gets new mesh keys, so meshes are compared by content. Counts, summed positions
// and bounds do not depend on the order in which tiles were merged. A row whose mesh has left the
// cache yields a text no real mesh has, and so shows up as a difference.
std::string meshDigest(const std::string& key) {
  const RegionMeshRef ref = RegionMeshCache::shared().find(key);
  if (!ref) return "no mesh";
  const Mesh& mesh = *ref.mesh;
  // Summed in doubles, so a merge in another order sums the same.
  double x = 0, y = 0, z = 0;
  for (const Vec3& p : mesh.positions) {
    x += p.x;
    y += p.y;
    z += p.z;
  }
  const Bounds b = mesh.positionBounds();
  return std::to_string(mesh.vertexCount()) + "v " + std::to_string(mesh.indexCount()) + "i " +
         rounded(static_cast<float>(x)) + "," + rounded(static_cast<float>(y)) + "," + rounded(static_cast<float>(z)) +
         " " + rounded(b.min.x) + "," + rounded(b.max.z);
}

// A multiset, because two rows may read exactly alike and one too many must still be noticed.
// Owner ids, mesh keys and instance keys are left out, as they belong to one scene.
std::multiset<std::string> describeRows(const RegionSceneDrawList& rows) {
  std::multiset<std::string> out;
  for (const RegionDrawItem& row : rows.items()) {
    // A shared table's row is numbered in the order tables were made.
    const std::string name = row.name.rfind("prototype:", 0) == 0 ? "prototype" : row.name;
    std::string d = name + "|" + row.tileName + "|" + row.chunk + "|" + (row.material ? row.material->key() : "-");
    // Values are rounded to thousandths, so tiny differences from another order of additions do
    // not count, and -0.0004 reads as 0 just like 0.0004.
    d += "|" + rounded(row.position.x) + "," + rounded(row.position.y) + "," + rounded(row.position.z);
    d += "|" + rounded(row.rotation.scalar()) + "," + rounded(row.rotation.x()) + "," + rounded(row.rotation.y()) + "," +
         rounded(row.rotation.z());
    d += "|" + rounded(row.scale.x) + "," + rounded(row.scale.y) + "," + rounded(row.scale.z) + "|" + rounded(row.opacity);
    d += std::string("|") + (row.pickable ? "p" : "") + (row.castsShadow ? "s" : "") + (row.billboard ? "b" : "") +
         (row.revealing ? "r" : "") + "|" + std::to_string(row.breathLayer) + "|" +
         std::to_string(row.renderingOrder) + "|" + rounded(row.fadeInSeconds);
    d += "|" + meshDigest(row.meshKey);
    // The table's key means nothing to another scene, so the table is described by its number of
    // entries.
    if (!row.instanceKey.empty()) d += "|x" + std::to_string(rows.instanceCount(row.instanceKey));
    out.insert(d);
  }
  return out;
}

TEST(RegionSceneDrawRows, RandomChangesKeepTheRowsEqualToAFreshBuild) {
  const TerrainBiome biomes[] = {TerrainBiome::grassland, TerrainBiome::desert, TerrainBiome::forestAndJungle,
                                 TerrainBiome::beach};
  const MyRegionTileAffiliation sides[] = {MyRegionTileAffiliation::owned, MyRegionTileAffiliation::rivalAtWar,
                                           MyRegionTileAffiliation::ally, MyRegionTileAffiliation::wild};
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // A fixed seed makes each run repeatable, and a failure names the seed and step that led to
    // it.
    SeededRandomSource random(seed);
    const auto anyHex = [&] { return HexCoordinate(random.nextInt(-4, 4), random.nextInt(-4, 4)); };
    MyRegionSceneSnapshot region = regionOf({tileAt({0, 0}, 3), tileAt({1, 0}, 2)}, {fogAt({2, 0})});
    ItemScene scene(region);
    // Set before any random change, so that no cloud added later starts a fade that a fresh build
    // would not have.
    scene.host.settings.accessibility.reduceMotion = true;
    scene.resync();
    for (int step = 0; step < 30; ++step) {
      auto& tiles = scene.host.snapshot.tiles;
      auto& fog = scene.host.snapshot.fogCloudTiles;
      const auto tileAtHex = [&](HexCoordinate c) {
        return std::find_if(tiles.begin(), tiles.end(), [&](const auto& t) { return t.coordinate == c; });
      };
      const auto fogAtHex = [&](HexCoordinate c) {
        return std::find_if(fog.begin(), fog.end(), [&](const auto& f) { return f.coordinate == c; });
      };
      const std::int64_t changes = random.nextInt(1, 3);
      for (std::int64_t i = 0; i < changes; ++i) {
        // The hexes stay within 4 of the origin on both axes, so changes often hit the same hex
        // again and reach chunks on both sides of zero.
        const HexCoordinate c = anyHex();
        // Looked up anew for every change, since adding or erasing a tile makes earlier iterators
        // invalid. The claiming case does not use it again after its push_back.
        const auto tile = tileAtHex(c);
        switch (random.nextInt(0, 5)) {
          case 0:  // claimed: the tile appears, its cloud goes
            if (tile == tiles.end()) {
              MyRegionTileSnapshot added = tileAt(c, random.nextInt(1, 9));
              added.biome = biomes[random.nextInt(0, 3)];
              tiles.push_back(added);
              // Together with the check in the last case this keeps tile and cloud from ever
              // sharing a hex, so these snapshots never ask for a cloud over a held tile.
              if (const auto cloud = fogAtHex(c); cloud != fog.end()) fog.erase(cloud);
            }
            break;
          case 1:  // lost
            // The last tile is never lost, so the region does not become empty here.
            if (tile != tiles.end() && tiles.size() > 1) tiles.erase(tile);
            break;
          case 2:
            if (tile != tiles.end()) tile->lr = random.nextInt(1, 10);
            break;
          case 3:
            if (tile != tiles.end()) {
              if (tile->combatUnit) {
                tile->combatUnit.reset();
              } else {
                tile->combatUnit = CombatUnitState(CombatUnitType::vanguard);
              }
            }
            break;
          case 4:
            if (tile != tiles.end()) {
              tile->affiliation = sides[random.nextInt(0, 3)];
              // The colour changes with the side: a tile turned to owned loses it, and the other
              // three sides get one.
              tile->ownerFactionColorHex = tile->affiliation == MyRegionTileAffiliation::owned ? "" : "#CC2222";
            }
            break;
          default:  // a cloud over a hex no tile holds comes or goes
            if (const auto cloud = fogAtHex(c); cloud != fog.end()) {
              fog.erase(cloud);
            } else if (tile == tiles.end()) {
              fog.push_back(fogAt(c, random.nextInt(1, 2), random.nextInt(0, 2)));
            }
            break;
        }
      }
      // Synced once after the whole batch, so a single sync may have to handle several changes,
      // even two to the same hex.
      scene.resync();

      ItemScene fresh(scene.host.snapshot);
      // The settings go in after the first build and are followed by a resync, the same order as
      // for the kept scene, so both hold their clouds at rest.
      fresh.host.settings = scene.host.settings;
      fresh.resync();
      const auto kept = describeRows(scene.rows());
      const auto built = describeRows(fresh.rows());
      std::vector<std::string> onlyKept, onlyBuilt;
      std::set_difference(kept.begin(), kept.end(), built.begin(), built.end(), std::back_inserter(onlyKept));
      std::set_difference(built.begin(), built.end(), kept.begin(), kept.end(), std::back_inserter(onlyBuilt));
      // A description can be left over on one side at most, so the two lists are equal only when
      // both are empty. Comparing them prints just the rows that differ.
      ASSERT_EQ(onlyKept, onlyBuilt) << "rows kept vs built afresh, seed " << seed << " step " << step;
      // A node that was kept by mistake but has no rows would not show in the descriptions, so the
      // controllers' nodes are counted as well.
      ASSERT_EQ(scene.controller->tileNodeCount(), fresh.controller->tileNodeCount()) << "seed " << seed;
      ASSERT_EQ(scene.controller->fogNodeCount(), fresh.controller->fogNodeCount()) << "seed " << seed;
    }
  }
}

}  // namespace
}  // namespace tilora::app
