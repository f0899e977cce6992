#pragma once
// The solo adventure's panel: the chapter pill while a chapter runs (chapter
// label, the turn menu that switches or restarts chapters, the objective's
// status line and progress bar, End Turn, Exit) and the outcome card once
// the chapter is won or lost (Next, Replay or Retry, Menu). Every value is
// read again from the chapter record, the campaign progress and the engine
// on each revision.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/main/hud_presenter.hpp"
#include "core/modes/solo_adventure_progress.hpp"
#include "core/modes/solo_adventure_session.hpp"

namespace tilora::app {

struct ChapterMenuRow {
  int chapter = 1;
  // "Ch. 2: Twin Crossings (14t)".
  std::string label;
  // "checkmark", "lock.fill" or "".
  std::string icon;
  bool enabled = true;
  bool operator==(const ChapterMenuRow&) const = default;
};
std::vector<ChapterMenuRow> chapterMenuRows(SoloAdventureChapter current, const SoloAdventureProgress& progress);

struct AdventureOutcomeFace {
  bool isVictory = false;
  // "Chapter Cleared! · Ch. 2".
  std::string headline;
  std::string reason;
  std::string symbol;
  // "Next: Ch. 3"; empty when there is no Next button.
  std::string nextLabel;
  std::string retryLabel;
  bool retryIsPrimary = false;
  bool operator==(const AdventureOutcomeFace&) const = default;
};
AdventureOutcomeFace adventureOutcomeFace(SoloAdventureChapter chapter, const SoloAdventureOutcome& outcome);

class SoloAdventureHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
  Q_PROPERTY(QString chapterLabel READ chapterLabel NOTIFY changed)
  Q_PROPERTY(QString turnLabel READ turnLabel NOTIFY changed)
  Q_PROPERTY(QString chapterTitle READ chapterTitle NOTIFY changed)
  Q_PROPERTY(QString objectiveStatus READ objectiveStatus NOTIFY changed)
  Q_PROPERTY(double progress READ progress NOTIFY changed)
  // {chapter, label, icon, enabled} per chapter in order.
  Q_PROPERTY(QVariantList chapterRows READ chapterRows NOTIFY changed)
  Q_PROPERTY(bool isVictory READ isVictory NOTIFY changed)
  Q_PROPERTY(QString outcomeHeadline READ outcomeHeadline NOTIFY changed)
  Q_PROPERTY(QString outcomeReason READ outcomeReason NOTIFY changed)
  Q_PROPERTY(QString outcomeSymbol READ outcomeSymbol NOTIFY changed)
  Q_PROPERTY(bool showsNext READ showsNext NOTIFY changed)
  Q_PROPERTY(QString nextLabel READ nextLabel NOTIFY changed)
  Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed)
  Q_PROPERTY(bool retryIsPrimary READ retryIsPrimary NOTIFY changed)

 public:
  explicit SoloAdventureHudPresenter(QObject* parent = nullptr);

  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return chapter_.has_value(); }
  bool hasOutcome() const { return outcome_.has_value(); }
  QString chapterLabel() const;
  QString turnLabel() const { return QStringLiteral("Turn %1").arg(turnsPlayed_); }
  QString chapterTitle() const;
  QString objectiveStatus() const { return QString::fromStdString(status_); }
  double progress() const { return progress_; }
  QVariantList chapterRows() const;
  bool isVictory() const { return outcome_ && outcome_->isVictory; }
  QString outcomeHeadline() const { return outcomeText(&AdventureOutcomeFace::headline); }
  QString outcomeReason() const { return outcomeText(&AdventureOutcomeFace::reason); }
  QString outcomeSymbol() const { return outcomeText(&AdventureOutcomeFace::symbol); }
  bool showsNext() const { return outcome_ && !outcome_->nextLabel.empty(); }
  QString nextLabel() const { return outcomeText(&AdventureOutcomeFace::nextLabel); }
  QString retryLabel() const { return outcomeText(&AdventureOutcomeFace::retryLabel); }
  bool retryIsPrimary() const { return outcome_ && outcome_->retryIsPrimary; }

  Q_INVOKABLE void endTurn();
  // Exit on the pill and Menu on the card: saved, then the home hub.
  Q_INVOKABLE void exitToMenu();
  // A chapter row (the running chapter restarts); a number outside 1 to 5
  // does nothing.
  Q_INVOKABLE void chooseChapter(int chapter);
  // "Restart Chapter", Replay and Retry Chapter.
  Q_INVOKABLE void restartChapter();
  Q_INVOKABLE void nextChapter();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  QString outcomeText(std::string AdventureOutcomeFace::*member) const {
    return outcome_ ? QString::fromStdString((*outcome_).*member) : QString();
  }

  bool compactLandscape_ = false;
  std::optional<SoloAdventureChapter> chapter_;
  std::int64_t turnsPlayed_ = 1;
  std::string status_;
  double progress_ = 0;
  std::vector<ChapterMenuRow> rows_;
  std::optional<AdventureOutcomeFace> outcome_;
};

}  // namespace tilora::app
