// Layouts of the region model families for the window test.
#include "tests/app/qml/region_model_preview.hpp"

#include <QColor>
#include <QVector3D>
#include <cmath>
#include <tuple>

#include "app/region/region_fog_clouds.hpp"
#include "app/region/region_geometry_helper.hpp"
#include "app/region/region_instancing.hpp"
#include "app/region/region_lr_badge.hpp"
#include "app/region/region_mesh_cache.hpp"
#include "app/region/region_node_primitives.hpp"
#include "app/region/region_resource_props.hpp"
#include "app/region/region_tile_markers.hpp"

using namespace tilora;
using namespace tilora::app;
namespace B = tilora::app::MyRegionNodeBuilders;

namespace {

MyRegionThemePalette paletteOf(MyRegionThemeStyle style) {
  // Only the style varies between previews; the preset is fixed to the default one.
  return MyRegionThemePalette::palette(style, FloatingIslandThemePreset::defaultTheme);
}

// A plain tile top to stand models on.
RegionNode plate(Vec3 at, const char* hex = "#86B469") {
  // The node itself has no mesh. It only places its two prisms, so a caller can add a model as a
  // third child and have it move with the plate.
  RegionNode node;
  node.position = at;
  // The upper prism is 0.14 high around y = -0.07, which puts its top at y = 0. Models with their
  // foot at y = 0 therefore stand on it without an offset.
  node.children.push_back(B::lyingPrismNode(0.99f, 0.14f, 0.025f, B::standardMaterial(hex, 0.76f), {0, -0.07f, 0}));
  // This prism is 0.3 high around y = -0.27, so it spans -0.12 to -0.42 and overlaps the upper one
  // by 0.02, leaving no gap between them.
  node.children.push_back(B::lyingPrismNode(0.975f, 0.3f, 0.018f, B::standardMaterial("#75614C", 0.86f), {0, -0.27f, 0}));
  return node;
}

Vec3 slot(int i, int perRow, float spacing) {
  // Fills rows from the left, centred on x = 0. With i = 5, perRow = 4 and spacing 2.1, row and
  // col are both 1, so x = (1 - 1.5) * 2.1 = -1.05 and z = 0.5 * 2.1 = 1.05. The 0.5 centres
  // exactly two rows on z = 0; a third row lands at 1.5 spacings, so a layout with three rows must
  // shift itself.
  const int row = i / perRow, col = i % perRow;
  return {(static_cast<float>(col) - static_cast<float>(perRow - 1) / 2) * spacing, 0,
          (static_cast<float>(row) - 0.5f) * spacing};
}

}  // namespace

RegionModelPreview::RegionModelPreview(QObject* parent) : QAbstractListModel(parent) {}

// Flattens a whole node tree into rows. The world transform goes into the vertices, so a row
// carries no position and whoever draws it must not move it again.
void RegionModelPreview::addBaked(const RegionNode& root) {
  root.forEach([&](const RegionNode& node, const Transform& world) {
    // Grouping nodes, such as the root of a plate, have no mesh and get no row, while their
    // children are still visited. The check for empty materials must come before materials[0] is
    // read below.
    if (!node.mesh || node.materials.empty()) return;
    // The row number makes the key unique within one family. Numbering restarts when setFamily
    // clears the rows, so the next family reuses the same key names.
    const std::string key = "preview:" + std::to_string(items_.size());
    RegionMeshCache::shared().put(key, node.mesh.mesh->transformed(world));
    // The empty second field marks a row drawn once, without an instance table. Only the first
    // material is kept, and the opacity is the node's own.
    items_.push_back({QString::fromStdString(key), {}, node.materials[0], node.opacity});
  });
}

void RegionModelPreview::addInstanced(const std::vector<RegionNode>& nodes) {
  // Each group becomes one row however many nodes it holds. The row points to the group's own mesh
  // key, and the placements go to the registry under a separate key, so vertices stay unbaked
  // here, unlike in addBaked.
  for (auto& group : groupInstances(nodes)) {
    const std::string key = "preview-instances:" + std::to_string(items_.size());
    RegionInstanceRegistry::shared().set(key, group.instances);
    items_.push_back({QString::fromStdString(group.mesh.key), QString::fromStdString(key), group.materials[0], 1});
  }
}

