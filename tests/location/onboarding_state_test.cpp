/*
 * Drives the onboarding record through its changes: choosing a playstyle and an origin, advancing
 * quests and tutorial steps, claiming rewards, skipping and resetting. Choosing a playstyle fills
 * the starter quests, so tests that use a quest select one first. Finishing the last tutorial step
 * or skipping sets the completion flag on the same record. Whole records are compared with == to
 * show that nothing else changed, and JSON tests cover both optional fields and strict failure.
 */
#include "core/location/onboarding_state.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// Fixed hex, preset and seed make every call return an equal option, so tests can call this again
// for the expected value.
SafeOriginOption someOption() {
  return SafeOriginPicker::defaultSafeOrigin({3, -1}, std::nullopt, HexGridScalePreset::canonical, 77);
}

TEST(OnboardingStateTest, FreshRecordCodesWithoutOptionalKeys) {
  const OnboardingState fresh;
  EXPECT_FALSE(fresh.hasCompletedOnboarding);
  EXPECT_FALSE(fresh.selectedPlaystyle.has_value());
  EXPECT_FALSE(fresh.selectedOriginOption.has_value());
  EXPECT_EQ(fresh.tutorial, TutorialStateMachine());
  EXPECT_TRUE(fresh.starterQuests.empty());
  EXPECT_FALSE(fresh.hasDismissedWelcome);

  const Json j = fresh.toJson();
  // The two optional selections leave no key at all, not even a null. The tutorial step is coded
  // as a number, with 1 for the first step.
  EXPECT_EQ(j, (Json{{"hasCompletedOnboarding", false},
                     {"tutorial", {{"currentStep", 1}, {"completedSteps", Json::array()}}},
                     {"starterQuests", Json::array()},
                     {"hasDismissedWelcome", false}}));
  EXPECT_EQ(OnboardingState::fromJson(json::parse(json::dump(j))), fresh);
}

TEST(OnboardingStateTest, FullRecordRoundTrips) {
  OnboardingState state;
  // The playstyle has to come first: a fresh record has no quests, and starterQuests[0] below
  // would be out of range.
  state.selectPlaystyle(Playstyle::builder);
  state.selectSafeOrigin(someOption());
  state.completeTutorialStep(TutorialStep::claimHub);
  state.updateQuestProgress(state.starterQuests[0].id(), 1);
  const Json j = state.toJson();
  EXPECT_EQ(j["selectedPlaystyle"], "Builder");
  EXPECT_EQ(j["selectedOriginOption"], someOption().toJson());
  EXPECT_EQ(OnboardingState::fromJson(json::parse(json::dump(j))), state);

  // Decoding also accepts an explicit null for either selection and reads it as absent, although
  // encoding omits the key.
  Json nulls = j;
  nulls["selectedPlaystyle"] = nullptr;
  nulls["selectedOriginOption"] = nullptr;
  const OnboardingState read = OnboardingState::fromJson(nulls);
  EXPECT_FALSE(read.selectedPlaystyle.has_value());
  EXPECT_FALSE(read.selectedOriginOption.has_value());
}

