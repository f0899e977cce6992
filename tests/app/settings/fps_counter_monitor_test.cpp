// The frame-rate estimate on a manual clock: windows of half a second, the
// rounding, the floor of 1, publishing only on a change, restarts that keep
// the old value, and the badge colour bands. The last test counts the
// ticks of the main loop's own timer, with no window shown.
#include "app/screens/settings/fps_counter_monitor.hpp"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tilora::app {
namespace {

struct Monitor : ::testing::Test {
  double now = 100.0;
  FPSCounterMonitor monitor;
  QSignalSpy published{&monitor, &FPSCounterMonitor::fpsChanged};

  void SetUp() override {
    monitor.setClock([this] { return now; });
    monitor.start();
  }
  // `count` frames in `seconds`: all but the last within the first 0.4 s,
  // the last at the end, so one window spans exactly `seconds`.
  void frames(int count, double seconds) {
    const double start = now;
    for (int i = 1; i < count; ++i) monitor.recordFrame(start + 0.4 * i / count);
    monitor.recordFrame(start + seconds);
    now = start + seconds;
  }
};

TEST_F(Monitor, StartsAtSixtyUntilTheFirstWindowCloses) {
  EXPECT_EQ(monitor.fps(), 60);
  frames(10, 0.4);
  EXPECT_EQ(monitor.fps(), 60);
  EXPECT_EQ(published.count(), 0);
}

struct RateCase {
  int frames;
  double seconds;
  int fps;
  const char* tint;
};

class Rates : public Monitor, public ::testing::WithParamInterface<RateCase> {};

TEST_P(Rates, PublishTheRoundedRate) {
  frames(GetParam().frames, GetParam().seconds);
  EXPECT_EQ(monitor.fps(), GetParam().fps);
  EXPECT_EQ(monitor.tintRole(), GetParam().tint);
}

INSTANTIATE_TEST_SUITE_P(Windows, Rates,
                         ::testing::Values(RateCase{33, 0.55, 60, "strideEmerald"},
                                           // 49.5 rounds half away from zero.
                                           RateCase{99, 2.0, 50, "strideEmerald"},
                                           RateCase{15, 0.5, 30, "sovereignGold"},
                                           RateCase{147, 5.0, 29, "hostileCrimson"}));

TEST_F(Monitor, AnUnchangedEstimateIsNotPublished) {
  frames(30, 0.5);
  EXPECT_EQ(monitor.fps(), 60);
  EXPECT_EQ(published.count(), 0);
}

TEST_F(Monitor, AStallShowsOneNotZero) {
  monitor.recordFrame(now + 3.0);  // one frame after a 3 s stall: 0.33 per second
  EXPECT_EQ(monitor.fps(), 1);
  EXPECT_EQ(published.count(), 1);
  now += 3.0;
  monitor.recordFrame(now + 4.0);  // rounds to 0 again: still shown as 1, published again
  EXPECT_EQ(monitor.fps(), 1);
  EXPECT_EQ(published.count(), 2);
}

TEST_F(Monitor, RestartOpensAFreshWindowAndKeepsTheOldValue) {
  frames(20, 1.0);
  ASSERT_EQ(monitor.fps(), 20);
  monitor.stop();
  now += 10;  // hidden for a while
  monitor.start();
  monitor.recordFrame(now + 0.2);
  EXPECT_EQ(monitor.fps(), 20) << "the old value stays until the new window closes";
  monitor.recordFrame(now + 0.5);  // 2 frames over the 0.5 s since the restart
  EXPECT_EQ(monitor.fps(), 4);
}

// No window at all: the main loop's own 1/60 s tick is what is counted.
// Each serviced tick reads the clock once, and this clock moves 1/50 s per
// read, so the first window closes on 50 whatever the real pace.
TEST(MonitorTicks, CountsTheMainLoopsTicksWithoutAnyWindow) {
  double now = 50.0;
  FPSCounterMonitor monitor;
  monitor.setClock([&now] { return now += 0.02; });
  EXPECT_EQ(monitor.sampleTimer().interval(), 16);
  monitor.start();
  monitor.start();  // twice: still one tick
  EXPECT_TRUE(monitor.sampleTimer().isActive());
  QSignalSpy published(&monitor, &FPSCounterMonitor::fpsChanged);
  ASSERT_TRUE(QTest::qWaitFor([&] { return monitor.fps() != 60; }, 180000));
  EXPECT_EQ(monitor.fps(), 50);
  EXPECT_EQ(published.count(), 1);
  monitor.stop();
  EXPECT_FALSE(monitor.sampleTimer().isActive());
  EXPECT_FALSE(monitor.running());
}

}  // namespace
}  // namespace tilora::app
