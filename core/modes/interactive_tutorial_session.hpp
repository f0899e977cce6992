#pragma once
// How far the player has come through the interactive tutorial. After each
// action the session tests the engine's world, moves on through every stage
// that is now met, names the hex to highlight and keeps the reserve high
// enough that the current stage can always be finished. It changes the world
// only by that top-up (and by the wild tiles the engine generates when an
// empty hex is looked at).
#include <cstdint>
#include <optional>
#include <set>

#include "core/base/json.hpp"
#include "core/commands/game_action.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/modes/interactive_tutorial_stage.hpp"

namespace tilora {

class GameWorldEngine;

struct InteractiveTutorialSession {
  InteractiveTutorialSession(InteractiveTutorialStage currentStage, std::set<InteractiveTutorialStage> completedStages,
                             bool hasFiredRangedStrike);

  InteractiveTutorialStage currentStage;
  std::set<InteractiveTutorialStage> completedStages;
  bool hasFiredRangedStrike;

  // The position of the current stage out of 6: 0 at the start, 1 once done.
  double progressFraction() const;

  // Records a ranged strike, then clears stages while they are met; the last
  // stage cleared by this call.
  std::optional<InteractiveTutorialStage> evaluate(GameWorldEngine& in, const std::optional<GameAction>& lastAction);
  // Reads nothing of the session but `hasFiredRangedStrike`.
  bool isStageSatisfied(InteractiveTutorialStage stage, GameWorldEngine& in) const;
  // The hex the board highlights for the current stage.
  std::optional<HexCoordinate> targetCoordinate(const GameWorldEngine& in) const;
  // Raises the local reserve to the stage's minimum, past any cap and
  // without a log line; the LR added.
  std::int64_t ensureNoSoftlock(GameWorldEngine& in) const;

  // "currentStage", "completedStages" (in no particular order) and
  // "hasFiredRangedStrike", all required.
  Json toJson() const;
  static InteractiveTutorialSession fromJson(const Json& j);

  bool operator==(const InteractiveTutorialSession&) const = default;
};

}  // namespace tilora
