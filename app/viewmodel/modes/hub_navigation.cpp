// GameViewModel: moving between the launch splash, the home hub and a game,
// launching each play mode from the hub, remembering the mode played last,
// and bringing the player back to the hub with the running mode saved and
// the live world given back.
#include <cmath>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

namespace tilora::app {
namespace {

// Where an unanchored first world looks: the hex around this point.
constexpr GeoCoordinate fallbackPoint{25.7747, -80.1319};

}  // namespace

// Moves from the splash to the hub, at most once per splash, since the stage check turns away any
// later call.
void GameViewModel::completeLaunchSplash() {
  // A late or repeated call must not pull the player out of a game.
  if (!isSplash(*navigationStage_)) return;
  // The hub offers the world: the splash stays until it is in place.
  if (isLoadingSavedWorld()) {
    // Nothing here waits or retries. The flag only records that the splash has asked to finish
    // while the world was loading.
    splashWaitsForSavedWorld_ = true;
    return;
  }
  setStage(appNavigationStage::HomeHub{});
}

void GameViewModel::startInteractiveTutorialInstance() { modesSurface_->startInteractiveTutorialInstance(); }

// The five modes handled by the modes surface return inside the switch. Only the infinite world
// breaks out of it, and everything below the switch belongs to that mode.
void GameViewModel::launchGameMode(GamePlayMode mode) {
  switch (mode) {
    case GamePlayMode::onlineMatchmaking: modesSurface_->openMatchmakingLobby(); return;
    case GamePlayMode::onlineSeasonalEras: modesSurface_->openSeasonalEraHub(); return;
    case GamePlayMode::soloAdventure: modesSurface_->startSoloAdventure(std::nullopt, false); return;
    case GamePlayMode::soloBattle: modesSurface_->startSoloBattle(SoloBattleDifficulty::standard, false); return;
    case GamePlayMode::soloSandbox: modesSurface_->startSoloSandbox(SoloSandboxPreset::meadowIsle, false); return;
    case GamePlayMode::onlineInfinite: break;
  }

  tapHaptic();
  // The session start is recorded in the hub state before it is saved, so the stored copy already
  // holds this launch.
  homeHubState_.modify([&](HomeHubState& hub) { hub.recordSessionStart(GamePlayMode::onlineInfinite, clock_->now()); });
  saveHomeHubState();
  activeGameMode_.set(GamePlayMode::onlineInfinite);
  hasEnteredGameOnce_.set(true);
  // With no server configured nobody ever hears of the player, so there is
  // no public name to choose yet.
  if (!chosenPlayerDisplayName_->has_value() && serviceClient_ &&
      LiveWorldSync::isConfiguredBackend(serviceClient_->config())) {
    // On this path the player has to choose a name; opening the same prompt from the hub's profile
    // editor lets it be dismissed.
    canDismissDisplayNamePrompt_.set(false);
    isShowingDisplayNamePrompt_.set(true);
  }

  // Placement is prepared only while the live world still lacks its Home Base. An isolated session
  // keeps its own anchor.
  if (*isPlacingHomeBase_ && !isLocalIsolatedSession()) {
    // Forgetting an earlier manual pick lets the first fix move the candidate again, as
    // handleInitialFix leaves a picked one alone.
    hasUserManuallyPickedHomeBaseCandidate_ = false;
    const std::optional<LocationFix> last = locationManager_->lastLocation();
    if (last && HexCoordinate::isUsableWorldCoordinate(last->coordinate)) {
      // The latitude is rounded to the nearest quarter degree and the longitude is set to 0,
      // giving a coarse grid to find the hex in. For example 52.37 becomes 209.48, then 209, then
      // 52.25. The centre of the hex found there becomes the real anchor.
      const GeoCoordinate provisional{std::round(last->coordinate.latitude * 4.0) / 4.0, 0};
      anchorCoordinate_.set(HexCoordinate::from(last->coordinate, provisional).centerCoordinate(provisional));
      // Must follow the line above, because the candidate is measured from the new anchor.
      candidateHomeBaseHex_.set(HexCoordinate::from(last->coordinate, *anchorCoordinate_));
      geographyClassifier_->cancelActiveTask();
      rebuildPlacementPreviewTiles();
    } else {
      // Without a usable fix, an anchor that is already usable stays, and its candidate with it.
      // Only an unusable one is replaced by the fallback.
      if (!HexCoordinate::isUsableWorldCoordinate(*anchorCoordinate_)) {
        // The same quarter-degree rounding applied to the fallback point: 25.7747 gives 103.0988,
        // then 103, then 25.75.
        const GeoCoordinate provisional{25.75, 0};
        anchorCoordinate_.set(HexCoordinate::from(fallbackPoint, provisional).centerCoordinate(provisional));
        // The anchor is the centre of the hex holding the fallback point, so in the anchor's own
        // grid that hex is the origin.
        candidateHomeBaseHex_.set(HexCoordinate(0, 0));
        rebuildPlacementPreviewTiles();
      }
      // Asked for only when no usable last fix was at hand, whether or not the fallback was
      // needed.
      locationManager_->requestPermissionAndStart(true);
    }
  }

  setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
  // A first visit begins with the onboarding, so the Home Base goes to an
  // origin the player chose rather than to the default coast.
  if (modesSurface_->opensOnboardingOnEntry()) modesSurface_->startOnboardingFlow();

  // Read after the anchor and candidate have settled above, since the hex is turned into a
  // coordinate with the current anchor. During placement the camera frames the candidate,
  // otherwise the Home Base.
  const HexCoordinate target = *isPlacingHomeBase_ ? *candidateHomeBaseHex_ : localPlayer().homeBaseCoordinate;
  setCameraPitch(defaultCameraPitch);
  recenterCamera(target.centerCoordinate(*anchorCoordinate_), false);

  // A live connection is used at once for the shard refresh and sync. In any other boot state the
  // connection is tried again instead.
  if (serverBootState_->kind == ServerBootState::Kind::connected) {
    coreHost_.refreshRemoteShardForCurrentAnchor();
    syncShardNow();
  } else {
    retryServerConnection();
  }
}

// The two online modes with saved sessions resume through the modes surface. Any other mode goes
// through launchGameMode, and a player with no recorded mode gets the infinite world.
void GameViewModel::continueLastSession() {
  const std::optional<GamePlayMode> last = homeHubState_->lastPlayedMode;
  if (last == GamePlayMode::onlineSeasonalEras) {
    modesSurface_->resumeOrOpenSeasonalEra();
  } else if (last == GamePlayMode::onlineMatchmaking) {
    modesSurface_->resumeOrOpenMatchmaking();
  } else {
    launchGameMode(last.value_or(GamePlayMode::onlineInfinite));
  }
}

// Starts a solo mode over. The slot is emptied and the summaries are published again before the
// start, so the continue card stops describing the discarded game. The start calls then pass true
// where launchGameMode passes false.
void GameViewModel::startFreshSoloMode(GamePlayMode mode) {
  soloStore_.clearSlot(mode);
  soloSaveSummaries_.set(soloStore_.allSaveSummaries());
  switch (mode) {
    case GamePlayMode::soloSandbox: modesSurface_->startSoloSandbox(SoloSandboxPreset::meadowIsle, true); return;
    case GamePlayMode::soloBattle: modesSurface_->startSoloBattle(SoloBattleDifficulty::standard, true); return;
    case GamePlayMode::soloAdventure: modesSurface_->startSoloAdventure(std::nullopt, true); return;
    default: launchGameMode(mode); return;
  }
}

void GameViewModel::openProfileNameEditorFromHomeHub() {
  tapHaptic();
  canDismissDisplayNamePrompt_.set(true);
  isShowingDisplayNamePrompt_.set(true);
}

// Leaves whatever is running, and the first matching session decides how. Isolated sessions hand
// over to the modes surface and return; the rest of the method serves the live world alone.
void GameViewModel::returnToHomeHub() {
  if (isTutorialInstanceActive()) {
    modesSurface_->exitInteractiveTutorialInstance(false);
    return;
  }
  if (isAnySoloModeActive()) {
    // The slot is saved first because restoring the live world clears the solo session and
    // replaces the engine's contents.
    modesSurface_->persistActiveSoloSlot();
    modesSurface_->restoreLiveWorldBackup(false);
    return;
  }
  if (isOnlineMatchmakingActive()) {
    // Saved before the restore for the same reason as a solo slot: the match session is gone
    // afterwards.
    modesSurface_->persistMatchmakingSlot();
    modesSurface_->restoreLiveWorldBackup(false);
    return;
  }
  if (isSeasonalEraActive()) {
    modesSurface_->exitSeasonalEra(false);
    return;
  }

  tapHaptic();
  // Leaving the quick pour and clearing the selections and sheets keeps them from showing again
  // when the player next enters the game.
  if (interactionStateMachine_->isQuickPourActive()) tile().exitQuickPourMode(false);
  activeRangedTargeting_.set(std::nullopt);
  selectedCoordinate_.set(std::nullopt);
  selectedAttackSource_.set(std::nullopt);
  isShowingSettingsSheet_.set(false);
  isShowingRegionSheet_.set(false);
  isShowingDiplomacySheet_.set(false);
  focusedDiplomacyFactionID_.set(std::nullopt);
  isShowingInboxSheet_.set(false);
  setStage(appNavigationStage::HomeHub{});
}

HomeHubState GameViewModel::loadPersistedHomeHubState(PreferenceStore& from) { return HomeHubState::load(from); }

void GameViewModel::saveHomeHubState() {
  writePreference("the home hub", [&] { homeHubState_->save(*preferences_); });
}

// ---- The online modes' entries --------------------------------------------

// ---- The hub's continue card ------------------------------------------------

std::string GameViewModel::continueSubtitle(GamePlayMode mode) const {
  // The online modes return their text here. The solo modes fall through to the saved summary, and
  // without one to the fixed text in the second switch.
  switch (mode) {
    case GamePlayMode::onlineInfinite: {
      // Counted from the engine's tiles now: 0 gives the placement prompt, 1 gives "1 hex" and 7
      // gives "7 hexes".
      const std::size_t owned = engine_->ownedTileCount(std::string(GameWorldEngine::localPlayerID));
      if (owned == 0) return "Infinite · Place your Home Base";
      return "Infinite · " + std::to_string(owned) + (owned == 1 ? " hex" : " hexes");
    }
    case GamePlayMode::onlineMatchmaking:
      return modesSurface_->savedMatchmakingSummaryLine().value_or("1v1, NvN & Free-for-All ranked skirmishes");
    case GamePlayMode::onlineSeasonalEras:
      return modesSurface_->savedSeasonalEraSummaryLine().value_or("Time-limited seasonal conquests & leaderboards");
    case GamePlayMode::soloAdventure:
    case GamePlayMode::soloBattle:
    case GamePlayMode::soloSandbox: break;
  }
  if (auto it = soloSaveSummaries_->find(mode); it != soloSaveSummaries_->end()) return it->second;
  switch (mode) {
    case GamePlayMode::soloAdventure: return "Story-driven regional campaign & exploration";
    case GamePlayMode::soloBattle: return "Fast tactical matches against AI players";
    default: return "Freeform map builder & strategy playground";
  }
}

// Takes the mode as a plain integer and casts it without a range check, so callers must pass a
// GamePlayMode value.
QString GameViewModel::continueSubtitleText(int mode) const {
  return QString::fromStdString(continueSubtitle(static_cast<GamePlayMode>(mode)));
}

}  // namespace tilora::app
