// The modes family: a run of a seasonal era: a small arena built for the era,
// played on the engine with the era's rule modifiers, saved in the era slot
// after every turn and command and handed to the entry upload. The era slot
// outlives the run: entering the same era again resumes it.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/seasonal_era_scenario_builder.hpp"

namespace tilora::app {

namespace {

// Uses the score stored in the session, so the line can be made for a saved run whose world isn't
// loaded, for example a title followed by " · 120 pts".
std::string scoreLine(const SeasonalEraSession& session) {
  return session.era.title + " · " + std::to_string(session.lastSyncedScore) + " pts";
}

}  // namespace

// Takes the era passed in, else the first active one listed, else the built-in default for the
// current time. A saved run of that same era is resumed; otherwise a new arena is built and
// installed.
void ModesSurface::enterSeasonalEra(const std::optional<SeasonalEraDefinition>& era) {
  state_.tapHaptic();
  std::optional<SeasonalEraDefinition> chosen = era;
  if (!chosen) {
    for (const auto& listed : state_.availableSeasonalEras()) {
      if (listed.status == SeasonalEraStatus::active) {
        chosen = listed;
        break;
      }
    }
  }
  if (!chosen) chosen = SeasonalEraDefinition::defaultSeasonOne(state_.clock().now());

  // Only the id is compared. A slot of another era doesn't stop the new run, and the save further
  // down then stores the new run.
  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.id == chosen->id) {
    state_.setShowingSeasonalEraHubSheet(false);
    restoreSavedSeasonalEraSlot(*slot);
    return;
  }
  reportUnreadableSeasonalEraSlot();

  const std::string name = state_.effectivePlayerDisplayName();
  SeasonalEraScenario built = SeasonalEraScenarioBuilder::buildEraSnapshot(*chosen, name, state_.localFactionColorHex(),
                                                                           state_.isServerConnected(), state_.clock());
  // Has to come before the arena is installed, while the engine still holds the live world that
  // exitSeasonalEra later brings back.
  state_.captureLiveWorldBackupIfNeeded();
  resetTransientOnlineModeUI();
  state_.shared().dispatcher().reset();
  // The factions are moved in, but the snapshot is not, because its anchor is read on the next
  // lines.
  installOnlineModeWorld(built.snapshot, std::move(built.aiFactions), false, chosen->modifiers);
  state_.shared().core().setAnchorCoordinate(
      state_.snappedToGlobalGrid(GeoCoordinate{built.snapshot.anchorLatitude, built.snapshot.anchorLongitude}));
  state_.shared().core().setPlacingHomeBase(false);
  state_.setMapLayerMode(MapLayerMode::myRegion);
  const HexCoordinate start = SeasonalEraScenarioBuilder::playerStartCoordinate;
  state_.shared().core().setSelectedCoordinate(start);
  resetOnlineModeBoard(start);
  // The session must be in the state before the slot is saved, as the save is given no session of
  // its own. It is copied, not moved, because the upload at the end needs it again.
  state_.setSeasonalEraSession(built.session);
  state_.recordModeSessionStart(GamePlayMode::onlineSeasonalEras);
  persistSeasonalEraSlot();
  state_.setShowingSeasonalEraHubSheet(false);
  std::string banner = chosen->title + " · ";
  // At most three twists fit the banner: an era with five shows the badges of the first three,
  // separated by dots.
  for (std::size_t i = 0; i < chosen->twists.size() && i < 3; ++i) {
    if (i > 0) banner += " · ";
    banner += std::string(shortBadge(chosen->twists[i]));
  }
  state_.shared().core().setStatusBanner(std::move(banner));
  state_.shared().core().bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineSeasonalEras, start);
  syncSeasonalEraToServer(built.session);
}

// Resumes only while the saved era is active; a slot of an era with another status leads to the
// hub. Entering an era directly compares the id and not the status.
void ModesSurface::resumeOrOpenSeasonalEra() {
  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.status == SeasonalEraStatus::active) {
    restoreSavedSeasonalEraSlot(*slot);
    return;
  }
  reportUnreadableSeasonalEraSlot();
  openSeasonalEraHub();
}

