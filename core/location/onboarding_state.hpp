#pragma once
// The local player's first-run progress, saved with the world.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/json.hpp"
#include "core/location/safe_origin_picker.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/quests.hpp"
#include "core/model/resources.hpp"
#include "core/model/starter_tutorial.hpp"

namespace tilora {

struct OnboardingQuestReward {
  std::int64_t lr = 0;
  ResourceBundle resources;
  bool operator==(const OnboardingQuestReward&) const = default;
};

struct OnboardingState {
  bool hasCompletedOnboarding = false;
  std::optional<Playstyle> selectedPlaystyle;
  std::optional<SafeOriginOption> selectedOriginOption;
  TutorialStateMachine tutorial;
  // The chosen playstyle's starter quests, in its order.
  std::vector<StarterQuest> starterQuests;
  bool hasDismissedWelcome = false;

  // Takes the playstyle's fresh starter quests; earlier progress is dropped,
  // also for the same playstyle.
  void selectPlaystyle(Playstyle playstyle);
  // Stored as given.
  void selectSafeOrigin(SafeOriginOption option);
  // Finishes onboarding when the tutorial reaches its end.
  void completeTutorialStep(TutorialStep step);
  // Finishes onboarding at once; the explorer playstyle when none was chosen.
  void skipOnboarding();
  // The count replaces the progress (negative counts as 0), capped at the
  // target; completion is never taken back.
  void updateQuestProgress(const std::string& questID, std::int64_t count);
  // Marks a completed, unclaimed quest claimed and returns its reward; the
  // caller pays it out.
  std::optional<OnboardingQuestReward> claimQuestReward(const std::string& questID);
  void reset();

  Json toJson() const;
  static OnboardingState fromJson(const Json& j);

  bool operator==(const OnboardingState&) const = default;

 private:
  StarterQuest* quest(const std::string& questID);
};

}  // namespace tilora
