// Region scene controller: camera rig placement, framing, the HUD counters,
// damping, and the input routing with its hit test.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/region/scene/region_scene_controller.hpp"

namespace tilora::app {

void RegionSceneController::applyCameraRigTransform(bool animated) {
  scene_.setCameraRig(rig_.clampAndPose(), animated);
  const RegionCameraHUDValues hud = rig_.hudValues();
  if (std::abs(hud.headingDegrees - lastSyncedHeading_) > 0.25 || lastSynced3DPitch_ != hud.is3DPitched) {
    lastSyncedHeading_ = hud.headingDegrees;
    lastSynced3DPitch_ = hud.is3DPitched;
    host_.publishCameraHUD(hud.headingDegrees, hud.is3DPitched);
  }
}

void RegionSceneController::placeKeyLight(const MyRegionCameraFraming& framing) {
  RegionKeyLightPlacement placement;
  placement.position = RegionVec3{framing.targetX + 8, 12, framing.targetZ + 7};
  placement.aimedAt = RegionVec3{framing.targetX, framing.targetY, framing.targetZ};
  placement.shadowScale = std::max(framing.boundingRadius * 1.48f, 6.0f);
  scene_.setKeyLightPlacement(placement);
}

void RegionSceneController::frameCamera(const MyRegionCameraFraming& framing, bool animated, bool keepDistance) {
  rig_.frame(framing, animated, keepDistance);
  placeKeyLight(framing);
  applyCameraRigTransform(false);
  updatePlaybackState();
}

void RegionSceneController::keepCamera() {
  if (!hasFramedOnce_) return;
  // The goals: a glide cut short comes back where it was headed.
  KeptRegionCamera kept;
  kept.targetX = rig_.desiredCamPos.x;
  kept.targetY = rig_.desiredCamPos.y;
  kept.targetZ = rig_.desiredCamPos.z;
  kept.yawRadians = rig_.targetYawRadians;
  kept.pitchRadians = rig_.targetPitchRadians;
  kept.distance = rig_.targetDistance;
  kept.recenterTrigger = lastRecenterTrigger_;
  kept.resetNorthTrigger = lastResetNorthTrigger_;
  kept.pitchToggleTrigger = lastPitchToggleTrigger_;
  kept.preferredPitch = lastPreferredPitch_;
  host_.keepCamera(kept);
}

void RegionSceneController::restoreCamera(const KeptRegionCamera& kept) {
  rig_.stopCoasting();
  rig_.desiredCamPos = rig_.targetCamPos = RegionVec3{kept.targetX, kept.targetY, kept.targetZ};
  rig_.yawRadians = rig_.targetYawRadians = kept.yawRadians;
  rig_.pitchRadians = rig_.targetPitchRadians = kept.pitchRadians;
  rig_.cameraDistance = rig_.targetDistance = kept.distance;
  // The counters as that scene had answered them: what came meanwhile (a
  // recentre that keeps the zoom, north up, a pitch change) is answered now.
  lastRecenterTrigger_ = kept.recenterTrigger;
  lastResetNorthTrigger_ = kept.resetNorthTrigger;
  lastPitchToggleTrigger_ = kept.pitchToggleTrigger;
  lastPreferredPitch_ = kept.preferredPitch;
  placeKeyLight(rig_.framing);
  applyCameraRigTransform(false);
  updatePlaybackState();
}

void RegionSceneController::handleCameraTriggersIfNeeded() {
  const int recenter = host_.cameraRecenterTrigger();
  const int north = host_.cameraResetNorthTrigger();
  const int pitch = host_.cameraPitchToggleTrigger();
  if (recenter != lastRecenterTrigger_) {
    lastRecenterTrigger_ = recenter;
    // A recentre that keeps the zoom (a first contact, the next-move step)
    // glides back at the distance the player chose.
    frameCamera(rig_.framing, true, host_.recenterKeepsZoom());
  }
  if (north != lastResetNorthTrigger_) {
    lastResetNorthTrigger_ = north;
    rig_.targetYawRadians = 0;
  }
  if (pitch != lastPitchToggleTrigger_) {
    lastPitchToggleTrigger_ = pitch;
    const double wanted = host_.preferredCameraPitch();
    rig_.applyMapPitchChange(lastPreferredPitch_, wanted, host_.defaultCameraPitch());
    lastPreferredPitch_ = wanted;
  }
}

void RegionSceneController::stepCameraDamping(double seconds) {
  if (rig_.step(seconds)) applyCameraRigTransform(false);
  updatePlaybackState();
}

void RegionSceneController::scrollZoom(double delta) {
  rig_.scrollZoom(delta);
  updatePlaybackState();
}

bool RegionSceneController::scrollWheel(double deltaY, bool hasPreciseDeltas) {
  const double d = hasPreciseDeltas ? deltaY : deltaY * 6;
  if (std::abs(d) <= 0.01) return false;
  if (view_) scrollZoom(d);
  return true;
}

std::optional<HexCoordinate> RegionSceneController::parseHexNodeName(std::string_view name) {
  constexpr std::string_view prefix = "hex:";
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view rest = name.substr(prefix.size());
  std::vector<std::string_view> pieces;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view piece = rest.substr(0, comma);
    if (!piece.empty()) pieces.push_back(piece);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (pieces.size() != 2) return std::nullopt;
  std::int64_t values[2] = {0, 0};
  for (std::size_t i = 0; i < 2; ++i) {
    std::string_view piece = pieces[i];
    // One optional sign, then digits only (no spaces); from_chars takes no plus.
    const std::size_t digits = (piece.front() == '+' || piece.front() == '-') ? 1 : 0;
    if (digits == piece.size()) return std::nullopt;
    for (std::size_t k = digits; k < piece.size(); ++k) {
      if (piece[k] < '0' || piece[k] > '9') return std::nullopt;
    }
    if (piece.front() == '+') piece.remove_prefix(1);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i], 10);
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  }
  return HexCoordinate(values[0], values[1]);
}

