// Side effects that do not depend on the engine's answer (the trailhead
// sound, the walk filter, camera moves, the geography refresh) happen
// whatever it answers.
#include "app/viewmodel/surface/walk_surface.hpp"

#include <cmath>
#include <utility>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {
namespace {

// A fix fresh and precise enough to seed the walk filter.
std::optional<LocationSample> walkSeed(const std::optional<LocationFix>& last, Date now) {
  // Every test must pass for a seed. A fix 15 seconds from now with accuracy 65 is kept; one 16
  // seconds away, or with accuracy 66 or -1, is not. The age is absolute, so a timestamp ahead of
  // the clock is held to the same limit.
  if (!last) return std::nullopt;
  if (std::abs(now.secondsSince(last->timestamp)) > 15) return std::nullopt;
  if (last->horizontalAccuracy < 0 || last->horizontalAccuracy > 65) return std::nullopt;
  return LocationSample(*last);
}

}  // namespace

WalkSurface::WalkSurface(WalkState& state, QObject* parent) : QObject(parent), state_(state) {}

void WalkSurface::tapHaptic() {
  // The player's haptics setting is checked here, so callers need no check of their own.
  HapticsPort& haptics = state_.shared().haptics();
  if (haptics.hapticsEnabled()) haptics.performGeneric();
}

void WalkSurface::startStride(std::optional<HexCoordinate> origin) {
  ViewCoreHost& core = state_.shared().core();
  // Comes before any state is touched: a refused start leaves tracking, filter and camera as they
  // were, and only the banner shows.
  if (core.isPlacingHomeBase()) {
    core.setStatusBanner("Place your Home Base first to start a Walk.");
    core.scheduleBannerDismissal();
    return;
  }
  // A second start would reset the filter and the camera of the running walk, so it does nothing.
  if (isStrideActive()) return;

  const std::optional<LocationFix> last = core.location().lastLocation();
  // The start hex is the first of these that exists: the caller's origin, the last fix, the
  // selected tile, the home base. With no origin and no fix but a selected tile, the walk starts
  // on that tile.
  HexCoordinate start = core.localPlayer().homeBaseCoordinate;
  if (origin) {
    start = *origin;
  } else if (last) {
    start = HexCoordinate::from(last->coordinate, core.anchorCoordinate());
  } else if (const auto selected = core.selectedCoordinate()) {
    start = *selected;
  }
  // Read before the walk starts, as it picks the banner. An unowned hex has no owner id, which
  // never equals the local player's, so it is no trailhead.
  const std::optional<std::string> owner = std::as_const(core.engine()).tile(start).ownership.ownerID();
  const bool trailhead = owner == std::string(GameWorldEngine::localPlayerID);

  // Reset before tracking is switched on, so new fixes meet a filter free of the previous walk.
  // Without a usable seed it starts empty.
  core.strideGPSFilter().reset(walkSeed(last, core.now()));
  core.location().setStrideTrackingActive(true);
  core.setCameraFollowingStride(true);
  const std::string localID(GameWorldEngine::localPlayerID);
  CommandContext& context = state_.commands().context();
  context.performEngineAction(GameAction::StartStride{localID, start},
                              // Short enough for the two lines of the HUD's toast.
                              trailhead ? "🏃 Walk Started from Trailhead! Reveal hexes; ending the walk pays your "
                                          "Trailhead Bonus."
                                        : "🏃 Walk Started IRL at " + start.description() +
                                              "! Walk into new hexes to earn +1 LR each.");
  // Only the off setting is sent, which relies on a new stride starting with auto-claim on. It
  // must follow StartStride, since it adjusts the stride just started.
  if (!state_.isAutoClaimUnderfootEnabled()) {
    context.performEngineAction(GameAction::ToggleStrideAutoClaim{localID, false}, "");
  }
  state_.shared().audio().playStrideTrailheadStart();
  state_.recenterCamera(start.centerCoordinate(core.anchorCoordinate()), true);
  core.classifyVisibleTilesGeography();
}

void WalkSurface::stepStride(HexCoordinate target) {
  ViewCoreHost& core = state_.shared().core();
  // A copy taken before the step: afterwards the target could already count as discovered, and
  // both banner and sound would be chosen wrongly.
  const PlayerState before = core.localPlayer();
  const bool discovered = before.discoveredCoordinates.contains(target);
  const bool autoClaims =
      std::as_const(core.engine()).tile(target).ownership.isWild() && state_.isAutoClaimUnderfootEnabled();
  // Auto-claim wins over the other two texts. An undiscovered wild hex with the setting on gets
  // the claim banner and no discovery sound; with it off, the discovery banner and the sound; a
  // known hex that is not claimed gets the plain one.
  const std::string banner = autoClaims   ? "⚡️ Auto-claimed hex underfoot at " + target.description() + "! (0 LR)"
                             : discovered ? "🚶 Walked into " + target.description() + "."
                                          : "🧭 Discovered new hex " + target.description() +
                                                "! +1 Reserve LR Exploration Bonus!";
  state_.commands().context().performEngineAction(
      GameAction::StepStride{std::string(GameWorldEngine::localPlayerID), target}, banner);
  if (!discovered && !autoClaims) state_.shared().audio().playStrideNewHexDiscovered();
  if (core.isCameraFollowingStride()) state_.recenterCamera(target.centerCoordinate(core.anchorCoordinate()), true);
  core.classifyVisibleTilesGeography();
}

