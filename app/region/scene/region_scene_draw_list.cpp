// Rows of the region scene for Qt Quick 3D: tiles, clouds and the merged
// instance tables.
#include "app/region/scene/region_scene_draw_list.hpp"

#include <QColor>
#include <QMatrix3x3>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/region/region_instancing.hpp"
#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {
namespace {

QVector3D qt(Vec3 v) { return {v.x, v.y, v.z}; }

const RegionMaterialRef& lineBatchMaterial() {
  static const RegionMaterialRef material = [] {
    RegionMaterial m = RegionMaterial::line("#FFFFFF", 1);
    m.vertexColors = true;
    return regionMaterial(m);
  }();
  return material;
}

// The transform's place and scale with `rotation` in place of its own.
Transform facing(const Transform& transform, const Transform& rotation) {
  const auto& m = transform.m;
  const auto column = [&m](int c) { return std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]); };
  return Transform::translation(transform.translationPart()) * rotation *
         Transform::scaling({column(0), column(1), column(2)});
}

}  // namespace

void RegionSceneDrawList::setBillboardFacing(const Transform& rotation) {
  billboardFacing_ = rotation;
  for (auto& [key, prototype] : prototypes_) {
    if (prototype.billboard) prototype.dirty = true;
  }
}

Mesh subsetMesh(const Mesh& mesh, std::size_t subset) {
  Mesh out;
  if (subset >= mesh.subsets.size()) return out;
  const MeshSubset& source = mesh.subsets[subset];
  std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
  MeshSubset& target = out.subsets.emplace_back();
  target.primitive = source.primitive;
  target.materialSlot = 0;
  target.indices.reserve(source.indices.size());
  for (std::uint32_t index : source.indices) {
    if (index >= mesh.positions.size()) continue;
    if (remap[index] == UINT32_MAX) {
      remap[index] = static_cast<std::uint32_t>(out.positions.size());
      out.positions.push_back(mesh.positions[index]);
      if (!mesh.normals.empty()) out.normals.push_back(mesh.normals[index]);
      if (!mesh.colors.empty()) out.colors.push_back(mesh.colors[index]);
      if (!mesh.uvs.empty()) out.uvs.push_back(mesh.uvs[index]);
    }
    target.indices.push_back(remap[index]);
  }
  return out;
}

QQuaternion regionRotation(Vec3 euler) {
  if (euler == Vec3{}) return {};
  const Transform r = Transform::rotationEuler(euler);
  const float values[9] = {r.m[0], r.m[1], r.m[2], r.m[4], r.m[5], r.m[6], r.m[8], r.m[9], r.m[10]};
  return QQuaternion::fromRotationMatrix(QMatrix3x3(values));
}

RegionSceneDrawList::RegionSceneDrawList(QObject* parent) : QAbstractListModel(parent) {}

RegionSceneDrawList::~RegionSceneDrawList() {
  for (const RegionDrawItem& item : items_) {
    if (item.ownsMesh) RegionMeshCache::shared().erase(item.meshKey);
  }
  for (const auto& [key, prototype] : prototypes_) RegionInstanceRegistry::shared().erase(prototype.tableKey);
}

std::string RegionSceneDrawList::bakedKey(std::uint64_t owner) {
  // The serial keeps keys unique across owners and lists.
  static std::uint64_t listSerial = 0;
  if (bakedSerial_ == 0) bakedSerial_ = ++listSerial << 32;
  return "region-scene:" + std::to_string(owner) + ":" + std::to_string(++bakedSerial_);
}

void RegionSceneDrawList::addMeshRows(std::vector<RegionDrawItem>& rows, const RegionDrawItem& base,
                                      const Mesh& mesh, const std::vector<RegionMaterialRef>& materials,
                                      const std::string& sharedKey) {
  for (std::size_t k = 0; k < mesh.subsets.size(); ++k) {
    const int slot = mesh.subsets[k].materialSlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size() || !materials[slot]) continue;
    if (mesh.subsets[k].indices.empty()) continue;
    RegionDrawItem row = base;
    row.material = materials[static_cast<std::size_t>(slot)];
    if (!sharedKey.empty() && mesh.subsets.size() == 1) {
      row.meshKey = sharedKey;
      row.ownsMesh = false;
    } else {
      row.meshKey = bakedKey(base.owner);
      row.ownsMesh = true;
      RegionMeshCache::shared().put(row.meshKey, subsetMesh(mesh, k));
    }
    rows.push_back(std::move(row));
  }
}

