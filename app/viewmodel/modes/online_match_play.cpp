// The modes family: playing a matchmaking match on the local engine. Turns end
// only through the end-turn control; after every turn and command the match
// is judged, saved in its slot and, for a match the backend knows, reported
// as progress. The backend relays no moves: each client reports its own
// copy of the arena. Reports of one match go out one at a time and in the
// order they were made, so a late one never sets a finished room back to
// active.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/base/date.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/game_play_mode.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/matchmaking_session.hpp"

namespace tilora::app {

// Plays a match on the local engine and passes each result on to the player, the slot and the
// backend. Ending a turn, judging after a command and forfeiting all work on a copy of the
// session, which must be stored back before persistMatchmakingSlot, because that reads the session
// from the shared state. The outcome then drives both the banner and sounds and the report.
// Reports are queued on matchUploads_ under the match's id, the queue the launch uses for its
// create and start calls.
void ModesSurface::advanceOnlineMatchmakingTurn() {
  if (!state_.onlineMatchmakingSession().has_value() || state_.onlineMatchmakingSession()->isFinished()) return;
  // Taken before the turn runs, as processTurn changes the balance in place.
  const std::int64_t before = state_.shared().core().localPlayer().lrBalance;
  state_.shared().core().engine().processTurn();
  OnlineMatchmakingSession session = *state_.onlineMatchmakingSession();
  // Counted before the match is judged, so evaluate sees the turn that was just played.
  session.turnsPlayed += 1;
  // A loss counts as no gain: 500 to 530 gives 30, while 500 to 480 gives 0 and the banner leaves
  // the amount out.
  const std::int64_t gain = std::max<std::int64_t>(0, state_.shared().core().localPlayer().lrBalance - before);
  const std::optional<MatchmakingOutcome> outcome = session.evaluate(state_.shared().core().engine());
  state_.setOnlineMatchmakingSession(session);
  state_.shared().core().bumpStateVersion();
  persistMatchmakingSlot();
  applyMatchmakingOutcomeFeedback(outcome, session, gain);
  syncMatchmakingToServer(session, outcome);
}

// Judges the match between turns without raising the turn count. Feedback is given only when there
// is an outcome, since feedback without one would sound a turn tick. The report and the save
// happen either way.
void ModesSurface::evaluateOnlineMatchmakingProgress() {
  if (!state_.onlineMatchmakingSession().has_value() || state_.onlineMatchmakingSession()->isFinished()) return;
  OnlineMatchmakingSession session = *state_.onlineMatchmakingSession();
  const std::optional<MatchmakingOutcome> outcome = session.evaluate(state_.shared().core().engine());
  state_.setOnlineMatchmakingSession(session);
  if (outcome) {
    state_.shared().core().bumpStateVersion();
    applyMatchmakingOutcomeFeedback(outcome, session, 0);
  }
  syncMatchmakingToServer(session, outcome);
  persistMatchmakingSlot();
}

// No outcome means an ordinary turn has ended. The balance gain appears only in that banner, so
// callers that end the match pass 0.
void ModesSurface::applyMatchmakingOutcomeFeedback(const std::optional<MatchmakingOutcome>& outcome,
                                                   const OnlineMatchmakingSession& session, std::int64_t netLR) {
  if (!outcome) {
    state_.shared().audio().playTurnTick();
    state_.shared().haptics().triggerTurnTick();
    std::string banner = "Turn " + std::to_string(session.turnsPlayed) + "/" + std::to_string(session.turnLimit);
    if (netLR >= 1) banner += " · +" + std::to_string(netLR) + " Reserve LR";
    state_.shared().core().setStatusBanner(std::move(banner));
  } else if (outcome->isVictory()) {
    state_.shared().audio().playVictory();
    state_.shared().haptics().triggerCombatVictory();
    state_.shared().core().setStatusBanner("Match Victory! " + outcome->reason());
  } else {
    state_.shared().audio().playDefeat();
    state_.shared().haptics().triggerCombatDefeat();
    state_.shared().core().setStatusBanner("Match Defeat: " + outcome->reason());
  }
}

void ModesSurface::syncMatchmakingToServer(const OnlineMatchmakingSession& session,
                                           const std::optional<MatchmakingOutcome>& outcome) {
  if (!session.isSyncedToServer) return;
  const GeoCoordinate anchor = state_.shared().core().anchorCoordinate();
  // Exported now and not when the job runs, so the report shows the world that was just judged
  // even if the engine has moved on while it waited.
  auto snapshot = std::make_shared<const GameWorldSnapshot>(
      state_.shared().core().engine().exportSnapshot(anchor.latitude, anchor.longitude));
  // Both stay empty while the match goes on. A victory names the local team and player; a defeat
  // names a team at most, never a player.
  std::optional<std::int64_t> winnerTeam;
  std::optional<std::string> winnerPlayerID;
  if (outcome && outcome->isVictory()) {
    winnerTeam = session.localTeamIndex;
    winnerPlayerID = state_.persistentRemotePlayerID();
  } else if (outcome) {
    // After a defeat the first seat of another team that is not eliminated names the winner. With
    // local team 0 and seats of teams 0, 1 (eliminated) and 2, the winner is team 2. If no such
    // seat is left, the winner stays empty.
    for (const MatchmakingParticipant& seat : session.participants) {
      if (seat.teamIndex != session.localTeamIndex && !seat.eliminated) {
        winnerTeam = seat.teamIndex;
        break;
      }
    }
  }
  const std::optional<std::string> reason = outcome ? std::optional(outcome->reason()) : std::nullopt;
  const bool completed = outcome.has_value();
  // The job outlives the session reference, so it works on copies of the values it needs.
  const std::string matchID = session.matchID;
  const std::int64_t turn = session.turnsPlayed;
  const std::vector<MatchmakingParticipant> seats = session.participants;
  // The finished callback runs on success and on failure alike, so a failed report does not hold
  // back those queued behind it.
  matchUploads_.submit(matchID, [this, matchID, turn, seats, snapshot, winnerPlayerID, winnerTeam, reason,
                                 completed](std::function<void()> finished) {
    BackendTasks& tasks = state_.onlineModeTasks();
    tasks.runAndReport(tasks.generation(),
                       onlineModeCall(offlineModesClient(),
                                      [=](SupabaseGameServiceClient& client) {
                                        client.syncMatchmakingProgress(matchID, turn, seats, *snapshot, winnerPlayerID,
                                                                       winnerTeam, reason, completed);
                                      }),
                       // A failed report is dropped: the next one carries the full state.
                       [finished](BackendOutcome<BackendDone>, bool) { finished(); });
  });
}

// Ends the match as a defeat without asking evaluate. The score is taken from the engine as it
// stands, and the outcome is stored before the save, so that the save reads a session that already
// carries it.
void ModesSurface::forfeitOnlineMatchmaking() {
  if (!state_.onlineMatchmakingSession().has_value() || state_.onlineMatchmakingSession()->isFinished()) return;
  OnlineMatchmakingSession session = *state_.onlineMatchmakingSession();
  const std::int64_t finalScore = session.teamScore(session.localTeamIndex, state_.shared().core().engine());
  session.outcome = MatchmakingOutcome::defeat("You forfeited the match.", session.turnsPlayed, finalScore);
  state_.setOnlineMatchmakingSession(session);
  state_.shared().core().bumpStateVersion();
  persistMatchmakingSlot();
  applyMatchmakingOutcomeFeedback(session.outcome, session, 0);
  syncMatchmakingToServer(session, session.outcome);
}

// The order matters: the save exports whatever world is on the engine, so it must run before the
// live world returns, or the match's slot would hold the live world. The match is neither ended
// nor reported here.
void ModesSurface::exitOnlineMatchmaking(bool enterLiveWorld) {
  persistMatchmakingSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

}  // namespace tilora::app
