// Point look-ups and fill rings of one tile. The shore pieces are clipped to
// the tile, so a point's level is found by walking from the south-west
// corner, whose level the data gives, up the west edge and across to the
// point, toggling each level whose shore the walk crosses. Fill rings chain
// the open pieces of one level with the stretches of tile edge between them,
// land kept on the left (the data's winding).
#include "app/services/geography/geography_tile.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::app {
namespace {

constexpr double kSpan = GeoTile::unitsPerDegree;
constexpr int kMaxLevel = 4;

// Position along the tile's edge, counter-clockwise from the south-west
// corner, in tile units (0 to 4 spans).
double perimeterPosition(double x, double y) {
  if (y <= 0) return x;
  if (x >= kSpan) return kSpan + y;
  if (y >= kSpan) return 3 * kSpan - x;
  return 4 * kSpan - y;
}

// The corner reached at a perimeter position that is a whole span.
std::pair<double, double> cornerAt(int index) {
  switch (((index % 4) + 4) % 4) {
    case 0: return {0, 0};
    case 1: return {kSpan, 0};
    case 2: return {kSpan, kSpan};
    default: return {0, kSpan};
  }
}

}  // namespace

GeoTileKey GeoTileKey::containing(GeoCoordinate point) {
  double lon = std::fmod(point.longitude + 180.0, 360.0);
  if (lon < 0) lon += 360.0;
  const int column = std::clamp(static_cast<int>(std::floor(lon)), 0, columns - 1);
  const int row = std::clamp(static_cast<int>(std::floor(point.latitude + 90.0)), 0, rows - 1);
  return {column, row};
}

GeoTile::GeoTile(GeoTileKey key, CornerLevels corners, std::vector<ShorePiece> pieces, std::vector<GeoLine> rivers,
                 std::vector<GeoLine> borders)
    : key_(key), corners_(corners), pieces_(std::move(pieces)), rivers_(std::move(rivers)), borders_(std::move(borders)) {
  shorelines_.reserve(pieces_.size());
  for (const ShorePiece& piece : pieces_) {
    GeoLine line{piece.level, {}};
    line.points.reserve(piece.x.size());
    for (std::size_t i = 0; i < piece.x.size(); ++i) line.points.push_back(toDegrees(piece.x[i], piece.y[i]));
    shorelines_.push_back(std::move(line));
  }
  buildFillRings();
}

GeoBox GeoTile::bounds() const { return {key_.west(), key_.south(), key_.west() + 1, key_.south() + 1}; }

GeoCoordinate GeoTile::toDegrees(double x, double y) const {
  return {key_.south() + y / kSpan, key_.west() + x / kSpan};
}

SurfaceLevel GeoTile::levelAt(GeoCoordinate point) const {
  double lon = point.longitude - key_.west();
  lon -= 360.0 * std::floor(lon / 360.0);  // the tile's own longitude wrap
  const double px = std::clamp(lon * kSpan, 0.0, kSpan);
  const double py = std::clamp((point.latitude - key_.south()) * kSpan, 0.0, kSpan);

  std::array<bool, kMaxLevel + 1> inside{};
  for (int level = 1; level <= kMaxLevel; ++level) inside[level] = level <= corners_[0];

  for (const ShorePiece& piece : pieces_) {
    if (piece.level < 1 || piece.level > kMaxLevel) continue;
    const std::size_t n = piece.x.size();
    const std::size_t edges = piece.closed ? n : (n == 0 ? 0 : n - 1);
    bool toggled = false;
    for (std::size_t i = 0; i < edges; ++i) {
      const double ax = piece.x[i], ay = piece.y[i];
      const double bx = piece.x[(i + 1) % n], by = piece.y[(i + 1) % n];
      // Up the west edge, just inside it: pieces that touch the edge.
      if ((ax > 0) != (bx > 0)) {
        const double y = ax > 0 ? by : ay;
        if (y >= 0 && y < py) toggled = !toggled;
      }
      // Across from the west edge to the point.
      if ((ay > py) != (by > py)) {
        const double x = ax + (py - ay) * (bx - ax) / (by - ay);
        if (x > 0 && x < px) toggled = !toggled;
      }
    }
    if (toggled) inside[piece.level] = !inside[piece.level];
  }
  for (int level = kMaxLevel; level >= 1; --level) {
    if (inside[level]) return static_cast<SurfaceLevel>(level);
  }
  return SurfaceLevel::ocean;
}

