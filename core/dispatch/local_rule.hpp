#pragma once
// The player's asks that are rules of the world but never travel to the
// authority as commands: the respawn of a wiped-out player, a quest's claim,
// the choice of playstyle and the acceptance of an offered resource trade.
// Each is a plain value like a GameAction, and `applyLocalRule` is its one
// procedure: the check runs it on a trial copy (`checkLocalRule`), the
// dispatcher runs it on the world (`GameActionDispatcher::applyLocalRule`).
// They stay out of GameAction because that is the wire's list of commands,
// and the authority accepts none of these.
#include <optional>
#include <string>
#include <variant>

#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/regional_quest_claim_result.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/playstyle.hpp"
#include "core/model/resources.hpp"

namespace tilora {

struct LocalRule {
  // A player who lost every tile starts again on a wild tile.
  struct RespawnWipedPlayer {
    std::string playerID;
    HexCoordinate at;
    bool operator==(const RespawnWipedPlayer&) const = default;
  };
  // The reward of a completed regional or starter quest.
  struct ClaimQuest {
    std::string playerID;
    std::string questID;
    bool operator==(const ClaimQuest&) const = default;
  };
  // The local player's mastery style (objectives, profile).
  struct ActivatePlaystyle {
    Playstyle style;
    bool operator==(const ActivatePlaystyle&) const = default;
  };
  // The style marked in onboarding: the choice and its starter quests only.
  struct ChooseStartingPlaystyle {
    Playstyle style;
    bool operator==(const ChooseStartingPlaystyle&) const = default;
  };
  // A partner's offered exchange, accepted: the player gives `giving` and
  // receives `receiving`; a known neutral partner becomes a trade partner.
  // An offer is refused from its expiry on, read off the world's clock.
  struct AcceptResourceTrade {
    std::string playerID;
    std::string partnerID;
    ResourceBundle giving;
    ResourceBundle receiving;
    std::optional<Date> expiresAt = std::nullopt;
    bool operator==(const AcceptResourceTrade&) const = default;
  };

  using Variant =
      std::variant<RespawnWipedPlayer, ClaimQuest, ActivatePlaystyle, ChooseStartingPlaystyle, AcceptResourceTrade>;

  template <class Case>
    requires(!std::is_same_v<std::decay_t<Case>, LocalRule> && std::is_constructible_v<Variant, Case &&>)
  LocalRule(Case&& rule) : value(std::forward<Case>(rule)) {}  // NOLINT(google-explicit-constructor)

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }
  // The tile the rule acts on, when it has one.
  std::optional<HexCoordinate> targetCoordinate() const;

  bool operator==(const LocalRule&) const = default;

  Variant value;
};

// What applying a rule gave that its caller reports.
struct LocalRuleResult {
  std::optional<RegionalQuestClaimResult> questClaim;
};

// Applies the rule to `world` or throws the rules' refusal (GameEngineError).
// The world may be part changed when it throws: callers run it on a copy or
// under a snapshot.
LocalRuleResult applyLocalRule(const LocalRule& rule, GameWorldEngine& world);

}  // namespace tilora
