#pragma once
// What a one-off resource swap with another faction would give, and whether
// the rules would take it. The swap rule reads it before it acts, and the
// dashboard's swap drawer reads the same answer for its button and reason.
#include <cstdint>
#include <optional>

#include "core/commands/game_engine_error.hpp"

namespace tilora {

struct ResourceSwapIntent {
  // What the player would receive: the count asked for, cut to what the
  // partner holds once the offer has reached it.
  std::int64_t received = 0;
  // The first refusal the rules would give; absent when they take the swap.
  std::optional<GameEngineError> refusal;

  bool accepted() const { return !refusal.has_value(); }
  bool operator==(const ResourceSwapIntent&) const = default;
};

}  // namespace tilora
