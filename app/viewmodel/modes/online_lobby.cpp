// The modes family: the matchmaking lobby, the waiting room of the online
// arenas. Lists the backend's open rooms, creates and joins rooms, finds a
// quick match, and withdraws (host) or leaves (any other seat) the room the
// player waits in. The match is never played on the server: once a room is
// full or started, every client builds the arena from its seat list.
#include <algorithm>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/matchmaking_scenario_builder.hpp"

namespace tilora::app {

// A null result tells onlineModeCall to use the real client. While the online modes have a notice,
// one mock client is made on first need and then reused. Each call holds its own shared pointer,
// so the client lives as long as a call that uses it.
std::shared_ptr<SupabaseGameServiceClient> ModesSurface::offlineModesClient() {
  if (!state_.onlineModesNotice()) return nullptr;
  if (!offlineModesClient_) {
    offlineModesClient_ = std::make_shared<SupabaseGameServiceClient>(SupabaseBackendConfig::mock());
  }
  return offlineModesClient_;
}

// Reads the three values at the moment of asking. The backend calls capture the result by value,
// so a change of name or colour doesn't alter a call already made.
ModesSurface::OnlineIdentity ModesSurface::onlineIdentity() {
  return OnlineIdentity{state_.persistentRemotePlayerID(), state_.effectivePlayerDisplayName(),
                        state_.localFactionColorHex()};
}

void ModesSurface::openMatchmakingLobby() {
  state_.tapHaptic();
  state_.setOnlineModesError(std::nullopt);
  state_.setShowingMatchmakingLobbySheet(true);
  refreshMatchmakingLobby(std::nullopt, {});
}

// A saved match is resumed only if it isn't finished. A finished or absent one leads to the lobby.
void ModesSurface::resumeOrOpenMatchmaking() {
  if (const auto slot = loadSavedMatchmakingSlot(); slot && !slot->session.isFinished()) {
    restoreSavedMatchmakingSlot(*slot);
    return;
  }
  reportUnreadableMatchmakingSlot();
  openMatchmakingLobby();
}

// The common end of the lobby operations. The loading flag goes down before the callback runs, so
// the callback may begin a new operation and raise it again. An empty callback is allowed.
void ModesSurface::finishLobbyOperation(const std::function<void()>& done) {
  state_.setLoadingOnlineModes(false);
  if (done) done();
}

// Works in two steps: the list of open rooms, then, if the player waits in a room, that room's
// current state. This second step is how a waiting player learns that the match was started or the
// room cancelled. Each answer handled here ends in `done`, also when it is out of date.
void ModesSurface::refreshMatchmakingLobby(std::optional<MatchmakingFormat> format, std::function<void()> done) {
  state_.setLoadingOnlineModes(true);
  state_.setOnlineModesError(std::nullopt);
  // Only the newest refresh may show its answer: a slow older one that comes
  // back after it must not put an older list or room state back.
  const int ticket = ++lobbyRefreshTicket_;
  const MatchmakingRegionPreference region = state_.preferredMatchmakingRegion();
  BackendTasks& tasks = state_.onlineModeTasks();
  const int generation = tasks.generation();
  tasks.run(generation,
            onlineModeCall(offlineModesClient(),
                           [format, region](SupabaseGameServiceClient& client) {
                             return client.fetchOpenMatchmakingMatches(format, region);
                           }),
            [this, ticket, generation, done](BackendOutcome<std::vector<MatchmakingMatchRecord>> rooms) {
              // An overtaken refresh tells its own caller but doesn't touch the loading flag or
              // the list, which belong to the newer refresh. If 7 was asked and then 8, the answer
              // to 7 ends here.
              if (ticket != lobbyRefreshTicket_) {
                if (done) done();
                return;
              }
              if (!rooms.ok()) {
                state_.setOnlineModesError(rooms.error);
                finishLobbyOperation(done);
                return;
              }
              state_.setOpenMatchmakingMatches(std::move(*rooms.value));
              if (!state_.activeLobbyMatch().has_value()) {
                finishLobbyOperation(done);
                return;
              }
              // Copied, because the waiting room may be another one, or gone, when the answer
              // comes; the id is compared again then.
              const std::string roomID = state_.activeLobbyMatch()->id;
              state_.onlineModeTasks().run(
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
                    if (!state_.activeLobbyMatch().has_value() || state_.activeLobbyMatch()->id != roomID) {
                      // This is still the newest refresh, so unlike an overtaken one it has to
                      // lower the loading flag itself.
                      finishLobbyOperation(done);
                      return;
                    }
                    if (!fetched.ok()) {
                      state_.setOnlineModesError(fetched.error);
                      finishLobbyOperation(done);
                      return;
                    }
                    // The call succeeded but returned no such room. The waiting room is left as it
                    // was, without an error.
                    if (!fetched.value->has_value()) {
                      finishLobbyOperation(done);
                      return;
                    }
                    // The first star opens the outcome and the second the optional record inside
                    // it; both were tested above.
                    const MatchmakingMatchRecord room = std::move(**fetched.value);
                    // There is no default branch, so each status is named and a compiler that
                    // warns about missing enum cases can point out a new one.
                    switch (room.status) {
                      case MatchmakingStatus::cancelled: state_.setActiveLobbyMatch(std::nullopt); break;
                      case MatchmakingStatus::active: {
                        // Cleared before the launch, because a later refresh that still found this
                        // waiting room would fetch it as active and start the match a second time.
                        state_.setActiveLobbyMatch(std::nullopt);
                        const OnlineIdentity me = onlineIdentity();
                        // The seats come from the fetched record and only the identity is this
                        // client's own, so every client builds from the same seat list.
                        launchMatchmakingSession(MatchmakingScenarioBuilder::buildMatchSnapshot(
                            room.id, room.format, room.region, me.playerID, me.displayName, me.colorHex,
                            room.participants, true, state_.clock()));
                        break;
                      }
                      case MatchmakingStatus::waiting:
                      // The fetched record replaces the old one, which is how newly taken or
                      // vacated seats become visible.
                      case MatchmakingStatus::completed: state_.setActiveLobbyMatch(room); break;
                    }
                    finishLobbyOperation(done);
                  });
            });
}