TEST(OnboardingStateTest, StrictDecoding) {
  OnboardingState state;
  state.selectPlaystyle(Playstyle::explorer);
  const Json j = state.toJson();
  for (const char* key : {"hasCompletedOnboarding", "tutorial", "starterQuests", "hasDismissedWelcome"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(OnboardingState::fromJson(missing), JsonDecodingError) << key;
  }
  Json badTutorial = j;
  // Step numbers start at 1, so 0 matches no step and must be refused instead of being moved into
  // range.
  badTutorial["tutorial"]["currentStep"] = 0;
  EXPECT_THROW(OnboardingState::fromJson(badTutorial), JsonDecodingError);
  Json badQuest = j;
  badQuest["starterQuests"][0].erase("id");
  EXPECT_THROW(OnboardingState::fromJson(badQuest), JsonDecodingError);
  // An optional value that is present but incomplete is an error; it does not fall back to being
  // absent.
  Json badOption = j;
  badOption["selectedOriginOption"] = Json{{"id", "x"}};
  EXPECT_THROW(OnboardingState::fromJson(badOption), JsonDecodingError);
}

TEST(OnboardingStateTest, SelectingAPlaystyleResetsItsQuests) {
  OnboardingState state;
  state.selectPlaystyle(Playstyle::explorer);
  EXPECT_EQ(state.selectedPlaystyle, Playstyle::explorer);
  EXPECT_EQ(state.starterQuests, initialStarterQuests(Playstyle::explorer));
  // Puts the list out of its initial state, and the ASSERT_NE confirms it. Without that, the reset
  // checked next could pass by doing nothing.
  state.updateQuestProgress(state.starterQuests[1].id(), 2);
  ASSERT_NE(state.starterQuests, initialStarterQuests(Playstyle::explorer));

  // Choosing the same playstyle again also discards progress; there is no shortcut for an
  // unchanged choice.
  state.selectPlaystyle(Playstyle::explorer);
  EXPECT_EQ(state.starterQuests, initialStarterQuests(Playstyle::explorer));
  state.selectPlaystyle(Playstyle::strategist);
  EXPECT_EQ(state.starterQuests, initialStarterQuests(Playstyle::strategist));
}

TEST(OnboardingStateTest, QuestProgress) {
  OnboardingState state;
  state.selectPlaystyle(Playstyle::explorer);
  // This reference into the vector lets later lines see updates made in place. It would dangle if
  // a call replaced the quest list, so no playstyle is selected again in this test.
  StarterQuest& fog = state.starterQuests[1];  // "Unveil the Fog", target 3
  ASSERT_EQ(fog.targetCount, 3);

  state.updateQuestProgress(fog.id(), -5);
  EXPECT_EQ(fog.currentProgress, 0);
  EXPECT_FALSE(fog.isCompleted);

  state.updateQuestProgress(fog.id(), 2);
  EXPECT_EQ(fog.currentProgress, 2);
  state.updateQuestProgress(fog.id(), 1);  // replaces, not adds
  EXPECT_EQ(fog.currentProgress, 1);
  EXPECT_FALSE(fog.isCompleted);

  // Progress is clamped to the range from 0 to the target: -5 gave 0 above, and 9 gives 3 here.
  // Completion sticks, so setting progress back to 0 leaves isCompleted true.
  state.updateQuestProgress(fog.id(), 9);
  EXPECT_EQ(fog.currentProgress, 3);
  EXPECT_TRUE(fog.isCompleted);
  state.updateQuestProgress(fog.id(), 0);
  EXPECT_EQ(fog.currentProgress, 0);
  EXPECT_TRUE(fog.isCompleted);

  // An unknown id changes nothing and does not throw. Ids must match in full, so one trailing
  // space is enough to miss.
  const OnboardingState before = state;
  state.updateQuestProgress("no-such-quest", 3);
  state.updateQuestProgress(std::string(fog.id()).append(" "), 3);
  EXPECT_EQ(state, before);
}

TEST(OnboardingStateTest, ClaimingARewardOnce) {
  OnboardingState state;
  state.selectPlaystyle(Playstyle::builder);
  const StarterQuest quest = state.starterQuests[0];

  // A claim before completion returns nothing and must not mark the quest claimed, or the reward
  // would be lost for later.
  EXPECT_FALSE(state.claimQuestReward(quest.id()).has_value());
  EXPECT_FALSE(state.starterQuests[0].isClaimed);

  state.updateQuestProgress(quest.id(), quest.targetCount);
  const auto reward = state.claimQuestReward(quest.id());
  EXPECT_EQ(reward, (OnboardingQuestReward{quest.rewardLR(), quest.rewardResources()}));
  EXPECT_TRUE(state.starterQuests[0].isClaimed);
  // isClaimed blocks a second payout even though the quest is still complete.
  EXPECT_FALSE(state.claimQuestReward(quest.id()).has_value());
  EXPECT_FALSE(state.claimQuestReward("missing").has_value());
}

TEST(OnboardingStateTest, TutorialCompletionFinishesOnboarding) {
  OnboardingState state;
  state.completeTutorialStep(TutorialStep::buildWatchtower);  // out of order
  EXPECT_FALSE(state.hasCompletedOnboarding);
  EXPECT_EQ(state.tutorial.currentStep, TutorialStep::claimHub);

  // Jumps to the last step by hand. Completing it while it is current ends onboarding even though
  // claimHub was not completed, and the welcome flag stays false, unlike after skipping.
  state.tutorial.currentStep = TutorialStep::buildWatchtower;
  state.completeTutorialStep(TutorialStep::buildWatchtower);
  EXPECT_TRUE(state.hasCompletedOnboarding);
  EXPECT_FALSE(state.hasDismissedWelcome);
  EXPECT_TRUE(state.tutorial.isCompleted());
}

TEST(OnboardingStateTest, SkippingKeepsAChosenPlaystyle) {
  OnboardingState none;
  // With no playstyle chosen, skipping falls back to explorer and hands out its quests, and it
  // marks all five tutorial steps as completed.
  none.skipOnboarding();
  EXPECT_TRUE(none.hasCompletedOnboarding);
  EXPECT_TRUE(none.hasDismissedWelcome);
  EXPECT_TRUE(none.tutorial.isCompleted());
  EXPECT_EQ(none.tutorial.completedSteps.size(), 5u);
  EXPECT_EQ(none.selectedPlaystyle, Playstyle::explorer);
  EXPECT_EQ(none.starterQuests, initialStarterQuests(Playstyle::explorer));

  OnboardingState builder;
  builder.selectPlaystyle(Playstyle::builder);
  // Progress on one quest makes the list differ from a newly made one, so the comparison after
  // skipping would catch a reset.
  builder.updateQuestProgress(builder.starterQuests[2].id(), 1);
  const auto quests = builder.starterQuests;
  builder.skipOnboarding();
  EXPECT_EQ(builder.selectedPlaystyle, Playstyle::builder);
  EXPECT_EQ(builder.starterQuests, quests);
}

TEST(OnboardingStateTest, SafeOriginAndReset) {
  OnboardingState state;
  SafeOriginOption odd = someOption();
  odd.offsetDistanceMeters = -3;  // stored without any test
  state.selectSafeOrigin(odd);
  EXPECT_EQ(state.selectedOriginOption, odd);
  state.selectSafeOrigin(someOption());
  EXPECT_EQ(state.selectedOriginOption, someOption());

  // Changes selections, quests, tutorial and flags first, so the reset has to clear them all to
  // equal a new record.
  state.selectPlaystyle(Playstyle::strategist);
  state.skipOnboarding();
  state.reset();
  EXPECT_EQ(state, OnboardingState());
}

}  // namespace
}  // namespace tilora
