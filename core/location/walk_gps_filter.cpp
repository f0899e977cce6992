/*
 * Decides for each GPS fix whether a walk may use it, and at which position. evaluate() has the
 * spoof detector judge the fix against the last accepted one, then turns the verdict into a
 * rejection, a smoothed jitter position or a plain acceptance. The last accepted sample and the
 * smoothed position carry over between calls, so fixes must arrive in order. Rejections leave that
 * state untouched.
 */
#include "core/location/walk_gps_filter.hpp"

namespace tilora {

const LocationValidationResult& StrideGPSFilterDecision::validation() const {
  // The explicit reference return type matters: without it the lambda would return a copy and the
  // method a dangling reference. The result lives as long as the decision.
  return std::visit([](const auto& c) -> const LocationValidationResult& { return c.validation; }, value_);
}

// An accepted fix gives its raw position, jitter the smoothed one, and every rejection nullopt.
std::optional<GeoCoordinate> StrideGPSFilterDecision::coordinate() const {
  if (const auto* accepted = as<Accepted>()) return GeoCoordinate{accepted->latitude, accepted->longitude};
  if (const auto* jitter = as<ToleratedJitter>()) return GeoCoordinate{jitter->latitude, jitter->longitude};
  return std::nullopt;
}

StrideGPSFilter::StrideGPSFilter(double jitterSmoothingAlpha) {
  // Written as a negated > so that NaN also lands on the minimum; a <= test would let it through
  // to the last branch.
  if (!(jitterSmoothingAlpha > minimumJitterSmoothingAlpha)) {
    jitterSmoothingAlpha_ = minimumJitterSmoothingAlpha;
  } else if (jitterSmoothingAlpha >= maximumJitterSmoothingAlpha) {
    jitterSmoothingAlpha_ = maximumJitterSmoothingAlpha;
  } else {
    jitterSmoothingAlpha_ = jitterSmoothingAlpha;
  }
}

StrideGPSFilterDecision StrideGPSFilter::evaluate(const LocationSample& sample, const GPSSpoofDetector& spoofDetector,
                                                  const std::optional<std::vector<RestrictedZone>>& additionalZones,
                                                  bool enforceVelocityFilter) {
  const LocationValidationResult v = spoofDetector.validate(lastAcceptedSample_, sample, additionalZones);

  if (!v.isValid) {
    const auto& status = v.status;
    if (const auto* zone = status.as<LocationValidationStatus::RestrictedZone>()) {
      return StrideGPSFilterDecision::RejectedRestrictedZone{zone->zone, v};
    }
    if (const auto* accuracy = status.as<LocationValidationStatus::InsufficientAccuracy>()) {
      return StrideGPSFilterDecision::RejectedAccuracy{accuracy->accuracyMeters, v};
    }
    if (status.as<LocationValidationStatus::InvalidSample>()) {
      return StrideGPSFilterDecision::RejectedInvalidSample{v};
    }
    if (const auto* speed = status.as<LocationValidationStatus::SpeedAnomaly>()) {
      if (enforceVelocityFilter) return StrideGPSFilterDecision::RejectedSpeed{speed->speedKmh, v};
    } else if (status.as<LocationValidationStatus::Teleportation>()) {
      if (enforceVelocityFilter) return StrideGPSFilterDecision::RejectedTeleport{v};
    }
    // Without enforcement a speed or teleport verdict is accepted below,
    // verdict attached.
  } else if (enforceVelocityFilter && sample.rawSpeed && *sample.rawSpeed >= 0) {
    // The device's own speed catches a vehicle whose fixes move little.
    const double rawKmh = *sample.rawSpeed * 3.6;
    // 3.6 turns metres per second into km/h, so a raw speed of 5 counts as 18. A speed exactly at
    // the limit passes.
    if (rawKmh > spoofDetector.maxWalkingSpeedKmh) {
      // The detector found the fix valid, so its verdict is rebuilt as a speed anomaly to agree
      // with the rejection, keeping the measured distance and time.
      LocationValidationResult replaced{false,
                                        LocationValidationStatus::SpeedAnomaly{rawKmh, spoofDetector.maxWalkingSpeedKmh},
                                        v.distanceMeters,
                                        v.timeDeltaSeconds,
                                        rawKmh,
                                        false};
      return StrideGPSFilterDecision::RejectedSpeed{rawKmh, std::move(replaced)};
    }
  }

  if (v.isToleratedJitter) {
    // Moves the base a fraction of the way to the fix: with a factor of 0.25, base 10 and fix 14
    // give 11, and a second fix at 14 gives 11.75. With neither a smoothed nor a trusted value,
    // the fix itself is returned.
    const auto smooth = [this](std::optional<double> smoothed, std::optional<double> trusted, double fix) {
      const double base = smoothed ? *smoothed : trusted ? *trusted : fix;
      return base + jitterSmoothingAlpha_ * (fix - base);
    };
    const std::optional<double> trustedLatitude =
        lastAcceptedSample_ ? std::optional<double>(lastAcceptedSample_->latitude) : std::nullopt;
    const std::optional<double> trustedLongitude =
        lastAcceptedSample_ ? std::optional<double>(lastAcceptedSample_->longitude) : std::nullopt;
    smoothedLatitude_ = smooth(smoothedLatitude_, trustedLatitude, sample.latitude);
    smoothedLongitude_ = smooth(smoothedLongitude_, trustedLongitude, sample.longitude);
    // trust() is not called here, so the next fix is still measured from the last accepted sample
    // and small drifts add up against it.
    return StrideGPSFilterDecision::ToleratedJitter{*smoothedLatitude_, *smoothedLongitude_, v};
  }

  trust(sample);
  return StrideGPSFilterDecision::Accepted{sample.latitude, sample.longitude, v};
}

// Skips the detector entirely; a sample without usable readings changes nothing.
void StrideGPSFilter::acceptConfirmedStep(const LocationSample& sample) {
  if (sample.hasUsableReadings()) trust(sample);
}

void StrideGPSFilter::reset(const std::optional<LocationSample>& initialSample) {
  if (initialSample && initialSample->hasUsableReadings()) {
    trust(*initialSample);
  } else {
    // All three go together; a leftover smoothed value would pull the next jitter towards the old
    // place.
    lastAcceptedSample_.reset();
    smoothedLatitude_.reset();
    smoothedLongitude_.reset();
  }
}

// Restarting the smoothed position at the trusted fix makes later jitter smooth from there.
void StrideGPSFilter::trust(const LocationSample& sample) {
  lastAcceptedSample_ = sample;
  smoothedLatitude_ = sample.latitude;
  smoothedLongitude_ = sample.longitude;
}

}  // namespace tilora
