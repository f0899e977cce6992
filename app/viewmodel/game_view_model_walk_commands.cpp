// GameViewModel: walks from the view model's side. Starting and ending a
// walk, stepping into a hex, auto-claim underfoot, claiming the hex
// underfoot, the camera that follows the walker and the developer's fake
// step. The walk's rules are the engine's; every change goes through
// performEngineAction. Side effects that do not depend on the engine's
// answer (the trailhead sound, the walk filter, camera moves, the geography
// refresh) happen whatever it answers.
#include <utility>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

// A fix fresh and precise enough to seed the walk filter.
std::optional<LocationSample> walkSeed(const std::optional<LocationFix>& last, Date now) {
  if (!last) return std::nullopt;
  // The absolute difference also rejects a fix stamped more than 15 seconds ahead of the clock. A
  // fix 12 seconds old passes, one 20 seconds old does not.
  if (std::abs(now.secondsSince(last->timestamp)) > 15) return std::nullopt;
  // A negative accuracy marks an invalid position, so it must not pass as a very precise one.
  // Exactly 65 is still accepted.
  if (last->horizontalAccuracy < 0 || last->horizontalAccuracy > 65) return std::nullopt;
  return LocationSample(*last);
}

}  // namespace

// Starts a walk unless the home base is still being placed or a walk is already running. The
// starting hex is the given origin, else the hex of the last fix, else the selected hex, else the
// home base.
void GameViewModel::startStride(std::optional<HexCoordinate> origin) {
  if (*isPlacingHomeBase_) {
    statusBanner_.set("Place your Home Base first to start a Walk.");
    scheduleBannerDismissal();
    return;
  }
  if (isStrideActive()) return;

  const std::optional<LocationFix> last = locationManager_->lastLocation();
  HexCoordinate start = localPlayer().homeBaseCoordinate;
  if (origin) {
    start = *origin;
  } else if (last) {
    // Any last fix will do here, however old or coarse; the limits in walkSeed apply only to
    // seeding the filter below.
    start = HexCoordinate::from(last->coordinate, *anchorCoordinate_);
  } else if (*selectedCoordinate_) {
    start = **selectedCoordinate_;
  }
  // Read before the action is sent; the answer only chooses between the two banner texts.
  const std::optional<std::string> owner = std::as_const(*engine_).tile(start).ownership.ownerID();
  const bool trailhead = owner == std::string(GameWorldEngine::localPlayerID);

  // Reset before tracking is switched on, so the first sample of this walk does not meet a filter
  // still holding the previous one. Without a good enough fix it starts empty.
  strideGPSFilter_.reset(walkSeed(last, clock_->now()));
  locationManager_->setStrideTrackingActive(true);
  isCameraFollowingStride_.set(true);
  const std::string localID(GameWorldEngine::localPlayerID);
  performEngineAction(GameAction::StartStride{localID, start},
                      // Short enough for the two lines of the HUD's toast.
                      trailhead ? "🏃 Walk Started from Trailhead! Reveal hexes; ending the walk pays your Trailhead Bonus."
                                : "🏃 Walk Started IRL at " + start.description() +
                                      "! Walk into new hexes to earn +1 LR each.");
  // The engine is told only when auto-claim is off, so this relies on a new walk starting with it
  // on. The empty banner text leaves the walk's own message as the one given.
  if (!*isAutoClaimUnderfootEnabled_) performEngineAction(GameAction::ToggleStrideAutoClaim{localID, false}, "");
  services_.audio->playStrideTrailheadStart();
  recenterCamera(start.centerCoordinate(*anchorCoordinate_), true);
  classifyVisibleTilesGeography();
}

void GameViewModel::stepStride(HexCoordinate target) {
  // The player and the tile are read before the step, because the step itself can mark the hex
  // discovered or claim it, and the banner and sound would then describe the wrong case.
  const PlayerState before = localPlayer();
  const bool discovered = before.discoveredCoordinates.contains(target);
  const bool autoClaims = std::as_const(*engine_).tile(target).ownership.isWild() && *isAutoClaimUnderfootEnabled_;
  // Auto-claim takes precedence: a wild hex never seen before, with auto-claim on, gets the claim
  // text and no discovery sound.
  const std::string banner = autoClaims   ? "⚡️ Auto-claimed hex underfoot at " + target.description() + "! (0 LR)"
                             : discovered ? "🚶 Walked into " + target.description() + "."
                                          : "🧭 Discovered new hex " + target.description() +
                                                "! +1 Reserve LR Exploration Bonus!";
  performEngineAction(GameAction::StepStride{std::string(GameWorldEngine::localPlayerID), target}, banner);
  if (!discovered && !autoClaims) services_.audio->playStrideNewHexDiscovered();
  if (*isCameraFollowingStride_) recenterCamera(target.centerCoordinate(*anchorCoordinate_), true);
  classifyVisibleTilesGeography();
}

