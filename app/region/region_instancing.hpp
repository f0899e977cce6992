#pragma once
// Repeated decoration (clouds, vegetation, props) drawn as instances: nodes
// that show the same mesh with the same materials collapse into one group,
// one draw call, with a table of per-instance transforms and colours. The
// grouping is plain C++; RegionInstanceTable hands a group's table to Qt
// Quick 3D.
#include <QQuick3DInstancing>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/region/region_node.hpp"

namespace tilora::app {

struct RegionInstance {
  Vec3 position;
  // Euler radians, applied like a node's.
  Vec3 euler;
  Vec3 scale{1, 1, 1};
  // Multiplies the material's colour; alpha carries the node's opacity.
  Rgba color{1, 1, 1, 1};
  bool operator==(const RegionInstance&) const = default;
};

struct RegionInstanceGroup {
  RegionMeshRef mesh;
  std::vector<RegionMaterialRef> materials;
  std::vector<RegionInstance> instances;
  // The text that names this mesh with these materials.
  std::string key() const;
};

// Groups the mesh-carrying nodes of `nodes` (each taken at its own
// transform, children ignored) by mesh and materials, in first-seen order.
std::vector<RegionInstanceGroup> groupInstances(const std::vector<RegionNode>& nodes);

// Instance tables by name, so QML can point a model at one. GUI thread only.
class RegionInstanceRegistry {
 public:
  static RegionInstanceRegistry& shared();
  void set(const std::string& key, std::vector<RegionInstance> instances);
  const std::vector<RegionInstance>* find(const std::string& key) const;
  void erase(const std::string& key) { tables_.erase(key); }
  void clear() { tables_.clear(); }

 private:
  std::unordered_map<std::string, std::vector<RegionInstance>> tables_;
};

class RegionInstanceTable : public QQuick3DInstancing {
  Q_OBJECT
  QML_NAMED_ELEMENT(RegionInstanceTable)
  Q_PROPERTY(QString tableKey READ tableKey WRITE setTableKey NOTIFY tableKeyChanged)

 public:
  explicit RegionInstanceTable(QQuick3DObject* parent = nullptr);

  QString tableKey() const { return tableKey_; }
  // Takes the table registered under the key (none: no instances).
  void setTableKey(const QString& key);
  void setInstances(std::vector<RegionInstance> instances);
  int instanceCount() const { return static_cast<int>(instances_.size()); }

  // The Quick 3D table entry of one instance.
  static InstanceTableEntry entryFor(const RegionInstance& instance);

 Q_SIGNALS:
  void tableKeyChanged();

 protected:
  QByteArray getInstanceBuffer(int* instanceCount) override;

 private:
  QString tableKey_;
  std::vector<RegionInstance> instances_;
};

}  // namespace tilora::app