void RegionSceneDrawList::addTile(std::uint64_t id, const region::RegionModelNode& tile) {
  region::RegionSceneContent content;
  const region::TileContent built = region::assembleTile(tile, content);
  std::vector<RegionDrawItem> rows;

  RegionDrawItem base;
  base.owner = id;
  base.name = built.name;
  base.tileName = built.name;
  base.position = built.position;
  base.rotation = regionRotation({tile.euler[0], tile.euler[1], tile.euler[2]});
  base.scale = {tile.scale[0], tile.scale[1], tile.scale[2]};
  base.pickable = true;
  base.castsShadow = built.castsShadow;
  addMeshRows(rows, base, built.staticMesh.mesh, built.staticMesh.materials, "");

  for (const region::AnimatedPart& part : built.animated) {
    RegionDrawItem row = base;
    row.name = part.name;
    addMeshRows(rows, row, part.mesh.mesh.transformed(part.transform), part.mesh.materials, "");
  }

  if (built.lines.segmentCount() > 0) {
    // Every tile's outlines and creases go into one batch for the region.
    const Transform frame = Transform::compose(built.position, {tile.euler[0], tile.euler[1], tile.euler[2]},
                                               {tile.scale[0], tile.scale[1], tile.scale[2]});
    region::LineBatch& lines = lines_[id];
    for (const Vec3& p : built.lines.positions) lines.positions.push_back(frame.apply(p));
    lines.colors = built.lines.colors;
    linesDirty_ = true;
  }

  // Pieces kept as scene nodes: baked into the tile's frame, except that a
  // camera-facing node becomes a row of its own at its place.
  std::function<void(const RegionNode&, const Transform&, float)> walk = [&](const RegionNode& node,
                                                                             const Transform& parent,
                                                                             float parentOpacity) {
    const float opacity = parentOpacity * node.opacity;
    if (node.billboard) {
      RegionDrawItem row = base;
      row.name = node.name;
      row.billboard = true;
      row.position = base.position + parent.apply(node.position);
      row.scale = node.scale;
      row.rotation = {};
      std::function<void(const RegionNode&, const Transform&, float)> bake = [&](const RegionNode& n,
                                                                                 const Transform& frame,
                                                                                 float o) {
        if (n.mesh && !n.materials.empty()) {
          RegionDrawItem part = row;
          part.opacity = o;
          part.pickable = n.categoryMask == kRegionInteractiveCategory;
          part.castsShadow = false;
          part.renderingOrder = n.renderingOrder;
          addMeshRows(rows, part, n.mesh.mesh->transformed(frame), n.materials, "");
        }
        for (const RegionNode& child : n.children) bake(child, frame * child.localTransform(), o * child.opacity);
      };
      bake(node, Transform::identity(), opacity);
      return;
    }
    const Transform frame = parent * node.localTransform();
    if (node.mesh && !node.materials.empty()) {
      RegionDrawItem row = base;
      row.name = node.name.empty() ? built.name + ":overlay" : node.name;
      row.opacity = opacity;
      row.pickable = node.categoryMask == kRegionInteractiveCategory;
      row.castsShadow = node.castsShadow;
      row.renderingOrder = node.renderingOrder;
      addMeshRows(rows, row, node.mesh.mesh->transformed(frame), node.materials, "");
    }
    for (const RegionNode& child : node.children) walk(child, frame, opacity);
  };
  for (const RegionNode& overlay : built.overlays) walk(overlay, Transform::identity(), 1);

  for (const auto& [key, prototype] : content.prototypes) {
    if (!prototype.mesh || !prototype.material || prototype.instances.empty()) continue;
    Prototype& merged = prototypes_[key];
    if (!merged.mesh) {
      merged.mesh = prototype.mesh;
      merged.material = prototype.material;
      merged.serial = ++prototypeSerial_;
    }
    merged.byOwner[id] = prototype.instances;
    merged.dirty = true;
    for (const auto& entry : prototype.instances) merged.billboard = merged.billboard || entry.billboard;
  }
  append(std::move(rows));
}

