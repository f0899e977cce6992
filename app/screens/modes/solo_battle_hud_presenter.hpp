#pragma once
// The solo battle's panel: the match pill while the battle runs (turn,
// difficulty, territory share against the 60% goal, rivals left, progress to
// the domination target, End Turn) and the outcome card once the battle
// has one. Every value is read again from the battle record and the engine
// on each revision; the buttons each make one view-model call.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "app/screens/main/hud_presenter.hpp"
#include "core/modes/solo_battle_session.hpp"

namespace tilora::app {

struct SoloBattleHudFace {
  std::string turnBadge;
  std::string territory;
  std::string rivals;
  // Owned tiles over the domination target, at most 1.
  double barProgress = 0;
  std::string difficultyShort;
  bool hasOutcome = false;
  bool isVictory = false;
  // "Victory! · 1v2 Standard".
  std::string outcomeTitle;
  std::string outcomeReason;
  std::string outcomeSymbol;
  bool operator==(const SoloBattleHudFace&) const = default;
};
SoloBattleHudFace soloBattleHudFace(const SoloBattleSession& session, const GameWorldEngine& engine);
// Halves away from zero, on a 0...1 fraction.
int roundedPercent(double fraction);
// "1 Rival", otherwise "n Rivals".
std::string rivalsLabel(std::int64_t count);

class SoloBattleHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
  Q_PROPERTY(bool isVictory READ isVictory NOTIFY changed)
  Q_PROPERTY(QString turnBadge READ turnBadge NOTIFY changed)
  Q_PROPERTY(QString territory READ territory NOTIFY changed)
  Q_PROPERTY(QString rivals READ rivals NOTIFY changed)
  Q_PROPERTY(double barProgress READ barProgress NOTIFY changed)
  Q_PROPERTY(QString difficultyShort READ difficultyShort NOTIFY changed)
  // {name, checked} per difficulty in case order.
  Q_PROPERTY(QVariantList difficultyEntries READ difficultyEntries NOTIFY changed)
  Q_PROPERTY(QString outcomeTitle READ outcomeTitle NOTIFY changed)
  Q_PROPERTY(QString outcomeReason READ outcomeReason NOTIFY changed)
  Q_PROPERTY(QString outcomeSymbol READ outcomeSymbol NOTIFY changed)

 public:
  explicit SoloBattleHudPresenter(QObject* parent = nullptr);

  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return face_.has_value(); }
  bool hasOutcome() const { return face_ && face_->hasOutcome; }
  bool isVictory() const { return face_ && face_->isVictory; }
  QString turnBadge() const { return field(&SoloBattleHudFace::turnBadge); }
  QString territory() const { return field(&SoloBattleHudFace::territory); }
  QString rivals() const { return field(&SoloBattleHudFace::rivals); }
  double barProgress() const { return face_ ? face_->barProgress : 0; }
  QString difficultyShort() const { return field(&SoloBattleHudFace::difficultyShort); }
  QVariantList difficultyEntries() const;
  QString outcomeTitle() const { return field(&SoloBattleHudFace::outcomeTitle); }
  QString outcomeReason() const { return field(&SoloBattleHudFace::outcomeReason); }
  QString outcomeSymbol() const { return field(&SoloBattleHudFace::outcomeSymbol); }

  Q_INVOKABLE void endTurn();
  // A fresh arena at the entry's difficulty, the running one included.
  Q_INVOKABLE void chooseDifficulty(int difficulty);
  // The pill's Exit and the card's Menu: saved, then the home hub.
  Q_INVOKABLE void exitToMenu();
  Q_INVOKABLE void enterLiveWorld();
  Q_INVOKABLE void playAgain();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  QString field(std::string SoloBattleHudFace::*member) const {
    return face_ ? QString::fromStdString((*face_).*member) : QString();
  }

  bool compactLandscape_ = false;
  std::optional<SoloBattleHudFace> face_;
  std::optional<SoloBattleDifficulty> difficulty_;
};

}  // namespace tilora::app
