// GameViewModel: the saved slots of a running match and era run, the steps
// both modes install their worlds with, and the clean-up every start or
// resume of an online mode runs before it puts its own world on the engine.
// A slot that no longer reads is reported and kept: its bytes move to a key
// of their own before a new save takes the slot's key.
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

namespace {

template <class Session>
SavedOnlineModeSlot<Session> filledSlot(Session session, const GameWorldEngine& engine, GeoCoordinate anchor,
                                        MapLayerMode layer, std::optional<HexCoordinate> selected, Date now) {
  return SavedOnlineModeSlot<Session>{std::move(session),
                                      engine.exportSnapshot(anchor.latitude, anchor.longitude),
                                      engine.aiFactions(),
                                      layer,
                                      selected,
                                      now};
}

}  // namespace

void GameViewModel::storeOnlineSlot(const char* key, const std::string& noun, std::string bytes) {
  writePreference(key, [&] {
    // Never replace a slot that does not read without keeping its bytes.
    if (const auto old = preferences_->data(key)) {
      const bool unreadable = std::string_view(key) == online_slots::matchmakingKey
                                  ? online_slots::readMatchmaking(*preferences_).state == OnlineSlotState::unreadable
                                  : online_slots::readSeasonalEra(*preferences_).state == OnlineSlotState::unreadable;
      if (unreadable) {
        preferences_->setData(online_slots::unreadableCopyKey(key), *old);
        reportProblem(StorageProblem::savedDataUnreadable, "The saved " + noun +
                                                               " could not be read; it was kept under " +
                                                               online_slots::unreadableCopyKey(key) + ".");
      }
    }
    preferences_->setData(key, std::move(bytes));
  });
}

void GameViewModel::persistMatchmakingSlot() {
  if (!onlineMatchmakingSession_->has_value()) return;
  const OnlineMatchmakingSession& session = **onlineMatchmakingSession_;
  if (session.isFinished()) {
    if (online_slots::readMatchmaking(*preferences_).state == OnlineSlotState::unreadable) return;
    writePreference(online_slots::matchmakingKey, [&] { preferences_->remove(online_slots::matchmakingKey); });
    return;
  }
  std::string bytes;
  try {
    bytes = online_slots::encode(
        filledSlot(session, *engine_, *anchorCoordinate_, *mapLayerMode_, *selectedCoordinate_, clock_->now()));
  } catch (const std::exception&) {
    return;  // the previous slot stays
  }
  storeOnlineSlot(online_slots::matchmakingKey, "match", std::move(bytes));
}

std::optional<SavedOnlineMatchmakingSlot> GameViewModel::loadSavedMatchmakingSlot() const {
  return online_slots::readMatchmaking(*preferences_).slot;
}

void GameViewModel::persistSeasonalEraSlot() {
  if (!seasonalEraSession_->has_value()) return;
  std::string bytes;
  try {
    bytes = online_slots::encode(filledSlot(**seasonalEraSession_, *engine_, *anchorCoordinate_, *mapLayerMode_,
                                            *selectedCoordinate_, clock_->now()));
  } catch (const std::exception&) {
    return;
  }
  storeOnlineSlot(online_slots::seasonalEraKey, "era run", std::move(bytes));
}

std::optional<SavedSeasonalEraSlot> GameViewModel::loadSavedSeasonalEraSlot() const {
  return online_slots::readSeasonalEra(*preferences_).slot;
}

bool GameViewModel::reportUnreadableMatchmakingSlot() {
  const auto read = online_slots::readMatchmaking(*preferences_);
  if (read.state != OnlineSlotState::unreadable) return false;
  reportProblem(StorageProblem::savedDataUnreadable, "The saved match could not be read and was kept: " + read.problem);
  errorBanner_.set("⚠️ Your saved match could not be read. It was kept; a new match will replace it.");
  return true;
}

bool GameViewModel::reportUnreadableSeasonalEraSlot() {
  const auto read = online_slots::readSeasonalEra(*preferences_);
  if (read.state != OnlineSlotState::unreadable) return false;
  reportProblem(StorageProblem::savedDataUnreadable,
                "The saved era run could not be read and was kept: " + read.problem);
  errorBanner_.set("⚠️ Your saved era run could not be read. It was kept; a new run will replace it.");
  return true;
}

void GameViewModel::resetTransientOnlineModeUI() {
  quietQuickPourExit();
  clearModeSessions();
  bumpStateVersion();
  closeTransientSheets();
}

void GameViewModel::installOnlineModeWorld(const GameWorldSnapshot& snapshot,
                                           std::map<std::string, AIFaction> aiFactions, bool suppressRaiders,
                                           const SeasonalRuleModifiers& modifiers) {
  engine_->isAuthoritativeMultiplayerClient() = false;
  engine_->suppressRandomRaiderSpawns() = suppressRaiders;
  // Restoring resets the modifiers, so they go in afterwards.
  engine_->restore(snapshot);
  engine_->seasonalRuleModifiers() = modifiers;
  engine_->aiFactions() = std::move(aiFactions);
}

void GameViewModel::resetOnlineModeBoard(std::optional<HexCoordinate> focus) {
  if (focus) {
    interactionStateMachine_->enterInspecting(*focus);
  } else {
    interactionStateMachine_->resetToIdle();
  }
  hexBoardAnimationEngine_->setLocalPlayerID(std::string(GameWorldEngine::localPlayerID));
  hexBoardAnimationEngine_->resetBaseline(engine_->tiles());
}

std::optional<HexCoordinate> GameViewModel::firstLocalHomeBase() const {
  for (const HexTile& tile : engine_->ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
    if (tile.isHomeBase) return tile.coordinate();
  }
  return std::nullopt;
}

void GameViewModel::showOnlineModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt) {
  setStage(appNavigationStage::InGame{mode});
  setCameraPitch(defaultCameraPitch);
  const GeoCoordinate anchor = *anchorCoordinate_;
  recenterCamera(lookAt ? lookAt->centerCoordinate(anchor) : anchor, false);
}

}  // namespace tilora::app
