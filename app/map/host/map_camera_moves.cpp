// The coordinator's camera: centring on requested targets, the first camera
// once the view has real bounds, north-up and tilt, scroll and keyboard
// zoom, keyboard pan, keeping a tile clear of the edges and the HUD, and
// mirroring heading and tilt into the HUD state.
#include <algorithm>
#include <cmath>

#include "app/map/host/hex_map_coordinator.hpp"
#include "app/map/host/map_camera_rules.hpp"

namespace tilora::app {

bool HexMapCoordinator::boundsValid() const {
  return view_ && view_->hasWindow() && view_->width() > 1 && view_->height() > 1;
}

bool HexMapCoordinator::cameraValid() const { return boundsValid() && view_->camera().isValid(); }

GeoCoordinate HexMapCoordinator::resolvedCameraTargetCoordinate() const {
  return mapCamera::resolvedTarget(board_->cameraTargetCoordinate(), board_->anchorCoordinate());
}

void HexMapCoordinator::applyCameraCenter(GeoCoordinate at, bool animated, bool preserveZoom,
                                          std::optional<double> headingOverride) {
  if (!view_) return;
  resizeKeptGround_.reset();
  const bool bounds = boundsValid();
  const bool valid = bounds && view_->camera().isValid();
  MapCameraPose pose = mapCamera::centredPose(at, view_->camera(), valid, preserveZoom, headingOverride,
                                              board_->preferredCameraPitch());
  if (valid) liftAboveCover(pose);
  if (valid && board_->cameraRecenterKeepsSelection()) keepSelectionInView(pose);
  const bool animate = animated && bounds;
  isPerformingProgrammaticCameraAnimation_ = animate;
  view_->setCamera(pose, animate);
  if (animate) {
    hasAppliedCameraOnValidBounds_ = true;
  } else if (bounds && view_->camera().isValid()) {
    hasAppliedCameraOnValidBounds_ = true;
  }
  syncCameraHUD();
}

// Moves a centred pose so its target sits in the middle of the band the
// dock card and the mode's HUD leave free. The ground under a point that
// far from the centre is read from the current camera and scaled to the
// new zoom; a move that also turns or tilts keeps the plain centre.
double HexMapCoordinator::coverLift(double h) const {
  return (std::clamp(view_->coveredBottom(), 0.0, 0.6 * h) - std::clamp(view_->coveredTop(), 0.0, 0.3 * h)) / 2;
}

void HexMapCoordinator::liftAboveCover(MapCameraPose& pose) const {
  const MapCameraPose current = view_->camera();
  const double w = view_->width(), h = view_->height();
  const double lift = coverLift(h);
  if (std::abs(lift) < 1 || !(current.distance > 1)) return;
  if (std::abs(pose.pitch - current.pitch) > 0.5 || std::abs(pose.heading - current.heading) > 0.5) return;
  const auto middle = view_->coordinateAt({w / 2, h / 2});
  const auto below = view_->coordinateAt({w / 2, h / 2 + lift});
  if (!middle || !below) return;
  const double scale = pose.distance / current.distance;
  const GeoCoordinate lifted{pose.center.latitude + (below->latitude - middle->latitude) * scale,
                             pose.center.longitude + (below->longitude - middle->longitude) * scale};
  if (HexCoordinate::isUsableWorldCoordinate(lifted)) pose.center = lifted;
}

void HexMapCoordinator::applyPendingInitialCameraIfNeeded() {
  if (!boundsValid()) return;
  if (hasAppliedCameraOnValidBounds_ && (isPerformingProgrammaticCameraAnimation_ || view_->camera().isValid())) {
    return;
  }
  applyCameraCenter(resolvedCameraTargetCoordinate(), false, false, std::nullopt);
  lastAppliedRecenterTrigger_ = board_->cameraRecenterTrigger();
  lastAppliedResetNorthTrigger_ = board_->cameraResetNorthTrigger();
  lastAppliedPitchToggleTrigger_ = board_->cameraPitchToggleTrigger();
  board_->setCameraPreserveZoomOnRecenter(false);
  rebuildPreparedEntries(false);
  requestRedraw();
}

void HexMapCoordinator::applyCameraOrientationUpdate(bool resetNorth, bool updatePitch, bool animated) {
  if (!view_) return;
  const bool bounds = boundsValid();
  const bool valid = bounds && view_->camera().isValid();
  const auto move = mapCamera::orientationUpdate(view_->camera(), valid, resetNorth, updatePitch,
                                                 board_->preferredCameraPitch(), resolvedCameraTargetCoordinate());
  const bool animate = animated && bounds;
  isPerformingProgrammaticCameraAnimation_ = animate;
  view_->setCamera(move.pose, animate);
  if (animate || (bounds && view_->camera().isValid())) hasAppliedCameraOnValidBounds_ = true;
  if (move.zeroHUDHeading) board_->setHUDHeading(0);
  if (move.updateHUDTilt) board_->setHUDIs3DPitched(board_->preferredCameraPitch() > mapCamera::tiltThreshold);
}

void HexMapCoordinator::applyScrollZoom(double deltaY, ScreenPoint at) {
  resizeKeptGround_.reset();
  if (!cameraValid()) return;
  isPerformingProgrammaticCameraAnimation_ = false;
  board_->unlockStrideCamera();
  MapCameraPose pose = view_->camera();
  const GeoCoordinate oldCenter = pose.center;
  const auto before = view_->coordinateAt(at);
  pose.distance = mapCamera::scrollZoomDistance(pose.distance, deltaY);
  view_->setCamera(pose, false);
  const auto after = view_->coordinateAt(at);
  if (before && after && before->isValid() && after->isValid()) {
    const double dLat = before->latitude - after->latitude;
    const double dLon = before->longitude - after->longitude;
    // A very wide view moves too far to be corrected under the cursor.
    if (std::abs(dLat) < mapCamera::cursorAnchorLimit && std::abs(dLon) < mapCamera::cursorAnchorLimit) {
      MapCameraPose anchored = pose;
      anchored.center = GeoCoordinate{oldCenter.latitude + dLat, oldCenter.longitude + dLon};
      if (anchored.center.isValid()) view_->setCamera(anchored, false);
    }
  }
  syncCameraHUD();
  requestRedraw();
}

void HexMapCoordinator::zoomCamera(bool zoomIn) {
  resizeKeptGround_.reset();
  if (!cameraValid()) return;
  isPerformingProgrammaticCameraAnimation_ = true;
  MapCameraPose pose = view_->camera();
  pose.distance = mapCamera::stepZoomDistance(pose.distance, zoomIn);
  view_->setCamera(pose, true);
  syncCameraHUD();
}

void HexMapCoordinator::panCameraByScreenDelta(double dx, double dy) {
  resizeKeptGround_.reset();
  if (!view_ || !(view_->width() > 40 && view_->height() > 40) || !cameraValid()) return;
  isPerformingProgrammaticCameraAnimation_ = true;
  board_->unlockStrideCamera();
  const auto target = view_->coordinateAt({view_->width() / 2 + dx, view_->height() / 2 + dy});
  if (target && HexCoordinate::isUsableWorldCoordinate(*target)) view_->setCenter(*target, true);
}

void HexMapCoordinator::ensureCoordinateVisibleForKeyboard(HexCoordinate coordinate) {
  if (!view_) return;
  resizeKeptGround_.reset();
  const auto rect = mapCamera::keyboardSafeRect(view_->width(), view_->height(), view_->coveredBottom(),
                                                view_->coveredTop());
  if (!rect) return;
  const auto& shapes = view_->hitShapes();
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (it->coordinate != coordinate) continue;
    const ScreenPoint top{it->topCenter.x, it->topCenter.y};
    if (!rect->contains(top)) glideCameraIfNearEdgeOrHUD(coordinate, top);
    return;
  }
  const GeoCoordinate center = coordinate.centerCoordinate(board_->anchorCoordinate(), 0, 0);
  if (center.isValid()) {
    isPerformingProgrammaticCameraAnimation_ = true;
    view_->setCenter(center, true);
  }
}