void GeoTile::buildFillRings() {
  for (int level = 1; level <= kMaxLevel; ++level) {
    // Water pieces (lakes, ponds) run with the water on their right: they
    // are walked backwards so that the level's inside is always on the left.
    const bool reversed = level % 2 == 0;
    std::vector<ShorePiece> flipped;
    std::vector<const ShorePiece*> open;
    for (const ShorePiece& source : pieces_) {
      if (source.level != level || source.x.size() < 2) continue;
      const ShorePiece* chosen = &source;
      if (reversed && !source.closed) {
        flipped.reserve(pieces_.size());
        ShorePiece copy = source;
        std::reverse(copy.x.begin(), copy.x.end());
        std::reverse(copy.y.begin(), copy.y.end());
        flipped.push_back(std::move(copy));
        chosen = &flipped.back();
      }
      const ShorePiece& piece = *chosen;
      if (piece.closed) {
        GeoRing ring{static_cast<SurfaceLevel>(level), {}};
        std::size_t n = piece.x.size();
        if (piece.x.front() == piece.x.back() && piece.y.front() == piece.y.back()) --n;
        for (std::size_t i = 0; i < n; ++i) ring.points.push_back(toDegrees(piece.x[i], piece.y[i]));
        fillRings_.push_back(std::move(ring));
      } else {
        open.push_back(&piece);
      }
    }
    if (open.empty()) {
      if (corners_[0] >= level) {
        GeoRing whole{static_cast<SurfaceLevel>(level),
                      {toDegrees(0, 0), toDegrees(kSpan, 0), toDegrees(kSpan, kSpan), toDegrees(0, kSpan)}};
        // Whole-tile rings go first so closed rings of the same level stay visible.
        auto at = std::find_if(fillRings_.begin(), fillRings_.end(),
                               [&](const GeoRing& r) { return static_cast<int>(r.level) == level; });
        fillRings_.insert(at, std::move(whole));
      }
      continue;
    }
    std::vector<double> starts(open.size());
    for (std::size_t i = 0; i < open.size(); ++i) starts[i] = perimeterPosition(open[i]->x.front(), open[i]->y.front());
    std::vector<bool> used(open.size(), false);
    for (std::size_t first = 0; first < open.size(); ++first) {
      if (used[first]) continue;
      GeoRing ring{static_cast<SurfaceLevel>(level), {}};
      std::size_t current = first;
      for (std::size_t guard = 0; guard <= open.size(); ++guard) {
        used[current] = true;
        const ShorePiece& piece = *open[current];
        for (std::size_t i = 0; i < piece.x.size(); ++i) ring.points.push_back(toDegrees(piece.x[i], piece.y[i]));
        const double exit = perimeterPosition(piece.x.back(), piece.y.back());
        // The next piece starting counter-clockwise from the exit.
        std::size_t next = current;
        double bestGap = 5 * kSpan;
        for (std::size_t j = 0; j < open.size(); ++j) {
          double gap = starts[j] - exit;
          if (gap < 0) gap += 4 * kSpan;
          if (gap < bestGap) {
            bestGap = gap;
            next = j;
          }
        }
        // Corners passed on the way.
        const double target = exit + bestGap;
        for (int corner = static_cast<int>(std::floor(exit / kSpan)) + 1; corner * kSpan < target; ++corner) {
          const auto [cx, cy] = cornerAt(corner);
          ring.points.push_back(toDegrees(cx, cy));
        }
        if (next == first || used[next]) break;
        current = next;
      }
      fillRings_.push_back(std::move(ring));
    }
  }
  std::stable_sort(fillRings_.begin(), fillRings_.end(),
                   [](const GeoRing& a, const GeoRing& b) { return a.level < b.level; });
}

std::size_t GeoTile::memoryBytes() const {
  std::size_t bytes = sizeof(*this);
  for (const ShorePiece& piece : pieces_) bytes += sizeof(piece) + (piece.x.capacity() + piece.y.capacity()) * 2;
  auto lines = [](const std::vector<GeoLine>& all) {
    std::size_t sum = all.capacity() * sizeof(GeoLine);
    for (const GeoLine& line : all) sum += line.points.capacity() * sizeof(GeoCoordinate);
    return sum;
  };
  for (const GeoRing& ring : fillRings_) bytes += sizeof(ring) + ring.points.capacity() * sizeof(GeoCoordinate);
  return bytes + lines(shorelines_) + lines(rivers_) + lines(borders_);
}

}  // namespace tilora::app
