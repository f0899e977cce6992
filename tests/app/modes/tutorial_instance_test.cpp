// The interactive tutorial through the view model: from the unplaced world,
// with the ordinary placement and the ordinary commands, to its end; the
// banners and the highlighted hex on the way; the reserve top-up; and what
// leaving (finished or not) does to the live world that comes back.
#include <gtest/gtest.h>

#include "core/modes/interactive_tutorial_scenario_builder.hpp"
#include "tests/app/modes/solo_modes_world.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using namespace testing;
namespace scenario = InteractiveTutorialScenarioBuilder;

// The moves of the first test below, without its checks, from a placed
// tutorial home base to the end.
void playTutorialToTheEnd(GameViewModel& vm) {
  ASSERT_TRUE(vm.tile().reinforceTile(0, 0, 4));
  vm.tile().executeDragAction(0, 0, 1, 0);
  ASSERT_TRUE(vm.tile().reinforceTile(1, 0, 2));
  vm.structure().buildImprovement(1, 0, static_cast<int>(RegionalImprovement::market));
  ASSERT_TRUE(vm.tile().reinforceTile(1, 0, 6));
  vm.tile().executeDragAction(1, 0, 2, 0);
  ASSERT_TRUE(vm.tile().reinforceTile(2, 0, 6));
  vm.tile().executeDragAction(2, 0, 3, 0);
  ASSERT_TRUE(vm.tile().reinforceTile(3, 0, 8));
  vm.tile().executeDragAction(3, 0, 4, 0);
  ASSERT_EQ(vm.interactiveTutorialSession()->currentStage, InteractiveTutorialStage::completed);
}

struct TutorialInstanceTest : SoloModesWorld {
  InteractiveTutorialStage stage() { return vm->interactiveTutorialSession()->currentStage; }
  bool logged(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }
  void playToTheEnd() { playTutorialToTheEnd(*vm); }
};

TEST_F(TutorialInstanceTest, ThePlayerPlacesTheHomeBaseAndPlaysEveryStageToTheEnd) {
  vm->startInteractiveTutorialInstance();

  ASSERT_TRUE(vm->isTutorialInstanceActive());
  EXPECT_TRUE(vm->isLocalIsolatedSession());
  EXPECT_TRUE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_EQ(stage(), InteractiveTutorialStage::placeHomeBase);
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_EQ(vm->candidateHomeBaseHex(), scenario::homeCoordinate);
  EXPECT_EQ(vm->anchorCoordinate(), GameViewModel::fallbackHexCentre());
  EXPECT_FALSE(vm->placementPreviewTiles().empty());
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(inGame(GamePlayMode::onlineInfinite));
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), std::nullopt);
  harness.log.take();

  vm->tile().confirmHomeBasePlacement();

  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_EQ(stage(), InteractiveTutorialStage::stackHomeBase);
  EXPECT_EQ(status(), "Place your Home Base done · Next: Grow your base");
  EXPECT_EQ(vm->selectedCoordinate(), scenario::homeCoordinate);
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), scenario::homeCoordinate);
  const auto placed = harness.log.take();
  const auto victory = std::find(placed.begin(), placed.end(), "triggerCombatVictory");
  ASSERT_NE(victory, placed.end());
  EXPECT_NE(std::find(victory, placed.end(), "playCapture"), placed.end());

  // Grow the base past 3, then march onto the wild tile beside it.
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 4));
  EXPECT_EQ(stage(), InteractiveTutorialStage::claimWildTile);
  EXPECT_EQ(status(), "Grow your base done · Next: Claim a Wild Tile");
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), scenario::firstWildCoordinate);

  vm->tile().executeDragAction(0, 0, 1, 0);
  EXPECT_EQ(stage(), InteractiveTutorialStage::buildEconomyToy) << vm->errorBanner().value_or("");

  // The claimed tile is the one selected.
  ASSERT_EQ(vm->selectedCoordinate(), scenario::firstWildCoordinate);
  // A structure takes its cost from the stack it stands on.
  ASSERT_TRUE(vm->tile().reinforceTile(1, 0, 2)) << vm->errorBanner().value_or("");
  vm->structure().buildImprovement(1, 0, static_cast<int>(RegionalImprovement::market));
  EXPECT_EQ(stage(), InteractiveTutorialStage::defeatBorderRaider) << vm->errorBanner().value_or("");
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), scenario::borderRaiderCoordinate);

  // Take the border raider's tile, then the distant camp beyond it.
  ASSERT_TRUE(vm->tile().reinforceTile(1, 0, 6)) << vm->errorBanner().value_or("");
  vm->tile().executeDragAction(1, 0, 2, 0);
  EXPECT_EQ(stage(), InteractiveTutorialStage::rangedStrikeRaider) << vm->errorBanner().value_or("");
  ASSERT_TRUE(vm->tile().reinforceTile(2, 0, 6)) << vm->errorBanner().value_or("");
  vm->tile().executeDragAction(2, 0, 3, 0);
  ASSERT_TRUE(vm->tile().reinforceTile(3, 0, 8)) << vm->errorBanner().value_or("");
  harness.log.take();
  vm->tile().executeDragAction(3, 0, 4, 0);

  // The capture's own summary follows the stage banner.
  EXPECT_EQ(stage(), InteractiveTutorialStage::completed) << vm->errorBanner().value_or("");
  EXPECT_TRUE(logged(harness.log.take(), "playVictory"));
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), std::nullopt);
  EXPECT_DOUBLE_EQ(vm->interactiveTutorialSession()->progressFraction(), 1.0);
}

