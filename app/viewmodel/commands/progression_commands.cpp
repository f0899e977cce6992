// Quest claims and playstyle choices; see progression_commands.hpp.
#include "app/viewmodel/commands/progression_commands.hpp"

namespace tilora::app {

std::string ProgressionCommands::questClaimBanner(const RegionalQuestClaimResult& result) {
  const std::string payout =
      " +" + std::to_string(result.lrAwarded) + " LR & +" + std::to_string(result.xpAwarded) + " XP";
  if (result.previousTier < result.newTier) {
    return "\U0001F31F Mastery Tier " + std::to_string(result.newTier) + " Unlocked!" + payout;
  }
  return "\U0001F3C6 " + result.title + " Claimed!" + payout;
}

std::optional<RegionalQuestClaimResult> ProgressionCommands::claimQuest(const std::string& questID) {
  std::optional<RegionalQuestClaimResult> result;
  (void)context_.applyDirectRule(
      [&](GameWorldEngine& engine) { result = engine.claimCompletedQuest(questID, CommandContext::localPlayerID()); },
      std::nullopt);
  if (!result) return std::nullopt;
  context_.host().haptics().triggerClaimWild();
  finish(questClaimBanner(*result));
  return result;
}

std::int64_t ProgressionCommands::activatePlaystyle(Playstyle style, const std::string& styleName) {
  context_.genericPulse();
  (void)context_.applyDirectRule([&](GameWorldEngine& engine) { engine.selectPlaystyle(style); }, std::nullopt);
  const std::optional<PlaystyleMasteryState>& mastery = context_.reading().playstyleMastery();
  const std::int64_t tier = mastery ? mastery->tier : 1;
  finish("Activated " + styleName + " Mastery \u2022 Tier " + std::to_string(tier));
  return tier;
}

void ProgressionCommands::finish(const std::string& banner) {
  context_.showStatusBanner(banner);
  context_.core().bumpStateVersion();
  context_.saveWorldSnapshot();
}

}  // namespace tilora::app
