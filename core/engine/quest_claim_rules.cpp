// Claiming quest rewards: a completed regional quest of the world-wide list,
// or one of the local player's onboarding starter quests, through one call.
// The reward goes straight into the reserve, past the vault cap.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Starter quests pay this much XP whatever their own record says.
constexpr std::int64_t starterQuestXP = 50;

// With title "Scout", 10 LR and 50 XP the line ends "Scout! Claimed +10 Reserve LR (+50 XP)."
std::string claimLine(std::string_view prefix, const std::string& title, std::int64_t lr, std::int64_t xp) {
  std::string line(prefix);
  line.append(title);
  line.append("! Claimed +");
  line.append(std::to_string(lr));
  line.append(" Reserve LR (+");
  line.append(std::to_string(xp));
  line.append(" XP).");
  return line;
}

}  // namespace

// Searches the world-wide list first and the starter quests second. An id found in the first list
// is settled there, so a refusal does not fall through to a starter quest with the same id.
// Refusals return an empty result, not an error.
std::optional<RegionalQuestClaimResult> GameWorldEngine::claimCompletedQuest(const std::string& questID,
                                                                             const std::string& playerID) {
  noteChange();
  auto playerIt = players_.find(playerID);
  if (playerIt == players_.end()) return std::nullopt;
  const bool isLocal = playerID == localPlayerID;

  auto quest = std::find_if(activeQuests_.begin(), activeQuests_.end(),
                            [&questID](const RegionalQuest& q) { return q.id() == questID; });
  if (quest != activeQuests_.end()) {
    if (!quest->isCompleted || quest->isClaimed) return std::nullopt;
    // The flag belongs to the quest, not to a player: while it is set, no other player can claim
    // this quest either. It is set before paying, so a repeated call stops at the check above.
    quest->isClaimed = true;
    playerIt->second.lrBalance += quest->rewardLR();
    // Indexing creates a resource entry for a player who has none; the test avoids that for an
    // empty reward.
    if (!quest->rewardResources().isEmpty()) playerResources_[playerID].add(quest->rewardResources());
    // Taken before the award so the result can show a rise. No mastery counts as tier 1, matching
    // the one created below.
    const std::int64_t previousTier = playstyleMastery_ ? playstyleMastery_->tier : 1;
    // The engine holds a single mastery, the local player's, so another player's claim leaves it
    // alone and both tiers in the result are equal.
    if (isLocal) {
      if (!playstyleMastery_) {
        playstyleMastery_ =
            PlaystyleMasteryState(onboardingState_.selectedPlaystyle.value_or(quest->archetype()), 0, 1, 0);
      }
      awardPlaystyleXP(quest->rewardXP(), true);
    }
    const std::int64_t newTier = playstyleMastery_ ? playstyleMastery_->tier : previousTier;
    // Read after the XP award, which may have logged a mastery line first.
    const HexCoordinate home = players_.at(playerID).homeBaseCoordinate;
    emitShardEvent(home.shardID(), home,
                   claimLine("🏆 Quest completed: ", quest->title(), quest->rewardLR(), quest->rewardXP()));
    return RegionalQuestClaimResult{
        quest->id(),  quest->title(), quest->rewardLR(), quest->rewardXP(), quest->rewardResources(),
        previousTier, newTier};
  }

  if (!isLocal) return std::nullopt;
  const auto& starters = onboardingState_.starterQuests;
  auto starter =
      std::find_if(starters.begin(), starters.end(), [&questID](const StarterQuest& q) { return q.id() == questID; });
  if (starter == starters.end()) return std::nullopt;
  // Copied now, because the calls below work on the onboarding state that owns this quest, and the
  // log line and result still need these values.
  const std::string title = starter->title();
  const Playstyle starterStyle = starter->playstyle();

  const std::optional<OnboardingQuestReward> reward = onboardingState_.claimQuestReward(questID);
  // The mastery follows the onboarding choice even when nothing was paid.
  onboardingStateDidChange();
  if (!reward) return std::nullopt;

  players_.at(playerID).lrBalance += reward->lr;
  if (!reward->resources.isEmpty()) playerResources_[playerID].add(reward->resources);
  std::int64_t previousTier = 1;
  if (!playstyleMastery_) {
    playstyleMastery_ = PlaystyleMasteryState(onboardingState_.selectedPlaystyle.value_or(starterStyle), 0, 1, 0);
  } else {
    // Read after the onboarding update, which may have changed the mastery, but before the XP
    // award.
    previousTier = playstyleMastery_->tier;
  }
  awardPlaystyleXP(starterQuestXP, true);
  const std::int64_t newTier = playstyleMastery_->tier;
  const HexCoordinate home = players_.at(playerID).homeBaseCoordinate;
  emitShardEvent(home.shardID(), home, claimLine("🏆 Starter quest completed: ", title, reward->lr, starterQuestXP));
  return RegionalQuestClaimResult{questID, title, reward->lr, starterQuestXP, reward->resources, previousTier, newTier};
}

// Only an unknown player is an error here. A quest that is missing, unfinished or already claimed
// passes silently, as the result is dropped; callers who need to know use claimCompletedQuest.
void GameWorldEngine::claimQuestReward(const std::string& questID, const std::string& playerID) {
  noteChange();
  if (!players_.contains(playerID)) throw GameEngineError(GameEngineError::UnknownPlayer{});
  claimCompletedQuest(questID, playerID);
}

}  // namespace tilora
