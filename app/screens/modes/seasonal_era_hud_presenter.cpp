// The era panel's texts and buttons; see seasonal_era_hud_presenter.hpp.
#include "app/screens/modes/seasonal_era_hud_presenter.hpp"

#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora::app {
namespace {

// Turns the running era session into display strings kept in one optional face, and sends the
// buttons to the online-modes port. recompute replaces the whole face, or empties it when there is
// no session, and the text getters then return empty strings. The session itself is not stored
// here, so exit reads it from the view state again.
constexpr std::size_t kMostChips = 4;

}  // namespace

EraHudFace eraHudFace(const SeasonalEraSession& session, std::int64_t ownedTiles, Date now) {
  EraHudFace face;
  face.title = session.era.title;
  face.remaining = session.era.remainingTimeLabel(now);
  // The separator belongs to the rank, so an unranked session starts cleanly at the score. Rank 3,
  // 120 points, 14 tiles and turn 5 give "#3 · 120 pts · 14 hexes · Turn 5".
  const std::string rank = session.currentRank ? "#" + std::to_string(*session.currentRank) + " · " : "";
  face.stats = rank + std::to_string(session.lastSyncedScore) + " pts · " + std::to_string(ownedTiles) +
               " hexes · Turn " + std::to_string(session.turnsPlayed);
  const auto& twists = session.era.twists;
  // The smaller bound keeps the index valid for short lists; six twists yield the first four, in
  // order.
  for (std::size_t i = 0; i < std::min(twists.size(), kMostChips); ++i) {
    face.chips.emplace_back(shortBadge(twists[i]));
  }
  return face;
}

SeasonalEraHudPresenter::SeasonalEraHudPresenter(QObject* parent)
    : HudPresenter({ViewField::seasonalEraSession}, parent) {}

void SeasonalEraHudPresenter::setCompactLandscape(bool compact) {
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void SeasonalEraHudPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.seasonalEraSession();
  if (!session) {
    face_.reset();
    return;
  }
  const auto owned = static_cast<std::int64_t>(vm.engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)));
  face_ = eraHudFace(*session, owned, vm.clock().now());
}

QStringList SeasonalEraHudPresenter::chips() const {
  QStringList list;
  if (face_) {
    for (const std::string& chip : face_->chips) list << QString::fromStdString(chip);
  }
  return list;
}

void SeasonalEraHudPresenter::endTurn() {
  if (OnlineModesPort* p = port()) p->advanceSeasonalEraTurn();
}

void SeasonalEraHudPresenter::openStandings() {
  if (OnlineModesPort* p = port()) p->openSeasonalEraHub();
}

void SeasonalEraHudPresenter::exit() {
  const GameViewState* state = viewState();
  OnlineModesPort* p = port();
  if (!state || !p) return;
  // A copy: saving may publish a new session under the reference.
  if (const std::optional<SeasonalEraSession> session = state->seasonalEraSession()) {
    p->persistSeasonalEraSlot();
    p->syncSeasonalEraToServer(*session);
  }
  // Comes after the save and upload, and runs even when no session was found.
  p->restoreLiveWorldBackup(false);
}

}  // namespace tilora::app