void RegionSceneDrawList::addFog(std::uint64_t id, const RegionNode& cloud, int breathLayer, float fadeInSeconds) {
  std::vector<RegionDrawItem> rows;
  RegionDrawItem base;
  base.owner = id;
  base.name = cloud.name;
  base.position = cloud.position;
  base.rotation = regionRotation(cloud.euler);
  base.scale = cloud.scale;
  base.opacity = cloud.opacity;
  base.breathLayer = breathLayer;
  base.fadeInSeconds = std::max(0.0f, fadeInSeconds);
  base.renderingOrder = cloud.renderingOrder;
  if (cloud.mesh) addMeshRows(rows, base, *cloud.mesh.mesh, cloud.materials, cloud.mesh.key);
  std::function<void(const RegionNode&, const Transform&, float)> walk = [&](const RegionNode& node,
                                                                             const Transform& frame, float opacity) {
    if (node.mesh && !node.materials.empty()) {
      RegionDrawItem row = base;
      row.name = node.name.empty() ? cloud.name : node.name;
      row.opacity = opacity;
      row.renderingOrder = node.renderingOrder;
      addMeshRows(rows, row, node.mesh.mesh->transformed(frame), node.materials, "");
    }
    for (const RegionNode& child : node.children) walk(child, frame * child.localTransform(), opacity * child.opacity);
  };
  for (const RegionNode& child : cloud.children) walk(child, child.localTransform(), cloud.opacity * child.opacity);
  append(std::move(rows));
}

void RegionSceneDrawList::append(std::vector<RegionDrawItem> rows) {
  if (rows.empty()) return;
  const int first = count();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (RegionDrawItem& row : rows) items_.push_back(std::move(row));
  endInsertRows();
  Q_EMIT countChanged();
}

bool RegionSceneDrawList::hasOwner(std::uint64_t id) const {
  return std::any_of(items_.begin(), items_.end(), [id](const RegionDrawItem& i) { return i.owner == id; });
}

void RegionSceneDrawList::remove(std::uint64_t id) {
  if (lines_.erase(id) > 0) linesDirty_ = true;
  for (auto& [key, prototype] : prototypes_) {
    if (prototype.byOwner.erase(id) > 0) prototype.dirty = true;
  }
  // A node's rows were appended together, so they stay one run.
  const auto first = std::find_if(items_.begin(), items_.end(), [id](const RegionDrawItem& i) { return i.owner == id; });
  if (first == items_.end()) return;
  const auto last = std::find_if(first, items_.end(), [id](const RegionDrawItem& i) { return i.owner != id; });
  const int from = static_cast<int>(first - items_.begin());
  const int to = static_cast<int>(last - items_.begin()) - 1;
  std::vector<std::string> baked;
  for (auto it = first; it != last; ++it) {
    if (it->ownsMesh) baked.push_back(it->meshKey);
  }
  beginRemoveRows({}, from, to);
  items_.erase(first, last);
  endRemoveRows();
  for (const std::string& key : baked) RegionMeshCache::shared().erase(key);
  Q_EMIT countChanged();
}

void RegionSceneDrawList::changed(std::uint64_t id, const QList<int>& roles) {
  for (int row = 0; row < count(); ++row) {
    if (items_[static_cast<std::size_t>(row)].owner != id) continue;
    int last = row;
    while (last + 1 < count() && items_[static_cast<std::size_t>(last + 1)].owner == id) ++last;
    Q_EMIT dataChanged(index(row), index(last), roles);
    return;
  }
}

void RegionSceneDrawList::startReveal(std::uint64_t id, const MyRegionFogCloudBuilders::RevealAnimation& animation) {
  for (RegionDrawItem& item : items_) {
    if (item.owner != id) continue;
    item.revealing = true;
    item.reveal = animation;
  }
  changed(id, {RevealLiftRole, RevealScaleRole, RevealMoveDurationRole, RevealFadeDurationRole, RevealingRole});
}

