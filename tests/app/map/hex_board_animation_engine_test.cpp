// The animation engine on a manual clock with manual frame tickers: spring
// settling, the painters' queries, and when each loop runs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/animation/hex_board_animation_engine.hpp"

namespace tilora::app {
namespace {

// An engine whose two tickers the test fires by hand.
struct EngineRig {
  // The engine is built on this clock and is declared last, so it is destroyed first, while the
  // clock still exists.
  ManualSteadyClock clock;
  // Both pointers are borrowed. The tickers themselves are handed over by the factory, so the
  // pointers must not be used once the engine is gone.
  ManualFrameTicker* active = nullptr;
  ManualFrameTicker* ambient = nullptr;
  int frames = 0;
  std::unique_ptr<HexBoardAnimationEngine> engine;

  explicit EngineRig(bool autoStartAmbient = false) {
    // Tickers are told apart by the order in which they are requested: the first fills active
    // while that is null, and later ones go to ambient. The rig therefore relies on the engine
    // asking for its active ticker first. The lambda captures this, so the rig has to stay where
    // it was built.
    FrameTickerFactory factory = [this]() -> std::unique_ptr<FrameTicker> {
      auto ticker = std::make_unique<ManualFrameTicker>();
      (active ? ambient : active) = ticker.get();
      return ticker;
    };
    engine = std::make_unique<HexBoardAnimationEngine>(clock, factory, autoStartAmbient);
    // Set after construction, so the count starts with frames fired later.
    engine->onFrameTick = [this] { ++frames; };
  }
  // Advances the clock by `seconds` and fires the active loop once.
  bool activeFrame(double seconds = 1.0 / 60) {
    // The clock moves before the tick, because the engine measures the frame's length from it.
    clock.advance(seconds);
    return active->tick();
  }
  bool ambientFrame(double seconds = 1.0 / 30) {
    clock.advance(seconds);
    return ambient->tick();
  }
  // Runs active frames until the loop stops itself (at most `limit`).
  int runActiveUntilIdle(int limit = 2000) {
    int n = 0;
    // The limit ends the loop if a tween never settles: 2000 frames at 1/60 s are about 33 seconds
    // of animation.
    while (engine->isActiveLoopRunning() && n < limit) {
      activeFrame();
      ++n;
    }
    return n;
  }
};

GameSettings settingsWith(FrameRateCap cap, bool ambient, bool reduceMotion) {
  GameSettings settings;
  settings.experience.frameRateCap = cap;
  settings.experience.ambientAnimationsEnabled = ambient;
  settings.accessibility.reduceMotion = reduceMotion;
  return settings;
}

const HexCoordinate kTile{2, -1};

TEST(HexBoardAnimationEngine, IdleEngineRunsNoLoopUntilSomethingMoves) {
  EngineRig rig;
  EXPECT_FALSE(rig.engine->isActiveLoopRunning());
  EXPECT_FALSE(rig.engine->isAmbientLoopRunning());
  // Asking for the loop with nothing to animate must leave it stopped.
  rig.engine->startActiveLoopIfNeeded();
  EXPECT_FALSE(rig.active->isRunning());

  rig.engine->triggerFloatingYield(kTile, "+1 ⬡", "#00E5FF");
  EXPECT_TRUE(rig.active->isRunning());
  EXPECT_EQ(rig.active->interval(), HexBoardAnimationEngine::fps60Interval);
  const int frames = rig.runActiveUntilIdle();
  // 1.15 s at 1/60 s a frame; the frame that ends the label is still drawn.
  EXPECT_GE(frames, 69);
  // 1.15 * 60 = 69 frames. Sixty-fourths of rounding aside, added steps of 1/60 can end just short
  // of 1.15, which takes a 70th frame.
  EXPECT_LE(frames, 70);
  EXPECT_EQ(rig.frames, frames);
  // A tick after the loop has ended reports false and does not start it again.
  EXPECT_FALSE(rig.activeFrame());
  EXPECT_FALSE(rig.active->isRunning());
  EXPECT_FALSE(rig.engine->hasActiveTweens());
}

TEST(HexBoardAnimationEngine, LabelsLiveForTheirAnimationAndNeverPileUp) {
  struct Case {
    bool reduceMotion;
    double life;
    double rise;
  };
  for (const Case c : {Case{false, 1.15, 44}, Case{true, 0.6, 0}}) {
    EngineRig rig;
    rig.engine->applySettings(settingsWith(FrameRateCap::fps60, true, c.reduceMotion));
    // Ten reinforcements in a burst on one tile keep four labels at most.
    for (int i = 0; i < 10; ++i) {
      rig.engine->triggerFloatingYield(kTile, "+" + std::to_string(i) + " ⬡", "#00E5FF");
      // Ten steps of 0.02 s make 0.2 s, less than either life, so labels that are missing
      // afterwards were pushed out by the cap and did not expire.
      rig.activeFrame(0.02);
    }
    // A reference to the engine's own list, so the later size and empty checks see its current
    // state.
    const auto& labels = rig.engine->worldSpaceFloaters();
    ASSERT_EQ(labels.size(), 4u) << c.reduceMotion;
    EXPECT_EQ(labels.back().text, "+9 ⬡");
    // The oldest go first: of +0 to +9, the labels +6, +7, +8 and +9 remain.
    EXPECT_EQ(labels.front().text, "+6 ⬡");
    EXPECT_DOUBLE_EQ(labels.back().duration, c.life);
    // The rise is fast at first and then slows. At progress 0.5 it is 44 * (1 - 0.5^2.2), about
    // 34.4 of the 44 px. With reduced motion the rise is 0, so the label stays at its seed offset.
    EXPECT_DOUBLE_EQ(labels.back().verticalRisePx(), labels.back().verticalOffsetSeed +
                                                         c.rise * (1 - std::pow(1 - labels.back().progress(), 2.2)));
    // A label on another tile is not counted against this one.
    rig.engine->triggerFloatingYield({0, 0}, "+1 ⬡", "#00E5FF");
    EXPECT_EQ(labels.size(), 5u);
    // Every label is gone once its life has passed, and the loop stops.
    const int frames = rig.runActiveUntilIdle();
    // Allows 69 + 1 frames for the long life and 36 + 1 for the short one, counted from the label
    // added last.
    EXPECT_LE(frames, static_cast<int>(std::ceil(c.life * 60)) + 1) << c.reduceMotion;
    EXPECT_TRUE(labels.empty());
  }
}

TEST(HexBoardAnimationEngine, EmptyLabelAddsNothingAndStartsNoLoop) {
  EngineRig rig;
  rig.engine->triggerFloatingYield(kTile, "", "#00E5FF");
  EXPECT_TRUE(rig.engine->worldSpaceFloaters().empty());
  EXPECT_FALSE(rig.active->isRunning());
}

TEST(HexBoardAnimationEngine, HeightSpringAimedAtZeroStopsAtZeroAndIsDropped) {
  EngineRig rig;
  rig.engine->triggerClaim(std::nullopt, kTile, 1, "#00E5FF");
  // Re-aim the running spring at zero, falling fast enough to overshoot.
  auto& springs = const_cast<std::unordered_map<HexCoordinate, HexHeightSpringTween>&>(rig.engine->heightTweens());
  // The cast above reaches the engine's own map, so this replaces the live spring. Falling at 30
  // LR per second, one frame of 1/60 s covers about 0.5, more than the 0.2 left above zero.
  springs.at(kTile) = HexHeightSpringTween{kTile, 0.2, 0, -30};
  rig.activeFrame();
  EXPECT_EQ(rig.engine->heightTweens().count(kTile), 0u);
  EXPECT_EQ(rig.engine->displayedLR(kTile, 0), 0);
}

TEST(HexBoardAnimationEngine, ClaimSpringRisesAndSettlesOnItsTarget) {
  EngineRig rig;
  rig.engine->triggerClaim(std::nullopt, kTile, 4, "#00E5FF");
  ASSERT_EQ(rig.engine->heightTweens().at(kTile).targetLR, 4);
  double highest = 0;
  while (rig.engine->heightTweens().count(kTile) && rig.activeFrame()) {
    // The frame just drawn may have removed the spring, so its presence is checked again.
    // Otherwise displayedLR would return the 0 passed in and not a spring value.
    if (rig.engine->heightTweens().count(kTile)) highest = std::max(highest, rig.engine->displayedLR(kTile, 0));
  }
  EXPECT_GT(highest, 3.5);
  // Once settled the painter's own value counts again.
  EXPECT_EQ(rig.engine->displayedLR(kTile, 4), 4);
  EXPECT_EQ(rig.engine->heightTweens().count(kTile), 0u);
}

TEST(HexBoardAnimationEngine, QueriesClampAndRaise) {
  EngineRig rig;
  auto& e = *rig.engine;
  // With no spring on the tile, the value passed in is shown, held between 0 and 15.
  EXPECT_EQ(e.displayedLR(kTile, -3), 0);
  EXPECT_EQ(e.displayedLR(kTile, 40), 15);
  // For a tile with 0 LR the third argument raises the factor to 1, the fourth to 0.36, and with
  // neither it stays 0.
  EXPECT_EQ(e.continuousHeightFactor(kTile, 0, true, false), 1);
  EXPECT_EQ(e.continuousHeightFactor(kTile, 0, false, false), 0);
  EXPECT_EQ(e.continuousHeightFactor(kTile, 0, false, true), 0.36);
  EXPECT_EQ(HexBoardAnimationEngine::heightFactor(0.5), 0.5);
  EXPECT_EQ(HexBoardAnimationEngine::heightFactor(5), 5);
  // Up to 5 LR the factor equals the LR; above that it grows more slowly. A fraction lies on the
  // straight line between its whole neighbours: 5.5 gives (5 + 5.942) / 2 = 5.471.
  EXPECT_NEAR(HexBoardAnimationEngine::heightFactor(5.5), (5 + 5.942) / 2, 1e-3);
  EXPECT_NEAR(HexBoardAnimationEngine::heightFactor(10), 8.691, 1e-3);
  EXPECT_NEAR(HexBoardAnimationEngine::heightFactor(15), 10.960, 1e-3);
  EXPECT_EQ(HexBoardAnimationEngine::heightFactor(40), HexBoardAnimationEngine::heightFactor(15));
  EXPECT_EQ(HexBoardAnimationEngine::heightFactor(-2), 0);
}

TEST(HexBoardAnimationEngine, HoverLiftIsCappedAndReversesOnItsRunningSpring) {
  EngineRig rig;
  auto& e = *rig.engine;
  const HexCoordinate a{0, 0}, b{1, 0};
  e.setCommandHoverCoordinate(a);
  EXPECT_EQ(e.hoverLiftTweens().at(a).velocity, 3.4);
  for (int i = 0; i < 20; ++i) rig.activeFrame();
  const double liftA = e.hoverLiftTweens().at(a).currentFactor;
  e.setCommandHoverCoordinate(b);
  EXPECT_EQ(e.hoverLiftTweens().at(a).targetFactor, 0);
  // Moving the pointer away changes the target of a's spring and leaves its present height alone,
  // so the tile does not jump.
  EXPECT_EQ(e.hoverLiftTweens().at(a).currentFactor, liftA);
  rig.activeFrame();
  // A copy, because hovering a again changes the entry in the map.
  const HexHoverLiftTween fallingA = e.hoverLiftTweens().at(a);
  e.setCommandHoverCoordinate(a);
  EXPECT_EQ(e.hoverLiftTweens().at(a).currentFactor, fallingA.currentFactor);
  // A spring that is still running keeps its speed; the push of 3.4 belongs to a newly created
  // one.
  EXPECT_EQ(e.hoverLiftTweens().at(a).velocity, fallingA.velocity);
  EXPECT_EQ(e.hoverLiftTweens().at(a).targetFactor, 1);

  rig.runActiveUntilIdle();
  EXPECT_EQ(e.hoverLiftOffsetPx(a), 6);  // settled, still hovered
  EXPECT_EQ(e.hoverLiftOffsetPx(b), 0);

  auto& lifts = const_cast<std::unordered_map<HexCoordinate, HexHoverLiftTween>&>(e.hoverLiftTweens());
  lifts[b] = HexHoverLiftTween{b, 1.3, 1, 0};
  // A factor of 1.3 would give 1.3 * 6 = 7.8 px. The result of 7.32 is 1.22 * 6, so the factor is
  // cut at 1.22.
  EXPECT_NEAR(e.hoverLiftOffsetPx(b), 7.32, 1e-12);
}

TEST(HexBoardAnimationEngine, LongStallAdvancesTweensByAtMostOneFrameStep) {
  EngineRig rig(true);
  rig.engine->triggerStructureBuild(kTile);
  rig.activeFrame(2.0);
  // Two seconds pass on the clock, but an active frame counts 0.05 s at most, for the tweens and
  // for the ambient phase alike: 1.4 * 0.05 = 0.07.
  EXPECT_NEAR(rig.engine->activeStructurePopIns().at(kTile).elapsed, 0.05, 1e-12);
  EXPECT_NEAR(rig.engine->ambientPhase(), 1.4 * 0.05, 1e-12);
  // The ambient loop skips its work while the active one runs, so that has to finish before the
  // next measurement.
  rig.runActiveUntilIdle();
  const double before = rig.engine->ambientPhase();
  rig.ambientFrame(2.0);
  // An ambient frame counts up to 0.1 s, twice the active limit, so the phase gains 0.14. It wraps
  // at a full turn, hence fmod.
  EXPECT_NEAR(rig.engine->ambientPhase(), std::fmod(before + 1.4 * 0.1, 2 * M_PI), 1e-12);
}

TEST(HexBoardAnimationEngine, AmbientLoopSkipsWhileTheActiveLoopRuns) {
  EngineRig rig(true);
  ASSERT_TRUE(rig.engine->isAmbientLoopRunning());
  rig.engine->triggerStructureBuild(kTile);
  const double phase = rig.engine->ambientPhase();
  const int framesBefore = rig.frames;
  rig.ambientFrame();
  // The active loop moves the ambient phase too; if both did, the phase would advance twice in the
  // same time.
  EXPECT_EQ(rig.engine->ambientPhase(), phase);
  EXPECT_EQ(rig.frames, framesBefore);
}

TEST(HexBoardAnimationEngine, WalkingSpeedsUpTheAvatarBob) {
  EngineRig rig(true);
  rig.engine->isStrideWalking = true;
  // 0.05 s is below the ambient limit of 0.1 s, so it counts in full.
  rig.ambientFrame(0.05);
  EXPECT_NEAR(rig.engine->avatarWalkBobPhase(), 8.2 * 0.05, 1e-12);
  EXPECT_NEAR(rig.engine->waterRipplePhase(), 2.15 * 0.05, 1e-12);
  EXPECT_NEAR(rig.engine->beamPulsePhase(), 2.75 * 0.05, 1e-12);
}

TEST(HexBoardAnimationEngine, ReduceMotionStopsOnlyTheAmbientLoop) {
  EngineRig rig(true);
  rig.engine->applySettings(settingsWith(FrameRateCap::fps60, true, true));
  EXPECT_FALSE(rig.engine->isAmbientLoopRunning());
  // The setting also overrules a direct request to start.
  rig.engine->startAmbientLoop();
  EXPECT_FALSE(rig.ambient->isRunning());
  EXPECT_FALSE(rig.ambientFrame());
  EXPECT_EQ(rig.engine->ambientPhase(), 0);

  rig.engine->triggerStructureBuild(kTile);
  rig.activeFrame(0.02);
  // An active frame moves the phase even under reduced motion. Once the active loop is idle, the
  // phase stands still.
  EXPECT_NEAR(rig.engine->ambientPhase(), 1.4 * 0.02, 1e-12);
  rig.runActiveUntilIdle();
  const double phase = rig.engine->ambientPhase();
  EXPECT_FALSE(rig.ambientFrame());
  EXPECT_EQ(rig.engine->ambientPhase(), phase);
}

TEST(HexBoardAnimationEngine, TurningAmbientBackOnWaitsForTheNextStart) {
  EngineRig rig(true);
  rig.engine->applySettings(settingsWith(FrameRateCap::fps60, false, false));
  EXPECT_FALSE(rig.engine->isAmbientLoopRunning());
  rig.engine->applySettings(settingsWith(FrameRateCap::fps60, true, false));
  EXPECT_FALSE(rig.engine->isAmbientLoopRunning());
  rig.engine->resumeAmbientLoop();
  EXPECT_TRUE(rig.ambient->isRunning());
  EXPECT_EQ(rig.ambient->interval(), HexBoardAnimationEngine::ambientInterval);
}

TEST(HexBoardAnimationEngine, ChangingTheCapRestartsARunningLoopAtTheNewPace) {
  EngineRig rig;
  rig.engine->applySettings(settingsWith(FrameRateCap::fps30, true, false));
  EXPECT_EQ(rig.active->startCount(), 0);  // idle: only recorded
  rig.engine->triggerStructureBuild(kTile);
  EXPECT_EQ(rig.active->interval(), HexBoardAnimationEngine::fps30Interval);
  rig.engine->applySettings(settingsWith(FrameRateCap::fps60, true, false));
  // One start came from the build at 30 fps and one from the change of cap, since the running
  // ticker has to be started again with the new interval.
  EXPECT_EQ(rig.active->startCount(), 2);
  EXPECT_EQ(rig.active->interval(), HexBoardAnimationEngine::fps60Interval);
}

TEST(HexBoardAnimationEngine, SuspensionHoldsBothLoopsAndResumesWhereItStopped) {
  EngineRig rig(true);
  rig.engine->triggerFloatingYield(kTile, "+2 ⬡", "#00E5FF");
  rig.activeFrame(0.05);
  rig.engine->setLifecycleSuspended(true);
  EXPECT_FALSE(rig.active->isRunning());
  EXPECT_FALSE(rig.ambient->isRunning());
  // New tweens while hidden are kept but start no loop.
  rig.engine->triggerStructureBuild(kTile);
  EXPECT_FALSE(rig.active->isRunning());
  rig.engine->startAmbientLoop();
  EXPECT_FALSE(rig.ambient->isRunning());

  // Half a minute passes while hidden, far more than the label's life of 1.15 s.
  rig.clock.advance(30);
  rig.engine->setLifecycleSuspended(false);
  EXPECT_TRUE(rig.active->isRunning());
  EXPECT_TRUE(rig.ambient->isRunning());
  rig.activeFrame(1.0 / 60);
  // The hidden time is left out entirely. Had it reached this frame, even the stall limit would
  // have added 0.05 s and given 0.1 instead of about 0.067.
  EXPECT_NEAR(rig.engine->worldSpaceFloaters().front().elapsed, 0.05 + 1.0 / 60, 1e-12);
}

TEST(HexBoardAnimationEngine, ResetBaselineDropsAllMotionButKeepsAmbient) {
  EngineRig rig(true);
  // Gives the phase a value above zero, so the last check can tell a kept phase from one that was
  // reset.
  rig.ambientFrame(0.05);
  rig.engine->triggerBeamStrike({0, 0}, {2, 0}, {{1, 0}, {2, 0}}, true, {{2, 0}, {3, 0}}, std::nullopt);
  rig.engine->setCommandHoverCoordinate(kTile);
  rig.engine->resetBaseline(TileMap());
  EXPECT_FALSE(rig.engine->hasActiveTweens());
  EXPECT_EQ(rig.engine->activeCommandHoverCoord(), std::nullopt);
  EXPECT_FALSE(rig.active->isRunning());
  EXPECT_TRUE(rig.ambient->isRunning());
  EXPECT_GT(rig.engine->ambientPhase(), 0);
}

TEST(HexBoardAnimationEngine, ColorsFromHexTexts) {
  struct Case {
    const char* text;
    BoardColor color;
  };
  const BoardColor fallback{0, 0.9, 1, 0.5};
  // F5, 9E and 0B are 245, 158 and 11, each divided by 255. The leading # may be missing, outer
  // spaces are dropped and case does not matter. A text without exactly six hex digits gives the
  // fallback, which still carries the alpha passed in.
  const Case cases[] = {
      {"#F59E0B", {245 / 255.0, 158 / 255.0, 11 / 255.0, 0.5}},
      {"F59E0B", {245 / 255.0, 158 / 255.0, 11 / 255.0, 0.5}},
      {"  #00e5ff ", {0, 229 / 255.0, 1, 0.5}},
      {"#FFF", fallback},
      {"#F59E0B80", fallback},
      {"#GGGGGG", fallback},
      {"", fallback},
  };
  for (const Case& c : cases) EXPECT_EQ(HexBoardAnimationEngine::colorFromHex(c.text, 0.5), c.color) << c.text;
}

}  // namespace
}  // namespace tilora::app
