#pragma once
// What a move from one tile onto a neighbouring tile would be, and whether the
// rules would take it. The move rule reads it before it acts, and the board's
// markers, taps, drags, keys and the tile card read the same answer, so none of
// them keeps a rule of its own about what a move means.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/json.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

enum class MoveIntentKind { none, claim, transfer, allyHelp, attack };

template <>
struct EnumTraits<MoveIntentKind> {
  static constexpr std::string_view typeName = "MoveIntentKind";
  static constexpr RawValueCase<MoveIntentKind> cases[] = {
      {MoveIntentKind::none, "none"},         {MoveIntentKind::claim, "claim"},
      {MoveIntentKind::transfer, "transfer"}, {MoveIntentKind::allyHelp, "allyHelp"},
      {MoveIntentKind::attack, "attack"},
  };
};

struct MoveIntent {
  HexCoordinate from;
  HexCoordinate to;
  // By what stands on the target; none when there is no move to make (the
  // tiles are not neighbours, the source is not the player's, or an own full
  // target with no unit to take in).
  MoveIntentKind kind = MoveIntentKind::none;
  // The first refusal the rules would give; absent when they take the move.
  std::optional<GameEngineError> refusal;
  // Claim: the LR the claimed tile starts with; transfer and ally help: the LR
  // that arrives; attack: the LR committed.
  std::int64_t movedLR = 0;
  // A transfer takes the source's unit along.
  bool unitMoves = false;
  // An attack on a neutral owner that the rules refuse only for want of a
  // declared war: once war is declared they would take it.
  bool awaitsWarDeclaration = false;

  bool accepted() const { return kind != MoveIntentKind::none && !refusal.has_value(); }
  // Refused for want of power on the source: growing it is the way on.
  bool sourceTooWeak() const {
    return refusal && std::holds_alternative<GameEngineError::InsufficientSourceTileLR>(refusal->value());
  }
  // The command that carries the move out (for an attack awaiting war, once
  // war is declared); none without a move. A refused move still names its
  // command, which the rules refuse too, except a gift to a besieged ally's
  // tile: only the move holds that siege rule, so read `accepted` first.
  std::optional<GameAction> action(const std::string& playerID) const;

  bool operator==(const MoveIntent&) const = default;
};

}  // namespace tilora
