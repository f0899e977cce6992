// The solo adventure panel's texts and buttons; see solo_adventure_hud_presenter.hpp.
#include "app/screens/modes/solo_adventure_hud_presenter.hpp"

#include <QVariantMap>
#include <algorithm>
#include <utility>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Builds the chapter menu and outcome card as plain values, which the presenter caches and serves
// to QML. recompute fills the cache from the session, the campaign progress and, while no outcome
// exists, the engine; clear empties it when there is no session. The buttons change nothing here:
// they call the modes surface, and new values arrive with a later recompute.
std::vector<ChapterMenuRow> chapterMenuRows(SoloAdventureChapter current, const SoloAdventureProgress& progress) {
  std::vector<ChapterMenuRow> rows;
  for (SoloAdventureChapter chapter : soloAdventureChapter::allCases()) {
    const std::int64_t n = number(chapter);
    const bool unlocked = progress.isUnlocked(chapter);
    std::string suffix;
    // Stays empty without a recorded best; a best of 14 turns gives " (14t)".
    if (const auto best = progress.bestTurns(chapter)) suffix = " (" + std::to_string(*best) + "t)";
    ChapterMenuRow row;
    row.chapter = static_cast<int>(n);
    row.label = "Ch. " + std::to_string(n) + ": " + std::string(title(chapter));
    // Tested before the lock, so the running chapter shows the check mark instead of a padlock.
    // Only the last branch, locked and not running, leaves the best turns out of the label.
    if (chapter == current) {
      // The running chapter keeps its check mark, locked or not.
      row.label += suffix;
      row.icon = "checkmark";
    } else if (unlocked) {
      row.label += suffix;
    } else {
      row.icon = "lock.fill";
    }
    // Follows the lock alone: a running chapter that is locked has its check mark but stays
    // disabled.
    row.enabled = unlocked;
    rows.push_back(std::move(row));
  }
  return rows;
}

AdventureOutcomeFace adventureOutcomeFace(SoloAdventureChapter chapter, const SoloAdventureOutcome& outcome) {
  AdventureOutcomeFace face;
  face.isVictory = outcome.isVictory();
  face.headline = std::string(outcome.title()) + " · Ch. " + std::to_string(number(chapter));
  face.reason = outcome.reason();
  face.symbol = face.isVictory ? "flag.checkered" : "xmark.shield.fill";
  const auto next = tilora::nextChapter(chapter);
  // An empty label is what hides the Next button, through showsNext. It stays empty after a defeat
  // and after a victory with no following chapter.
  if (face.isVictory && next) face.nextLabel = "Next: Ch. " + std::to_string(number(*next));
  face.retryLabel = face.isVictory ? "Replay" : "Retry Chapter";
  // Retry leads whenever Next is absent. Winning chapter 2 with chapter 3 following makes this
  // false; losing it makes it true.
  face.retryIsPrimary = !face.isVictory || !next;
  return face;
}

// Both fields are named because the menu rows depend on the progress (locks, best turns) as well
// as on the session.
SoloAdventureHudPresenter::SoloAdventureHudPresenter(QObject* parent)
    : HudPresenter({ViewField::soloAdventureSession, ViewField::soloAdventureProgress}, parent) {}

void SoloAdventureHudPresenter::setCompactLandscape(bool compact) {
  if (compact == compactLandscape_) return;
  compactLandscape_ = compact;
  Q_EMIT changed();
}

void SoloAdventureHudPresenter::recompute(const GameViewState& vm) {
  const auto& session = vm.soloAdventureSession();
  if (!session) {
    clear();
    return;
  }
  chapter_ = session->chapter;
  turnsPlayed_ = session->turnsPlayed;
  rows_ = chapterMenuRows(session->chapter, vm.soloAdventureProgress());
  if (session->outcome) {
    outcome_ = adventureOutcomeFace(session->chapter, *session->outcome);
    // The pill's values from an earlier recompute would otherwise outlive the running chapter,
    // since this branch returns before they are set.
    status_.clear();
    progress_ = 0;
    return;
  }
  // Drops the card of a finished run once a session without an outcome is current, for instance
  // after a restart.
  outcome_.reset();
  const GameWorldEngine& engine = std::as_const(vm).engine();
  // Holds the bar within its range: a fraction of 1.25 becomes 1, and a negative one becomes 0.
  progress_ = std::clamp(session->objectiveProgressFraction(engine), 0.0, 1.0);
  status_ = session->objectiveStatusLine(engine);
}

void SoloAdventureHudPresenter::clear() {
  chapter_.reset();
  // Matches the member's initial value, so turnLabel reads "Turn 1" while no chapter is present.
  turnsPlayed_ = 1;
  status_.clear();
  progress_ = 0;
  rows_.clear();
  outcome_.reset();
}

QString SoloAdventureHudPresenter::chapterLabel() const {
  return chapter_ ? QStringLiteral("Adventure · Ch. %1").arg(number(*chapter_)) : QString();
}

QString SoloAdventureHudPresenter::chapterTitle() const {
  if (!chapter_) return {};
  const std::string_view t = title(*chapter_);
  // The length is passed along because a string_view need not end in a null character.
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QVariantList SoloAdventureHudPresenter::chapterRows() const {
  QVariantList list;
  for (const ChapterMenuRow& row : rows_) {
    QVariantMap map;
    map["chapter"] = row.chapter;
    map["label"] = QString::fromStdString(row.label);
    map["icon"] = QString::fromStdString(row.icon);
    map["enabled"] = row.enabled;
    list.push_back(map);
  }
  return list;
}

void SoloAdventureHudPresenter::endTurn() {
  if (const GameViewState* state = viewState()) state->modes().advanceSoloAdventureTurn();
}

void SoloAdventureHudPresenter::exitToMenu() {
  if (const GameViewState* state = viewState()) state->modes().exitSoloAdventure(false);
}

void SoloAdventureHudPresenter::chooseChapter(int chapter) {
  const GameViewState* state = viewState();
  // The number comes from QML, so it is checked before it reaches the modes surface; 0 and 6 are
  // both ignored.
  if (state == nullptr || chapter < 1 || chapter > 5) return;
  state->modes().restartSoloAdventureValue(chapter);
}

void SoloAdventureHudPresenter::restartChapter() {
  // Uses the chapter cached by the last recompute; with no session it is empty and nothing is
  // restarted.
  if (const GameViewState* state = viewState(); state && chapter_) state->modes().restartSoloAdventure(*chapter_);
}

void SoloAdventureHudPresenter::nextChapter() {
  if (const GameViewState* state = viewState()) state->modes().advanceToNextAdventureChapter();
}

}  // namespace tilora::app
