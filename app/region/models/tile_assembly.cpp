// Assembly of model trees into merged tile meshes, animated parts, instance
// tables and line batches.
#include "app/region/models/tile_assembly.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <unordered_map>

namespace tilora::region {
namespace {

using Vec3 = std::array<float, 3>;

std::array<float, 3> minOf(const std::vector<Vec3>& points, bool takeMax) {
  std::array<float, 3> out{0, 0, 0};
  for (std::size_t i = 0; i < points.size(); ++i) {
    for (int a = 0; a < 3; ++a) {
      out[a] = i == 0 ? points[i][a] : (takeMax ? std::max(out[a], points[i][a]) : std::min(out[a], points[i][a]));
    }
  }
  return out;
}

std::string materialKey(const RegionMaterialSpec& m) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "|%.4g|%.4g|%.4g|%s|%.4g|%.4g|%d%d%d", static_cast<double>(m.alpha),
                static_cast<double>(m.roughness), static_cast<double>(m.metalness),
                m.emissionHex ? m.emissionHex->c_str() : "-", static_cast<double>(m.emissionIntensity),
                static_cast<double>(m.transparency), m.doubleSided, m.constantLighting, m.writesDepth);
  return m.diffuseHex + buffer;
}

struct Walker {
  ModelMeshCache& meshes;
  ModelMaterialCache& materials;
  RegionSceneContent& content;
  TileContent& tile;
  ModelTransform root;  // the tile root in the scene

  void addLines(const ModelMesh& mesh, const ModelTransform& frame, const std::array<float, 4>& color) {
    for (std::size_t i = 0; i + 1 < mesh.indices.size(); i += 2) {
      tile.lines.positions.push_back(frame.point(mesh.positions[mesh.indices[i]]));
      tile.lines.positions.push_back(frame.point(mesh.positions[mesh.indices[i + 1]]));
      tile.lines.colors.push_back(color);
      tile.lines.colors.push_back(color);
    }
  }

  // `frame` is tile-local for lines; `part` is where the node's triangles go.
  void shapeInto(const RegionModelNode& node, const ModelTransform& frame, const ModelTransform& tileFrame,
                 MergedMesh& opaque, MergedMesh& translucent) {
    const auto& material = *node.material;
    materials.materialIndex(material);
    const auto color = colorOfHex(material.diffuseHex, material.alpha * material.transparency);
    const auto mesh = meshes.mesh(*node.shape, node.flatShaded);
    if (mesh->isLines) {
      addLines(*mesh, tileFrame, color);
      return;
    }
    (material.isTranslucent() ? translucent : opaque).append(*mesh, frame, color, material);
    if (node.castsShadow) tile.castsShadow = true;
    if (node.crease) {
      const auto edgeColor = colorOfHex(node.crease->colorHex, node.crease->opacity);
      for (const auto& edge : creaseEdges(*mesh, node.crease->thresholdDegrees)) {
        tile.lines.positions.push_back(tileFrame.point(edge[0]));
        tile.lines.positions.push_back(tileFrame.point(edge[1]));
        tile.lines.colors.push_back(edgeColor);
        tile.lines.colors.push_back(edgeColor);
      }
    }
  }

  void instanced(const RegionModelNode& node, const ModelTransform& parent, const std::optional<RegionMotion>& motion,
                 const ModelTransform& pivot, const ModelTransform& offsetParent) {
    const auto local = ModelTransform::compose(node.position, node.euler, node.scale);
    const auto scene = parent * local;
    std::optional<RegionMotion> moving = motion;
    ModelTransform pivotFrame = pivot;
    ModelTransform offset = offsetParent * local;
    if (node.motion && !motion) {
      moving = node.motion;
      pivotFrame = scene;
      offset = ModelTransform{};
    }
    if (node.shape && node.material) {
      const auto mesh = meshes.mesh(*node.shape, node.flatShaded);
      const std::size_t index = materials.materialIndex(*node.material);
      auto& prototype = content.prototypes[shapeKey(*node.shape, node.flatShaded) + "#" + std::to_string(index)];
      if (!prototype.mesh) {
        prototype.mesh = mesh;
        prototype.material = *node.material;
      }
      InstanceEntry entry;
      entry.transform = scene;
      entry.motion = moving;
      entry.pivot = pivotFrame;
      entry.offset = offset;
      entry.tileName = tile.name;
      prototype.instances.push_back(std::move(entry));
    }
    for (const auto& child : node.children) instanced(child, scene, moving, pivotFrame, offset);
  }

