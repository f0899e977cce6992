/*
 * Measures great-circle distances, turns platform fixes into samples, and serialises and hashes
 * both samples and restricted zones. The zone test and the coordinate overload go through the same
 * four-number haversine function, so a change to the formula or the Earth radius moves zone
 * borders too. Readings are stored without checks, whether they come from a fix or from JSON;
 * hasUsableReadings is the separate step that tells whether they can be judged. The two hash
 * functions at the end feed fields one after another through a shared mixing step.
 */
#include "core/location/location_sample.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "core/base/random.hpp"

namespace tilora {

namespace {

// std::sin and std::cos work in radians: 90 degrees becomes about 1.5708.
double sampleRadians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// Haversine formula on a sphere: one degree of latitude along a meridian comes to about 111,195 m.
// A NaN argument gives a NaN distance, for which a comparison such as `<=` is false.
double haversineDistanceMeters(double lat1, double lon1, double lat2, double lon2) {
  const double deltaPhi = sampleRadians(lat2 - lat1);
  const double deltaLambda = sampleRadians(lon2 - lon1);
  const double phi1 = sampleRadians(lat1);
  const double phi2 = sampleRadians(lat2);
  const double sinHalfPhi = std::sin(deltaPhi / 2.0);
  // The longitude difference needs no wrapping at the 180th meridian because the sine is squared
  // below. From 179 to -179 the difference is -358 degrees, and the squared sine of -179 equals
  // that of 1 degree, as for a real gap of 2 degrees.
  const double sinHalfLambda = std::sin(deltaLambda / 2.0);
  // The cosines shrink the longitude part towards the poles: at latitude 60 their product is 0.25,
  // so one degree of longitude spans about half of what it does at the equator.
  const double a = sinHalfPhi * sinHalfPhi + std::cos(phi1) * std::cos(phi2) * sinHalfLambda * sinHalfLambda;
  // Rounding can push `a` just above 1 for antipodal points.
  const double c = 2.0 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1.0 - a)));
  // The central angle `c` runs from 0 to pi, so the longest possible result is half the
  // circumference, about 20,015 km.
  return earthRadiusMeters * c;
}

double haversineDistanceMeters(GeoCoordinate from, GeoCoordinate to) {
  return haversineDistanceMeters(from.latitude, from.longitude, to.latitude, to.longitude);
}

// ---------------------------------------------------------------------------
// LocationSample

LocationSample::LocationSample(double latitude, double longitude, Date timestamp, double horizontalAccuracy,
                               double altitude, std::optional<double> rawSpeed)
    : latitude(latitude),
      longitude(longitude),
      timestamp(timestamp),
      horizontalAccuracy(horizontalAccuracy),
      altitude(altitude),
      rawSpeed(rawSpeed) {}

// A speed of 0 is kept as a real measurement, which is why the test is `>=`. A NaN speed fails the
// comparison and also becomes absent, while positive infinity is kept and later refused by
// hasUsableReadings.
LocationSample::LocationSample(const LocationFix& location)
    : LocationSample(location.coordinate.latitude, location.coordinate.longitude, location.timestamp,
                     location.horizontalAccuracy, location.altitude,
                     location.speed >= 0 ? std::optional<double>(location.speed) : std::nullopt) {}

// Altitude is not looked at, so a sample with a NaN altitude can still pass; the distance formula
// doesn't use it either.
bool LocationSample::hasUsableReadings() const {
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || !coordinate().isValid()) return false;
  if (!std::isfinite(horizontalAccuracy) || horizontalAccuracy < 0) return false;
  if (!std::isfinite(timestamp.secondsSinceReferenceDate)) return false;
  // An absent speed is no reason for refusal; a given one must be finite.
  return !rawSpeed || std::isfinite(*rawSpeed);
}

// The keys must stay spelled as in fromJson, or saved samples no longer read back.
Json LocationSample::toJson() const {
  Json j = Json::object();
  json::put(j, "latitude", latitude);
  json::put(j, "longitude", longitude);
  json::put(j, "timestamp", timestamp);
  json::put(j, "horizontalAccuracy", horizontalAccuracy);
  json::put(j, "altitude", altitude);
  json::put(j, "rawSpeed", rawSpeed);
  return j;
}

// Only rawSpeed is read as optional. Ranges are not checked here, so call hasUsableReadings before
// judging a sample that was read back.
LocationSample LocationSample::fromJson(const Json& j) {
  json::requireObject(j, "LocationSample");
  return LocationSample(json::require<double>(j, "latitude"), json::require<double>(j, "longitude"),
                        json::require<Date>(j, "timestamp"), json::require<double>(j, "horizontalAccuracy"),
                        json::require<double>(j, "altitude"), json::optional<double>(j, "rawSpeed"));
}

// ---------------------------------------------------------------------------
// RestrictedZoneCategory

