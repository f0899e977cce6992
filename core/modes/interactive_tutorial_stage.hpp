#pragma once
// The playable stages of the interactive tutorial with the texts, icon and
// minimum reserve of each. Stages are numbered from 1 and stored as that
// number.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

enum class InteractiveTutorialStage {
  placeHomeBase = 1,
  stackHomeBase = 2,
  claimWildTile = 3,
  buildEconomyToy = 4,
  defeatBorderRaider = 5,
  rangedStrikeRaider = 6,
  completed = 7,
};

namespace interactiveTutorialStage {
// `completed` is not a playable stage.
inline constexpr std::int64_t totalPlayableStages = 6;
// The seven stages in play order.
const std::vector<InteractiveTutorialStage>& allCases();
// Nothing outside 1 to 7.
std::optional<InteractiveTutorialStage> fromRawValue(std::int64_t rawValue);
}  // namespace interactiveTutorialStage

std::int64_t rawValue(InteractiveTutorialStage stage);
std::int64_t id(InteractiveTutorialStage stage);
// Nothing after `completed`.
std::optional<InteractiveTutorialStage> nextStage(InteractiveTutorialStage stage);
std::string_view shortTitle(InteractiveTutorialStage stage);
// A symbol-icon name.
std::string_view systemIcon(InteractiveTutorialStage stage);
std::string_view oneLinePrompt(InteractiveTutorialStage stage);
std::string_view optionalHint(InteractiveTutorialStage stage);
// The reserve the local player is kept at while working on the stage.
std::int64_t minimumSafeReserveLR(InteractiveTutorialStage stage);

// Written as the stage number; any other integer fails to read.
template <>
struct JsonCodec<InteractiveTutorialStage> {
  static Json encode(InteractiveTutorialStage stage) { return rawValue(stage); }
  static InteractiveTutorialStage decode(const Json& j);
};

}  // namespace tilora