void GameViewModel::endStride() {
  // The session is copied before the walk ends, since the banner still needs its earnings and its
  // count of discovered hexes.
  const std::optional<StrideSession> stride = activeStride();
  if (!stride) return;
  locationManager_->setStrideTrackingActive(false);
  strideGPSFilter_.reset(std::nullopt);
  // The engine's own bonus: the explorer mastery pays 2, not 1.
  const std::int64_t earned =
      stride->lrEarnedDuringStride +
      engine_->trailheadCompletionBonus(std::string(GameWorldEngine::localPlayerID), *stride);
  // The sum shown is the walk's earnings plus the completion bonus: 7 earned and a bonus of 2 read
  // as +9 LR.
  performEngineAction(GameAction::EndStride{std::string(GameWorldEngine::localPlayerID)},
                      "Walk done · +" + std::to_string(earned) + " LR · " +
                          std::to_string(stride->newlyDiscoveredTilesCount) + " discovered");
  classifyVisibleTilesGeography();
}

void GameViewModel::toggleAutoClaimUnderfoot() {
  const bool enabled = !*isAutoClaimUnderfootEnabled_;
  isAutoClaimUnderfootEnabled_.set(enabled);
  tapHaptic();
  // The preference changes with or without a walk. Outside one there is nothing to tell the
  // engine, and startStride passes the setting on when the next walk begins.
  if (!isStrideActive()) return;
  performEngineAction(GameAction::ToggleStrideAutoClaim{std::string(GameWorldEngine::localPlayerID), enabled},
                      enabled ? "⚡️ Auto-Claim Underfoot ON: Wild hexes will be automatically claimed for 0 LR!"
                              : "👣 Auto-Claim Underfoot OFF: Scouting exploration mode.");
}

void GameViewModel::claimTileUnderfoot() {
  if (!canClaimUnderfootTile()) return;
  performEngineAction(GameAction::ClaimUnderfootTile{std::string(GameWorldEngine::localPlayerID)},
                      "Claimed hex underfoot");
  classifyVisibleTilesGeography();
}

void GameViewModel::recenterOnWalker() {
  // The position fix is preferred because it is the walker's exact place; the session's current
  // hex gives only a centre. With neither, the camera stays where it is.
  if (const std::optional<LocationFix> last = locationManager_->lastLocation()) {
    recenterCamera(last->coordinate, true);
  } else if (const std::optional<StrideSession> stride = activeStride()) {
    recenterCamera(stride->currentTile.centerCoordinate(*anchorCoordinate_), true);
  }
}

void GameViewModel::toggleCameraFollowingStride() {
  isCameraFollowingStride_.set(!*isCameraFollowingStride_);
  tapHaptic();
  // Turning the follow on jumps to the walker at once instead of waiting for the next step;
  // turning it off leaves the view alone.
  if (*isCameraFollowingStride_) recenterOnWalker();
}

void GameViewModel::lockCameraToStride() {
  if (!isStrideActive()) return;
  isCameraFollowingStride_.set(true);
  tapHaptic();
  recenterOnWalker();
}

void GameViewModel::unlockStrideCamera() {
  // Returns early when the camera is already free, so repeated calls cause no further change of
  // the flag.
  if (!isStrideActive() || !*isCameraFollowingStride_) return;
  isCameraFollowingStride_.set(false);
}

void GameViewModel::simulateStrideStep() {
  if (!isStrideActive()) startStride(std::nullopt);
  // Read after the possible start above, so it already holds the new session. If there is still no
  // walk, the step sets out from the selected hex or the home base.
  const PlayerState player = localPlayer();
  const HexCoordinate from = player.activeStride ? player.activeStride->currentTile
                                                 : selectedCoordinate_->value_or(player.homeBaseCoordinate);
  const auto neighbours = from.neighbors();
  // The fallback when every neighbour is already discovered. Otherwise the first undiscovered one
  // in neighbour order wins: with the first two known, the third is taken.
  HexCoordinate next = neighbours.front();
  for (const HexCoordinate& candidate : neighbours) {
    if (!player.discoveredCoordinates.contains(candidate)) {
      next = candidate;
      break;
    }
  }
  // Goes through the ordinary step, so a fake one gives the same banner, sound and camera move as
  // a real one.
  stepStride(next);
}

}  // namespace tilora::app
