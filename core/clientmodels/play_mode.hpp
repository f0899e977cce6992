#pragma once
// The navigation stage that decides what covers the map, and the kinds of
// home-menu entry.
#include <string>
#include <variant>

#include "core/model/game_play_mode.hpp"

namespace tilora {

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
