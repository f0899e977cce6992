// Probe caching per block, the pixel buffer and the footprint sampler, and
// the offline map renderer. The renderer fills the tile rings in order (land
// over ocean, lakes over land, ...) and strokes permanent rivers and canals
// at a width that grows with their class, so a tile on a river reads as
// water and a tile on a shore as partly water.
#include "app/services/geography/map_probes.hpp"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "app/services/geography/terrain_fallback.hpp"

namespace tilora::app {
namespace {

// Both point() and bounds() scale by these two constants, so the box asked of the loader matches
// the area the image shows.
constexpr double kMetersPerDegreeLatitude = 111132.92;
constexpr double kMetersPerDegreeLongitudeAtEquator = 111412.84;

long long roundHalfAwayFromZero(double value) { return static_cast<long long>(std::round(value)); }

}  // namespace

// One longitude scale, taken at the centre's latitude, serves the whole frame. The floor of 1
// metre per degree keeps later divisions sane at the poles, where the cosine is practically zero.
SnapshotFrame::SnapshotFrame(GeoCoordinate center, double spanMeters, double sizePoints)
    : center_(center),
      sizePoints_(sizePoints),
      metersPerPoint_(spanMeters / sizePoints),
      metersPerDegreeLongitude_(
          std::max(1.0, kMetersPerDegreeLongitudeAtEquator * std::cos(center.latitude * std::numbers::pi / 180.0))) {}

std::pair<double, double> SnapshotFrame::point(GeoCoordinate coordinate) const {
  // Takes the short way round: from a centre at 179.999 to a point at -179.999 the raw difference
  // of -359.998 becomes 0.002.
  const double dLon = std::remainder(coordinate.longitude - center_.longitude, 360.0);
  const double dLat = coordinate.latitude - center_.latitude;
  return {sizePoints_ / 2 + dLon * metersPerDegreeLongitude_ / metersPerPoint_,
          sizePoints_ / 2 - dLat * kMetersPerDegreeLatitude / metersPerPoint_};
}

GeoBox SnapshotFrame::bounds() const {
  const double halfMeters = sizePoints_ / 2 * metersPerPoint_;
  const double halfLat = halfMeters / kMetersPerDegreeLatitude;
  // Near a pole a degree may count as little as 1 metre, so a 340 m half span would come out as
  // 340 degrees without the cap.
  const double halfLon = std::min(180.0, halfMeters / metersPerDegreeLongitude_);
  double west = center_.longitude - halfLon;
  double east = center_.longitude + halfLon;
  // A full circle needs explicit edges, because wrapping would fold both onto one meridian: centre
  // 10 gives -170 and 190, and 190 wraps to -170.
  if (halfLon >= 180.0) {
    west = -180;
    east = 180;
  } else {
    // A box across the antimeridian comes back with west greater than east, for example 179.996 to
    // -179.998.
    west = std::remainder(west, 360.0);
    east = std::remainder(east, 360.0);
  }
  return {west, std::max(-90.0, center_.latitude - halfLat), east, std::min(90.0, center_.latitude + halfLat)};
}

double GeographySnapshotRenderer::riverWidthMeters(int rank) {
  switch (rank) {
    case 0: return 60;  // double-lined rivers
    case 1: return 40;
    case 2: return 30;
    case 3: return 20;
    case 4: return 12;
    case 8:
    case 9:
    case 10: return 15;  // canals
    default: return 0;   // intermittent rivers are dry most of the year
  }
}

std::optional<QImage> GeographySnapshotRenderer::snapshot(const SnapshotFrame& frame) {
  if (!loader_.isAvailable()) return std::nullopt;
  const int size = static_cast<int>(frame.sizePoints());
  QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
  // Water is the ground colour, so whatever no land ring covers stays sea.
  image.fill(QColor::fromRgba(waterColor));
  QPainter painter(&image);
  // Blended edge pixels would bring in colours between the two; without smoothing each pixel is
  // exactly land or water, which the sampler's thresholds rely on.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);

  const auto tiles = loader_.tiles(frame.bounds());
  auto project = [&](const std::vector<GeoCoordinate>& points, QPolygonF& out) {
    out.clear();
    out.reserve(static_cast<qsizetype>(points.size()));
    // An empty point list leaves these extremes inverted, so the reach test below fails and the
    // shape is skipped.
    double minX = 1e18, maxX = -1e18, minY = 1e18, maxY = -1e18;
    for (const GeoCoordinate& p : points) {
      const auto [x, y] = frame.point(p);
      out.append(QPointF(x, y));
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    // Whether the shape reaches into the image at all.
    return maxX >= -1 && minX <= size + 1 && maxY >= -1 && minY <= size + 1;
  };

  QPolygonF polygon;
  for (const auto& tile : tiles) {
    for (const GeoRing& ring : tile->fillRings()) {
      if (!project(ring.points, polygon)) continue;
      painter.setBrush(QColor::fromRgba(isWaterLevel(ring.level) ? waterColor : landColor));
      painter.drawPolygon(polygon, Qt::WindingFill);
    }
  }
  painter.setBrush(Qt::NoBrush);
  // Rivers wait until the rings of all tiles are filled; otherwise a later tile's land could cover
  // a stroke that reaches over the shared edge.
  for (const auto& tile : tiles) {
    for (const GeoLine& river : tile->rivers()) {
      const double width = riverWidthMeters(river.rank) / frame.metersPerPoint();
      // The zero test must come before the one-pixel minimum below, which would otherwise draw the
      // left-out classes. At 680 m over 192 points, a 60 m river is about 17 pixels wide.
      if (width <= 0 || !project(river.points, polygon)) continue;
      QPen pen(QColor::fromRgba(waterColor));
      pen.setWidthF(std::max(1.0, width));
      pen.setCapStyle(Qt::RoundCap);
      pen.setJoinStyle(Qt::RoundJoin);
      painter.setPen(pen);
      painter.drawPolyline(polygon);
    }
  }
  // The painter would otherwise outlive the building of the return value, so it has to let go of
  // the image first.
  painter.end();
  return image;
}

MapProbes::MapProbes(std::unique_ptr<PointOfInterestSource> pois, std::unique_ptr<MapSnapshotSource> snapshots,
                     std::function<double()> uptime)
    : pois_(std::move(pois)), snapshots_(std::move(snapshots)), uptime_(std::move(uptime)) {}

HexCoordinate MapProbes::blockKey(GeoCoordinate center) {
  const HexCoordinate cell = canonicalHexAt(center);
  // Division truncates toward zero, so 7 and -7 both give 0, 8 gives 1 and -8 gives -1.
  return {cell.q / 8, cell.r / 8};
}

std::vector<PointOfInterest> MapProbes::queryClusterPOIs(GeoCoordinate center) {
  const HexCoordinate key = blockKey(center);
  const double now = uptime_();
  // A hit may have been fetched around another centre in the same block. At exactly 600 seconds
  // the record is stale and the new one replaces it under the same key.
  if (auto cached = poiClusterCache_.value(key); cached && now - cached->fetchedAt < freshSeconds) {
    return cached->items;
  }
  auto found = pois_ ? pois_->search(center, searchRadiusMeters) : std::nullopt;
  if (!found) return {};
  // The cache takes its copy before the list is moved out to the caller. A successful but empty
  // search is stored too; only a failed one is retried at the next call.
  poiClusterCache_.setValue(CachedPOIBatch{*found, now}, key);
  return std::move(*found);
}

std::shared_ptr<const CachedSurfaceMask> MapProbes::queryClusterSurfaceMask(GeoCoordinate center) {
  const HexCoordinate key = blockKey(center);
  const double now = uptime_();
  if (auto cached = surfaceMaskCache_.value(key); cached && *cached && now - (*cached)->fetchedAt < freshSeconds) {
    return *cached;
  }
  const SnapshotFrame frame(center, snapshotSpanMeters, snapshotPoints);
  auto image = snapshots_ ? snapshots_->snapshot(frame) : std::nullopt;
  if (!image) return nullptr;
  auto mask = extractRGBABuffer(*image, frame, now);
  if (!mask) return nullptr;
  // Shared ownership lets a caller go on sampling a mask after the cache has evicted or replaced
  // it, and const keeps the holders from changing each other's pixels.
  auto shared = std::make_shared<const CachedSurfaceMask>(std::move(*mask));
  surfaceMaskCache_.setValue(shared, key);
  return shared;
}

std::optional<CachedSurfaceMask> MapProbes::extractRGBABuffer(const QImage& image, const SnapshotFrame& snapshot,
                                                              double fetchedAt) {
  const int w = image.width();
  const int h = image.height();
  if (w < 1 || h < 1) return std::nullopt;
  // Fixes the byte order to red, green, blue, alpha whatever the source format, since the sampler
  // reads channels by offset.
  const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
  if (rgba.isNull()) return std::nullopt;
  CachedSurfaceMask mask{snapshot, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0), w, h, fetchedAt};
  for (int y = 0; y < h; ++y) {
    // Copied row by row because a QImage may pad its scan lines, while the mask's rows are packed
    // without gaps.
    std::memcpy(mask.rgbaBytes.data() + static_cast<std::size_t>(y) * w * 4, rgba.constScanLine(y),
                static_cast<std::size_t>(w) * 4);
  }
  return mask;
}

std::optional<SurfaceHits> MapProbes::sampleHexSurface(HexCoordinate tile, GeoCoordinate anchor,
                                                       const CachedSurfaceMask& mask) {
  const GeoCoordinate c = tile.centerCoordinate(anchor);
  const auto corners = tile.polygonVertices(anchor, 1);
  std::vector<GeoCoordinate> points{c};
  // With the centre this makes at most five samples, each well inside the tile, so a neighbour's
  // ground is not counted.
  for (std::size_t k : {0u, 2u, 3u, 5u}) {
    points.push_back({c.latitude + (corners[k].latitude - c.latitude) * 0.45,
                      c.longitude + (corners[k].longitude - c.longitude) * 0.45});
  }
  // Converts points to pixels: 1 for a 192-pixel image, 2 for a 384-pixel one. This holds only for
  // masks whose frame was made with snapshotPoints.
  const double sx = mask.pixelWidth / snapshotPoints;
  const double sy = mask.pixelHeight / snapshotPoints;
  SurfaceHits hits;
  int sampled = 0;
  for (const GeoCoordinate& p : points) {
    const auto [px, py] = mask.snapshot.point(p);
    const double fx = px * sx;
    const double fy = py * sy;
    if (!std::isfinite(fx) || !std::isfinite(fy)) continue;
    const long long x = roundHalfAwayFromZero(fx);
    const long long y = roundHalfAwayFromZero(fy);
    // Points outside the image are dropped, not clamped to the edge, so the hits may come from
    // fewer than five samples.
    if (x < 0 || x > mask.pixelWidth - 1 || y < 0 || y > mask.pixelHeight - 1) continue;
    ++sampled;
    const std::size_t at = (static_cast<std::size_t>(y) * mask.pixelWidth + static_cast<std::size_t>(x)) * 4;
    const int r = mask.rgbaBytes[at], g = mask.rgbaBytes[at + 1], b = mask.rgbaBytes[at + 2];
    // Water needs blue ahead of red by more than 14 and of green by more than 4. The renderer's
    // water (170, 211, 223) passes with 184 and 215 below 223; its land (242, 239, 233) fails both
    // this test and the park test.
    if (r + 14 < b && g + 4 < b) {
      ++hits.waterHits;
    } else if (r + 10 < g && b + 8 < g) {
      ++hits.parkHits;
    }
  }
  // Keeps "nothing could be read" apart from zero hits, which means that the tile was seen and
  // showed neither colour.
  if (sampled == 0) return std::nullopt;
  return hits;
}

}  // namespace tilora::app
