// GameViewModel: putting a matchmaking match on the engine, from a room the
// lobby saw start, from the lobby's computer-fill action, or from the saved
// matchmaking slot; and the hub's one-line summary of a running or saved
// match. Whether the backend knows the match is settled here, once.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "core/base/text.hpp"

namespace tilora::app {

namespace {

std::string summaryOf(const OnlineMatchmakingSession& session) {
  return std::string(shortLabel(session.format)) + " · Turn " + std::to_string(session.turnsPlayed) + "/" +
         std::to_string(session.turnLimit);
}

}  // namespace

void GameViewModel::launchMatchmakingRoomWithAIFill(const std::optional<MatchmakingMatchRecord>& room,
                                                    MatchmakingFormat format) {
  tapHaptic();
  // Only the host starts a waiting room for everyone.
  if (room && room->hostPlayerID != persistentRemotePlayerID()) {
    onlineModesError_.set("Only the room's host can start it with computer players.");
    return;
  }
  std::string matchID;
  if (room) {
    matchID = room->id;
  } else {
    matchID = "mm-" + text::lowercased(UUID::random().uuidString()).substr(0, 12);
  }
  const MatchmakingFormat chosenFormat = room ? room->format : format;
  const MatchmakingRegionPreference region = room ? room->region : preferredMatchmakingRegion();
  const OnlineIdentity me = onlineIdentity();
  std::vector<MatchmakingParticipant> seats;
  if (room && !room->participants.empty()) {
    seats = room->participants;
  } else {
    const HexCoordinate spawn = spawnCoordinates(chosenFormat).front();
    seats.emplace_back(std::nullopt, matchID, me.playerID, me.displayName, me.colorHex, 0, 0, spawn.q, spawn.r, false,
                       true, 1, 14, false);
  }
  seats = MatchmakingScenarioBuilder::filledParticipantsWithAI(matchID, chosenFormat, seats);
  const bool connected = isServerConnected();
  MatchmakingScenario built = MatchmakingScenarioBuilder::buildMatchSnapshot(
      matchID, chosenFormat, region, me.playerID, me.displayName, me.colorHex, seats, connected, *clock_);
  activeLobbyMatch_.set(std::nullopt);
  isShowingMatchmakingLobbySheet_.set(false);
  const std::vector<MatchmakingParticipant> startedSeats = built.session.participants;
  auto snapshot = std::make_shared<const GameWorldSnapshot>(built.snapshot);
  launchMatchmakingSession(built);
  if (!connected) return;

  const bool createRoom = !room.has_value();
  const OnlineIdentity host = onlineIdentity();
  // The room is created (when new) and started before any progress report
  // of the match can go: both share the match's ordered stream.
  matchUploads_.submit(matchID, [this, matchID, chosenFormat, region, host, createRoom, startedSeats,
                                 snapshot](std::function<void()> finished) {
    BackendTasks& tasks = onlineModeTasks();
    tasks.runAndReport(tasks.generation(),
                       onlineModeCall(offlineModesClient(),
                                      [=](SupabaseGameServiceClient& client) {
                                        if (createRoom) {
                                          try {
                                            client.createMatchmakingMatch(matchID, chosenFormat, region, host.playerID,
                                                                          host.displayName, host.colorHex);
                                          } catch (const std::exception&) {
                                            // The start is still reported, as for a room that exists.
                                          }
                                        }
                                        client.startMatchmakingMatch(matchID, startedSeats, *snapshot);
                                      }),
                       [finished](BackendOutcome<BackendDone>, bool) { finished(); });
  });
}

void GameViewModel::launchMatchmakingSession(const MatchmakingScenario& built) {
  captureLiveWorldBackupIfNeeded();
  resetTransientOnlineModeUI();
  dispatcher_->reset();
  installOnlineModeWorld(built.snapshot, built.aiFactions, true, SeasonalRuleModifiers::standard());
  anchorCoordinate_.set(
      snappedToGlobalGrid(GeoCoordinate{built.snapshot.anchorLatitude, built.snapshot.anchorLongitude}));
  isPlacingHomeBase_.set(false);
  mapLayerMode_.set(MapLayerMode::myRegion);
  const HexCoordinate focus = firstLocalHomeBase().value_or(spawnCoordinates(built.session.format).front());
  selectedCoordinate_.set(focus);
  resetOnlineModeBoard(focus);
  onlineMatchmakingSession_.set(built.session);
  activeGameMode_.set(GamePlayMode::onlineMatchmaking);
  hasEnteredGameOnce_.set(true);
  homeHubState_.modify(
      [&](HomeHubState& hub) { hub.recordSessionStart(GamePlayMode::onlineMatchmaking, clock_->now()); });
  saveHomeHubState();
  persistMatchmakingSlot();
  isShowingMatchmakingLobbySheet_.set(false);
  statusBanner_.set(std::string(displayName(built.session.format)) + " · Capture opposing Home Bases or 60%");
  bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineMatchmaking, focus);
}

