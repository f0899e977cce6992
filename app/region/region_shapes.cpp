// Vertex and index generation of the region scene's primitive shapes.
#include "app/region/region_shapes.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::app::shapes {
namespace {

// Generates vertices and indices for the primitive shapes, with triangles counter-clockwise seen
// from outside. Round shapes and the box share vertices within a surface and store their own
// normals, building faces through quad; the pyramid, hex prism and frustum add separate flat
// triangles, so their edges stay hard. Shapes are centred on the origin, except that the pyramid
// stands on y = 0 and the outline lies at a given height. Each function returns a new mesh and
// keeps no state.
void quad(MeshSubset& s, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // a, b, c, d counter-clockwise seen from the front.
  s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
}

// A ring of vertices of radius r at height y, smooth radial normals tilted by
// the slope (normal y component ny before normalisation).
std::uint32_t ring(Mesh& m, float r, float y, int segments, float ny) {
  // The start index must be read before vertices are added, as callers build their indices from
  // it.
  const auto first = static_cast<std::uint32_t>(m.positions.size());
  for (int i = 0; i < segments; ++i) {
    // The last vertex stops one step short of the full turn, so callers wrap with % segments to
    // close the ring.
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    // The normal comes from the angle and not from the position, so a ring of radius 0 still gets
    // a separate direction for each side of a cone's tip.
    m.addVertex({r * std::cos(a), y, r * std::sin(a)}, Vec3{std::cos(a), ny, std::sin(a)}.normalized());
  }
  return first;
}

// A flat cap at height y; `up` picks the facing.
void cap(Mesh& m, float r, float y, int segments, bool up) {
  auto& s = m.subset(0);
  const Vec3 n{0, up ? 1.0f : -1.0f, 0};
  // The cap has its own centre and rim vertices, because the side's rim vertices carry radial
  // normals and sharing them would round off the edge.
  const auto centre = m.addVertex({0, y, 0}, n);
  const auto first = static_cast<std::uint32_t>(m.positions.size());
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    m.addVertex({r * std::cos(a), y, r * std::sin(a)}, n);
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = first + static_cast<std::uint32_t>(i);
    const auto b = first + static_cast<std::uint32_t>((i + 1) % segments);
    // Angles grow from +x towards +z, which is clockwise seen from above.
    if (up) s.indices.insert(s.indices.end(), {centre, b, a});
    else s.indices.insert(s.indices.end(), {centre, a, b});
  }
}

}  // namespace

// Lowers a requested segment count to what the radius needs and never raises it. Radius 0.05 with
// 48 asked needs 22.2, which becomes 23 and then 24; radius 0.005 needs 7.02 and gets 8.
int drawnRoundSegments(float radius, int asked) {
  // At the nearest orbit a scene unit spans about a thousand pixels of a
  // large window, so half a pixel is about this much of the scene.
  constexpr float tolerance = 0.0005f;
  constexpr int fewest = 8;
  // The negated comparison also catches a NaN radius.
  if (asked <= fewest || !(radius > 0)) return asked;
  // A chord of n segments strays r·(1 − cos(π/n)) ≈ r·(π/n)²/2 from the round.
  const float needed = kPi * std::sqrt(radius / (2 * tolerance));
  if (!(needed < static_cast<float>(asked))) return asked;
  int segments = std::max(fewest, static_cast<int>(std::ceil(needed)));
  segments += segments % 2;
  // Rounding up to even can pass the request: with 23 asked and 22.2 needed, 24 is cut back to 23.
  return std::min(segments, asked);
}

// Corner 1 is at 90 degrees, which puts a point of the hex on the second axis of its plane. Corner
// 6 is corner 0 after a full turn.
float hexCornerAngle(int k) { return (30.0f + 60.0f * static_cast<float>(k)) * kPi / 180.0f; }

Mesh cylinder(float radius, float height, int radialSegments) { return cone(radius, radius, height, radialSegments); }

