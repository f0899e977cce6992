// GameViewModel: the live world kept aside while an isolated session (the
// tutorial, a solo game, a match or an era run) owns the one engine, and the
// steps every solo world is installed with (the modes family gives the live
// world back). The backup is the engine's
// export, whose tile map shares storage with the engine's, so taking it costs
// no copy of the world; restoring puts that same value back.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

namespace tilora::app {

// True while any of the six mode sessions is set. Live-world steps such as placement and first-fix
// handling ask this before acting.
bool GameViewModel::isLocalIsolatedSession() const {
  return interactiveTutorialSession_->has_value() || soloBattleSession_->has_value() ||
         soloAdventureSession_->has_value() || soloSandboxSession_->has_value() ||
         onlineMatchmakingSession_->has_value() || seasonalEraSession_->has_value();
}

bool GameViewModel::isAnySoloModeActive() const {
  return isSoloBattleActive() || isSoloAdventureActive() || isSoloSandboxActive();
}

GeoCoordinate GameViewModel::snappedToGlobalGrid(GeoCoordinate point) {
  return InteractiveTutorialScenarioBuilder::snappedAnchor(point);
}

// Keeps the first capture only. When one isolated session follows another, the engine already
// holds a scenario, and a second export would overwrite the live world with it.
void GameViewModel::captureLiveWorldBackupIfNeeded() {
  if (tutorialLiveWorldBackup_) return;
  const GeoCoordinate anchor = *anchorCoordinate_;
  // The values are matched to the backup's fields by position, so their order must follow the
  // struct's declaration.
  tutorialLiveWorldBackup_ = TutorialLiveWorldBackup{engine_->exportSnapshot(anchor.latitude, anchor.longitude),
                                                     anchor,
                                                     *isPlacingHomeBase_,
                                                     *candidateHomeBaseHex_,
                                                     *mapLayerMode_,
                                                     engine_->isAuthoritativeMultiplayerClient(),
                                                     *activeGameMode_,
                                                     *selectedCoordinate_};
}

// Ends a quick pour by resetting the step and the state machine directly, without the tile
// surface's exit that returnToHomeHub uses. It does nothing when no pour is active.
void GameViewModel::quietQuickPourExit() {
  if (!interactionStateMachine_->isQuickPourActive()) return;
  activePourStepIndex_ = 0;
  interactionStateMachine_->exitQuickPour();
}

// Closes what an isolated session may have left open. Unlike closeTransientSheets it also ends a
// quick pour and drops the focused faction, but leaves the onboarding flow, the name prompt and
// the error banner alone.
void GameViewModel::closeIsolatedSessionOverlays() {
  quietQuickPourExit();
  activeRangedTargeting_.set(std::nullopt);
  selectedAttackSource_.set(std::nullopt);
  isShowingSettingsSheet_.set(false);
  isShowingRegionSheet_.set(false);
  isShowingDiplomacySheet_.set(false);
  focusedDiplomacyFactionID_.set(std::nullopt);
  isShowingInboxSheet_.set(false);
  isShowingDeclareWarConfirmation_.set(false);
}

// Gives the live world back once. A second call finds no backup, changes nothing and returns
// false, which tells the caller not to reset the animation baseline.
bool GameViewModel::takeBackLiveWorldBackup() {
  if (!tutorialLiveWorldBackup_) return false;
  // The backup is moved out and its slot emptied before any state is set, so the restore works
  // from a local value and the next isolated session can capture afresh.
  const TutorialLiveWorldBackup backup = std::move(*tutorialLiveWorldBackup_);
  tutorialLiveWorldBackup_.reset();
  engine_->restore(backup.snapshot);
  // installSoloScenario switches this off for a scenario, so the live world's own value has to be
  // put back.
  engine_->isAuthoritativeMultiplayerClient() = backup.wasAuthoritativeClient;
  // An unusable saved anchor is replaced by the fallback hex centre, and the result is then
  // snapped to the global grid.
  anchorCoordinate_.set(
      snappedToGlobalGrid(HexCoordinate::sanitizedWorldCoordinate(backup.anchorCoordinate, fallbackHexCentre())));
  isPlacingHomeBase_.set(backup.isPlacingHomeBase);
  candidateHomeBaseHex_.set(backup.candidateHomeBaseHex);
  mapLayerMode_.set(backup.mapLayerMode);
  activeGameMode_.set(backup.activeGameMode);
  selectedCoordinate_.set(backup.selectedCoordinate);
  // Comes after the anchor and candidate are back, so the preview is built for the restored
  // placement.
  if (backup.isPlacingHomeBase) rebuildPlacementPreviewTiles();
  return true;
}

// With all six cleared, isLocalIsolatedSession turns false until a new session is set.
void GameViewModel::clearModeSessions() {
  interactiveTutorialSession_.set(std::nullopt);
  soloBattleSession_.set(std::nullopt);
  soloAdventureSession_.set(std::nullopt);
  soloSandboxSession_.set(std::nullopt);
  onlineMatchmakingSession_.set(std::nullopt);
  seasonalEraSession_.set(std::nullopt);
}

void GameViewModel::closeTransientSheets() {
  activeRangedTargeting_.set(std::nullopt);
  selectedAttackSource_.set(std::nullopt);
  isShowingRegionSheet_.set(false);
  isShowingSettingsSheet_.set(false);
  isShowingDiplomacySheet_.set(false);
  isShowingInboxSheet_.set(false);
  setShowingOnboardingFlow(false);
  isShowingDisplayNamePrompt_.set(false);
  isShowingDeclareWarConfirmation_.set(false);
  errorBanner_.set(std::nullopt);
}

// Wipes the traces of the previous mode, including any seasonal rules, but does not touch the
// live-world backup.
void GameViewModel::resetSoloTransientUIState() {
  quietQuickPourExit();
  clearModeSessions();
  engine_->seasonalRuleModifiers() = SeasonalRuleModifiers::standard();
  closeTransientSheets();
}

// Finds the name and colour the player should carry into a scenario. The backup is preferred,
// because once it exists the engine may hold a scenario's player instead of the real one; the
// engine's player is used when there is no backup or it lacks the local player.
GameViewModel::ScenarioIdentity GameViewModel::scenarioLocalIdentity() const {
  const PlayerState current = localPlayer();
  ScenarioIdentity identity{current.displayName, current.factionColorHex};
  if (tutorialLiveWorldBackup_) {
    const auto& players = tutorialLiveWorldBackup_->snapshot.players;
    if (auto it = players.find(std::string(GameWorldEngine::localPlayerID)); it != players.end()) {
      identity.displayName = it->second.displayName;
      identity.factionColorHex = it->second.factionColorHex;
    }
  }
  return identity;
}

void GameViewModel::installSoloScenario(const GameWorldSnapshot& snapshot, std::map<std::string, AIFaction> aiFactions,
                                        GeoCoordinate anchor, MapLayerMode layer,
                                        std::optional<HexCoordinate> selection) {
  // Commands still waiting belong to the world being replaced, so they are dropped before the new
  // one goes in.
  dispatcher_->reset();
  // No authority plays a solo world, and no random raider hordes arrive.
  engine_->isAuthoritativeMultiplayerClient() = false;
  // Stays on for the whole scenario; restoreLiveWorldBackup turns it off again.
  engine_->suppressRandomRaiderSpawns() = true;
  engine_->restore(snapshot);
  // Assigned after the restore, so the engine ends up with exactly the factions passed in,
  // whatever the snapshot brought.
  engine_->aiFactions() = std::move(aiFactions);
  anchorCoordinate_.set(snappedToGlobalGrid(anchor));
  isPlacingHomeBase_.set(false);
  mapLayerMode_.set(layer);
  selectedCoordinate_.set(selection);
  // The state machine is set along with the selection, so an inspected hex and the interaction
  // state agree from the start.
  if (selection) {
    interactionStateMachine_->enterInspecting(*selection);
  } else {
    interactionStateMachine_->resetToIdle();
  }
  hexBoardAnimationEngine_->setLocalPlayerID(std::string(GameWorldEngine::localPlayerID));
  // Runs last, with the new tiles in place, so the change from one world to the other is not taken
  // for moves on the board.
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
}

// Records the mode as the latest session and saves that before changing stage, which lets
// continueLastSession find it later.
void GameViewModel::showModeInGame(GamePlayMode mode) {
  activeGameMode_.set(mode);
  hasEnteredGameOnce_.set(true);
  homeHubState_.modify([&](HomeHubState& hub) { hub.recordSessionStart(mode, clock_->now()); });
  saveHomeHubState();
  setStage(appNavigationStage::InGame{mode});
}

}  // namespace tilora::app
