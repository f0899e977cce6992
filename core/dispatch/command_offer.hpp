#pragma once
// The actions a screen may offer, each worked out once: the command itself
// (kind, player, source, target, amount), the declaration of war it needs
// first, and the dispatcher's check of both. A screen words the check and
// sends the command; it decides none of it, so what it shows, what it sends
// and what the rules answer are one value.
#include <optional>
#include <string>

#include "core/commands/game_action.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora {

struct CommandOffer {
  // None when there is nothing to send: an attack with no own tile to come from.
  std::optional<GameAction> command;
  // The declaration of war the command waits for.
  std::optional<GameAction> firstCommand;
  // Of both together; without a command, the rules' refusal of the move.
  CommandCheck check;
  // War is declared first on this target's owner, from whichever tile the
  // attack comes.
  bool needsWar = false;

  bool accepted() const { return command.has_value() && check.accepted(); }

  bool operator==(const CommandOffer&) const = default;
};

// A melee attack from `source` (none: no own neighbour to strike from). It
// commits all of the source's LR but 1, at least 1, and declares war first
// on an owner the player is not at war with; raiders are enemies already.
CommandOffer attackOffer(const GameWorldEngine& world, const std::string& playerID,
                         std::optional<HexCoordinate> source, HexCoordinate target);
// The LR that attack commits, without checking it.
std::int64_t attackCommitFrom(const GameWorldEngine& world, HexCoordinate source);

// A ranged unit's shot without an aim: a volley pays from the reserve, every
// other kind fires all of the tile's LR but 1.
CommandOffer directShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                             HexCoordinate target, RangedAttackKind kind);

}  // namespace tilora