Mesh cone(float topRadius, float bottomRadius, float height, int segments) {
  // Fewer than three sides would enclose no volume.
  segments = std::max(segments, 3);
  Mesh m;
  auto& s = m.subset(0);
  const float h = height / 2;
  // Side normal: perpendicular to the slant line.
  const float ny = height > 0 ? (bottomRadius - topRadius) / height : 0.0f;
  // The slant is straight, so both rings take the same ny. A bottom radius of 0.045, a top of 0
  // and a height of 0.18 give 0.25, a normal leaning slightly upward.
  const auto bottom = ring(m, bottomRadius, -h, segments, ny);
  const auto top = ring(m, topRadius, h, segments, ny);
  // Where one end is a point, a quad would have a zero-length edge, so one triangle per side is
  // enough. Five sides with a pointed top give 5 side and 5 cap triangles.
  for (int i = 0; i < segments; ++i) {
    const auto j = static_cast<std::uint32_t>((i + 1) % segments);
    const auto u = static_cast<std::uint32_t>(i);
    // Seen from outside, going from angle i to j runs right to left.
    if (topRadius <= 0) s.indices.insert(s.indices.end(), {bottom + u, top + u, bottom + j});
    else if (bottomRadius <= 0) s.indices.insert(s.indices.end(), {bottom + u, top + u, top + j});
    else quad(s, bottom + u, top + u, top + j, bottom + j);
  }
  if (topRadius > 0) cap(m, topRadius, h, segments, true);
  if (bottomRadius > 0) cap(m, bottomRadius, -h, segments, false);
  return m;
}

Mesh sphere(float radius, int segments) {
  const int around = std::max(segments, 3);
  // At least two bands guarantee one ring between the poles, which the indexing of the first and
  // last ring below relies on. With 6 segments there are 3 bands and rings at latitudes -30 and 30
  // degrees.
  const int bands = std::max(segments / 2, 2);
  Mesh m;
  auto& s = m.subset(0);
  const auto south = m.addVertex({0, -radius, 0}, {0, -1, 0});
  std::vector<std::uint32_t> rings;
  for (int b = 1; b < bands; ++b) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(b) / static_cast<float>(bands);
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    rings.push_back(first);
    for (int i = 0; i < around; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(around);
      const Vec3 n{std::cos(lat) * std::cos(a), std::sin(lat), std::cos(lat) * std::sin(a)};
      m.addVertex(n * radius, n);
    }
  }
  const auto north = m.addVertex({0, radius, 0}, {0, 1, 0});
  // Wrapping i joins the last column to the first without a duplicate seam vertex.
  const auto idx = [&](std::size_t r, int i) { return rings[r] + static_cast<std::uint32_t>(i % around); };
  for (int i = 0; i < around; ++i) {
    s.indices.insert(s.indices.end(), {south, idx(0, i), idx(0, i + 1)});
    // The north fan runs opposite to the south one, because the ring's direction looks reversed
    // from the other pole.
    s.indices.insert(s.indices.end(), {north, idx(rings.size() - 1, i + 1), idx(rings.size() - 1, i)});
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) quad(s, idx(r, i), idx(r + 1, i), idx(r + 1, i + 1), idx(r, i + 1));
  }
  return m;
}

