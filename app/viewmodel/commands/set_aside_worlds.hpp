#pragma once
// Saved live worlds that could not be read at a start and were kept aside
// under "<world key>.unreadable-<unix time>": listed by the settings' storage
// section, which puts one back or writes it out to a file.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

inline constexpr std::string_view setAsideWorldMarker = ".unreadable-";

struct SetAsideWorldSummary {
  std::string key;
  Date setAsideAt;
};

bool isSetAsideWorldKey(std::string_view key);

// Every world kept aside, newest first. Reads only the keys.
std::vector<SetAsideWorldSummary> listSetAsideWorlds(const PreferenceStore& store);

// Writes the kept world's bytes, as stored, to a new file in `directory`
// and returns its path. Throws std::runtime_error when the world is gone or
// the file cannot be written; an existing file is never replaced.
std::filesystem::path exportSetAsideWorld(const PreferenceStore& store, std::string_view key,
                                          const std::filesystem::path& directory);

}  // namespace tilora::app
