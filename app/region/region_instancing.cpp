// Grouping of repeated nodes into instance tables, and their hand-over.
#include "app/region/region_instancing.hpp"

#include <QColor>
#include <QMatrix3x3>
#include <QQuaternion>
#include <QVector3D>

namespace tilora::app {

// Material order counts. An empty material still adds its separator, so the slots after it keep
// their place in the text.
std::string RegionInstanceGroup::key() const {
  std::string text = mesh.key;
  for (const auto& m : materials) text += "|" + (m ? m->key() : std::string());
  return text;
}

std::vector<RegionInstanceGroup> groupInstances(const std::vector<RegionNode>& nodes) {
  std::vector<RegionInstanceGroup> groups;
  std::unordered_map<std::string, std::size_t> byKey;
  for (const auto& node : nodes) {
    if (!node.mesh) continue;
    RegionInstanceGroup probe{node.mesh, node.materials, {}};
    // `groups.size()` is the index the push below will fill, and it is stored only when the key is
    // new. The key is built before `probe` is moved away.
    const auto [it, inserted] = byKey.try_emplace(probe.key(), groups.size());
    if (inserted) groups.push_back(std::move(probe));
    // Opacity travels in the instance's alpha and is not in the key, so nodes that differ only in
    // opacity still share a group.
    groups[it->second].instances.push_back({node.position, node.euler, node.scale, {1, 1, 1, node.opacity}});
  }
  return groups;
}

RegionInstanceRegistry& RegionInstanceRegistry::shared() {
  static RegionInstanceRegistry registry;
  return registry;
}

void RegionInstanceRegistry::set(const std::string& key, std::vector<RegionInstance> instances) {
  tables_[key] = std::move(instances);
}

// The pointer survives other keys being added, but not an erase or clear of its entry; a new `set`
// on the same key replaces what it points to.
const std::vector<RegionInstance>* RegionInstanceRegistry::find(const std::string& key) const {
  const auto it = tables_.find(key);
  return it == tables_.end() ? nullptr : &it->second;
}

RegionInstanceTable::RegionInstanceTable(QQuick3DObject* parent) : QQuick3DInstancing(parent) {}

// The table is copied at this moment, so it must be registered before the key is assigned; a later
// `set` in the registry does not reach this object. The signal comes last, when the new instances
// are already in place.
void RegionInstanceTable::setTableKey(const QString& key) {
  if (key == tableKey_) return;
  tableKey_ = key;
  const auto* table = RegionInstanceRegistry::shared().find(key.toStdString());
  setInstances(table ? *table : std::vector<RegionInstance>{});
  Q_EMIT tableKeyChanged();
}

void RegionInstanceTable::setInstances(std::vector<RegionInstance> instances) {
  instances_ = std::move(instances);
  // Tells Quick 3D to fetch the buffer again through `getInstanceBuffer`.
  markDirty();
}

QQuick3DInstancing::InstanceTableEntry RegionInstanceTable::entryFor(const RegionInstance& i) {
  // The node's rotation matrix, Rx · Ry · Rz, as a quaternion.
  const Transform r = Transform::rotationEuler(i.euler);
  // Picks the 3 × 3 rotation part out of rows of four. QMatrix3x3 reads the nine values row by
  // row, so their order matters.
  const float values[9] = {r.m[0], r.m[1], r.m[2], r.m[4], r.m[5], r.m[6], r.m[8], r.m[9], r.m[10]};
  const QQuaternion rotation = QQuaternion::fromRotationMatrix(QMatrix3x3(values));
  return calculateTableEntryFromQuaternion(QVector3D(i.position.x, i.position.y, i.position.z),
                                           QVector3D(i.scale.x, i.scale.y, i.scale.z), rotation,
                                           QColor::fromRgbF(i.color.r, i.color.g, i.color.b, i.color.a));
}

QByteArray RegionInstanceTable::getInstanceBuffer(int* instanceCount) {
  QByteArray buffer;
  buffer.reserve(static_cast<qsizetype>(instances_.size() * sizeof(InstanceTableEntry)));
  for (const auto& instance : instances_) {
    const InstanceTableEntry entry = entryFor(instance);
    buffer.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  if (instanceCount) *instanceCount = static_cast<int>(instances_.size());
  return buffer;
}

}  // namespace tilora::app