  void animatedInto(const RegionModelNode& node, const ModelTransform& partFrame, const ModelTransform& tileFrame,
                    AnimatedPart& part) {
    if (node.shape && node.material) shapeInto(node, partFrame, tileFrame, part.opaque, part.translucent);
    for (const auto& child : node.children) {
      const auto local = ModelTransform::compose(child.position, child.euler, child.scale);
      animatedInto(child, partFrame * local, tileFrame * local, part);
    }
  }

  void walk(const RegionModelNode& node, const ModelTransform& parent) {
    const auto local = ModelTransform::compose(node.position, node.euler, node.scale);
    const auto frame = parent * local;
    if (node.instanced) {
      for (const auto& child : node.children) instanced(child, root * frame, std::nullopt, {}, {});
      return;
    }
    if (node.motion) {
      AnimatedPart part;
      part.name = node.name;
      part.transform = frame;
      part.motion = *node.motion;
      animatedInto(node, ModelTransform{}, frame, part);
      if (!part.opaque.empty() || !part.translucent.empty()) tile.animated.push_back(std::move(part));
      return;
    }
    if (node.shape && node.material) shapeInto(node, frame, frame, tile.opaque, tile.translucent);
    for (const auto& child : node.children) walk(child, frame);
  }
};

}  // namespace

std::array<float, 3> MergedMesh::boundsMin() const { return minOf(positions, false); }
std::array<float, 3> MergedMesh::boundsMax() const { return minOf(positions, true); }

void MergedMesh::append(const ModelMesh& mesh, const ModelTransform& transform, const std::array<float, 4>& color,
                        const RegionMaterialSpec& material) {
  const auto base = static_cast<std::uint32_t>(positions.size());
  std::array<float, 3> glow{0, 0, 0};
  if (material.emissionHex) {
    const auto e = colorOfHex(*material.emissionHex, 1);
    glow = {e[0] * material.emissionIntensity, e[1] * material.emissionIntensity, e[2] * material.emissionIntensity};
  }
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    positions.push_back(transform.point(mesh.positions[i]));
    normals.push_back(transform.normal(mesh.normals[i]));
    colors.push_back(color);
    surface.push_back({material.roughness, material.metalness});
    emission.push_back(glow);
  }
  const bool flip = transform.mirrors();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    indices.push_back(base + mesh.indices[i]);
    indices.push_back(base + mesh.indices[flip ? i + 2 : i + 1]);
    indices.push_back(base + mesh.indices[flip ? i + 1 : i + 2]);
  }
}

std::size_t ModelMaterialCache::materialIndex(const RegionMaterialSpec& spec) {
  const std::string key = materialKey(spec);
  if (auto it = byKey_.find(key); it != byKey_.end()) {
    ++hits_;
    return it->second;
  }
  ++misses_;
  materials_.push_back(spec);
  byKey_.emplace(key, materials_.size() - 1);
  return materials_.size() - 1;
}

std::array<float, 4> colorOfHex(const std::string& hex, float alpha) {
  std::size_t begin = 0, end = hex.size();
  while (begin < end && !std::isalnum(static_cast<unsigned char>(hex[begin]))) ++begin;
  while (end > begin && !std::isalnum(static_cast<unsigned char>(hex[end - 1]))) --end;
  const std::string digits = hex.substr(begin, end - begin);
  if (digits.size() != 6 && digits.size() != 8) return {0.5f, 0.6f, 0.7f, alpha};
  unsigned long long value = 0;
  for (char c : digits) {
    const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                  : std::isxdigit(static_cast<unsigned char>(c))
                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                      : -1;
    if (d < 0) {
      value = 0;
      break;
    }
    value = value * 16 + static_cast<unsigned>(d);
  }
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, alpha};
}