// The new room becomes the waiting room before the list is refreshed, so the same refresh also
// reads that room back. If the creation fails, the error is shown and the waiting room stays as it
// was.
void ModesSurface::createMatchmakingRoom(MatchmakingFormat format, std::function<void()> done) {
  state_.tapHaptic();
  state_.setLoadingOnlineModes(true);
  state_.setOnlineModesError(std::nullopt);
  const MatchmakingRegionPreference region = state_.preferredMatchmakingRegion();
  const OnlineIdentity me = onlineIdentity();
  state_.onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                              [format, region, me](SupabaseGameServiceClient& client) {
                                                return client.createMatchmakingMatch(std::nullopt, format, region,
                                                                                     me.playerID, me.displayName,
                                                                                     me.colorHex);
                                              }),
                               [this, format, done](BackendOutcome<MatchmakingMatchRecord> created) {
                                 if (!created.ok()) {
                                   state_.setOnlineModesError(created.error);
                                   finishLobbyOperation(done);
                                   return;
                                 }
                                 state_.setActiveLobbyMatch(std::move(*created.value));
                                 // The callback is handed on rather than called here, so the
                                 // caller hears only once the refresh has answered.
                                 refreshMatchmakingLobby(format, [this, done] { finishLobbyOperation(done); });
                               });
}

// Asks for a seat and then goes one of two ways: with seats still open the player waits in the
// room, and with the last seat taken this client starts the match.
void ModesSurface::joinMatchmakingRoom(const MatchmakingMatchRecord& room, std::function<void()> done) {
  state_.tapHaptic();
  state_.setLoadingOnlineModes(true);
  state_.setOnlineModesError(std::nullopt);
  const OnlineIdentity me = onlineIdentity();
  // Only the id is kept, as the reference to the room need not outlive this method.
  const std::string roomID = room.id;
  state_.onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                              [roomID, me](SupabaseGameServiceClient& client) {
                                                return client.joinMatchmakingMatch(roomID, me.playerID, me.displayName,
                                                                                   me.colorHex);
                                              }),
                               [this, done](BackendOutcome<MatchmakingMatchRecord> joined) {
                                 if (!joined.ok()) {
                                   state_.setOnlineModesError(joined.error);
                                   finishLobbyOperation(done);
                                   return;
                                 }
                                 const MatchmakingMatchRecord seated = std::move(*joined.value);
                                 // Decided by the record the join returned and not by the listed
                                 // room, since others may have joined after the list was read. In
                                 // a room for 4, the third player to sit down waits and the fourth
                                 // goes on to the launch. The cast makes both sides signed.
                                 if (static_cast<std::int64_t>(seated.participants.size()) < seated.maxPlayers) {
                                   const MatchmakingFormat format = seated.format;
                                   state_.setActiveLobbyMatch(seated);
                                   refreshMatchmakingLobby(format, [this, done] { finishLobbyOperation(done); });
                                   return;
                                 }
                                 // The loading flag stays up here; launchFilledRoom lowers it on
                                 // success and on failure alike.
                                 launchFilledRoom(seated, done);
                               });
}

