// The modes family: the one saved game of each solo mode (battle, adventure,
// sandbox), resuming it, the hub's summary lines and the common solo exit,
// plus the steps every solo start shares (the scenario put on the engine,
// the mode's screen entered). A stored slot that no longer reads is kept:
// only a fresh game the player asks for replaces it.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/storage_alerts.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/solo_save_store.hpp"

namespace tilora::app {

namespace {

// Saves, resumes and leaves the solo games. persistActiveSoloSlot finds the running mode by the
// session present in state_ and writes the engine's world together with that session, or clears
// the slot of a finished game. resumeSoloSlot goes the other way: it puts the stored world on the
// engine first, then the sessions, then enters the screen. Engine and session must therefore
// belong to the same game whenever a save runs. Starts call the resume first and the unreadable
// check second, because the resume answers false for both a missing and a finished game.
const char* modeNoun(GamePlayMode mode) {
  switch (mode) {
    case GamePlayMode::soloBattle: return "battle";
    case GamePlayMode::soloAdventure: return "adventure";
    default: return "sandbox";
  }
}

}  // namespace

void ModesSurface::setStatusBanner(std::string text) { state_.shared().core().setStatusBanner(std::move(text)); }

void ModesSurface::showSoloModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt) {
  state_.showModeInGame(mode);
  state_.pitchCameraToDefault();
  recenterSoloCamera(lookAt);
}

void ModesSurface::recenterSoloCamera(std::optional<HexCoordinate> lookAt) {
  const GeoCoordinate anchor = state_.shared().core().anchorCoordinate();
  // Without a hex to look at, the camera goes to the anchor of the world now on the engine, so
  // this has to run after the scenario is installed.
  state_.recenterCamera(lookAt ? lookAt->centerCoordinate(anchor) : anchor, false);
}

// True means the start must stop. A missing slot gives false, like a readable one, and the caller
// may then begin a new game.
bool ModesSurface::refuseUnreadableSoloSlot(GamePlayMode mode) {
  const SoloSlotRead read = state_.soloStore().readSlot(mode);
  if (read.state != SoloSlotState::unreadable) return false;
  state_.reportProblem(StorageProblem::savedDataUnreadable,
                       std::string("The saved ") + modeNoun(mode) + " could not be read and was kept: " + read.problem);
  state_.shared().core().setErrorBanner(std::string("⚠️ Your saved ") + modeNoun(mode) +
                                        " could not be read. It was kept; start a new one to replace it.");
  return true;
}

// Callers store the changed session in state_ before this call, as it takes everything from there
// and from the engine. A failed write is reported and the game goes on.
void ModesSurface::persistActiveSoloSlot() {
  ViewCoreHost& core = state_.shared().core();
  const auto save = [&](GamePlayMode mode, std::optional<SoloBattleSession> battle,
                        std::optional<SoloAdventureSession> adventure, std::optional<SoloSandboxSession> sandbox) {
    const GeoCoordinate anchor = core.anchorCoordinate();
    // The slot is a full picture of the moment: world, factions, map layer, selection and the one
    // session that is passed in. The other two sessions stay empty, and resuming relies on that to
    // tell the modes apart.
    const SoloSaveSlot slot(mode, state_.clock().now(),
                            core.engine().exportSnapshot(anchor.latitude, anchor.longitude), core.engine().aiFactions(),
                            state_.mapLayerMode(), core.selectedCoordinate(), std::move(battle), std::move(adventure),
                            std::move(sandbox));
    try {
      state_.soloStore().saveSlot(slot);
    } catch (const SoloSaveEncodingError& error) {
      state_.reportProblem(StorageProblem::saveFailed,
                           std::string("Could not store the ") + modeNoun(mode) + ": " + error.what());
    } catch (const PreferenceWriteError& error) {
      state_.reportProblem(StorageProblem::saveFailed,
                           std::string("Could not store the ") + modeNoun(mode) + ": " + error.what());
    }
  };
  // A finished game is never resumed.
  const auto clear = [&](GamePlayMode mode) {
    state_.writePreference("the finished solo game", [&] { state_.soloStore().clearSlot(mode); });
  };
  // At most one slot is touched per call, with battle asked before adventure and adventure before
  // sandbox. Without a session nothing is written, so calling this outside a solo game does no
  // harm to the slots.
  if (const auto& battle = state_.soloBattleSession()) {
    if (battle->isFinished()) {
      clear(GamePlayMode::soloBattle);
    } else {
      save(GamePlayMode::soloBattle, battle, std::nullopt, std::nullopt);
    }
  } else if (const auto& adventure = state_.soloAdventureSession()) {
    if (adventure->isFinished()) {
      clear(GamePlayMode::soloAdventure);
    } else {
      save(GamePlayMode::soloAdventure, std::nullopt, adventure, std::nullopt);
    }
  } else if (const auto& sandbox = state_.soloSandboxSession()) {
    // A sandbox has no finished state, so it is saved without asking.
    save(GamePlayMode::soloSandbox, std::nullopt, std::nullopt, sandbox);
  }
  // Runs after a save, a clear or neither, so the hub's lines follow what the store now holds.
  refreshSoloSaveSummaries();
}

