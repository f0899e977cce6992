// Tessellation of the model primitives. Every shape is built as triangles
// whose corners carry their own normals (smooth or per face), then oriented
// so each face points away from the solid: the materials are single-sided.
#include "app/region/models/model_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace tilora::region {
namespace {

using Vec3 = std::array<float, 3>;

Vec3 sub(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
float dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
// Scales to unit length. The floor on the length keeps a zero vector from dividing by zero: it
// comes back as zero.
Vec3 normalized(const Vec3& v) {
  const float len = std::max(std::sqrt(dot(v, v)), 0.000001f);
  return {v[0] / len, v[1] / len, v[2] / len};
}

// Collects triangles; `inside` gives a point inside the solid near a face.
class SoupBuilder {
 public:
  // With `flat` set, normals handed to triangle() are ignored. `inside` is asked once per kept
  // triangle, so a shape can answer with a different inner point for different faces.
  SoupBuilder(bool flat, std::function<Vec3(const Vec3& centroid)> inside) : flat_(flat), inside_(std::move(inside)) {}

  // Corners may come in either winding, since the order is settled here against the inner point.
  // Zero normals, the default, mean the face normal is used.
  void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 na = {}, Vec3 nb = {}, Vec3 nc = {}) {
    Vec3 face = cross(sub(b, a), sub(c, a));
    // The cross product is twice the area in length, and its square is compared here, so a length
    // up to 1e-7 is dropped. Cone tips and sphere poles rely on this: their quads have two corners
    // in one place and one half collapses.
    if (dot(face, face) <= 1e-14f) return;  // degenerate corner
    const Vec3 centroid{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3, (a[2] + b[2] + c[2]) / 3};
    // A negative dot means the face looks towards the inner point. In a unit box the corners 0, 1,
    // 2 give the cross product (0, 0, 1) while the centroid sits at z = -0.5, so the dot is -0.5
    // and the winding is turned. The corner normals must swap with their corners, and `face` is
    // negated to match the new order.
    if (dot(face, sub(centroid, inside_(centroid))) < 0) {
      std::swap(b, c);
      std::swap(nb, nc);
      face = {-face[0], -face[1], -face[2]};
    }
    const Vec3 n = normalized(face);
    // The first normal alone decides for the whole triangle, so a caller passes three normals or
    // none.
    const bool smooth = !flat_ && dot(na, na) > 0;
    // Corners are not shared between triangles. The index is taken before the position is pushed,
    // so indices simply count 0, 1, 2 and on.
    for (const auto& [p, pn] : {std::pair{a, na}, std::pair{b, nb}, std::pair{c, nc}}) {
      mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.positions.size()));
      mesh_.positions.push_back(p);
      mesh_.normals.push_back(smooth ? normalized(pn) : n);
    }
  }
  // Corners must run around the outline, as the split follows the a-c diagonal. Each half is
  // oriented, and dropped if degenerate, by itself.
  void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, Vec3 na = {}, Vec3 nb = {}, Vec3 nc = {},
            Vec3 nd = {}) {
    triangle(a, b, c, na, nb, nc);
    triangle(a, c, d, na, nc, nd);
  }
  // Moves the mesh out, so it is the last call on a builder.
  ModelMesh take() { return std::move(mesh_); }

 private:
  bool flat_;
  std::function<Vec3(const Vec3&)> inside_;
  ModelMesh mesh_;
};

// Inner point for convex solids around the origin. The pyramid and the torus need their own.
Vec3 origin(const Vec3&) { return {0, 0, 0}; }

ModelMesh box(const BoxShape& s) {
  SoupBuilder out(true, origin);
  const float x = s.width / 2, y = s.height / 2, z = s.length / 2;
  // Corners 0 to 3 go round the -z side and 4 to 7 round the +z side in the same order, so corner
  // i + 4 lies straight across from corner i.
  const Vec3 c[8] = {{-x, -y, -z}, {x, -y, -z}, {x, y, -z}, {-x, y, -z}, {-x, -y, z}, {x, -y, z}, {x, y, z}, {-x, y, z}};
  // Each row walks the outline of one face, as quad() needs. The direction of the walk doesn't
  // matter.
  const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4}, {3, 2, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}};
  for (const auto& f : faces) out.quad(c[f[0]], c[f[1]], c[f[2]], c[f[3]]);
  return out.take();
}

