// Ear clipping of the geography's fill rings, and the conversion of a tile's
// lines into Mercator metres.
#include "app/map/host/basemap_tessellation.hpp"

#include <cmath>

namespace tilora::app {

namespace {

// Turns a geography tile into a mesh in Mercator metres. Each fill ring is projected, stripped of
// repeated points and cut into triangles by ear clipping, while shores, borders and rivers are
// only projected. The sign of the cross product carries the clipping: positive is a left turn,
// which on a counter-clockwise ring is a convex corner. Triangles index into the vertices of their
// own fill, so the two must stay together and in the same order.
double cross(const MercatorPoint& a, const MercatorPoint& b, const MercatorPoint& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool insideTriangle(const MercatorPoint& p, const MercatorPoint& a, const MercatorPoint& b, const MercatorPoint& c) {
  // Counter-clockwise triangle; points on an edge count as inside so that
  // touching vertices block an ear.
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

std::vector<MercatorPoint> toMercator(const std::vector<GeoCoordinate>& points) {
  std::vector<MercatorPoint> out;
  out.reserve(points.size());
  for (const GeoCoordinate& p : points) {
    const MercatorPoint m = webMercator::fromGeo(p);
    // A repeated point would make an edge of no length, whose cross product is zero at both ends,
    // so neither could be cut as an ear.
    if (!out.empty() && out.back() == m) continue;
    out.push_back(m);
  }
  return out;
}

}  // namespace

std::size_t BasemapMesh::triangleCount() const {
  std::size_t n = 0;
  for (const BasemapFill& fill : fills) n += fill.triangles.size() / 3;
  return n;
}

std::vector<std::uint32_t> triangulateRing(const std::vector<MercatorPoint>& ring) {
  std::vector<std::uint32_t> out;
  const std::size_t n = ring.size();
  if (n < 3) return out;
  double area = 0;
  // The shoelace sum, twice the signed area: the square (0,0), (1,0), (1,1), (0,1) gives 2, and
  // the same square reversed gives -2.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) area += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
  if (area == 0) return out;
  const bool ccw = area > 0;
  // A doubly linked list of the remaining vertices, in counter-clockwise order.
  std::vector<std::uint32_t> prev(n), next(n);
  for (std::size_t k = 0; k < n; ++k) {
    // A clockwise ring is linked backwards instead of being copied: with n = 4 the links run 3, 2,
    // 1, 0 and back to 3, and the indices still fit the caller's ring.
    const std::size_t i = ccw ? k : n - 1 - k;
    const std::size_t ni = ccw ? (k + 1) % n : (n - 1 - (k + 1) % n);
    next[i] = static_cast<std::uint32_t>(ni);
    prev[ni] = static_cast<std::uint32_t>(i);
  }
  std::vector<std::uint8_t> reflex(n, 0);
  std::vector<std::uint32_t> reflexList;
  // Collinear corners count as reflex, so no triangle without area is cut at them until a
  // neighbour's removal opens the angle.
  auto isReflex = [&](std::uint32_t i) { return cross(ring[prev[i]], ring[i], ring[next[i]]) <= 0; };
  for (std::uint32_t i = 0; i < n; ++i) reflex[i] = isReflex(i);
  std::vector<std::uint8_t> removed(n, 0);
  auto isEar = [&](std::uint32_t i) {
    if (reflex[i]) return false;
    const std::uint32_t a = prev[i], c = next[i];
    // Only reflex vertices need testing against an ear. Stale entries are replaced by the last
    // one, so r stays put to look at the entry moved in.
    for (std::uint32_t r = 0; r < reflexList.size();) {
      const std::uint32_t v = reflexList[r];
      if (removed[v] || !reflex[v]) {
        reflexList[r] = reflexList.back();
        reflexList.pop_back();
        continue;
      }
      if (v != a && v != c && v != i && insideTriangle(ring[v], ring[a], ring[i], ring[c])) return false;
      ++r;
    }
    return true;
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    if (reflex[i]) reflexList.push_back(i);
  }
  out.reserve((n - 2) * 3);
  std::size_t remaining = n;
  std::uint32_t current = 0;
  std::size_t sinceLastEar = 0;
  while (remaining > 3) {
    if (isEar(current)) {
      const std::uint32_t a = prev[current], c = next[current];
      out.insert(out.end(), {a, current, c});
      removed[current] = 1;
      next[a] = c;
      prev[c] = a;
      --remaining;
      // Cutting an ear changes the angles of its two neighbours alone, and a convex corner stays
      // convex, so only the reflex flag can need clearing.
      for (std::uint32_t v : {a, c}) {
        if (reflex[v] && !isReflex(v)) reflex[v] = 0;
      }
      current = c;
      sinceLastEar = 0;
    } else {
      current = next[current];
      // A full lap without an ear: the ring is not simple.
      if (++sinceLastEar > remaining) return out;
    }
  }
  // The last three vertices are output without an ear test; a ring of three comes straight here.
  out.insert(out.end(), {prev[current], current, next[current]});
  return out;
}

BasemapMesh tessellateGeoTile(const GeoTile& tile) {
  BasemapMesh mesh;
  mesh.key = tile.key();
  // The base is the ocean; the fill rings paint everything above it.
  mesh.baseLevel = SurfaceLevel::ocean;
  for (const GeoRing& ring : tile.fillRings()) {
    BasemapFill fill;
    fill.level = ring.level;
    fill.vertices = toMercator(ring.points);
    // A ring that repeats its first point at the end is opened, as triangulateRing joins last to
    // first itself.
    if (fill.vertices.size() > 1 && fill.vertices.front() == fill.vertices.back()) fill.vertices.pop_back();
    fill.triangles = triangulateRing(fill.vertices);
    if (!fill.triangles.empty()) mesh.fills.push_back(std::move(fill));
  }
  auto lines = [](const std::vector<GeoLine>& from) {
    std::vector<BasemapLine> out;
    out.reserve(from.size());
    for (const GeoLine& line : from) out.push_back({line.rank, toMercator(line.points)});
    return out;
  };
  mesh.shores = lines(tile.shorelines());
  mesh.borders = lines(tile.borders());
  mesh.rivers = lines(tile.rivers());
  return mesh;
}

}  // namespace tilora::app
