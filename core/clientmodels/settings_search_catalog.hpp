#pragma once
// The fixed index behind the settings hub's search bar.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clientmodels/settings_options.hpp"

namespace tilora {

struct SettingsSearchItem {
  // "<category>.<setting>": a list label, not a path into the settings record.
  std::string id;
  SettingsCategory category;
  std::string title;
  std::string subtitle;
  // Extra lower-case search words.
  std::vector<std::string> keywords;

  bool operator==(const SettingsSearchItem&) const = default;
};

namespace GameSettingsCatalog {

// Every searchable settings row, grouped by section in section order; built
// once on first use.
const std::vector<SettingsSearchItem>& allItems();

// The items whose title, subtitle, section title and keywords together
// contain every white-space separated term of the query (case-insensitive
// substrings, any order), in catalog order. A blank query matches nothing.
std::vector<SettingsSearchItem> search(std::string_view query);

}  // namespace GameSettingsCatalog

}  // namespace tilora

template <>
struct std::hash<tilora::SettingsSearchItem> {
  std::size_t operator()(const tilora::SettingsSearchItem& item) const noexcept;
};
