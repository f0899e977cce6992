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

// The LR a ranged unit's shot from `source` commits: a volley pays from the
// reserve instead (0), every other kind fires all of the tile's LR but 1.
std::int64_t shotCommitFrom(const GameWorldEngine& world, HexCoordinate source, RangedAttackKind kind);

// A ranged unit's aim, offered where it could fire now: the check is the shot
// at the first target in range (shielded tiles are out of range); with none in
// range the shot is aimed at the unit's own tile, which the rules turn down
// for the shot's cost first and for the target after it. The shot commits
// `commit` (at least 1) where one is named, else `shotCommitFrom`; a volley
// always 0.
CommandOffer aimOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                      RangedAttackKind kind, std::optional<std::int64_t> commit = std::nullopt);

// The aimed shot at `target`, committing as `aimOffer` does; its preview is
// what the shot would do there (the LR struck off, a capture, the hexes a
// beam or a splash also strikes).
CommandOffer aimedShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                            HexCoordinate target, RangedAttackKind kind,
                            std::optional<std::int64_t> commit = std::nullopt);

// The claim of a wild `target` from `source`.
CommandOffer claimOffer(const GameWorldEngine& world, const std::string& playerID, std::optional<HexCoordinate> source,
                        HexCoordinate target);
// `lr` from the reserve into one's own `tile`.
CommandOffer reinforceOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate tile,
                            std::int64_t lr);

// One LR into `source`, offered where the rules refuse the move from it onto
// `target` for want of power on the source; none otherwise.
std::optional<CommandOffer> growSourceOffer(const GameWorldEngine& world, const std::string& playerID,
                                            HexCoordinate source, HexCoordinate target);

// What the primary key does on `target`, `source` being the attack source
// chosen for it:
//  - one's own tile: its structure one tier up where the rules take that,
//    else 1 LR poured in;
//  - a coalition ally's: 1 LR of help, from the source or the reserve;
//  - a pact or trade partner's: nothing (no command, no refusal);
//  - anyone else's: the attack (none without a source), or, refused for want
//    of power on the source, 1 LR into the source;
//  - a wild tile: the claim, or, refused so, 1 LR into the source.
CommandOffer primaryTileOffer(const GameWorldEngine& world, const std::string& playerID,
                              std::optional<HexCoordinate> source, HexCoordinate target);

// What dropping a drag from `source` on `target` sends: `shot`'s shot when
// the unit has the target in direct range, else the move the rules read (a
// claim, a transfer, help for an ally, the attack with the declaration of war
// it waits for). A move they refuse sends nothing: no command, their refusal.
CommandOffer dropOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                       HexCoordinate target, std::optional<RangedAttackKind> shot);

// Moving the player's home base onto `target`, offered on the player's own
// tiles other than the home base that are not under siege; none elsewhere.
// The cooldown between moves is the device's to keep, not checked here.
std::optional<CommandOffer> relocationOffer(const GameWorldEngine& world, const std::string& playerID,
                                            HexCoordinate target, bool isPrivacySafe);

// A ranged unit's shot without an aim, committing `shotCommitFrom`.
CommandOffer directShotOffer(const GameWorldEngine& world, const std::string& playerID, HexCoordinate source,
                             HexCoordinate target, RangedAttackKind kind);

}  // namespace tilora