// The saved world of a match or an era run back on the engine, with its
// layer and selection (the first home base when none was stored).
std::optional<HexCoordinate> GameViewModel::installSavedOnlineModeWorld(
    const GameWorldSnapshot& snapshot, const std::map<std::string, AIFaction>& aiFactions, bool suppressRaiders,
    const SeasonalRuleModifiers& modifiers, MapLayerMode layer, std::optional<HexCoordinate> selectedCoordinate) {
  captureLiveWorldBackupIfNeeded();
  resetTransientOnlineModeUI();
  dispatcher_->reset();
  installOnlineModeWorld(snapshot, aiFactions, suppressRaiders, modifiers);
  anchorCoordinate_.set(snappedToGlobalGrid(HexCoordinate::sanitizedWorldCoordinate(
      GeoCoordinate{snapshot.anchorLatitude, snapshot.anchorLongitude}, fallbackHexCentre())));
  isPlacingHomeBase_.set(false);
  mapLayerMode_.set(layer);
  const std::optional<HexCoordinate> selected = selectedCoordinate ? selectedCoordinate : firstLocalHomeBase();
  selectedCoordinate_.set(selected);
  resetOnlineModeBoard(selected);
  return selected;
}

void GameViewModel::recordRestoredOnlineMode(GamePlayMode mode) {
  activeGameMode_.set(mode);
  hasEnteredGameOnce_.set(true);
  homeHubState_.modify([&](HomeHubState& hub) { hub.recordSessionStart(mode, clock_->now()); });
  saveHomeHubState();
}

void GameViewModel::restoreSavedMatchmakingSlot(const SavedOnlineMatchmakingSlot& slot) {
  const std::optional<HexCoordinate> selected =
      installSavedOnlineModeWorld(slot.snapshot, slot.aiFactions, true, SeasonalRuleModifiers::standard(),
                                  slot.mapLayerMode, slot.selectedCoordinate);
  onlineMatchmakingSession_.set(slot.session);
  recordRestoredOnlineMode(GamePlayMode::onlineMatchmaking);
  statusBanner_.set("Resumed " + std::string(displayName(slot.session.format)) + " · Turn " +
                    std::to_string(slot.session.turnsPlayed));
  bumpStateVersion();
  showOnlineModeScreen(GamePlayMode::onlineMatchmaking, selected);
}

std::optional<std::string> GameViewModel::savedMatchmakingSummaryLine() const {
  if (onlineMatchmakingSession_->has_value() && !(*onlineMatchmakingSession_)->isFinished()) {
    return summaryOf(**onlineMatchmakingSession_);
  }
  if (const auto slot = loadSavedMatchmakingSlot(); slot && !slot->session.isFinished())
    return summaryOf(slot->session);
  return std::nullopt;
}

}  // namespace tilora::app
