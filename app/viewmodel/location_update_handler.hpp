#pragma once
// Location fixes turned into game effects: the first-fix handler places the
// home-base candidate or centres the camera; the walk-sample handler runs
// every fix of a real-world walk through the GPS checks and walks accepted
// movement as steps.
#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::location {

// Beyond this many hexes a jump is not walked.
inline constexpr std::int64_t maxWalkedJump = 12;

void handleInitialFix(ViewCoreHost& host, GeoCoordinate coordinate);
void handleWalkSample(ViewCoreHost& host, const LocationSample& sample);

// The driving banner's text for a measured speed.
std::string drivingBanner(double speedKmh);

}  // namespace tilora::app::location
