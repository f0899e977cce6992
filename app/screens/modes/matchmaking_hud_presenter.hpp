#pragma once
// The running online match's panel: the match pill while it has no outcome
// (format and turn, team or region, territory share against the 60% goal,
// enemy sides still holding a Home Base, the bar to the domination target,
// End Turn, Exit) and the outcome card once it has one (New Match, Live
// World, Menu). Counted again from the match record and the engine on each
// revision; each button makes one call through the online-modes port.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>

#include "app/screens/main/hud_presenter.hpp"
#include "app/screens/modes/online_modes_port.hpp"
#include "core/modes/matchmaking_session.hpp"

namespace tilora::app {

// The counts the pill shows, taken from the engine.
struct MatchCounts {
  std::int64_t friendlyTiles = 0;
  std::int64_t enemySides = 0;
};

struct MatchHudFace {
  std::string turnBadge;
  std::string sideLabel;
  std::string territory;
  std::string enemySides;
  double barProgress = 0;
  bool hasOutcome = false;
  bool isVictory = false;
  std::string outcomeTitle;
  std::string outcomeDetail;
  std::string outcomeSymbol;
  bool operator==(const MatchHudFace&) const = default;
};

MatchHudFace matchHudFace(const OnlineMatchmakingSession& session, MatchCounts counts);
// "1 Enemy Side", otherwise "n Enemy Sides".
std::string enemySidesLabel(std::int64_t count);

class MatchmakingHudPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isCompactLandscape READ isCompactLandscape WRITE setCompactLandscape NOTIFY changed)
  Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
  Q_PROPERTY(bool hasOutcome READ hasOutcome NOTIFY changed)
  Q_PROPERTY(bool isVictory READ isVictory NOTIFY changed)
  Q_PROPERTY(QString turnBadge READ turnBadge NOTIFY changed)
  Q_PROPERTY(QString sideLabel READ sideLabel NOTIFY changed)
  Q_PROPERTY(QString territory READ territory NOTIFY changed)
  Q_PROPERTY(QString enemySides READ enemySides NOTIFY changed)
  Q_PROPERTY(double barProgress READ barProgress NOTIFY changed)
  Q_PROPERTY(QString outcomeTitle READ outcomeTitle NOTIFY changed)
  Q_PROPERTY(QString outcomeDetail READ outcomeDetail NOTIFY changed)
  Q_PROPERTY(QString outcomeSymbol READ outcomeSymbol NOTIFY changed)

 public:
  explicit MatchmakingHudPresenter(QObject* parent = nullptr);

  void setPort(OnlineModesPort* port) { port_.inject(port); }
  bool isCompactLandscape() const { return compactLandscape_; }
  void setCompactLandscape(bool compact);
  bool isPresent() const { return face_.has_value(); }
  bool hasOutcome() const { return face_ && face_->hasOutcome; }
  bool isVictory() const { return face_ && face_->isVictory; }
  QString turnBadge() const { return field(&MatchHudFace::turnBadge); }
  QString sideLabel() const { return field(&MatchHudFace::sideLabel); }
  QString territory() const { return field(&MatchHudFace::territory); }
  QString enemySides() const { return field(&MatchHudFace::enemySides); }
  double barProgress() const { return face_ ? face_->barProgress : 0; }
  QString outcomeTitle() const { return field(&MatchHudFace::outcomeTitle); }
  QString outcomeDetail() const { return field(&MatchHudFace::outcomeDetail); }
  QString outcomeSymbol() const { return field(&MatchHudFace::outcomeSymbol); }

  Q_INVOKABLE void endTurn();
  // The pill's Exit and the card's Menu: saved, then the home hub.
  Q_INVOKABLE void exitToMenu();
  Q_INVOKABLE void enterLiveWorld();
  // Leaves for the hub, then opens the lobby.
  Q_INVOKABLE void newMatch();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override { face_.reset(); }

 private:
  QString field(std::string MatchHudFace::*member) const {
    return face_ ? QString::fromStdString((*face_).*member) : QString();
  }
  OnlineModesPort* port() { return port_.get(viewModel()); }

  bool compactLandscape_ = false;
  std::optional<MatchHudFace> face_;
  OnlineModesPortSlot port_;
};

}  // namespace tilora::app
