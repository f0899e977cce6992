// Assembly of model trees into tile meshes, animated parts, instance tables
// and line batches.
#include "app/region/models/tile_assembly.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/region/models/model_resources.hpp"
#include "app/region/region_color.hpp"
#include "app/region/region_geometry_helper.hpp"

namespace tilora::region {
namespace {

using app::Transform;

// Position, Euler angles and scale of the node itself; callers multiply it onto the parent's frame
// from the left.
Transform localOf(const RegionModelNode& node) {
  return Transform::compose({node.position[0], node.position[1], node.position[2]},
                            {node.euler[0], node.euler[1], node.euler[2]}, {node.scale[0], node.scale[1], node.scale[2]});
}

// Lines carry a single alpha, so the two opacity factors are multiplied: alpha 0.8 with
// transparency 0.5 gives 0.4.
app::Rgba colorOf(const MaterialParams& material) {
  return app::MyRegionColorHelper::color(material.diffuseHex, material.alpha * material.transparency);
}

// Materials are interned, so the object names the material.
std::string prototypeKey(const app::RegionMeshRef& mesh, const app::RegionMaterialRef& material, bool castsShadow) {
  // The address can stand for the material because the prototype also stores the reference, which
  // keeps it alive as long as the key. The shadow flag belongs in the key since castsShadow is
  // held per prototype, not per instance.
  return mesh.key + "#" + std::to_string(reinterpret_cast<std::uintptr_t>(material.get())) +
         (castsShadow ? "#shadow" : "");
}

struct Walker {
  RegionSceneContent& content;
  TileContent& tile;
  Transform root;  // the tile root in the scene

  // Takes two frames because triangles and lines end up in different places. `frame` bakes
  // triangles into `out`, which for an animated part is pivot space, while `tileFrame` bakes lines
  // into the tile's shared batch at their rest pose. Callers must have checked that both shape and
  // material are set.
  void shapeInto(const RegionModelNode& node, const Transform& frame, const Transform& tileFrame, MaterialMesh& out) {
    const auto& material = *node.material;
    const auto mesh = meshFor(*node.shape, node.flatShaded);
    // Outline shapes yield a line mesh; they leave here and so take no part in shadows or creases.
    if (mesh.mesh->isLines()) {
      tile.lines.append(*mesh.mesh, tileFrame, colorOf(material));
      return;
    }
    out.append(*mesh.mesh, frame, material);
    if (node.castsShadow) tile.castsShadow = true;
    if (node.crease) {
      if (const auto edges = app::MyRegionGeometryHelper::crispEdges(*mesh.mesh, node.crease->thresholdDegrees)) {
        tile.lines.append(*edges, tileFrame,
                          app::MyRegionColorHelper::color(node.crease->colorHex, node.crease->opacity));
      }
    }
  }

  // The moving node an instanced subtree hangs from, if any.
  struct Pivot {
    app::RegionMotion motion;
    Transform parent;
    app::RegionNode rest;
    // Shared by every piece below one moving node. Numbering restarts with each Walker, so a group
    // identifies a pivot only together with the tile name.
    int group = -1;
  };
  int pivotGroups = 0;

