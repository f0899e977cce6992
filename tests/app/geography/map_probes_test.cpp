// The map probes: block keys, freshness of the cached records, the pixel
// buffer, the footprint sampler and its colour thresholds, and the offline
// map image rendered from the shoreline and river data.
#include <gtest/gtest.h>

#include <QImage>
#include <deque>

#include "app/services/geography/map_probes.hpp"

namespace tilora::app {
namespace {

// Taken from the production class, so the frames built here match the ones the probes build. The
// literal 96 and 192 in the tests below rest on a frame of 192 points a side.
constexpr double kSpan = MapProbes::snapshotSpanMeters;
constexpr double kPoints = MapProbes::snapshotPoints;

// The cases fit a division by 8 that rounds toward zero: 17 gives 2, 15 gives 1, and -7 gives 0,
// where rounding down would give -1. Block 0 therefore spans -7 to 7 on an axis, wider than its
// neighbours. The key is computed from a coordinate, so each cell is first turned into its centre,
// which also checks the way back from coordinate to cell.
TEST(MapProbesBlockKey, CanonicalCellsShareBlocksByTruncatingDivision) {
  struct Case {
    HexCoordinate cell;
    HexCoordinate block;
  };
  const Case cases[] = {{{7, -7}, {0, 0}},  {{0, 0}, {0, 0}},    {{-7, 7}, {0, 0}},
                        {{8, -8}, {1, -1}}, {{-8, 15}, {-1, 1}}, {{17, 3}, {2, 0}}};
  const GeoCoordinate equator{0, 0};
  for (const Case& c : cases) {
    EXPECT_EQ(MapProbes::blockKey(c.cell.centerCoordinate(equator)), c.block) << c.cell.id();
  }
}

// Answers the scripted results in turn; none is a failed search.
class ScriptedPOIs final : public PointOfInterestSource {
 public:
  // One entry is consumed per search. A test must script as many answers as it expects searches,
  // because front() on an empty deque is undefined.
  std::deque<std::optional<std::vector<PointOfInterest>>> answers;
  std::vector<GeoCoordinate> asked;
  // Logs the centre of each search, so asked.size() tells a fresh fetch from a cache hit, and
  // checks the radius on every call.
  std::optional<std::vector<PointOfInterest>> search(GeoCoordinate center, double radius) override {
    EXPECT_EQ(radius, 340);
    asked.push_back(center);
    auto next = answers.front();
    answers.pop_front();
    return next;
  }
};

PointOfInterest beachAt(double latitude, double longitude) {
  return {GeoCoordinate{latitude, longitude}, PointOfInterestCategory::beach};
}

// The age limit is exclusive. Fetched at 5000, the batch is still served at 5599 and is stale at
// 5600. A failed refetch gives the caller an empty list but leaves the old record in the cache.
TEST(MapProbesFreshness, ABatchIsReusedUntilTenMinutesOldAndSurvivesAFailedRefetch) {
  double now = 5000;
  auto pois = std::make_unique<ScriptedPOIs>();
  // Taken before the pointer is moved into the probes, which then own the source. The reference
  // stays usable only while they live.
  ScriptedPOIs& script = *pois;
  script.answers = {std::vector{beachAt(10, 10)}, std::nullopt};
  // The clock captures now by reference, so adding to the variable moves time for the probes. No
  // snapshot source is needed, as only points of interest are queried.
  MapProbes probes(std::move(pois), nullptr, [&] { return now; });
  const GeoCoordinate centre{10, 10};

  ASSERT_EQ(probes.queryClusterPOIs(centre).size(), 1u);
  now += 599;
  EXPECT_EQ(probes.queryClusterPOIs(centre).size(), 1u);
  EXPECT_EQ(script.asked.size(), 1u);

  now += 1;  // 600 s old: fetched again, and that fetch fails
  EXPECT_TRUE(probes.queryClusterPOIs(centre).empty());
  EXPECT_EQ(script.asked.size(), 2u);
  // Reads the cache without fetching. The record comes back although it is 600 s old, with its
  // first timestamp, so the failure neither replaced nor renewed it.
  const auto kept = probes.poiClusterCache().peek(MapProbes::blockKey(centre));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->fetchedAt, 5000);
  EXPECT_EQ(kept->items.size(), 1u);
}

// A snapshot source that paints a whole image in one colour.
class ProbeSnapshots final : public MapSnapshotSource {
 public:
  explicit ProbeSnapshots(QRgb color) : color_(color) {}
  int renders = 0;
  // Renders one pixel per point, so a 192-point frame gives a 192-pixel image.
  std::optional<QImage> snapshot(const SnapshotFrame& frame) override {
    ++renders;
    QImage image(static_cast<int>(frame.sizePoints()), static_cast<int>(frame.sizePoints()), QImage::Format_ARGB32);
    image.fill(color_);
    return image;
  }

