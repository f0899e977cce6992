#pragma once
// An entry of the move list: an owned tile and the most useful thing to do
// from it right now.
#include <functional>
#include <string_view>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

enum class ActionableMoveKind { attackRival, expandWild, transferSupply };

template <>
struct EnumTraits<ActionableMoveKind> {
  static constexpr std::string_view typeName = "ActionableMoveKind";
  static constexpr RawValueCase<ActionableMoveKind> cases[] = {
      {ActionableMoveKind::attackRival, "attackRival"},
      {ActionableMoveKind::expandWild, "expandWild"},
      {ActionableMoveKind::transferSupply, "transferSupply"},
  };
};

struct ActionableMoveDescriptor {
  ActionableMoveKind kind;
  HexCoordinate source;
  bool operator==(const ActionableMoveDescriptor&) const = default;
};

}  // namespace tilora

template <>
struct std::hash<tilora::ActionableMoveDescriptor> {
  std::size_t operator()(const tilora::ActionableMoveDescriptor& move) const noexcept {
    std::size_t seed = std::hash<std::string_view>{}(tilora::rawValue(move.kind));
    seed ^= std::hash<tilora::HexCoordinate>{}(move.source) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
  }
};
