#pragma once
// The region scene as the rows Qt Quick 3D draws: one row per mesh drawn
// with one material, with its node transform, pick names, breath layer and
// fade. Tiles, clouds and their parts become rows here. A CPU renderer pays
// per draw, so the opaque static geometry of the tiles is merged across a
// chunk of neighbouring tiles into one mesh per material (a changed tile
// rebuilds only its chunk, and a pick on a chunk row names the tile under
// the hit point); the instanced decoration of every tile is merged into one
// table per prototype, so each prototype stays one draw however many tiles
// show it (swaying entries posed from the motion clock), clouds at rest
// share one table per shape and breath layer, and the tiles' lines are one
// batch per chunk. Baked meshes live in the shared mesh cache under keys of
// their own and leave it with their rows.
#include <QAbstractListModel>
#include <QQuaternion>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/region/models/region_model_node.hpp"
#include "app/region/models/tile_assembly.hpp"
#include "app/region/region_fog_clouds.hpp"
#include "app/region/region_instancing.hpp"
#include "app/region/region_node.hpp"

namespace tilora::app {

// A moving part's place in the scene: its parent's frame and its own rest
// pose with the motion it plays from `startSeconds` of the list's clock.
struct RegionDrawMotion {
  Transform parent;
  RegionNode pivot;
  double startSeconds = 0;
};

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
  // The merged static geometry of a chunk of tiles ("cx,cz"), or empty.
  std::string chunk;
  // Set on the rows of a part that bobs, spins or sways.
  std::shared_ptr<const RegionDrawMotion> motion;
};

