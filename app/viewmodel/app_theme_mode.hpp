#pragma once
// The application's appearance choice: its stored texts, the texts and
// symbol the appearance card shows, and the colour scheme it forces.
#include <optional>
#include <string_view>
#include <vector>

namespace tilora::app {

enum class AppThemeMode { system, light, dark };

// "System", "Light", "Dark"; also each mode's id.
std::string_view rawValue(AppThemeMode mode);
// Exact texts only; anything else is no theme.
std::optional<AppThemeMode> appThemeModeFromRawValue(std::string_view raw);

std::string_view displayName(AppThemeMode mode);
std::string_view iconName(AppThemeMode mode);
std::string_view description(AppThemeMode mode);
// The scheme the window is forced into: none for `system`, which follows
// the desktop.
std::optional<AppThemeMode> colorScheme(AppThemeMode mode);

namespace appThemeMode {
// In picker order.
const std::vector<AppThemeMode>& allCases();
}  // namespace appThemeMode

}  // namespace tilora::app
