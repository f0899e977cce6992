// First-fix and walk-sample handling over the view-core host.
#include "app/viewmodel/location_update_handler.hpp"

#include <cmath>

#include "app/viewmodel/camera_requests.hpp"
#include "app/viewmodel/home_base_placement.hpp"

namespace tilora::app::location {

namespace {

// A tolerated jitter still counts as a step into another hex when the fix is
// this precise and the device moved.
constexpr double confirmedJitterAccuracyMeters = 22;
// A sample that reports no speed is read as -1, below this bound, so only the distance can then
// confirm the movement.
constexpr double confirmedJitterSpeedMps = 0.5;
constexpr double confirmedJitterDistanceMeters = 8;

void showError(ViewCoreHost& host, std::string text) {
  host.setErrorBanner(std::move(text));
  host.scheduleBannerDismissal();
}

// Takes the walk from the hex it stands on to the hex under the target. The camera is moved before
// any check, so a followed walk keeps its view on the player even when no step results.
void walkTo(ViewCoreHost& host, GeoCoordinate target, HexCoordinate from) {
  if (host.isCameraFollowingStride()) camera::recenterCamera(host, target, true);
  const HexCoordinate hex = HexCoordinate::from(target, host.anchorCoordinate());
  // Leaving here before the hazard check means a player standing still on a flagged hex does not
  // get the banner again with each fix.
  if (hex == from) return;
  if (host.isTileRestrictedFromInteraction(hex)) {
    showError(host, "⚠️ Flagged Hazard: Entry restricted on this hex.");
    return;
  }
  // Counted in hexes: a distance of 12 is still walked, while 13 is dropped with no banner and no
  // step.
  const std::int64_t distance = from.distance(hex);
  if (distance > maxWalkedJump) return;
  const std::vector<HexCoordinate> path = from.line(hex);
  // Index 0 is the starting hex, so stepping begins at 1. A target three hexes away is walked as
  // three single steps in order.
  for (std::size_t i = 1; i < path.size(); ++i) host.stepStride(path[i]);
}

}  // namespace

std::string drivingBanner(double speedKmh) {
  // Drops the fraction, so 42.9 reads as 42. A speed that is NaN or infinite becomes 0, because
  // converting it to an integer is undefined.
  const double whole = std::isfinite(speedKmh) ? std::trunc(speedKmh) : 0.0;
  return "🚗 Driving detected (" + std::to_string(static_cast<long long>(whole)) + " km/h) · Walk ≤ 35 km/h in Walk Mode";
}

void handleInitialFix(ViewCoreHost& host, GeoCoordinate coordinate) {
  // Returning before the pending flag is touched leaves a requested centring open for the next
  // usable fix.
  if (!HexCoordinate::isUsableWorldCoordinate(coordinate)) return;
  // Outside live placement a fix can only answer a pending request to centre; the candidate hex
  // stays as it is.
  if (!host.isPlacingHomeBase() || host.isLocalIsolatedSession()) {
    if (!host.pendingCenterOnUserGPS()) return;
    host.setPendingCenterOnUserGPS(false);
    if (host.localPlayer().activeStride) host.setCameraFollowingStride(true);
    camera::recenterCamera(host, coordinate, false);
    return;
  }
  // A candidate the player picked by hand wins over the fix, unless centring on the GPS position
  // was asked for as well.
  if (host.hasUserManuallyPickedHomeBaseCandidate() && !host.pendingCenterOnUserGPS()) return;
  host.setPendingCenterOnUserGPS(false);
  placement::reanchorPlacement(host, coordinate);
  // The candidate and the anchor are read again after the re-anchoring, so the camera frames the
  // placement as that call left it.
  camera::recenterCamera(host, host.candidateHomeBaseHex().centerCoordinate(host.anchorCoordinate()), false);
  if (!host.isBackendResetInProgress()) host.refreshRemoteShardForCurrentAnchor();
}

void handleWalkSample(ViewCoreHost& host, const LocationSample& sample) {
  // The stride is copied and its tile noted before the filter runs, so every branch below compares
  // the fix with the hex held when it arrived.
  const std::optional<StrideSession> stride = host.localPlayer().activeStride;
  if (!stride) return;
  const HexCoordinate current = stride->currentTile;
  const StrideGPSFilterDecision decision =
      host.strideGPSFilter().evaluate(sample, host.spoofDetector(), std::nullopt, host.isGPSSpoofDetectionEnabled());

  using D = StrideGPSFilterDecision;
  if (const auto* accepted = decision.as<D::Accepted>()) {
    // Each handled outcome stores its validation first, so the result is recorded even when the
    // walk then ends without a step.
    host.setLastLocationValidationResult(accepted->validation);
    walkTo(host, {accepted->latitude, accepted->longitude}, current);
  } else if (const auto* jitter = decision.as<D::ToleratedJitter>()) {
    host.setLastLocationValidationResult(jitter->validation);
    const HexCoordinate raw = HexCoordinate::from(sample.coordinate(), host.anchorCoordinate());
    const bool moved = sample.rawSpeed.value_or(-1) >= confirmedJitterSpeedMps ||
                       jitter->validation.distanceMeters >= confirmedJitterDistanceMeters;
    // All three must hold. With 15 m accuracy, no speed and 9 m moved, a fix in another hex
    // becomes a step; with 30 m accuracy the same fix changes nothing but the stored validation.
    if (sample.horizontalAccuracy <= confirmedJitterAccuracyMeters && moved && raw != current) {
      host.strideGPSFilter().acceptConfirmedStep(sample);
      walkTo(host, sample.coordinate(), current);
    }
  } else if (const auto* speed = decision.as<D::RejectedSpeed>()) {
    host.setLastLocationValidationResult(speed->validation);
    showError(host, drivingBanner(speed->speedKmh));
  } else if (const auto* teleport = decision.as<D::RejectedTeleport>()) {
    host.setLastLocationValidationResult(teleport->validation);
    showError(host, "🛑 GPS jump detected · Walk movement paused");
  } else if (const auto* zone = decision.as<D::RejectedRestrictedZone>()) {
    host.setLastLocationValidationResult(zone->validation);
    showError(host, "🚫 Restricted Zone: " + zone->zone.name + ". Entry prohibited.");
  }
  // Accuracy rejections, and fixes whose numbers cannot be judged at all,
  // are dropped without a trace.
}

}  // namespace tilora::app::location
