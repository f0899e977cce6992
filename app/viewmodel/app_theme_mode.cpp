// Stored and shown texts of the appearance choice; see app_theme_mode.hpp.
#include "app/viewmodel/app_theme_mode.hpp"

namespace tilora::app {

// Holds the fixed texts for each appearance mode and the way back from a stored text to a mode.
// Parsing compares against rawValue for the modes in allCases, so the two functions together
// decide which stored texts are recognised.
std::string_view rawValue(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::system: return "System";
    case AppThemeMode::light: return "Light";
    case AppThemeMode::dark: return "Dark";
  }
  return "Dark";
}

std::optional<AppThemeMode> appThemeModeFromRawValue(std::string_view raw) {
  // A new mode must also join allCases, or its text will not parse. The match is case-sensitive:
  // "Dark" is found, "dark" is not.
  for (AppThemeMode mode : appThemeMode::allCases()) {
    if (rawValue(mode) == raw) return mode;
  }
  return std::nullopt;
}

// Labels are kept apart from rawValue, so rewording one leaves stored choices readable.
std::string_view displayName(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::system: return "System (Auto)";
    case AppThemeMode::light: return "Daylight (Light)";
    case AppThemeMode::dark: return "Tactile (Dark)";
  }
  return "";
}

std::string_view iconName(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::system: return "circle.lefthalf.filled";
    case AppThemeMode::light: return "sun.max.fill";
    case AppThemeMode::dark: return "moon.fill";
  }
  return "";
}

std::string_view description(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::system: return "Automatically matches your device's daylight or dark mode.";
    case AppThemeMode::light: return "Bright daytime map of land, water, rivers and borders under clean translucent hexes.";
    case AppThemeMode::dark: return "Deep contrast night styling with glowing cyan/crimson hex board bevels.";
  }
  return "";
}

// Reuses the mode type for the result, but system is never returned as a value.
std::optional<AppThemeMode> colorScheme(AppThemeMode mode) {
  if (mode == AppThemeMode::system) return std::nullopt;
  return mode;
}

namespace appThemeMode {
const std::vector<AppThemeMode>& allCases() {
  // Built on first use and kept until the program ends, so callers may hold the reference.
  static const std::vector<AppThemeMode> cases{AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark};
  return cases;
}
}  // namespace appThemeMode

}  // namespace tilora::app
