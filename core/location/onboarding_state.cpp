/*
 * Applies the steps of a player's first run to one saved state. Choosing a playstyle fills the
 * quest list, progress counts complete its quests, and a claim hands out each completed quest's
 * reward once. Onboarding ends either through the tutorial's last step or by skipping, and only a
 * reset or a load can clear that flag again.
 */
#include "core/location/onboarding_state.hpp"

#include <algorithm>

namespace tilora {

void OnboardingState::selectPlaystyle(Playstyle playstyle) {
  selectedPlaystyle = playstyle;
  starterQuests = initialStarterQuests(playstyle);
}

void OnboardingState::selectSafeOrigin(SafeOriginOption option) { selectedOriginOption = std::move(option); }

void OnboardingState::completeTutorialStep(TutorialStep step) {
  tutorial.completeStep(step);
  if (tutorial.currentStep == TutorialStep::completed) hasCompletedOnboarding = true;
}

void OnboardingState::skipOnboarding() {
  tutorial.skipTutorial();
  hasCompletedOnboarding = true;
  hasDismissedWelcome = true;
  // An existing choice is left alone because selecting it again would replace the quests and lose
  // their progress.
  if (!selectedPlaystyle) selectPlaystyle(Playstyle::explorer);
}

// Returns null for an unknown id and the first match for a duplicate one. The pointer refers into
// starterQuests and must not be kept across a call that replaces the list.
StarterQuest* OnboardingState::quest(const std::string& questID) {
  auto it = std::find_if(starterQuests.begin(), starterQuests.end(),
                         [&](const StarterQuest& q) { return q.id() == questID; });
  return it == starterQuests.end() ? nullptr : &*it;
}

void OnboardingState::updateQuestProgress(const std::string& questID, std::int64_t count) {
  StarterQuest* found = quest(questID);
  if (!found) return;
  // With a target of 3, a count of 5 stores 3 and completes the quest; a later count of 1 lowers
  // the progress to 1 but leaves it completed.
  const std::int64_t c = std::max<std::int64_t>(count, 0);
  found->currentProgress = std::min(c, found->targetCount);
  if (c >= found->targetCount) found->isCompleted = true;
}

std::optional<OnboardingQuestReward> OnboardingState::claimQuestReward(const std::string& questID) {
  StarterQuest* found = quest(questID);
  if (!found || !found->isCompleted || found->isClaimed) return std::nullopt;
  // Set before the reward is returned, so a second claim yields nullopt, just as an unknown or
  // unfinished quest does.
  found->isClaimed = true;
  return OnboardingQuestReward{found->rewardLR(), found->rewardResources()};
}

void OnboardingState::reset() { *this = OnboardingState(); }

Json OnboardingState::toJson() const {
  Json j = Json::object();
  json::put(j, "hasCompletedOnboarding", hasCompletedOnboarding);
  json::put(j, "selectedPlaystyle", selectedPlaystyle);
  json::put(j, "selectedOriginOption", selectedOriginOption);
  json::put(j, "tutorial", tutorial);
  json::put(j, "starterQuests", starterQuests);
  json::put(j, "hasDismissedWelcome", hasDismissedWelcome);
  return j;
}

OnboardingState OnboardingState::fromJson(const Json& j) {
  json::requireObject(j, "OnboardingState");
  OnboardingState state;
  state.hasCompletedOnboarding = json::require<bool>(j, "hasCompletedOnboarding");
  state.selectedPlaystyle = json::optional<Playstyle>(j, "selectedPlaystyle");
  state.selectedOriginOption = json::optional<SafeOriginOption>(j, "selectedOriginOption");
  state.tutorial = json::require<TutorialStateMachine>(j, "tutorial");
  // Read directly, not rebuilt through selectPlaystyle, which would discard saved progress and
  // claims.
  state.starterQuests = json::require<std::vector<StarterQuest>>(j, "starterQuests");
  state.hasDismissedWelcome = json::require<bool>(j, "hasDismissedWelcome");
  return state;
}

}  // namespace tilora
