/*
 * Answers questions about game modes from one constant table, in which each row holds a mode's
 * category and its display texts. The small accessors fetch the row through modeInfo and return
 * one field, while the continue title, badge and playability are the same for every mode. The
 * online and solo lists are written out separately from the table, so a change of category has to
 * be made in both places.
 */
#include "core/model/game_play_mode.hpp"

#include <cstddef>

namespace tilora {
namespace {

struct ModeInfo {
  GameModeCategory category;
  std::string_view displayName;
  std::string_view subtitle;
  std::string_view systemImage;
};

const ModeInfo& modeInfo(GamePlayMode mode) {
  static constexpr ModeInfo table[] = {
      {GameModeCategory::online, "Infinite", "Live persistent global hex world", "globe.americas.fill"},
      {GameModeCategory::online, "Matchmaking", "1v1, NvN & Free-for-All ranked skirmishes", "person.2.fill"},
      {GameModeCategory::online, "Seasonal Eras", "Time-limited seasonal conquests & leaderboards", "trophy.fill"},
      {GameModeCategory::solo, "Adventure", "Story-driven regional campaign & exploration", "map.fill"},
      {GameModeCategory::solo, "Battle", "Fast tactical matches against AI players", "shield.lefthalf.filled"},
      {GameModeCategory::solo, "Sandbox", "Freeform map builder & strategy playground", "cube.transparent.fill"},
  };
  // The enumerator's numeric value is the row index, so rows must follow the enumerators' values
  // from 0 upwards, and a new mode needs its row at the matching position.
  return table[static_cast<std::size_t>(mode)];
}

}  // namespace

std::string_view displayName(GameModeCategory category) {
  switch (category) {
    case GameModeCategory::online: return "Online";
    case GameModeCategory::solo: return "Solo";
  }
  return {};
}

std::string_view id(GamePlayMode mode) { return rawValue(mode); }
GameModeCategory category(GamePlayMode mode) { return modeInfo(mode).category; }
std::string_view displayName(GamePlayMode mode) { return modeInfo(mode).displayName; }
std::string_view subtitle(GamePlayMode mode) { return modeInfo(mode).subtitle; }
std::string_view systemImage(GamePlayMode mode) { return modeInfo(mode).systemImage; }
std::string_view continueTitle(GamePlayMode) { return "Continue"; }
std::string_view availabilityBadge(GamePlayMode) { return "Live"; }
bool isPlayable(GamePlayMode) { return true; }

namespace gamePlayMode {
// Built on the first call; later calls return a reference to the same vector, which callers can
// keep.
const std::vector<GamePlayMode>& onlineModes() {
  static const std::vector<GamePlayMode> modes{GamePlayMode::onlineInfinite, GamePlayMode::onlineMatchmaking,
                                               GamePlayMode::onlineSeasonalEras};
  return modes;
}

const std::vector<GamePlayMode>& soloModes() {
  static const std::vector<GamePlayMode> modes{GamePlayMode::soloAdventure, GamePlayMode::soloBattle,
                                               GamePlayMode::soloSandbox};
  return modes;
}
}  // namespace gamePlayMode

}  // namespace tilora