mapCamera::SafeRect HexMapCoordinator::dockRect() const {
  return mapCamera::dockRect(view_->width(), view_->height(), view_->coveredBottom(), view_->coveredBottomLeft(),
                             view_->coveredBottomWidth());
}

// A selected tile moves the map only when it would not show: off the edges,
// under the mode's HUD or under the card; then just far enough to show it
// above the card or beside it.
void HexMapCoordinator::glideCameraIfNearEdgeOrHUD(HexCoordinate tile, ScreenPoint fallbackPoint) {
  if (!view_) return;
  resizeKeptGround_.reset();
  const double w = view_->width(), h = view_->height();
  if (!(w > 120 && h > 240)) return;
  ScreenPoint point = fallbackPoint;
  const auto& shapes = view_->hitShapes();
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (it->coordinate == tile) {
      point = {it->topCenter.x, it->topCenter.y};
      break;
    }
  }
  glideToReveal(point);
}

void HexMapCoordinator::glideToReveal(ScreenPoint point) {
  const double w = view_->width(), h = view_->height();
  if (!(w > 120 && h > 240)) return;
  const ScreenPoint shift = mapCamera::revealShift(point, w, h, dockRect(), view_->coveredTop());
  if (std::abs(shift.x) < 0.5 && std::abs(shift.y) < 0.5) return;
  const MapCameraPose camera = view_->camera();
  if (!(camera.distance > 1) || !HexCoordinate::isUsableWorldCoordinate(camera.center)) return;
  const auto target = view_->coordinateAt({w / 2 + shift.x, h / 2 + shift.y});
  if (target && HexCoordinate::isUsableWorldCoordinate(*target)) view_->setCenter(*target, true);
}

