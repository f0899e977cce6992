/*
 * Judges a position fix first on its own and then against the fix before it. The first check that
 * objects settles the answer, so their order decides which status a caller sees when several
 * apply. Speed and distance are measured only when a usable previous fix is given. The detector
 * stores no fix between calls; the caller passes the previous one in.
 */
#include "core/location/gps_spoof_detector.hpp"

#include <algorithm>

namespace tilora {

namespace {

// The zeros stand for distance, time and speed, which are not yet measured when a fix is refused
// here.
LocationValidationResult refused(LocationValidationStatus status) {
  return LocationValidationResult{false, std::move(status), 0, 0, 0, false};
}

// The result points into `zones`, so it must not outlive that vector. Where zones overlap, the
// earlier one in the list wins.
const RestrictedZone* firstContaining(const std::vector<RestrictedZone>& zones, const LocationSample& sample) {
  for (const auto& zone : zones) {
    if (zone.contains(sample.latitude, sample.longitude)) return &zone;
  }
  return nullptr;
}

}  // namespace

GPSSpoofDetector::GPSSpoofDetector(double maxWalkingSpeedKmh, double stationaryJitterRadiusMeters,
                                   double teleportationDistanceThresholdMeters, double teleportationSpeedKmh,
                                   double maxAccuracyErrorMeters, std::vector<RestrictedZone> restrictedZones)
    : maxWalkingSpeedKmh(maxWalkingSpeedKmh),
      stationaryJitterRadiusMeters(stationaryJitterRadiusMeters),
      teleportationDistanceThresholdMeters(teleportationDistanceThresholdMeters),
      teleportationSpeedKmh(teleportationSpeedKmh),
      maxAccuracyErrorMeters(maxAccuracyErrorMeters),
      restrictedZones(std::move(restrictedZones)) {}

LocationValidationResult GPSSpoofDetector::validate(const std::optional<LocationSample>& previous,
                                                    const LocationSample& current,
                                                    const std::optional<std::vector<RestrictedZone>>& additionalZones)
    const {
  // A not-a-number fix would pass every comparison below and be trusted.
  if (!current.hasUsableReadings()) return refused(LocationValidationStatus::InvalidSample{});

  if (current.horizontalAccuracy > maxAccuracyErrorMeters) {
    return refused(LocationValidationStatus::InsufficientAccuracy{current.horizontalAccuracy});
  }

  // The caller's zones come first, so a fix inside both kinds reports the caller's zone.
  if (additionalZones) {
    if (const auto* zone = firstContaining(*additionalZones, current)) {
      return refused(LocationValidationStatus::RestrictedZone{*zone});
    }
  }
  if (const auto* zone = firstContaining(restrictedZones, current)) {
    return refused(LocationValidationStatus::RestrictedZone{*zone});
  }

  // A reference that cannot be measured from is no reference at all.
  if (!previous || !previous->hasUsableReadings()) {
    return LocationValidationResult{true, LocationValidationStatus::Valid{0, 0}, 0, 0, 0, false};
  }

  const double d = haversineDistanceMeters(previous->latitude, previous->longitude, current.latitude,
                                           current.longitude);
  // The floor keeps equal or backward timestamps from giving a zero or negative divisor: 10 m with
  // no time passed counts as 36,000 km/h.
  const double dt = std::max(current.timestamp.secondsSince(previous->timestamp), 0.001);
  const double v = d / dt * 3.6;

  // This must precede the speed checks, since a small drift over a short time looks fast: 3 m in
  // 0.1 s is 108 km/h.
  if (d <= stationaryJitterRadiusMeters) {
    return LocationValidationResult{true, LocationValidationStatus::StationaryJitter{d}, d, dt, v, true};
  }
  // Tested before the walking limit, so a speed above both limits is reported as teleportation.
  if ((d > teleportationDistanceThresholdMeters && dt <= teleportationWindowSeconds) || v >= teleportationSpeedKmh) {
    return LocationValidationResult{false, LocationValidationStatus::Teleportation{d, dt, v}, d, dt, v, false};
  }
  if (v > maxWalkingSpeedKmh) {
    return LocationValidationResult{false, LocationValidationStatus::SpeedAnomaly{v, maxWalkingSpeedKmh}, d, dt, v,
                                    false};
  }
  return LocationValidationResult{true, LocationValidationStatus::Valid{v, d}, d, dt, v, false};
}

// Looks only at the detector's own zones, not at those passed to `validate`.
std::optional<RestrictedZone> GPSSpoofDetector::isCoordinateInRestrictedZone(double latitude,
                                                                            double longitude) const {
  for (const auto& zone : restrictedZones) {
    if (zone.contains(latitude, longitude)) return zone;
  }
  return std::nullopt;
}

}  // namespace tilora
