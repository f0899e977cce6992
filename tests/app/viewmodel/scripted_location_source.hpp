#pragma once
// A location feed driven by the test: it holds the fixes a script hands it
// and answers the view model's requests by counting them. Delivery behaves
// like the walk location manager's: usable fixes only, the first-fix
// callback once per cleared flag, then the walk-sample callback.
#include <deque>
#include <functional>

#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::testing {

class ScriptedLocationSource : public LocationSource {
 public:
  std::optional<LocationFix> last;
  std::optional<double> heading;
  Authorization authorization = Authorization::authorizedAlways;
  std::optional<LocationFix> current;
  bool hasDeliveredInitialFix = false;
  bool trackingRealGPS = false;
  int startCount = 0;
  int requestCount = 0;
  int authorizationRequests = 0;
  std::function<void(GeoCoordinate)> onInitialFix;
  std::function<void(const LocationFix&)> onWalkSample;
  std::deque<LocationFix> script;

  std::optional<LocationFix> lastLocation() const override { return last; }
  std::optional<double> lastHeading() const override { return heading; }
  Authorization authorizationStatus() const override { return authorization; }
  void setHasDeliveredInitialFix(bool delivered) override { hasDeliveredInitialFix = delivered; }
  void setTrackingRealGPS(bool tracking) override { trackingRealGPS = tracking; }
  void startUpdatingLocation() override { ++startCount; }
  std::optional<LocationFix> currentLocation() const override { return current; }
  void requestLocation() override { ++requestCount; }
  void requestWhenInUseAuthorization() override { ++authorizationRequests; }

  void deliverLocation(const LocationFix& fix) override {
    if (fix.horizontalAccuracy < 0 || !HexCoordinate::isUsableWorldCoordinate(fix.coordinate)) return;
    last = fix;
    if (!hasDeliveredInitialFix) {
      hasDeliveredInitialFix = true;
      if (onInitialFix) onInitialFix(fix.coordinate);
    }
    if (onWalkSample) onWalkSample(fix);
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