void RegionModelPreview::setFamily(const QString& family) {
  // Every change to items_ has to stay between beginResetModel and endResetModel, because attached
  // views drop their row indexes only through this pair. A family that matches no branch ends with
  // an empty list and keeps the previous view distance.
  beginResetModel();
  family_ = family;
  items_.clear();
  const auto sunlit = paletteOf(MyRegionThemeStyle::sunlit);
  const auto tactical = paletteOf(MyRegionThemeStyle::tactical);
  if (family == QLatin1String("fog") || family == QLatin1String("fogTactical")) {
    const auto& palette = family == QLatin1String("fog") ? sunlit : tactical;
    viewDistance_ = 10;
    addBaked(plate({}));
    std::vector<RegionNode> clouds;
    // The loops cover a 9 by 9 square of axial coordinates, and the ring test cuts a hexagon out
    // of it. Rings 1 to 4 hold 6 + 12 + 18 + 24 = 60 clouds, and the centre stays open for the
    // plate.
    for (std::int64_t q = -4; q <= 4; ++q)
      for (std::int64_t r = -4; r <= 4; ++r) {
        const HexCoordinate c(q, r);
        const auto ring = c.distance(HexCoordinate(0, 0));
        if (ring < 1 || ring > 4) continue;
        MyRegionFogCloudTile tile;
        tile.coordinate = c;
        std::tie(tile.worldX, tile.worldZ) = MyRegionTileSnapshot::axialToWorldXZ(q, r);
        tile.ringDepth = ring;
        // The C++ remainder keeps the sign of its left side, so this ranges over negative values
        // too: q = -4, r = 0 gives -28 % 6 = -4. The yaw step below behaves the same way.
        tile.variantIndex = (q * 7 + r * 13) % 6;
        tile.yawStep = (q + 2 * r) % 6;
        // Adding 1000 keeps the sum positive before the unsigned cast, since even q = r = -4 would
        // give 808. The shift leaves the low 32 bits zero, so tiles differ only in the upper half
        // of the seed.
        tile.seed = static_cast<std::uint64_t>(q * 31 + r * 17 + 1000) << 32;
        tile.elevationOffset = 0.03f * static_cast<float>((q - r) % 3);
        if (ring == 1)
          for (std::size_t d = 0; d < 6; ++d) {
            // Only ring 1 touches the open centre. Exactly one of the six directions leads from
            // such a tile to (0, 0), and its index becomes the single bit set in the mask, so the
            // bits follow the order of directions().
            const auto& dir = HexCoordinate::directions()[d];
            if (q + dir.dq == 0 && r + dir.dr == 0) tile.exposedNeighborMask = static_cast<std::uint8_t>(1u << d);
          }
        clouds.push_back(MyRegionFogCloudBuilders::buildFogCloudNode(tile, palette, 4));
      }
    addInstanced(clouds);
  } else if (family == QLatin1String("resourceProps")) {
    viewDistance_ = 6.5f;
    const RegionalResourceNode resources[] = {TacticalResourceType::timber, TacticalResourceType::hides,
                                              TacticalResourceType::ore,    PremiumResourceType::silk,
                                              PremiumResourceType::dyes,    PremiumResourceType::gems,
                                              PremiumResourceType::gold};
    for (int i = 0; i < 7; ++i) {
      RegionNode tile = plate(slot(i, 4, 2.1f));
      // The flag is true for the second resource alone, so the family shows both of its values.
      RegionNode prop = B::buildResourceNodeProp(resources[i], sunlit, i == 1);
      // Multiplies the prop's own scale instead of replacing it, which keeps any proportions the
      // builder has set.
      prop.scale = prop.scale * 4.0f;
      tile.children.push_back(prop);
      addBaked(tile);
    }
  } else if (family == QLatin1String("markers")) {
    viewDistance_ = 5.5f;
    using K = MyRegionFrontierKind;
    std::vector<MyRegionFrontierContact> contacts;
    const K kinds[] = {K::rivalNeutral, K::rivalAtWar, K::raider, K::ally, K::rivalAtWar, K::ally};
    // One contact per side, so all six directions are seen at once. Two kinds appear twice to fill
    // the ring.
    for (int d = 0; d < 6; ++d) {
      MyRegionFrontierContact c;
      c.directionIndex = d;
      c.kind = kinds[d];
      contacts.push_back(c);
    }
    RegionNode frontier = plate(slot(0, 3, 2.3f));
    frontier.children.push_back(B::buildFrontierMarkersNode(contacts));
    RegionNode target = plate(slot(1, 3, 2.3f));
    target.children.push_back(B::buildRangedTargetReticleNode(RangedAttackKind::mortar, true));
    RegionNode source = plate(slot(2, 3, 2.3f));
    source.children.push_back(B::buildRangedTargetReticleNode(RangedAttackKind::archerVolley, false));
    RegionNode ready = plate(slot(3, 3, 2.3f));
    ready.children.push_back(B::buildSelectionHaloNode(true));
    RegionNode selected = plate(slot(4, 3, 2.3f));
    selected.children.push_back(B::buildSelectionHaloNode(false));
    RegionNode beam = plate(slot(5, 3, 2.3f));
    beam.children.push_back(B::buildRangedTargetReticleNode(RangedAttackKind::directionalBeam, true));
    // The list holds pointers so that the node trees are not copied into it.
    for (const auto* n : {&frontier, &target, &source, &ready, &selected, &beam}) addBaked(*n);
  } else if (family == QLatin1String("badges")) {
    viewDistance_ = 5;
    using A = MyRegionTileAffiliation;
    struct Badge { std::int64_t lr; bool home, siege, tactical; A affiliation; };
    const Badge badges[] = {{5, false, false, false, A::owned},  {12, true, false, false, A::owned},
                            {9, true, true, false, A::owned},    {4, false, false, false, A::raider},
                            {-3, false, false, false, A::rivalNeutral}, {7, false, false, false, A::ally},
                            {5, false, false, true, A::owned},   {12, true, false, true, A::wild},
                            {8, false, false, true, A::rivalAtWar}};
    for (int i = 0; i < 9; ++i) {
      MyRegionTileSnapshot tile;
      tile.lr = badges[i].lr;
      tile.isHomeBase = badges[i].home;
      tile.isUnderSiege = badges[i].siege;
      tile.affiliation = badges[i].affiliation;
      RegionNode holder;
      const Vec3 at = slot(i, 3, 1.9f);
      // The badges stand upright, so the slot's z is turned into height. The three rows have z =
      // -0.95, 0.95 and 2.85, which gives y = 0.97, -0.17 and -1.31, with the first row on top.
      holder.position = {at.x, at.z * -0.6f + 0.4f, 0};
      RegionNode badge = B::buildLRBadgeNode(tile, 0, badges[i].tactical);
      badge.scale = {3, 3, 3};
      // Turned towards the preview camera, as the billboard would turn it.
      badge.euler.x = -0.35f;
      holder.children.push_back(badge);
      addBaked(holder);
    }
  } else if (family == QLatin1String("shapes")) {
    viewDistance_ = 5;
    const auto material = B::standardMaterial("#D9BA82", 0.7f);
    const RegionMeshRef shapes[] = {meshes::flatShaded(meshes::cylinder(0.4f, 0.8f, 12)),
                                    meshes::flatShaded(meshes::cone(0, 0.45f, 0.9f, 5)),
                                    meshes::flatShaded(meshes::sphere(0.45f, 6)),
                                    meshes::box(0.8f, 0.6f, 0.7f, 0.12f),
                                    meshes::flatShaded(meshes::pyramid(0.8f, 0.9f, 0.8f)),
                                    meshes::torus(0.35f, 0.1f),
                                    meshes::flatShaded(meshes::hexPrism(0.5f, 0.4f, 0.05f)),
                                    meshes::hexFrustum(0.5f, 0.25f, 0.6f)};
    for (int i = 0; i < 8; ++i) {
      RegionNode node = B::meshNode(shapes[i], material);
      node.position = slot(i, 4, 1.5f) + Vec3{0, 0.45f, 0};
      // The edge lines come back as an optional, and a shape without them is drawn bare. As
      // children they inherit the shape's position when baked.
      if (auto edges = MyRegionGeometryHelper::crispEdgesNode(shapes[i], 24, "#3B2A1A", 0.5)) node.children.push_back(*edges);
      addBaked(node);
    }
  }
  // Has to follow the last added row. The signal comes after it because viewDistance and drawCount
  // share familyChanged and are read again by then.
  endResetModel();
  Q_EMIT familyChanged();
}

