#pragma once
// Judges whether a location fix is plausible as the next position of a
// person on foot, given the last trusted fix.
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/location/location_sample.hpp"

namespace tilora {

class LocationValidationStatus {
 public:
  struct Valid {
    double speedKmh = 0;
    double distanceMeters = 0;
    bool operator==(const Valid&) const = default;
  };
  struct StationaryJitter {
    double distanceMeters = 0;
    bool operator==(const StationaryJitter&) const = default;
  };
  struct SpeedAnomaly {
    double speedKmh = 0;
    double thresholdKmh = 0;
    bool operator==(const SpeedAnomaly&) const = default;
  };
  struct Teleportation {
    double distanceMeters = 0;
    double timeSeconds = 0;
    double impliedSpeedKmh = 0;
    bool operator==(const Teleportation&) const = default;
  };
  struct RestrictedZone {
    tilora::RestrictedZone zone;
    bool operator==(const RestrictedZone&) const = default;
  };
  struct InsufficientAccuracy {
    double accuracyMeters = 0;
    bool operator==(const InsufficientAccuracy&) const = default;
  };
  // The fix holds numbers that cannot be judged (not finite, out of range,
  // negative accuracy).
  struct InvalidSample {
    bool operator==(const InvalidSample&) const = default;
  };

  using Value =
      std::variant<Valid, StationaryJitter, SpeedAnomaly, Teleportation, RestrictedZone, InsufficientAccuracy,
                   InvalidSample>;

  template <class C>
    requires(!std::is_same_v<std::remove_cvref_t<C>, LocationValidationStatus> && std::is_constructible_v<Value, C &&>)
  LocationValidationStatus(C&& value)  // NOLINT(google-explicit-constructor)
      : value_(std::forward<C>(value)) {}

  const Value& value() const { return value_; }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value_);
  }

  bool operator==(const LocationValidationStatus&) const = default;

 private:
  Value value_;
};

struct LocationValidationResult {
  bool isValid = false;
  LocationValidationStatus status;
  // Measured against the previous fix; 0 where not measured.
  double distanceMeters = 0;
  double timeDeltaSeconds = 0;
  double calculatedSpeedKmh = 0;
  // The movement is jitter, to be smoothed rather than stepped.
  bool isToleratedJitter = false;

  bool operator==(const LocationValidationResult&) const = default;
};

class GPSSpoofDetector {
 public:
  static constexpr double defaultMaxWalkingSpeedKmh = 35;
  static constexpr double defaultStationaryJitterRadiusMeters = 15;
  static constexpr double defaultTeleportationDistanceThresholdMeters = 250;
  static constexpr double defaultTeleportationSpeedKmh = 120;
  static constexpr double defaultMaxAccuracyErrorMeters = 65;
  // A jump longer than the teleport distance within this window is a teleport.
  static constexpr double teleportationWindowSeconds = 5;

  // The settings are stored as given.
  explicit GPSSpoofDetector(double maxWalkingSpeedKmh = defaultMaxWalkingSpeedKmh,
                            double stationaryJitterRadiusMeters = defaultStationaryJitterRadiusMeters,
                            double teleportationDistanceThresholdMeters = defaultTeleportationDistanceThresholdMeters,
                            double teleportationSpeedKmh = defaultTeleportationSpeedKmh,
                            double maxAccuracyErrorMeters = defaultMaxAccuracyErrorMeters,
                            std::vector<RestrictedZone> restrictedZones = {});

  double maxWalkingSpeedKmh;
  double stationaryJitterRadiusMeters;
  double teleportationDistanceThresholdMeters;
  double teleportationSpeedKmh;
  double maxAccuracyErrorMeters;
  std::vector<RestrictedZone> restrictedZones;

  // The verdict on `current` as the move from `previous` (the last trusted
  // fix). `additionalZones` are tried before the detector's own zones, for
  // this call only. Reads the settings only.
  LocationValidationResult validate(const std::optional<LocationSample>& previous, const LocationSample& current,
                                    const std::optional<std::vector<RestrictedZone>>& additionalZones =
                                        std::nullopt) const;

  // The first of the detector's own zones that contains the point.
  std::optional<RestrictedZone> isCoordinateInRestrictedZone(double latitude, double longitude) const;

  static double haversineDistance(double lat1, double lon1, double lat2, double lon2) {
    return haversineDistanceMeters(lat1, lon1, lat2, lon2);
  }
};

}  // namespace tilora