  // Emits one instance per shape in the subtree. `parent` is a scene frame; `offsetParent`
  // accumulates the transforms below the moving node and carries meaning only once a pivot exists.
  void instanced(const RegionModelNode& node, const Transform& parent, const std::optional<Pivot>& pivot,
                 const Transform& offsetParent) {
    const auto local = localOf(node);
    const auto scene = parent * local;
    auto moving = pivot;
    auto offset = offsetParent * local;
    // The outermost moving node on a path becomes the pivot; a motion nested below it is not taken
    // up, and that node keeps its rest transform.
    if (node.motion && !pivot) {
      moving = Pivot{motionFor(*node.motion), parent, {}, pivotGroups++};
      moving->rest.name = node.name;
      moving->rest.position = {node.position[0], node.position[1], node.position[2]};
      moving->rest.euler = {node.euler[0], node.euler[1], node.euler[2]};
      moving->rest.scale = {node.scale[0], node.scale[1], node.scale[2]};
      moving->rest.motion = moving->motion;
      // The pivot's own transform is already in `rest`, so the offset restarts at identity. With a
      // pivot at x = 2 and a child at x = 1, the child's offset is 1 and parent * rest * offset
      // gives 3, the same place as `scene`.
      offset = Transform::identity();
    }
    if (node.shape && node.material) {
      auto mesh = meshFor(*node.shape, node.flatShaded);
      auto material = materialRefFor(*node.material);
      auto& prototype = content.prototypes[prototypeKey(mesh, material, node.castsShadow)];
      // The first user of a key fills in the prototype; later ones add just an entry. The key was
      // built before the moves below empty `mesh` and `material`.
      if (!prototype.mesh) {
        prototype.mesh = std::move(mesh);
        prototype.material = std::move(material);
        prototype.castsShadow = node.castsShadow;
      }
      InstanceEntry entry;
      entry.transform = scene;
      entry.tileName = tile.name;
      if (moving) {
        entry.motion = moving->motion;
        entry.pivotParent = moving->parent;
        entry.pivot = moving->rest;
        entry.offset = offset;
        entry.pivotGroup = moving->group;
      }
      prototype.instances.push_back(std::move(entry));
    }
    // `moving` is passed down by value, so a pivot found here does not reach this node's siblings.
    for (const auto& child : node.children) instanced(child, scene, moving, offset);
  }

  // Merges a whole subtree into one mesh that moves as a unit. The node's own transform is left
  // out of `partFrame`, since the pivot supplies it when posed; descendants are baked in at rest,
  // including those with a motion of their own.
  void animatedInto(const RegionModelNode& node, const Transform& partFrame, const Transform& tileFrame,
                    AnimatedPart& part) {
    if (node.shape && node.material) shapeInto(node, partFrame, tileFrame, part.mesh);
    for (const auto& child : node.children) {
      const auto local = localOf(child);
      animatedInto(child, partFrame * local, tileFrame * local, part);
    }
  }

  // Merges the static parts of a scene node tree into the tile and returns
  // what must stay a node (moving, camera-facing, textured), if anything.
  std::optional<app::RegionNode> external(const app::RegionNode& node, const Transform& parent) {
    const auto frame = parent * node.localTransform();
    // A lone still billboard becomes an instance rather than an overlay node. Its first material
    // is used, so the list must not be empty.
    if (node.billboard && !node.motion && node.mesh && node.children.empty()) {
      // Badges of equal value share one image: one instance table each.
      const auto& material = node.materials.front();
      auto& prototype = content.prototypes[prototypeKey(node.mesh, material, false)];
      if (!prototype.mesh) {
        prototype.mesh = node.mesh;
        prototype.material = material;
      }
      InstanceEntry entry;
      // Instances are placed in the scene, so the tile root is multiplied in here, unlike merged
      // meshes and kept nodes, which stay relative to the tile.
      entry.transform = root * frame;
      entry.tileName = tile.name;
      entry.billboard = true;
      entry.renderingOrder = node.renderingOrder;
      prototype.instances.push_back(std::move(entry));
      return std::nullopt;
    }
    // A moving node, or a billboard that did not qualify above, is kept with its whole subtree
    // untouched, because its pieces cannot be baked into a fixed frame.
    if (node.motion || node.billboard) return node;
    // An emptied copy retains the transform, so that children which must stay nodes still hang in
    // the right place even when this node's own mesh was merged.
    app::RegionNode kept = node;
    kept.children.clear();
    kept.mesh = {};
    kept.materials.clear();
    bool keep = false;
    if (node.mesh) {
      const auto& mesh = *node.mesh.mesh;
      for (std::size_t i = 0; i < mesh.subsets.size(); ++i) {
        const auto slot = static_cast<std::size_t>(mesh.subsets[i].materialSlot);
        const auto& material = slot < node.materials.size() ? node.materials[slot] : node.materials.front();
        // One textured subset is enough to keep the entire mesh with all its materials; the mesh
        // is not split between node and tile.
        if (!material->textureKey.empty()) {
          kept.mesh = node.mesh;
          kept.materials = node.materials;
          keep = true;
          break;
        }
      }
      if (!keep) {
        for (std::size_t i = 0; i < mesh.subsets.size(); ++i) {
          const auto slot = static_cast<std::size_t>(mesh.subsets[i].materialSlot);
          const auto& material = slot < node.materials.size() ? node.materials[slot] : node.materials.front();
          if (mesh.subsets[i].primitive == app::PrimitiveType::lines) {
            app::Mesh lines;
            // All positions are copied because the subset's indices refer to the full vertex
            // array.
            lines.positions = mesh.positions;
            lines.subsets = {mesh.subsets[i]};
            tile.lines.append(lines, frame, material->diffuse);
          } else {
            // Restricted to subset i, since each subset may use another material.
            tile.staticMesh.append(mesh, frame, material, static_cast<int>(i));
            if (node.castsShadow) tile.castsShadow = true;
          }
        }
      }
    }
    for (const auto& child : node.children) {
      if (auto k = external(child, frame)) {
        kept.children.push_back(std::move(*k));
        keep = true;
      }
    }
    if (!keep) return std::nullopt;
    return kept;
  }

