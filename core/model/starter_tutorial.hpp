#pragma once
// The short starter tutorial of the live world: claim a Home Base, march
// into a neighbouring tile, grow a tile, put up a structure.
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora {

// Raw values start at 1; declaration order is the tutorial's order.
enum class TutorialStep : std::int64_t {
  claimHub = 1,
  marchAdjacent = 2,
  reinforceTile = 3,
  buildWatchtower = 4,
  completed = 5,
};

inline constexpr std::array<TutorialStep, 5> allTutorialSteps = {
    TutorialStep::claimHub, TutorialStep::marchAdjacent, TutorialStep::reinforceTile, TutorialStep::buildWatchtower,
    TutorialStep::completed};

constexpr std::int64_t rawValue(TutorialStep step) { return static_cast<std::int64_t>(step); }
// The step of a raw value; nothing outside 1...5.
std::optional<TutorialStep> tutorialStepFromRawValue(std::int64_t raw);

// The raw value, identity in lists.
constexpr std::int64_t id(TutorialStep step) { return rawValue(step); }
std::string_view shortLabel(TutorialStep step);
std::string_view title(TutorialStep step);
std::string_view systemIcon(TutorialStep step);
std::string_view objectiveDescription(TutorialStep step);
std::string_view tacticalHint(TutorialStep step);
// The following step; nothing after completed.
std::optional<TutorialStep> nextStep(TutorialStep step);
constexpr bool isTerminal(TutorialStep step) { return step == TutorialStep::completed; }

// Written as its integer raw value; anything outside 1...5 fails.
template <>
struct JsonCodec<TutorialStep> {
  static Json encode(TutorialStep step) { return rawValue(step); }
  static TutorialStep decode(const Json& j);
};

struct TutorialStateMachine {
  // The playable steps; completed is not counted.
  static constexpr std::int64_t totalTutorialSteps = 4;

  TutorialStep currentStep = TutorialStep::claimHub;
  // May hold steps out of order, and completed itself.
  std::set<TutorialStep> completedSteps;

  TutorialStateMachine() = default;
  TutorialStateMachine(TutorialStep currentStep, std::set<TutorialStep> completedSteps);

  // Records the step; moves on only when it is the current step.
  void completeStep(TutorialStep step);
  void completeCurrentStep();
  // Records the current step and moves on; nothing at completed.
  void advance();
  // Every step recorded and the tutorial at completed.
  void skipTutorial();
  void reset();

  bool hasCompleted(TutorialStep step) const { return completedSteps.contains(step); }
  bool isCompleted() const { return currentStep == TutorialStep::completed; }
  // 1-based position of the current step, at most 4.
  std::int64_t activeStepIndex() const;
  double progressFraction() const;

  // Whether a world fulfils the step's objective for a player, from the
  // engine's Home Base flag and the tiles the player owns. Tests the given
  // step, not the current one.
  static bool isStepSatisfied(TutorialStep step, bool hasPlacedHomeBase, const std::vector<HexTile>& ownedTiles);

  Json toJson() const;
  static TutorialStateMachine fromJson(const Json& j);

  bool operator==(const TutorialStateMachine&) const = default;
};

}  // namespace tilora
