#pragma once
// One location fix reduced to what the walk checks need, the circles in
// which fixes are refused, and the one distance measure of the walk checks.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/model/geo_coordinate.hpp"

namespace tilora {

// Mean Earth radius of the great-circle distance.
inline constexpr double earthRadiusMeters = 6371000.0;

// Great-circle (haversine) distance in metres between two points given in
// degrees.
double haversineDistanceMeters(double lat1, double lon1, double lat2, double lon2);
double haversineDistanceMeters(GeoCoordinate from, GeoCoordinate to);

// A position fix as the platform's positioning source reports it; the
// application adapts its source to this. A negative speed means the device
// measured none.
struct LocationFix {
  GeoCoordinate coordinate;
  Date timestamp;
  double horizontalAccuracy = 0;
  double altitude = 0;
  double speed = -1;

  bool operator==(const LocationFix&) const = default;
};

struct LocationSample {
  double latitude = 0;
  double longitude = 0;
  Date timestamp;
  // Metres of uncertainty.
  double horizontalAccuracy = 0;
  double altitude = 0;
  // Ground speed in metres per second; absent when the device measured none.
  std::optional<double> rawSpeed;

  LocationSample() = default;
  LocationSample(double latitude, double longitude, Date timestamp, double horizontalAccuracy, double altitude,
                 std::optional<double> rawSpeed = std::nullopt);
  // Takes the fix's numbers unconverted; a negative (or unmeasured) speed
  // becomes an absent rawSpeed.
  explicit LocationSample(const LocationFix& location);

  GeoCoordinate coordinate() const { return {latitude, longitude}; }

  // Whether the numbers can be judged at all: finite coordinates within
  // range, a finite accuracy of 0 or more, a finite time, and a finite speed
  // when one is given. Anything else comes from a broken or forged source.
  bool hasUsableReadings() const;

  Json toJson() const;
  static LocationSample fromJson(const Json& j);

  bool operator==(const LocationSample&) const = default;
};

enum class RestrictedZoneCategory {
  militaryFacility,
  airportRunway,
  privateProperty,
  dangerousTerrain,
  schoolZone,
  unsafeZone,
  custom,
};

template <>
struct EnumTraits<RestrictedZoneCategory> {
  static constexpr std::string_view typeName = "RestrictedZoneCategory";
  static constexpr RawValueCase<RestrictedZoneCategory> cases[] = {
      {RestrictedZoneCategory::militaryFacility, "militaryFacility"},
      {RestrictedZoneCategory::airportRunway, "airportRunway"},
      {RestrictedZoneCategory::privateProperty, "privateProperty"},
      {RestrictedZoneCategory::dangerousTerrain, "dangerousTerrain"},
      {RestrictedZoneCategory::schoolZone, "schoolZone"},
      {RestrictedZoneCategory::unsafeZone, "unsafeZone"},
      {RestrictedZoneCategory::custom, "custom"},
  };
};

std::string_view displayName(RestrictedZoneCategory category);
std::string_view badgeEmoji(RestrictedZoneCategory category);

// A circle on the Earth's surface in which location fixes are refused.
struct RestrictedZone {
  std::string id;
  std::string name;
  double latitude = 0;
  double longitude = 0;
  double radiusMeters = 0;
  RestrictedZoneCategory category = RestrictedZoneCategory::custom;
  std::optional<std::string> zoneDescription;

  // The border counts as inside.
  bool contains(double latitude, double longitude) const;

  Json toJson() const;
  static RestrictedZone fromJson(const Json& j);

  bool operator==(const RestrictedZone&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::LocationSample> {
  std::size_t operator()(const tilora::LocationSample& sample) const noexcept;
};

template <>
struct std::hash<tilora::RestrictedZone> {
  std::size_t operator()(const tilora::RestrictedZone& zone) const noexcept;
};
