// The shoreline data read through our own loader: what lies at well-known
// places, across the antimeridian and near both poles, and whether the fill
// rings the basemap paints agree with the point look-up.
#include <gtest/gtest.h>

#include <cmath>

#include "app/services/geography/geography_loader.hpp"

namespace tilora::app {
namespace {

// Built on the first call and shared by the tests that use it, so whatever it has cached carries
// over between them. The cache test needs a known starting state and builds its own loader
// instead.
GeographyLoader& loader() {
  static GeographyLoader instance;
  return instance;
}

// The name labels a failure and also becomes the test's suffix, so two places need names that
// still differ once punctuation is replaced.
struct Place {
  const char* name;
  GeoCoordinate at;
  SurfaceLevel expected;
};

class KnownPlaces : public ::testing::TestWithParam<Place> {};

TEST_P(KnownPlaces, LevelMatchesTheMap) {
  ASSERT_TRUE(loader().isAvailable()) << "install the gmt-gshhg-full package (scripts/install-deps.sh)";
  const Place& place = GetParam();
  const auto level = loader().levelAt(place.at);
  ASSERT_TRUE(level.has_value());
  EXPECT_EQ(static_cast<int>(*level), static_cast<int>(place.expected)) << place.name;
}

// Coordinates are latitude, then longitude. The pairs at 179.9 and -179.9 are 0.2 degrees of
// longitude apart but fall in tile columns 359 and 0; the polar places fall in rows 179 and 0.
INSTANTIATE_TEST_SUITE_P(
    Globe, KnownPlaces,
    ::testing::Values(Place{"mid-Atlantic", {45.0, -30.0}, SurfaceLevel::ocean},
                      Place{"Paris", {48.8566, 2.3522}, SurfaceLevel::land},
                      Place{"central London", {51.5074, -0.1278}, SurfaceLevel::land},
                      Place{"Strait of Dover", {51.0, 1.5}, SurfaceLevel::ocean},
                      Place{"Madrid", {40.4168, -3.7038}, SurfaceLevel::land},
                      Place{"Lake Geneva", {46.45, 6.55}, SurfaceLevel::lake},
                      Place{"Lake Victoria", {-1.0, 33.0}, SurfaceLevel::lake},
                      Place{"Isle Royale in Lake Superior", {48.0, -88.9}, SurfaceLevel::islandInLake},
                      Place{"Wrangel Island east of the antimeridian", {71.2, -179.9}, SurfaceLevel::land},
                      Place{"Wrangel Island west of the antimeridian", {71.2, 179.9}, SurfaceLevel::land},
                      Place{"Bering Sea east of the antimeridian", {55.0, -179.9}, SurfaceLevel::ocean},
                      Place{"Bering Sea west of the antimeridian", {55.0, 179.9}, SurfaceLevel::ocean},
                      Place{"near the North Pole", {89.9, 10.0}, SurfaceLevel::ocean},
                      Place{"near the South Pole", {-89.9, 45.0}, SurfaceLevel::land},
                      Place{"Ross Ice Shelf", {-81.0, -175.0}, SurfaceLevel::land}),
    [](const ::testing::TestParamInfo<Place>& info) {
      std::string name;
      // Test names may not hold spaces or punctuation: "mid-Atlantic" becomes "mid_Atlantic". The
      // cast is needed because std::isalnum is undefined for negative char values.
      for (const char* c = info.param.name; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Even-odd point in ring, in degrees.
bool ringContains(const GeoRing& ring, GeoCoordinate p) {
  bool inside = false;
  const auto& v = ring.points;
  // j trails i and starts at the last point, so the closing edge is tested too. For an empty ring
  // size() - 1 wraps round, but the body does not run and the answer is false.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    // An edge counts when exactly one end lies above p, so a vertex level with p is not counted
    // twice. Horizontal edges drop out here, which keeps the division below from dividing by zero.
    if ((v[i].latitude > p.latitude) != (v[j].latitude > p.latitude)) {
      const double x = v[i].longitude + (p.latitude - v[i].latitude) * (v[j].longitude - v[i].longitude) /
                                            (v[j].latitude - v[i].latitude);
      // Only crossings east of p flip the answer. An edge from (0, 0) to (1, 2) in latitude and
      // longitude crosses latitude 0.5 at longitude 1, so it flips for a point at longitude 0.4.
      if (p.longitude < x) inside = !inside;
    }
  }
  return inside;
}

TEST(GeoTileFillRings, PaintingTheRingsInOrderGivesThePointLevels) {
  ASSERT_TRUE(loader().isAvailable());
  // A ragged coast, a lake with islands, a tile across the antimeridian.
  const GeoCoordinate tiles[] = {{51.5, 0.5}, {46.4, 6.5}, {60.5, 5.5}, {71.2, -179.5}, {-1.5, 33.5}};
  for (GeoCoordinate corner : tiles) {
    const auto tile = loader().tile(GeoTileKey::containing(corner));
    ASSERT_TRUE(tile);
    int mismatches = 0;
    constexpr int steps = 40;
    for (int i = 0; i < steps; ++i) {
      for (int j = 0; j < steps; ++j) {
        // Samples sit at cell centres, from 0.0125 to 0.9875 degrees inside the tile, so none lies
        // on its border.
        const GeoCoordinate p{tile->key().south() + (j + 0.5) / steps, tile->key().west() + (i + 0.5) / steps};
        // Whatever no ring covers stays ocean, and a later ring overwrites an earlier one, so a
        // lake has to follow the land around it.
        SurfaceLevel painted = SurfaceLevel::ocean;
        for (const GeoRing& ring : tile->fillRings()) {
          if (ringContains(ring, p)) painted = ring.level;
        }
        if (painted != tile->levelAt(p)) ++mismatches;
      }
    }
    // Points within a hair of a shoreline may fall either way.
    EXPECT_LE(mismatches, 2) << "tile at " << corner.latitude << ", " << corner.longitude;
  }
}

TEST(GeographyLoaderTileKeys, BoxesWrapAcrossTheAntimeridian) {
  // The box runs west, south, east, north, and a west greater than its east means it crosses the
  // antimeridian. 179.5 + 180 gives column 359, -179.5 + 180 gives column 0, and 10.2 + 90 gives
  // row 100.
  const auto keys = GeographyLoader::tileKeys({179.5, 10.2, -179.5, 10.8});
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], (GeoTileKey{359, 100}));
  EXPECT_EQ(keys[1], (GeoTileKey{0, 100}));
  EXPECT_EQ(GeoTileKey::containing({-90, -180}), (GeoTileKey{0, 0}));
  // Longitude 180 wraps to column 0, whereas latitude 90 is held in the top row, 179, as there is
  // no row 180.
  EXPECT_EQ(GeoTileKey::containing({90, 180}), (GeoTileKey{0, 179}));
}

TEST(GeographyLoaderCache, TheSameTileIsSharedOnceRead) {
  GeographyLoader small(GeographyDataFiles::installed(), 2);
  ASSERT_TRUE(small.isAvailable());
  const auto first = small.tile({180, 141});
  EXPECT_EQ(first, small.tile({180, 141}));
  small.tile({181, 141});
  small.tile({182, 141});
  // Pushed out of the two-tile cache: read again, same geography.
  const auto again = small.tile({180, 141});
  // The handles are compared, not the contents. The first one is still held here, so the tile read
  // again cannot turn up at the same address.
  EXPECT_NE(first, again);
  EXPECT_EQ(first->fillRings().size(), again->fillRings().size());
}

TEST(GeographyLoaderMissingData, AnswersNothing) {
  GeographyLoader none(GeographyDataFiles{"/nonexistent/shores.nc", "", ""});
  EXPECT_FALSE(none.isAvailable());
  EXPECT_EQ(none.tile({0, 0}), nullptr);
  EXPECT_FALSE(none.levelAt({10, 10}).has_value());
}

}  // namespace
}  // namespace tilora::app
