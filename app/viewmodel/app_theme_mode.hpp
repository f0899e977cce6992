#pragma once
// The application's appearance choice and its stored texts.
#include <optional>
#include <string_view>

namespace tilora::app {

enum class AppThemeMode { system, light, dark };

// "System", "Light", "Dark".
std::string_view rawValue(AppThemeMode mode);
// Exact texts only; anything else is no theme.
std::optional<AppThemeMode> appThemeModeFromRawValue(std::string_view raw);

}  // namespace tilora::app