std::optional<HexCoordinate> RegionSceneController::resolveHexCoordinate(float x, float y) const {
  if (!view_) return std::nullopt;
  for (const RegionPickChain& chain : view_->pick(x, y)) {
    for (const std::string& name : chain) {
      if (auto hex = parseHexNodeName(name)) return hex;
    }
  }
  return std::nullopt;
}

void RegionSceneController::handleClick(float x, float y) {
  if (!view_) return;
  if (host_.isAnyOverlayOrSheetPresented()) return;
  if (auto hex = resolveHexCoordinate(x, y)) {
    host_.handleHexTap(*hex);
    return;
  }
  if (host_.isQuickPourActive()) host_.exitQuickPourMode(true);
  host_.clearSelection();
}

void RegionSceneController::handlePress(RegionGesturePhase phase, float x, float y) {
  if (phase != RegionGesturePhase::began || !view_) return;
  if (host_.isAnyOverlayOrSheetPresented()) return;
  if (auto hex = resolveHexCoordinate(x, y)) host_.peekTile(*hex);
}

void RegionSceneController::handlePrimaryPan(RegionGesturePhase phase, float tx, float ty, float vx, float vy,
                                             bool optionHeld) {
  if (!view_) return;
  switch (phase) {
    case RegionGesturePhase::began:
      rig_.stopCoasting();
      break;
    case RegionGesturePhase::changed:
      if (optionHeld) {
        handleOrbitPan(RegionGesturePhase::changed, tx, ty);
      } else {
        rig_.panInGroundPlane(tx, -ty, true);
        applyCameraRigTransform(false);
      }
      break;
    case RegionGesturePhase::ended:
      if (!optionHeld) rig_.startCoasting(vx, vy);
      break;
    case RegionGesturePhase::other:
      break;
  }
  updatePlaybackState();
}

void RegionSceneController::handleOrbitPan(RegionGesturePhase phase, float tx, float ty) {
  if (!view_ || phase != RegionGesturePhase::changed) return;
  rig_.orbit(tx, ty);
  applyCameraRigTransform(false);
}

void RegionSceneController::handleMagnify(RegionGesturePhase phase, float magnification) {
  if (phase == RegionGesturePhase::began) {
    pinchBaseDistance_ = rig_.targetDistance;
  } else if (phase == RegionGesturePhase::changed) {
    float d = pinchBaseDistance_ / std::max(1 + magnification, 0.25f);
    d = std::max(std::min(d, rig_.framing.maxDistance), rig_.framing.minDistance);
    rig_.targetDistance = rig_.cameraDistance = d;
    applyCameraRigTransform(false);
  }
}

void RegionSceneController::handleRotate(RegionGesturePhase phase, float rotationRadians) {
  if (phase == RegionGesturePhase::began) {
    rotateBaseYaw_ = rig_.targetYawRadians;
  } else if (phase == RegionGesturePhase::changed) {
    rig_.targetYawRadians = rig_.yawRadians = rotateBaseYaw_ - rotationRadians;
    applyCameraRigTransform(false);
  }
}

}  // namespace tilora::app