TileContent TileAssembler::assemble(const RegionModelNode& tile, RegionSceneContent& content) {
  TileContent out;
  out.name = tile.name;
  out.position = tile.position;
  Walker walker{meshes_, materials_, content, out, ModelTransform::compose(tile.position, tile.euler, tile.scale)};
  if (tile.shape && tile.material) walker.shapeInto(tile, {}, {}, out.opaque, out.translucent);
  for (const auto& child : tile.children) walker.walk(child, ModelTransform{});
  return out;
}

RegionContentStats RegionSceneContent::stats() const {
  RegionContentStats s;
  s.tiles = tiles.size();
  const auto count = [&s](const MergedMesh& mesh) {
    if (mesh.empty()) return;
    ++s.meshes;
    ++s.drawCalls;
    s.vertices += mesh.vertexCount();
  };
  for (const auto& tile : tiles) {
    count(tile.opaque);
    count(tile.translucent);
    for (const auto& part : tile.animated) {
      count(part.opaque);
      count(part.translucent);
    }
  }
  for (const auto& [key, prototype] : prototypes) {
    ++s.meshes;
    ++s.drawCalls;
    s.vertices += prototype.mesh->vertexCount();
    s.instances += prototype.instances.size();
  }
  if (lines.segmentCount() > 0) {
    ++s.meshes;
    ++s.drawCalls;
  }
  s.lineSegments = lines.segmentCount();
  return s;
}

RegionSceneContent buildRegionContent(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette,
                                      TileAssembler& assembler, const RegionTileBuildContext& context) {
  RegionSceneContent content;
  const auto addTile = [&](const MyRegionTileSnapshot& tile) {
    const auto node = buildTileNode(tile, palette, tile.ownerFactionColorHex.value_or(snapshot.factionColorHex), context);
    TileContent built = assembler.assemble(node, content);
    for (std::size_t i = 0; i < built.lines.positions.size(); ++i) {
      const auto& p = built.lines.positions[i];
      content.lines.positions.push_back({p[0] + built.position[0], p[1] + built.position[1], p[2] + built.position[2]});
      content.lines.colors.push_back(built.lines.colors[i]);
    }
    content.tiles.push_back(std::move(built));
  };
  content.tiles.reserve(snapshot.tiles.size() + snapshot.surroundingTiles.size());
  for (const auto& tile : snapshot.tiles) addTile(tile);
  for (const auto& tile : snapshot.surroundingTiles) addTile(tile);
  return content;
}

std::vector<std::array<std::array<float, 3>, 2>> creaseEdges(const ModelMesh& mesh, float thresholdDegrees) {
  struct Edge {
    Vec3 a, b;
    std::vector<Vec3> normals;
  };
  const float limit = std::cos(thresholdDegrees * kPi / 180.0f);
  const auto quantise = [](const Vec3& p) {
    return std::array<long, 3>{std::lround(p[0] * 2000), std::lround(p[1] * 2000), std::lround(p[2] * 2000)};
  };
  std::map<std::array<long, 6>, Edge> edges;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3* corner[3] = {&mesh.positions[mesh.indices[i]], &mesh.positions[mesh.indices[i + 1]],
                             &mesh.positions[mesh.indices[i + 2]]};
    const Vec3& n = mesh.normals[mesh.indices[i]];
    for (int e = 0; e < 3; ++e) {
      const Vec3& p = *corner[e];
      const Vec3& q = *corner[(e + 1) % 3];
      auto qp = quantise(p), qq = quantise(q);
      if (qp == qq) continue;
      if (qq < qp) std::swap(qp, qq);
      auto [it, fresh] = edges.try_emplace({qp[0], qp[1], qp[2], qq[0], qq[1], qq[2]}, Edge{p, q, {}});
      it->second.normals.push_back(n);
    }
  }
  std::vector<std::array<Vec3, 2>> out;
  for (const auto& [key, edge] : edges) {
    bool keep = edge.normals.size() == 1;
    for (std::size_t k = 1; k < edge.normals.size() && !keep; ++k) {
      const auto& a = edge.normals[0];
      const auto& b = edge.normals[k];
      keep = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] < limit;
    }
    if (keep) out.push_back({edge.a, edge.b});
  }
  return out;
}

}  // namespace tilora::region
