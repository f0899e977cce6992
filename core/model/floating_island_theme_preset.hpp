/*
 * Names the island presets in two ways: id returns the raw text from EnumTraits, and displayName
 * returns the title shown to the player. Neither keeps any state.
 */
#pragma once
// The island colour presets sold in the in-game shop; the region scene picks
// its palette by the preset the local player has equipped.
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class FloatingIslandThemePreset { defaultTheme, sakuraSpring, neonDusk, coastalSun, obsidianNight };

// These texts are also what id returns, so changing one changes the preset's identifier. They
// differ from the titles: "defaultTheme" is shown as "Classic Sunlit".
template <>
struct EnumTraits<FloatingIslandThemePreset> {
  static constexpr std::string_view typeName = "FloatingIslandThemePreset";
  static constexpr RawValueCase<FloatingIslandThemePreset> cases[] = {
      {FloatingIslandThemePreset::defaultTheme, "defaultTheme"},
      {FloatingIslandThemePreset::sakuraSpring, "sakuraSpring"},
      {FloatingIslandThemePreset::neonDusk, "neonDusk"},
      {FloatingIslandThemePreset::coastalSun, "coastalSun"},
      {FloatingIslandThemePreset::obsidianNight, "obsidianNight"},
  };
};

inline std::string_view id(FloatingIslandThemePreset preset) { return rawValue(preset); }

inline std::string_view displayName(FloatingIslandThemePreset preset) {
  switch (preset) {
    case FloatingIslandThemePreset::defaultTheme:
      return "Classic Sunlit";
    case FloatingIslandThemePreset::sakuraSpring:
      return "Sakura Spring";
    case FloatingIslandThemePreset::neonDusk:
      return "Neon Dusk";
    case FloatingIslandThemePreset::coastalSun:
      return "Coastal Sun";
    case FloatingIslandThemePreset::obsidianNight:
      return "Obsidian Night";
  }
  // Each named preset has already returned, so only a value outside the enumeration gets this
  // empty title.
  return {};
}

}  // namespace tilora