// Side of the square of the ground plane whose tiles share merged rows, in
// scene units (about four tiles across, so a chunk holds about sixteen).
inline constexpr float kRegionChunkSize = 7.0f;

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
    ChunkRole,
  };

  explicit RegionSceneDrawList(QObject* parent = nullptr);
  ~RegionSceneDrawList() override;

  // A tile tree (assembled here) under node `id`.
  void addTile(std::uint64_t id, const region::RegionModelNode& tile);
  // A cloud at rest joins the instance table of its mesh, material and
  // breath layer; one that fades in or plays its reveal draws as rows of
  // its own until it settles.
  void addFog(std::uint64_t id, const RegionNode& cloud, int breathLayer, float fadeInSeconds);
  // Drops the node's rows (and its share of the instance tables).
  void remove(std::uint64_t id);
  void startReveal(std::uint64_t id, const MyRegionFogCloudBuilders::RevealAnimation& animation);
  // Stops a fade or reveal: the node shows at its full opacity (a cloud
  // joins its instance table at the next commit).
  void settle(std::uint64_t id);
  // A cloud's fade-in is over: unless it plays its reveal meanwhile, it
  // joins its table at the next commit.
  void finishFadeIn(std::uint64_t id);
  // The rotation that camera-facing instances (the badges) take; their
  // tables are rebuilt at the next commit.
  void setBillboardFacing(const Transform& rotation);
  // Moves every moving part to its pose `seconds` into the list's motion
  // clock (parts added later start their motion then); instance tables with
  // moving entries are rebuilt at once, at most twenty times a second.
  void advanceMotions(double seconds);
  double motionSeconds() const { return motionSeconds_; }
  // Rebuilds the chunks and instance tables a change touched (none: nothing
  // to do); call once after a batch.
  void commit();
  void clear();

  int count() const { return static_cast<int>(items_.size()); }
  const std::vector<RegionDrawItem>& items() const { return items_; }
  // Whether node `id` draws anything (rows of its own or merged geometry).
  bool hasOwner(std::uint64_t id) const;
  // The tile ("hex:q,r") whose merged geometry holds a scene point: the
  // nearest tile of the chunk in the ground plane, or empty.
  Q_INVOKABLE QString tileNameAt(const QString& chunk, double x, double z) const;
  // Times a chunk's merged rows were rebuilt (each commit that touched it).
  std::size_t chunkBuilds() const { return chunkBuilds_; }
  // The instances registered for a prototype row's table, or none.
  std::size_t instanceCount(const std::string& instanceKey) const;
  // The prototype row whose table holds cloud `id`, or none (a cloud that
  // draws as rows of its own, or no cloud).
  const RegionDrawItem* cloudTableRow(std::uint64_t id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 Q_SIGNALS:
  void countChanged();

 private:
  struct Prototype {
    RegionMeshRef mesh;
    RegionMaterialRef material;
    bool castsShadow = false;
    std::map<std::uint64_t, std::vector<region::InstanceEntry>> byOwner;
    // Swaying or bobbing entries, posed at each commit from the motion
    // clock since their owner was added.
    struct Moving {
      double startSeconds = 0;
      std::vector<region::InstanceEntry> entries;
      // The entries as posed at `posedAt` on the motion clock, so a commit
      // that does not move the clock reuses them.
      std::vector<RegionInstance> posed;
      double posedAt = -1;
    };
    std::map<std::uint64_t, Moving> movingByOwner;
    // Each owner's share of the table, made once when the owner is added
    // (camera-facing tables are remade from `byOwner` at each commit).
    std::map<std::uint64_t, std::vector<RegionInstance>> tableByOwner;
    std::string tableKey;
    int serial = 0;
    int version = 0;
    bool dirty = false;
    bool billboard = false;
    // The latest drawing order of its instances (the badges: over all else).
    int renderingOrder = 0;
    // The breath layer of a cloud table (-1 for the tiles' decoration).
    int breathLayer = -1;
  };
  // A cloud as it was added, so it can move between its own rows and its
  // table.
  struct Fog {
    RegionNode node;
    int breathLayer = -1;
    // The table it joined, or empty while it draws as rows.
    std::string prototype;
    bool revealing = false;
  };

  using ChunkKey = std::pair<int, int>;
  // One tile's opaque static geometry of one material, in scene coordinates.
  struct StaticPiece {
    RegionMaterialRef material;
    bool castsShadow = false;
    Mesh mesh;
    // The chunk row it joins: its material and shadow flag.
    std::string group;
  };
  struct TileStatics {
    ChunkKey chunk;
    std::string name;
    Vec3 centre;
    std::vector<StaticPiece> pieces;
    region::LineBatch lines;
  };
  struct Chunk {
    std::set<std::uint64_t> tiles;
    bool dirty = false;
  };

  void append(std::vector<RegionDrawItem> rows);
  void addFogRows(std::uint64_t id, const Fog& fog, float fadeInSeconds);
  // Moves a cloud at rest from its rows into its table; false when it cannot
  // be drawn as one instance.
  bool instanceFog(std::uint64_t id, Fog& fog);
  // Takes a cloud out of its table (it then draws as rows or not at all).
  void leaveFogTable(std::uint64_t id, Fog& fog);
  // The row that draws a prototype's table, or the end.
  std::vector<RegionDrawItem>::const_iterator prototypeRow(const Prototype& prototype) const;
  void removeOwnerRows(std::uint64_t id);
  void removeRow(std::vector<RegionDrawItem>::iterator row);
  void commitChunk(const ChunkKey& key, const Chunk& chunk);
  // Rows for every subset of `mesh`, drawn with `materials` in the frame of
  // `base` (whose transform the rows carry).
  void addMeshRows(std::vector<RegionDrawItem>& rows, const RegionDrawItem& base, const Mesh& mesh,
                   const std::vector<RegionMaterialRef>& materials, const std::string& sharedKey);
  std::string bakedKey(std::uint64_t owner);
  // This list's number among all lists, part of every key it puts in the
  // shared mesh cache and instance registry.
  std::uint64_t listNumber();
  void changed(std::uint64_t id, const QList<int>& roles);

  std::vector<RegionDrawItem> items_;
  std::map<std::string, Prototype> prototypes_;
  std::map<std::uint64_t, TileStatics> statics_;
  std::map<ChunkKey, Chunk> chunks_;
  std::map<std::uint64_t, Fog> fogs_;
  std::size_t chunkBuilds_ = 0;
  double motionSeconds_ = 0;
  // When the swaying decoration was last posed, on the motion clock.
  double swayPosedAt_ = 0;
  static constexpr double kSwayStepSeconds = 0.05;
  Transform billboardFacing_;
  std::uint64_t bakedSerial_ = 0;
  int prototypeSerial_ = 0;
};

}  // namespace tilora::app
