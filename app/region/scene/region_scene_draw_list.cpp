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

// Shared by the line batches of all chunks and built once. It is plain white with vertex colours
// on, so each line's own colour comes from its vertices.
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
  // The matrix is stored row by row, so a column's entries lie four apart. The length of a column
  // is the scale along that axis: (0, 3, 4) gives 5.
  const auto column = [&m](int c) { return std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]); };
  // Applied from right to left: scale, then the new rotation, then the place.
  return Transform::translation(transform.translationPart()) * rotation *
         Transform::scaling({column(0), column(1), column(2)});
}

// Opaque, depth-writing, untextured triangles can share a mesh with their
// neighbours' without changing how they draw.
bool mergeable(const RegionMaterial& m, const MeshSubset& subset) {
  // Alpha and transparency count as one product: an alpha of 1 with a transparency of 0.5 gives
  // 0.5 and keeps the piece out of the merged meshes.
  return m.diffuse.a * m.transparency >= 1 && m.writesDepth && m.textureKey.empty() &&
         subset.primitive == PrimitiveType::triangles;
}

// Takes the place, rotation and scale of `frame` (no shear) into the row.
void placeAt(RegionDrawItem& row, const Transform& frame) {
  const auto& m = frame.m;
  float length[3];
  for (int c = 0; c < 3; ++c) length[c] = std::sqrt(m[c] * m[c] + m[4 + c] * m[4 + c] + m[8 + c] * m[8 + c]);
  // A quaternion cannot hold a reflection, so a mirrored frame puts the minus sign into the x
  // scale and leaves a proper rotation.
  if (frame.mirrors()) length[0] = -length[0];
  float values[9];
  for (int r = 0; r < 3; ++r) {
    // Dividing by the scale leaves the bare rotation. A column shrunk to nothing gives zeros
    // instead of a division by zero.
    for (int c = 0; c < 3; ++c) values[r * 3 + c] = std::abs(length[c]) > 1e-8f ? m[r * 4 + c] / length[c] : 0;
  }
  row.position = frame.translationPart();
  row.rotation = QQuaternion::fromRotationMatrix(QMatrix3x3(values));
  row.scale = {length[0], length[1], length[2]};
}

// Poses the pivot at the time since its motion started. Only a scaling motion takes its scale from
// the pose; the others keep the pivot's own scale, so a part that merely moves or turns does not
// lose its size.
Transform poseFrame(const RegionDrawMotion& motion, double seconds) {
  const RegionNode& pivot = motion.pivot;
  const RegionMotionPose pose = pivot.poseAt(seconds - motion.startSeconds);
  const bool scales = pivot.motion && pivot.motion->channel == RegionMotion::Channel::scaleTo;
  const Vec3 scale = scales ? Vec3{pose.scale, pose.scale, pose.scale} : pivot.scale;
  return motion.parent * Transform::compose(pose.position, pose.euler, scale);
}

// Appends `part` (one subset, in the same frame) to `out`'s one subset: the
// pieces are already in scene coordinates, so this is a plain copy.
void concatenate(Mesh& out, const Mesh& part) {
  if (part.subsets.empty()) return;
  // Taken before the new vertices are added, because it is both the offset for the new indices and
  // the length the older attribute lists must have.
  const auto base = static_cast<std::uint32_t>(out.positions.size());
  // Keeps each optional list either empty or as long as the positions. If four vertices without
  // colours are followed by three with them, four whites are filled in first and the list ends at
  // seven.
  const auto fill = [&](auto& list, const auto& partList, auto neutral) {
    if (partList.empty() && list.empty()) return;
    list.resize(base, neutral);
    if (partList.empty()) list.resize(base + part.positions.size(), neutral);
    else list.insert(list.end(), partList.begin(), partList.end());
  };
  out.positions.insert(out.positions.end(), part.positions.begin(), part.positions.end());
  fill(out.normals, part.normals, Vec3{0, 1, 0});
  fill(out.colors, part.colors, Rgba{1, 1, 1, 1});
  fill(out.uvs, part.uvs, Vec2{});
  if (out.subsets.empty()) out.subsets.push_back(MeshSubset{part.subsets.front().primitive, {}, 0});
  auto& indices = out.subsets.front().indices;
  for (const MeshSubset& subset : part.subsets) {
    // Indices of the part count from its own first vertex: with four vertices already present,
    // index 0 becomes 4.
    for (std::uint32_t i : subset.indices) indices.push_back(base + i);
  }
}

// The name of the row that draws a prototype's table.
std::string prototypeRowName(int serial) { return "prototype:" + std::to_string(serial); }

std::string chunkName(const std::pair<int, int>& key) {
  return std::to_string(key.first) + "," + std::to_string(key.second);
}

}  // namespace

// Only marks the camera-facing tables; commit turns their instances and must follow for the new
// facing to show.
void RegionSceneDrawList::setBillboardFacing(const Transform& rotation) {
  billboardFacing_ = rotation;
  for (auto& [key, prototype] : prototypes_) {
    if (prototype.billboard) prototype.dirty = true;
  }
}

