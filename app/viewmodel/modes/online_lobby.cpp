// GameViewModel: the matchmaking lobby, the waiting room of the online
// arenas. Lists the backend's open rooms, creates and joins rooms, finds a
// quick match, and withdraws (host) or leaves (any other seat) the room the
// player waits in. The match is never played on the server: once a room is
// full or started, every client builds the arena from its seat list.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {

std::optional<std::string> GameViewModel::onlineModesNotice() const {
  if (serviceClient_ && LiveWorldSync::isConfiguredBackend(serviceClient_->config())) return std::nullopt;
  return "No game server is set up: online rooms and leaderboards are unavailable, and matches and eras are "
         "played on this device only.";
}

ServerReach GameViewModel::serverReach() const {
  return app::serverReach(!onlineModesNotice().has_value(), serverBootState().kind);
}

void GameViewModel::setShowingMatchmakingLobbySheet(bool showing) {
  if (showing != *isShowingMatchmakingLobbySheet_) isShowingMatchmakingLobbySheet_.set(showing);
}

void GameViewModel::setShowingSeasonalEraHubSheet(bool showing) {
  if (showing != *isShowingSeasonalEraHubSheet_) isShowingSeasonalEraHubSheet_.set(showing);
}

BackendTasks& GameViewModel::onlineModeTasks() { return onlineSync_->tasks(); }

std::shared_ptr<SupabaseGameServiceClient> GameViewModel::offlineModesClient() {
  if (!onlineModesNotice()) return nullptr;
  if (!offlineModesClient_) {
    offlineModesClient_ = std::make_shared<SupabaseGameServiceClient>(SupabaseBackendConfig::mock());
  }
  return offlineModesClient_;
}

GameViewModel::OnlineIdentity GameViewModel::onlineIdentity() {
  return OnlineIdentity{persistentRemotePlayerID(), effectivePlayerDisplayName(), localFactionColorHex()};
}

MatchmakingRegionPreference GameViewModel::preferredMatchmakingRegion() const {
  return gameSettings_->online.preferredRegion;
}

void GameViewModel::openMatchmakingLobby() {
  tapHaptic();
  onlineModesError_.set(std::nullopt);
  isShowingMatchmakingLobbySheet_.set(true);
  refreshMatchmakingLobby(std::nullopt, {});
}

void GameViewModel::resumeOrOpenMatchmaking() {
  if (const auto slot = loadSavedMatchmakingSlot(); slot && !slot->session.isFinished()) {
    restoreSavedMatchmakingSlot(*slot);
    return;
  }
  reportUnreadableMatchmakingSlot();
  openMatchmakingLobby();
}

void GameViewModel::finishLobbyOperation(const std::function<void()>& done) {
  isLoadingOnlineModes_.set(false);
  if (done) done();
}

