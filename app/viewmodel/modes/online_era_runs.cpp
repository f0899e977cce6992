// GameViewModel: a run of a seasonal era: a small arena built for the era,
// played on the engine with the era's rule modifiers, saved in the era slot
// after every turn and command and handed to the entry upload. The era slot
// outlives the run: entering the same era again resumes it.
#include "app/viewmodel/game_view_model.hpp"
#include "core/modes/seasonal_era_scenario_builder.hpp"

namespace tilora::app {

namespace {

std::string scoreLine(const SeasonalEraSession& session) {
  return session.era.title + " · " + std::to_string(session.lastSyncedScore) + " pts";
}

}  // namespace

void GameViewModel::enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) {
  tapHaptic();
  std::optional<SeasonalEraDefinition> chosen = era;
  if (!chosen) {
    for (const auto& listed : *availableSeasonalEras_) {
      if (listed.status == SeasonalEraStatus::active) {
        chosen = listed;
        break;
      }
    }
  }
  if (!chosen) chosen = SeasonalEraDefinition::defaultSeasonOne(clock_->now());

  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.id == chosen->id) {
    isShowingSeasonalEraHubSheet_.set(false);
    restoreSavedSeasonalEraSlot(*slot);
    return;
  }
  reportUnreadableSeasonalEraSlot();

  const std::string name = effectivePlayerDisplayName();
  SeasonalEraScenario built =
      SeasonalEraScenarioBuilder::buildEraSnapshot(*chosen, name, localFactionColorHex(), isServerConnected(), *clock_);
  captureLiveWorldBackupIfNeeded();
  resetTransientOnlineModeUI();
  dispatcher_->reset();
  installOnlineModeWorld(built.snapshot, std::move(built.aiFactions), false, chosen->modifiers);
  anchorCoordinate_.set(
      snappedToGlobalGrid(GeoCoordinate{built.snapshot.anchorLatitude, built.snapshot.anchorLongitude}));
  isPlacingHomeBase_.set(false);
  mapLayerMode_.set(MapLayerMode::myRegion);
  const HexCoordinate start = SeasonalEraScenarioBuilder::playerStartCoordinate;
  selectedCoordinate_.set(start);
  resetOnlineModeBoard(start);
  seasonalEraSession_.set(built.session);
  activeGameMode_.set(GamePlayMode::onlineSeasonalEras);
  hasEnteredGameOnce_.set(true);
  homeHubState_.modify(
      [&](HomeHubState& hub) { hub.recordSessionStart(GamePlayMode::onlineSeasonalEras, clock_->now()); });
  saveHomeHubState();
  persistSeasonalEraSlot();
  isShowingSeasonalEraHubSheet_.set(false);
  std::string banner = chosen->title + " · ";
  for (std::size_t i = 0; i < chosen->twists.size() && i < 3; ++i) {
    if (i > 0) banner += " · ";
    banner += std::string(shortBadge(chosen->twists[i]));
  }
  statusBanner_.set(std::move(banner));
  bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineSeasonalEras, start);
  syncSeasonalEraToServer(built.session);
}

void GameViewModel::resumeOrOpenSeasonalEra() {
  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.status == SeasonalEraStatus::active) {
    restoreSavedSeasonalEraSlot(*slot);
    return;
  }
  reportUnreadableSeasonalEraSlot();
  openSeasonalEraHub();
}

void GameViewModel::restoreSavedSeasonalEraSlot(const SavedSeasonalEraSlot& slot) {
  const std::optional<HexCoordinate> selected =
      installSavedOnlineModeWorld(slot.snapshot, slot.aiFactions, false, slot.session.era.modifiers, slot.mapLayerMode,
                                  slot.selectedCoordinate);
  seasonalEraSession_.set(slot.session);
  recordRestoredOnlineMode(GamePlayMode::onlineSeasonalEras);
  statusBanner_.set("Resumed " + scoreLine(slot.session));
  bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineSeasonalEras, selected);
}

void GameViewModel::advanceSeasonalEraTurn() {
  if (!seasonalEraSession_->has_value()) return;
  const std::int64_t before = localPlayer().lrBalance;
  engine_->processTurn();
  SeasonalEraSession session = **seasonalEraSession_;
  session.turnsPlayed += 1;
  const SeasonalEraMetrics metrics = session.evaluateMetrics(*engine_);
  seasonalEraSession_.set(session);
  bumpStateVersion();
  persistSeasonalEraSlot();
  services_.audio->playTurnTick();
  services_.haptics->triggerTurnTick();
  const std::int64_t gain = localPlayer().lrBalance - before;
  std::string banner = "Era Turn " + std::to_string(session.turnsPlayed);
  if (gain >= 1) banner += " · +" + std::to_string(gain) + " LR";
  banner += " · " + std::to_string(metrics.score) + " pts";
  statusBanner_.set(std::move(banner));
  syncSeasonalEraToServer(session);
}

void GameViewModel::evaluateSeasonalEraProgress() {
  if (!seasonalEraSession_->has_value()) return;
  SeasonalEraSession session = **seasonalEraSession_;
  session.evaluateMetrics(*engine_);
  seasonalEraSession_.set(session);
  bumpStateVersion();
  persistSeasonalEraSlot();
  syncSeasonalEraToServer(session);
}

void GameViewModel::exitSeasonalEra(bool enterLiveWorld) {
  if (seasonalEraSession_->has_value()) {
    persistSeasonalEraSlot();
    const SeasonalEraSession session = **seasonalEraSession_;
    syncSeasonalEraToServer(session);
  }
  engine_->seasonalRuleModifiers() = SeasonalRuleModifiers::standard();
  restoreLiveWorldBackup(enterLiveWorld);
}

std::optional<std::string> GameViewModel::savedSeasonalEraSummaryLine() const {
  if (seasonalEraSession_->has_value()) return scoreLine(**seasonalEraSession_);
  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.status == SeasonalEraStatus::active) {
    return scoreLine(slot->session);
  }
  return std::nullopt;
}

}  // namespace tilora::app
