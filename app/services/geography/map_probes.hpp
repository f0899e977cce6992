#pragma once
// The two kinds of map evidence the geography classifier reads around a
// cluster of tiles: points of interest of four outdoor categories, and a
// small rendered image of the map whose colours show water and parkland.
// Both are fetched per block of 8 x 8 canonical hexes and reused for ten
// minutes of uptime. No map service is reachable offline, so the image is
// rendered here from the shoreline and river data, and the point search
// answers nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>

#include "app/services/geography/geography_loader.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/lru_cache.hpp"

namespace tilora::app {

enum class PointOfInterestCategory { beach, park, nationalPark, campground, other };

struct PointOfInterest {
  std::optional<GeoCoordinate> location;
  PointOfInterestCategory category = PointOfInterestCategory::other;
};

struct CachedPOIBatch {
  std::vector<PointOfInterest> items;
  double fetchedAt = 0;
};

// Where a rendered map image shows the world: a square region of
// `spanMeters` around `center`, drawn into `sizePoints` points, north up, on
// a local equirectangular projection (usable up to the poles).
class SnapshotFrame {
 public:
  SnapshotFrame(GeoCoordinate center, double spanMeters, double sizePoints);

  GeoCoordinate center() const { return center_; }
  double sizePoints() const { return sizePoints_; }
  double metersPerPoint() const { return metersPerPoint_; }
  // The image point of a position (x east, y south); longitudes wrap.
  std::pair<double, double> point(GeoCoordinate coordinate) const;
  // The longitudes and latitudes the image covers.
  GeoBox bounds() const;

 private:
  GeoCoordinate center_;
  double sizePoints_;
  double metersPerPoint_;
  double metersPerDegreeLongitude_;
};

struct CachedSurfaceMask {
  SnapshotFrame snapshot;
  // pixelWidth x pixelHeight x 4 bytes: red, green, blue, alpha
  // (premultiplied), rows from the top.
  std::vector<std::uint8_t> rgbaBytes;
  int pixelWidth = 0;
  int pixelHeight = 0;
  double fetchedAt = 0;
};

struct SurfaceHits {
  int waterHits = 0;
  int parkHits = 0;
  bool operator==(const SurfaceHits&) const = default;
};

// Finds points of interest; none when the search failed. Called off the
// GUI thread.
class PointOfInterestSource {
 public:
  virtual ~PointOfInterestSource() = default;
  virtual std::optional<std::vector<PointOfInterest>> search(GeoCoordinate center, double radiusMeters) = 0;
};

// Renders the map of a frame; none when it failed. Called off the GUI thread.
class MapSnapshotSource {
 public:
  virtual ~MapSnapshotSource() = default;
  virtual std::optional<QImage> snapshot(const SnapshotFrame& frame) = 0;
};

// No points-of-interest data ships with the program: every search answers
// an empty list.
class OfflinePointOfInterestSource final : public PointOfInterestSource {
 public:
  std::optional<std::vector<PointOfInterest>> search(GeoCoordinate, double) override { return std::vector<PointOfInterest>{}; }
};

// Paints land, lakes and rivers from the geography loader, one pixel per
// point, in colours that read as water (and never as parkland) to the
// sampler.
class GeographySnapshotRenderer final : public MapSnapshotSource {
 public:
  explicit GeographySnapshotRenderer(GeographySource& loader) : loader_(loader) {}
  std::optional<QImage> snapshot(const SnapshotFrame& frame) override;

  static constexpr QRgb landColor = 0xFFF2EFE9;
  static constexpr QRgb waterColor = 0xFFAAD3DF;
  // A river's drawn width in metres by its class; 0 leaves it out.
  static double riverWidthMeters(int rank);

 private:
  GeographySource& loader_;
};

class MapProbes {
 public:
  static constexpr std::int64_t cacheCapacity = 64;
  static constexpr double freshSeconds = 600;
  static constexpr double searchRadiusMeters = 340;
  static constexpr double snapshotSpanMeters = 680;
  static constexpr double snapshotPoints = 192;

  // `uptime` reads seconds since boot; it is called off the GUI thread.
  MapProbes(std::unique_ptr<PointOfInterestSource> pois, std::unique_ptr<MapSnapshotSource> snapshots,
            std::function<double()> uptime);

  // (q / 8, r / 8) of the canonical hex holding `center`, truncating.
  static HexCoordinate blockKey(GeoCoordinate center);

  // Both read their block's cached record while it is fresh, else fetch and
  // store it; a failed fetch gives nothing and leaves the cache alone.
  std::vector<PointOfInterest> queryClusterPOIs(GeoCoordinate center);
  std::shared_ptr<const CachedSurfaceMask> queryClusterSurfaceMask(GeoCoordinate center);

  // An image's pixels as premultiplied RGBA bytes; none for an empty image.
  static std::optional<CachedSurfaceMask> extractRGBABuffer(const QImage& image, const SnapshotFrame& snapshot,
                                                            double fetchedAt);
  // Water and park pixels under a tile's centre and four points 45 % of the
  // way to its corners 0, 2, 3 and 5; none when no point lies in the image.
  static std::optional<SurfaceHits> sampleHexSurface(HexCoordinate tile, GeoCoordinate anchor,
                                                     const CachedSurfaceMask& mask);

  LRUCache<HexCoordinate, CachedPOIBatch>& poiClusterCache() { return poiClusterCache_; }
  LRUCache<HexCoordinate, std::shared_ptr<const CachedSurfaceMask>>& surfaceMaskCache() { return surfaceMaskCache_; }

 private:
  std::unique_ptr<PointOfInterestSource> pois_;
  std::unique_ptr<MapSnapshotSource> snapshots_;
  std::function<double()> uptime_;
  LRUCache<HexCoordinate, CachedPOIBatch> poiClusterCache_{cacheCapacity};
  LRUCache<HexCoordinate, std::shared_ptr<const CachedSurfaceMask>> surfaceMaskCache_{cacheCapacity};
};

}  // namespace tilora::app
