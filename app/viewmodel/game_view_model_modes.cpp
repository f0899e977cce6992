// GameViewModel: the splash hand-over and entering the play modes from the hub.
#include <QVariant>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

// Moves the app between splash, hub and game by setting the navigation stage. Leaving the splash
// or a game checks the current stage first, so a late or repeated call does nothing. Launching,
// continuing and starting afresh all pass through enterMode, which records the mode before the
// stage changes; the tutorial sets the stage itself. The subtitles describe what each mode would
// continue.
void GameViewModel::completeLaunchSplash() {
  if (!isSplash(*navigationStage_)) return;
  setStage(appNavigationStage::HomeHub{});
}

void GameViewModel::returnToHomeHub() {
  if (!isInGame(*navigationStage_)) return;
  setStage(appNavigationStage::HomeHub{});
}

// With no mode played yet, this enters onlineInfinite.
void GameViewModel::continueLastSession() {
  launchGameMode(homeHubState_->lastPlayedMode.value_or(GamePlayMode::onlineInfinite));
}

// Skips enterMode, so the tutorial is not recorded as the last played mode.
void GameViewModel::startInteractiveTutorialInstance() {
  tapHaptic();
  hasEnteredGameOnce_.set(true);
  setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
}

// The modes' own screens come later; until then entering a mode records it
// as the last played and leaves the hub.
void GameViewModel::enterMode(GamePlayMode mode) {
  homeHubState_.modify([&](HomeHubState& hub) { hub.recordSessionStart(mode, clock_->now()); });
  // Saved after the record is made, so that the next continueLastSession finds this mode.
  saveHomeHubState();
  hasEnteredGameOnce_.set(true);
  setStage(appNavigationStage::InGame{mode});
}

void GameViewModel::launchGameMode(GamePlayMode mode) {
  if (mode == GamePlayMode::onlineInfinite) tapHaptic();
  enterMode(mode);
}

void GameViewModel::startFreshSoloMode(GamePlayMode mode) {
  // Modes outside the solo category have no slot to clear here and launch as usual.
  if (category(mode) != GameModeCategory::solo) {
    launchGameMode(mode);
    return;
  }
  soloStore_.clearSlot(mode);
  // Read again after the clearing, or continueSubtitle would still show the summary of the erased
  // save.
  soloSaveSummaries_.set(soloStore_.allSaveSummaries());
  bumpStateVersion();
  enterMode(mode);
}

std::string GameViewModel::continueSubtitle(GamePlayMode mode) const {
  switch (mode) {
    case GamePlayMode::onlineInfinite: {
      const std::size_t owned = engine_->ownedTileCount(std::string(GameWorldEngine::localPlayerID));
      if (owned == 0) return "Infinite · Place your Home Base";
      // One owned tile gives "Infinite · 1 hex", three give "Infinite · 3 hexes".
      return "Infinite · " + std::to_string(owned) + (owned == 1 ? " hex" : " hexes");
    }
    case GamePlayMode::onlineMatchmaking: return "1v1, NvN & Free-for-All ranked skirmishes";
    case GamePlayMode::onlineSeasonalEras: return "Time-limited seasonal conquests & leaderboards";
    case GamePlayMode::soloAdventure:
    case GamePlayMode::soloBattle:
    // Solo modes leave the switch to look for a saved summary first; the fixed texts below serve
    // only when there is none.
    case GamePlayMode::soloSandbox: break;
  }
  if (auto it = soloSaveSummaries_->find(mode); it != soloSaveSummaries_->end()) return it->second;
  switch (mode) {
    case GamePlayMode::soloAdventure: return "Story-driven regional campaign & exploration";
    case GamePlayMode::soloBattle: return "Fast tactical matches against AI players";
    // Of the listed modes only soloSandbox gets here, as the online ones have already returned.
    default: return "Freeform map builder & strategy playground";
  }
}

QString GameViewModel::continueSubtitleText(int mode) const {
  return QString::fromStdString(continueSubtitle(static_cast<GamePlayMode>(mode)));
}

}  // namespace tilora::app