 private:
  QRgb color_;
};

// Follows the same limit as the points of interest: made at 100, the mask is reused at 699.5 and
// rendered again at 700. Three queries therefore cost two renders.
TEST(MapProbesFreshness, MasksAreCachedPerBlockForTenMinutes) {
  double now = 100;
  auto source = std::make_unique<ProbeSnapshots>(qRgb(40, 90, 200));
  ProbeSnapshots& snapshots = *source;
  MapProbes probes(nullptr, std::move(source), [&] { return now; });
  const GeoCoordinate centre{52.52, 13.40};
  const auto first = probes.queryClusterSurfaceMask(centre);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pixelWidth, 192);
  EXPECT_EQ(first->fetchedAt, 100);
  now += 599.5;
  EXPECT_EQ(probes.queryClusterSurfaceMask(centre), first);
  now += 0.5;
  const auto second = probes.queryClusterSurfaceMask(centre);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->fetchedAt, 700);
  EXPECT_EQ(snapshots.renders, 2);
}

// Builds a one-colour mask framed on the given centre. The result is dereferenced unchecked, so
// pixels must be positive: a null image yields no buffer.
CachedSurfaceMask flatMask(int pixels, QRgb color, GeoCoordinate centre) {
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(color);
  return *MapProbes::extractRGBABuffer(image, SnapshotFrame(centre, kSpan, kPoints), 0);
}

// Five points are sampled per tile, and the hits are listed as water, then park. Both limits are
// strict. Blue 74 over red 60 is a gap of 14 and fails, while 75 passes; green 110 over blue 102
// is a gap of 8 and fails, while 111 passes.
TEST(MapProbesSampling, ColourThresholdsOfWaterAndPark) {
  struct Case {
    QRgb color;
    SurfaceHits expected;
  };
  const Case cases[] = {
      {qRgb(40, 90, 200), {5, 0}},    // water
      {qRgb(60, 120, 70), {0, 5}},    // park
      {qRgb(200, 200, 200), {0, 0}},  // neither
      {qRgb(60, 70, 74), {0, 0}},     // blue not 14 above red
      {qRgb(60, 70, 75), {5, 0}},     // just enough
      {qRgb(100, 110, 102), {0, 0}},  // green not 8 above blue
      {qRgb(100, 111, 102), {0, 5}},  // just enough
  };
  const GeoCoordinate anchor{48.2, 16.37};
  for (const Case& c : cases) {
    const auto hits = MapProbes::sampleHexSurface(HexCoordinate(0, 0), anchor, flatMask(192, c.color, anchor));
    ASSERT_TRUE(hits.has_value());
    EXPECT_EQ(*hits, c.expected) << std::hex << c.color;
  }
}

// The frame stays 192 points wide while the image has 384 pixels, so the sampler must scale by 384
// / 192 = 2. Unscaled, the centre sample would read pixel (96, 96), which is grey, and find no
// water.
TEST(MapProbesSampling, TwoPixelsPerPointDoubleThePixelCoordinates) {
  const GeoCoordinate anchor{-33.86, 151.21};
  QImage image(384, 384, QImage::Format_ARGB32);
  image.fill(qRgb(200, 200, 200));
  // Image point (96, 96), the frame's centre, is pixel (192, 192).
  image.setPixel(192, 192, qRgb(40, 90, 200));
  const auto mask = MapProbes::extractRGBABuffer(image, SnapshotFrame(anchor, kSpan, kPoints), 0);
  ASSERT_TRUE(mask);
  const auto [x, y] = mask->snapshot.point(anchor);
  EXPECT_DOUBLE_EQ(x, 96);
  EXPECT_DOUBLE_EQ(y, 96);
  const auto hits = MapProbes::sampleHexSurface(HexCoordinate(0, 0), anchor, *mask);
  ASSERT_TRUE(hits.has_value());
  // Only the tile's centre sample meets the single blue pixel; the other four fall on grey.
  EXPECT_EQ(*hits, (SurfaceHits{1, 0}));
}

// No result is distinct from zero hits: it means that no sample point could be read, not that the
// ground is neither water nor park.
TEST(MapProbesSampling, ATileWhollyOutsideTheImageGivesNoResult) {
  const GeoCoordinate anchor{40.0, -3.7};
  const auto mask = flatMask(192, qRgb(40, 90, 200), anchor);
  // 30 cells east: over a kilometre from the frame's centre.
  EXPECT_FALSE(MapProbes::sampleHexSurface(HexCoordinate(30, 0), anchor, mask).has_value());
  // A tile at the image's edge still counts the points that fall inside.
  EXPECT_TRUE(MapProbes::sampleHexSurface(HexCoordinate(6, 0), anchor, mask).has_value());
}