int RegionModelPreview::rowCount(const QModelIndex& parent) const {
  // A flat list has no rows below a row, so a valid parent must report 0.
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant RegionModelPreview::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return {};
  const Item& item = items_[static_cast<std::size_t>(index.row())];
  const RegionMaterial& m = *item.material;
  switch (role) {
    case MeshKeyRole: return item.meshKey;
    case InstanceKeyRole: return item.instanceKey;
    // Alpha is fixed at 1 here because the diffuse alpha is delivered through OpacityRole; passing
    // it in both places would apply it twice.
    case BaseColorRole: return QColor::fromRgbF(m.diffuse.r, m.diffuse.g, m.diffuse.b, 1);
    case RoughnessRole: return m.roughness;
    case MetalnessRole: return m.metalness;
    case EmissiveRole: {
      const Vec3 e = m.emissiveFactor();
      return QVector3D(e.x, e.y, e.z);
    }
    // Transparency counts like opacity here, with 1 meaning opaque. A diffuse alpha of 1, a
    // transparency of 0.8 and a node opacity of 0.5 give 0.4.
    case OpacityRole: return m.diffuse.a * m.transparency * item.nodeOpacity;
    case UnlitRole: return m.lighting == RegionLighting::constant;
    case DoubleSidedRole: return m.doubleSided;
    case VertexColorsRole: return m.vertexColors;
    case TextureKeyRole: return QString::fromStdString(m.textureKey);
  }
  return {};
}

QHash<int, QByteArray> RegionModelPreview::roleNames() const {
  // QML delegates bind to these strings, so renaming one breaks them at run time and not when
  // compiling.
  return {{MeshKeyRole, "meshKey"},         {InstanceKeyRole, "instanceKey"}, {BaseColorRole, "baseColor"},
          {RoughnessRole, "roughness"},     {MetalnessRole, "metalness"},     {EmissiveRole, "emissive"},
          {OpacityRole, "materialOpacity"}, {UnlitRole, "unlit"},             {DoubleSidedRole, "doubleSided"},
          {VertexColorsRole, "vertexColors"}, {TextureKeyRole, "textureKey"}};
}