  // Sorts a node into one of the outputs: overlay, instances, animated part or static mesh.
  // `parent` and `frame` are relative to the tile, not the scene. The instanced and motion cases
  // return early because they consume their subtree themselves.
  void walk(const RegionModelNode& node, const Transform& parent) {
    const auto frame = parent * localOf(node);
    if (node.external) {
      // Holders sit right under the tile root (the tile builder puts them
      // there), so their own transform is their frame in the tile.
      app::RegionNode overlay;
      overlay.name = node.name;
      overlay.position = frame.translationPart();
      overlay.euler = {node.euler[0], node.euler[1], node.euler[2]};
      overlay.scale = {node.scale[0], node.scale[1], node.scale[2]};
      overlay.categoryMask = node.category;
      // The frame is handed down for whatever gets merged, while a kept node retains its own local
      // transform and gets the frame from `overlay`. If everything was merged, no overlay is
      // added.
      if (auto kept = external(*node.external, frame)) {
        overlay.children.push_back(std::move(*kept));
        tile.overlays.push_back(std::move(overlay));
      }
    }
    if (node.instanced) {
      // The holder contributes its frame; shapes are taken from its children downwards.
      for (const auto& child : node.children) instanced(child, root * frame, std::nullopt, Transform::identity());
      return;
    }
    if (node.motion) {
      AnimatedPart part;
      part.name = node.name;
      part.transform = frame;
      part.motion = motionFor(*node.motion);
      // Kept apart from `transform`, the rest frame, so the pivot can be posed anew at any time:
      // parentFrame times the pivot's pose places the mesh.
      part.parentFrame = parent;
      part.pivot.name = node.name;
      part.pivot.position = {node.position[0], node.position[1], node.position[2]};
      part.pivot.euler = {node.euler[0], node.euler[1], node.euler[2]};
      part.pivot.scale = {node.scale[0], node.scale[1], node.scale[2]};
      part.pivot.motion = part.motion;
      // Identity puts the mesh in pivot space. Passing `frame` there as well would apply the
      // node's transform twice once the pivot is posed.
      animatedInto(node, Transform::identity(), frame, part);
      if (!part.mesh.empty()) tile.animated.push_back(std::move(part));
      return;
    }
    if (node.shape && node.material) shapeInto(node, frame, frame, tile.staticMesh);
    for (const auto& child : node.children) walk(child, frame);
  }
};

// `frame` must already include the node's own transform. Outlines are skipped because the result
// holds triangles; their vertices would be appended without any index using them.
void flattenInto(const RegionModelNode& node, const Transform& frame, MaterialMesh& out) {
  if (node.shape && node.material && !std::holds_alternative<HexOutlineShape>(*node.shape)) {
    out.append(*meshFor(*node.shape, node.flatShaded).mesh, frame, *node.material);
  }
  for (const auto& child : node.children) flattenInto(child, frame * localOf(child), out);
}

}  // namespace

// Tells whether a material can share the one matte slot, where vertex colour is all that sets
// parts apart. Anything colour cannot express, such as a texture, glow, translucency or double
// sides, rules it out. Properties not tested here are taken over from the shared material.
bool joinsMatteSlot(const app::RegionMaterial& material) {
  return material.lighting == app::RegionLighting::physicallyBased && material.transparency >= 1 &&
         material.diffuse.a >= 1 && !material.doubleSided && material.metalness <= 0.1f &&
         material.emissionIntensity <= 0 && material.textureKey.empty() && !material.vertexColors;
}

// The same test on unresolved parameters; keep the two in step, or equal looks will land in
// different slots depending on which append() they came through.
bool joinsMatteSlot(const MaterialParams& material) {
  return !material.constantLighting && !material.isTranslucent() && !material.doubleSided &&
         material.metalness <= 0.1f && !material.emissionHex;
}

// Built once and returned by reference, so each mesh finds the identical material and its matte
// parts collapse into one slot.
const app::RegionMaterialRef& matteVertexColorMaterial() {
  static const app::RegionMaterialRef material = [] {
    auto m = app::RegionMaterial::standard("#FFFFFF", 0.82f);
    m.vertexColors = true;
    return app::regionMaterial(m);
  }();
  return material;
}

void MaterialMesh::append(const app::Mesh& part, const Transform& frame, const MaterialParams& material) {
  const bool matte = joinsMatteSlot(material);
  // The slot's material is white where the part's colour rides on its vertices.
  appendTo(part, frame, matte ? matteVertexColorMaterial() : materialRefFor(material),
           matte ? colorOf(material) : app::Rgba{1, 1, 1, 1}, -1);
}

void MaterialMesh::append(const app::Mesh& part, const Transform& frame, const app::RegionMaterialRef& material,
                          int subset) {
  const bool matte = joinsMatteSlot(*material);
  appendTo(part, frame, matte ? matteVertexColorMaterial() : material,
           matte ? material->diffuse : app::Rgba{1, 1, 1, 1}, subset);
}

// Adds all of the part's vertices, then the indices of its triangle subsets, to the subset of the
// material's slot. Positions, normals and colours must stay equally long. A negative
// `subsetFilter` takes every triangle subset.
void MaterialMesh::appendTo(const app::Mesh& part, const Transform& frame, const app::RegionMaterialRef& ref,
                            const app::Rgba& color, int subsetFilter) {
  // Comparing references is enough because materials are interned.
  auto slot = std::find(materials.begin(), materials.end(), ref);
  if (slot == materials.end()) {
    materials.push_back(ref);
    slot = materials.end() - 1;
  }
  const int slotIndex = static_cast<int>(slot - materials.begin());
  // Read before any vertex is added, as it shifts the part's indices: with 24 vertices present,
  // index 5 becomes 29.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  const std::size_t count = part.positions.size();
  mesh.positions.reserve(base + count);
  mesh.normals.reserve(base + count);
  for (const auto& p : part.positions) mesh.positions.push_back(frame.apply(p));
  // One normal matrix per part: the cofactors (inverse transpose up to scale),
  // negated when the frame mirrors.
  const auto& m = frame.m;
  // Cofactors need no division, so a frame flattened to zero on one axis causes no divide by zero
  // here. Scale (2, 1, 1) gives factors 1, 2, 2: normal (1, 1, 0) turns into (1, 2, 0) before
  // normalizing, still perpendicular to the stretched face.
  const float a = m[0], b = m[1], c = m[2], d = m[4], e = m[5], f = m[6], g = m[8], h = m[9], i = m[10];
  const bool flip = frame.mirrors();
  const float sign = flip ? -1.0f : 1.0f;
  Transform normalMatrix;
  normalMatrix.m = {sign * (e * i - f * h), sign * (f * g - d * i), sign * (d * h - e * g), 0,
                    sign * (c * h - b * i), sign * (a * i - c * g), sign * (b * g - a * h), 0,
                    sign * (b * f - c * e), sign * (c * d - a * f), sign * (a * e - b * d), 0};
  for (std::size_t k = 0; k < count; ++k) {
    // Vertices without a normal are treated as facing up.
    const app::Vec3 n = k < part.normals.size() ? part.normals[k] : app::Vec3{0, 1, 0};
    mesh.normals.push_back(normalMatrix.applyDirection(n).normalized());
  }
  // Fills just the newly added tail; colours of earlier parts are untouched.
  mesh.colors.resize(base + count, color);
  for (std::size_t si = 0; si < part.subsets.size(); ++si) {
    const auto& s = part.subsets[si];
    if (s.primitive != app::PrimitiveType::triangles) continue;
    if (subsetFilter >= 0 && static_cast<int>(si) != subsetFilter) continue;
    // Each slot has at most one subset, so parts of the same material add indices, not draws.
    auto target = std::find_if(mesh.subsets.begin(), mesh.subsets.end(),
                               [&](const app::MeshSubset& t) { return t.materialSlot == slotIndex; });
    if (target == mesh.subsets.end()) {
      mesh.subsets.push_back(app::MeshSubset{app::PrimitiveType::triangles, {}, slotIndex});
      target = mesh.subsets.end() - 1;
    }
    auto& out = target->indices;
    out.reserve(out.size() + s.indices.size());
    // Mirroring reverses the winding, so the last two corners are swapped, (0, 1, 2) to (0, 2, 1),
    // to keep front faces in front. An incomplete triangle at the end is dropped.
    for (std::size_t k = 0; k + 2 < s.indices.size(); k += 3) {
      out.push_back(base + s.indices[k]);
      out.push_back(base + s.indices[flip ? k + 2 : k + 1]);
      out.push_back(base + s.indices[flip ? k + 1 : k + 2]);
    }
  }
}

// Unrolls indexed lines into plain point pairs with one colour per point, so batches can be joined
// without shifting indices. An unpaired last index is ignored: five indices give two segments.
void LineBatch::append(const app::Mesh& lines, const Transform& frame, const app::Rgba& color) {
  for (const auto& subset : lines.subsets) {
    if (subset.primitive != app::PrimitiveType::lines) continue;
    for (std::size_t i = 0; i + 1 < subset.indices.size(); i += 2) {
      positions.push_back(frame.apply(lines.positions[subset.indices[i]]));
      positions.push_back(frame.apply(lines.positions[subset.indices[i + 1]]));
      colors.push_back(color);
      colors.push_back(color);
    }
  }
}

// Frame of the moving node at the given time. The piece's own offset is not included; the result
// times entry.offset is the piece's frame.
app::Transform posedPivot(const InstanceEntry& entry, double seconds) {
  const app::RegionMotionPose pose = entry.pivot.poseAt(seconds);
  // A scaleTo motion replaces the rest scale with one uniform factor; other channels keep the rest
  // scale, which may differ per axis.
  const bool scales = entry.motion && entry.motion->channel == app::RegionMotion::Channel::scaleTo;
  const app::Vec3 scale = scales ? app::Vec3{pose.scale, pose.scale, pose.scale} : entry.pivot.scale;
  return entry.pivotParent * Transform::compose(pose.position, pose.euler, scale);
}

// Splits a matrix back into position, Euler angles and scale. This is exact for frames made of
// translation, rotation and positive scale without shear.
app::RegionInstance instanceOf(const Transform& transform) {
  const auto& m = transform.m;
  app::RegionInstance instance;
  instance.position = transform.translationPart();
  float r[3][3];
  for (int col = 0; col < 3; ++col) {
    // Column lengths are the scale. A column of length zero yields zeros instead of a division by
    // zero.
    const float len = std::sqrt(m[col] * m[col] + m[4 + col] * m[4 + col] + m[8 + col] * m[8 + col]);
    (col == 0 ? instance.scale.x : col == 1 ? instance.scale.y : instance.scale.z) = len;
    for (int row = 0; row < 3; ++row) r[row][col] = len > 0 ? m[row * 4 + col] / len : 0;
  }
  // R = Rx · Ry · Rz.
  const float sy = std::clamp(r[0][2], -1.0f, 1.0f);
  instance.euler.y = std::asin(sy);
  if (std::abs(sy) < 0.999999f) {
    instance.euler.x = std::atan2(-r[1][2], r[2][2]);
    instance.euler.z = std::atan2(-r[0][1], r[0][0]);
  } else {
    // With y at ±90 degrees, x and z turn about the same axis and cannot be told apart, so x takes
    // the whole turn: x = 20, y = 90, z = 10 comes out as x = 30, y = 90, z = 0.
    instance.euler.x = std::atan2(r[2][1], r[1][1]);
    instance.euler.z = 0;
  }
  return instance;
}

// Rows follow the order of prototype.instances and show the rest transforms; motion is not
// applied.
std::vector<app::RegionInstance> instanceTableOf(const InstancePrototype& prototype) {
  std::vector<app::RegionInstance> out;
  out.reserve(prototype.instances.size());
  for (const auto& entry : prototype.instances) out.push_back(instanceOf(entry.transform));
  return out;
}

// The root's transform goes to the walker for scene-placed instances, while the walk starts from
// identity, which keeps meshes and lines relative to the tile. The name must be set before
// walking, because instance entries copy it.
TileContent assembleTile(const RegionModelNode& tile, RegionSceneContent& content) {
  TileContent out;
  out.name = tile.name;
  out.position = {tile.position[0], tile.position[1], tile.position[2]};
  Walker walker{content, out, localOf(tile)};
  for (const auto& child : tile.children) walker.walk(child, Transform::identity());
  return out;
}

RegionContentStats RegionSceneContent::stats() const {
  RegionContentStats s;
  s.tiles = tiles.size();
  const auto count = [&s](const MaterialMesh& m, std::size_t& draws) {
    if (m.empty()) return;
    ++s.meshes;
    draws += m.drawCount();
    s.vertices += m.mesh.vertexCount();
  };
  for (const auto& tile : tiles) {
    count(tile.staticMesh, s.tileDraws);
    for (const auto& part : tile.animated) count(part.mesh, s.animatedDraws);
    for (const auto& overlay : tile.overlays) {
      overlay.forEach([&s](const app::RegionNode& node, const app::Transform&) {
        if (!node.mesh) return;
        ++s.meshes;
        s.overlayDraws += node.mesh.mesh->subsets.size();
        s.vertices += node.mesh.mesh->vertexCount();
      });
    }
  }
  // A prototype costs one draw per subset however many instances it has.
  for (const auto& [key, prototype] : prototypes) {
    ++s.meshes;
    s.prototypeDraws += prototype.mesh.mesh->subsets.size();
    s.vertices += prototype.mesh.mesh->vertexCount();
    s.instances += prototype.instances.size();
  }
  s.lineSegments = lines.segmentCount();
  // The whole scene's lines share one batch, counted as a single mesh and draw, or none when
  // empty.
  const std::size_t lineDraws = s.lineSegments > 0 ? 1 : 0;
  s.meshes += lineDraws;
  s.drawCalls = s.tileDraws + s.animatedDraws + s.overlayDraws + s.prototypeDraws + lineDraws;
  return s;
}

RegionSceneContent buildRegionContent(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette,
                                      const RegionTileBuildContext& context) {
  RegionSceneContent content;
  content.tiles.reserve(snapshot.tiles.size() + snapshot.surroundingTiles.size());
  const auto addTile = [&](const MyRegionTileSnapshot& tile) {
    // Tiles without an owner colour of their own fall back to the snapshot's faction colour.
    const auto node = buildTileNode(tile, palette, tile.ownerFactionColorHex.value_or(snapshot.factionColorHex), context);
    TileContent built = assembleTile(node, content);
    // Tile lines are relative to the tile, so they are shifted to its position before joining the
    // shared batch. This has to happen before `built` is moved away.
    const auto shift = Transform::translation(built.position);
    for (std::size_t i = 0; i < built.lines.positions.size(); ++i) {
      content.lines.positions.push_back(shift.apply(built.lines.positions[i]));
      content.lines.colors.push_back(built.lines.colors[i]);
    }
    content.tiles.push_back(std::move(built));
  };
  for (const auto& tile : snapshot.tiles) addTile(tile);
  for (const auto& tile : snapshot.surroundingTiles) addTile(tile);
  return content;
}

MaterialMesh flattenForPreview(const RegionModelNode& node) {
  MaterialMesh out;
  // flattenInto does not apply the starting node's own transform, so it is passed in here.
  flattenInto(node, localOf(node), out);
  return out;
}

}  // namespace tilora::region