// A pixel's bytes start at (y * width + x) * 4 in the order red, green, blue, alpha. Pixel (1, 1)
// of this 2 by 2 image thus starts at (2 + 1) * 4 = 12.
TEST(MapProbesBuffer, PixelsComeOutAsPremultipliedRGBARowsFromTheTop) {
  QImage image(2, 2, QImage::Format_ARGB32);
  image.setPixel(0, 0, qRgba(255, 0, 0, 255));
  image.setPixel(1, 0, qRgba(0, 200, 0, 255));
  image.setPixel(0, 1, qRgba(0, 0, 255, 255));
  image.setPixel(1, 1, qRgba(200, 100, 50, 128));
  const auto mask = MapProbes::extractRGBABuffer(image, SnapshotFrame({0, 0}, kSpan, kPoints), 42);
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->pixelWidth, 2);
  EXPECT_EQ(mask->pixelHeight, 2);
  EXPECT_EQ(mask->fetchedAt, 42);
  const std::vector<std::uint8_t> top{255, 0, 0, 255, 0, 200, 0, 255};
  EXPECT_EQ(std::vector<std::uint8_t>(mask->rgbaBytes.begin(), mask->rgbaBytes.begin() + 8), top);
  EXPECT_EQ(mask->rgbaBytes[8 + 2], 255);  // blue, second row
  // 200 * 128 / 255 is about 100.4, and the tolerance of 1 allows for either rounding.
  EXPECT_NEAR(mask->rgbaBytes[12], 100, 1);  // 200 at half alpha
  EXPECT_EQ(mask->rgbaBytes[15], 128);

  EXPECT_FALSE(MapProbes::extractRGBABuffer(QImage(), SnapshotFrame({0, 0}, kSpan, kPoints), 0).has_value());
}

// The plain difference from 179.9999 to -179.999 is about -360 degrees, which would put the
// eastern point far off the left side. Wrapped, it is 0.0011 degrees east, just right of the
// middle.
TEST(MapProbesFrame, LongitudesWrapAcrossTheAntimeridian) {
  const SnapshotFrame frame({-17.5, 179.9999}, kSpan, kPoints);
  const auto west = frame.point({-17.5, 179.999});
  const auto east = frame.point({-17.5, -179.999});
  EXPECT_LT(west.first, 96);
  EXPECT_GT(east.first, 96);
  EXPECT_LT(east.first, 192);
  const GeoBox box = frame.bounds();
  EXPECT_GT(box.west, box.east);  // the box wraps
}

// Compares the exact colour, so a blended edge pixel would count as neither land nor water.
bool isLand(const QImage& image, int x, int y) { return image.pixel(x, y) == GeographySnapshotRenderer::landColor; }
bool isWater(const QImage& image, int x, int y) { return image.pixel(x, y) == GeographySnapshotRenderer::waterColor; }

TEST(GeographySnapshotRendererFixture, MiamiBeachShowsLandWestOfTheSeaShore) {
  GeographyLoader loader;
  ASSERT_TRUE(loader.isAvailable());
  GeographySnapshotRenderer renderer(loader);
  const auto image = renderer.snapshot(SnapshotFrame({25.79, -80.128}, kSpan, kPoints));
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width(), 192);
  ASSERT_EQ(image->height(), 192);
  // Along the middle row: land, then from the shore on, sea.
  int shore = -1;
  for (int x = 0; x < 192; ++x) {
    if (isWater(*image, x, 96)) {
      shore = x;
      break;
    }
    EXPECT_TRUE(isLand(*image, x, 96)) << x;
  }
  EXPECT_GT(shore, 50);
  EXPECT_LT(shore, 90);
  // Past the first water pixel no land may return, so the row holds exactly one shore.
  for (int x = shore; x < 192; ++x) EXPECT_TRUE(isWater(*image, x, 96)) << x;

  // Every pixel is one of the two colours: nothing reads as parkland.
  for (int y = 0; y < 192; y += 7) {
    // Samples every seventh row and column, 28 by 28 points.
    for (int x = 0; x < 192; x += 7) EXPECT_TRUE(isLand(*image, x, y) || isWater(*image, x, y));
  }
}

TEST(GeographySnapshotRendererFixture, AMajorRiverIsDrawnAsWaterAcrossLand) {
  GeographyLoader loader;
  ASSERT_TRUE(loader.isAvailable());
  // A vertex of the Mississippi at St. Louis, on land as far as the shores go.
  const GeoCoordinate onRiver{38.631937, -90.190005};
  // The shoreline data alone calls this point land, so water at the frame's centre can only come
  // from the river drawing.
  ASSERT_EQ(loader.levelAt(onRiver), SurfaceLevel::land);
  GeographySnapshotRenderer renderer(loader);
  const auto image = renderer.snapshot(SnapshotFrame(onRiver, kSpan, kPoints));
  ASSERT_TRUE(image);
  EXPECT_TRUE(isWater(*image, 96, 96));
  // These land pixels lie 56 left and 54 right of the centre, which bounds the width of the drawn
  // river on both sides.
  EXPECT_TRUE(isLand(*image, 40, 96));
  EXPECT_TRUE(isLand(*image, 150, 96));
}

// A loader without its data must lead to no image at all, rather than to a blank one that would
// read as real ground.
TEST(GeographySnapshotRendererFixture, NoDataNoImage) {
  GeographyLoader none(GeographyDataFiles{"/nonexistent.nc", "", ""});
  GeographySnapshotRenderer renderer(none);
  EXPECT_FALSE(renderer.snapshot(SnapshotFrame({1, 1}, kSpan, kPoints)).has_value());
}

}  // namespace
}  // namespace tilora::app
