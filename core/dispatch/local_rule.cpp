/*
 * Carries out one local rule by visiting its variant value and calling the matching engine
 * operation. Refusals leave as GameEngineError, and nothing is undone here: the caller holds the
 * snapshot to restore.
 */
#include "core/dispatch/local_rule.hpp"

#include "core/commands/game_engine_error.hpp"
#include "core/model/quests.hpp"

namespace tilora {

namespace {

struct Apply {
  GameWorldEngine& world;

  LocalRuleResult operator()(const LocalRule::RespawnWipedPlayer& rule) const {
    world.respawnWipedPlayer(rule.playerID, rule.at);
    return {};
  }
  LocalRuleResult operator()(const LocalRule::ClaimQuest& rule) const {
    // Checked first so that an unknown player is told apart from a quest with nothing to claim.
    if (!world.players().contains(rule.playerID)) throw GameEngineError(GameEngineError::UnknownPlayer{});
    std::optional<RegionalQuestClaimResult> claim = world.claimCompletedQuest(rule.questID, rule.playerID);
    if (!claim) throw GameEngineError(GameEngineError::NothingToClaim{});
    return LocalRuleResult{std::move(claim)};
  }
  LocalRuleResult operator()(const LocalRule::ActivatePlaystyle& rule) const {
    world.selectPlaystyle(rule.style);
    return {};
  }
  LocalRuleResult operator()(const LocalRule::ChooseStartingPlaystyle& rule) const {
    // Edits a copy and writes it back whole, so onboarding fields other than these two keep their
    // values.
    OnboardingState onboarding = world.onboardingState();
    onboarding.selectedPlaystyle = rule.style;
    onboarding.starterQuests = initialStarterQuests(rule.style);
    world.setOnboardingState(std::move(onboarding));
    return {};
  }
  LocalRuleResult operator()(const LocalRule::AcceptResourceTrade& rule) const {
    // The expiry moment itself already counts as expired; an offer without one never lapses.
    if (rule.expiresAt && world.clock().now() >= *rule.expiresAt) {
      throw GameEngineError(GameEngineError::TradeOfferExpired{rule.partnerID});
    }
    // Runs before the relation changes, so a trade that throws opens no dealings.
    world.executeResourceBundleTrade(rule.giving, rule.receiving, rule.partnerID, rule.playerID);
    // Trading with a faction the player has no dealings with opens them.
    if (world.knownRelationFactionIDs().contains(rule.partnerID) &&
        world.diplomaticRelation(rule.playerID, rule.partnerID) == DiplomaticRelation::neutral) {
      world.setDiplomaticRelation(DiplomaticRelation::tradePartner, rule.playerID, rule.partnerID);
    }
    return {};
  }
};

}  // namespace

std::optional<HexCoordinate> LocalRule::targetCoordinate() const {
  if (const auto* respawn = as<RespawnWipedPlayer>()) return respawn->at;
  return std::nullopt;
}

LocalRuleResult applyLocalRule(const LocalRule& rule, GameWorldEngine& world) {
  // A finished session refuses every rule with its own stored error, before the world is touched.
  if (const auto& finished = world.finishedSession()) throw GameEngineError(*finished);
  return std::visit(Apply{world}, rule.value);
}

}  // namespace tilora