// Copies one subset with just the vertices it uses, in order of first use. Indices 7, 9, 7 become
// two vertices and the indices 0, 1, 0. A subset number out of range gives an empty mesh.
Mesh subsetMesh(const Mesh& mesh, std::size_t subset) {
  Mesh out;
  if (subset >= mesh.subsets.size()) return out;
  const MeshSubset& source = mesh.subsets[subset];
  // UINT32_MAX marks a vertex that has not been copied yet.
  std::vector<std::uint32_t> remap(mesh.positions.size(), UINT32_MAX);
  MeshSubset& target = out.subsets.emplace_back();
  target.primitive = source.primitive;
  // The piece has one material of its own, so the slot starts again at 0.
  target.materialSlot = 0;
  target.indices.reserve(source.indices.size());
  for (std::uint32_t index : source.indices) {
    // An index past the vertices is dropped instead of being read out of bounds.
    if (index >= mesh.positions.size()) continue;
    if (remap[index] == UINT32_MAX) {
      remap[index] = static_cast<std::uint32_t>(out.positions.size());
      out.positions.push_back(mesh.positions[index]);
      // Normals, colours and uvs are copied only when the source has them, and are then read by
      // the same index as the positions, so they must be as long.
      if (!mesh.normals.empty()) out.normals.push_back(mesh.normals[index]);
      if (!mesh.colors.empty()) out.colors.push_back(mesh.colors[index]);
      if (!mesh.uvs.empty()) out.uvs.push_back(mesh.uvs[index]);
    }
    target.indices.push_back(remap[index]);
  }
  return out;
}

// No angles give the identity rotation straight away. Otherwise the upper left 3 by 3 part of the
// matrix is turned into a quaternion.
QQuaternion regionRotation(Vec3 euler) {
  if (euler == Vec3{}) return {};
  const Transform r = Transform::rotationEuler(euler);
  const float values[9] = {r.m[0], r.m[1], r.m[2], r.m[4], r.m[5], r.m[6], r.m[8], r.m[9], r.m[10]};
  return QQuaternion::fromRotationMatrix(QMatrix3x3(values));
}

RegionSceneDrawList::RegionSceneDrawList(QObject* parent) : QAbstractListModel(parent) {}

// The mesh cache and the instance registry are shared and outlive this list, so its entries are
// taken out here. Meshes that a row only borrows stay, since others may draw them.
RegionSceneDrawList::~RegionSceneDrawList() {
  for (const RegionDrawItem& item : items_) {
    if (item.ownsMesh) RegionMeshCache::shared().erase(item.meshKey);
  }
  for (const auto& [key, prototype] : prototypes_) RegionInstanceRegistry::shared().erase(prototype.tableKey);
}

std::uint64_t RegionSceneDrawList::listNumber() {
  // Numbered on first use; the serial's low half counts this list's bakes.
  static std::uint64_t lists = 0;
  // The first list gets 1 in the upper 32 bits, so its serial starts at 4294967296 and its first
  // bake is 4294967297. Shifting back by 32 still gives 1, however many bakes follow, until the
  // lower half is full.
  if (bakedSerial_ == 0) bakedSerial_ = ++lists << 32;
  return bakedSerial_ >> 32;
}

std::string RegionSceneDrawList::bakedKey(std::uint64_t owner) {
  // The serial keeps keys unique across owners and lists.
  listNumber();
  // Keys are not reused within a list, so a rebuilt mesh gets a key that differs from the one it
  // replaces.
  return "region-scene:" + std::to_string(owner) + ":" + std::to_string(++bakedSerial_);
}