// The join took the last seat: this client reports the start, then plays.
void ModesSurface::launchFilledRoom(const MatchmakingMatchRecord& room, std::function<void()> done) {
  // The arena is built twice: this first one supplies the seats and the world sent with the start,
  // and the one actually played is built after the backend has accepted it.
  const OnlineIdentity me = onlineIdentity();
  MatchmakingScenario built =
      MatchmakingScenarioBuilder::buildMatchSnapshot(room.id, room.format, room.region, me.playerID, me.displayName,
                                                     me.colorHex, room.participants, true, state_.clock());
  const std::string roomID = room.id;
  // Taken from the built session and not from the room, so the seats reported to the backend and
  // those of the arena played here are the same list.
  const std::vector<MatchmakingParticipant> seats = built.session.participants;
  // The world moves into shared const storage, so copies of the call share it. The first build has
  // given its world away and can't be played any more.
  auto snapshot = std::make_shared<const GameWorldSnapshot>(std::move(built.snapshot));
  state_.onlineModeTasks().run(
      onlineModeCall(offlineModesClient(),
                     [roomID, seats, snapshot](SupabaseGameServiceClient& client) {
                       client.startMatchmakingMatch(roomID, seats, *snapshot);
                     }),
      [this, room, seats, done](BackendOutcome<BackendDone> started) {
        // If the start can't be reported, nothing is launched: the player gets the error and stays
        // in the lobby.
        if (!started.ok()) {
          state_.setOnlineModesError(started.error);
          finishLobbyOperation(done);
          return;
        }
        // Ends the waiting before the match begins, as the refresh does, so that a later refresh
        // has no room to launch from.
        state_.setActiveLobbyMatch(std::nullopt);
        const OnlineIdentity me = onlineIdentity();
        launchMatchmakingSession(MatchmakingScenarioBuilder::buildMatchSnapshot(
            room.id, room.format, room.region, me.playerID, me.displayName, me.colorHex, seats, true, state_.clock()));
        finishLobbyOperation(done);
      });
}

// Reads the open rooms and takes the first suitable one in the order they were returned. With none
// suitable, or an empty list, it creates a room of the asked format and waits there.
void ModesSurface::quickMatch(MatchmakingFormat format, std::function<void()> done) {
  state_.tapHaptic();
  state_.setLoadingOnlineModes(true);
  state_.setOnlineModesError(std::nullopt);
  const MatchmakingRegionPreference region = state_.preferredMatchmakingRegion();
  state_.onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                              [format, region](SupabaseGameServiceClient& client) {
                                                return client.fetchOpenMatchmakingMatches(format, region);
                                              }),
                               [this, format, done](BackendOutcome<std::vector<MatchmakingMatchRecord>> rooms) {
                                 if (!rooms.ok()) {
                                   state_.setOnlineModesError(rooms.error);
                                   finishLobbyOperation(done);
                                   return;
                                 }
                                 state_.setOpenMatchmakingMatches(std::move(*rooms.value));
                                 const std::string me = state_.persistentRemotePlayerID();
                                 // Handed to the join or the creation as its callback, so `done`
                                 // runs once that follow-up operation has ended, not when the list
                                 // arrives.
                                 const auto finish = [this, done] { finishLobbyOperation(done); };
                                 for (const MatchmakingMatchRecord& room : state_.openMatchmakingMatches()) {
                                   const bool seated = std::any_of(
                                       room.participants.begin(), room.participants.end(),
                                       [&](const MatchmakingParticipant& seat) { return seat.playerID == me; });
                                   // A room where the player already sits is passed over, so a
                                   // quick match doesn't join the player's own waiting room again.
                                   // With a full room first, an own room second and an open one
                                   // third, the third is chosen.
                                   if (room.openSeats() > 0 && !seated) {
                                     // The loop variable refers into the list held by the state,
                                     // which a refresh replaces. The copy doesn't depend on that
                                     // list.
                                     const MatchmakingMatchRecord chosen = room;
                                     joinMatchmakingRoom(chosen, finish);
                                     // Leaves the callback, so one room at most is tried. If its
                                     // last seat has gone in the meantime and the join fails, the
                                     // error is shown; no further room is tried and none is
                                     // created.
                                     return;
                                   }
                                 }
                                 createMatchmakingRoom(format, finish);
                               });
}

// Without a waiting room there is nothing to give up, so the callback runs at once and neither the
// loading flag nor the backend is touched.
void ModesSurface::cancelActiveLobbyRoom(std::function<void()> done) {
  if (!state_.activeLobbyMatch().has_value()) {
    if (done) done();
    return;
  }
  state_.setLoadingOnlineModes(true);
  // The room, the player and the role are copied now, because the call runs later and the waiting
  // room in the state may have changed by then.
  const std::string roomID = state_.activeLobbyMatch()->id;
  const std::string me = state_.persistentRemotePlayerID();
  // Only the host withdraws the room; anyone else gives up their own seat
  // and leaves the room waiting for the others.
  const bool host = state_.isActiveLobbyRoomHost();
  state_.onlineModeTasks().run(onlineModeCall(offlineModesClient(),
                                              [roomID, me, host](SupabaseGameServiceClient& client) {
                                                if (host) {
                                                  client.cancelMatchmakingMatch(roomID);
                                                } else {
                                                  client.leaveMatchmakingMatch(roomID, me);
                                                }
                                              }),
                               [this, done](BackendOutcome<BackendDone>) {
                                 // The outcome isn't looked at, so the player stops waiting here
                                 // whether or not the backend call succeeded. Clearing must come
                                 // before the refresh, which would otherwise fetch this room again
                                 // and could show it or launch its match.
                                 state_.setActiveLobbyMatch(std::nullopt);
                                 refreshMatchmakingLobby(std::nullopt, [this, done] { finishLobbyOperation(done); });
                               });
}

}  // namespace tilora::app