Mesh box(float width, float height, float length, float chamfer, int chamferSegments) {
  const Vec3 half{width / 2, height / 2, length / 2};
  // The radius is limited to half the shortest side, since a larger one would make the inner box
  // negative. Sides must not be negative themselves, as clamp needs its low bound to be no higher
  // than its high one.
  const float r = std::clamp(chamfer, 0.0f, std::min({half.x, half.y, half.z}));
  const Vec3 inner{half.x - r, half.y - r, half.z - r};
  // Grid coordinates across a face: the flat middle and, when rounded, the
  // steps of the edge's half turn that belongs to this face.
  const int steps = r > 0 ? std::max(1, (chamferSegments + 1) / 2) : 0;
  // The tangent spaces the steps at equal angles once the points are projected onto the rounding.
  // The last step is tan 45° = 1, so the grid ends at in + r, the face's full half width. With in
  // 0.064, r 0.006 and two steps the positive side is 0.064, about 0.0665 and 0.07.
  const auto coords = [&](float in) {
    std::vector<float> c;
    for (int k = steps; k >= 1; --k)
      c.push_back(-in - r * std::tan(static_cast<float>(k) / static_cast<float>(steps) * kPi / 4));
    c.push_back(-in);
    c.push_back(in);
    for (int k = 1; k <= steps; ++k)
      c.push_back(in + r * std::tan(static_cast<float>(k) / static_cast<float>(steps) * kPi / 4));
    return c;
  };
  Mesh m;
  auto& s = m.subset(0);
  // Each face: its normal axis and two in-plane axes with u × v = normal.
  struct Face { int n; float sign; int u; int v; };
  const Face faces[] = {{0, 1, 1, 2}, {0, -1, 2, 1}, {1, 1, 2, 0}, {1, -1, 0, 2}, {2, 1, 0, 1}, {2, -1, 1, 0}};
  const auto get = [](const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
  const auto set = [](Vec3& p, int axis, float value) { (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = value; };
  for (const auto& f : faces) {
    const auto cu = coords(get(inner, f.u));
    const auto cv = coords(get(inner, f.v));
    // Every face has its own vertices. On a rounded box neighbouring faces meet at equal positions
    // and normals, so the seam does not show; on a sharp one the normals differ and the edge is
    // hard.
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (float v : cv) {
      for (float u : cu) {
        Vec3 p;
        set(p, f.n, f.sign * get(half, f.n));
        set(p, f.u, u);
        set(p, f.v, v);
        // The core is the nearest point of the inner box. Moving r from it towards p puts the
        // vertex on a flat, an edge rounding or a corner sphere, with no separate cases.
        const Vec3 core{std::clamp(p.x, -inner.x, inner.x), std::clamp(p.y, -inner.y, inner.y),
                        std::clamp(p.z, -inner.z, inner.z)};
        // With r at 0 the core equals p and d has no direction, so the vertex then uses p and the
        // face normal instead.
        const Vec3 d = (p - core).normalized();
        Vec3 faceNormal;
        set(faceNormal, f.n, f.sign);
        m.addVertex(r > 0 ? core + d * r : p, r > 0 ? d : faceNormal);
      }
    }
    const auto nu = static_cast<std::uint32_t>(cu.size());
    for (std::uint32_t j = 0; j + 1 < cv.size(); ++j)
      for (std::uint32_t i = 0; i + 1 < nu; ++i) {
        // Vertices are stored row by row along u, so adding nu moves one step along v.
        const auto a = first + j * nu + i;
        quad(s, a, a + 1, a + nu + 1, a + nu);
      }
  }
  return m;
}

Mesh pyramid(float width, float height, float length) {
  Mesh m;
  const float x = width / 2, z = length / 2;
  const Vec3 apex{0, height, 0};
  const Vec3 c[4] = {{-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}};
  // Going through the apex between two base corners makes each side face outward and up.
  for (int k = 0; k < 4; ++k) m.addFlatTriangle(c[k], apex, c[(k + 1) % 4]);
  // The base runs in corner order, which faces down.
  m.addFlatTriangle(c[0], c[1], c[2]);
  m.addFlatTriangle(c[0], c[2], c[3]);
  return m;
}

Mesh torus(float ringRadius, float pipeRadius, int ringSegments, int pipeSegments) {
  ringSegments = std::max(ringSegments, 3);
  pipeSegments = std::max(pipeSegments, 3);
  Mesh m;
  auto& s = m.subset(0);
  for (int i = 0; i < ringSegments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(ringSegments);
    const Vec3 out{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j < pipeSegments; ++j) {
      const float b = 2 * kPi * static_cast<float>(j) / static_cast<float>(pipeSegments);
      // The outward direction and the y axis are perpendicular unit vectors, so n already has
      // length 1 and needs no normalising.
      const Vec3 n = out * std::cos(b) + Vec3{0, std::sin(b), 0};
      m.addVertex(out * ringRadius + n * pipeRadius, n);
    }
  }
  // Wraps both ways round the torus. The indices carry no start offset and so rely on these being
  // the mesh's first vertices.
  const auto at = [&](int i, int j) {
    return static_cast<std::uint32_t>((i % ringSegments) * pipeSegments + (j % pipeSegments));
  };
  for (int i = 0; i < ringSegments; ++i)
    for (int j = 0; j < pipeSegments; ++j) quad(s, at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j));
  return m;
}

Mesh plane(float width, float height) {
  Mesh m;
  const float x = width / 2, y = height / 2;
  const Vec3 n{0, 0, 1};
  m.addVertex({-x, -y, 0}, n);
  m.addVertex({x, -y, 0}, n);
  m.addVertex({x, y, 0}, n);
  m.addVertex({-x, y, 0}, n);
  // The entries follow the vertex order above. The second coordinate is 0 along the top edge and 1
  // along the bottom.
  m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  quad(m.subset(0), 0, 1, 2, 3);
  return m;
}

Mesh hexPrism(float radius, float depth, float chamfer) {
  // The inner radius loses the whole chamfer, while the slope c is limited to half the depth.
  // Radius 1, depth 0.1 and chamfer 0.2 give an inner radius of 0.8 and a widest radius of 0.85,
  // not 1.
  const float inner = std::max(radius - chamfer, 0.05f);
  const float d = std::max(depth, 0.01f) / 2;
  const float c = std::clamp(chamfer, 0.0f, d);
  const auto corner = [](float r, int k, float z) {
    const float a = hexCornerAngle(k);
    return Vec3{r * std::cos(a), r * std::sin(a), z};
  };
  Mesh m;
  // Profile from the front face to the back: (radius, z) pairs.
  std::vector<std::pair<float, float>> profile;
  // Radius 0.1, depth 0.035 and chamfer 0.008 give (0.092, 0.0175), (0.1, 0.0095), (0.1, -0.0095)
  // and (0.092, -0.0175). Without a chamfer only the two ends remain and each side is a single
  // quad.
  profile.emplace_back(inner, d);
  if (c > 0) profile.emplace_back(inner + c, d - c);
  if (c > 0) profile.emplace_back(inner + c, -(d - c));
  profile.emplace_back(inner, -d);
  for (int k = 0; k < 6; ++k) {
    const Vec3 front{0, 0, d}, back{0, 0, -d};
    // Corners run counter-clockwise seen from +z.
    m.addFlatTriangle(front, corner(inner, k, d), corner(inner, k + 1, d));
    // The back face swaps its two corners so that it faces -z.
    m.addFlatTriangle(back, corner(inner, k + 1, -d), corner(inner, k, -d));
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
      const auto [r0, z0] = profile[p];
      const auto [r1, z1] = profile[p + 1];
      const Vec3 a = corner(r0, k, z0), b = corner(r1, k, z1), e = corner(r1, k + 1, z1), f = corner(r0, k + 1, z0);
      m.addFlatTriangle(a, b, e);
      m.addFlatTriangle(a, e, f);
    }
  }
  return m;
}