// Makes one row per drawable subset, each a copy of `base` with its own material and mesh. Subsets
// without a material or indices give no row; data() reads the material without a check, so a row
// must have one.
void RegionSceneDrawList::addMeshRows(std::vector<RegionDrawItem>& rows, const RegionDrawItem& base,
                                      const Mesh& mesh, const std::vector<RegionMaterialRef>& materials,
                                      const std::string& sharedKey) {
  for (std::size_t k = 0; k < mesh.subsets.size(); ++k) {
    const int slot = mesh.subsets[k].materialSlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size() || !materials[slot]) continue;
    if (mesh.subsets[k].indices.empty()) continue;
    RegionDrawItem row = base;
    row.material = materials[static_cast<std::size_t>(slot)];
    // A shared key names the whole mesh, so it serves only a mesh of one subset. In other cases
    // the piece is baked under a new key that the row owns and has to free.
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

// Sorts a tile's parts by how they can be drawn: plain triangles and lines go to the chunk, other
// static pieces, animated parts and overlays become rows, and repeated decoration joins the shared
// instance tables. The rows appear at once, but chunks and tables are only marked, so commit has
// to follow.
void RegionSceneDrawList::addTile(std::uint64_t id, const region::RegionModelNode& tile) {
  region::RegionSceneContent content;
  const region::TileContent built = region::assembleTile(tile, content);
  std::vector<RegionDrawItem> rows;

  // The template for the rows below: they start with the tile's transform, so their meshes can
  // stay in tile coordinates.
  RegionDrawItem base;
  base.owner = id;
  base.name = built.name;
  base.tileName = built.name;
  base.position = built.position;
  base.rotation = regionRotation({tile.euler[0], tile.euler[1], tile.euler[2]});
  base.scale = {tile.scale[0], tile.scale[1], tile.scale[2]};
  base.pickable = true;
  base.castsShadow = built.castsShadow;
  // The same transform as a matrix, for merged pieces: a chunk row has no place of its own, so its
  // vertices must already be in scene coordinates.
  const Transform tileFrame = Transform::compose(built.position, {tile.euler[0], tile.euler[1], tile.euler[2]},
                                                 {tile.scale[0], tile.scale[1], tile.scale[2]});
  {
    // Rounds down rather than towards zero: an x just below 0 falls into chunk -1, not 0. The
    // tile's position alone decides, so a tile belongs to one chunk even if its mesh reaches over
    // the border.
    const ChunkKey chunk{static_cast<int>(std::floor(built.position.x / kRegionChunkSize)),
                         static_cast<int>(std::floor(built.position.z / kRegionChunkSize))};
    TileStatics statics{chunk, built.name, built.position, {}, {}};
    const Mesh& mesh = built.staticMesh.mesh;
    const auto& materials = built.staticMesh.materials;
    for (std::size_t k = 0; k < mesh.subsets.size(); ++k) {
      const int slot = mesh.subsets[k].materialSlot;
      if (slot < 0 || static_cast<std::size_t>(slot) >= materials.size() || !materials[slot]) continue;
      if (mesh.subsets[k].indices.empty()) continue;
      const RegionMaterialRef& material = materials[static_cast<std::size_t>(slot)];
      if (mergeable(*material, mesh.subsets[k])) {
        // The group key carries the shadow flag, since a merged mesh can only cast shadows as a
        // whole.
        statics.pieces.push_back({material, built.castsShadow, subsetMesh(mesh, k).transformed(tileFrame),
                                  material->key() + (built.castsShadow ? ":shadow" : "")});
      } else {
        // Glass, textured or otherwise special pieces keep a row each, placed by the tile's
        // transform.
        addMeshRows(rows, base, subsetMesh(mesh, k), {material}, "");
      }
    }
    // The tile's outlines and creases join its chunk's one line batch.
    for (const Vec3& p : built.lines.positions) statics.lines.positions.push_back(tileFrame.apply(p));
    // Colours run in step with the positions, one per line end, and need no transform.
    statics.lines.colors = built.lines.colors;
    // A tile with nothing to merge makes no chunk entry, so it does not cause a chunk rebuild.
    if (!statics.pieces.empty() || statics.lines.segmentCount() > 0) {
      Chunk& merged = chunks_[chunk];
      merged.tiles.insert(id);
      merged.dirty = true;
      statics_[id] = std::move(statics);
    }
  }

  for (const region::AnimatedPart& part : built.animated) {
    RegionDrawItem row = base;
    row.name = part.name;
    auto motion = std::make_shared<RegionDrawMotion>();
    motion->parent = tileFrame * part.parentFrame;
    motion->pivot = part.pivot;
    // The motion counts from the moment the tile is added, so it begins at its start whatever the
    // scene clock shows.
    motion->startSeconds = motionSeconds_;
    // Posed at once, so the part stands in its right place before the first advanceMotions.
    placeAt(row, poseFrame(*motion, motionSeconds_));
    row.motion = std::move(motion);
    addMeshRows(rows, row, part.mesh.mesh, part.mesh.materials, "");
  }

  // Pieces kept as scene nodes: baked into the tile's frame, except that a
  // camera-facing node becomes a row of its own at its place.
  std::function<void(const RegionNode&, const Transform&, float)> walk = [&](const RegionNode& node,
                                                                             const Transform& parent,
                                                                             float parentOpacity) {
    // Opacity multiplies down the tree: a node of 0.5 under a parent of 0.5 is drawn at 0.25.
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
          // Only nodes of the interactive category can be hit; other overlays let clicks through
          // to the tile.
          part.pickable = n.categoryMask == kRegionInteractiveCategory;
          part.castsShadow = false;
          part.renderingOrder = n.renderingOrder;
          addMeshRows(rows, part, n.mesh.mesh->transformed(frame), n.materials, "");
        }
        for (const RegionNode& child : n.children) bake(child, frame * child.localTransform(), o * child.opacity);
      };
      // Starts from the identity because the row already holds this node's place and scale; baking
      // them into the mesh too would apply them twice.
      bake(node, Transform::identity(), opacity);
      // The children were baked along with the node, so the outer walk must not visit them again.
      return;
    }
    const Transform frame = parent * node.localTransform();
    if (node.mesh && !node.materials.empty()) {
      RegionDrawItem row = base;
      // An unnamed overlay is named after its tile.
      row.name = node.name.empty() ? built.name + ":overlay" : node.name;
      row.opacity = opacity;
      row.pickable = node.categoryMask == kRegionInteractiveCategory;
      row.castsShadow = node.castsShadow;
      row.renderingOrder = node.renderingOrder;
      addMeshRows(rows, row, node.mesh.mesh->transformed(frame), node.materials, "");
    }
    for (const RegionNode& child : node.children) walk(child, frame, opacity);
  };
  // Overlays start at the identity, as the tile's own transform is already in each row.
  for (const RegionNode& overlay : built.overlays) walk(overlay, Transform::identity(), 1);

  for (const auto& [key, prototype] : content.prototypes) {
    if (!prototype.mesh || !prototype.material || prototype.instances.empty()) continue;
    // The key is shared between tiles, so equal decoration ends up in one table whichever tile
    // brings it.
    Prototype& merged = prototypes_[key];
    // The first tile to use a key fixes its mesh, material, shadow flag and serial; later ones
    // only add instances.
    if (!merged.mesh) {
      merged.mesh = prototype.mesh;
      merged.material = prototype.material;
      merged.castsShadow = prototype.castsShadow;
      merged.serial = ++prototypeSerial_;
    }
    for (const auto& entry : prototype.instances) {
      // One camera-facing entry makes the whole table camera-facing, and the flag is not taken
      // back while the table exists.
      merged.billboard = merged.billboard || entry.billboard;
      merged.renderingOrder = std::max(merged.renderingOrder, entry.renderingOrder);
    }
    if (merged.billboard) {
      // Camera-facing entries are kept unfinished, since their rotation changes with the camera
      // and is put in by commit.
      merged.byOwner[id] = prototype.instances;
    } else {
      region::InstancePrototype still{prototype.mesh, prototype.material, {}, prototype.castsShadow};
      Prototype::Moving moving;
      moving.startSeconds = motionSeconds_;
      // Still entries are turned into finished instances once, here; moving ones are kept as
      // entries, to be posed again as time goes on.
      for (const auto& entry : prototype.instances) (entry.motion ? moving.entries : still.instances).push_back(entry);
      if (!still.instances.empty()) merged.tableByOwner[id] = region::instanceTableOf(still);
      if (!moving.entries.empty()) merged.movingByOwner[id] = std::move(moving);
    }
    merged.dirty = true;
  }
  append(std::move(rows));
}

