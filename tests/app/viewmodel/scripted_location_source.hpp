#pragma once
// A location manager driven by the test: it holds the fixes a script hands
// it and answers the view model's requests by counting them. Delivery is the
// port's own (usable fixes only, the first-fix handler once per cleared
// flag, then the walk-sample handler), after publishing the fix.
#include <deque>

#include "app/viewmodel/view_model_services.hpp"

namespace tilora::app::testing {

class ScriptedLocationSource : public LocationManagerPort {
 public:
  std::optional<LocationFix> last;
  std::optional<double> heading;
  LocationAuthorization authorization = LocationAuthorization::authorizedAlways;
  std::optional<LocationFix> current;
  bool delivered = false;
  bool trackingRealGPS = false;
  int startCount = 0;
  int requestCount = 0;
  int authorizationRequests = 0;
  std::deque<LocationFix> script;

  std::optional<LocationFix> lastLocation() const override { return last; }
  LocationAuthorization authorizationStatus() const override { return authorization; }
  bool hasDeliveredInitialFix() const override { return delivered; }
  void setHasDeliveredInitialFix(bool value) override { delivered = value; }
  void setTrackingRealGPS(bool tracking) override { trackingRealGPS = tracking; }
  void startAuthorizedUpdates(bool) override { ++startCount; }
  void requestWhenInUseAuthorization() override { ++authorizationRequests; }
  std::optional<double> lastHeading() const override { return heading; }
  void startUpdatingLocation() override { ++startCount; }
  std::optional<LocationFix> platformLocation() const override { return current; }
  void requestLocation() override { ++requestCount; }
  void deliverLocation(const LocationFix& fix) override {
    if (fix.horizontalAccuracy >= 0 && HexCoordinate::isUsableWorldCoordinate(fix.coordinate)) last = fix;
    LocationManagerPort::deliverLocation(fix);
  }
  // Plays the next scripted fix; false when the script is done.
  bool deliverNext() {
    if (script.empty()) return false;
    const LocationFix fix = script.front();
    script.pop_front();
    deliverLocation(fix);
    return true;
  }
};

}  // namespace tilora::app::testing
