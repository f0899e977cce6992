/*
 * Turns offsets in metres and seconds into location samples and zones around one origin, so walk
 * checks can be written as distances. Samples and zones go through the same conversion, so their
 * positions agree with each other. A status can also be turned into a short name for comparison.
 */
#pragma once
// Samples placed by metres around a fixed point, for the walk checks.
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "core/location/gps_spoof_detector.hpp"
#include "core/location/location_sample.hpp"

namespace tilora::location_test {

inline constexpr double originLatitude = 25.7747;
inline constexpr double originLongitude = -80.1319;
inline constexpr double startTime = 725000000;

inline double metersPerDegreeLatitude() { return earthRadiusMeters * std::numbers::pi / 180.0; }

// A fix `north` and `east` metres from the origin, `seconds` after the start.
inline LocationSample sampleAt(double north, double east, double seconds, double accuracy = 5,
                               std::optional<double> rawSpeed = std::nullopt) {
  const double lat = originLatitude + north / metersPerDegreeLatitude();
  // A degree of longitude shrinks with the cosine of the latitude, here about 0.90. The origin's
  // cosine serves for every sample, so east offsets are exact only near the origin.
  const double lon =
      originLongitude + east / (metersPerDegreeLatitude() * std::cos(originLatitude * std::numbers::pi / 180.0));
  return LocationSample(lat, lon, Date(startTime + seconds), accuracy, 2.0, rawSpeed);
}

inline RestrictedZone zoneAround(std::string id, double north, double east, double radius,
                                 RestrictedZoneCategory category = RestrictedZoneCategory::schoolZone) {
  const LocationSample centre = sampleAt(north, east, 0);
  return RestrictedZone{std::move(id), "Zone", centre.latitude, centre.longitude, radius, category, std::nullopt};
}

// Each alternative is tried in turn and whatever is left becomes "invalidSample", so a new
// alternative needs its own line here.
inline std::string statusName(const LocationValidationStatus& status) {
  using S = LocationValidationStatus;
  if (status.as<S::Valid>()) return "valid";
  if (status.as<S::StationaryJitter>()) return "stationaryJitter";
  if (status.as<S::SpeedAnomaly>()) return "speedAnomaly";
  if (status.as<S::Teleportation>()) return "teleportation";
  if (status.as<S::RestrictedZone>()) return "restrictedZone";
  if (status.as<S::InsufficientAccuracy>()) return "insufficientAccuracy";
  return "invalidSample";
}

}  // namespace tilora::location_test