std::string_view displayName(RestrictedZoneCategory category) {
  // The returned views point at string literals and therefore stay valid for the whole run.
  switch (category) {
    case RestrictedZoneCategory::militaryFacility:
      return "Military Facility";
    case RestrictedZoneCategory::airportRunway:
      return "Airport Runway / Airfield";
    case RestrictedZoneCategory::privateProperty:
      return "Private Property (No Trespassing)";
    case RestrictedZoneCategory::dangerousTerrain:
      return "Hazardous Terrain / Cliff";
    case RestrictedZoneCategory::schoolZone:
      return "School / Minor Protected Area";
    case RestrictedZoneCategory::unsafeZone:
      return "Community Flagged Unsafe Zone";
    case RestrictedZoneCategory::custom:
      return "Restricted Zone";
  }
  // Reached only by a value outside the listed enumerators, such as one cast from an integer.
  return {};
}

std::string_view badgeEmoji(RestrictedZoneCategory category) {
  switch (category) {
    case RestrictedZoneCategory::militaryFacility:
      return "\U0001F6D1";
    case RestrictedZoneCategory::airportRunway:
      // U+FE0F asks for the emoji form of the symbol before it, which could otherwise be drawn as
      // plain text.
      return "\u2708\uFE0F";
    case RestrictedZoneCategory::privateProperty:
      return "\u26D4\uFE0F";
    case RestrictedZoneCategory::dangerousTerrain:
      return "\u26A0\uFE0F";
    case RestrictedZoneCategory::schoolZone:
      return "\U0001F6B8";
    case RestrictedZoneCategory::unsafeZone:
      return "\u2623\uFE0F";
    case RestrictedZoneCategory::custom:
      return "\U0001F6AB";
  }
  return {};
}

// ---------------------------------------------------------------------------
// RestrictedZone

bool RestrictedZone::contains(double pointLatitude, double pointLongitude) const {
  // With a radius of 0 only the centre itself matches, and with a negative or NaN radius nothing
  // does.
  return haversineDistanceMeters(latitude, longitude, pointLatitude, pointLongitude) <= radiusMeters;
}

Json RestrictedZone::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id);
  json::put(j, "name", name);
  json::put(j, "latitude", latitude);
  json::put(j, "longitude", longitude);
  json::put(j, "radiusMeters", radiusMeters);
  json::put(j, "category", category);
  json::put(j, "zoneDescription", zoneDescription);
  return j;
}

RestrictedZone RestrictedZone::fromJson(const Json& j) {
  json::requireObject(j, "RestrictedZone");
  // The values fill the struct by position, so their order must follow the field declarations;
  // swapping two of the doubles would still compile.
  return RestrictedZone{json::require<std::string>(j, "id"),
                        json::require<std::string>(j, "name"),
                        json::require<double>(j, "latitude"),
                        json::require<double>(j, "longitude"),
                        json::require<double>(j, "radiusMeters"),
                        json::require<RestrictedZoneCategory>(j, "category"),
                        json::optional<std::string>(j, "zoneDescription")};
}

}  // namespace tilora

namespace {
std::uint64_t mixedDouble(std::uint64_t h, double value) {
  return tilora::splitMix64(h ^ std::hash<double>{}(value));
}
}  // namespace

// Covers the same fields as the defaulted `==`; a field added to the struct belongs here as well,
// or samples that differ only there will collide.
std::size_t std::hash<tilora::LocationSample>::operator()(const tilora::LocationSample& s) const noexcept {
  std::uint64_t h = 0x4C6F634Cull;
  h = mixedDouble(h, s.latitude);
  h = mixedDouble(h, s.longitude);
  h = mixedDouble(h, s.timestamp.secondsSinceReferenceDate);
  h = mixedDouble(h, s.horizontalAccuracy);
  h = mixedDouble(h, s.altitude);
  // Presence is mixed in before the value, so an absent speed and a measured speed of 0 take
  // different paths.
  h = tilora::splitMix64(h ^ (s.rawSpeed ? 1u : 0u));
  if (s.rawSpeed) h = mixedDouble(h, *s.rawSpeed);
  return static_cast<std::size_t>(h);
}

// std::hash is only required to be stable within one run of the program, so the result must not be
// saved.
std::size_t std::hash<tilora::RestrictedZone>::operator()(const tilora::RestrictedZone& z) const noexcept {
  std::hash<std::string> text;
  std::uint64_t h = tilora::splitMix64(text(z.id));
  h = tilora::splitMix64(h ^ text(z.name));
  h = mixedDouble(h, z.latitude);
  h = mixedDouble(h, z.longitude);
  h = mixedDouble(h, z.radiusMeters);
  h = tilora::splitMix64(h ^ static_cast<std::uint64_t>(z.category));
  // The added 1 separates a description whose text hashes to 0 from an absent description, which
  // contributes 0.
  h = tilora::splitMix64(h ^ (z.zoneDescription ? text(*z.zoneDescription) + 1 : 0));
  return static_cast<std::size_t>(h);
}
