#pragma once
// A latitude/longitude pair in degrees, latitude first.
namespace tilora {

struct GeoCoordinate {
  double latitude = 0;
  double longitude = 0;

  // Latitude within +-90 and longitude within +-180 degrees; a pair holding a
  // not-a-number value fails the test.
  constexpr bool isValid() const {
    return latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0;
  }

  constexpr bool operator==(const GeoCoordinate&) const = default;
};

}  // namespace tilora
