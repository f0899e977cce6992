/*
 * Checks distance on a sphere, the location sample built on a device fix, the zone category texts
 * and circular restricted zones. The distance function underlies the zone tests: a zone's radius
 * is computed with it, so the border case can be compared exactly. Samples and zones go through
 * JSON text and back, then lose one required key at a time to show that decoding is strict. Speed
 * is the sample's optional field, and the tests keep absent, zero and invalid speed apart.
 */
#include "core/location/location_sample.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace tilora {
namespace {

TEST(HaversineTest, KnownDistances) {
  // Compared without a tolerance: two identical points must give exactly zero, not a small
  // rounding residue.
  EXPECT_EQ(haversineDistanceMeters(25.7747, -80.1319, 25.7747, -80.1319), 0.0);
  // One degree along a meridian is R * pi / 180.
  EXPECT_NEAR(haversineDistanceMeters(10, 20, 11, 20), earthRadiusMeters * std::numbers::pi / 180.0, 1e-6);
  // Symmetric.
  EXPECT_DOUBLE_EQ(haversineDistanceMeters(48.8566, 2.3522, 51.5074, -0.1278),
                   haversineDistanceMeters(51.5074, -0.1278, 48.8566, 2.3522));
  // Paris to London is about 343.5 km on this sphere.
  EXPECT_NEAR(haversineDistanceMeters(48.8566, 2.3522, 51.5074, -0.1278), 343556, 100);
}

TEST(HaversineTest, AntipodalPointsAreHalfTheCircumference) {
  const double halfCircle = std::numbers::pi * earthRadiusMeters;
  // The antipode negates the latitude and moves the longitude by 180 towards the other sign, which
  // keeps it within -180 to 180: 151.2093 becomes -28.7907 and 0 becomes 180. Here the haversine
  // term is close to 1, where a rounding excess fed to an arcsine would give NaN, so NaN is tested
  // by itself before the distance.
  for (const auto& [lat, lon] : {std::pair{0.0, 0.0}, {45.0, 10.0}, {-33.8688, 151.2093}, {90.0, 0.0}}) {
    const double d = haversineDistanceMeters(lat, lon, -lat, lon > 0 ? lon - 180.0 : lon + 180.0);
    EXPECT_FALSE(std::isnan(d)) << lat << "," << lon;
    EXPECT_NEAR(d, halfCircle, 1e-3) << lat << "," << lon;
  }
  // The overload taking two GeoCoordinate values must agree with the one taking four numbers.
  EXPECT_NEAR(haversineDistanceMeters(GeoCoordinate{0, 0}, GeoCoordinate{0, 180}), halfCircle, 1e-3);
}

TEST(LocationSampleTest, FromFixKeepsNumbersAndDropsInvalidSpeed) {
  LocationFix fix{{25.7747, -80.1319}, Date(725000000), 12.5, 3.25, 1.4};
  const LocationSample sample(fix);
  EXPECT_EQ(sample, LocationSample(25.7747, -80.1319, Date(725000000), 12.5, 3.25, 1.4));
  EXPECT_EQ(sample.coordinate(), (GeoCoordinate{25.7747, -80.1319}));

  // A fix signals a missing speed with a negative number or NaN, and both become an empty
  // optional. Zero is a real measurement of standing still and has to survive, so a plain truth
  // test on the number would not do.
  fix.speed = -1;
  EXPECT_FALSE(LocationSample(fix).rawSpeed.has_value());
  fix.speed = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(LocationSample(fix).rawSpeed.has_value());
  fix.speed = 0;
  EXPECT_EQ(LocationSample(fix).rawSpeed, 0.0);
}

TEST(LocationSampleTest, JsonRoundTripAndOptionalSpeed) {
  // Leaving out the sixth argument leaves rawSpeed empty, and the key is then omitted from the
  // JSON instead of being written as null.
  const LocationSample withoutSpeed(1.5, -2.25, Date(725000000.5), 8, 12);
  const Json j = withoutSpeed.toJson();
  EXPECT_FALSE(j.contains("rawSpeed"));
  EXPECT_EQ(j, (Json{{"latitude", 1.5},
                     {"longitude", -2.25},
                     {"timestamp", 725000000.5},
                     {"horizontalAccuracy", 8.0},
                     {"altitude", 12.0}}));
  // Going through text as well as the Json value shows that the half second in 725000000.5 is not
  // lost in printing or parsing.
  EXPECT_EQ(LocationSample::fromJson(json::parse(json::dump(j))), withoutSpeed);

  // Absent and zero speed must stay distinct in equality, hash and JSON alike.
  LocationSample stopped = withoutSpeed;
  stopped.rawSpeed = 0;
  EXPECT_NE(stopped, withoutSpeed);
  EXPECT_NE(std::hash<LocationSample>{}(stopped), std::hash<LocationSample>{}(withoutSpeed));
  EXPECT_EQ(stopped.toJson()["rawSpeed"], 0.0);
  EXPECT_EQ(LocationSample::fromJson(stopped.toJson()), stopped);

  // Each pass starts from a fresh copy, so exactly one key is missing and the failure message
  // names it.
  for (const char* key : {"latitude", "longitude", "timestamp", "horizontalAccuracy", "altitude"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(LocationSample::fromJson(missing), JsonDecodingError) << key;
  }
  // An optional key may be absent, but once present it must have the right type.
  Json wrong = j;
  wrong["rawSpeed"] = "fast";
  EXPECT_THROW(LocationSample::fromJson(wrong), JsonDecodingError);
}

TEST(LocationSampleTest, UsableReadings) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const LocationSample good(25.7747, -80.1319, Date(100), 10, 0, 1.2);
  EXPECT_TRUE(good.hasUsableReadings());
  // The limits are inclusive: latitude 90, longitude 180 and an accuracy of 0 all pass, and so
  // does an empty speed.
  EXPECT_TRUE(LocationSample(90, 180, Date(100), 0, nan).hasUsableReadings());  // altitude is not judged

  // Applies one change to a copy of the good sample, so a false result can come from that field
  // alone.
  const auto with = [&](auto change) {
    LocationSample s = good;
    change(s);
    return s.hasUsableReadings();
  };
  EXPECT_FALSE(with([&](LocationSample& s) { s.latitude = nan; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.longitude = inf; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.latitude = 90.5; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.longitude = -181; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.horizontalAccuracy = nan; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.horizontalAccuracy = -1; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.horizontalAccuracy = inf; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.rawSpeed = nan; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.rawSpeed = inf; }));
  EXPECT_FALSE(with([&](LocationSample& s) { s.timestamp = Date(nan); }));
  // A negative speed is the device's "not measured", not a broken reading.
  EXPECT_TRUE(with([&](LocationSample& s) { s.rawSpeed = -1; }));
}

TEST(RestrictedZoneCategoryTest, TextsAndRawValues) {
  struct Row {
    RestrictedZoneCategory category;
    std::string_view raw, name, emoji;
  };
  const Row rows[] = {
      {RestrictedZoneCategory::militaryFacility, "militaryFacility", "Military Facility", "\U0001F6D1"},
      {RestrictedZoneCategory::airportRunway, "airportRunway", "Airport Runway / Airfield", "\u2708\uFE0F"},
      {RestrictedZoneCategory::privateProperty, "privateProperty", "Private Property (No Trespassing)",
       "\u26D4\uFE0F"},
      {RestrictedZoneCategory::dangerousTerrain, "dangerousTerrain", "Hazardous Terrain / Cliff", "\u26A0\uFE0F"},
      {RestrictedZoneCategory::schoolZone, "schoolZone", "School / Minor Protected Area", "\U0001F6B8"},
      {RestrictedZoneCategory::unsafeZone, "unsafeZone", "Community Flagged Unsafe Zone", "\u2623\uFE0F"},
      {RestrictedZoneCategory::custom, "custom", "Restricted Zone", "\U0001F6AB"},
  };
  // Collects the categories in row order, so the table also fixes the order that allCases must
  // return.
  std::vector<RestrictedZoneCategory> order;
  for (const auto& row : rows) {
    order.push_back(row.category);
    EXPECT_EQ(rawValue(row.category), row.raw);
    EXPECT_EQ(displayName(row.category), row.name);
    EXPECT_EQ(badgeEmoji(row.category), row.emoji);
  }
  EXPECT_EQ(allCases<RestrictedZoneCategory>(), order);
  // The selector-carrying badges are two code points.
  EXPECT_EQ(badgeEmoji(RestrictedZoneCategory::airportRunway).size(), 6u);
  // size() counts UTF-8 bytes, not characters. U+1F6AB takes four, while U+2708 and the selector
  // U+FE0F take three each, giving the six above.
  EXPECT_EQ(badgeEmoji(RestrictedZoneCategory::custom).size(), 4u);
}

RestrictedZone zoneAt(double lat, double lon, double radius) {
  return RestrictedZone{"zone-1", "Runway", lat, lon, radius, RestrictedZoneCategory::airportRunway, std::nullopt};
}

TEST(RestrictedZoneTest, BorderIsInside) {
  const double lat = 25.7747, lon = -80.1319;
  const double edgeLat = lat + 0.001;
  // The radius comes from the same function that contains() has to agree with, so the point lies
  // exactly on the border. The next smaller double as radius is then enough to put it outside.
  const double edge = haversineDistanceMeters(lat, lon, edgeLat, lon);
  EXPECT_TRUE(zoneAt(lat, lon, edge).contains(edgeLat, lon));
  EXPECT_FALSE(zoneAt(lat, lon, std::nextafter(edge, 0.0)).contains(edgeLat, lon));

  // A zone of radius zero still holds its own centre, but not a point about a centimetre north.
  // With a NaN latitude no distance can compare as within the radius, so the answer is false.
  const RestrictedZone point = zoneAt(lat, lon, 0);
  EXPECT_TRUE(point.contains(lat, lon));
  EXPECT_FALSE(point.contains(lat + 1e-7, lon));
  EXPECT_FALSE(point.contains(std::numeric_limits<double>::quiet_NaN(), lon));
}

TEST(RestrictedZoneTest, Json) {
  RestrictedZone zone{"z-9", "Base", 10.5, -20.25, 300, RestrictedZoneCategory::militaryFacility, "Fence line"};
  const Json j = zone.toJson();
  EXPECT_EQ(j["category"], "militaryFacility");
  EXPECT_EQ(j["zoneDescription"], "Fence line");
  EXPECT_EQ(RestrictedZone::fromJson(json::parse(json::dump(j))), zone);

  zone.zoneDescription.reset();
  Json bare = zone.toJson();
  EXPECT_FALSE(bare.contains("zoneDescription"));
  EXPECT_EQ(RestrictedZone::fromJson(bare), zone);
  // The two zones differ only in the description, so the hash has to take the optional field into
  // account.
  EXPECT_NE(std::hash<RestrictedZone>{}(zone), std::hash<RestrictedZone>{}(RestrictedZone::fromJson(j)));

  // Category names are matched with case; a capital M makes the value unknown and decoding throws.
  bare["category"] = "MilitaryFacility";
  EXPECT_THROW(RestrictedZone::fromJson(bare), JsonDecodingError);
  // zoneDescription is left out of this list because a zone without it decodes, as shown above.
  for (const char* key : {"id", "name", "latitude", "longitude", "radiusMeters", "category"}) {
    Json missing = zone.toJson();
    missing.erase(key);
    EXPECT_THROW(RestrictedZone::fromJson(missing), JsonDecodingError) << key;
  }
}

}  // namespace
}  // namespace tilora