// An id already in use is replaced, not doubled. A cloud that fades in needs rows of its own,
// because the fade is set per row; without a fade it goes straight into a shared table if it fits
// one.
void RegionSceneDrawList::addFog(std::uint64_t id, const RegionNode& cloud, int breathLayer, float fadeInSeconds) {
  if (fogs_.count(id) > 0) remove(id);
  Fog& fog = fogs_[id];
  fog = Fog{cloud, breathLayer, {}, false};
  if (fadeInSeconds > 0 || !instanceFog(id, fog)) addFogRows(id, fog, fadeInSeconds);
}

void RegionSceneDrawList::addFogRows(std::uint64_t id, const Fog& fog, float fadeInSeconds) {
  const RegionNode& cloud = fog.node;
  std::vector<RegionDrawItem> rows;
  RegionDrawItem base;
  base.owner = id;
  base.name = cloud.name;
  base.position = cloud.position;
  base.rotation = regionRotation(cloud.euler);
  base.scale = cloud.scale;
  base.opacity = cloud.opacity;
  base.breathLayer = fog.breathLayer;
  // A negative time counts as no fade.
  base.fadeInSeconds = std::max(0.0f, fadeInSeconds);
  base.renderingOrder = cloud.renderingOrder;
  // The cloud's own mesh is borrowed under its shared key where it can be, so equal clouds do not
  // each bake a copy.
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
  // Children start from their own transform, not the cloud's, which is already in the row. Their
  // opacity is multiplied by the cloud's, because a row holds one final value.
  for (const RegionNode& child : cloud.children) walk(child, child.localTransform(), cloud.opacity * child.opacity);
  append(std::move(rows));
}

// Moves a simple cloud into the table of its like and drops its own rows. Returns false, with
// nothing changed, for a cloud that needs more than one mesh and one material; the caller then
// keeps or makes rows for it.
bool RegionSceneDrawList::instanceFog(std::uint64_t id, Fog& fog) {
  const RegionNode& cloud = fog.node;
  // One mesh of one material, nothing under it: what the fog builder makes.
  if (!cloud.mesh || cloud.mesh.key.empty() || cloud.materials.size() != 1 || !cloud.materials.front() ||
      !cloud.children.empty() || cloud.mesh.mesh->subsets.size() != 1 ||
      cloud.mesh.mesh->subsets.front().materialSlot != 0 || cloud.billboard) {
    return false;
  }
  const RegionMaterialRef& material = cloud.materials.front();
  // The breath layer is part of the key: a table is drawn by one row, which belongs to one layer,
  // so equal clouds of different layers must stay apart.
  const std::string key = "cloud:" + cloud.mesh.key + "#" + material->key() + "@" + std::to_string(fog.breathLayer);
  Prototype& table = prototypes_[key];
  if (!table.mesh) {
    table.mesh = cloud.mesh;
    table.material = material;
    table.serial = ++prototypeSerial_;
    table.breathLayer = fog.breathLayer;
    table.renderingOrder = cloud.renderingOrder;
  }
  // The cloud's opacity goes into the alpha of its instance colour, since the row is shared with
  // other clouds.
  table.tableByOwner[id] = {RegionInstance{cloud.position, cloud.euler, cloud.scale, {1, 1, 1, cloud.opacity}}};
  table.dirty = true;
  fog.prototype = key;
  // The cloud's own rows go at once, while its instance shows only after commit, so the two belong
  // together.
  removeOwnerRows(id);
  return true;
}

