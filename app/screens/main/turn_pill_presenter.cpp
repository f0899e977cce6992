// The turn pill's rule and its presenter.
#include "app/screens/main/turn_pill_presenter.hpp"

#include <algorithm>
#include <cmath>

#include "app/shell/app_clock.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Turns the engine's turn and reserve figures into the texts, opacities and accent the pill draws.
// A refresh reaches recompute, which gathers plain inputs from the view state and a clock, and
// computeTurnPill derives the look that the getters then read. That look also gates the quick-pour
// switch, so a tap is judged by the pill last drawn.
QString turnPillRateText(double ratePerMinute) {
  if (!std::isfinite(ratePerMinute) || ratePerMinute < 0) return QStringLiteral("+0/m");
  const double r = std::round(ratePerMinute * 10) / 10;
  const double whole = std::round(r);
  if (std::abs(r - whole) < 0.01) return QStringLiteral("+%1/m").arg(static_cast<qint64>(whole));
  return QStringLiteral("+%1/m").arg(r, 0, 'f', 1);
}

TurnPillLook computeTurnPill(const TurnPillInputs& in) {
  TurnPillLook look;
  double elapsed = in.now.secondsSince(in.lastTurnTimestamp);
  // A turn time that is not a number reads as a fresh turn.
  if (!std::isfinite(elapsed) || elapsed < 0) elapsed = 0;
  look.turnProgress = std::clamp(elapsed / 60, 0.0, 1.0);
  // Rounds up, so 12.5 s into the turn leaves 47.5 and reads "0:48". The floor of -1 comes before
  // the cast because a very old turn time could exceed the integer's range; the outer maximum then
  // makes it 0.
  look.secondsLeft = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(std::max(-1.0, 60 - elapsed))));
  look.countdown = QStringLiteral("%1:%2").arg(look.secondsLeft / 60).arg(look.secondsLeft % 60, 2, 10, QLatin1Char('0'));
  look.reserveText = QStringLiteral("%1 LR").arg(qint64(in.reserve));
  look.capText = QStringLiteral("/ %1").arg(qint64(in.cap));
  // A full vault takes no passive income (the turn credits nothing at or
  // above the cap): the pill says so instead of a rate that never arrives.
  const bool full = in.cap > 0 && in.reserve >= in.cap;
  look.rateText = turnPillRateText(full ? 0 : in.ratePerMinute);
  // Quick pour keeps the pill enabled at a reserve of 0, so the mode can still be switched off.
  look.isEnabled = in.reserve > 0 || in.isQuickPourActive;
  if (!look.isEnabled) {
    look.accent = TurnPillAccent::muted;
  } else {
    look.accent = in.reserve < in.cap ? TurnPillAccent::cyan : TurnPillAccent::gold;
  }
  // The margin below 1 keeps a tiny rounding loss from reading as a cut: 0.995 counts as full
  // yield.
  look.isYieldReduced = in.yieldMultiplier < 0.99;
  look.accessibilityLabel = QStringLiteral("Reserve LR %1, next tick yield +%2 in %3")
                                .arg(qint64(in.reserve))
                                .arg(qint64(full ? 0 : in.nextTickIncome))
                                .arg(look.countdown);
  look.contentOpacity = look.isEnabled ? 1.0 : 0.58;
  look.backgroundOpacity = look.isEnabled ? 0.92 : 0.8;
  // Quick pour is tested first because it also implies enabled, and its stronger tint would
  // otherwise never show.
  look.tintOpacity = in.isQuickPourActive ? 0.22 : look.isEnabled ? 0.06 : 0.02;
  look.borderOpacity = in.isQuickPourActive ? 0.82 : look.isEnabled ? 0.34 : 0.18;
  look.borderWidth = in.isQuickPourActive ? 1.4 : 1.0;
  look.trackOpacity = look.isEnabled ? 0.24 : 0.14;
  look.arcOpacity = look.isEnabled ? 1.0 : 0.45;
  return look;
}

void TurnPillPresenter::recompute(const GameViewState& vm) {
  const Clock& clock = clock_ ? *clock_ : appClock();
  const GameWorldEngine& engine = vm.engine();
  const std::string id(GameWorldEngine::localPlayerID);
  quickPour_ = vm.interactionStateMachine().isQuickPourActive();
  TurnPillInputs in;
  in.now = clock.now();
  in.lastTurnTimestamp = engine.lastTurnTimestamp();
  in.reserve = vm.localPlayer().lrBalance;
  in.cap = engine.maxReserveLRCapacity(id);
  in.isQuickPourActive = quickPour_;
  in.ratePerMinute = engine.effectivePerMinuteLRRate(id, clock.now());
  in.yieldMultiplier = engine.passiveYieldMultiplier(id);
  in.nextTickIncome = engine.turnLRIncome(id);
  look_ = computeTurnPill(in);
}

// Empty inputs hold no reserve and no quick pour, so the pill falls back to its muted, disabled
// look.
void TurnPillPresenter::clear() {
  look_ = computeTurnPill({});
  quickPour_ = false;
}

void TurnPillPresenter::toggleQuickPour() {
  const GameViewState* vm = viewState();
  if (!vm || !look_.isEnabled) return;
  vm->tile().toggleQuickPourMode();
  // Recomputes at once, so the new mode shows without waiting for the next timer tick.
  refresh();
}

}  // namespace tilora::app