void GameViewModel::refreshMatchmakingLobby(std::optional<MatchmakingFormat> format, std::function<void()> done) {
  isLoadingOnlineModes_.set(true);
  onlineModesError_.set(std::nullopt);
  // Only the newest refresh may show its answer: a slow older one that comes
  // back after it must not put an older list or room state back.
  const int ticket = ++lobbyRefreshTicket_;
  const MatchmakingRegionPreference region = preferredMatchmakingRegion();
  BackendTasks& tasks = onlineModeTasks();
  const int generation = tasks.generation();
  tasks.run(generation,
            onlineModeCall(offlineModesClient(),
                           [format, region](SupabaseGameServiceClient& client) {
                             return client.fetchOpenMatchmakingMatches(format, region);
                           }),
            [this, ticket, generation, done](BackendOutcome<std::vector<MatchmakingMatchRecord>> rooms) {
              if (ticket != lobbyRefreshTicket_) {
                if (done) done();
                return;
              }
              if (!rooms.ok()) {
                onlineModesError_.set(rooms.error);
                finishLobbyOperation(done);
                return;
              }
              openMatchmakingMatches_.set(std::move(*rooms.value));
              if (!activeLobbyMatch_->has_value()) {
                finishLobbyOperation(done);
                return;
              }
              const std::string roomID = (*activeLobbyMatch_)->id;
              onlineModeTasks().run(
                  generation,
                  onlineModeCall(
                      offlineModesClient(),
                      [roomID](SupabaseGameServiceClient& client) { return client.fetchMatchmakingMatch(roomID); }),
                  [this, ticket, roomID, done](BackendOutcome<std::optional<MatchmakingMatchRecord>> fetched) {
                    if (ticket != lobbyRefreshTicket_) {
                      if (done) done();
                      return;
                    }
                    // The player left or changed rooms while the answer was out.
                    if (!activeLobbyMatch_->has_value() || (*activeLobbyMatch_)->id != roomID) {
                      finishLobbyOperation(done);
                      return;
                    }
                    if (!fetched.ok()) {
                      onlineModesError_.set(fetched.error);
                      finishLobbyOperation(done);
                      return;
                    }
                    if (!fetched.value->has_value()) {
                      finishLobbyOperation(done);
                      return;
                    }
                    const MatchmakingMatchRecord room = std::move(**fetched.value);
                    switch (room.status) {
                      case MatchmakingStatus::cancelled:
                        activeLobbyMatch_.set(std::nullopt);
                        break;
                      case MatchmakingStatus::active: {
                        activeLobbyMatch_.set(std::nullopt);
                        const OnlineIdentity me = onlineIdentity();
                        launchMatchmakingSession(MatchmakingScenarioBuilder::buildMatchSnapshot(
                            room.id, room.format, room.region, me.playerID, me.displayName, me.colorHex,
                            room.participants, true, *clock_));
                        break;
                      }
                      case MatchmakingStatus::waiting:
                      case MatchmakingStatus::completed:
                        activeLobbyMatch_.set(room);
                        break;
                    }
                    finishLobbyOperation(done);
                  });
            });
}

void GameViewModel::createMatchmakingRoom(MatchmakingFormat format, std::function<void()> done) {
  tapHaptic();
  isLoadingOnlineModes_.set(true);
  onlineModesError_.set(std::nullopt);
  const MatchmakingRegionPreference region = preferredMatchmakingRegion();
  const OnlineIdentity me = onlineIdentity();
  onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                       [format, region, me](SupabaseGameServiceClient& client) {
                                         return client.createMatchmakingMatch(std::nullopt, format, region, me.playerID,
                                                                              me.displayName, me.colorHex);
                                       }),
                        [this, format, done](BackendOutcome<MatchmakingMatchRecord> created) {
                          if (!created.ok()) {
                            onlineModesError_.set(created.error);
                            finishLobbyOperation(done);
                            return;
                          }
                          activeLobbyMatch_.set(std::move(*created.value));
                          refreshMatchmakingLobby(format, [this, done] { finishLobbyOperation(done); });
                        });
}

void GameViewModel::joinMatchmakingRoom(const MatchmakingMatchRecord& room, std::function<void()> done) {
  tapHaptic();
  isLoadingOnlineModes_.set(true);
  onlineModesError_.set(std::nullopt);
  const OnlineIdentity me = onlineIdentity();
  const std::string roomID = room.id;
  onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                       [roomID, me](SupabaseGameServiceClient& client) {
                                         return client.joinMatchmakingMatch(roomID, me.playerID, me.displayName,
                                                                            me.colorHex);
                                       }),
                        [this, done](BackendOutcome<MatchmakingMatchRecord> joined) {
                          if (!joined.ok()) {
                            onlineModesError_.set(joined.error);
                            finishLobbyOperation(done);
                            return;
                          }
                          const MatchmakingMatchRecord seated = std::move(*joined.value);
                          if (static_cast<std::int64_t>(seated.participants.size()) < seated.maxPlayers) {
                            const MatchmakingFormat format = seated.format;
                            activeLobbyMatch_.set(seated);
                            refreshMatchmakingLobby(format, [this, done] { finishLobbyOperation(done); });
                            return;
                          }
                          launchFilledRoom(seated, done);
                        });
}

