// The online match panel's texts and buttons; see matchmaking_hud_presenter.hpp.
#include "app/screens/modes/matchmaking_hud_presenter.hpp"

#include <algorithm>

#include "app/screens/modes/solo_battle_hud_presenter.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Builds the online match panel from the session record and two engine counts, and sends its
// buttons through the online-modes port. recompute takes the counts, matchHudFace turns them into
// one face, and the getters read that face, or empty values when no session exists. A button does
// nothing while there is no port.
std::string enemySidesLabel(std::int64_t count) {
  return std::to_string(count) + " Enemy " + (count == 1 ? "Side" : "Sides");
}

MatchHudFace matchHudFace(const OnlineMatchmakingSession& session, MatchCounts counts) {
  MatchHudFace face;
  // A finished match returns here, so the pill's texts stay empty and the bar stays at 0.
  if (session.outcome) {
    face.hasOutcome = true;
    face.isVictory = session.outcome->isVictory();
    face.outcomeTitle = std::string(face.isVictory ? "Match Victory!" : "Match Defeat") + " · " +
                        std::string(displayName(session.format));
    face.outcomeDetail = session.outcome->reason() + " Score: " + std::to_string(session.outcome->finalScore());
    face.outcomeSymbol = face.isVictory ? "trophy.fill" : "xmark.shield.fill";
    return face;
  }
  face.turnBadge = std::string(shortLabel(session.format)) + " · Turn " + std::to_string(session.turnsPlayed) + "/" +
                   std::to_string(session.turnLimit);
  // Team indexes count from 0, so index 0 reads "Team 1". The other formats have no team to name
  // and show the region instead.
  face.sideLabel = session.format == MatchmakingFormat::team2v2
                       ? "Team " + std::to_string(session.localTeamIndex + 1)
                       : std::string(displayName(session.region));
  // Negative counts become 0, and both divisors are at least 1, so neither share can divide by
  // zero. With 27 friendly tiles, an arena of 90 and a target of 54, the text shows 30% and the
  // bar stands at 0.5.
  const auto friendly = static_cast<double>(std::max<std::int64_t>(0, counts.friendlyTiles));
  const auto arena = static_cast<double>(std::max<std::int64_t>(1, session.totalArenaTiles));
  face.territory = std::to_string(roundedPercent(std::min(1.0, friendly / arena))) + "% / 60% Arena";
  face.enemySides = enemySidesLabel(counts.enemySides);
  const auto target = static_cast<double>(std::max<std::int64_t>(1, session.dominationTargetTiles()));
  face.barProgress = std::min(1.0, friendly / target);
  return face;
}

MatchmakingHudPresenter::MatchmakingHudPresenter(QObject* parent)
    : HudPresenter({ViewField::onlineMatchmakingSession}, parent) {}

void MatchmakingHudPresenter::setCompactLandscape(bool compact) {
  // An unchanged value emits nothing, which spares the bindings a needless update.
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void MatchmakingHudPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.onlineMatchmakingSession();
  if (!session) {
    face_.reset();
    return;
  }
  MatchCounts counts;
  // The outcome card uses neither count, so they are not taken once the match is over.
  if (!session->outcome) {
    counts.friendlyTiles = session->friendlyTileCount(vm.engine());
    counts.enemySides = session->activeEnemyTeamCount(vm.engine());
  }
  face_ = matchHudFace(*session, counts);
}

void MatchmakingHudPresenter::endTurn() {
  if (OnlineModesPort* p = port()) p->advanceOnlineMatchmakingTurn();
}

void MatchmakingHudPresenter::exitToMenu() {
  if (OnlineModesPort* p = port()) p->exitOnlineMatchmaking(false);
}

void MatchmakingHudPresenter::enterLiveWorld() {
  if (OnlineModesPort* p = port()) p->exitOnlineMatchmaking(true);
}

void MatchmakingHudPresenter::newMatch() {
  OnlineModesPort* p = port();
  if (!p) return;
  // The match is left before the lobby opens. The port is fetched once for both calls, so either
  // both are made or neither.
  p->exitOnlineMatchmaking(false);
  p->openMatchmakingLobby();
}

}  // namespace tilora::app
