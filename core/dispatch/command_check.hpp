#pragma once
// Whether the rules would take a command now, why not, and what it would do,
// asked without changing the world. The command runs on the dispatcher's own
// path (the rule and its event derivation) against a trial copy of the world,
// so the answer is the dispatcher's by construction: a screen that greys,
// explains or previews an action from this check cannot disagree with what
// running it does.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/game_action.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/dispatch/local_rule.hpp"
#include "core/engine/combat_odds.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

struct CommandPreview {
  // Where the command applies and where it starts from, when it has them.
  std::optional<HexCoordinate> target;
  std::optional<HexCoordinate> source;
  // Reserve LR the actor pays (negative when the command pays out).
  std::int64_t reserveLRCost = 0;
  // LR on the target and source tiles after the command, less before. A
  // fight in a trial draws an even roll, so these are one outcome of it;
  // `odds` is the forecast.
  std::int64_t targetLRChange = 0;
  std::int64_t sourceLRChange = 0;
  // A melee attack's forecast for the LR it commits.
  std::optional<CombatOddsPreview> odds;
  // The target has another owner afterwards (taken, or struck back to wild).
  bool targetChangesHands = false;
  // A ranged shot's hexes that lose LR to it besides the target.
  std::vector<HexCoordinate> alsoStruck;

  bool operator==(const CommandPreview&) const = default;
};

struct CommandCheck {
  // The refusal the dispatcher would give; absent when it takes the command.
  std::optional<GameEngineError> refusal;
  // Filled only for an accepted command.
  CommandPreview preview;

  bool accepted() const { return !refusal.has_value(); }
  // The refusal's sentence; empty when accepted.
  std::string refusalText() const { return refusal ? refusal->description() : std::string(); }

  bool operator==(const CommandCheck&) const = default;
};

// Any failure other than a refusal (a fault inside a rule) propagates, as
// it would from the dispatcher.
CommandCheck checkCommand(const GameWorldEngine& world, const GameAction& action);
// The same once `first` has been taken (the declaration of war an attack on a
// neutral owner asks for); a refusal of `first` is the answer. The preview
// counts both.
CommandCheck checkCommand(const GameWorldEngine& world, const GameAction& first, const GameAction& action);
// The same question for a rule that never travels as a command: the rule's
// own procedure (`applyLocalRule`, as the dispatcher runs it) on a trial copy.
CommandCheck checkLocalRule(const GameWorldEngine& world, const LocalRule& rule);
// The respawn of a wiped-out player at `at`.
CommandCheck checkRespawn(const GameWorldEngine& world, const std::string& playerID, HexCoordinate at);

}  // namespace tilora
