// The solo battle panel's texts and buttons; see solo_battle_hud_presenter.hpp.
#include "app/screens/modes/solo_battle_hud_presenter.hpp"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Shapes the battle record and engine counts into one face that serves both the match pill and the
// outcome card. recompute stores that face together with the raw difficulty, which the difficulty
// menu needs to mark its current entry; both are emptied when there is no session. The buttons
// forward to the modes surface and leave the cached values alone until the next recompute.
int roundedPercent(double fraction) { return static_cast<int>(std::round(fraction * 100.0)); }

std::string rivalsLabel(std::int64_t count) {
  return std::to_string(count) + " Rival" + (count == 1 ? "" : "s");
}

SoloBattleHudFace soloBattleHudFace(const SoloBattleSession& session, const GameWorldEngine& engine) {
  SoloBattleHudFace face;
  face.turnBadge = "Battle · Turn " + std::to_string(session.turnsPlayed);
  face.difficultyShort = std::string(shortLabel(session.difficulty));
  // A decided battle returns early, so territory, rivals and bar keep their defaults and the
  // engine is not consulted.
  if (session.outcome) {
    face.hasOutcome = true;
    face.isVictory = session.outcome->isVictory();
    face.outcomeTitle = std::string(session.outcome->title()) + " · " + std::string(displayName(session.difficulty));
    face.outcomeReason = session.outcome->reason();
    face.outcomeSymbol = face.isVictory ? "trophy.fill" : "xmark.shield.fill";
    return face;
  }
  const auto owned = static_cast<double>(engine.ownedTileCount(std::string(GameWorldEngine::localPlayerID)));
  // A control fraction of 0.375 gives "38% / 60% Territory". The 60 is fixed text, not read from
  // the session.
  face.territory = std::to_string(roundedPercent(session.playerControlFraction(engine))) + "% / 60% Territory";
  face.rivals = rivalsLabel(session.activeRivalCount(engine));
  // At least 1, so a target of zero cannot lead to a division by zero below.
  const auto target = static_cast<double>(std::max<std::int64_t>(1, session.dominationTargetTiles()));
  // With a target of 60, 30 owned tiles give 0.5 and 75 give 1. The bar has its own source, the
  // tile count, and is not derived from the percentage in the label.
  face.barProgress = std::min(1.0, owned / target);
  return face;
}

SoloBattleHudPresenter::SoloBattleHudPresenter(QObject* parent) : HudPresenter({ViewField::soloBattleSession}, parent) {}

void SoloBattleHudPresenter::setCompactLandscape(bool compact) {
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void SoloBattleHudPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.soloBattleSession();
  if (!session) {
    clear();
    return;
  }
  face_ = soloBattleHudFace(*session, vm.engine());
  // Kept even when the battle has an outcome, so the menu still has its checked entry.
  difficulty_ = session->difficulty;
}

void SoloBattleHudPresenter::clear() {
  face_.reset();
  difficulty_.reset();
}

QVariantList SoloBattleHudPresenter::difficultyEntries() const {
  QVariantList entries;
  for (SoloBattleDifficulty d : {SoloBattleDifficulty::casual, SoloBattleDifficulty::standard,
                                 SoloBattleDifficulty::intense}) {
    QVariantMap entry;
    // The enum's number, the form chooseDifficulty passes on.
    entry["difficulty"] = static_cast<int>(d);
    entry["name"] = QString::fromUtf8(displayName(d).data(), static_cast<qsizetype>(displayName(d).size()));
    // An empty optional equals no difficulty, so nothing is checked while no battle is present.
    entry["checked"] = difficulty_ == d;
    entries.push_back(entry);
  }
  return entries;
}

void SoloBattleHudPresenter::endTurn() {
  if (const GameViewState* state = viewState()) state->modes().advanceSoloBattleTurn();
}

void SoloBattleHudPresenter::chooseDifficulty(int difficulty) {
  if (const GameViewState* state = viewState()) state->modes().restartSoloBattleValue(difficulty);
}

void SoloBattleHudPresenter::exitToMenu() {
  if (const GameViewState* state = viewState()) state->modes().exitSoloBattle(false);
}

void SoloBattleHudPresenter::enterLiveWorld() {
  // Differs from exitToMenu only in this flag.
  if (const GameViewState* state = viewState()) state->modes().exitSoloBattle(true);
}

void SoloBattleHudPresenter::playAgain() {
  // Passes no difficulty instead of the cached one, leaving that choice to the modes surface.
  if (const GameViewState* state = viewState()) state->modes().restartSoloBattle(std::nullopt);
}

}  // namespace tilora::app
