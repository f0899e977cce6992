// GameViewModel: the one saved game of each solo mode (battle, adventure,
// sandbox), resuming it, the hub's summary lines and the common solo exit,
// plus the steps every solo start shares (the scenario put on the engine,
// the mode's screen entered). A stored slot that no longer reads is kept:
// only a fresh game the player asks for replaces it.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

namespace {

const char* modeNoun(GamePlayMode mode) {
  switch (mode) {
    case GamePlayMode::soloBattle: return "battle";
    case GamePlayMode::soloAdventure: return "adventure";
    default: return "sandbox";
  }
}

}  // namespace

void GameViewModel::showSoloModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt) {
  showModeInGame(mode);
  setCameraPitch(defaultCameraPitch);
  recenterSoloCamera(lookAt);
}

void GameViewModel::recenterSoloCamera(std::optional<HexCoordinate> lookAt) {
  const GeoCoordinate anchor = *anchorCoordinate_;
  recenterCamera(lookAt ? lookAt->centerCoordinate(anchor) : anchor, false);
}

bool GameViewModel::refuseUnreadableSoloSlot(GamePlayMode mode) {
  const SoloSlotRead read = soloStore_.readSlot(mode);
  if (read.state != SoloSlotState::unreadable) return false;
  reportProblem(StorageProblem::savedDataUnreadable,
                std::string("The saved ") + modeNoun(mode) + " could not be read and was kept: " + read.problem);
  errorBanner_.set(std::string("⚠️ Your saved ") + modeNoun(mode) +
                   " could not be read. It was kept; start a new one to replace it.");
  return true;
}

void GameViewModel::persistActiveSoloSlot() {
  const auto save = [&](GamePlayMode mode, std::optional<SoloBattleSession> battle,
                        std::optional<SoloAdventureSession> adventure, std::optional<SoloSandboxSession> sandbox) {
    const GeoCoordinate anchor = *anchorCoordinate_;
    const SoloSaveSlot slot(mode, clock_->now(), engine_->exportSnapshot(anchor.latitude, anchor.longitude),
                            engine_->aiFactions(), *mapLayerMode_, *selectedCoordinate_, std::move(battle),
                            std::move(adventure), std::move(sandbox));
    try {
      soloStore_.saveSlot(slot);
    } catch (const SoloSaveEncodingError& error) {
      reportProblem(StorageProblem::saveFailed,
                    std::string("Could not store the ") + modeNoun(mode) + ": " + error.what());
    } catch (const PreferenceWriteError& error) {
      reportProblem(StorageProblem::saveFailed,
                    std::string("Could not store the ") + modeNoun(mode) + ": " + error.what());
    }
  };
  // A finished game is never resumed.
  const auto clear = [&](GamePlayMode mode) {
    writePreference("the finished solo game", [&] { soloStore_.clearSlot(mode); });
  };
  if (const auto& battle = *soloBattleSession_) {
    if (battle->isFinished()) {
      clear(GamePlayMode::soloBattle);
    } else {
      save(GamePlayMode::soloBattle, battle, std::nullopt, std::nullopt);
    }
  } else if (const auto& adventure = *soloAdventureSession_) {
    if (adventure->isFinished()) {
      clear(GamePlayMode::soloAdventure);
    } else {
      save(GamePlayMode::soloAdventure, std::nullopt, adventure, std::nullopt);
    }
  } else if (const auto& sandbox = *soloSandboxSession_) {
    save(GamePlayMode::soloSandbox, std::nullopt, std::nullopt, sandbox);
  }
  refreshSoloSaveSummaries();
}

bool GameViewModel::resumeSoloSlot(GamePlayMode mode) {
  std::optional<SoloSaveSlot> slot = soloStore_.loadSlot(mode);
  if (!slot) return false;
  const bool finished = slot->battleSession ? slot->battleSession->isFinished()
                                            : (slot->adventureSession && slot->adventureSession->isFinished());
  if (finished) return false;

  const std::string summary = slot->summaryLine();
  captureLiveWorldBackupIfNeeded();
  resetSoloTransientUIState();
  installSoloScenario(slot->snapshot, std::move(slot->aiFactions),
                      HexCoordinate::sanitizedWorldCoordinate(
                          GeoCoordinate{slot->snapshot.anchorLatitude, slot->snapshot.anchorLongitude},
                          fallbackHexCentre()),
                      slot->mapLayerMode, slot->selectedCoordinate);
  if (!slot->selectedCoordinate) {
    // A slot saved without a selection looks at the player's home base.
    for (const HexTile& tile : engine_->ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
      if (!tile.isHomeBase) continue;
      selectedCoordinate_.set(tile.coordinate());
      interactionStateMachine_->enterInspecting(tile.coordinate());
      break;
    }
  }
  soloBattleSession_.set(std::move(slot->battleSession));
  soloAdventureSession_.set(std::move(slot->adventureSession));
  soloSandboxSession_.set(std::move(slot->sandboxSession));
  statusBanner_.set("Resumed " + summary);
  bumpStateVersion();
  showSoloModeScreen(mode, *selectedCoordinate_);
  return true;
}

void GameViewModel::refreshSoloSaveSummaries() { soloSaveSummaries_.set(soloStore_.allSaveSummaries()); }

void GameViewModel::exitSoloBattle(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::exitSoloAdventure(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void GameViewModel::exitSoloSandbox(bool enterLiveWorld) {
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

}  // namespace tilora::app
