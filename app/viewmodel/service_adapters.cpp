// The adapters of service_adapters.hpp.
#include "app/viewmodel/service_adapters.hpp"

namespace tilora::app {

// The callbacks capture this, so the adapter must stay at one address while the manager lives.
StrideLocationAdapter::StrideLocationAdapter(std::unique_ptr<StrideLocationManager> manager)
    : manager_(std::move(manager)) {
  // The manager calls back on the GUI thread, after it stored the fix.
  manager_->onInitialLocationFix = [this](GeoCoordinate) {
    // Set before the port's callback runs, so a handler that asks hasDeliveredInitialFix gets
    // true, and set even when no handler is installed.
    delivered_ = true;
    if (onInitialLocationFix && manager_->lastLocation()) onInitialLocationFix(*manager_->lastLocation());
  };
  manager_->onLocationEnteredHexSample = [this](const LocationSample& current, const std::optional<LocationSample>&) {
    if (onLocationEnteredHexSample) onLocationEnteredHexSample(current);
  };
  manager_->onReplayEnded = [this] {
    if (onReplayEnded) onReplayEnded();
  };
}

// Both authorized values become authorizedAlways, so users of the port cannot tell them apart.
LocationAuthorization StrideLocationAdapter::authorizationStatus() const {
  switch (manager_->authorizationStatus()) {
    case LocationAuthorizationStatus::notDetermined: return LocationAuthorization::notDetermined;
    case LocationAuthorizationStatus::restricted: return LocationAuthorization::restricted;
    case LocationAuthorizationStatus::denied: return LocationAuthorization::denied;
    case LocationAuthorizationStatus::authorizedAlways:
    case LocationAuthorizationStatus::authorizedWhenInUse: return LocationAuthorization::authorizedAlways;
  }
  return LocationAuthorization::denied;
}

// Passing true marks the fix as delivered but does not cancel a reset already pending.
void StrideLocationAdapter::setHasDeliveredInitialFix(bool delivered) {
  delivered_ = delivered;
  if (!delivered) resetPending_ = true;
}

void StrideLocationAdapter::setTrackingRealGPS(bool tracking) {
  // Tracking starts with the next start call; stopping is at once.
  if (!tracking) manager_->stopTracking();
}

void StrideLocationAdapter::startAuthorizedUpdates(bool requestImmediateFix) {
  // The exchange stands first so that it runs even when requestImmediateFix is true; swapped, the
  // short circuit would leave the flag set for a later start. With a reset pending and false
  // passed, this call sends true and the next sends false.
  manager_->requestPermissionAndStart(std::exchange(resetPending_, false) || requestImmediateFix);
}

void StrideLocationAdapter::requestWhenInUseAuthorization() {
  manager_->requestPermissionAndStart(std::exchange(resetPending_, false));
}

// Leaves resetPending_ alone, so a pending reset waits for startAuthorizedUpdates or
// requestWhenInUseAuthorization.
void StrideLocationAdapter::startUpdatingLocation() { manager_->requestPermissionAndStart(false); }

void StrideLocationAdapter::requestLocation() { manager_->requestPermissionAndStart(false); }

void StrideLocationAdapter::requestPermissionAndStart(bool resetInitialFix) {
  if (resetInitialFix) delivered_ = false;
  // The explicit argument settles the matter, so an older pending reset is dropped even when false
  // is passed.
  resetPending_ = false;
  manager_->requestPermissionAndStart(resetInitialFix);
}

}  // namespace tilora::app
