// Flat shading and crease-edge extraction of the region scene's meshes.
#include "app/region/region_geometry_helper.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/region/region_mesh_cache.hpp"

namespace tilora::app {
namespace {

using Helper = MyRegionGeometryHelper;

Helper::Vector3d toDouble(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 toFloat(const Helper::Vector3d& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}
double dot(const Helper::Vector3d& a, const Helper::Vector3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The rounded value has to fit 32 bits, so coordinates must stay within about ±1,073,741 units.
// For example 0.12345 gives 246.9 and lands on 247.
std::int32_t quantize(double v) { return static_cast<std::int32_t>(std::round(v * 2000.0)); }

}  // namespace

Helper::QuantizedPoint Helper::QuantizedPoint::of(const Vector3d& p) {
  return {quantize(p.x), quantize(p.y), quantize(p.z)};
}

// Neighbouring faces with matching winding walk their shared edge in opposite directions; ordering
// the ends makes both walks find the same entry.
Helper::EdgeKey Helper::EdgeKey::of(const QuantizedPoint& p, const QuantizedPoint& q) {
  return p < q ? EdgeKey{p, q} : EdgeKey{q, p};
}

// Mixing is order-dependent, so equal edges hash alike only because `EdgeKey::of` has sorted their
// ends. Going through uint32 stops a negative coordinate from filling the upper bits with ones.
std::size_t Helper::EdgeKeyHash::operator()(const EdgeKey& k) const noexcept {
  std::size_t h = 1469598103934665603ull;
  for (std::int32_t v : {k.a.x, k.a.y, k.a.z, k.b.x, k.b.y, k.b.z}) {
    h ^= static_cast<std::size_t>(static_cast<std::uint32_t>(v));
    h *= 1099511628211ull;
  }
  return h;
}

std::vector<Vec3> Helper::readScaledVectors(const Mesh& mesh) {
  if (mesh.positions.empty()) return {};
  const Bounds raw = mesh.positionBounds();
  if (!mesh.reportedBounds) return mesh.positions;
  const Bounds box = *mesh.reportedBounds;
  const auto axis = [](const Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; };
  float scale[3], rawCentre[3], boxCentre[3];
  bool unchanged = true;
  for (int i = 0; i < 3; ++i) {
    // The floor avoids dividing by zero on a flat axis. A plane with no height in either box gets
    // scale 0 there, so it is not `unchanged`, yet the mapping below still puts it at the box's
    // centre.
    scale[i] = axis(box.extent(), i) / std::max(axis(raw.extent(), i), 0.00001f);
    rawCentre[i] = axis(raw.centre(), i);
    boxCentre[i] = axis(box.centre(), i);
    unchanged = unchanged && std::abs(scale[i] - 1) < 0.0001f && std::abs(boxCentre[i] - rawCentre[i]) < 0.0001f;
  }
  if (unchanged) return mesh.positions;
  std::vector<Vec3> out;
  out.reserve(mesh.positions.size());
  // Scaling happens about the raw centre, then moves to the box's centre. With raw x from 0 to 2
  // and a box from 0 to 4, x = 2 becomes (2 - 1) * 2 + 2 = 4.
  for (const auto& p : mesh.positions)
    out.push_back({(p.x - rawCentre[0]) * scale[0] + boxCentre[0], (p.y - rawCentre[1]) * scale[1] + boxCentre[1],
                   (p.z - rawCentre[2]) * scale[2] + boxCentre[2]});
  return out;
}

std::vector<Helper::ExtractedTriangle> Helper::extractTriangles(const MeshSubset& subset,
                                                                 const std::vector<Vec3>& vertices) {
  std::vector<ExtractedTriangle> out;
  const auto& idx = subset.indices;
  const auto add = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    if (i0 >= vertices.size() || i1 >= vertices.size() || i2 >= vertices.size()) return;
    const Vec3 a = vertices[i0], b = vertices[i1], c = vertices[i2];
    // The cross product's length is twice the triangle's area, so the cut-off below drops areas up
    // to 0.0000005 before the division that makes the normal a unit vector.
    const Vec3 n = (b - a).cross(c - a);
    const float length = n.length();
    if (length <= 0.000001f) return;
    out.push_back({toDouble(a), toDouble(b), toDouble(c), toDouble(n * (1.0f / length))});
  };
  switch (subset.primitive) {
    case PrimitiveType::triangles:
      // Writing the test as `i + 2 < size` ignores an incomplete last triple and avoids the
      // unsigned wrap that `size - 2` would give for short lists.
      for (std::size_t i = 0; i + 2 < idx.size(); i += 3) add(idx[i], idx[i + 1], idx[i + 2]);
      break;
    case PrimitiveType::triangleStrip:
      // Each strip step reuses two corners, which flips the winding every other time. Swapping the
      // first two on odd steps keeps the normals on one side: indices 0, 1, 2, 3 give (0, 1, 2)
      // and (2, 1, 3).
      for (std::size_t i = 0; i + 2 < idx.size(); ++i) {
        if (i % 2 == 0) add(idx[i], idx[i + 1], idx[i + 2]);
        else add(idx[i + 1], idx[i], idx[i + 2]);
      }
      break;
    case PrimitiveType::lines: break;
  }
  return out;
}

Mesh Helper::flatShaded(const Mesh& mesh) {
  const auto positions = readScaledVectors(mesh);
  if (positions.empty()) return mesh;
  Mesh out;
  for (const auto& subset : mesh.subsets) {
    const auto triangles = extractTriangles(subset, positions);
    if (triangles.empty()) continue;
    // Subsets without usable triangles vanish, so a subset's place in the list may shift; the
    // copied slot keeps it tied to its material.
    MeshSubset flat{PrimitiveType::triangles, {}, subset.materialSlot};
    flat.indices.reserve(triangles.size() * 3);
    for (const auto& t : triangles) {
      const Vec3 n = toFloat(t.normal);
      for (const auto* v : {&t.v0, &t.v1, &t.v2}) flat.indices.push_back(out.addVertex(toFloat(*v), n));
    }
    out.subsets.push_back(std::move(flat));
  }
  // A mesh of lines alone ends here and is handed back as it came.
  if (out.positions.empty() || out.subsets.empty()) return mesh;
  return out;
}

std::optional<Mesh> Helper::crispEdges(const Mesh& mesh, float thresholdDegrees) {
  const auto positions = readScaledVectors(mesh);
  if (positions.empty()) return std::nullopt;
  // For unit normals the dot product is the cosine of the angle between them, so a wider angle
  // means a smaller value. At 30 degrees `c` is about 0.866: a cube's 90 degree edge has dot 0 and
  // stays, the diagonal across a flat face has dot 1 and goes.
  const double c = std::cos(static_cast<double>(thresholdDegrees) * 3.14159265358979323846 / 180.0);
  struct Edge {
    Vector3d a;
    Vector3d b;
    std::vector<Vector3d> normals;
  };
  // The map holds positions in `edges`, not the edges themselves, so the lines come out in
  // first-seen order rather than hash order. Both span all subsets, so an edge between two
  // materials does not count as a boundary.
  std::unordered_map<EdgeKey, std::size_t, EdgeKeyHash> index;
  std::vector<Edge> edges;
  for (const auto& subset : mesh.subsets) {
    for (const auto& t : extractTriangles(subset, positions)) {
      const Vector3d* ends[3][2] = {{&t.v0, &t.v1}, {&t.v1, &t.v2}, {&t.v2, &t.v0}};
      for (const auto& e : ends) {
        const auto qa = QuantizedPoint::of(*e[0]);
        const auto qb = QuantizedPoint::of(*e[1]);
        // Ends that fall on the same grid point would make an edge without length.
        if (qa == qb) continue;
        const auto [it, inserted] = index.try_emplace(EdgeKey::of(qa, qb), edges.size());
        // The first face to bring an edge supplies its drawn ends in full precision; the grid
        // serves only for matching.
        if (inserted) edges.push_back({*e[0], *e[1], {t.normal}});
        else edges[it->second].normals.push_back(t.normal);
      }
    }
  }
  Mesh lines;
  MeshSubset subset{PrimitiveType::lines, {}, 0};
  for (const auto& e : edges) {
    // One normal means a boundary edge. Otherwise each later normal is compared with the first
    // one.
    const bool keep = e.normals.size() == 1 || std::any_of(e.normals.begin() + 1, e.normals.end(), [&](const auto& n) {
                        return dot(e.normals.front(), n) < c;
                      });
    if (!keep) continue;
    // Taken before the two pushes, so `k` and `k + 1` are exactly this edge's ends.
    const auto k = static_cast<std::uint32_t>(lines.positions.size());
    lines.positions.push_back(toFloat(e.a));
    lines.positions.push_back(toFloat(e.b));
    subset.indices.insert(subset.indices.end(), {k, k + 1});
  }
  if (subset.indices.empty()) return std::nullopt;
  lines.subsets.push_back(std::move(subset));
  return lines;
}

std::optional<RegionNode> Helper::crispEdgesNode(const RegionMeshRef& mesh, float thresholdDegrees,
                                                  std::string_view colorHex, double opacity) {
  if (!mesh) return std::nullopt;
  // The threshold is part of the key because it decides which lines exist. Colour and opacity go
  // into the material instead, so differently coloured nodes share one line mesh.
  const std::string key = "edges(" + meshes::number(thresholdDegrees) + ")" + mesh.key;
  auto lines = RegionMeshCache::shared().find(key);
  // A mesh without such edges is remembered as an empty line mesh.
  if (!lines) lines = RegionMeshCache::shared().put(key, crispEdges(*mesh.mesh, thresholdDegrees).value_or(Mesh{}));
  if (lines.mesh->positions.empty()) return std::nullopt;
  RegionNode node;
  node.mesh = lines;
  node.materials = {regionMaterial(RegionMaterial::line(colorHex, static_cast<float>(opacity)))};
  // Scaling works from the node's origin, so the gap grows with distance: 0.002 at one unit out.
  node.scale = {1.002f, 1.002f, 1.002f};
  node.categoryMask = kRegionDecorativeCategory;
  node.castsShadow = false;
  return node;
}

}  // namespace tilora::app
