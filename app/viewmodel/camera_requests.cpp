// Camera requests: recentre, north up, pitch, home base and GPS centring.
#include "app/viewmodel/camera_requests.hpp"

#include <cmath>

#include "app/viewmodel/home_base_placement.hpp"

namespace tilora::app::camera {

// Publishes camera state on the host and bumps a counter for each kind of request. Both kinds of
// centring end in recenterCamera, which passes the target through the coordinate sanitizer first.
// Both pitch entry points end in applyPitch, one through the toggle rule and one through the
// clamp. GPS centring uses the last fix when it is usable; otherwise it leaves a pending flag and
// asks the location feed for a fix.
double clampPitch(double degrees) {
  // NaN compares false with everything, so without this test the result would hang on the argument
  // order of min and max below.
  if (std::isnan(degrees)) return minimumPitch;
  return std::min(maximumPitch, std::max(minimumPitch, degrees));
}

// The comparison is strict: a pitch of 5 counts as flat and goes to 32, while 5.1 goes to 0. Since
// 32 lies above the threshold and 0 below it, repeated toggles alternate.
double toggledPitchFrom(double current) { return current > pitchedAbove ? 0.0 : toggledPitch; }

void recenterCamera(ViewCoreHost& host, GeoCoordinate target, bool preserveZoom) {
  const GeoCoordinate sanitized =
      HexCoordinate::sanitizedWorldCoordinate(target, placement::defaultFallbackAnchorCoordinate());
  // The zoom flag and the target are stored before the counter moves, because the views act on the
  // counter and would otherwise pair it with the previous request's values.
  host.setCameraPreserveZoomOnRecenter(preserveZoom);
  host.setCameraTargetCoordinate(sanitized);
  host.bumpCameraRecenterTrigger();
  // The span is fixed; the zoom is kept by the map view through the flag.
  host.setCameraPosition(MapCameraPosition{sanitized, recenterSpanDegrees, recenterSpanDegrees});
}

void resetCameraNorth(ViewCoreHost& host) { host.bumpCameraResetNorthTrigger(); }

namespace {

void applyPitch(ViewCoreHost& host, double pitch) {
  host.setPreferredCameraPitch(pitch);
  host.storeCameraPitch(pitch);
  // Uses the same threshold as toggledPitchFrom, so a camera the HUD shows as pitched is one the
  // next toggle lays flat.
  host.setCameraHUDPitched(pitch > pitchedAbove);
  host.bumpCameraPitchToggleTrigger();
}

}  // namespace

void toggleCameraPitch(ViewCoreHost& host) { applyPitch(host, toggledPitchFrom(host.preferredCameraPitch())); }

void setCameraPitch(ViewCoreHost& host, double degrees) { applyPitch(host, clampPitch(degrees)); }

void recenterOnHomeBase(ViewCoreHost& host) {
  const PlayerState player = host.localPlayer();
  // Looking at the base and following a walk exclude each other here; centerOnUserGPSLocation
  // turns following on again.
  if (player.activeStride) host.setCameraFollowingStride(false);
  // During placement the candidate tile stands in for the stored base, so the camera goes to the
  // tile being chosen.
  const HexCoordinate hex = host.isPlacingHomeBase() ? host.candidateHomeBaseHex() : player.homeBaseCoordinate;
  recenterCamera(host, hex.centerCoordinate(host.anchorCoordinate()), false);
}

void requestLocationFix(LocationManagerPort& location) {
  location.setHasDeliveredInitialFix(false);
  location.setTrackingRealGPS(true);
  switch (location.authorizationStatus()) {
    case LocationAuthorization::authorizedAlways: {
      location.startUpdatingLocation();
      const std::optional<LocationFix> current = location.platformLocation();
      // A negative horizontal accuracy marks a Core Location fix as invalid. A usable fix at hand
      // is delivered at once; otherwise a single request goes out besides the continuous updates.
      if (current && current->horizontalAccuracy >= 0 && HexCoordinate::isUsableWorldCoordinate(current->coordinate)) {
        location.deliverLocation(*current);
      } else {
        location.requestLocation();
      }
      break;
    }
    case LocationAuthorization::notDetermined:
      location.requestWhenInUseAuthorization();
      break;
    default:
      // Denied or restricted: the pending centring waits for a later fix.
      break;
  }
}

void centerOnUserGPSLocation(ViewCoreHost& host) {
  host.selectionHaptic();
  const PlayerState player = host.localPlayer();
  const bool walking = player.activeStride.has_value();
  if (walking) {
    host.setCameraFollowingStride(true);
    host.setStatusBanner("📍 GPS Follow Locked");
  }
  const std::optional<LocationFix> fix = host.location().lastLocation();
  if (fix && HexCoordinate::isUsableWorldCoordinate(fix->coordinate)) {
    host.setPendingCenterOnUserGPS(false);
    if (host.isPlacingHomeBase()) {
      // The hand-picked mark is dropped before the move, so the candidate no longer counts as the
      // player's own pick when it is re-anchored to the fix.
      host.setHasUserManuallyPickedHomeBaseCandidate(false);
      placement::reanchorPlacement(host, fix->coordinate);
      host.bumpStateVersion();
    }
    recenterCamera(host, fix->coordinate, walking);
    return;
  }
  // Set before the request, because requestLocationFix can deliver a fix within the same call and
  // the flag has to be up by then.
  host.setPendingCenterOnUserGPS(true);
  // Until the fix comes, a walking player is shown the walk's current tile with the zoom kept.
  if (walking) recenterCamera(host, player.activeStride->currentTile.centerCoordinate(host.anchorCoordinate()), true);
  requestLocationFix(host.location());
}

}  // namespace tilora::app::camera
