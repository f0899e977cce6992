#pragma once
// The ways to play offered by the home hub, online or solo, with the texts
// the hub shows for each; the game modes key their sessions and save slots
// by them.
#include <string_view>
#include <vector>

#include "core/base/json.hpp"

namespace tilora {

enum class GameModeCategory { online, solo };

template <>
struct EnumTraits<GameModeCategory> {
  static constexpr std::string_view typeName = "GameModeCategory";
  static constexpr RawValueCase<GameModeCategory> cases[] = {
      {GameModeCategory::online, "online"},
      {GameModeCategory::solo, "solo"},
  };
};

std::string_view displayName(GameModeCategory category);

enum class GamePlayMode { onlineInfinite, onlineMatchmaking, onlineSeasonalEras, soloAdventure, soloBattle, soloSandbox };

template <>
struct EnumTraits<GamePlayMode> {
  static constexpr std::string_view typeName = "GamePlayMode";
  static constexpr RawValueCase<GamePlayMode> cases[] = {
      {GamePlayMode::onlineInfinite, "onlineInfinite"},
      {GamePlayMode::onlineMatchmaking, "onlineMatchmaking"},
      {GamePlayMode::onlineSeasonalEras, "onlineSeasonalEras"},
      {GamePlayMode::soloAdventure, "soloAdventure"},
      {GamePlayMode::soloBattle, "soloBattle"},
      {GamePlayMode::soloSandbox, "soloSandbox"},
  };
};

std::string_view id(GamePlayMode mode);
GameModeCategory category(GamePlayMode mode);
std::string_view displayName(GamePlayMode mode);
std::string_view subtitle(GamePlayMode mode);
std::string_view systemImage(GamePlayMode mode);
// The same for every mode.
std::string_view continueTitle(GamePlayMode mode);
std::string_view availabilityBadge(GamePlayMode mode);
bool isPlayable(GamePlayMode mode);

namespace gamePlayMode {
const std::vector<GamePlayMode>& onlineModes();
const std::vector<GamePlayMode>& soloModes();
}  // namespace gamePlayMode

}  // namespace tilora
