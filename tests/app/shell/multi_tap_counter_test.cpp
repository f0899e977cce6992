// Multi-tap runs: what counts as one run, and recognition once per run.
#include "app/shell/multi_tap_counter.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tilora::app {
namespace {

struct MultiTapCounterTest : ::testing::Test {
  MultiTapCounter counter;
  QSignalSpy recognized{&counter, &MultiTapCounter::recognized};
  void SetUp() override {
    counter.setWanted(7);
    counter.setIntervalMs(400);
  }
  void taps(int n, double start, double step, QPointF at = {10, 10}) {
    for (int i = 0; i < n; ++i) counter.tap(start + step * i, at);
  }
};

TEST_F(MultiTapCounterTest, SeventhQuickTapIsRecognisedOnceAndMoreTapsDoNothing) {
  taps(6, 0, 150);
  EXPECT_EQ(recognized.count(), 0);
  counter.tap(900, {10, 10});
  EXPECT_EQ(recognized.count(), 1);
  taps(7, 1050, 150);  // the same run goes on: 8th to 14th tap
  EXPECT_EQ(recognized.count(), 1);
}

TEST_F(MultiTapCounterTest, PauseLongerThanTheIntervalStartsANewRun) {
  taps(4, 0, 100);
  taps(3, 801, 100);  // 501 ms after the fourth tap
  EXPECT_EQ(recognized.count(), 0);
  EXPECT_EQ(counter.count(), 3);
  taps(4, 1001, 100);
  EXPECT_EQ(recognized.count(), 1);
}

TEST_F(MultiTapCounterTest, IntervalBoundaryAndDistanceDecideTheRun) {
  taps(7, 0, 400);  // exactly the interval still continues
  EXPECT_EQ(recognized.count(), 1);
  taps(3, 10000, 100);
  counter.tap(10300, {200, 200});  // far away: a new run
  EXPECT_EQ(counter.count(), 1);
}

TEST_F(MultiTapCounterTest, TimeGoingBackwardsStartsANewRun) {
  taps(3, 1000, 100);
  counter.tap(500, {10, 10});
  EXPECT_EQ(counter.count(), 1);
}

}  // namespace
}  // namespace tilora::app
