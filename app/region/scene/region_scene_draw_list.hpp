#pragma once
// The region scene as the rows Qt Quick 3D draws: one row per mesh drawn
// with one material, with its node transform, pick names, breath layer and
// fade. Tiles, clouds and their parts become rows here; the instanced
// decoration of every tile is merged into one table per prototype, so each
// prototype stays one draw however many tiles show it, and every tile's
// lines are one batch. Baked meshes live in
// the shared mesh cache under keys of their own and leave it with their rows.
#include <QAbstractListModel>
#include <QQuaternion>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/region/models/region_model_node.hpp"
#include "app/region/models/tile_assembly.hpp"
#include "app/region/region_fog_clouds.hpp"
#include "app/region/region_node.hpp"

namespace tilora::app {

struct RegionDrawItem {
  // The scene node the row belongs to; 0 for the shared prototype rows.
  std::uint64_t owner = 0;
  std::string name;
  // The tile a pick on this row stands for ("hex:q,r"), or empty.
  std::string tileName;
  std::string meshKey;
  std::string instanceKey;
  // The mesh under `meshKey` was baked for this row alone.
  bool ownsMesh = false;
  RegionMaterialRef material;
  Vec3 position;
  QQuaternion rotation;
  Vec3 scale{1, 1, 1};
  float opacity = 1;
  bool pickable = false;
  bool castsShadow = false;
  // Turns to face the camera; its rotation comes from the camera.
  bool billboard = false;
  int breathLayer = -1;
  int renderingOrder = 0;
  // Fades in from 0 over this many seconds when it appears (0: at once).
  float fadeInSeconds = 0;
  bool revealing = false;
  MyRegionFogCloudBuilders::RevealAnimation reveal;
};

// The one-subset mesh of `subset` of `mesh`, its vertices compacted.
Mesh subsetMesh(const Mesh& mesh, std::size_t subset);
// The rotation of Euler angles applied like a node's (Rx · Ry · Rz).
QQuaternion regionRotation(Vec3 euler);

class RegionSceneDrawList : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role {
    NameRole = Qt::UserRole + 1,
    TileNameRole,
    OwnerRole,
    MeshKeyRole,
    InstanceKeyRole,
    PositionRole,
    RotationRole,
    ScaleRole,
    NodeOpacityRole,
    PickableRole,
    CastsShadowRole,
    BillboardRole,
    BreathLayerRole,
    RenderingOrderRole,
    FadeInRole,
    RevealingRole,
    RevealLiftRole,
    RevealScaleRole,
    RevealMoveDurationRole,
    RevealFadeDurationRole,
    BaseColorRole,
    RoughnessRole,
    MetalnessRole,
    EmissiveRole,
    MaterialOpacityRole,
    UnlitRole,
    DoubleSidedRole,
    VertexColorsRole,
    TextureKeyRole,
    DepthWriteRole,
  };

  explicit RegionSceneDrawList(QObject* parent = nullptr);
  ~RegionSceneDrawList() override;

  // A tile tree (assembled here) under node `id`.
  void addTile(std::uint64_t id, const region::RegionModelNode& tile);
  void addFog(std::uint64_t id, const RegionNode& cloud, int breathLayer, float fadeInSeconds);
  // Drops the node's rows (and its share of the instance tables).
  void remove(std::uint64_t id);
  void startReveal(std::uint64_t id, const MyRegionFogCloudBuilders::RevealAnimation& animation);
  // Stops a fade or reveal: the rows show at their full opacity.
  void settle(std::uint64_t id);
  // The rotation that camera-facing instances (the badges) take; their
  // tables are rebuilt at the next commit.
  void setBillboardFacing(const Transform& rotation);
  // Rebuilds the instance tables a change touched; call once after a batch.
  void commit();
  void clear();

  int count() const { return static_cast<int>(items_.size()); }
  const std::vector<RegionDrawItem>& items() const { return items_; }
  bool hasOwner(std::uint64_t id) const;
  // The instances registered for a prototype row's table, or none.
  std::size_t instanceCount(const std::string& instanceKey) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  struct Prototype {
    RegionMeshRef mesh;
    RegionMaterialRef material;
    std::map<std::uint64_t, std::vector<region::InstanceEntry>> byOwner;
    std::string tableKey;
    int serial = 0;
    int version = 0;
    bool dirty = false;
    bool billboard = false;
  };

  void append(std::vector<RegionDrawItem> rows);
  // Rows for every subset of `mesh`, drawn with `materials` in the frame of
  // `base` (whose transform the rows carry).
  void addMeshRows(std::vector<RegionDrawItem>& rows, const RegionDrawItem& base, const Mesh& mesh,
                   const std::vector<RegionMaterialRef>& materials, const std::string& sharedKey);
  std::string bakedKey(std::uint64_t owner);
  void changed(std::uint64_t id, const QList<int>& roles);
  void commitLines();

  std::vector<RegionDrawItem> items_;
  std::map<std::string, Prototype> prototypes_;
  // Each tile's lines in scene coordinates, drawn as one batch.
  std::map<std::uint64_t, region::LineBatch> lines_;
  bool linesDirty_ = false;
  Transform billboardFacing_;
  std::uint64_t bakedSerial_ = 0;
  int prototypeSerial_ = 0;
};

}  // namespace tilora::app