TEST_F(TutorialInstanceTest, StagesMetTogetherGiveOneBannerAndAShortReserveIsToppedUp) {
  vm->startInteractiveTutorialInstance();
  vm->tile().confirmHomeBasePlacement();

  // Running dry: the floor of the current stage comes back, announced while
  // no other banner shows.
  setReserve(0);
  vm->setStatusBanner(std::nullopt);
  vm->modes().evaluateInteractiveTutorialProgress(std::nullopt);
  EXPECT_EQ(reserve(), minimumSafeReserveLR(InteractiveTutorialStage::stackHomeBase));
  EXPECT_EQ(status(), "+" + std::to_string(reserve()) + " Tutorial Reserve LR topped up");

  // One move that meets two stages names the last one and the next.
  setOwner(scenario::firstWildCoordinate, me, 1);
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 4));
  EXPECT_EQ(stage(), InteractiveTutorialStage::buildEconomyToy);
  EXPECT_EQ(status(), "Claim a Wild Tile done · Next: Build a Structure");

  // A stage banner wins over the top-up, which still happens.
  HexTile built = tileAt(scenario::firstWildCoordinate);
  built.improvement = RegionalImprovement::market;
  writableEngine(*vm).setTile(built);
  setReserve(0);
  vm->modes().evaluateInteractiveTutorialProgress(std::nullopt);
  EXPECT_EQ(status(), "Build a Structure done · Next: Capture the Raider Tile");
  EXPECT_EQ(reserve(), minimumSafeReserveLR(InteractiveTutorialStage::defeatBorderRaider));

  // A strike fired before its stage counts once the stage comes up.
  setOwner(scenario::borderRaiderCoordinate, me, 1);
  harness.log.take();
  const GameAction strike = GameAction::LaunchRangedAttack{me, scenario::firstWildCoordinate,
                                                           scenario::distantRaiderCoordinate,
                                                           RangedAttackKind::archerVolley, 1};
  vm->modes().evaluateInteractiveTutorialProgress(strike);
  EXPECT_TRUE(vm->interactiveTutorialSession()->hasFiredRangedStrike);
  EXPECT_EQ(stage(), InteractiveTutorialStage::completed);
  EXPECT_EQ(status(), "Tutorial Complete! You're ready for Tilora.");
  EXPECT_EQ(harness.log.take(), (std::vector<std::string>{"triggerCombatVictory", "playVictory"}));
}