void WalkSurface::endStride() {
  // This copy outlives the session: the banner below still needs its figures, and the bonus is
  // worked out from it before EndStride is sent.
  const std::optional<StrideSession> stride = state_.activeStride();
  if (!stride) return;
  ViewCoreHost& core = state_.shared().core();
  core.location().setStrideTrackingActive(false);
  core.strideGPSFilter().reset(std::nullopt);
  // The engine's own bonus: the explorer mastery pays 2, not 1.
  const std::int64_t earned =
      stride->lrEarnedDuringStride +
      core.engine().trailheadCompletionBonus(std::string(GameWorldEngine::localPlayerID), *stride);
  state_.commands().context().performEngineAction(
      GameAction::EndStride{std::string(GameWorldEngine::localPlayerID)},
      "Walk done · +" + std::to_string(earned) + " LR · " + std::to_string(stride->newlyDiscoveredTilesCount) +
          " discovered");
  core.classifyVisibleTilesGeography();
}

void WalkSurface::toggleAutoClaimUnderfoot() {
  const bool enabled = !state_.isAutoClaimUnderfootEnabled();
  // The setting is stored even with no walk running; startStride then hands it to the next one. A
  // running walk has its own flag in the engine, so it is told as well.
  state_.setAutoClaimUnderfootEnabled(enabled);
  tapHaptic();
  if (!isStrideActive()) return;
  state_.commands().context().performEngineAction(
      GameAction::ToggleStrideAutoClaim{std::string(GameWorldEngine::localPlayerID), enabled},
      enabled ? "⚡️ Auto-Claim Underfoot ON: Wild hexes will be automatically claimed for 0 LR!"
              : "👣 Auto-Claim Underfoot OFF: Scouting exploration mode.");
}

void WalkSurface::claimTileUnderfoot() {
  // The view model decides whether a claim is possible; without that nothing is sent and no banner
  // appears.
  if (!state_.canClaimUnderfootTile()) return;
  state_.commands().context().performEngineAction(
      GameAction::ClaimUnderfootTile{std::string(GameWorldEngine::localPlayerID)}, "Claimed hex underfoot");
  state_.shared().core().classifyVisibleTilesGeography();
}

void WalkSurface::recenterOnWalker() {
  ViewCoreHost& core = state_.shared().core();
  // The real position is preferred over the hex the walk last recorded. With neither a fix nor a
  // stride the camera stays where it is.
  if (const std::optional<LocationFix> last = core.location().lastLocation()) {
    state_.recenterCamera(last->coordinate, true);
  } else if (const std::optional<StrideSession> stride = state_.activeStride()) {
    state_.recenterCamera(stride->currentTile.centerCoordinate(core.anchorCoordinate()), true);
  }
}

void WalkSurface::toggleCameraFollowingStride() {
  ViewCoreHost& core = state_.shared().core();
  core.setCameraFollowingStride(!core.isCameraFollowingStride());
  tapHaptic();
  // Recentres only when following was just switched on; switching it off leaves the view in place.
  if (core.isCameraFollowingStride()) recenterOnWalker();
}

void WalkSurface::lockCameraToStride() {
  if (!isStrideActive()) return;
  // Set, not toggled, so repeating the call while already following just recentres again.
  state_.shared().core().setCameraFollowingStride(true);
  tapHaptic();
  recenterOnWalker();
}

void WalkSurface::unlockStrideCamera() {
  ViewCoreHost& core = state_.shared().core();
  // Leaves early when there is nothing to unlock, so the follow flag is written only when it
  // changes. No haptic is played here, unlike the toggle.
  if (!isStrideActive() || !core.isCameraFollowingStride()) return;
  core.setCameraFollowingStride(false);
}

void WalkSurface::simulateStrideStep() {
  if (!isStrideActive()) startStride(std::nullopt);
  ViewCoreHost& core = state_.shared().core();
  // Copied after the possible start above, so a walk just begun supplies its current tile as the
  // point to step from.
  const PlayerState player = core.localPlayer();
  const HexCoordinate from =
      player.activeStride ? player.activeStride->currentTile : core.selectedCoordinate().value_or(player.homeBaseCoordinate);
  const auto neighbours = from.neighbors();
  // The fallback when all neighbours are known. Otherwise the first undiscovered one in neighbour
  // order wins: if the first two are known and the third is not, the step goes to the third.
  HexCoordinate next = neighbours.front();
  for (const HexCoordinate& candidate : neighbours) {
    if (!player.discoveredCoordinates.contains(candidate)) {
      next = candidate;
      break;
    }
  }
  stepStride(next);
}

}  // namespace tilora::app
