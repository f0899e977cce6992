#pragma once
// The ways to play offered by the home hub, the navigation stage that decides
// what covers the map, and the kinds of home-menu entry.
#include <string>
#include <string_view>
#include <variant>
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

// What covers the map: the launch splash, the home hub, or a running mode.
namespace appNavigationStage {
struct InGame {
  GamePlayMode mode;
  bool operator==(const InGame&) const = default;
};
struct Splash {
  bool operator==(const Splash&) const = default;
};
struct HomeHub {
  bool operator==(const HomeHub&) const = default;
};
}  // namespace appNavigationStage

using AppNavigationStage =
    std::variant<appNavigationStage::InGame, appNavigationStage::Splash, appNavigationStage::HomeHub>;

bool isSplash(const AppNavigationStage& stage);
bool isHomeHub(const AppNavigationStage& stage);
bool isInGame(const AppNavigationStage& stage);

namespace homeMenuEntryKind {
struct ContinueSession {
  GamePlayMode mode;
  bool operator==(const ContinueSession&) const = default;
};
struct Tutorial {
  bool operator==(const Tutorial&) const = default;
};
struct Online {
  bool operator==(const Online&) const = default;
};
struct Solo {
  bool operator==(const Solo&) const = default;
};
}  // namespace homeMenuEntryKind

using HomeMenuEntryKind = std::variant<homeMenuEntryKind::ContinueSession, homeMenuEntryKind::Tutorial,
                                       homeMenuEntryKind::Online, homeMenuEntryKind::Solo>;

// "continue-<mode raw value>", "tutorial", "online" or "solo".
std::string id(const HomeMenuEntryKind& entry);

}  // namespace tilora
