// The splash timeline on a manual clock: the reveals in order, the tap that
// only counts once the reveals are done, and a completion that comes once.
#include "app/shell/splash_timeline.hpp"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace tilora::app {
namespace {

// The timeline reads the manual clock and the spy watches the timeline, so the members must stay
// declared in this order. A step moves the clock first and ticks after, since the tests look at
// the reveals straight after the tick.
struct SplashTimelineTest : ::testing::Test {
  ManualClock clock{Date(1000)};
  SplashTimeline timeline{clock};
  QSignalSpy completed{&timeline, &SplashTimeline::completed};

  void advance(double seconds) {
    clock.advance(seconds);
    timeline.tick();
  }
};

// The steps add up to just before and then onto each moment: 0.259 and 0.26 for island and title,
// 0.51 for the tap, 1.859 and 1.86 for completion.
TEST_F(SplashTimelineTest, RevealsInOrderAndCompletesOnItsOwnAtOnePointEightSix) {
  timeline.start();
  EXPECT_TRUE(timeline.showStudioMark());
  EXPECT_FALSE(timeline.showIslandAndTitle());
  advance(0.259);
  EXPECT_FALSE(timeline.showIslandAndTitle());
  advance(0.001);
  EXPECT_TRUE(timeline.showIslandAndTitle());
  EXPECT_FALSE(timeline.canTapToSkip());
  advance(0.25);
  EXPECT_TRUE(timeline.canTapToSkip());
  advance(1.349);
  EXPECT_EQ(completed.count(), 0);
  advance(0.001);
  EXPECT_EQ(completed.count(), 1);
  EXPECT_TRUE(timeline.hasCompleted());
  advance(5);
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, EarlyTapDoesNothingAndIsNotRemembered) {
  timeline.start();
  advance(0.1);
  timeline.tap();
  EXPECT_EQ(completed.count(), 0);
  advance(0.5);  // tappable now; the early tap must not fire late
  EXPECT_TRUE(timeline.canTapToSkip());
  EXPECT_EQ(completed.count(), 0);
  // 0.1 + 0.5 + 1.26 is 1.86, so completion comes at its untapped time.
  advance(1.26);
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, TapAfterRevealsCompletesOnceAndTheTimelineThenDoesNothing) {
  timeline.start();
  advance(0.6);
  timeline.tap();
  timeline.tap();
  timeline.tap();
  EXPECT_EQ(completed.count(), 1);
  // The total of 2.6 passes 1.86, where an untapped timeline would complete by itself.
  advance(2);
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, LargeClockJumpRunsEveryDueStepOnce) {
  timeline.start();
  // A single tick has to catch up on all the steps, not one step per tick.
  advance(10);
  EXPECT_TRUE(timeline.showIslandAndTitle());
  EXPECT_TRUE(timeline.canTapToSkip());
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, CancellingRunsTheRemainingStepsAtOnceAndCompletesOnce) {
  timeline.start();
  advance(0.1);
  timeline.cancel();
  EXPECT_TRUE(timeline.showIslandAndTitle());
  EXPECT_TRUE(timeline.canTapToSkip());
  EXPECT_EQ(completed.count(), 1);
  timeline.cancel();
  timeline.tap();
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, CancelAfterATapDoesNotCompleteAgain) {
  timeline.start();
  advance(0.6);
  timeline.tap();
  timeline.cancel();
  EXPECT_EQ(completed.count(), 1);
}

TEST_F(SplashTimelineTest, IslandClockCountsFromCreationUntilStartThenAgainFromZero) {
  // The clock moves without a tick here: elapsed time is read from the clock itself.
  clock.advance(3);
  EXPECT_DOUBLE_EQ(timeline.elapsed(), 3);
  timeline.start();
  EXPECT_DOUBLE_EQ(timeline.elapsed(), 0);
  clock.advance(0.5);
  EXPECT_DOUBLE_EQ(timeline.elapsed(), 0.5);
}

}  // namespace
}  // namespace tilora::app