bool ModesSurface::resumeSoloSlot(GamePlayMode mode) {
  std::optional<SoloSaveSlot> slot = state_.soloStore().loadSlot(mode);
  if (!slot) return false;
  // A battle session decides alone when there is one, otherwise the adventure does. A sandbox slot
  // has neither and counts as unfinished.
  const bool finished = slot->battleSession ? slot->battleSession->isFinished()
                                            : (slot->adventureSession && slot->adventureSession->isFinished());
  // Leaves before anything is changed, so the caller can start a new game from the untouched
  // state.
  if (finished) return false;

  // Taken while the slot is complete; its factions and sessions are moved out below.
  const std::string summary = slot->summaryLine();
  // The backup comes first, as the installation below replaces the world on the engine.
  state_.captureLiveWorldBackupIfNeeded();
  state_.resetSoloTransientUIState();
  // The stored anchor is passed through the sanitizer with a fallback, since it comes from storage
  // and not from a freshly built scenario.
  state_.installSoloScenario(slot->snapshot, std::move(slot->aiFactions),
                             HexCoordinate::sanitizedWorldCoordinate(
                                 GeoCoordinate{slot->snapshot.anchorLatitude, slot->snapshot.anchorLongitude},
                                 state_.fallbackAnchor()),
                             slot->mapLayerMode, slot->selectedCoordinate);
  ViewCoreHost& core = state_.shared().core();
  // Searches the engine's tiles, so it needs the installed world. If the player owns no home base,
  // nothing is selected and the camera falls back to the anchor.
  if (!slot->selectedCoordinate) {
    // A slot saved without a selection looks at the player's home base.
    for (const HexTile& tile : core.engine().ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
      if (!tile.isHomeBase) continue;
      core.setSelectedCoordinate(tile.coordinate());
      core.enterInspecting(tile.coordinate());
      break;
    }
  }
  // All three are set, the empty ones included, so no session of another mode stays behind to
  // mislead the next save.
  state_.setSoloBattleSession(std::move(slot->battleSession));
  state_.setSoloAdventureSession(std::move(slot->adventureSession));
  state_.setSoloSandboxSession(std::move(slot->sandboxSession));
  setStatusBanner("Resumed " + summary);
  core.bumpStateVersion();
  showSoloModeScreen(mode, core.selectedCoordinate());
  return true;
}

void ModesSurface::refreshSoloSaveSummaries() { state_.setSoloSaveSummaries(state_.soloStore().allSaveSummaries()); }

void ModesSurface::exitSoloMode(bool enterLiveWorld) {
  // Saves while the engine still holds the solo world; after the restore, the export would take
  // the wrong one.
  persistActiveSoloSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

void ModesSurface::exitSoloBattle(bool enterLiveWorld) { exitSoloMode(enterLiveWorld); }
void ModesSurface::exitSoloAdventure(bool enterLiveWorld) { exitSoloMode(enterLiveWorld); }
void ModesSurface::exitSoloSandbox(bool enterLiveWorld) { exitSoloMode(enterLiveWorld); }

}  // namespace tilora::app
