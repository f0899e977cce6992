/*
 * Checks how hexagonal grid cells map to latitude and longitude and back. Cells become centres,
 * corners and wall quads around an anchor, using the active preset's radius and a longitude scale
 * taken at a quarter-degree latitude band; positions then go back through rounding to cells. Later
 * tests build on that mapping to tie anchor-relative cells to one shared grid, and to choose a
 * usable anchor. The expected degrees assume the 30 m preset, which is process-wide state, so a
 * test that switches it must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_projection.hpp"

namespace tilora {
namespace {

// Metres per degree of latitude, used to turn expected distances into degrees: 30 m is 30 /
// 111132.92, about 0.00027 degrees.
constexpr double kLatMeters = 111132.92;

// Restores the process-wide preset after a test that changes it.
class ScalePresetGuard {
 public:
  ScalePresetGuard() : saved_(HexCoordinate::activeScalePreset()) {}
  // Runs on every way out of the test body, so a failed assertion cannot leave another radius
  // behind for later tests.
  ~ScalePresetGuard() { HexCoordinate::setActiveScalePreset(saved_); }

 private:
  HexGridScalePreset saved_;
};

TEST(HexGridScalePresetTest, TableAndJson) {
  // The order is compared as well as the content: canonical comes first although its radius lies
  // between those of micro and standard.
  EXPECT_EQ(allCases<HexGridScalePreset>(),
            (std::vector<HexGridScalePreset>{HexGridScalePreset::canonical, HexGridScalePreset::micro,
                                             HexGridScalePreset::standard, HexGridScalePreset::macro}));
  // The flat-to-flat widths in the descriptions are the radius times sqrt(3): 30 gives about 52 m
  // and 85 gives about 147 m.
  EXPECT_EQ(circumradiusMeters(HexGridScalePreset::canonical), 30);
  EXPECT_EQ(circumradiusMeters(HexGridScalePreset::micro), 25);
  EXPECT_EQ(circumradiusMeters(HexGridScalePreset::standard), 45);
  EXPECT_EQ(circumradiusMeters(HexGridScalePreset::macro), 85);
  EXPECT_EQ(id(HexGridScalePreset::micro), "micro");
  EXPECT_EQ(displayName(HexGridScalePreset::canonical), "30m Canonical");
  EXPECT_EQ(displayName(HexGridScalePreset::macro), "85m Macro");
  EXPECT_EQ(description(HexGridScalePreset::canonical),
            "Canonical global scale (~52m flat-to-flat). Finalized 30m circumradius.");
  EXPECT_EQ(description(HexGridScalePreset::macro),
            "Macro rural/regional scale (~147m flat-to-flat). Best for parks, suburbs, and vehicle/bike transit.");

  EXPECT_EQ(json::encode(HexGridScalePreset::standard), Json("standard"));
  EXPECT_EQ(json::decode<HexGridScalePreset>(Json("macro")), HexGridScalePreset::macro);
  // Decoding is case-sensitive, so the capitalised form is an error and not a synonym.
  EXPECT_THROW(json::decode<HexGridScalePreset>(Json("Macro")), JsonDecodingError);
}

TEST(HexProjectionTest, ActivePresetDrivesTheRadius) {
  ScalePresetGuard guard;
  // Holds only while canonical is still active at this point, so it also notices a preset left
  // behind by an earlier test.
  EXPECT_EQ(HexCoordinate::activeScalePreset(), HexGridScalePreset::canonical);
  EXPECT_EQ(HexCoordinate::hexRadiusMeters(), 30);
  HexCoordinate::setActiveScalePreset(HexGridScalePreset::macro);
  EXPECT_EQ(HexCoordinate::hexRadiusMeters(), 85);
  const GeoCoordinate centre = HexCoordinate(0, 1).centerCoordinate({0, 0});
  // Rows lie 1.5 radii apart, so the macro preset moves one row 127.5 m north, about 0.001147
  // degrees.
  EXPECT_NEAR(centre.latitude, 85 * 1.5 / kLatMeters, 1e-15);
  EXPECT_EQ(HexCoordinate::defaultUnitHeightMeters, 10.5);
}

TEST(HexProjectionTest, GridBandLatitude) {
  struct Case {
    double latitude, band;
  };
  // Bands are multiples of 0.25 and the nearest one wins: 25.7747 / 0.25 is 103.1, which rounds to
  // 103 and gives 25.75. Halfway values go away from zero, so 0.125 and -0.125 land on opposite
  // sides. Quarter multiples are exact in binary, which permits EXPECT_EQ.
  for (const auto& c : {Case{25.7747, 25.75}, Case{0.125, 0.25}, Case{-0.125, -0.25}, Case{37.7749, 37.75},
                        Case{-33.87, -33.75}, Case{0.1, 0.0}}) {
    EXPECT_EQ(HexCoordinate::gridBandLatitude(c.latitude), c.band) << c.latitude;
  }
}

TEST(HexProjectionTest, CentresAroundTheOrigin) {
  const GeoCoordinate anchor{0, 0};
  const GeoCoordinate east = HexCoordinate(1, 0).centerCoordinate(anchor);
  EXPECT_EQ(east.latitude, 0.0);
  // One step in q is 30 * sqrt(3) = 51.96 m, divided by 111412.84 metres per degree at the
  // equator.
  EXPECT_NEAR(east.longitude, 0.000466387216, 1e-12);
  const GeoCoordinate north = HexCoordinate(0, 1).centerCoordinate(anchor);
  EXPECT_NEAR(north.latitude, 0.000404920522, 1e-12);
  // A step in r also moves half a column east, so this is half the longitude of the q step.
  EXPECT_NEAR(north.longitude, 0.000233193608, 1e-12);
  EXPECT_EQ(HexCoordinate::from(east, anchor), HexCoordinate(1, 0));
  EXPECT_EQ(HexCoordinate::from(north, anchor), HexCoordinate(0, 1));
  EXPECT_EQ(HexCoordinate(0, 0).centerCoordinate(anchor), anchor);

  // Elevation shifts northwards, the horizontal offset eastwards.
  const GeoCoordinate raised = HexCoordinate(1, 0).centerCoordinate(anchor, 21.0, 10.0);
  // Cell (1, 0) has no northward part of its own, so the whole latitude comes from the 21 m
  // elevation.
  EXPECT_NEAR(raised.latitude, 21.0 / kLatMeters, 1e-15);
  EXPECT_NEAR(raised.longitude, east.longitude + 10.0 / 111412.84, 1e-15);
}

TEST(HexProjectionTest, LongitudeScaleIsTakenAtTheBand) {
  // One step east is 30 * sqrt(3) metres; at 25.7747 the scale is that of 25.75.
  for (const double latitude : {25.7747, 25.75, 25.8}) {
    const GeoCoordinate anchor{latitude, 10.0};
    const GeoCoordinate east = HexCoordinate(1, 0).centerCoordinate(anchor);
    // Divides the known step length by the measured degrees to recover the scale. All three
    // latitudes round to band 25.75, so they must give the same figure even though their own
    // cosines differ.
    const double metresPerDegree = 30 * 1.7320508075688772 / (east.longitude - anchor.longitude);
    EXPECT_NEAR(metresPerDegree, 100349.348826, 1e-4) << latitude;
  }
  // Near the pole the scale stops at 1 metre per degree.
  const GeoCoordinate pole{90, 0};
  // With that floor the 51.96 m step becomes 51.96 degrees; without it the division would be by a
  // value close to zero.
  EXPECT_NEAR(HexCoordinate(1, 0).centerCoordinate(pole).longitude, 30 * 1.7320508075688772, 1e-9);
}

TEST(HexProjectionTest, PositionToCellRoundTripsEveryCentre) {
  // Just west of the prime meridian, so the cells tested have longitudes of both signs.
  const GeoCoordinate anchor{51.4779, -0.0015};
  for (const auto& cell : HexCoordinate(3, -2).hexesWithin(6)) {
    EXPECT_EQ(HexCoordinate::from(cell.centerCoordinate(anchor), anchor), cell) << cell.description();
  }
}

TEST(HexProjectionTest, PolygonCorners) {
  // Corners run counter-clockwise from the lower right, with index 2 at the top and 5 at the
  // bottom. The wall test depends on this numbering.
  const auto corners = HexCoordinate(0, 0).polygonVertices({0, 0});
  const double top = 30 / kLatMeters;
  EXPECT_NEAR(top, 0.000269947015, 1e-12);
  EXPECT_NEAR(corners[2].latitude, top, 1e-18);
  EXPECT_NEAR(corners[2].longitude, 0.0, 1e-19);
  EXPECT_NEAR(corners[5].latitude, -top, 1e-18);
  EXPECT_NEAR(corners[5].longitude, 0.0, 1e-19);
  EXPECT_NEAR(corners[0].longitude, 0.000233193608, 1e-12);
  EXPECT_NEAR(corners[1].longitude, 0.000233193608, 1e-12);
  EXPECT_NEAR(corners[0].latitude, -top / 2, 1e-15);  // lower right
  EXPECT_NEAR(corners[1].latitude, top / 2, 1e-15);   // upper right
  EXPECT_LT(corners[3].longitude, 0);                 // upper left
  EXPECT_LT(corners[4].longitude, 0);                 // lower left

  const auto inset = HexCoordinate(0, 0).polygonVertices({0, 0}, 0.97);
  // The inset factor scales the corner's distance from the centre, here from 30 m to 29.1 m.
  EXPECT_NEAR(inset[2].latitude, 0.97 * top, 1e-15);
}

TEST(HexProjectionTest, GlobalPolygonWithoutAnchorUsesTheCellsBand) {
  // The centre of (0, 400) around (0, 0) lies at about 0.162 degrees: band 0.25.
  const HexCoordinate cell(0, 400);
  // Without an anchor the cell is placed on the grid at its own band and longitude 0. The band
  // comes from the cell's centre, 400 rows * 45 m = 18000 m north.
  EXPECT_EQ(cell.globalPolygonVertices(std::nullopt), cell.polygonVertices({0.25, 0}));
  const GeoCoordinate anchor{10, 20};
  // A given anchor is used as it is, with no band rounding, and the inset, elevation and offset
  // are passed on unchanged.
  EXPECT_EQ(cell.globalPolygonVertices(anchor, 0.97, 5, 1), cell.polygonVertices(anchor, 0.97, 5, 1));
}

TEST(HexProjectionTest, FrontWallsHangUnderTheSouthernEdges) {
  const GeoCoordinate anchor{48.85, 2.35};
  const HexCoordinate cell(2, -1);
  const auto base = cell.polygonVertices(anchor, 0.97, 0, 0);
  const auto top = cell.polygonVertices(anchor, 0.97, 10.5, 0);
  // Each quad follows the base edge forwards and the top edge backwards, so its outline does not
  // cross itself. Both walls share the bottom corner 5, and exact equality leaves no gap between
  // wall and tile.
  EXPECT_EQ(cell.frontLeftWallVertices(anchor, 0.97, 0, 10.5),
            (std::array<GeoCoordinate, 4>{base[4], base[5], top[5], top[4]}));
  EXPECT_EQ(cell.frontRightWallVertices(anchor, 0.97, 0, 10.5),
            (std::array<GeoCoordinate, 4>{base[5], base[0], top[0], top[5]}));
}

TEST(HexProjectionTest, SnapToGlobalGrid) {
  const GeoCoordinate place{25.7747, -80.1319};
  const GeoCoordinate snapped = HexCoordinate::snapToGlobalGrid(place);
  const double dy = (snapped.latitude - place.latitude) * kLatMeters;
  const double dx = (snapped.longitude - place.longitude) * 100349.34882592919;
  // No point of a hexagon is farther from its centre than the circumradius, so snapping to the
  // containing cell moves a place by 30 m at most.
  EXPECT_LE(std::hypot(dx, dy), 30.0);
  // A centre of the band-25.75 grid anchored on the prime meridian.
  const HexCoordinate global = HexCoordinate::from(snapped, {25.75, 0});
  EXPECT_EQ(global.centerCoordinate({25.75, 0}), snapped);
  // Snapping a snapped position must change nothing, down to the last bit, or an anchor would
  // drift each time it is processed.
  EXPECT_EQ(HexCoordinate::snapToGlobalGrid(snapped), snapped);
}

TEST(HexProjectionTest, CanonicalGlobalRoundTrip) {
  const GeoCoordinate anchor{37.7749, -122.4194};
  for (const HexCoordinate cell : {HexCoordinate(0, 0), HexCoordinate(-50, 300)}) {
    // The second cell sits 13500 m north of the anchor, at about 37.896 degrees. The way back
    // therefore has to work across a band border, where the longitude scale changes.
    const HexCoordinate global = cell.canonicalGlobalCoordinate(anchor);
    EXPECT_EQ(HexCoordinate::fromCanonicalGlobal(global, anchor), cell) << cell.description();
  }
  // (-50, 300) lies in band 38.0, one band above the anchor's.
  const GeoCoordinate far = HexCoordinate(-50, 300).centerCoordinate(anchor);
  EXPECT_EQ(HexCoordinate::gridBandLatitude(far.latitude), 38.0);
}

TEST(HexProjectionTest, SnappedAnchorMakesTheLocalGridAShiftedGlobalGrid) {
  const GeoCoordinate anchor = HexCoordinate::resolveInitialHomeBaseAnchor(GeoCoordinate{40.7128, -74.006}, {0, 0});
  const HexCoordinate origin = HexCoordinate(0, 0).canonicalGlobalCoordinate(anchor);
  for (const auto& cell : HexCoordinate(0, 0).hexesWithin(8)) {
    const HexCoordinate global = cell.canonicalGlobalCoordinate(anchor);
    // Subtracting the origin's global cell gives the local cell back. This needs a snapped anchor
    // and a single band: eight rows are only 360 m, far from the borders of band 40.75.
    EXPECT_EQ(HexCoordinate(global.q - origin.q, global.r - origin.r), cell) << cell.description();
    EXPECT_EQ(HexCoordinate::fromCanonicalGlobal(global, anchor), cell) << cell.description();
  }
}

TEST(HexProjectionTest, UsableWorldCoordinates) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    GeoCoordinate position;
    bool usable;
  };
  // Both components must be near zero for a position to be rejected as the origin, so a place on
  // the equator at longitude 0.2 passes. The limits of 90 and 180 are inclusive, and non-finite
  // values are refused.
  const Case cases[] = {
      {{0.00005, 0.00005}, false}, {{0.00005, 0.2}, true}, {{0, 0}, false},       {{91, 0}, false},
      {{0, 181}, false},           {{nan, 10}, false},     {{10, nan}, false},    {{inf, 0}, false},
      {{90, 180}, true},           {{-90, -180}, true},    {{25.7747, -80.1319}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HexCoordinate::isUsableWorldCoordinate(c.position), c.usable)
        << c.position.latitude << ", " << c.position.longitude;
  }
}

TEST(HexProjectionTest, SanitizedAndInitialAnchors) {
  const GeoCoordinate usable{48.8566, 2.3522};
  const GeoCoordinate fallback{-33.8688, 151.2093};
  const GeoCoordinate nowhere{0, 0};
  const GeoCoordinate snappedDefault = HexCoordinate::snapToGlobalGrid({25.7747, -80.1319});

  EXPECT_EQ(HexCoordinate::sanitizedWorldCoordinate(usable, fallback), usable);  // not snapped
  EXPECT_EQ(HexCoordinate::sanitizedWorldCoordinate(nowhere, fallback), fallback);
  // With both candidate and fallback unusable, the result is a built-in default that is already
  // snapped to the grid.
  EXPECT_EQ(HexCoordinate::sanitizedWorldCoordinate(nowhere, {95, 0}), snappedDefault);

  // Follows the same order of candidate, fallback and default, but unlike the sanitizer it snaps
  // whichever one it picks.
  EXPECT_EQ(HexCoordinate::resolveInitialHomeBaseAnchor(std::nullopt, nowhere), snappedDefault);
  EXPECT_EQ(HexCoordinate::resolveInitialHomeBaseAnchor(usable, fallback), HexCoordinate::snapToGlobalGrid(usable));
  EXPECT_EQ(HexCoordinate::resolveInitialHomeBaseAnchor(nowhere, fallback),
            HexCoordinate::snapToGlobalGrid(fallback));
  EXPECT_EQ(HexCoordinate::resolveInitialHomeBaseAnchor(std::nullopt, fallback),
            HexCoordinate::snapToGlobalGrid(fallback));
}

TEST(HexProjectionTest, VisualTiersAndHeightFactor) {
  struct Case {
    std::int64_t value;
    std::int64_t tiers;
    double height;
  };
  // Tiers are clamped to 1 through 15. The height equals the tier up to 5 and then grows more
  // slowly: tier 6 adds 0.942, and the five tiers from 10 to 15 add only 2.27 together.
  const Case cases[] = {{-3, 1, 1.0},  {0, 1, 1.0},     {1, 1, 1.0},      {5, 5, 5.0},      {6, 6, 5.942},
                        {10, 10, 8.691}, {15, 15, 10.960}, {100, 15, 10.960}};
  for (const auto& c : cases) {
    const HexVisualTiers visual = HexCoordinate::visualTiersAndHeightFactor(c.value);
    EXPECT_EQ(visual.tiers, c.tiers) << c.value;
    EXPECT_NEAR(visual.heightFactor, c.height, 5e-4) << c.value;
  }
  // Pins the ceiling more tightly than the table's tolerance; a value of 100 gets the height of
  // tier 15.
  EXPECT_NEAR(HexCoordinate::visualTiersAndHeightFactor(100).heightFactor, 10.9595106, 1e-7);
}

}  // namespace
}  // namespace tilora
