// Region scene controller: camera rig placement, framing, the HUD counters,
// damping, and the input routing with its hit test.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "app/map/host/map_camera_rules.hpp"
#include "app/region/scene/region_scene_controller.hpp"

namespace tilora::app {

// The last step of the camera changes below: clamps the rig, sends its pose to the sink, then
// tells the host the HUD values. The heading is compared with the last published one, not the last
// frame's, so a slow turn still adds up: after 10.0 degrees, 10.2 is held back and 10.3 goes out.
// The starting values, -999 and an empty pitch flag, make the first call publish.
void RegionSceneController::applyCameraRigTransform(bool animated) {
  scene_.setCameraRig(rig_.clampAndPose(), animated);
  const RegionCameraHUDValues hud = rig_.hudValues();
  if (std::abs(hud.headingDegrees - lastSyncedHeading_) > 0.25 || lastSynced3DPitch_ != hud.is3DPitched) {
    lastSyncedHeading_ = hud.headingDegrees;
    lastSynced3DPitch_ = hud.is3DPitched;
    host_.publishCameraHUD(hud.headingDegrees, hud.is3DPitched);
  }
}

// Aims the light at the framing's target from a fixed offset in x and z; its height of 12 is
// absolute, not above the target. The shadow area grows with the region but not below 6: radius 5
// gives 7.4, while radius 3 would give 4.44 and gets 6.
void RegionSceneController::placeKeyLight(const MyRegionCameraFraming& framing) {
  RegionKeyLightPlacement placement;
  placement.position = RegionVec3{framing.targetX + 8, 12, framing.targetZ + 7};
  placement.aimedAt = RegionVec3{framing.targetX, framing.targetY, framing.targetZ};
  placement.shadowScale = std::max(framing.boundingRadius * 1.48f, 6.0f);
  scene_.setKeyLightPlacement(placement);
}

// The pose goes to the sink unanimated even for a glide, because the rig glides by itself as
// stepCameraDamping advances it. The playback state is refreshed last, so that frames run for the
// move just begun.
void RegionSceneController::frameCamera(const MyRegionCameraFraming& framing, bool animated, bool keepDistance) {
  rig_.frame(framing, animated, keepDistance);
  placeKeyLight(framing);
  applyCameraRigTransform(false);
  updatePlaybackState();
}

// Does nothing before the first framing, so that the rig's starting values are not kept as if the
// player had chosen them.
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
  // The counters travel with the pose, so the next scene can tell requests already answered from
  // newer ones.
  kept.recenterTrigger = lastRecenterTrigger_;
  kept.resetNorthTrigger = lastResetNorthTrigger_;
  kept.pitchToggleTrigger = lastPitchToggleTrigger_;
  kept.preferredPitch = lastPreferredPitch_;
  host_.keepCamera(kept);
}

// Sets goal and current values alike, so the scene opens at rest on the kept view instead of
// gliding to it. The light is placed from rig_.framing, which therefore has to describe the
// present region before this call.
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

// Compares each host counter with the last one answered. Only a difference counts, so a counter
// that went from 3 to 5 between two calls causes one action, not two.
void RegionSceneController::handleCameraTriggersIfNeeded() {
  const int recenter = host_.cameraRecenterTrigger();
  const int north = host_.cameraResetNorthTrigger();
  const int pitch = host_.cameraPitchToggleTrigger();
  if (recenter != lastRecenterTrigger_) {
    lastRecenterTrigger_ = recenter;
    // A recentre that keeps the zoom (a first contact, the next-move step)
    // glides back at the distance the player chose.
    frameCamera(rig_.framing, true, host_.recenterKeepsZoom());
    // Centring the region may leave the selected tile under the HUD, so its place is checked
    // against the new goal.
    keepSelectedTileInView(true);
  }
  if (north != lastResetNorthTrigger_) {
    lastResetNorthTrigger_ = north;
    // Only the goal turns; the visible yaw follows in later damping steps, unlike in handleRotate,
    // which sets both.
    rig_.targetYawRadians = 0;
  }
  if (pitch != lastPitchToggleTrigger_) {
    lastPitchToggleTrigger_ = pitch;
    const double wanted = host_.preferredCameraPitch();
    // Needs the preferred pitch before and after the change, so the stored one is replaced only
    // afterwards.
    rig_.applyMapPitchChange(lastPreferredPitch_, wanted, host_.defaultCameraPitch());
    lastPreferredPitch_ = wanted;
  }
}

// The playback state is refreshed even when the rig did not move, so that frames can stop once the
// camera has settled.
void RegionSceneController::stepCameraDamping(double seconds) {
  if (rig_.step(seconds)) applyCameraRigTransform(false);
  updatePlaybackState();
}