// Takes one cloud out of its table and marks the table for commit, which also deletes it if this
// was the last user. The cleared name tells the other methods that the cloud is not in a table
// now.
void RegionSceneDrawList::leaveFogTable(std::uint64_t id, Fog& fog) {
  if (const auto table = prototypes_.find(fog.prototype); table != prototypes_.end()) {
    if (table->second.tableByOwner.erase(id) > 0) table->second.dirty = true;
  }
  fog.prototype.clear();
}

// Merged rows have owner 0 and are found by name, so node ids must not be 0. Returns the end of
// the list while the table has not been committed yet.
std::vector<RegionDrawItem>::const_iterator RegionSceneDrawList::prototypeRow(const Prototype& prototype) const {
  const std::string rowName = prototypeRowName(prototype.serial);
  return std::find_if(items_.begin(), items_.end(),
                      [&](const RegionDrawItem& i) { return i.owner == 0 && i.name == rowName; });
}

void RegionSceneDrawList::append(std::vector<RegionDrawItem> rows) {
  // Qt needs a real range: with no rows the last index would lie before the first. Two rows added
  // to a list of five are announced as 5 to 6.
  if (rows.empty()) return;
  const int first = count();
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  for (RegionDrawItem& row : rows) items_.push_back(std::move(row));
  endInsertRows();
  Q_EMIT countChanged();
}

// A tile whose pieces were all merged may have no row of its own, so the merged pieces are checked
// too.
bool RegionSceneDrawList::hasOwner(std::uint64_t id) const {
  return statics_.count(id) > 0 || std::any_of(items_.begin(), items_.end(), [id](const RegionDrawItem& i) { return i.owner == id; });
}

// The node's own rows disappear at once; merged geometry and instances are only marked and stay
// visible until commit.
void RegionSceneDrawList::remove(std::uint64_t id) {
  if (const auto statics = statics_.find(id); statics != statics_.end()) {
    Chunk& chunk = chunks_[statics->second.chunk];
    chunk.tiles.erase(id);
    // A chunk left without tiles is kept for now, because commit still has to take its rows away.
    chunk.dirty = true;
    statics_.erase(statics);
  }
  if (const auto fog = fogs_.find(id); fog != fogs_.end()) {
    // A cloud knows its one table by name, while a tile may have instances in several, so for a
    // tile each table is searched.
    leaveFogTable(id, fog->second);
    fogs_.erase(fog);
  } else {
    for (auto& [key, prototype] : prototypes_) {
      // The counts are added rather than joined with a logical or, which would stop at the first
      // hit and leave the tile's other entries behind.
      if (prototype.byOwner.erase(id) + prototype.tableByOwner.erase(id) + prototype.movingByOwner.erase(id) > 0) {
        prototype.dirty = true;
      }
    }
  }
  removeOwnerRows(id);
}

void RegionSceneDrawList::removeOwnerRows(std::uint64_t id) {
  // A node's rows were appended together, so they stay one run.
  const auto first = std::find_if(items_.begin(), items_.end(), [id](const RegionDrawItem& i) { return i.owner == id; });
  if (first == items_.end()) return;
  const auto last = std::find_if(first, items_.end(), [id](const RegionDrawItem& i) { return i.owner != id; });
  const int from = static_cast<int>(first - items_.begin());
  const int to = static_cast<int>(last - items_.begin()) - 1;
  // The keys are gathered before the rows go and freed only after the removal is announced, so no
  // listed row points to a mesh that has left the cache.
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

// Reports the node's whole run of rows in one signal; an id without rows sends none.
void RegionSceneDrawList::changed(std::uint64_t id, const QList<int>& roles) {
  for (int row = 0; row < count(); ++row) {
    if (items_[static_cast<std::size_t>(row)].owner != id) continue;
    int last = row;
    while (last + 1 < count() && items_[static_cast<std::size_t>(last + 1)].owner == id) ++last;
    Q_EMIT dataChanged(index(row), index(last), roles);
    return;
  }
}

// Moves animated rows on each call but poses the instanced decoration less often, since each new
// pose rewrites whole tables.
void RegionSceneDrawList::advanceMotions(double seconds) {
  motionSeconds_ = seconds;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    RegionDrawItem& row = items_[i];
    if (!row.motion) continue;
    placeAt(row, poseFrame(*row.motion, seconds));
    // Only a motion that changes opacity touches it; other rows keep the value they were made
    // with.
    if (row.motion->pivot.motion && row.motion->pivot.motion->channel == RegionMotion::Channel::opacityTo) {
      row.opacity = row.motion->pivot.poseAt(seconds - row.motion->startSeconds).opacity;
    }
    const QModelIndex at = index(static_cast<int>(i));
    Q_EMIT dataChanged(at, at, {PositionRole, RotationRole, ScaleRole, NodeOpacityRole});
  }
  // Decoration sways by a few hundredths of a radian over seconds: a new
  // pose twenty times a second is as smooth as one a frame, at a third of
  // the work.
  if (seconds >= swayPosedAt_ && seconds - swayPosedAt_ < kSwayStepSeconds) return;
  // Also reached when the clock has stepped back, so decoration does not stand still until the old
  // time comes round again.
  swayPosedAt_ = seconds;
  bool moved = false;
  for (auto& [key, prototype] : prototypes_) {
    if (prototype.movingByOwner.empty()) continue;
    // Moving parts share a table with still ones, so the whole table is written anew.
    prototype.dirty = true;
    moved = true;
  }
  // Writes out any other pending change as well, such as a chunk marked by a removed tile.
  if (moved) commit();
}

