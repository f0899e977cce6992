#pragma once
// The objectives overlay's two actions: paying out a completed quest and
// choosing the playstyle whose mastery grows. Neither travels as a command:
// both are local rules (core/dispatch/local_rule.hpp) submitted through the
// dispatcher; each then announces itself, redraws and saves.
#include <cstdint>
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_context.hpp"
#include "core/dispatch/local_rule.hpp"
#include "core/engine/regional_quest_claim_result.hpp"
#include "core/model/playstyle.hpp"

namespace tilora::app {

class ProgressionCommands {
 public:
  explicit ProgressionCommands(CommandContext& context) : context_(context) {}

  // The claim's result; none when nothing was paid out (then nothing else
  // happens either).
  std::optional<RegionalQuestClaimResult> claimQuest(const std::string& questID);
  // Submits exactly `claim` (the value `checkClaim` tried).
  std::optional<RegionalQuestClaimResult> submitClaim(const LocalRule::ClaimQuest& claim);
  // The local player's claim of the quest: the value a screen checks and
  // its Claim sends.
  static LocalRule::ClaimQuest questClaim(const std::string& questID);
  // `styleName` is the name the banner shows. Chosen again when already
  // active: announced and saved all the same. The mastery tier after it.
  std::int64_t activatePlaystyle(Playstyle style, const std::string& styleName);
  // The style marked in onboarding, with its starter quests; shows nothing.
  // False when it was not taken (a fault inside it, shown by the guard).
  bool chooseStartingPlaystyle(Playstyle style);

  // The banner after a paid claim.
  static std::string questClaimBanner(const RegionalQuestClaimResult& result);

 private:
  void finish(const std::string& banner);

  CommandContext& context_;
};

}  // namespace tilora::app