// Reacts to the first usable size, unless a kept camera was restored, and later only to a cover
// that grew. A bottom cover going from 0 to 180 checks the tile; going back to 0 leaves the camera
// alone.
void RegionSceneController::viewFrameChanged() {
  if (!view_) return;
  const RegionViewFrame now = view_->viewFrame();
  const RegionViewFrame before = lastViewFrame_;
  lastViewFrame_ = now;
  if (!(now.width > 1 && now.height > 1)) return;
  const bool wasSized = before.width > 1 && before.height > 1;
  if ((!wasSized && !openedOnKeptCamera_) || (wasSized && (now.coveredBottom > before.coveredBottom ||
                                                            now.coveredTop > before.coveredTop))) {
    // The first layout places the camera at once; later changes glide.
    keepSelectedTileInView(wasSized);
  }
}

// Measures with the goal camera, not the current one, so during a glide it judges where the tile
// will end up and does not correct a passing position.
void RegionSceneController::keepSelectedTileInView(bool animated) {
  if (!view_ || !lastSnapshot_) return;
  const MyRegionTileSnapshot* selected = nullptr;
  for (const auto* tiles : {&lastSnapshot_->tiles, &lastSnapshot_->surroundingTiles}) {
    for (const MyRegionTileSnapshot& tile : *tiles) {
      if (tile.isSelected) selected = &tile;
    }
  }
  if (!selected) return;
  const RegionViewFrame f = view_->viewFrame();
  // Too small a view has no useful free area. Written as a negated test, it also stops on sizes
  // that are not numbers.
  if (!(f.width > 120 && f.height > 240)) return;
  const RegionVec3 top{selected->worldX, selected->worldY + selected->lrElevation, selected->worldZ};
  const auto centre = rig_.projectAtGoal(top, f.width, f.height);
  if (!centre) return;
  // A tile here is far larger on screen than on the map: its top face's
  // nearest corner, not its centre, has to clear the card. The tile moves
  // only when it would not show, and just far enough to show above the card
  // or beside it; its centre keeps clear of the edges and the mode's HUD.
  double lowest = centre->y;
  // Projects the six corners, at 30, 90 and so on up to 330 degrees, and keeps the largest y,
  // since screen y grows downwards. Corners that cannot be projected are skipped.
  for (int k = 0; k < 6; ++k) {
    const double a = (30.0 + 60.0 * k) * 3.14159265358979323846 / 180;
    const RegionVec3 corner{top.x + MyRegionTileSnapshot::hexRadius * static_cast<float>(std::cos(a)), top.y,
                            top.z + MyRegionTileSnapshot::hexRadius * static_cast<float>(std::sin(a))};
    if (const auto c = rig_.projectAtGoal(corner, f.width, f.height)) lowest = std::max(lowest, c->y);
  }
  const mapCamera::SafeRect card =
      mapCamera::dockRect(f.width, f.height, f.coveredBottom, f.coveredBottomLeft, f.coveredBottomWidth);
  const ScreenPoint low{centre->x, lowest};
  // The same point is tested with and without the card. Only a differing answer means that the
  // card hides the face; otherwise the shift worked out for the centre stands, and a corner past
  // the view's edge moves nothing.
  const ScreenPoint underCard = mapCamera::revealShift(low, f.width, f.height, card, f.coveredTop);
  const ScreenPoint lowEdges = mapCamera::revealShift(low, f.width, f.height, {}, f.coveredTop);
  ScreenPoint shift = mapCamera::revealShift({centre->x, centre->y}, f.width, f.height, {}, f.coveredTop);
  if (underCard.x != lowEdges.x || underCard.y != lowEdges.y) {
    shift = underCard;
    // A face too tall for the band above the card: its centre stays below the HUD.
    const double top = std::max(96.0, f.coveredTop + mapCamera::coveredTopClearance);
    // Limits the upward move. With a limit of 96, a centre at y 200 and a shift of 150, the shift
    // becomes 104 and the centre stops at 96; a centre already above 96 gets no vertical shift.
    if (shift.y > 0) shift.y = std::max(0.0, std::min(shift.y, centre->y - top));
  }
  // Less than half a point either way is not worth a camera move.
  if (std::abs(shift.x) < 0.5 && std::abs(shift.y) < 0.5) return;
  // The shift is subtracted: a centre at y 700 with a shift of 120 is wanted at 580.
  const RegionScreenPoint wanted{centre->x - shift.x, centre->y - shift.y};
  // Leftover pan speed would otherwise carry the camera on past the goal set next.
  rig_.stopCoasting();
  if (!rig_.aimGoalSoPointLandsAt(top, wanted, f.width, f.height)) return;
  if (!animated) rig_.targetCamPos = rig_.desiredCamPos;
  applyCameraRigTransform(false);
  updatePlaybackState();
}