void RegionSceneDrawList::startReveal(std::uint64_t id, const MyRegionFogCloudBuilders::RevealAnimation& animation) {
  // The reveal moves, swells and fades this one cloud: it leaves its table.
  if (const auto fog = fogs_.find(id); fog != fogs_.end()) {
    if (!fog->second.prototype.empty()) {
      // The cloud gets rows of its own with no fade-in, as it is already visible. Commit has to
      // follow, so that the table drops its instance.
      leaveFogTable(id, fog->second);
      addFogRows(id, fog->second, 0);
    }
    // Keeps finishFadeIn from putting the cloud back into a table in the middle of its reveal.
    fog->second.revealing = true;
  }
  for (RegionDrawItem& item : items_) {
    if (item.owner != id) continue;
    item.revealing = true;
    item.reveal = animation;
  }
  changed(id, {RevealLiftRole, RevealScaleRole, RevealMoveDurationRole, RevealFadeDurationRole, RevealingRole});
}

void RegionSceneDrawList::finishFadeIn(std::uint64_t id) {
  const auto fog = fogs_.find(id);
  // A late call does nothing: the cloud may be gone, be playing its reveal or be in a table
  // already.
  if (fog == fogs_.end() || fog->second.revealing || !fog->second.prototype.empty()) return;
  instanceFog(id, fog->second);
}

// Ends a fade or reveal for good. A cloud that fits a table goes into it and needs no row update,
// since its rows are gone; otherwise its rows are set to their resting state.
void RegionSceneDrawList::settle(std::uint64_t id) {
  if (const auto fog = fogs_.find(id); fog != fogs_.end() && fog->second.prototype.empty()) {
    fog->second.revealing = false;
    if (instanceFog(id, fog->second)) return;
  }
  for (RegionDrawItem& item : items_) {
    if (item.owner != id) continue;
    item.revealing = false;
    item.fadeInSeconds = 0;
  }
  changed(id, {FadeInRole, RevealingRole});
}

// Copies the key first, because the row no longer exists when its mesh is freed. Iterators to this
// row and the later ones are invalid afterwards, so a caller has to find its place again.
void RegionSceneDrawList::removeRow(std::vector<RegionDrawItem>::iterator row) {
  const int at = static_cast<int>(row - items_.begin());
  const std::string key = row->ownsMesh ? row->meshKey : std::string();
  beginRemoveRows({}, at, at);
  items_.erase(row);
  endRemoveRows();
  if (!key.empty()) RegionMeshCache::shared().erase(key);
  Q_EMIT countChanged();
}

// Rebuilds the chunk as a whole from its tiles' stored pieces, then matches the result with the
// present rows by name: groups that vanished lose their row, those that stay get a new mesh, and
// new ones are added.
void RegionSceneDrawList::commitChunk(const ChunkKey& key, const Chunk& chunk) {
  ++chunkBuilds_;
  const std::string name = chunkName(key);
  // One mesh per material and shadow flag over the chunk's tiles, in the
  // order of their ids so a rebuild is stable.
  struct Group {
    RegionMaterialRef material;
    bool castsShadow = false;
    Mesh mesh;
  };
  std::map<std::string, std::vector<const StaticPiece*>> byGroup;
  for (std::uint64_t id : chunk.tiles) {
    const auto statics = statics_.find(id);
    if (statics == statics_.end()) continue;
    for (const StaticPiece& piece : statics->second.pieces) byGroup[piece.group].push_back(&piece);
  }
  std::map<std::string, Group> groups;
  for (const auto& [key, pieces] : byGroup) {
    // The chunk's name is part of the row's name, so the same material in two chunks gives two
    // rows.
    Group& group = groups["chunk:" + name + ":" + key];
    // The pieces of a group agree in material key and shadow flag, so the first one speaks for
    // all.
    group.material = pieces.front()->material;
    group.castsShadow = pieces.front()->castsShadow;
    // Counted beforehand so that the merged lists are allocated once, not grown piece by piece.
    std::size_t vertices = 0, indices = 0;
    for (const StaticPiece* piece : pieces) {
      vertices += piece->mesh.positions.size();
      for (const MeshSubset& subset : piece->mesh.subsets) indices += subset.indices.size();
    }
    group.mesh.positions.reserve(vertices);
    group.mesh.normals.reserve(vertices);
    group.mesh.subsets.push_back(MeshSubset{PrimitiveType::triangles, {}, 0});
    group.mesh.subsets.front().indices.reserve(indices);
    for (const StaticPiece* piece : pieces) concatenate(group.mesh, piece->mesh);
  }
  Mesh lines;
  for (std::uint64_t id : chunk.tiles) {
    const auto statics = statics_.find(id);
    if (statics == statics_.end()) continue;
    const region::LineBatch& batch = statics->second.lines;
    lines.positions.insert(lines.positions.end(), batch.positions.begin(), batch.positions.end());
    lines.colors.insert(lines.colors.end(), batch.colors.begin(), batch.colors.end());
  }
  if (!lines.positions.empty()) {
    MeshSubset& subset = lines.subsets.emplace_back();
    subset.primitive = PrimitiveType::lines;
    // Line ends are not shared between segments, so index i simply points to vertex i.
    subset.indices.resize(lines.positions.size());
    for (std::uint32_t i = 0; i < lines.positions.size(); ++i) subset.indices[i] = i;
    Group& group = groups["lines:" + name];
    group.material = lineBatchMaterial();
    group.mesh = std::move(lines);
  }
  // With no tiles left there are no groups, and the chunk's rows all go here.
  for (auto row = items_.begin(); row != items_.end();) {
    if (row->owner != 0 || row->chunk != name || groups.count(row->name) > 0) {
      ++row;
      continue;
    }
    // Removing a row invalidates the iterator, so its position is kept as a number: after row 4
    // goes, the search resumes at the new row 4.
    const auto next = row - items_.begin();
    removeRow(row);
    row = items_.begin() + next;
  }
  std::vector<RegionDrawItem> added;
  for (auto& entry : groups) {
    // Named, not bound: clang 14 cannot capture structured bindings.
    const std::string& rowName = entry.first;
    Group& group = entry.second;
    const bool lineBatch = group.mesh.isLines();
    const std::string meshKey = bakedKey(0);
    RegionMeshCache::shared().put(meshKey, std::move(group.mesh));
    const auto row = std::find_if(items_.begin(), items_.end(),
                                  [&](const RegionDrawItem& i) { return i.owner == 0 && i.name == rowName; });
    if (row != items_.end()) {
      // The row gets its new key and the change is announced before the old mesh is freed, so the
      // view can switch over first.
      const std::string oldKey = row->meshKey;
      row->meshKey = meshKey;
      const QModelIndex at = index(static_cast<int>(row - items_.begin()));
      Q_EMIT dataChanged(at, at, {MeshKeyRole});
      RegionMeshCache::shared().erase(oldKey);
      continue;
    }
    RegionDrawItem item;
    item.name = rowName;
    item.chunk = name;
    item.meshKey = meshKey;
    item.ownsMesh = true;
    item.material = group.material;
    // Outlines take no hits; the faces under them do.
    item.pickable = !lineBatch;
    item.castsShadow = group.castsShadow;
    // New rows are collected and added in one insertion, which also leaves the list unchanged
    // while the loop searches it.
    added.push_back(std::move(item));
  }
  append(std::move(added));
}