// The selection to show is the one the install hands back, which may be none, and not the one in
// the slot. Nothing is uploaded here; the entry goes out again with the next turn, evaluation or
// exit.
void ModesSurface::restoreSavedSeasonalEraSlot(const SavedSeasonalEraSlot& slot) {
  const std::optional<HexCoordinate> selected = installSavedOnlineModeWorld(
      slot.snapshot, slot.aiFactions, false, slot.session.era.modifiers, slot.mapLayerMode, slot.selectedCoordinate);
  state_.setSeasonalEraSession(slot.session);
  state_.recordModeSessionStart(GamePlayMode::onlineSeasonalEras);
  state_.shared().core().setStatusBanner("Resumed " + scoreLine(slot.session));
  state_.shared().core().bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineSeasonalEras, selected);
}

void ModesSurface::advanceSeasonalEraTurn() {
  if (!state_.seasonalEraSession().has_value()) return;
  // Read before the engine processes the turn, so that the difference taken later is the net
  // change of that turn.
  const std::int64_t before = state_.shared().core().localPlayer().lrBalance;
  state_.shared().core().engine().processTurn();
  SeasonalEraSession session = *state_.seasonalEraSession();
  session.turnsPlayed += 1;
  // Evaluated on the session itself after the turn was counted, so the session stored, saved and
  // uploaded below holds the new figures.
  const SeasonalEraMetrics metrics = session.evaluateMetrics(state_.shared().core().engine());
  state_.setSeasonalEraSession(session);
  state_.shared().core().bumpStateVersion();
  persistSeasonalEraSlot();
  state_.shared().audio().playTurnTick();
  state_.shared().haptics().triggerTurnTick();
  const std::int64_t gain = state_.shared().core().localPlayer().lrBalance - before;
  std::string banner = "Era Turn " + std::to_string(session.turnsPlayed);
  // Only a gain is named. From 100 to 112 the banner reads "Era Turn 4 · +12 LR · 250 pts"; from
  // 100 to 90 it reads "Era Turn 4 · 250 pts".
  if (gain >= 1) banner += " · +" + std::to_string(gain) + " LR";
  banner += " · " + std::to_string(metrics.score) + " pts";
  state_.shared().core().setStatusBanner(std::move(banner));
  syncSeasonalEraToServer(session);
}

// Brings the score up to date without playing a turn: the engine isn't advanced and the turn count
// stays. The returned metrics are ignored, since the call is made for what it updates in the
// session.
void ModesSurface::evaluateSeasonalEraProgress() {
  if (!state_.seasonalEraSession().has_value()) return;
  SeasonalEraSession session = *state_.seasonalEraSession();
  session.evaluateMetrics(state_.shared().core().engine());
  state_.setSeasonalEraSession(session);
  state_.shared().core().bumpStateVersion();
  persistSeasonalEraSlot();
  syncSeasonalEraToServer(session);
}

// Saving and uploading come first because the upload reads the engine's world, which must still be
// the arena. Restoring the live world earlier would send the wrong world under the era's entry.
void ModesSurface::exitSeasonalEra(bool enterLiveWorld) {
  if (state_.seasonalEraSession().has_value()) {
    persistSeasonalEraSlot();
    const SeasonalEraSession session = *state_.seasonalEraSession();
    syncSeasonalEraToServer(session);
  }
  // Done even without a session, so the era's rules don't carry over into the world that follows.
  state_.shared().core().engine().seasonalRuleModifiers() = SeasonalRuleModifiers::standard();
  restoreLiveWorldBackup(enterLiveWorld);
}

// A run in progress goes before the saved slot, and a slot counts only while its era is active.
// Otherwise there is no line at all.
std::optional<std::string> ModesSurface::savedSeasonalEraSummaryLine() const {
  if (state_.seasonalEraSession().has_value()) return scoreLine(*state_.seasonalEraSession());
  if (const auto slot = loadSavedSeasonalEraSlot(); slot && slot->session.era.status == SeasonalEraStatus::active) {
    return scoreLine(slot->session);
  }
  return std::nullopt;
}

}  // namespace tilora::app