TEST_F(TutorialInstanceTest, LeavingGivesTheLiveWorldBackAndOnlyAFinishedTutorialRetiresTheStarterSteps) {
  const Json live = vm->engine().exportSnapshot(0, 0).toJson();
  for (const bool finish : {false, true}) {
    SCOPED_TRACE(finish ? "finished" : "left early");
    vm->startInteractiveTutorialInstance();
    vm->tile().confirmHomeBasePlacement();
    if (finish) playToTheEnd();

    vm->modes().exitInteractiveTutorialInstance(false);

    EXPECT_FALSE(vm->isTutorialInstanceActive());
    EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
    EXPECT_TRUE(atHub());
    EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
    EXPECT_EQ(tileAt(HexCoordinate(0, 0)).ownership.ownerID(), me);
    EXPECT_EQ(vm->engine().onboardingState().tutorial.currentStep == TutorialStep::completed, finish);
    if (!finish) {
      EXPECT_EQ(vm->engine().exportSnapshot(0, 0).toJson(), live);
    }
  }
  // The finished tutorial's mark went into the live world's own save.
  vm->waitForWorldSave();
  const auto saved = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  ASSERT_TRUE(saved.has_value());
  const auto snapshot = json::decodeText<GameWorldSnapshot>(*saved);
  ASSERT_TRUE(snapshot.onboardingState.has_value());
  EXPECT_EQ(snapshot.onboardingState->tutorial.currentStep, TutorialStep::completed);
}

// A live world that has no home base yet.
struct TutorialBeforePlacementTest : WorldLoopTest {
  bool atHubStage() const { return isHomeHub(vm->navigationStage()); }
};

TEST_F(TutorialBeforePlacementTest, ReplayKeepsTheBackupAndLeavingBringsTheLivePlacementBack) {
  vm->completeLaunchSplash();
  vm->tile().tapHex(2, -1);
  ASSERT_TRUE(vm->isPlacingHomeBase());
  const HexCoordinate liveCandidate = vm->candidateHomeBaseHex();
  EXPECT_EQ(vm->modes().tutorialHighlightCoordinate(), std::nullopt);

  vm->startInteractiveTutorialInstance();
  vm->tile().confirmHomeBasePlacement();
  ASSERT_TRUE(vm->engine().hasPlacedHomeBase());

  // Replay: back to placing the tutorial's home base, the live world still kept.
  vm->modes().replayInteractiveTutorialInstance();
  EXPECT_EQ(vm->interactiveTutorialSession()->currentStage, InteractiveTutorialStage::placeHomeBase);
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(vm->tutorialLiveWorldBackup().has_value());

  vm->modes().exitInteractiveTutorialInstance(false);

  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->candidateHomeBaseHex(), liveCandidate);
  const auto& preview = vm->placementPreviewTiles();
  EXPECT_TRUE(std::any_of(preview.begin(), preview.end(), [&](const HexTile& tile) {
    return tile.coordinate() == liveCandidate && tile.isHomeBase;
  }));
  EXPECT_TRUE(atHubStage());
}

// A finished tutorial retires the live world's starter steps, yet its Home
// Base still waits: "Enter Live World", and every later entry before the
// placement, opens the onboarding.
TEST_F(TutorialBeforePlacementTest, AFinishedTutorialStillEntersTheLiveWorldThroughTheOnboarding) {
  vm->completeLaunchSplash();
  vm->startInteractiveTutorialInstance();
  vm->tile().confirmHomeBasePlacement();
  playTutorialToTheEnd(*vm);

  vm->modes().exitInteractiveTutorialInstance(true);
  ASSERT_TRUE(vm->isPlacingHomeBase());
  ASSERT_EQ(vm->currentTutorialStep(), TutorialStep::completed);
  EXPECT_TRUE(vm->isShowingOnboardingFlow());

  vm->setShowingOnboardingFlow(false);
  vm->returnToHomeHub();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_TRUE(vm->isShowingOnboardingFlow());

  // A restart reads the retired steps from the save: still the onboarding.
  vm->setShowingOnboardingFlow(false);
  vm->waitForWorldSave();
  vm.reset();
  vm = startViewModel();
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_TRUE(vm->isShowingOnboardingFlow());
}

}  // namespace
}  // namespace tilora::app
