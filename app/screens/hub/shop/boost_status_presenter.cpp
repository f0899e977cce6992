// The shop's daily boost card; see boost_status_presenter.hpp.
#include "app/screens/hub/shop/boost_status_presenter.hpp"

#include <cmath>

#include "app/screens/hub/shop/shop_presenter.hpp"
#include "app/shell/app_clock.hpp"

namespace tilora::app {

// Formats the countdowns and fills the boost card from the local player's shop state. Each tick
// leads through refresh to recompute, which takes one clock reading for the daily count and both
// countdowns. Empty texts double as the "not running" state: hasSpeedBoost and hasWalkBoost only
// test them.
QString boostRemainingText(Date expiresAt, Date now) {
  double left = std::trunc(expiresAt.secondsSince(now));
  // Written as a negation so that a NaN ends up at 0 too, like times already past, before the cast
  // to an integer.
  if (!(left >= 1)) left = 0;
  const auto seconds = static_cast<std::int64_t>(left);
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString speedBoostTitle(double multiplier) {
  return QStringLiteral("%1\u00D7 Speed Boost").arg(static_cast<std::int64_t>(std::trunc(multiplier)));
}

BoostStatusPresenter::BoostStatusPresenter(QObject* parent) : HudPresenter({}, parent) {}

// Counted before the refresh, so whoever reads ticks during it sees the new number.
void BoostStatusPresenter::tick() {
  ++ticks_;
  refresh();
}

void BoostStatusPresenter::recompute(const GameViewState& vm) {
  const PlayerShopState shop = vm.localPlayer().shopState;
  const Date now = (clock_ ? *clock_ : appClock()).now();
  const std::int64_t used = boostsUsedToday(shop, now);
  const std::int64_t limit = shop.dailyBoostLimit();
  const bool pass = shop.dailyBoostLimit() > 3;
  badgeText_ = QStringLiteral("%1 / %2 today").arg(used).arg(limit) + (pass ? QStringLiteral(" \u00B7 Pass") : QString());
  badgeIcon_ = pass ? QStringLiteral("crown.fill") : QStringLiteral("clock.fill");
  isAtLimit_ = used >= limit;
  // A boost that ends exactly now no longer runs, while one with 0.4 seconds left still does and
  // reads 00:00.
  const auto running = [&](const std::optional<ActiveShopBoost>& boost) {
    return boost && boost->expiresAt > now;
  };
  speedTitle_ = running(shop.activeSpeedBoost) ? speedBoostTitle(shop.activeSpeedBoost->multiplier) : QString();
  speedRemaining_ = running(shop.activeSpeedBoost) ? boostRemainingText(shop.activeSpeedBoost->expiresAt, now) : QString();
  walkRemaining_ = running(shop.activeWalkBoost) ? boostRemainingText(shop.activeWalkBoost->expiresAt, now) : QString();
}

}  // namespace tilora::app