// Cylinder, cone and frustum around y, centred on the origin.
ModelMesh lathe(float topRadius, float bottomRadius, float height, int segments, bool flat) {
  SoupBuilder out(flat, origin);
  const float h = height / 2;
  // The side runs by (topRadius - bottomRadius, height) in radius and y, so (height, slope) is
  // perpendicular to it. With radii 0 and 1 and height 2 the side goes (-1, 2) and the normal is
  // (2, 1). A cylinder has slope 0 and level normals. The length is left to triangle() to
  // normalise.
  const float slope = bottomRadius - topRadius;
  for (int k = 0; k < segments; ++k) {
    const float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(segments);
    const float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(segments);
    const Vec3 t0{topRadius * std::cos(a0), h, topRadius * std::sin(a0)};
    const Vec3 t1{topRadius * std::cos(a1), h, topRadius * std::sin(a1)};
    const Vec3 b0{bottomRadius * std::cos(a0), -h, bottomRadius * std::sin(a0)};
    const Vec3 b1{bottomRadius * std::cos(a1), -h, bottomRadius * std::sin(a1)};
    const Vec3 n0{std::cos(a0) * height, slope, std::sin(a0) * height};
    const Vec3 n1{std::cos(a1) * height, slope, std::sin(a1) * height};
    // With a zero radius at one end the two corners there coincide, and this quad leaves a single
    // triangle.
    out.quad(b0, b1, t1, t0, n0, n1, n1, n0);
    // The cap has its own vertical normals, so the rim stays a hard edge beside a smooth side. A
    // zero radius has no cap to close.
    if (topRadius > 0) out.triangle({0, h, 0}, t0, t1, {0, 1, 0}, {0, 1, 0}, {0, 1, 0});
    if (bottomRadius > 0) out.triangle({0, -h, 0}, b0, b1, {0, -1, 0}, {0, -1, 0}, {0, -1, 0});
  }
  return out.take();
}

ModelMesh sphere(float radius, int segments, bool flat) {
  SoupBuilder out(flat, origin);
  const int around = std::max(segments, 3);
  // Half as many bands as segments keeps the cells about square: 10 segments give 5 bands, 6 give
  // 3. The minimum of 3 around and 2 bands still encloses a volume.
  const int bands = std::max(around / 2, 2);
  // Latitude 0 is the top pole and `bands` the bottom one, with y as the axis.
  const auto at = [&](int lat, int lon) -> Vec3 {
    const float phi = kPi * static_cast<float>(lat) / static_cast<float>(bands);
    const float theta = 2 * kPi * static_cast<float>(lon) / static_cast<float>(around);
    return {radius * std::sin(phi) * std::cos(theta), radius * std::cos(phi), radius * std::sin(phi) * std::sin(theta)};
  };
  for (int lat = 0; lat < bands; ++lat) {
    for (int lon = 0; lon < around; ++lon) {
      // In the top band a and b are both the pole, so the first half of the quad is dropped. At
      // the bottom c and d meet in the same way, up to float rounding.
      const Vec3 a = at(lat, lon), b = at(lat, lon + 1), c = at(lat + 1, lon + 1), d = at(lat + 1, lon);
      out.quad(a, b, c, d, a, b, c, d);  // on a sphere the position is the normal
    }
  }
  return out.take();
}

ModelMesh torus(float ring, float pipe, bool flat) {
  // The nearest point on the ring's centre line. The origin lies in the hole, outside the solid,
  // and would turn the inner half the wrong way. With ring 1 and pipe 0.2 the innermost surface at
  // x = 0.8 must face -x; seen from (1, 0, 0) it does, seen from the origin it would be flipped.
  const auto pipeCentre = [ring](const Vec3& p) -> Vec3 {
    const float len = std::max(std::sqrt(p[0] * p[0] + p[2] * p[2]), 0.000001f);
    return {ring * p[0] / len, 0, ring * p[2] / len};
  };
  SoupBuilder out(flat, pipeCentre);
  // Returns a point with its normal, the direction from the pipe's centre. v = 0 is the outermost
  // line of the ring.
  const auto at = [&](int i, int j) -> std::pair<Vec3, Vec3> {
    const float u = 2 * kPi * static_cast<float>(i) / kDefaultTorusRing;
    const float v = 2 * kPi * static_cast<float>(j) / kDefaultTorusPipe;
    const Vec3 n{std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u)};
    return {Vec3{(ring + pipe * std::cos(v)) * std::cos(u), pipe * std::sin(v), (ring + pipe * std::cos(v)) * std::sin(u)},
            n};
  };
  // i + 1 and j + 1 reach the full turn, so the last cells close the ring without wrapping the
  // index. The default counts make 16 · 6 · 2 = 192 triangles.
  for (int i = 0; i < kDefaultTorusRing; ++i) {
    for (int j = 0; j < kDefaultTorusPipe; ++j) {
      const auto [a, na] = at(i, j);
      const auto [b, nb] = at(i + 1, j);
      const auto [c, nc] = at(i + 1, j + 1);
      const auto [d, nd] = at(i, j + 1);
      out.quad(a, b, c, d, na, nb, nc, nd);
    }
  }
  return out.take();
}

