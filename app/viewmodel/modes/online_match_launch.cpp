// The modes family: putting a matchmaking match on the engine, from a room the
// lobby saw start, from the lobby's computer-fill action, or from the saved
// matchmaking slot; and the hub's one-line summary of a running or saved
// match. Whether the backend knows the match is settled here, once.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/base/text.hpp"
#include "core/base/uuid.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/matchmaking_scenario_builder.hpp"

namespace tilora::app {

namespace {

// Puts a matchmaking match on the local engine and sums it up in one line for the hub. A fresh
// launch settles id, format, region and seats, has the scenario builder make a session and a
// snapshot from them, installs these, and queues the backend calls on matchUploads_ under the
// match's id. A resumed match takes the saved slot's world through installSavedOnlineModeWorld and
// queues nothing. Both paths keep one order: back up the live world, clear the old mode state,
// install the world, set anchor, layer and selection, then the session, then the screen.
std::string summaryOf(const OnlineMatchmakingSession& session) {
  // The count is of turns already played, not the turn in progress: 7 played of 30 reads "Turn
  // 7/30", and a new match starts at "Turn 0/30".
  return std::string(shortLabel(session.format)) + " · Turn " + std::to_string(session.turnsPlayed) + "/" +
         std::to_string(session.turnLimit);
}

}  // namespace

// Starts the match locally first and tells the backend afterwards, so play does not wait for the
// network. A room supplies its own id, format and region; the format argument counts only when
// there is no room.
void ModesSurface::launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room,
                                                   MatchmakingFormat format) {
  state_.tapHaptic();
  // Only the host starts a waiting room for everyone.
  if (room && room->hostPlayerID != state_.persistentRemotePlayerID()) {
    state_.setOnlineModesError("Only the room's host can start it with computer players.");
    return;
  }
  std::string matchID;
  if (room) {
    matchID = room->id;
  } else {
    // The first 12 characters of a UUID's text are 8 hex digits, a hyphen and 3 more digits, so an
    // id looks like "mm-3f2a9c1e-7b4".
    matchID = "mm-" + text::lowercased(UUID::random().uuidString()).substr(0, 12);
  }
  const MatchmakingFormat chosenFormat = room ? room->format : format;
  const MatchmakingRegionPreference region = room ? room->region : state_.preferredMatchmakingRegion();
  const OnlineIdentity me = onlineIdentity();
  std::vector<MatchmakingParticipant> seats;
  // A room that lists no participants is seeded like a new match, with the local player alone on
  // the format's first spawn, but it keeps the room's id.
  if (room && !room->participants.empty()) {
    seats = room->participants;
  } else {
    const HexCoordinate spawn = spawnCoordinates(chosenFormat).front();
    seats.emplace_back(std::nullopt, matchID, me.playerID, me.displayName, me.colorHex, 0, 0, spawn.q, spawn.r, false,
                       true, 1, 14, false);
  }
  seats = MatchmakingScenarioBuilder::filledParticipantsWithAI(matchID, chosenFormat, seats);
  // Read once, so that the value built into the match and the early return below cannot disagree
  // if the connection changes in between.
  const bool connected = state_.isServerConnected();
  MatchmakingScenario built = MatchmakingScenarioBuilder::buildMatchSnapshot(
      matchID, chosenFormat, region, me.playerID, me.displayName, me.colorHex, seats, connected, state_.clock());
  state_.setActiveLobbyMatch(std::nullopt);
  state_.setShowingMatchmakingLobbySheet(false);
  const std::vector<MatchmakingParticipant> startedSeats = built.session.participants;
  // The upload may run after this function has returned, and its closure is copied on the way.
  // Shared ownership keeps the world alive without copying it each time.
  auto snapshot = std::make_shared<const GameWorldSnapshot>(built.snapshot);
  launchMatchmakingSession(built);
  // A match launched without a connection queues neither the create nor the start call.
  if (!connected) return;

  const bool createRoom = !room.has_value();
  const OnlineIdentity host = onlineIdentity();
  // The room is created (when new) and started before any progress report
  // of the match can go: both share the match's ordered stream.
  matchUploads_.submit(matchID, [this, matchID, chosenFormat, region, host, createRoom, startedSeats,
                                 snapshot](std::function<void()> finished) {
    BackendTasks& tasks = state_.onlineModeTasks();
    // The generation is read when the queue runs this job, not when the launch submitted it.
    tasks.runAndReport(tasks.generation(),
                       onlineModeCall(offlineModesClient(),
                                      [=](SupabaseGameServiceClient& client) {
                                        if (createRoom) {
                                          // An exception from the create call ends here, so only a
                                          // failure of the start call can decide the outcome of
                                          // the whole job.
                                          try {
                                            client.createMatchmakingMatch(matchID, chosenFormat, region, host.playerID,
                                                                          host.displayName, host.colorHex);
                                          } catch (const std::exception&) {
                                            // The start is still reported, as for a room that exists.
                                          }
                                        }
                                        // Sends the arena as it was built. Turns played while this
                                        // job waited are not in it; they travel in the progress
                                        // reports queued behind it.
                                        client.startMatchmakingMatch(matchID, startedSeats, *snapshot);
                                      }),
                       [finished](BackendOutcome<BackendDone>, bool) { finished(); });
  });
}