QString RegionSceneDrawList::tileNameAt(const QString& chunk, double x, double z) const {
  const std::string wanted = chunk.toStdString();
  const std::string* best = nullptr;
  double bestDistance = 0;
  for (const auto& [id, statics] : statics_) {
    if (chunkName(statics.chunk) != wanted) continue;
    const double dx = statics.centre.x - x;
    const double dz = statics.centre.z - z;
    const double distance = dx * dx + dz * dz;
    if (!best || distance < bestDistance) {
      best = &statics.name;
      bestDistance = distance;
    }
  }
  return best ? QString::fromStdString(*best) : QString();
}

// Writes the marked chunks and tables to the model and passes over the rest, so changes to many
// tiles cost one rebuild for each chunk or table when a single commit follows them.
void RegionSceneDrawList::commit() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (!it->second.dirty) {
      ++it;
      continue;
    }
    it->second.dirty = false;
    commitChunk(it->first, it->second);
    // An empty chunk is dropped only after commitChunk has removed its rows; dropped earlier, they
    // would stay in the list for good.
    it = it->second.tiles.empty() ? chunks_.erase(it) : std::next(it);
  }
  for (auto it = prototypes_.begin(); it != prototypes_.end();) {
    Prototype& prototype = it->second;
    if (!prototype.dirty) {
      ++it;
      continue;
    }
    prototype.dirty = false;
    // The lookup returns a read-only iterator; its distance from the start gives a writable one,
    // and the end maps to the end.
    const auto row = items_.begin() + (prototypeRow(prototype) - items_.cbegin());
    const std::string oldKey = prototype.tableKey;
    // The last user is gone, so the row, the registered table and the entry itself are deleted
    // together.
    if (prototype.byOwner.empty() && prototype.tableByOwner.empty() && prototype.movingByOwner.empty()) {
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
    std::vector<RegionInstance> table;
    if (!prototype.byOwner.empty()) {
      region::InstancePrototype facingCamera{prototype.mesh, prototype.material, {}, false};
      for (const auto& [owner, entries] : prototype.byOwner) {
        // Each entry is copied on purpose: the stored transform stays as it was, and the next
        // facing starts from it rather than from an already turned one.
        for (region::InstanceEntry entry : entries) {
          if (entry.billboard) entry.transform = facing(entry.transform, billboardFacing_);
          facingCamera.instances.push_back(std::move(entry));
        }
      }
      table = region::instanceTableOf(facingCamera);
    }
    for (auto& [owner, moving] : prototype.movingByOwner) {
      // The poses are kept with their time, so a table rewritten again at the same moment, say
      // because another tile joined, does not pose them twice.
      if (moving.posedAt != motionSeconds_) {
        moving.posed.clear();
        moving.posedAt = motionSeconds_;
        // One pose per moving node: its entries follow one another.
        int group = -1;
        Transform pivot;
        for (const region::InstanceEntry& entry : moving.entries) {
          // Entries of groups 0, 0, 1 need two poses, not three. Entries of one group must
          // therefore stand next to each other.
          if (entry.pivotGroup != group || group < 0) {
            group = entry.pivotGroup;
            pivot = region::posedPivot(entry, motionSeconds_ - moving.startSeconds);
          }
          moving.posed.push_back(region::instanceOf(pivot * entry.offset));
        }
      }
      table.insert(table.end(), moving.posed.begin(), moving.posed.end());
    }
    // Adds up the still instances first, so that the table grows to its full size in one step.
    std::size_t size = table.size();
    for (const auto& [owner, part] : prototype.tableByOwner) size += part.size();
    table.reserve(size);
    for (const auto& [owner, part] : prototype.tableByOwner) table.insert(table.end(), part.begin(), part.end());
    // Another list may be alive meanwhile (a scene built again before the
    // old one is gone): its number keeps the tables apart.
    prototype.tableKey = "region-scene-instances:" + std::to_string(listNumber()) + ":" +
                         std::to_string(prototype.serial) + ":" + std::to_string(++prototype.version);
    RegionInstanceRegistry::shared().set(prototype.tableKey, std::move(table));
    if (row != items_.end()) {
      // The version in the key differs on each rewrite, so the row's value really changes and the
      // view takes up the new table.
      row->instanceKey = prototype.tableKey;
      const QModelIndex at = index(static_cast<int>(row - items_.begin()));
      Q_EMIT dataChanged(at, at, {InstanceKeyRole});
    } else {
      RegionDrawItem item;
      item.name = prototypeRowName(prototype.serial);
      // The mesh is borrowed under its shared key, so removing this row must not free it.
      item.meshKey = prototype.mesh.key;
      item.instanceKey = prototype.tableKey;
      item.material = prototype.material;
      // Only the parts that cast one as a node would; clouds bake their
      // shading into their colours and cast none.
      item.castsShadow = prototype.castsShadow && !prototype.billboard && prototype.breathLayer < 0;
      item.breathLayer = prototype.breathLayer;
      item.renderingOrder = prototype.renderingOrder;
      append({item});
    }
    // Freed only now that the row points to the new table. A table committed for the first time
    // has no earlier one.
    if (!oldKey.empty()) RegionInstanceRegistry::shared().erase(oldKey);
    ++it;
  }
}