ModelMesh pyramid(const PyramidShape& s) {
  const float h = s.height;
  // The origin lies in the base plane, where the orientation test would give zero for the base. A
  // quarter of the height is strictly inside.
  SoupBuilder out(true, [h](const Vec3&) { return Vec3{0, h / 4, 0}; });
  const float x = s.width / 2, z = s.length / 2;
  const Vec3 apex{0, h, 0};
  const Vec3 c[4] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
  out.quad(c[0], c[1], c[2], c[3]);
  for (int k = 0; k < 4; ++k) out.triangle(c[k], c[(k + 1) % 4], apex);
  return out.take();
}

// Corners start at 30° and step by 60°, which puts corner 1 at 90°, on the second axis of the
// plane.
float hexAngle(int k) { return (30.0f + 60.0f * static_cast<float>(k)) * kPi / 180.0f; }

// The prism's outline lies in x-y and it extrudes along z; the chamfer bevels
// both rims out to the full radius.
ModelMesh hexPrism(const HexPrismShape& s) {
  SoupBuilder out(true, origin);
  // The floor keeps a cap face even when the chamfer is as large as the radius.
  const float inner = std::max(s.radius - s.chamfer, 0.05f);
  const float half = std::max(s.depth, 0.01f) / 2;
  // Limited to half the depth so that the two bevels can't cross. When they just meet, the middle
  // rings coincide and the wall between them is dropped as degenerate.
  const float c = std::clamp(s.chamfer, 0.0f, half);
  struct Ring {
    float radius, z;
  };
  // Rings run from +z to -z, and neighbours are joined into bands below. Radius 0.99, depth 0.14
  // and chamfer 0.025 give (0.965, 0.07), (0.99, 0.045), (0.99, -0.045), (0.965, -0.07). Without a
  // chamfer two rings make one straight wall.
  std::vector<Ring> rings{{inner, half}};
  if (c > 0) {
    rings.push_back({inner + c, half - c});
    rings.push_back({inner + c, -half + c});
  }
  rings.push_back({inner, -half});
  const auto corner = [](float r, float z, int k) { return Vec3{r * std::cos(hexAngle(k)), r * std::sin(hexAngle(k)), z}; };
  for (int k = 0; k < 6; ++k) {
    const int n = (k + 1) % 6;
    out.triangle({0, 0, half}, corner(inner, half, k), corner(inner, half, n));
    out.triangle({0, 0, -half}, corner(inner, -half, k), corner(inner, -half, n));
    for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
      const auto& a = rings[i];
      const auto& b = rings[i + 1];
      out.quad(corner(a.radius, a.z, k), corner(a.radius, a.z, n), corner(b.radius, b.z, n), corner(b.radius, b.z, k));
    }
  }
  return out.take();
}

// 24 flat triangles: per side two, plus the top and bottom fans.
ModelMesh hexFrustum(const HexFrustumShape& s) {
  SoupBuilder out(true, origin);
  const float h = s.height / 2;
  const auto ring = [](float r, float y, int k) { return Vec3{r * std::cos(hexAngle(k)), y, r * std::sin(hexAngle(k))}; };
  for (int k = 0; k < 6; ++k) {
    const int n = (k + 1) % 6;
    const Vec3 tk = ring(s.topRadius, h, k), tn = ring(s.topRadius, h, n);
    const Vec3 bk = ring(s.bottomRadius, -h, k), bn = ring(s.bottomRadius, -h, n);
    out.triangle(tk, bk, bn);
    out.triangle(tk, bn, tn);
    out.triangle({0, h, 0}, tk, tn);
    out.triangle({0, -h, 0}, bk, bn);
  }
  return out.take();
}

// Six shared vertices joined by index pairs 0-1, 1-2 up to 5-0. There are no faces to orient, so
// SoupBuilder isn't used, and the upward normals merely keep the arrays equally long.
ModelMesh hexOutline(const HexOutlineShape& s) {
  ModelMesh mesh;
  mesh.isLines = true;
  for (int k = 0; k < 6; ++k) {
    mesh.positions.push_back({s.radius * std::cos(hexAngle(k)), s.y, s.radius * std::sin(hexAngle(k))});
    mesh.normals.push_back({0, 1, 0});
    mesh.indices.push_back(static_cast<std::uint32_t>(k));
    mesh.indices.push_back(static_cast<std::uint32_t>((k + 1) % 6));
  }
  return mesh;
}

int segmentsOr(int asked, int fallback) { return asked > 0 ? asked : fallback; }

}  // namespace