// The focal length follows the view's height, so after a resize the same
// pose would move the ground off the middle of the band the HUD leaves
// free, and a selected tile under the card or past an edge. That ground is
// kept in the band's middle, also while the HUD lays itself out again at
// the new size (until the player or the program moves the camera), and a
// selected tile that no longer shows glides into view. A move in flight
// keeps its own target.
void HexMapCoordinator::handleViewResize(double oldWidth, double oldHeight) {
  if (!view_ || !cameraValid() || isPerformingProgrammaticCameraAnimation_) return;
  const double w = view_->width(), h = view_->height();
  if (!(oldWidth > 120 && oldHeight > 120 && w > 120 && h > 120) || (w == oldWidth && h == oldHeight)) return;
  // Resizes in a row keep the ground of the first.
  if (!resizeKeptGround_) {
    resizeKeptGround_ =
        MapCameraProjection(view_->camera(), oldWidth, oldHeight).unproject(bandMiddle(oldWidth, oldHeight));
    if (!resizeKeptGround_) return;
  }
  keepResizeGroundInBandMiddle();
}

void HexMapCoordinator::handleCoverChange() {
  if (!resizeKeptGround_ || !view_ || isPerformingProgrammaticCameraAnimation_) return;
  keepResizeGroundInBandMiddle();
}

void HexMapCoordinator::handleUserInput() { resizeKeptGround_.reset(); }

ScreenPoint HexMapCoordinator::bandMiddle(double width, double height) const {
  return {width / 2, height / 2 - coverLift(height)};
}

