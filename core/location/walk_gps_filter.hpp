#pragma once
// Sits between the device's location fixes and the walk rules: accepts a fix
// as the new trusted position, smooths jitter, or rejects the fix.
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/location/gps_spoof_detector.hpp"
#include "core/location/location_sample.hpp"

namespace tilora {

class StrideGPSFilterDecision {
 public:
  // The fix is the new trusted position.
  struct Accepted {
    double latitude = 0;
    double longitude = 0;
    LocationValidationResult validation;
    bool operator==(const Accepted&) const = default;
  };
  // Jitter: the smoothed position moved to (latitude, longitude); the trusted
  // position stayed.
  struct ToleratedJitter {
    double latitude = 0;
    double longitude = 0;
    LocationValidationResult validation;
    bool operator==(const ToleratedJitter&) const = default;
  };
  struct RejectedSpeed {
    double speedKmh = 0;
    LocationValidationResult validation;
    bool operator==(const RejectedSpeed&) const = default;
  };
  struct RejectedTeleport {
    LocationValidationResult validation;
    bool operator==(const RejectedTeleport&) const = default;
  };
  struct RejectedRestrictedZone {
    RestrictedZone zone;
    LocationValidationResult validation;
    bool operator==(const RejectedRestrictedZone&) const = default;
  };
  struct RejectedAccuracy {
    double accuracyMeters = 0;
    LocationValidationResult validation;
    bool operator==(const RejectedAccuracy&) const = default;
  };
  // The fix holds numbers that cannot be judged.
  struct RejectedInvalidSample {
    LocationValidationResult validation;
    bool operator==(const RejectedInvalidSample&) const = default;
  };

  using Value = std::variant<Accepted, ToleratedJitter, RejectedSpeed, RejectedTeleport, RejectedRestrictedZone,
                             RejectedAccuracy, RejectedInvalidSample>;

  template <class C>
    requires(!std::is_same_v<std::remove_cvref_t<C>, StrideGPSFilterDecision> && std::is_constructible_v<Value, C &&>)
  StrideGPSFilterDecision(C&& value)  // NOLINT(google-explicit-constructor)
      : value_(std::forward<C>(value)) {}

  const Value& value() const { return value_; }
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value_);
  }

  // The detector's verdict that every decision carries.
  const LocationValidationResult& validation() const;
  // The position of an accepted fix or of the smoothed jitter; absent for
  // every rejection.
  std::optional<GeoCoordinate> coordinate() const;

  bool operator==(const StrideGPSFilterDecision&) const = default;

 private:
  Value value_;
};

class StrideGPSFilter {
 public:
  static constexpr double minimumJitterSmoothingAlpha = 0.05;
  static constexpr double maximumJitterSmoothingAlpha = 1.0;

  // The weight is clamped into [0.05, 1.0]; not a number reads as 0.05.
  explicit StrideGPSFilter(double jitterSmoothingAlpha);

  const std::optional<LocationSample>& lastAcceptedSample() const { return lastAcceptedSample_; }
  std::optional<double> smoothedLatitude() const { return smoothedLatitude_; }
  std::optional<double> smoothedLongitude() const { return smoothedLongitude_; }
  double jitterSmoothingAlpha() const { return jitterSmoothingAlpha_; }

  // `enforceVelocityFilter` makes speed and teleport verdicts binding; zone,
  // accuracy and unusable-sample rejections always are.
  StrideGPSFilterDecision evaluate(const LocationSample& sample, const GPSSpoofDetector& spoofDetector,
                                   const std::optional<std::vector<RestrictedZone>>& additionalZones,
                                   bool enforceVelocityFilter);

  // The fix was taken as a move into another hex: measure from it next.
  // A sample with unusable readings is ignored.
  void acceptConfirmedStep(const LocationSample& sample);

  // Trusts `initialSample`, or nothing when none (or an unusable one) is given.
  void reset(const std::optional<LocationSample>& initialSample = std::nullopt);

 private:
  void trust(const LocationSample& sample);

  std::optional<LocationSample> lastAcceptedSample_;
  std::optional<double> smoothedLatitude_;
  std::optional<double> smoothedLongitude_;
  double jitterSmoothingAlpha_;
};

}  // namespace tilora