Mesh hexFrustum(float topRadius, float bottomRadius, float height) {
  const float h = height / 2;
  const auto ringAt = [](float r, int k, float y) {
    const float a = hexCornerAngle(k);
    return Vec3{r * std::cos(a), y, r * std::sin(a)};
  };
  const Vec3 ct{0, h, 0}, cb{0, -h, 0};
  Mesh m;
  for (int k = 0; k < 6; ++k) {
    // Wrapping the index makes the last side end on exactly the same corner 0 as the first, with
    // no rounding difference.
    const int n = (k + 1) % 6;
    const Vec3 tk = ringAt(topRadius, k, h), tn = ringAt(topRadius, n, h);
    const Vec3 bk = ringAt(bottomRadius, k, -h), bn = ringAt(bottomRadius, n, -h);
    // Angles grow clockwise seen from above, so outward order runs k → n on
    // the bottom and n → k on the top.
    m.addFlatTriangle(tk, tn, bn);
    m.addFlatTriangle(tk, bn, bk);
    m.addFlatTriangle(ct, tn, tk);
    m.addFlatTriangle(cb, bk, bn);
  }
  return m;
}

// Gives positions and indices only, with no normals. Six vertices serve six separate segments, 0-1
// up to 5-0, and the wrap closes the loop.
Mesh hexOutline(float radius, float y) {
  Mesh m;
  for (int k = 0; k < 6; ++k) {
    const float a = hexCornerAngle(k);
    m.positions.push_back({radius * std::cos(a), y, radius * std::sin(a)});
  }
  MeshSubset s{PrimitiveType::lines, {}, 0};
  for (std::uint32_t k = 0; k < 6; ++k) s.indices.insert(s.indices.end(), {k, (k + 1) % 6});
  m.subsets.push_back(std::move(s));
  return m;
}

}  // namespace tilora::app::shapes