// Empties the list as one model reset and frees what it had put into the shared stores. The serial
// counters run on, so nodes added afterwards cannot get a key that was used before.
void RegionSceneDrawList::clear() {
  beginResetModel();
  for (const RegionDrawItem& item : items_) {
    if (item.ownsMesh) RegionMeshCache::shared().erase(item.meshKey);
  }
  items_.clear();
  for (const auto& [key, prototype] : prototypes_) RegionInstanceRegistry::shared().erase(prototype.tableKey);
  prototypes_.clear();
  statics_.clear();
  chunks_.clear();
  fogs_.clear();
  endResetModel();
  Q_EMIT countChanged();
}

// Gives null for an unknown cloud, one drawn by its own rows, or one whose table has not been
// committed. The pointer leads into the list and holds only until its rows change.
const RegionDrawItem* RegionSceneDrawList::cloudTableRow(std::uint64_t id) const {
  const auto fog = fogs_.find(id);
  if (fog == fogs_.end() || fog->second.prototype.empty()) return nullptr;
  const auto table = prototypes_.find(fog->second.prototype);
  if (table == prototypes_.end()) return nullptr;
  const auto row = prototypeRow(table->second);
  return row == items_.end() ? nullptr : &*row;
}

std::size_t RegionSceneDrawList::instanceCount(const std::string& instanceKey) const {
  const auto* table = RegionInstanceRegistry::shared().find(instanceKey);
  // A key that is not registered counts as an empty table.
  return table ? table->size() : 0;
}

// This is a flat list, so a valid parent, which means one of its rows, has no children.
int RegionSceneDrawList::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant RegionSceneDrawList::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= count()) return {};
  const RegionDrawItem& item = items_[static_cast<std::size_t>(index.row())];
  // Read without a check: the methods that make rows give each one a material.
  const RegionMaterial& m = *item.material;
  switch (role) {
    case NameRole: return QString::fromStdString(item.name);
    case TileNameRole: return QString::fromStdString(item.tileName);
    // Script numbers in Qt Quick are doubles, which hold whole ids exactly up to 2 to the power
    // 53.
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
    // Only the upward part of the reveal's movement is passed on.
    case RevealLiftRole: return item.reveal.moveBy.y;
    case RevealScaleRole: return item.reveal.scaleBy;
    case RevealMoveDurationRole: return item.reveal.moveDuration;
    case RevealFadeDurationRole: return item.reveal.fadeDuration;
    // The alpha is fixed at 1 because MaterialOpacityRole carries it; giving it in both places
    // would let a delegate apply it twice.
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
    case ChunkRole: return QString::fromStdString(item.chunk);
  }
  return {};
}

// QML delegates bind to these names, so a renamed entry has to be renamed there too. Some differ
// from their role, such as drawOrder for RenderingOrderRole.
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
          {DepthWriteRole, "depthWrite"},
          {ChunkRole, "chunk"}};
}

}  // namespace tilora::app