void RegionSceneDrawList::settle(std::uint64_t id) {
  for (RegionDrawItem& item : items_) {
    if (item.owner != id) continue;
    item.revealing = false;
    item.fadeInSeconds = 0;
  }
  changed(id, {FadeInRole, RevealingRole});
}

void RegionSceneDrawList::commitLines() {
  if (!linesDirty_) return;
  linesDirty_ = false;
  const auto row = std::find_if(items_.begin(), items_.end(),
                                [](const RegionDrawItem& i) { return i.owner == 0 && i.name == "lines"; });
  const std::string oldKey = row != items_.end() ? row->meshKey : std::string();
  Mesh batch;
  for (const auto& [owner, lines] : lines_) {
    batch.positions.insert(batch.positions.end(), lines.positions.begin(), lines.positions.end());
    batch.colors.insert(batch.colors.end(), lines.colors.begin(), lines.colors.end());
  }
  if (batch.positions.empty()) {
    if (row != items_.end()) {
      const int at = static_cast<int>(row - items_.begin());
      beginRemoveRows({}, at, at);
      items_.erase(row);
      endRemoveRows();
      Q_EMIT countChanged();
    }
  } else {
    MeshSubset& subset = batch.subsets.emplace_back();
    subset.primitive = PrimitiveType::lines;
    subset.indices.reserve(batch.positions.size());
    for (std::uint32_t i = 0; i < batch.positions.size(); ++i) subset.indices.push_back(i);
    const std::string key = bakedKey(0);
    RegionMeshCache::shared().put(key, std::move(batch));
    if (row != items_.end()) {
      row->meshKey = key;
      const QModelIndex at = index(static_cast<int>(row - items_.begin()));
      Q_EMIT dataChanged(at, at, {MeshKeyRole});
    } else {
      RegionDrawItem item;
      item.name = "lines";
      item.meshKey = key;
      item.ownsMesh = true;
      item.material = lineBatchMaterial();
      append({item});
    }
  }
  if (!oldKey.empty()) RegionMeshCache::shared().erase(oldKey);
}

void RegionSceneDrawList::commit() {
  commitLines();
  for (auto it = prototypes_.begin(); it != prototypes_.end();) {
    Prototype& prototype = it->second;
    if (!prototype.dirty) {
      ++it;
      continue;
    }
    prototype.dirty = false;
    const std::string rowName = "prototype:" + std::to_string(prototype.serial);
    const auto row = std::find_if(items_.begin(), items_.end(),
                                  [&](const RegionDrawItem& i) { return i.owner == 0 && i.name == rowName; });
    const std::string oldKey = prototype.tableKey;
    if (prototype.byOwner.empty()) {
      if (row != items_.end()) {
        const int at = static_cast<int>(row - items_.begin());
        beginRemoveRows({}, at, at);
        items_.erase(row);
        endRemoveRows();
        Q_EMIT countChanged();
      }
      RegionInstanceRegistry::shared().erase(oldKey);
      it = prototypes_.erase(it);
      continue;
    }
    region::InstancePrototype merged{prototype.mesh, prototype.material, {}};
    for (const auto& [owner, entries] : prototype.byOwner) {
      for (region::InstanceEntry entry : entries) {
        if (entry.billboard) entry.transform = facing(entry.transform, billboardFacing_);
        merged.instances.push_back(std::move(entry));
      }
    }
    prototype.tableKey = "region-scene-instances:" + std::to_string(prototype.serial) + ":" +
                         std::to_string(++prototype.version);
    RegionInstanceRegistry::shared().set(prototype.tableKey, region::instanceTableOf(merged));
    if (row != items_.end()) {
      row->instanceKey = prototype.tableKey;
      const QModelIndex at = index(static_cast<int>(row - items_.begin()));
      Q_EMIT dataChanged(at, at, {InstanceKeyRole});
    } else {
      RegionDrawItem item;
      item.name = rowName;
      item.meshKey = prototype.mesh.key;
      item.instanceKey = prototype.tableKey;
      item.material = prototype.material;
      item.castsShadow = true;
      append({item});
    }
    if (!oldKey.empty()) RegionInstanceRegistry::shared().erase(oldKey);
    ++it;
  }
}

