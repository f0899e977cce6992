#pragma once
// Camera requests of the view model. It never moves the map itself: it
// publishes a target with a recentre counter, a north-up counter and a pitch
// with its counter, which the map views apply when a counter changes.
#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::camera {

inline constexpr double recenterSpanDegrees = 0.0085;
inline constexpr double minimumPitch = 0;
inline constexpr double maximumPitch = 70;
inline constexpr double toggledPitch = 32;
// Above this the camera counts as tilted (3D).
inline constexpr double pitchedAbove = 5;
inline constexpr const char* pitchPreferenceKey = "tilora.settings.cameraPitch.v1";

// Clamped into 0...70; not a number reads as 0.
double clampPitch(double degrees);
// The pitch the toggle moves to: flat from a tilted camera, else 32.
double toggledPitchFrom(double current);

void recenterCamera(ViewCoreHost& host, GeoCoordinate target, bool preserveZoom);
void resetCameraNorth(ViewCoreHost& host);
void toggleCameraPitch(ViewCoreHost& host);
void setCameraPitch(ViewCoreHost& host, double degrees);
void recenterOnHomeBase(ViewCoreHost& host);
void centerOnUserGPSLocation(ViewCoreHost& host);
// Clears the delivered-fix flag and asks the location feed for a fix as the
// authorisation allows.
void requestLocationFix(LocationManagerPort& location);

}  // namespace tilora::app::camera
