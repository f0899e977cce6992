// Quest claims and playstyle choices; see progression_commands.hpp.
#include "app/viewmodel/commands/progression_commands.hpp"

namespace tilora::app {

// Submits quest claims and playstyle choices as local rules through the shared command context and
// turns their outcomes into feedback. A claim goes from questClaim to submitClaim, and only a paid
// one reaches the haptics and finish, which shows the banner, bumps the state version and saves.
// Activating a playstyle ends in finish as well, while the starting choice only reports
// acceptance.
std::string ProgressionCommands::questClaimBanner(const RegionalQuestClaimResult& result) {
  const std::string payout =
      " +" + std::to_string(result.lrAwarded) + " LR & +" + std::to_string(result.xpAwarded) + " XP";
  // Going from tier 1 to 2 with 500 LR and 200 XP reads "Mastery Tier 2 Unlocked! +500 LR & +200
  // XP" and leaves out the quest's title.
  if (result.previousTier < result.newTier) {
    return "\U0001F31F Mastery Tier " + std::to_string(result.newTier) + " Unlocked!" + payout;
  }
  return "\U0001F3C6 " + result.title + " Claimed!" + payout;
}

std::optional<RegionalQuestClaimResult> ProgressionCommands::claimQuest(const std::string& questID) {
  return submitClaim(questClaim(questID));
}

std::optional<RegionalQuestClaimResult> ProgressionCommands::submitClaim(const LocalRule::ClaimQuest& claim) {
  const RuleOutcome outcome = context_.submitRule(claim);
  // Acceptance is tested first because the result is dereferenced next; an accepted rule without a
  // claim result also counts as nothing paid.
  if (!outcome.accepted() || !outcome.result->questClaim) return std::nullopt;
  const RegionalQuestClaimResult& result = *outcome.result->questClaim;
  context_.host().haptics().triggerClaimWild();
  finish(questClaimBanner(result));
  return result;
}

LocalRule::ClaimQuest ProgressionCommands::questClaim(const std::string& questID) {
  return LocalRule::ClaimQuest{CommandContext::localPlayerID(), questID};
}

std::int64_t ProgressionCommands::activatePlaystyle(Playstyle style, const std::string& styleName) {
  context_.genericPulse();
  // The choice is never refused; a fault inside it is shown by the guard.
  (void)context_.submitRule(LocalRule::ActivatePlaystyle{style});
  const std::optional<PlaystyleMasteryState>& mastery = context_.reading().playstyleMastery();
  // Read after the rule ran, so the banner shows the resulting tier, or 1 when no mastery state
  // exists.
  const std::int64_t tier = mastery ? mastery->tier : 1;
  finish("Activated " + styleName + " Mastery \u2022 Tier " + std::to_string(tier));
  return tier;
}

bool ProgressionCommands::chooseStartingPlaystyle(Playstyle style) {
  return context_.submitRule(LocalRule::ChooseStartingPlaystyle{style}).accepted();
}

void ProgressionCommands::finish(const std::string& banner) {
  context_.showStatusBanner(banner);
  context_.core().bumpStateVersion();
  context_.saveWorldSnapshot();
}

}  // namespace tilora::app
