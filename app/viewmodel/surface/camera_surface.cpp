// The camera family over the camera requests and the tap router.
#include "app/viewmodel/surface/camera_surface.hpp"

#include "app/viewmodel/camera_requests.hpp"
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/derived_view_state.hpp"
#include "app/viewmodel/tap_router.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// The state is kept by reference, so it has to outlive this object.
CameraSurface::CameraSurface(CameraState& state, QObject* parent) : QObject(parent), state_(state) {}

void CameraSurface::resetCameraNorth() { camera::resetCameraNorth(state_.shared().core()); }
void CameraSurface::toggleCameraPitch() { camera::toggleCameraPitch(state_.shared().core()); }
void CameraSurface::recenterOnHomeBase() { camera::recenterOnHomeBase(state_.shared().core()); }
void CameraSurface::centerOnUserGPSLocation() { camera::centerOnUserGPSLocation(state_.shared().core()); }

// The developer tools, the account link and the report sheets, and the war
// prompt, leave the map its input.
bool CameraSurface::isMapOccludedByMenuOrModal() const {
  // All the flags are read from one result, so the answer describes a single moment. One true flag
  // is enough to count the map as covered.
  const MapCovers c = state_.mapCovers();
  return c.splashOrHomeHub || c.settingsSheet || c.regionSheet || c.diplomacySheet || c.inboxSheet ||
         c.privacySettingsSheet || c.matchmakingLobbySheet || c.seasonalEraHubSheet || c.onboardingFlow ||
         c.displayNamePrompt;
}

void CameraSurface::recenterCamera(GeoCoordinate at, bool preserveZoom) {
  camera::recenterCamera(state_.shared().core(), at, preserveZoom);
}

void CameraSurface::flyCamera(HexCoordinate to) {
  // The inbox counts as a cover in isMapOccludedByMenuOrModal, so left open it would keep the map
  // reported as covered after the flight.
  state_.setShowingInboxSheet(false);
  ViewCoreHost& core = state_.shared().core();
  // A tile's centre depends on the anchor, so it is worked out from the same core that receives
  // the request. The final false means the flight does not ask to keep the current zoom.
  camera::recenterCamera(core, to.centerCoordinate(core.anchorCoordinate()), false);
  taps::selectTile(core, to);
  HapticsPort& haptics = state_.shared().haptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

}  // namespace tilora::app
