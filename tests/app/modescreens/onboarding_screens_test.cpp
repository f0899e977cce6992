// The onboarding sheet's presenters over a first-run view model: the steps
// and their buttons, the pre-selected recommended origin, the origin cards
// and what a tap hands to the view model, the summary rows, the completion
// that places the Home Base and closes the sheet, and the playstyle cards
// with their Select button.
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/screens/onboarding/onboarding_flow_presenter.hpp"
#include "app/screens/onboarding/playstyle_selection_presenter.hpp"
#include "core/dispatch/command_check.hpp"
#include "app/viewmodel/home_base_placement.hpp"
#include "tests/app/modes/modes_fixture.hpp"
#include "tests/app/modes/water_geography.hpp"

namespace tilora::app {
namespace {

using testing::ModesTest;
using testing::useWaterGeography;
using testing::WaterGeography;

// Step 3 is the last one, and the row for step 7 shows that a number beyond it gets the launch
// face too, so the label does not depend on matching 3 exactly.
TEST(OnboardingFaces, TheLastStepLaunchesAndEveryOtherContinues) {
  struct Case {
    int step;
    OnboardingContinueFace face;
  };
  for (const Case& c : {Case{0, {"Continue", "arrow.right", false}}, Case{1, {"Continue", "arrow.right", false}},
                        Case{2, {"Continue", "arrow.right", false}},
                        Case{3, {"Launch Region", "paperplane.fill", true}},
                        Case{7, {"Launch Region", "paperplane.fill", true}}}) {
    EXPECT_EQ(onboardingContinueFace(c.step), c.face) << c.step;
  }
}

// A missing choice gets a fixed default row, while a chosen origin passes its own title and icon
// through unchanged. For the playstyle, no choice and a stored Explorer give the same row, so the
// row alone cannot tell them apart.
TEST(OnboardingFaces, SummaryRowsFallBackWhenNothingWasChosen) {
  EXPECT_EQ(summaryOriginRow(std::nullopt), (OnboardingSummaryRow{"Neighborhood Offset", "shield.fill"}));
  SafeOriginOption exact;
  exact.title = "Exact Residence (Unblurred)";
  exact.iconName = "mappin.and.ellipse";
  EXPECT_EQ(summaryOriginRow(exact), (OnboardingSummaryRow{"Exact Residence (Unblurred)", "mappin.and.ellipse"}));
  struct Case {
    std::optional<Playstyle> stored;
    OnboardingSummaryRow row;
  };
  for (const Case& c : {Case{std::nullopt, {"Explorer", "figure.walk"}}, Case{Playstyle::explorer, {"Explorer", "figure.walk"}},
                        Case{Playstyle::builder, {"Builder", "hammer.fill"}},
                        Case{Playstyle::strategist, {"Strategist", "shield.lefthalf.filled"}}}) {
    EXPECT_EQ(summaryPlaystyleRow(c.stored), c.row);
  }
}

// Opens the sheet as on a first run, with the presenter attached to a view model whose onboarding
// flow has already started.
struct OnboardingFlowTest : ModesTest {
  OnboardingFlowPresenter flow;

