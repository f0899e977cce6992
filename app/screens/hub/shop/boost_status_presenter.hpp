#pragma once
// The shop's daily boost card: today's boost count against the daily limit
// and the running speed and walk boosts with their countdowns. It alone is
// worked out again on every tick of its one-second timeline (the card's
// timer calls `tick`), at the injectable clock's time, so the credit strip
// and the item cards are not rebuilt each second.
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"
#include "core/model/player_shop_state.hpp"

namespace tilora::app {

// Whole minutes and seconds left, "%02d:%02d"; 0 below one second. Minutes
// are not capped: 75 minutes 5 seconds read 75:05.
QString boostRemainingText(Date expiresAt, Date now);
// "2× Speed Boost" for a multiplier of 2.5.
QString speedBoostTitle(double multiplier);

class BoostStatusPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
  Q_PROPERTY(QString badgeIcon READ badgeIcon NOTIFY changed)
  Q_PROPERTY(bool isAtLimit READ isAtLimit NOTIFY changed)
  Q_PROPERTY(bool hasSpeedBoost READ hasSpeedBoost NOTIFY changed)
  Q_PROPERTY(QString speedTitle READ speedTitle NOTIFY changed)
  Q_PROPERTY(QString speedRemaining READ speedRemaining NOTIFY changed)
  Q_PROPERTY(bool hasWalkBoost READ hasWalkBoost NOTIFY changed)
  Q_PROPERTY(QString walkRemaining READ walkRemaining NOTIFY changed)
  Q_PROPERTY(int ticks READ ticks NOTIFY changed)

 public:
  explicit BoostStatusPresenter(QObject* parent = nullptr);
  // Not owned; null: the application clock.
  void setClock(const Clock* clock) { clock_ = clock; }

  QString badgeText() const { return badgeText_; }
  QString badgeIcon() const { return badgeIcon_; }
  bool isAtLimit() const { return isAtLimit_; }
  bool hasSpeedBoost() const { return !speedTitle_.isEmpty(); }
  QString speedTitle() const { return speedTitle_; }
  QString speedRemaining() const { return speedRemaining_; }
  bool hasWalkBoost() const { return !walkRemaining_.isEmpty(); }
  QString walkRemaining() const { return walkRemaining_; }
  // Timeline ticks so far (the card's redraws driven by time).
  int ticks() const { return ticks_; }

  Q_INVOKABLE void tick();

 protected:
  void recompute(const GameViewState& state) override;

 private:
  const Clock* clock_ = nullptr;
  QString badgeText_, badgeIcon_, speedTitle_, speedRemaining_, walkRemaining_;
  bool isAtLimit_ = false;
  int ticks_ = 0;
};

}  // namespace tilora::app