// The first position replaces the zeros; otherwise a mesh spanning x from 2 to 3 would report a
// minimum of 0. An empty mesh gives the origin.
std::array<float, 3> ModelMesh::boundsMin() const {
  std::array<float, 3> out{0, 0, 0};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (int a = 0; a < 3; ++a) out[a] = i == 0 ? positions[i][a] : std::min(out[a], positions[i][a]);
  }
  return out;
}

// Seeded from the first position like boundsMin(), so a mesh wholly below zero isn't stretched to
// the origin.
std::array<float, 3> ModelMesh::boundsMax() const {
  std::array<float, 3> out{0, 0, 0};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    for (int a = 0; a < 3; ++a) out[a] = i == 0 ? positions[i][a] : std::max(out[a], positions[i][a]);
  }
  return out;
}

ModelMesh tessellate(const RegionShape& shape, bool flatShaded) {
  // One overload per alternative of RegionShape: a new shape type won't compile until it is
  // handled here. Box, pyramid and the hex solids are faceted whatever the flag says.
  struct Visitor {
    bool flat;
    ModelMesh operator()(const BoxShape& s) const { return box(s); }
    ModelMesh operator()(const CylinderShape& s) const {
      return lathe(s.radius, s.radius, s.height, segmentsOr(s.radialSegments, kDefaultRadialSegments), flat);
    }
    ModelMesh operator()(const ConeShape& s) const {
      return lathe(s.topRadius, s.bottomRadius, s.height, segmentsOr(s.radialSegments, kDefaultRadialSegments), flat);
    }
    ModelMesh operator()(const SphereShape& s) const {
      return sphere(s.radius, segmentsOr(s.segments, kDefaultSphereSegments), flat);
    }
    ModelMesh operator()(const TorusShape& s) const { return torus(s.ringRadius, s.pipeRadius, flat); }
    ModelMesh operator()(const PyramidShape& s) const { return pyramid(s); }
    ModelMesh operator()(const HexPrismShape& s) const { return hexPrism(s); }
    ModelMesh operator()(const HexFrustumShape& s) const { return hexFrustum(s); }
    ModelMesh operator()(const HexOutlineShape& s) const { return hexOutline(s); }
  };
  return std::visit(Visitor{flatShaded}, shape);
}

// The variant index comes first, so equal numbers in different shape types can't collide. A smooth
// cylinder of radius 0.5, height 2 and no segment count reads "1s:0.5:2:0". Values that agree to
// five significant digits share a key, and thus a mesh. A parameter that changes the mesh has to
// be added here too, or different shapes would share one entry.
std::string shapeKey(const RegionShape& shape, bool flatShaded) {
  std::string key = std::to_string(shape.index()) + (flatShaded ? "f" : "s");
  char buffer[32];
  const auto put = [&](float v) {
    std::snprintf(buffer, sizeof buffer, ":%.5g", static_cast<double>(v));
    key += buffer;
  };
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, BoxShape>) {
          put(s.width), put(s.height), put(s.length), put(s.chamfer);
        } else if constexpr (std::is_same_v<S, CylinderShape>) {
          put(s.radius), put(s.height), put(static_cast<float>(s.radialSegments));
        } else if constexpr (std::is_same_v<S, ConeShape>) {
          put(s.topRadius), put(s.bottomRadius), put(s.height), put(static_cast<float>(s.radialSegments));
        } else if constexpr (std::is_same_v<S, SphereShape>) {
          put(s.radius), put(static_cast<float>(s.segments));
        } else if constexpr (std::is_same_v<S, TorusShape>) {
          put(s.ringRadius), put(s.pipeRadius);
        } else if constexpr (std::is_same_v<S, PyramidShape>) {
          put(s.width), put(s.height), put(s.length);
        } else if constexpr (std::is_same_v<S, HexPrismShape>) {
          put(s.radius), put(s.depth), put(s.chamfer);
        } else if constexpr (std::is_same_v<S, HexFrustumShape>) {
          put(s.topRadius), put(s.bottomRadius), put(s.height);
        } else {
          put(s.radius), put(s.y);
        }
      },
      shape);
  return key;
}

// Nothing is evicted, and callers share ownership, so a mesh also outlives the cache while someone
// holds it. There is no lock: calls must not overlap across threads.
std::shared_ptr<const ModelMesh> ModelMeshCache::mesh(const RegionShape& shape, bool flatShaded) {
  const std::string key = shapeKey(shape, flatShaded);
  if (auto it = meshes_.find(key); it != meshes_.end()) {
    ++hits_;
    return it->second;
  }
  ++misses_;
  auto built = std::make_shared<const ModelMesh>(tessellate(shape, flatShaded));
  meshes_.emplace(key, built);
  return built;
}

}  // namespace tilora::region
