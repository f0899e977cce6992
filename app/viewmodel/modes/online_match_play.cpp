// GameViewModel: playing a matchmaking match on the local engine. Turns end
// only through the end-turn control; after every turn and command the match
// is judged, saved in its slot and, for a match the backend knows, reported
// as progress. The backend relays no moves: each client reports its own
// copy of the arena. Reports of one match go out one at a time and in the
// order they were made, so a late one never sets a finished room back to
// active.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {

void GameViewModel::advanceOnlineMatchmakingTurn() {
  if (!onlineMatchmakingSession_->has_value() || (*onlineMatchmakingSession_)->isFinished()) return;
  const std::int64_t before = localPlayer().lrBalance;
  engine_->processTurn();
  OnlineMatchmakingSession session = **onlineMatchmakingSession_;
  session.turnsPlayed += 1;
  const std::int64_t gain = std::max<std::int64_t>(0, localPlayer().lrBalance - before);
  const std::optional<MatchmakingOutcome> outcome = session.evaluate(*engine_);
  onlineMatchmakingSession_.set(session);
  bumpStateVersion();
  persistMatchmakingSlot();
  applyMatchmakingOutcomeFeedback(outcome, session, gain);
  syncMatchmakingToServer(session, outcome);
}

void GameViewModel::evaluateOnlineMatchmakingProgress() {
  if (!onlineMatchmakingSession_->has_value() || (*onlineMatchmakingSession_)->isFinished()) return;
  OnlineMatchmakingSession session = **onlineMatchmakingSession_;
  const std::optional<MatchmakingOutcome> outcome = session.evaluate(*engine_);
  onlineMatchmakingSession_.set(session);
  if (outcome) {
    bumpStateVersion();
    applyMatchmakingOutcomeFeedback(outcome, session, 0);
  }
  syncMatchmakingToServer(session, outcome);
  persistMatchmakingSlot();
}

void GameViewModel::applyMatchmakingOutcomeFeedback(const std::optional<MatchmakingOutcome>& outcome,
                                                    const OnlineMatchmakingSession& session, std::int64_t netLR) {
  if (!outcome) {
    services_.audio->playTurnTick();
    services_.haptics->triggerTurnTick();
    std::string banner = "Turn " + std::to_string(session.turnsPlayed) + "/" + std::to_string(session.turnLimit);
    if (netLR >= 1) banner += " · +" + std::to_string(netLR) + " Reserve LR";
    statusBanner_.set(std::move(banner));
  } else if (outcome->isVictory()) {
    services_.audio->playVictory();
    services_.haptics->triggerCombatVictory();
    statusBanner_.set("Match Victory! " + outcome->reason());
  } else {
    services_.audio->playDefeat();
    services_.haptics->triggerCombatDefeat();
    statusBanner_.set("Match Defeat: " + outcome->reason());
  }
}

void GameViewModel::syncMatchmakingToServer(const OnlineMatchmakingSession& session,
                                            const std::optional<MatchmakingOutcome>& outcome) {
  if (!session.isSyncedToServer) return;
  const GeoCoordinate anchor = *anchorCoordinate_;
  auto snapshot = std::make_shared<const GameWorldSnapshot>(engine_->exportSnapshot(anchor.latitude, anchor.longitude));
  std::optional<std::int64_t> winnerTeam;
  std::optional<std::string> winnerPlayerID;
  if (outcome && outcome->isVictory()) {
    winnerTeam = session.localTeamIndex;
    winnerPlayerID = persistentRemotePlayerID();
  } else if (outcome) {
    for (const MatchmakingParticipant& seat : session.participants) {
      if (seat.teamIndex != session.localTeamIndex && !seat.eliminated) {
        winnerTeam = seat.teamIndex;
        break;
      }
    }
  }
  const std::optional<std::string> reason = outcome ? std::optional(outcome->reason()) : std::nullopt;
  const bool completed = outcome.has_value();
  const std::string matchID = session.matchID;
  const std::int64_t turn = session.turnsPlayed;
  const std::vector<MatchmakingParticipant> seats = session.participants;
  matchUploads_.submit(matchID, [this, matchID, turn, seats, snapshot, winnerPlayerID, winnerTeam, reason,
                                 completed](std::function<void()> finished) {
    BackendTasks& tasks = onlineModeTasks();
    tasks.runAndReport(
        tasks.generation(),
        [=](SupabaseGameServiceClient& client) {
          client.syncMatchmakingProgress(matchID, turn, seats, *snapshot, winnerPlayerID, winnerTeam, reason,
                                         completed);
        },
        // A failed report is dropped: the next one carries the full state.
        [finished](BackendOutcome<BackendDone>, bool) { finished(); });
  });
}

void GameViewModel::forfeitOnlineMatchmaking() {
  if (!onlineMatchmakingSession_->has_value() || (*onlineMatchmakingSession_)->isFinished()) return;
  OnlineMatchmakingSession session = **onlineMatchmakingSession_;
  const std::int64_t finalScore = session.teamScore(session.localTeamIndex, *engine_);
  session.outcome = MatchmakingOutcome::defeat("You forfeited the match.", session.turnsPlayed, finalScore);
  onlineMatchmakingSession_.set(session);
  bumpStateVersion();
  persistMatchmakingSlot();
  applyMatchmakingOutcomeFeedback(session.outcome, session, 0);
  syncMatchmakingToServer(session, session.outcome);
}

void GameViewModel::exitOnlineMatchmaking(bool enterLiveWorld) {
  persistMatchmakingSlot();
  restoreLiveWorldBackup(enterLiveWorld);
}

}  // namespace tilora::app