// Changes the rig only; the pose reaches the sink with the next damping step, which the playback
// refresh lets run.
void RegionSceneController::scrollZoom(double delta) {
  rig_.scrollZoom(delta);
  updatePlaybackState();
}

// Coarse wheels report small line counts, so a delta of 1 becomes 6, while a precise delta is
// taken as it is. The cut-off of 0.01 applies after this scaling.
bool RegionSceneController::scrollWheel(double deltaY, bool hasPreciseDeltas) {
  const double d = hasPreciseDeltas ? deltaY : deltaY * 6;
  if (std::abs(d) <= 0.01) return false;
  if (view_) scrollZoom(d);
  return true;
}

// Reads "hex:3,-2" as (3, -2). Empty pieces are dropped, so "hex:3,,2" also passes, but
// "hex:1,2,3", "hex:1" and "hex: 1,2" give none.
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
    // A sign with no digits after it is no number.
    if (digits == piece.size()) return std::nullopt;
    for (std::size_t k = digits; k < piece.size(); ++k) {
      if (piece[k] < '0' || piece[k] > '9') return std::nullopt;
    }
    // Removed only after the digit check, so "+-3" has already failed and cannot slip through as
    // -3.
    if (piece.front() == '+') piece.remove_prefix(1);
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), values[i], 10);
    // Also catches values too large for 64 bits.
    if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  }
  return HexCoordinate(values[0], values[1]);
}

// Goes through the hits in the view's order and each chain in its own order; the first name that
// parses wins, and other names are passed over.
std::optional<HexCoordinate> RegionSceneController::resolveHexCoordinate(float x, float y) const {
  if (!view_) return std::nullopt;
  for (const RegionPickChain& chain : view_->pick(x, y)) {
    for (const std::string& name : chain) {
      if (auto hex = parseHexNodeName(name)) return hex;
    }
  }
  return std::nullopt;
}

// A click on a tile goes to the host, and a click beside the tiles leaves quick-pour and clears
// the selection. Quick-pour is read before and after the tap because the tap itself may switch it.
void RegionSceneController::handleClick(float x, float y) {
  if (!view_) return;
  if (host_.isAnyOverlayOrSheetPresented()) return;
  if (auto hex = resolveHexCoordinate(x, y)) {
    // As on the map: a click that selects its tile keeps it in view; one
    // in quick-pour never moves the camera.
    const bool wasQuickPour = host_.isQuickPourActive();
    host_.handleHexTap(*hex);
    // Drops the tile of an earlier click first, so that a quick-pour click cannot leave an old
    // glide waiting.
    glideToOnSelection_.reset();
    if (!wasQuickPour && !host_.isQuickPourActive()) glideToOnSelection_ = *hex;
    return;
  }
  if (host_.isQuickPourActive()) host_.exitQuickPourMode(true);
  host_.clearSelection();
}

// Acts only when the press begins, so a held press peeks once.
void RegionSceneController::handlePress(RegionGesturePhase phase, float x, float y) {
  if (phase != RegionGesturePhase::began || !view_) return;
  if (host_.isAnyOverlayOrSheetPresented()) return;
  if (auto hex = resolveHexCoordinate(x, y)) host_.peekTile(*hex);
}

// Drags the ground, or orbits while option is held. The key is read anew on each event, so a drag
// can switch between the two midway. Beginning a drag halts any coasting, and only a plain drag
// coasts on release.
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
        // Translations come with y up, hence the flipped sign.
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

// The magnification counts from the start of the pinch, so each change is worked out from the
// distance stored then. From 6.8, a magnification of 1 gives 3.4. The divisor stops at 0.25, which
// keeps it above zero, and the result is held to the framing's limits.
void RegionSceneController::handleMagnify(RegionGesturePhase phase, float magnification) {
  if (phase == RegionGesturePhase::began) {
    pinchBaseDistance_ = rig_.targetDistance;
  } else if (phase == RegionGesturePhase::changed) {
    float d = pinchBaseDistance_ / std::max(1 + magnification, 0.25f);
    d = std::max(std::min(d, rig_.framing.maxDistance), rig_.framing.minDistance);
    // Goal and current distance are set together, so the view follows the fingers without lag.
    rig_.targetDistance = rig_.cameraDistance = d;
    applyCameraRigTransform(false);
  }
}

// The rotation counts from the gesture's start and is subtracted from the yaw stored then, so
// repeated events do not add up.
void RegionSceneController::handleRotate(RegionGesturePhase phase, float rotationRadians) {
  if (phase == RegionGesturePhase::began) {
    rotateBaseYaw_ = rig_.targetYawRadians;
  } else if (phase == RegionGesturePhase::changed) {
    rig_.targetYawRadians = rig_.yawRadians = rotateBaseYaw_ - rotationRadians;
    applyCameraRigTransform(false);
  }
}

}  // namespace tilora::app