// Installs a freshly built match and saves it at once, so it can be resumed even if no turn is
// played.
void ModesSurface::launchMatchmakingSession(const MatchmakingScenario& built) {
  // Must come before the install, which overwrites the engine's world. Leaving the match later
  // goes back to this backup.
  state_.captureLiveWorldBackupIfNeeded();
  // This also clears the mode sessions, so the new session can only be set further down.
  resetTransientOnlineModeUI();
  state_.shared().dispatcher().reset();
  installOnlineModeWorld(built.snapshot, built.aiFactions, true, SeasonalRuleModifiers::standard());
  state_.shared().core().setAnchorCoordinate(
      state_.snappedToGlobalGrid(GeoCoordinate{built.snapshot.anchorLatitude, built.snapshot.anchorLongitude}));
  state_.shared().core().setPlacingHomeBase(false);
  state_.setMapLayerMode(MapLayerMode::myRegion);
  // A fresh match always has a hex to focus on: without a local home base it is the format's first
  // spawn, which must therefore exist.
  const HexCoordinate focus = firstLocalHomeBase().value_or(spawnCoordinates(built.session.format).front());
  state_.shared().core().setSelectedCoordinate(focus);
  resetOnlineModeBoard(focus);
  state_.setOnlineMatchmakingSession(built.session);
  state_.recordModeSessionStart(GamePlayMode::onlineMatchmaking);
  // Needs the session in place, or it returns without saving. It also records the anchor, layer
  // and selection, so those are set before it.
  persistMatchmakingSlot();
  state_.setShowingMatchmakingLobbySheet(false);
  state_.shared().core().setStatusBanner(std::string(displayName(built.session.format)) +
                                         " · Capture opposing Home Bases or 60%");
  state_.shared().core().bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineMatchmaking, focus);
}

// The saved world of a match or an era run back on the engine, with its
// layer and selection (the first home base when none was stored).
std::optional<HexCoordinate> ModesSurface::installSavedOnlineModeWorld(
    const GameWorldSnapshot& snapshot, const std::map<std::string, AIFaction>& aiFactions, bool suppressRaiders,
    const SeasonalRuleModifiers& modifiers, MapLayerMode layer, std::optional<HexCoordinate> selectedCoordinate) {
  state_.captureLiveWorldBackupIfNeeded();
  resetTransientOnlineModeUI();
  state_.shared().dispatcher().reset();
  installOnlineModeWorld(snapshot, aiFactions, suppressRaiders, modifiers);
  // A stored anchor is sanitized first, with the fallback anchor at hand, before it is snapped to
  // the grid. A fresh launch snaps the builder's anchor directly.
  state_.shared().core().setAnchorCoordinate(state_.snappedToGlobalGrid(HexCoordinate::sanitizedWorldCoordinate(
      GeoCoordinate{snapshot.anchorLatitude, snapshot.anchorLongitude}, state_.fallbackAnchor())));
  state_.shared().core().setPlacingHomeBase(false);
  state_.setMapLayerMode(layer);
  // May stay empty when nothing was stored and the player owns no home base. The board then goes
  // idle instead of inspecting a hex.
  const std::optional<HexCoordinate> selected = selectedCoordinate ? selectedCoordinate : firstLocalHomeBase();
  state_.shared().core().setSelectedCoordinate(selected);
  resetOnlineModeBoard(selected);
  return selected;
}

// Resumes with the same raider suppression and standard modifiers as a launch. The stored session
// comes back unchanged, including whether its progress is reported to the backend, and the slot is
// not rewritten here.
void ModesSurface::restoreSavedMatchmakingSlot(const SavedOnlineMatchmakingSlot& slot) {
  const std::optional<HexCoordinate> selected =
      installSavedOnlineModeWorld(slot.snapshot, slot.aiFactions, true, SeasonalRuleModifiers::standard(),
                                  slot.mapLayerMode, slot.selectedCoordinate);
  state_.setOnlineMatchmakingSession(slot.session);
  state_.recordModeSessionStart(GamePlayMode::onlineMatchmaking);
  state_.shared().core().setStatusBanner("Resumed " + std::string(displayName(slot.session.format)) + " · Turn " +
                                         std::to_string(slot.session.turnsPlayed));
  state_.shared().core().bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineMatchmaking, selected);
}

// A running match wins over the saved slot, since the slot may be older. A finished one is passed
// over, and the slot is looked at instead.
std::optional<std::string> ModesSurface::savedMatchmakingSummaryLine() const {
  if (state_.onlineMatchmakingSession().has_value() && !state_.onlineMatchmakingSession()->isFinished()) {
    return summaryOf(*state_.onlineMatchmakingSession());
  }
  // The slot is read and decoded on each call. One that is absent or unreadable gives no line, the
  // same as a finished one.
  if (const auto slot = loadSavedMatchmakingSlot(); slot && !slot->session.isFinished())
    return summaryOf(slot->session);
  return std::nullopt;
}

}  // namespace tilora::app
