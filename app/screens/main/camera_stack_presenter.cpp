// The camera control stack's looks and requests.
#include "app/screens/main/camera_stack_presenter.hpp"

#include "app/viewmodel/surface/camera_surface.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

QString CameraStackPresenter::locateSymbol() const {
  // The outline glyph needs both a walk and a camera that is not following; without a walk the
  // follow flag has no effect.
  return hasWalk_ && !following_ ? QStringLiteral("location") : QStringLiteral("location.fill");
}

CameraStackPresenter::LocateTint CameraStackPresenter::locateTint() const {
  if (!hasWalk_) return White;
  return following_ ? Cyan : DimWhite;
}

QString CameraStackPresenter::locateAccessibilityLabel() const {
  if (!hasWalk_) return QStringLiteral("Center Camera on Current Location");
  return following_ ? QStringLiteral("Camera Locked on Walk. Tap to Recenter.")
                    : QStringLiteral("Camera Free. Tap to Recenter & Lock.");
}

// Runs on every recompute, so the early return for an unchanged camera matters: connecting again
// would add duplicate connections and call refresh several times per change.
void CameraStackPresenter::watchCamera(const GameViewState& vm) {
  MapCameraHUDState* camera = &vm.cameraHUDState();
  if (watchedCamera_ == camera) return;
  // Drops every connection from the previous camera to this presenter before switching. The
  // QPointer reads null if that camera was already destroyed, and then there is nothing to
  // disconnect.
  if (watchedCamera_) disconnect(watchedCamera_, nullptr, this, nullptr);
  watchedCamera_ = camera;
  // The map writes the heading and the pitch flag every frame it turns, not
  // in a view-model batch.
  connect(camera, &MapCameraHUDState::headingChanged, this, &CameraStackPresenter::refresh);
  connect(camera, &MapCameraHUDState::is3DPitchedChanged, this, &CameraStackPresenter::refresh);
}

void CameraStackPresenter::recompute(const GameViewState& vm) {
  watchCamera(vm);
  const MapCameraHUDState& camera = vm.cameraHUDState();
  heading_ = camera.heading();
  showsCompass_ = camera.isRotatedOffNorth();
  pitched_ = camera.is3DPitched();
  // The walk and the follow flag come from separate reads, so the locate getters test hasWalk_
  // before they trust following_.
  hasWalk_ = vm.localPlayer().activeStride.has_value();
  following_ = vm.isCameraFollowingStride();
  showsPitchButton_ = vm.gameSettings().interface.showCameraPitchShortcut;
}

// Resets the published values but keeps watchedCamera_ and its connections, so a later recompute
// with the same camera does not connect again.
void CameraStackPresenter::clear() {
  showsCompass_ = false;
  heading_ = 0;
  hasWalk_ = false;
  following_ = false;
  showsPitchButton_ = false;
  pitched_ = false;
}

void CameraStackPresenter::recenterHome() {
  // Without a view state the request is dropped; the other three requests follow the same rule.
  if (const GameViewState* vm = viewState()) vm->camera().recenterOnHomeBase();
}

void CameraStackPresenter::locate() {
  if (const GameViewState* vm = viewState()) vm->camera().centerOnUserGPSLocation();
}

void CameraStackPresenter::togglePitch() {
  // On the map the view model decides from its preferred pitch.
  if (const GameViewState* vm = viewState()) vm->camera().toggleCameraPitch();
}

void CameraStackPresenter::resetNorth() {
  if (const GameViewState* vm = viewState()) vm->camera().resetCameraNorth();
}

}  // namespace tilora::app
