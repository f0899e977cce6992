// The modes family: the saved slots of a running match and era run, the steps
// both modes install their worlds with, and the clean-up every start or
// resume of an online mode runs before it puts its own world on the engine.
// A slot that no longer reads is reported and kept: its bytes move to a key
// of their own before a new save takes the slot's key.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/storage_alerts.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"

namespace tilora::app {

namespace {

// Saves the running match and era run to preferences, loads them back, and holds the steps that
// put an online mode's world on the engine. A save gathers the session with the engine's world,
// encodes it and hands the bytes to storeOnlineSlot, which looks after an old slot that does not
// read. Starting or resuming a mode runs the other steps in order: resetTransientOnlineModeUI,
// installOnlineModeWorld, resetOnlineModeBoard, and showOnlineModeScreen last. The engine and the
// view core in the shared state are what these steps read and change.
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

// The noun only fills the problem message; the key decides where the bytes go and how the old slot
// is checked.
void ModesSurface::storeOnlineSlot(const char* key, const std::string& noun, std::string bytes) {
  // The lambda holds references to the arguments and moves the bytes out, so it must run before
  // this call returns, and only once.
  state_.writePreference(key, [&] {
    // Never replace a slot that does not read without keeping its bytes.
    if (const auto old = state_.preferences().data(key)) {
      // Compares the key's text, not the pointer. A key other than the match's is decoded as an
      // era run, so a third kind of slot would need a branch of its own.
      const bool unreadable =
          std::string_view(key) == online_slots::matchmakingKey
              ? online_slots::readMatchmaking(state_.preferences()).state == OnlineSlotState::unreadable
              : online_slots::readSeasonalEra(state_.preferences()).state == OnlineSlotState::unreadable;
      if (unreadable) {
        // The copy is made before the new bytes take the key, since after that the old ones are
        // gone.
        state_.preferences().setData(online_slots::unreadableCopyKey(key), *old);
        state_.reportProblem(StorageProblem::savedDataUnreadable, "The saved " + noun +
                                                                      " could not be read; it was kept under " +
                                                                      online_slots::unreadableCopyKey(key) + ".");
      }
    }
    state_.preferences().setData(key, std::move(bytes));
  });
}

// Saves a running match and removes the slot of a finished one, so that a finished match is not
// offered for resuming. Without a session the stored slot is left alone.
void ModesSurface::persistMatchmakingSlot() {
  if (!state_.onlineMatchmakingSession().has_value()) return;
  const OnlineMatchmakingSession& session = *state_.onlineMatchmakingSession();
  if (session.isFinished()) {
    // An unreadable slot stays where it is, because removing it here would drop bytes that have
    // not been copied to their own key.
    if (online_slots::readMatchmaking(state_.preferences()).state == OnlineSlotState::unreadable) return;
    state_.writePreference(online_slots::matchmakingKey,
                           [&] { state_.preferences().remove(online_slots::matchmakingKey); });
    return;
  }
  std::string bytes;
  // Exporting the world and encoding it both happen inside the try, and the store is touched only
  // after both have succeeded.
  try {
    bytes = online_slots::encode(filledSlot(session, state_.shared().core().engine(),
                                            state_.shared().core().anchorCoordinate(), state_.mapLayerMode(),
                                            state_.shared().core().selectedCoordinate(), state_.clock().now()));
  } catch (const std::exception&) {
    return;  // the previous slot stays
  }
  storeOnlineSlot(online_slots::matchmakingKey, "match", std::move(bytes));
}

// Absent and unreadable both come back empty. reportUnreadableMatchmakingSlot tells them apart.
std::optional<SavedOnlineMatchmakingSlot> ModesSurface::loadSavedMatchmakingSlot() const {
  return online_slots::readMatchmaking(state_.preferences()).slot;
}

// Saves whatever era session is set. Unlike the match slot, it has no check for a finished run and
// removes nothing.
void ModesSurface::persistSeasonalEraSlot() {
  if (!state_.seasonalEraSession().has_value()) return;
  std::string bytes;
  try {
    bytes = online_slots::encode(filledSlot(*state_.seasonalEraSession(), state_.shared().core().engine(),
                                            state_.shared().core().anchorCoordinate(), state_.mapLayerMode(),
                                            state_.shared().core().selectedCoordinate(), state_.clock().now()));
  } catch (const std::exception&) {
    // As with a match, a failed export or encoding leaves the stored slot as it was.
    return;
  }
  storeOnlineSlot(online_slots::seasonalEraKey, "era run", std::move(bytes));
}

std::optional<SavedSeasonalEraSlot> ModesSurface::loadSavedSeasonalEraSlot() const {
  return online_slots::readSeasonalEra(state_.preferences()).slot;
}

// Returns true only when a slot exists but does not read, after telling the player. The slot
// itself is not touched here; its bytes move when storeOnlineSlot writes the next match.
bool ModesSurface::reportUnreadableMatchmakingSlot() {
  const auto read = online_slots::readMatchmaking(state_.preferences());
  if (read.state != OnlineSlotState::unreadable) return false;
  state_.reportProblem(StorageProblem::savedDataUnreadable,
                       "The saved match could not be read and was kept: " + read.problem);
  state_.shared().core().setErrorBanner(
      "⚠️ Your saved match could not be read. It was kept; a new match will replace it.");
  return true;
}

// The era run's counterpart, with the same result: false for an absent or a readable slot.
bool ModesSurface::reportUnreadableSeasonalEraSlot() {
  const auto read = online_slots::readSeasonalEra(state_.preferences());
  if (read.state != OnlineSlotState::unreadable) return false;
  state_.reportProblem(StorageProblem::savedDataUnreadable,
                       "The saved era run could not be read and was kept: " + read.problem);
  state_.shared().core().setErrorBanner(
      "⚠️ Your saved era run could not be read. It was kept; a new run will replace it.");
  return true;
}

void ModesSurface::quietQuickPourExit() {
  ViewCoreHost& core = state_.shared().core();
  if (!core.isQuickPourActive()) return;
  // The step index goes back to 0 before the exit, so exitQuickPour does not run with the pour
  // still at a later step.
  core.setActivePourStepIndex(0);
  core.exitQuickPour();
}

// Clears both the screen state and the mode sessions, so a caller must set its own session after
// this and not before. The engine's world is left as it is.
void ModesSurface::resetTransientOnlineModeUI() {
  quietQuickPourExit();
  state_.clearModeSessions();
  state_.shared().core().bumpStateVersion();
  state_.closeTransientSheets();
}

// Replaces the engine's world but sets no anchor, layer or selection; the callers do that next.
void ModesSurface::installOnlineModeWorld(const GameWorldSnapshot& snapshot,
                                          std::map<std::string, AIFaction> aiFactions, bool suppressRaiders,
                                          const SeasonalRuleModifiers& modifiers) {
  state_.shared().core().engine().isAuthoritativeMultiplayerClient() = false;
  state_.shared().core().engine().suppressRandomRaiderSpawns() = suppressRaiders;
  // Restoring resets the modifiers, so they go in afterwards.
  state_.shared().core().engine().restore(snapshot);
  state_.shared().core().engine().seasonalRuleModifiers() = modifiers;
  // The computer factions are handed over beside the snapshot, by a built match and by a saved
  // slot alike, so they are put in after the restore.
  state_.shared().core().engine().aiFactions() = std::move(aiFactions);
}

// Must run after the world is installed, as the animation baseline is taken from the engine's
// tiles. Taken earlier, it would compare the new board with the old one.
void ModesSurface::resetOnlineModeBoard(std::optional<HexCoordinate> focus) {
  if (focus) {
    state_.shared().core().enterInspecting(*focus);
  } else {
    state_.shared().core().resetGestureToIdle();
  }
  state_.shared().core().resetAnimationBaseline(state_.shared().core().engine().tiles());
}

// The first match in the order ownedTiles gives; empty when the player owns no home base.
std::optional<HexCoordinate> ModesSurface::firstLocalHomeBase() const {
  for (const HexTile& tile : state_.shared().core().engine().ownedTiles(std::string(GameWorldEngine::localPlayerID))) {
    if (tile.isHomeBase) return tile.coordinate();
  }
  return std::nullopt;
}

// Reads the anchor from the core, so the new world's anchor must be set before. Without a hex to
// look at, the camera centers on the anchor itself.
void ModesSurface::showOnlineModeScreen(GamePlayMode mode, std::optional<HexCoordinate> lookAt) {
  state_.enterGameScreen(mode);
  state_.pitchCameraToDefault();
  const GeoCoordinate anchor = state_.shared().core().anchorCoordinate();
  state_.recenterCamera(lookAt ? lookAt->centerCoordinate(anchor) : anchor, false);
}

}  // namespace tilora::app
