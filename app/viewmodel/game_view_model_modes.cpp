// GameViewModel: the splash hand-over and entering the play modes from the hub.
#include <QVariant>

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

void GameViewModel::completeLaunchSplash() {
  if (!isSplash(stage_)) return;
  setStage(appNavigationStage::HomeHub{});
}

void GameViewModel::returnToHomeHub() {
  if (!isInGame(stage_)) return;
  setStage(appNavigationStage::HomeHub{});
}

void GameViewModel::continueLastSession() {
  launchGameMode(hubState_.lastPlayedMode.value_or(GamePlayMode::onlineInfinite));
}

void GameViewModel::startInteractiveTutorialInstance() {
  tapHaptic();
  hasEnteredGameOnce_ = true;
  setStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite});
}

// The modes' own screens come later; until then entering a mode records it
// as the last played and leaves the hub.
void GameViewModel::enterMode(GamePlayMode mode) {
  hubState_.recordSessionStart(mode, clock_->now());
  hubState_.save(*preferences_);
  hasEnteredGameOnce_ = true;
  setStage(appNavigationStage::InGame{mode});
}

void GameViewModel::launchGameMode(GamePlayMode mode) {
  if (mode == GamePlayMode::onlineInfinite) tapHaptic();
  enterMode(mode);
}

void GameViewModel::startFreshSoloMode(GamePlayMode mode) {
  if (category(mode) != GameModeCategory::solo) {
    launchGameMode(mode);
    return;
  }
  soloStore_.clearSlot(mode);
  soloSummaries_ = soloStore_.allSaveSummaries();
  bumpStateVersion();
  enterMode(mode);
}

std::string GameViewModel::continueSubtitle(GamePlayMode mode) const {
  switch (mode) {
    case GamePlayMode::onlineInfinite: {
      const std::size_t owned = engine_->ownedTileCount(std::string(GameWorldEngine::localPlayerID));
      if (owned == 0) return "Infinite · Place your Home Base";
      return "Infinite · " + std::to_string(owned) + (owned == 1 ? " hex" : " hexes");
    }
    case GamePlayMode::onlineMatchmaking: return "1v1, NvN & Free-for-All ranked skirmishes";
    case GamePlayMode::onlineSeasonalEras: return "Time-limited seasonal conquests & leaderboards";
    case GamePlayMode::soloAdventure:
    case GamePlayMode::soloBattle:
    case GamePlayMode::soloSandbox: break;
  }
  if (auto it = soloSummaries_.find(mode); it != soloSummaries_.end()) return it->second;
  switch (mode) {
    case GamePlayMode::soloAdventure: return "Story-driven regional campaign & exploration";
    case GamePlayMode::soloBattle: return "Fast tactical matches against AI players";
    default: return "Freeform map builder & strategy playground";
  }
}

QString GameViewModel::continueSubtitleText(int mode) const {
  return QString::fromStdString(continueSubtitle(static_cast<GamePlayMode>(mode)));
}

}  // namespace tilora::app