void RegionSceneDrawList::clear() {
  beginResetModel();
  for (const RegionDrawItem& item : items_) {
    if (item.ownsMesh) RegionMeshCache::shared().erase(item.meshKey);
  }
  items_.clear();
  for (const auto& [key, prototype] : prototypes_) RegionInstanceRegistry::shared().erase(prototype.tableKey);
  prototypes_.clear();
  lines_.clear();
  linesDirty_ = false;
  endResetModel();
  Q_EMIT countChanged();
}

std::size_t RegionSceneDrawList::instanceCount(const std::string& instanceKey) const {
  const auto* table = RegionInstanceRegistry::shared().find(instanceKey);
  return table ? table->size() : 0;
}

int RegionSceneDrawList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RegionSceneDrawList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const RegionDrawItem& item = items_[static_cast<std::size_t>(index.row())];
  const RegionMaterial& m = *item.material;
  switch (role) {
    case NameRole: return QString::fromStdString(item.name);
    case TileNameRole: return QString::fromStdString(item.tileName);
    case OwnerRole: return static_cast<double>(item.owner);
    case MeshKeyRole: return QString::fromStdString(item.meshKey);
    case InstanceKeyRole: return QString::fromStdString(item.instanceKey);
    case PositionRole: return qt(item.position);
    case RotationRole: return item.rotation;
    case ScaleRole: return qt(item.scale);
    case NodeOpacityRole: return item.opacity;
    case PickableRole: return item.pickable;
    case CastsShadowRole: return item.castsShadow;
    case BillboardRole: return item.billboard;
    case BreathLayerRole: return item.breathLayer;
    case RenderingOrderRole: return item.renderingOrder;
    case FadeInRole: return item.fadeInSeconds;
    case RevealingRole: return item.revealing;
    case RevealLiftRole: return item.reveal.moveBy.y;
    case RevealScaleRole: return item.reveal.scaleBy;
    case RevealMoveDurationRole: return item.reveal.moveDuration;
    case RevealFadeDurationRole: return item.reveal.fadeDuration;
    case BaseColorRole: return QColor::fromRgbF(m.diffuse.r, m.diffuse.g, m.diffuse.b, 1);
    case RoughnessRole: return m.roughness;
    case MetalnessRole: return m.metalness;
    case EmissiveRole: return qt(m.emissiveFactor());
    case MaterialOpacityRole: return m.diffuse.a * m.transparency;
    case UnlitRole: return m.lighting == RegionLighting::constant;
    case DoubleSidedRole: return m.doubleSided;
    case VertexColorsRole: return m.vertexColors;
    case TextureKeyRole: return QString::fromStdString(m.textureKey);
    case DepthWriteRole: return m.writesDepth;
  }
  return {};
}

QHash<int, QByteArray> RegionSceneDrawList::roleNames() const {
  return {{NameRole, "nodeName"},
          {TileNameRole, "tileName"},
          {OwnerRole, "owner"},
          {MeshKeyRole, "meshKey"},
          {InstanceKeyRole, "instanceKey"},
          {PositionRole, "nodePosition"},
          {RotationRole, "nodeRotation"},
          {ScaleRole, "nodeScale"},
          {NodeOpacityRole, "nodeOpacity"},
          {PickableRole, "isPickable"},
          {CastsShadowRole, "castsShadow"},
          {BillboardRole, "billboard"},
          {BreathLayerRole, "breathLayer"},
          {RenderingOrderRole, "drawOrder"},
          {FadeInRole, "fadeIn"},
          {RevealingRole, "revealing"},
          {RevealLiftRole, "revealLift"},
          {RevealScaleRole, "revealScale"},
          {RevealMoveDurationRole, "revealMoveDuration"},
          {RevealFadeDurationRole, "revealFadeDuration"},
          {BaseColorRole, "baseColor"},
          {RoughnessRole, "roughness"},
          {MetalnessRole, "metalness"},
          {EmissiveRole, "emissive"},
          {MaterialOpacityRole, "materialOpacity"},
          {UnlitRole, "unlit"},
          {DoubleSidedRole, "doubleSided"},
          {VertexColorsRole, "vertexColors"},
          {TextureKeyRole, "textureKey"},
          {DepthWriteRole, "depthWrite"}};
}

}  // namespace tilora::app
