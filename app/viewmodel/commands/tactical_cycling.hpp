#pragma once
// Helping the player find something to do: the moves the engine lists for
// the local player right now (expand, attack, supply), stepped through one
// by one by the next-move control, which selects the tile and flies the
// camera there (and with nothing to do starts or ends a walk); whether a tile
// is close enough to act on; and the newest raider event that concerns the
// local player turned into a banner, with a warning for raids.
#include <optional>
#include <vector>

#include "app/viewmodel/commands/command_context.hpp"
#include "core/model/raider_records.hpp"

namespace tilora::app {

struct TacticalMove {
  enum class Kind { expandWild, attackRival, transferSupply };
  Kind kind = Kind::expandWild;
  HexCoordinate target;
  std::optional<HexCoordinate> source;
  bool operator==(const TacticalMove&) const = default;
};

class TacticalCycling {
 public:
  explicit TacticalCycling(CommandContext& context) : context_(context) {}

  std::vector<TacticalMove> availableTacticalMoves();
  bool hasAvailableMoves() { return !availableTacticalMoves().empty(); }
  void cycleToNextAvailableMove();
  void handleNextOrStrideTap();
  bool isTileActionable(HexCoordinate coordinate);
  void checkAndTriggerRaiderIncursionFeedback();
  // The same over a list of events, newest first.
  void announceNewestRaiderEvent(const std::vector<RaiderIncursionEvent>& events);
  void triggerRaiderIncursionFeedback();

 private:
  CommandContext& context_;
};

}  // namespace tilora::app