void HexMapCoordinator::keepResizeGroundInBandMiddle() {
  const double w = view_->width(), h = view_->height();
  const GeoCoordinate kept = *resizeKeptGround_;
  MapCameraPose pose = view_->camera();
  // The ground under a point off the centre moves with the centre but not
  // exactly by as much on a tilted camera: a few steps close the gap.
  for (int step = 0; step < 4; ++step) {
    const std::optional<GeoCoordinate> now = MapCameraProjection(pose, w, h).unproject(bandMiddle(w, h));
    if (!now) return;
    pose.center = {pose.center.latitude + kept.latitude - now->latitude,
                   pose.center.longitude + kept.longitude - now->longitude};
  }
  if (!HexCoordinate::isUsableWorldCoordinate(pose.center)) return;
  view_->setCamera(pose, false);
  syncCameraHUD();
  // The last frame's shapes were drawn at the old size.
  if (const std::optional<HexCoordinate> selected = board_->selectedCoordinate()) {
    const GeoCoordinate at = selected->centerCoordinate(board_->anchorCoordinate(), 0, 0);
    if (const auto point = MapCameraProjection(pose, w, h).project(at)) glideToReveal(*point);
  }
}

void HexMapCoordinator::handleCoveredBottomChange(double before) {
  if (!view_ || !(view_->coveredBottom() > before)) return;
  revealSelectedTile();
}

void HexMapCoordinator::revealSelectedTile() {
  if (!view_ || !cameraValid()) return;
  const std::optional<HexCoordinate> selected = board_->selectedCoordinate();
  if (!selected) return;
  const auto& shapes = view_->hitShapes();
  for (auto it = shapes.rbegin(); it != shapes.rend(); ++it) {
    if (it->coordinate != *selected) continue;
    glideCameraIfNearEdgeOrHUD(*selected, {it->topCenter.x, it->topCenter.y});
    return;
  }
}

// Cuts a move short where it would take the selected tile out of view: the
// pose goes as far towards its centre as keeps the tile showing. A tile
// hidden already, or one the move leaves in view, changes nothing.
void HexMapCoordinator::keepSelectionInView(MapCameraPose& pose) const {
  const std::optional<HexCoordinate> selected = board_->selectedCoordinate();
  if (!selected) return;
  const double w = view_->width(), h = view_->height();
  const GeoCoordinate at = selected->centerCoordinate(board_->anchorCoordinate(), 0, 0);
  const mapCamera::SafeRect dock = dockRect();
  const double coveredTop = view_->coveredTop();
  const auto shows = [&](const MapCameraPose& p) {
    const auto point = MapCameraProjection(p, w, h).project(at);
    if (!point) return false;
    const ScreenPoint shift = mapCamera::revealShift(*point, w, h, dock, coveredTop);
    return std::abs(shift.x) < 0.5 && std::abs(shift.y) < 0.5;
  };
  const MapCameraPose current = view_->camera();
  if (shows(pose) || !shows(current)) return;
  const auto between = [&](double t) {
    MapCameraPose p = pose;
    p.center = {current.center.latitude + (pose.center.latitude - current.center.latitude) * t,
                current.center.longitude + (pose.center.longitude - current.center.longitude) * t};
    p.distance = current.distance + (pose.distance - current.distance) * t;
    return p;
  };
  double shown = 0, hidden = 1;
  for (int i = 0; i < 20; ++i) {
    const double t = (shown + hidden) / 2;
    (shows(between(t)) ? shown : hidden) = t;
  }
  const MapCameraPose kept = between(shown);
  pose = shows(kept) ? kept : current;
}

void HexMapCoordinator::syncCameraHUD() {
  if (!boundsValid()) return;
  const MapCameraPose camera = view_->camera();
  if (!(camera.distance > 1)) return;
  if (std::abs(camera.heading - board_->hudHeading()) > mapCamera::headingThreshold) {
    board_->setHUDHeading(camera.heading);
  }
  const bool pitched = camera.pitch > mapCamera::tiltThreshold;
  if (pitched != board_->hudIs3DPitched()) board_->setHUDIs3DPitched(pitched);
}

}  // namespace tilora::app
