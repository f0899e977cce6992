// The first-run onboarding through the view model: the playstyle choice and
// its starter quests, the privacy-safe origin and its placement, the
// starter tutorial's steps and their banners, the skip, the quest claims,
// the program-wide flags the onboarding screens bind to, and where the flow
// opens: on the first entry into the live world and again from the hub.
#include <gtest/gtest.h>

#include "app/viewmodel/home_base_placement.hpp"
#include "tests/app/modes/modes_fixture.hpp"
#include "tests/app/modes/water_geography.hpp"

namespace tilora::app {
namespace {

using testing::ModesTest;
using testing::useWaterGeography;
using testing::WaterGeography;

// Leaves every test in the live world with no Home Base placed and the onboarding flow closed, so
// a banner, flag or step seen later comes from the test's own calls.
struct OnboardingTest : ModesTest {
  void SetUp() override {
    // The base set-up has to run first, because it creates the view model that the calls below
    // use.
    ModesTest::SetUp();
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    // The first entry opened the flow; these tests drive it themselves.
    vm->setShowingOnboardingFlow(false);
  }
  // What the view model holds now. The overload below builds the expected list from the playstyle
  // alone; comparing the two vectors checks the order and the number of quests as well as their
  // ids.
  std::vector<std::string> questIDs() const {
    std::vector<std::string> ids;
    for (const StarterQuest& quest : vm->activeStarterQuests()) ids.push_back(quest.id());
    return ids;
  }
  static std::vector<std::string> questIDs(Playstyle style) {
    std::vector<std::string> ids;
    for (const StarterQuest& quest : initialStarterQuests(style)) ids.push_back(quest.id());
    return ids;
  }
  // Returns a reference into a function-local static list that the next call refills, so callers
  // copy the option before asking for another. It expects at least one proposal of the kind asked
  // for, since the search result is dereferenced directly.
  const SafeOriginOption& origin(bool privacySafe) const {
    static std::vector<SafeOriginOption> options;
    options = vm->availableSafeOrigins();
    return *std::find_if(options.begin(), options.end(),
                         [&](const SafeOriginOption& o) { return o.isPrivacySafe == privacySafe; });
  }
};

// The cases share one view model without a reset between them. The builder's quests therefore have
// to push out the explorer's, and the whole-list comparison would fail if any earlier quest stayed
// behind.
TEST_F(OnboardingTest, EachPlaystyleHasItsBannerAndAChoiceReplacesTheEarlierOnesQuests) {
  struct Case {
    Playstyle style;
    const char* banner;
  };
  for (const Case& c : {Case{Playstyle::explorer, "Selected Explorer • Trailblazer & Scout"},
                        Case{Playstyle::builder, "Selected Builder • Architect & Harvester"},
                        Case{Playstyle::strategist, "Selected Strategist • Tactician & Diplomat"}}) {
    // Read anew for each case, so each choice has to raise the version itself and cannot pass on
    // an increase left by the one before.
    const int version = vm->stateVersion();
    vm->modes().selectPlaystyle(c.style);
    EXPECT_EQ(vm->selectedPlaystyle(), c.style);
    EXPECT_EQ(questIDs(), questIDs(c.style));
    EXPECT_EQ(status(), c.banner);
    EXPECT_GT(vm->stateVersion(), version);
  }
}

// The restart waits for the pending world save, drops the view model and builds a new one on the
// same preference directory. What is compared afterwards was therefore read back from storage, not
// left in memory.
TEST_F(OnboardingTest, ThePlaystyleAndItsQuestsAreSavedWithThePlacedWorld) {
  vm->tile().tapHex(0, 0);
  vm->tile().confirmHomeBasePlacement();
  vm->modes().selectPlaystyle(Playstyle::builder);
  restart();
  EXPECT_EQ(vm->selectedPlaystyle(), Playstyle::builder);
  EXPECT_EQ(questIDs(), questIDs(Playstyle::builder));
}

TEST_F(OnboardingTest, PickingAnOriginMovesTheCandidateAndNamesItsKind) {
  // A copy rather than a reference: the later call to origin(false) refills the list behind it,
  // and this option is still compared after the selection.
  const SafeOriginOption safe = origin(true);
  vm->modes().selectSafeHomeOrigin(safe);
  EXPECT_EQ(vm->candidateHomeBaseHex(), safe.coordinate);
  EXPECT_EQ(vm->onboardingState().selectedOriginOption, safe);
  EXPECT_EQ(vm->onboardingUI().selectedOrigin(), safe);
  EXPECT_EQ(status(), "Privacy-safe origin set: " + safe.title);
  const SafeOriginOption exact = origin(false);
  vm->modes().selectSafeHomeOrigin(exact);
  EXPECT_EQ(status(), "Exact residential location selected (Unblurred)");
  // The same proposals on every look.
  EXPECT_EQ(vm->availableSafeOrigins(), vm->availableSafeOrigins());
}

// The geography has to be in place before the base set-up, because that is where the harness
// starts the view model. The pointer is null until then, so only a test body may use it.
struct WaterOnboardingTest : OnboardingTest {
  WaterGeography* geography = nullptr;
  void SetUp() override {
    useWaterGeography(harness, geography);
    OnboardingTest::SetUp();
  }
};

// The park (like the other offsets) is a fixed offset from the candidate,
// but never a water hex: it steps to the nearest hex a base may hold.
TEST_F(WaterOnboardingTest, AParkOffsetOnWaterStepsToLandAndTheBaseStandsThere) {
  const std::vector<SafeOriginOption> onLand = vm->availableSafeOrigins();
  ASSERT_EQ(onLand.size(), 4u);
  // The second proposal is the park, which the type check further down confirms. Its hex is taken
  // while it is still land, so the stepped one can be measured against it.
  const HexCoordinate parkHex = onLand[1].coordinate;
  // Water is kept by global hex, while a proposal's coordinate is relative to the current anchor,
  // hence the conversion with the anchor in force now.
  geography->waterGlobals.insert(placement::globalHexOf(parkHex, vm->anchorCoordinate()));
  // The preview around the candidate is classified anew.
  vm->modes().selectSafeHomeOrigin(onLand[3]);

  const std::vector<SafeOriginOption> stepped = vm->availableSafeOrigins();
  ASSERT_EQ(stepped.size(), 4u);
  const SafeOriginOption park = stepped[1];
  EXPECT_EQ(park.type, SafeOriginType::nearbyPark);
  // A distance of 0 would mean the park still stands on the water hex, and 2 or more that it
  // skipped a nearer neighbour. The next check rules out the candidate's own hex as the way out.
  EXPECT_EQ(park.coordinate.distance(parkHex), 1) << "the nearest hex to the offset";
  EXPECT_NE(park.coordinate, vm->candidateHomeBaseHex());
  EXPECT_TRUE(park.isPrivacySafe);
  // Only the park's hex became water, so the other three proposals must come back equal, even
  // though one of them has just been selected.
  for (std::size_t i : {0u, 2u, 3u}) EXPECT_EQ(stepped[i], onLand[i]) << i;

  // Worked out before the confirmation, which moves the anchor. The same coordinate converted
  // afterwards would give a different place on the map.
  const GeoCoordinate parkCentre = park.coordinate.centerCoordinate(vm->anchorCoordinate());
  vm->modes().confirmSafeOriginPlacement(park);
  ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->anchorCoordinate(), parkCentre);
  // The grid has moved under the park by now, so the base is at (0, 0) and the terrain is checked
  // there instead of at the park's old coordinate.
  EXPECT_NE(vm->engine().tile(HexCoordinate(0, 0)).biome, TerrainBiome::lakeAndRiver);
}

TEST_F(OnboardingTest, ConfirmingAnOriginPlacesTheHomeBaseThereAndCompletesOnlyTheClaimStep) {
  const SafeOriginOption safe = origin(true);
  // Taken against the old anchor, because confirming replaces it with exactly this point.
  const GeoCoordinate originCentre = safe.coordinate.centerCoordinate(vm->anchorCoordinate());
  vm->modes().confirmSafeOriginPlacement(safe);
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  // The grid moves under the chosen origin, which becomes the home hex.
  EXPECT_EQ(vm->anchorCoordinate(), originCentre);
  EXPECT_EQ(vm->localPlayer().homeBaseCoordinate, HexCoordinate(0, 0));
  EXPECT_EQ(vm->currentTutorialStep(), TutorialStep::marchAdjacent);
  EXPECT_TRUE(vm->onboardingState().tutorial.hasCompleted(TutorialStep::claimHub));

  // Past the claim step, a second confirmation changes no tutorial state.
  const OnboardingState before = vm->onboardingState();
  // The proposals are asked for again because the first confirmation moved the anchor. The
  // tutorial has to compare equal to the copy taken before, and the claim banner must not be the
  // one showing.
  vm->modes().confirmSafeOriginPlacement(vm->availableSafeOrigins().front());
  EXPECT_EQ(vm->onboardingState().tutorial, before.tutorial);
  EXPECT_NE(status(), "Step Completed: Claim Home Base");
}

// The cases form one sequence on a single view model, each starting at the step the previous one
// left, so their order matters. Completing the watchtower while the march is current shows its
// banner but leaves the step at the march. The two advances then reach the watchtower, and
// completing it again, now as the current step, finishes onboarding.
TEST_F(OnboardingTest, StepsMoveForwardWithTheirBannersAndOnlyCompletingFinishesOnboarding) {
  struct Case {
    const char* name;
    std::function<void(GameViewModel&)> act;
    TutorialStep step;
    const char* banner;
    bool finished;
  };
  const char* done = "🎉 Onboarding tutorial complete! Your territory is live in the world.";
  const Case cases[] = {
      {"complete the current step", [](GameViewModel& m) { m.modes().completeTutorialStep(TutorialStep::claimHub); },
       TutorialStep::marchAdjacent, "Step Completed: Claim Home Base", false},
      {"complete a later step", [](GameViewModel& m) { m.modes().completeTutorialStep(TutorialStep::buildWatchtower); },
       TutorialStep::marchAdjacent, "Step Completed: Build Starter Watchtower", false},
      {"advance", [](GameViewModel& m) { m.modes().advanceTutorialStep(); }, TutorialStep::reinforceTile,
       "Step Completed: Expand via N-1 March", false},
      {"advance", [](GameViewModel& m) { m.modes().advanceTutorialStep(); }, TutorialStep::buildWatchtower,
       "Step Completed: Grow Territory (+1 LR)", false},
      {"complete the last step", [](GameViewModel& m) { m.modes().completeTutorialStep(TutorialStep::buildWatchtower); },
       TutorialStep::completed, done, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*vm);
    EXPECT_EQ(vm->currentTutorialStep(), c.step);
    EXPECT_EQ(status(), c.banner);
    EXPECT_EQ(vm->onboardingState().hasCompletedOnboarding, c.finished);
  }
  EXPECT_TRUE(vm->isTutorialCompleted());
  EXPECT_EQ(vm->tutorialProgressFraction(), 1.0);
}

TEST_F(OnboardingTest, AdvancingPastTheLastStepDoesNotFinishOnboarding) {
  // Four advances cover the four steps: claim, march, reinforce, watchtower, then completed. The
  // closing banner is the same as for a completed last step, but the onboarding flag stays false;
  // that flag is the difference between advancing and completing.
  for (int i = 0; i < 4; ++i) vm->modes().advanceTutorialStep();
  EXPECT_EQ(vm->currentTutorialStep(), TutorialStep::completed);
  EXPECT_EQ(status(), "🎉 Onboarding tutorial complete! Your territory is live in the world.");
  EXPECT_FALSE(vm->onboardingState().hasCompletedOnboarding);
}

TEST_F(OnboardingTest, TheWorldDecidesWhetherTheCurrentStepIsDone) {
  // Without a base in the world the evaluation must change nothing, and the empty status shows
  // that it also stays silent.
  vm->modes().evaluateAndProgressTutorial();
  EXPECT_EQ(vm->currentTutorialStep(), TutorialStep::claimHub);
  EXPECT_EQ(status(), "");
  vm->tile().tapHex(0, 0);
  vm->tile().confirmHomeBasePlacement();
  // The progress from before the placement: the world already holds the base.
  vm->modes().setOnboardingState(OnboardingState{});
  // With the tutorial state back at its start, only the base in the world can move the step. The
  // evaluation goes one step on and stops at the march.
  vm->modes().evaluateAndProgressTutorial();
  EXPECT_EQ(vm->currentTutorialStep(), TutorialStep::marchAdjacent);
  EXPECT_EQ(status(), "Step Completed: Claim Home Base");
}

TEST_F(OnboardingTest, SkippingKeepsAChosenPlaystyleAndOtherwiseMakesThePlayerAnExplorer) {
  struct Case {
    std::optional<Playstyle> chosen;
    Playstyle after;
  };
  for (const Case& c : {Case{std::nullopt, Playstyle::explorer}, Case{Playstyle::builder, Playstyle::builder}}) {
    SCOPED_TRACE(c.chosen ? "builder chosen" : "nothing chosen");
    // Clears what the previous case left. Without it the second case would start with onboarding
    // already finished and the explorer chosen.
    vm->modes().setOnboardingState(OnboardingState{});
    if (c.chosen) vm->modes().selectPlaystyle(*c.chosen);
    // Opens the overlay first, so that finding it closed after the skip shows the skip closed it.
    vm->modes().startOnboardingFlow();
    vm->modes().skipTutorial();
    EXPECT_EQ(vm->selectedPlaystyle(), c.after);
    EXPECT_EQ(questIDs(), questIDs(c.after));
    EXPECT_TRUE(vm->isTutorialCompleted());
    EXPECT_TRUE(vm->onboardingState().hasCompletedOnboarding);
    EXPECT_TRUE(vm->onboardingState().hasDismissedWelcome);
    EXPECT_FALSE(vm->onboardingUI().isShowingTutorialOverlay());
    EXPECT_EQ(status(), "Tutorial skipped • Welcome to Tilora Sandbox!");
  }
}

// Three claims must do nothing: one before the quest is complete, one repeated after it was
// claimed, and one for an unknown id. The banner is cleared before them, so an empty status proves
// that none of them reported a reward.
TEST_F(OnboardingTest, AStarterQuestIsClaimedOnceAndOnlyWhenCompleted) {
  vm->modes().selectPlaystyle(Playstyle::explorer);
  const std::string questID = vm->activeStarterQuests().front().id();
  const std::int64_t reserve = vm->localPlayer().lrBalance;
  vm->setStatusBanner(std::nullopt);
  vm->modes().claimStarterQuestReward(QString::fromStdString(questID));
  EXPECT_EQ(status(), "");

  // Progress is made on a copy and handed back as a whole state. Reaching the quest's own target
  // count is what lets the same claim succeed this time.
  OnboardingState state = vm->onboardingState();
  state.updateQuestProgress(questID, state.starterQuests.front().targetCount);
  vm->modes().setOnboardingState(state);
  vm->modes().claimStarterQuestReward(QString::fromStdString(questID));
  EXPECT_EQ(status(), "🏆 Starter milestone recorded!");
  EXPECT_TRUE(vm->activeStarterQuests().front().isClaimed);
  vm->setStatusBanner(std::nullopt);
  vm->modes().claimStarterQuestReward(QString::fromStdString(questID));
  vm->modes().claimStarterQuestReward("no-such-quest");
  EXPECT_EQ(status(), "");
  // Recorded only: nothing is paid out.
  EXPECT_EQ(vm->localPlayer().lrBalance, reserve);
}

TEST_F(OnboardingTest, TheFlowFlagIsSharedAndEveryWriteReachesTheViewModel) {
  // The spy counts from here on, so the changes made during set-up are not included. The expected
  // total rises by one with each write below, which also catches a write that notifies twice.
  QSignalSpy flow(vm.get(), &GameViewModel::onboardingFlowChanged);
  vm->modes().startOnboardingFlow();
  EXPECT_TRUE(vm->isShowingOnboardingFlow());
  EXPECT_TRUE(vm->onboardingUI().isShowingTutorialOverlay());
  // Switched off program-wide, whatever the shared state holds.
  EXPECT_FALSE(vm->isShowingTutorialOverlay());
  EXPECT_EQ(flow.count(), 1);

  // Written through the shared state object instead of the view model, which still has to show the
  // new value and emit its signal.
  vm->onboardingUI().setShowingFlow(false);
  EXPECT_FALSE(vm->isShowingOnboardingFlow());
  EXPECT_EQ(flow.count(), 2);
  // The property is looked up by its name at run time. If it were renamed this would still
  // compile, and Qt would merely add a dynamic property, so the checks below are what notice it.
  vm->setProperty("isShowingOnboardingFlow", true);
  EXPECT_TRUE(vm->onboardingUI().isShowingFlow());
  EXPECT_EQ(flow.count(), 3);

  // A solo world must not start under the onboarding flow.
  vm->launchGameMode(GamePlayMode::soloSandbox);
  EXPECT_FALSE(vm->onboardingUI().isShowingFlow());
  EXPECT_EQ(flow.count(), 4);
}

// Entering the live world from the hub, as the player does.
struct OnboardingEntryTest : ModesTest {
  // A failed assertion in here returns from this helper only, and the calling test carries on with
  // its own checks.
  void enter() {
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    ASSERT_TRUE(isInGame(vm->navigationStage()));
  }
  // Stops at the hub, unlike OnboardingTest, because here the entry into the live world is itself
  // under test.
  void SetUp() override {
    ModesTest::SetUp();
    vm->completeLaunchSplash();
  }
};

TEST_F(OnboardingEntryTest, TheFirstEntryBeforeThePlacementOpensTheFlowAndAFinishedOneStaysClosed) {
  enter();
  EXPECT_TRUE(vm->isShowingOnboardingFlow());
  EXPECT_TRUE(vm->camera().isMapOccludedByMenuOrModal());

  // What the flow's last step does.
  vm->modes().confirmSafeOriginPlacement(vm->availableSafeOrigins().front());
  // Closed by hand, so the flow showing after the next entry could only come from that entry. The
  // base is placed by then, and it must stay closed.
  vm->setShowingOnboardingFlow(false);
  ASSERT_FALSE(vm->isPlacingHomeBase());
  vm->returnToHomeHub();
  enter();
  EXPECT_FALSE(vm->isShowingOnboardingFlow());
}

TEST_F(OnboardingEntryTest, AnEntryOpensTheFlowWhileThePlacementWaitsUnlessTheWelcomeWasWavedAway) {
  struct Case {
    const char* name;
    std::function<void(GameViewModel&)> before;
    bool opens;
  };
  const Case cases[] = {
      {"a fresh world", [](GameViewModel&) {}, true},
      {"onboarding skipped", [](GameViewModel& m) { m.modes().skipTutorial(); }, false},
      {"home base placed without it",
       [](GameViewModel& m) {
         m.tile().tapHex(0, 0);
         m.tile().confirmHomeBasePlacement();
       },
       false},
      // The starter steps do not decide: the Home Base still waits.
      {"a refused placement finished the first step",
       [](GameViewModel& m) { m.modes().completeTutorialStep(TutorialStep::claimHub); }, true},
      {"every starter step done",
       [](GameViewModel& m) {
         // Completed in tutorial order, because completing a step that is not the current one does
         // not move the tutorial forward.
         for (TutorialStep step : {TutorialStep::claimHub, TutorialStep::marchAdjacent, TutorialStep::reinforceTile,
                                   TutorialStep::buildWatchtower}) {
           m.modes().completeTutorialStep(step);
         }
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old view model goes before its keys do, so none is running on the preferences while they
    // are cleared. Without the clearing, the base placed in the third case would keep the flow
    // closed in the two after it.
    vm.reset();
    harness.prefs->removeKeysWithPrefix("tilora.");
    vm = startViewModel();
    vm->completeLaunchSplash();
    // Runs at the hub, before the entry, so each case prepares the state that the entry then
    // judges.
    c.before(*vm);
    enter();
    EXPECT_EQ(vm->isShowingOnboardingFlow(), c.opens);
  }
}

TEST_F(OnboardingEntryTest, TheHubOffersTheFlowAgainOnlyWhileTheHomeBaseWaits) {
  vm->modes().skipTutorial();  // so the entry itself does not open it
  ASSERT_TRUE(vm->modes().offersOnboardingFromHomeHub());
  // One call does both: it enters the live world and opens the flow, which the skipped tutorial
  // would otherwise have kept closed.
  vm->modes().reopenOnboardingFromHomeHub();
  EXPECT_TRUE(isInGame(vm->navigationStage()));
  EXPECT_TRUE(vm->isShowingOnboardingFlow());

  vm->setShowingOnboardingFlow(false);
  vm->tile().tapHex(0, 0);
  vm->tile().confirmHomeBasePlacement();
  vm->returnToHomeHub();
  EXPECT_FALSE(vm->modes().offersOnboardingFromHomeHub());
  // Called although the hub no longer offers it. With the base placed it must neither leave the
  // hub nor open the flow.
  vm->modes().reopenOnboardingFromHomeHub();
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::HomeHub{}));
  EXPECT_FALSE(vm->isShowingOnboardingFlow());
}

}  // namespace
}  // namespace tilora::app