// The join took the last seat: this client reports the start, then plays.
void GameViewModel::launchFilledRoom(const MatchmakingMatchRecord& room, std::function<void()> done) {
  const OnlineIdentity me = onlineIdentity();
  MatchmakingScenario built = MatchmakingScenarioBuilder::buildMatchSnapshot(
      room.id, room.format, room.region, me.playerID, me.displayName, me.colorHex, room.participants, true, *clock_);
  const std::string roomID = room.id;
  const std::vector<MatchmakingParticipant> seats = built.session.participants;
  auto snapshot = std::make_shared<const GameWorldSnapshot>(std::move(built.snapshot));
  onlineModeTasks().run(
      onlineModeCall(offlineModesClient(),
                     [roomID, seats, snapshot](SupabaseGameServiceClient& client) {
                       client.startMatchmakingMatch(roomID, seats, *snapshot);
                     }),
      [this, room, seats, done](BackendOutcome<BackendDone> started) {
        if (!started.ok()) {
          onlineModesError_.set(started.error);
          finishLobbyOperation(done);
          return;
        }
        activeLobbyMatch_.set(std::nullopt);
        const OnlineIdentity me = onlineIdentity();
        launchMatchmakingSession(MatchmakingScenarioBuilder::buildMatchSnapshot(
            room.id, room.format, room.region, me.playerID, me.displayName, me.colorHex, seats, true, *clock_));
        finishLobbyOperation(done);
      });
}

void GameViewModel::quickMatch(MatchmakingFormat format, std::function<void()> done) {
  tapHaptic();
  isLoadingOnlineModes_.set(true);
  onlineModesError_.set(std::nullopt);
  const MatchmakingRegionPreference region = preferredMatchmakingRegion();
  onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                       [format, region](SupabaseGameServiceClient& client) {
                                         return client.fetchOpenMatchmakingMatches(format, region);
                                       }),
                        [this, format, done](BackendOutcome<std::vector<MatchmakingMatchRecord>> rooms) {
                          if (!rooms.ok()) {
                            onlineModesError_.set(rooms.error);
                            finishLobbyOperation(done);
                            return;
                          }
                          openMatchmakingMatches_.set(std::move(*rooms.value));
                          const std::string me = persistentRemotePlayerID();
                          const auto finish = [this, done] { finishLobbyOperation(done); };
                          for (const MatchmakingMatchRecord& room : *openMatchmakingMatches_) {
                            const bool seated =
                                std::any_of(room.participants.begin(), room.participants.end(),
                                            [&](const MatchmakingParticipant& seat) { return seat.playerID == me; });
                            if (room.openSeats() > 0 && !seated) {
                              const MatchmakingMatchRecord chosen = room;
                              joinMatchmakingRoom(chosen, finish);
                              return;
                            }
                          }
                          createMatchmakingRoom(format, finish);
                        });
}

void GameViewModel::cancelActiveLobbyRoom(std::function<void()> done) {
  if (!activeLobbyMatch_->has_value()) {
    if (done) done();
    return;
  }
  isLoadingOnlineModes_.set(true);
  const std::string roomID = (*activeLobbyMatch_)->id;
  const std::string me = persistentRemotePlayerID();
  // Only the host withdraws the room; anyone else gives up their own seat
  // and leaves the room waiting for the others.
  const bool host = isActiveLobbyRoomHost();
  onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                       [roomID, me, host](SupabaseGameServiceClient& client) {
                                         if (host) {
                                           client.cancelMatchmakingMatch(roomID);
                                         } else {
                                           client.leaveMatchmakingMatch(roomID, me);
                                         }
                                       }),
                        [this, done](BackendOutcome<BackendDone>) {
                          activeLobbyMatch_.set(std::nullopt);
                          refreshMatchmakingLobby(std::nullopt, [this, done] { finishLobbyOperation(done); });
                        });
}

bool GameViewModel::isActiveLobbyRoomHost() const {
  return activeLobbyMatch_->has_value() && (*activeLobbyMatch_)->hostPlayerID == persistentRemotePlayerID();
}

}  // namespace tilora::app