  void SetUp() override {
    ModesTest::SetUp();
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    vm->modes().startOnboardingFlow();
    // Attached last, so that the presenter finds the flow already running and preselects its
    // origin from the options of the launched world.
    flow.setViewModel(vm.get());
  }
  QVariantMap card(int index) const { return flow.originCards().at(index).toMap(); }
  // Finds a card by its id, since tests name origins and taps take positions. An id that is not in
  // the list gives -1.
  int indexOf(const std::string& id) const {
    for (std::size_t i = 0; i < flow.options().size(); ++i) {
      if (flow.options()[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(OnboardingFlowTest, OpensOnTheWelcomeWithTheRecommendedOriginMarkedAndTheCandidateUnmoved) {
  // The candidate is read after the presenter was attached, so the final comparison covers reading
  // the options and cards: looking at the list must not move it.
  const HexCoordinate before = vm->candidateHomeBaseHex();
  EXPECT_EQ(flow.stepIndex(), 0);
  EXPECT_FALSE(flow.showsBack());
  ASSERT_EQ(flow.options().size(), 4u);
  EXPECT_EQ(flow.selectedOriginID(), "safe-origin-neighborhood");
  EXPECT_TRUE(card(0)["selected"].toBool());
  EXPECT_EQ(card(0)["badge"].toString(), "Recommended");
  for (int i = 1; i < 4; ++i) {
    EXPECT_FALSE(card(i)["selected"].toBool());
    EXPECT_EQ(card(i)["badge"].toString(), "") << i;
  }
  EXPECT_FALSE(card(3)["isPrivacySafe"].toBool());
  // The cards carry texts only: no coordinate of the home reaches the screen.
  for (const QVariant& c : flow.originCards()) {
    // A QVariantMap returns its keys in sorted order, which is why the expected names are
    // alphabetical. The comparison is exact, so any key added to a card fails here until it has
    // been considered.
    EXPECT_EQ(c.toMap().keys(), (QStringList{"badge", "iconName", "id", "isPrivacySafe", "selected", "subtitle", "title"}));
  }
  EXPECT_EQ(vm->candidateHomeBaseHex(), before);
}

TEST_F(OnboardingFlowTest, ContinueWalksTheStepsAndLeavingTheOriginStepHandsOverTheMarkedOption) {
  // A copy, so the later checks compare with the option as it was offered before the candidate
  // moved.
  const SafeOriginOption preselected = *flow.selectedOrigin();
  const HexCoordinate before = vm->candidateHomeBaseHex();
  flow.goOn();
  EXPECT_EQ(flow.stepIndex(), 1);
  EXPECT_TRUE(flow.showsBack());
  EXPECT_EQ(vm->candidateHomeBaseHex(), before) << "entering the step tells the view model nothing";

  // This second step leaves the origin page, and only here does the marked option reach the view
  // model as candidate, banner and stored choice.
  flow.goOn();
  EXPECT_EQ(flow.stepIndex(), 2);
  EXPECT_EQ(vm->candidateHomeBaseHex(), preselected.coordinate);
  EXPECT_EQ(vm->statusBanner(), "Privacy-safe origin set: Neighborhood Offset (Recommended)");
  EXPECT_EQ(vm->onboardingState().selectedOriginOption, preselected);

  flow.goOn();
  EXPECT_EQ(flow.stepIndex(), 3);
  EXPECT_EQ(flow.continueLabel(), "Launch Region");
  // The title and icon are those of the chosen option. The fallback row would read "Neighborhood
  // Offset" with a plain shield, so this also shows that the choice was found.
  EXPECT_EQ(flow.summaryOriginValue(), "Neighborhood Offset (Recommended)");
  EXPECT_EQ(flow.summaryOriginSymbol(), "shield.lefthalf.filled");
  EXPECT_EQ(flow.summaryPlaystyleValue(), "Explorer");

  // Two steps back lead from 3 to 1, where the marked origin must still be selected.
  flow.back();
  flow.back();
  EXPECT_EQ(flow.stepIndex(), 1);
  EXPECT_EQ(flow.selectedOrigin(), preselected);
  // The first call goes from step 1 to 0, and the second finds nothing before the welcome and must
  // leave the index at 0.
  flow.back();
  flow.back();
  EXPECT_EQ(flow.stepIndex(), 0);
}

TEST_F(OnboardingFlowTest, ATapSelectsAtOnceAndTheListIsDrawnAgainAroundTheNewCandidate) {
  flow.goOn();
  const int exact = indexOf("safe-origin-exact");
  // Copied before the tap, because the tap makes the list be built again around the new candidate.
  const SafeOriginOption tapped = flow.options()[static_cast<std::size_t>(exact)];
  flow.tapOrigin(exact);
  EXPECT_EQ(vm->candidateHomeBaseHex(), tapped.coordinate);
  EXPECT_EQ(vm->statusBanner(), "Exact residential location selected (Unblurred)");
  EXPECT_EQ(flow.selectedOriginID(), "safe-origin-exact");
  EXPECT_TRUE(card(exact)["selected"].toBool());
  EXPECT_FALSE(card(0)["selected"].toBool());

  // A tap on the park card moves the candidate around the hex just chosen.
  const int park = indexOf("safe-origin-park");
  // Read only after the first tap: the park proposal now lies around the exact hex, so a copy
  // taken earlier could name a different place.
  const SafeOriginOption parkNow = flow.options()[static_cast<std::size_t>(park)];
  // The exact option is the candidate itself: the list now lies around the tapped hex.
  EXPECT_EQ(flow.options()[static_cast<std::size_t>(exact)].coordinate, tapped.coordinate);
  EXPECT_EQ(flow.options(), vm->availableSafeOrigins());
  flow.tapOrigin(park);
  EXPECT_EQ(vm->candidateHomeBaseHex(), parkNow.coordinate);
  // There are four cards, so position 9 matches none and the tap must leave the selection as it
  // was.
  flow.tapOrigin(9);
  EXPECT_EQ(flow.selectedOriginID(), "safe-origin-park");
}

// The preview's terrain is classified while the sheet is open: the cards
// follow it, so neither the marked proposal handed over by Continue nor a
// tapped card names a hex that turned out to be water.
struct WaterUnderOrigin {
  const char* id;
  bool tap;
};

struct WaterOnboardingFlowTest : OnboardingFlowTest, ::testing::WithParamInterface<WaterUnderOrigin> {
  // Not owned here. It is set when the harness builds its geography, and lets the test add water
  // after the view model exists.
  WaterGeography* geography = nullptr;
  void SetUp() override {
    // Must come before the base SetUp, which already works with the finished view model; a
    // geography set later would not be the one in use, and the pointer would still be null.
    useWaterGeography(harness, geography);
    OnboardingFlowTest::SetUp();
  }
  // Water under one proposal; the preview is then classified anew (the
  // exact option leaves the candidate where it is).
  void flood(const std::string& id) {
    const HexCoordinate hex = flow.options()[static_cast<std::size_t>(indexOf(id))].coordinate;
    // The water set holds global hexes while the options are relative to the anchor, so the hex is
    // translated first, the same way the classifier does it.
    geography->waterGlobals.insert(placement::globalHexOf(hex, vm->anchorCoordinate()));
    vm->modes().selectSafeHomeOrigin(vm->availableSafeOrigins()[3]);
  }
  // Translates with the current anchor, as flood does, so both speak of the same hex on the map.
  bool onWater(HexCoordinate hex) const {
    return geography->waterGlobals.contains(placement::globalHexOf(hex, vm->anchorCoordinate()));
  }
};

TEST_P(WaterOnboardingFlowTest, TheOriginHandedOverIsNeverTheWaterFoundUnderIt) {
  const WaterUnderOrigin c = GetParam();
  flow.goOn();
  // Remembers the first proposal, so the test can show that the card really moved. Without that
  // check, a flood that had no effect on the list would go unnoticed.
  const HexCoordinate offered = flow.options()[static_cast<std::size_t>(indexOf(c.id))].coordinate;
  flood(c.id);
  const HexCoordinate now = flow.options()[static_cast<std::size_t>(indexOf(c.id))].coordinate;
  EXPECT_NE(now, offered) << "the card stepped off the water";
  if (c.tap) {
    flow.tapOrigin(indexOf(c.id));
  } else {
    // The flood selected the exact origin directly in the view model, yet Continue must still hand
    // over the card marked in the sheet, at its new hex.
    flow.goOn();
  }
  EXPECT_EQ(vm->candidateHomeBaseHex(), now);
  EXPECT_FALSE(onWater(vm->candidateHomeBaseHex()));
}

// The neighborhood card is preselected and so can be handed over by Continue alone. Park and plaza
// have to be tapped.
INSTANTIATE_TEST_SUITE_P(Origins, WaterOnboardingFlowTest,
                         ::testing::Values(WaterUnderOrigin{"safe-origin-neighborhood", false},
                                           WaterUnderOrigin{"safe-origin-park", true},
                                           WaterUnderOrigin{"safe-origin-plaza", true}));

TEST_F(OnboardingFlowTest, LaunchPlacesTheHomeBaseSwitchesTheFlowOffAndAsksToClose) {
  QSignalSpy dismissed(&flow, &OnboardingFlowPresenter::dismissRequested);
  // Three steps lead from the welcome to the summary at step 3. The fourth call, after the
  // assertions, is the one that launches.
  flow.goOn();
  flow.goOn();
  flow.goOn();
  const SafeOriginOption chosen = *flow.selectedOrigin();
  // Both conditions must hold before the launch, or the opposite results below would prove
  // nothing.
  ASSERT_TRUE(vm->isShowingOnboardingFlow());
  ASSERT_FALSE(vm->engine().hasPlacedHomeBase());

  flow.goOn();

  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->isShowingOnboardingFlow());
  EXPECT_FALSE(vm->onboardingUI().isShowingFlow());
  // The sheet is asked to close exactly once, and the presenter stays on its last step instead of
  // returning to the welcome.
  EXPECT_EQ(dismissed.count(), 1);
  EXPECT_EQ(flow.stepIndex(), 3);
  EXPECT_EQ(vm->onboardingState().selectedOriginOption, chosen);
  EXPECT_NE(vm->currentTutorialStep(), TutorialStep::claimHub);
  // The grid is anchored on the placed base.
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  const HexTile* home = vm->engine().tiles().find(HexCoordinate(0, 0));
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->ownership.ownerID(), GameWorldEngine::localPlayerID);
}

// The base keeps the privacy of the origin it was placed on: the safe
// offset or the exact residence.
struct OnboardingOriginPrivacyTest : OnboardingFlowTest, ::testing::WithParamInterface<const char*> {};

TEST_P(OnboardingOriginPrivacyTest, TheLaunchedBaseKeepsThePrivacyOfItsOrigin) {
  const std::string id = GetParam();
  flow.goOn();
  flow.tapOrigin(indexOf(id));
  // Read from the presenter after the tap, then compared with the placed base, so the flag is
  // followed from the card to the player's record. The check below keeps both parameters honest:
  // only the exact residence may be unsafe.
  const bool privacySafe = flow.selectedOrigin()->isPrivacySafe;
  EXPECT_EQ(privacySafe, id != "safe-origin-exact");
  // From the origin page, the first two calls lead to the playstyle and the summary, and the third
  // places the base.
  flow.goOn();
  flow.goOn();
  flow.goOn();
  ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->localPlayer().isPrivacySafeHomeBase, privacySafe);
}

INSTANTIATE_TEST_SUITE_P(Origins, OnboardingOriginPrivacyTest,
                         ::testing::Values("safe-origin-neighborhood", "safe-origin-exact"));

// Leaving the playstyle step stores the style marked there, so the summary
// names what the world holds; the stored style is never chosen again, which
// would restart its quests.
TEST_F(OnboardingFlowTest, LeavingThePlaystyleStepStoresTheMarkedStyle) {
  flow.goOn();
  flow.goOn();
  ASSERT_EQ(flow.stepIndex(), 2);
  // Nothing is stored yet when the step opens, although the summary row would already read
  // Explorer. The stored value is therefore checked separately from the text.
  ASSERT_EQ(vm->onboardingState().selectedPlaystyle, std::nullopt);
  flow.goOn();
  EXPECT_EQ(vm->onboardingState().selectedPlaystyle, Playstyle::explorer) << "nothing marked: the Explorer on entry";
  EXPECT_EQ(flow.summaryPlaystyleValue(), "Explorer");

  flow.back();
  flow.markPlaystyle(static_cast<int>(Playstyle::strategist));
  flow.goOn();
  EXPECT_EQ(vm->onboardingState().selectedPlaystyle, Playstyle::strategist);
  EXPECT_EQ(flow.summaryPlaystyleValue(), "Strategist");
  // The style must also reach the engine, not just the onboarding state that the summary reads.
  ASSERT_TRUE(vm->engine().playstyleMastery().has_value());
  EXPECT_EQ(vm->engine().playstyleMastery()->playstyle, Playstyle::strategist);

  // The first quest is completed on a copy of the state, which is then put back. It serves as a
  // marker: choosing the style again would restart the quests and lose it.
  OnboardingState progressed = vm->onboardingState();
  progressed.updateQuestProgress(progressed.starterQuests.front().id(), 1);
  vm->modes().setOnboardingState(progressed);
  flow.back();
  flow.markPlaystyle(static_cast<int>(Playstyle::strategist));
  // No playstyle has the value 9, so this must not disturb the Strategist marked just before.
  // Continue then finds the stored style marked and has nothing to send.
  flow.markPlaystyle(9);
  flow.goOn();
  EXPECT_TRUE(vm->onboardingState().starterQuests.front().isCompleted);
}

// Select and Continue send the style as one rule through the dispatcher, the
// value the rules' check takes.
TEST_F(OnboardingFlowTest, SelectAndContinueSendTheCheckedStyleRule) {
  std::vector<LocalRule> reached;
  // The hook is in place before the first step, so the comparison below also shows that leaving
  // the welcome and origin pages sends no such rule.
  vm->dispatcher().onLocalRule = [&](const LocalRule& rule) { reached.push_back(rule); };
  flow.goOn();
  flow.goOn();
  flow.markPlaystyle(static_cast<int>(Playstyle::strategist));
  // The same value is given to the rules' check and compared with what reached the dispatcher, so
  // the two cannot drift apart unnoticed.
  const LocalRule marked = LocalRule::ChooseStartingPlaystyle{Playstyle::strategist};
  EXPECT_TRUE(checkLocalRule(vm->engine(), marked).accepted());
  flow.goOn();
  EXPECT_EQ(reached, std::vector<LocalRule>{marked});

  // Emptied so that the next comparison sees only what the Select button sends. The tap on the
  // card is included, and it must add no rule of its own.
  reached.clear();
  PlaystyleSelectionPresenter playstyle;
  playstyle.setViewModel(vm.get());
  playstyle.tapCard(static_cast<int>(Playstyle::builder));
  playstyle.confirm();
  EXPECT_EQ(reached, std::vector<LocalRule>{LocalRule::ChooseStartingPlaystyle{Playstyle::builder}});
  // The hook refers to a list that ends with this test body, while the view model belongs to the
  // fixture and lives longer.
  vm->dispatcher().onLocalRule = nullptr;
}

// Step and marked card belong to the presenter. The first one has moved to step 2 and handed over
// the plaza, yet a second presenter on the same view model must begin at step 0 with the
// recommended card.
TEST_F(OnboardingFlowTest, ANewPresentationStartsOverAtTheWelcomeWithAFreshPreselection) {
  flow.goOn();
  flow.tapOrigin(indexOf("safe-origin-plaza"));
  flow.goOn();
  OnboardingFlowPresenter again;
  again.setViewModel(vm.get());
  EXPECT_EQ(again.stepIndex(), 0);
  EXPECT_EQ(again.selectedOriginID(), "safe-origin-neighborhood");
}

// The style is stored through another presenter, and the sheet is never refreshed by hand, so its
// summary has to follow the view model.
TEST_F(OnboardingFlowTest, TheSummaryFollowsAPlaystyleStoredWhileTheSheetIsOpen) {
  PlaystyleSelectionPresenter playstyle;
  playstyle.setViewModel(vm.get());
  playstyle.tapCard(static_cast<int>(Playstyle::builder));
  playstyle.confirm();
  EXPECT_EQ(flow.summaryPlaystyleValue(), "Builder");
  EXPECT_EQ(flow.summaryPlaystyleSymbol(), "hammer.fill");
}

// The presenter is not attached in a SetUp, because one test has to store a style before the
// presenter first sees the view model.
struct PlaystyleSelectionTest : ModesTest {
  PlaystyleSelectionPresenter selection;
  QVariantMap card(int i) const { return selection.cards().at(i).toMap(); }
};

// The cards follow the order of the enum, which lets a card's position serve as its playstyle
// value in taps.
TEST_F(PlaystyleSelectionTest, NoStoredChoiceMarksExplorerAndTheCardsComeInCaseOrder) {
  selection.setViewModel(vm.get());
  EXPECT_EQ(selection.selected(), Playstyle::explorer);
  EXPECT_EQ(selection.selectLabel(), "Select Explorer");
  ASSERT_EQ(selection.cards().size(), 3);
  EXPECT_EQ(card(0)["name"].toString(), "Explorer");
  EXPECT_EQ(card(1)["badge"].toString(), "Master Architect");
  EXPECT_EQ(card(2)["tagline"].toString(), "Tactician & Diplomat");
  EXPECT_EQ(card(0)["accent"].value<QColor>(), QColor(16, 185, 129));
  EXPECT_EQ(card(2)["goals"].toStringList().size(), 3);
  EXPECT_TRUE(card(0)["selected"].toBool());
}

TEST_F(PlaystyleSelectionTest, AStoredChoiceIsMarkedAndATapStoresNothingUntilSelect) {
  // Stored before the presenter is attached, so the initial mark comes from the view model and not
  // from the Explorer default.
  vm->modes().selectPlaystyle(Playstyle::strategist);
  selection.setViewModel(vm.get());
  QSignalSpy reported(&selection, &PlaystyleSelectionPresenter::playstyleSelected);
  EXPECT_EQ(selection.selectLabel(), "Select Strategist");

  // The tap changes only the presenter's mark and button label. The stored style and the signal
  // wait for confirm, so a player can look at the cards freely.
  selection.tapCard(static_cast<int>(Playstyle::builder));
  EXPECT_EQ(selection.selectLabel(), "Select Builder");
  EXPECT_EQ(vm->selectedPlaystyle(), Playstyle::strategist);
  EXPECT_EQ(reported.count(), 0);

  selection.confirm();
  EXPECT_EQ(vm->selectedPlaystyle(), Playstyle::builder);
  EXPECT_EQ(vm->statusBanner(), "Selected Builder • Architect & Harvester");
  ASSERT_EQ(reported.count(), 1);
  // The signal carries the style as its integer value, the same form in which taps arrive.
  EXPECT_EQ(reported.front().front().toInt(), static_cast<int>(Playstyle::builder));

  // A choice stored from elsewhere leaves the mark where the player put it.
  vm->modes().selectPlaystyle(Playstyle::explorer);
  EXPECT_EQ(selection.selected(), Playstyle::builder);
  // There are three cards, so position 7 is ignored and the Builder stays marked.
  selection.tapCard(7);
  EXPECT_EQ(selection.selected(), Playstyle::builder);
}

}  // namespace
}  // namespace tilora::app
