// Stored texts of the appearance choice; see app_theme_mode.hpp.
#include "app/viewmodel/app_theme_mode.hpp"

namespace tilora::app {

std::string_view rawValue(AppThemeMode mode) {
  switch (mode) {
    case AppThemeMode::system: return "System";
    case AppThemeMode::light: return "Light";
    case AppThemeMode::dark: return "Dark";
  }
  return "Dark";
}

std::optional<AppThemeMode> appThemeModeFromRawValue(std::string_view raw) {
  for (AppThemeMode mode : {AppThemeMode::system, AppThemeMode::light, AppThemeMode::dark}) {
    if (rawValue(mode) == raw) return mode;
  }
  return std::nullopt;
}

}  // namespace tilora::app
