#pragma once
// The objectives overlay's two actions: paying out a completed quest and
// choosing the playstyle whose mastery grows. Neither is an action of the
// rules' table, so both run as rules against a pre-command snapshot; each
// then announces itself, redraws and saves like every other command.
#include <cstdint>
#include <optional>
#include <string>

#include "app/viewmodel/commands/command_context.hpp"
#include "core/engine/regional_quest_claim_result.hpp"
#include "core/model/playstyle.hpp"

namespace tilora::app {

class ProgressionCommands {
 public:
  explicit ProgressionCommands(CommandContext& context) : context_(context) {}

  // The claim's result; none when nothing was paid out (then nothing else
  // happens either).
  std::optional<RegionalQuestClaimResult> claimQuest(const std::string& questID);
  // `styleName` is the name the banner shows. Chosen again when already
  // active: announced and saved all the same. The mastery tier after it.
  std::int64_t activatePlaystyle(Playstyle style, const std::string& styleName);

  // The banner after a paid claim.
  static std::string questClaimBanner(const RegionalQuestClaimResult& result);

 private:
  void finish(const std::string& banner);

  CommandContext& context_;
};

}  // namespace tilora::app
