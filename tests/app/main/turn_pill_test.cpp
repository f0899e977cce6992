// The turn and reserve pill: the turn ring and countdown over elapsed time
// (with the readings for times and rates that are not numbers), the rate
// text, the accent and opacities for reserve and quick pour, and the pill
// on a live view model with a manual clock, including the quick-pour switch
// and the quick-pour reminder it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/screens/main/quick_pour_pill_presenter.hpp"
#include "app/screens/main/turn_pill_presenter.hpp"
#include "tests/app/main/hud_world_fixture.hpp"

namespace tilora::app {
namespace {

using testing::HudWorldTest;

// Inside this namespace the name hides the C library function nan, so the tables below mean this
// constant.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// Progress is elapsed time over 60 seconds, held between 0 and 1. With 0.8 seconds left the
// countdown reads 0:01, and half a second into the turn it still reads 1:00. Times that are not
// finite count as no time elapsed, so even positive infinity gives an empty ring and not a full
// one.
TEST(TurnPillRule, ElapsedTimeGivesRingAndCountdown) {
  struct Case {
    double elapsed;
    double progress;
    const char* countdown;
  };
  const Case cases[] = {
      {0, 0, "1:00"},     {59.2, 59.2 / 60, "0:01"}, {60, 1, "0:00"},     {75, 1, "0:00"},
      {-30, 0, "1:00"},   {51, 51.0 / 60, "0:09"},   {0.5, 0.5 / 60, "1:00"}, {nan, 0, "1:00"},
      {inf, 0, "1:00"},   {-inf, 0, "1:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elapsed);
    TurnPillInputs in;
    in.lastTurnTimestamp = Date(1000);
    in.now = Date(1000 + c.elapsed);
    const TurnPillLook look = computeTurnPill(in);
    // Adding the elapsed time to 1000 and taking it off again loses a few low bits, so 59.2 does
    // not come back exactly; hence the small tolerance.
    EXPECT_NEAR(look.turnProgress, c.progress, 1e-12);
    EXPECT_EQ(look.countdown, c.countdown);
    EXPECT_TRUE(look.accessibilityLabel.endsWith(QStringLiteral(" in ") + c.countdown));
  }
}

// The rate is rounded to one decimal and a zero decimal is dropped: 2.96 becomes 3.0 and prints as
// +3, while 2.94 prints as +2.9. The half in 12.25 goes up to 12.3. Negative rates and values that
// are not finite print as +0.
TEST(TurnPillRule, RateText) {
  const std::pair<double, const char*> cases[] = {
      {0.04, "+0/m"}, {2.96, "+3/m"}, {2.94, "+2.9/m"}, {12.25, "+12.3/m"}, {0, "+0/m"},
      {-2, "+0/m"},   {nan, "+0/m"},  {inf, "+0/m"},    {-inf, "+0/m"},     {7, "+7/m"},
  };
  for (const auto& [rate, text] : cases) EXPECT_EQ(turnPillRateText(rate), text) << rate;
}

// The pill is enabled when there is reserve or quick pour is on, so the mode can still be switched
// off at zero. Gold starts at the cap itself and wins over cyan even while pouring. Quick pour
// sets tint, border and border width in both accents; an empty pill that is not pouring has the
// faintest look.
TEST(TurnPillRule, AccentAndLookFollowReserveCapAndQuickPour) {
  struct Case {
    const char* name;
    std::int64_t reserve, cap;
    bool pour;
    bool enabled;
    TurnPillAccent accent;
    double content, background, tint, border, borderWidth;
  };
  const Case cases[] = {
      {"empty, off", 0, 20, false, false, TurnPillAccent::muted, 0.58, 0.8, 0.02, 0.18, 1.0},
      {"empty, pouring", 0, 20, true, true, TurnPillAccent::cyan, 1, 0.92, 0.22, 0.82, 1.4},
      {"below the cap", 5, 20, false, true, TurnPillAccent::cyan, 1, 0.92, 0.06, 0.34, 1.0},
      {"at the cap", 20, 20, false, true, TurnPillAccent::gold, 1, 0.92, 0.06, 0.34, 1.0},
      {"over the cap, pouring", 25, 20, true, true, TurnPillAccent::gold, 1, 0.92, 0.22, 0.82, 1.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TurnPillInputs in;
    in.reserve = c.reserve;
    in.cap = c.cap;
    in.isQuickPourActive = c.pour;
    const TurnPillLook look = computeTurnPill(in);
    EXPECT_EQ(look.isEnabled, c.enabled);
    EXPECT_EQ(look.accent, c.accent);
    EXPECT_DOUBLE_EQ(look.contentOpacity, c.content);
    EXPECT_DOUBLE_EQ(look.backgroundOpacity, c.background);
    EXPECT_DOUBLE_EQ(look.tintOpacity, c.tint);
    EXPECT_DOUBLE_EQ(look.borderOpacity, c.border);
    EXPECT_DOUBLE_EQ(look.borderWidth, c.borderWidth);
    EXPECT_EQ(look.reserveText, QStringLiteral("%1 LR").arg(c.reserve));
    EXPECT_EQ(look.capText, QStringLiteral("/ %1").arg(c.cap));
  }
}

// A multiplier of 0.99 still counts as full yield and 0.98 as reduced, so tiny losses show no
// warning. The label's time is 60 less the 18 elapsed seconds, which reads 0:42.
TEST(TurnPillRule, YieldMultiplierAndAccessibilityLabel) {
  TurnPillInputs in;
  in.reserve = 12;
  in.cap = 40;
  in.nextTickIncome = 3;
  in.lastTurnTimestamp = Date(0);
  in.now = Date(18);
  in.yieldMultiplier = 0.99;
  EXPECT_FALSE(computeTurnPill(in).isYieldReduced);
  in.yieldMultiplier = 0.98;
  const TurnPillLook look = computeTurnPill(in);
  EXPECT_TRUE(look.isYieldReduced);
  EXPECT_EQ(look.accessibilityLabel, "Reserve LR 12, next tick yield +3 in 0:42");
}

// At 29 of 30 the full +5 is still shown although only one more fits. From the cap upwards,
// including 38 of 30, both the rate and the label read +0, while the countdown keeps running.
TEST(TurnPillRule, AFullVaultShowsNoIncome) {
  struct Case {
    std::int64_t reserve;
    const char* rate;
    const char* label;
  };
  for (const Case c : {Case{29, "+5/m", "Reserve LR 29, next tick yield +5 in 0:42"},
                       Case{30, "+0/m", "Reserve LR 30, next tick yield +0 in 0:42"},
                       Case{38, "+0/m", "Reserve LR 38, next tick yield +0 in 0:42"}}) {
    TurnPillInputs in;
    in.reserve = c.reserve;
    in.cap = 30;
    in.ratePerMinute = 5;
    in.nextTickIncome = 5;
    in.lastTurnTimestamp = Date(0);
    in.now = Date(18);
    const TurnPillLook look = computeTurnPill(in);
    EXPECT_EQ(look.rateText, c.rate) << c.reserve;
    EXPECT_EQ(look.accessibilityLabel, c.label);
  }
}

struct TurnPillTest : HudWorldTest {
  TurnPillPresenter pill;
  QuickPourPillPresenter pour;
  // Called by each test after placeHome and not from SetUp, so the pills are attached to a world
  // whose home base already stands. The clock is set before the view model, so the pill has the
  // manual time from the start.
  void bind() {
    pill.setClock(&harness.clock);
    pill.setViewModel(vm.get());
    pour.setViewModel(vm.get());
  }
};

TEST_F(TurnPillTest, ReadsTheEngineOnTheInjectedClock) {
  placeHome();
  bind();
  const GameWorldEngine& engine = vm->engine();
  const std::string id(GameWorldEngine::localPlayerID);
  // Set relative to the engine's own last turn, so 42 seconds remain whatever moment the world was
  // created at.
  harness.clock.set(engine.lastTurnTimestamp().addingSeconds(18));
  pill.refresh();
  EXPECT_EQ(pill.countdown(), "0:42");
  EXPECT_DOUBLE_EQ(pill.turnProgress(), 18.0 / 60);
  EXPECT_EQ(pill.reserveText(), QStringLiteral("%1 LR").arg(vm->localPlayer().lrBalance));
  EXPECT_EQ(pill.capText(), QStringLiteral("/ %1").arg(engine.maxReserveLRCapacity(id)));
  // The rate is asked for at the same clock time the pill uses, because the engine takes the
  // moment as an argument.
  EXPECT_EQ(pill.rateText(), turnPillRateText(engine.effectivePerMinuteLRRate(id, harness.clock.now())));
  EXPECT_EQ(pill.accessibilityLabel(), QStringLiteral("Reserve LR %1, next tick yield +%2 in 0:42")
                                           .arg(vm->localPlayer().lrBalance)
                                           .arg(engine.turnLRIncome(id)));
  // The next second's redraw.
  harness.clock.advance(1);
  pill.refresh();
  EXPECT_EQ(pill.countdown(), "0:41");
}

// Traces a reserve of 3 through the mode: the reminder opens with 3 left, two taps on the board
// spend one each, and it reads 1 left. Done then ends the mode with reserve still in hand, and
// both pills go back without being refreshed by the test.
TEST_F(TurnPillTest, QuickPourSwitchAndReminder) {
  placeHome();
  bind();
  setReserve(3);
  pour.refresh();
  EXPECT_FALSE(pour.isShown());
  EXPECT_TRUE(pour.text().isEmpty());

  // The pill's click turns the mode on; both pills learn it from the batch.
  pill.toggleQuickPour();
  ASSERT_TRUE(machine->isQuickPourActive());
  EXPECT_TRUE(pill.isQuickPourActive());
  EXPECT_DOUBLE_EQ(pill.tintOpacity(), 0.22);
  EXPECT_DOUBLE_EQ(pill.borderWidth(), 1.4);
  EXPECT_TRUE(pour.isShown());
  EXPECT_EQ(pour.text(), "Quick-Pour • Tap tiles (+1 ⬡) · 3 left");

  // Pours through the board's taps count the reserve down.
  for (int i = 0; i < 2; ++i) vm->tile().tapHex(0, 0);
  EXPECT_EQ(reserve(), 1);
  EXPECT_EQ(pour.text(), "Quick-Pour • Tap tiles (+1 ⬡) · 1 left");

  // Emptied here so that the check after Done sees only the haptic played by Done, not those of
  // the earlier taps.
  harness.log.take();
  pour.done();
  EXPECT_FALSE(machine->isQuickPourActive());
  EXPECT_FALSE(pour.isShown());
  EXPECT_FALSE(pill.isQuickPourActive());
  // This is the resting tint of a pill with some reserve below its cap, as one is left.
  EXPECT_DOUBLE_EQ(pill.tintOpacity(), 0.06);
  EXPECT_EQ(harness.log.take(), std::vector<std::string>{"generic"}) << "Done plays the haptic";
}

// The mode ends without Done: the single tap spends the last unit and the mode is switched off
// with it. The pill is then disabled, as it has neither reserve nor an active pour.
TEST_F(TurnPillTest, TheLastPourEndsTheModeAndBothPillsFollow) {
  placeHome();
  bind();
  setReserve(1);
  pill.toggleQuickPour();
  ASSERT_TRUE(pour.isShown());
  // The commands leave quick pour once the reserve is spent.
  vm->tile().tapHex(0, 0);
  EXPECT_EQ(reserve(), 0);
  EXPECT_FALSE(machine->isQuickPourActive());
  EXPECT_FALSE(pour.isShown());
  EXPECT_FALSE(pill.isQuickPourActive());
  EXPECT_FALSE(pill.isEnabled());
  EXPECT_EQ(status(), "Reserve depleted · Quick-Pour complete");
}

// Leaving the mode must not depend on the haptic. The log is emptied after the switch, so it holds
// nothing but what Done itself would add.
TEST_F(TurnPillTest, DoneWithHapticsOffLeavesQuietly) {
  placeHome();
  bind();
  setReserve(2);
  pill.toggleQuickPour();
  ASSERT_TRUE(pour.isShown());
  harness.haptics.enabled = false;
  harness.log.take();
  pour.done();
  EXPECT_FALSE(pour.isShown());
  EXPECT_TRUE(harness.log.take().empty());
}

TEST_F(TurnPillTest, AnEmptyReserveDisablesTheSwitch) {
  placeHome();
  bind();
  setReserve(0);
  pill.refresh();
  ASSERT_FALSE(pill.isEnabled());
  EXPECT_EQ(pill.accent(), TurnPillPresenter::Muted);
  // The state version serves as a witness: if the click on the disabled pill had changed the view
  // model, the number would differ. The emptied log shows in the same way that no haptic was
  // played.
  const int version = vm->stateVersion();
  harness.log.take();
  pill.toggleQuickPour();
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_TRUE(harness.log.take().empty());
}

}  // namespace
}  // namespace tilora::app
