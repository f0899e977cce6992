// Worlds kept aside as unreadable; see set_aside_worlds.hpp.
#include "app/viewmodel/commands/set_aside_worlds.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>

namespace tilora::app {

// Recognises preference keys of worlds kept aside, lists them by the time in the key and exports
// one to a file. The last marker splits a key into world key and time stamp, and the key test and
// the time reader must split at the same place. The test ignores the stamp, so a key with a
// malformed one is still listed, at the far end.
bool isSetAsideWorldKey(std::string_view key) {
  const std::size_t marker = key.rfind(setAsideWorldMarker);
  return marker != std::string_view::npos && key.substr(0, marker).find(".savedWorldSnapshot.") != std::string_view::npos;
}

namespace {

// The key must already have passed `isSetAsideWorldKey`, as the marker is assumed present.
Date setAsideTime(std::string_view key) {
  const std::string_view stamp = key.substr(key.rfind(setAsideWorldMarker) + setAsideWorldMarker.size());
  long long seconds = 0;
  const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), seconds);
  if (error != std::errc()) return Date::distantPast();
  // Trailing characters void the stamp: "1000x" parses as 1000 but stops before the x.
  if (end != stamp.data() + stamp.size()) return Date::distantPast();
  return Date::fromUnixTime(static_cast<double>(seconds));
}

std::string fileStamp(Date at) {
  std::string iso = formatISO8601(at, false);
  // Colons are not allowed in Windows file names; 04:05:06 becomes 040506.
  std::erase_if(iso, [](char c) { return c == '-' || c == ':'; });
  return iso;
}

}  // namespace

std::vector<SetAsideWorldSummary> listSetAsideWorlds(const PreferenceStore& store) {
  std::vector<SetAsideWorldSummary> out;
  for (const std::string& key : store.keys()) {
    if (isSetAsideWorldKey(key)) out.push_back({key, setAsideTime(key)});
  }
  // Equal times fall back to the key, so the order is stable between calls.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.setAsideAt.secondsSinceReferenceDate != b.setAsideAt.secondsSinceReferenceDate
               ? a.setAsideAt.secondsSinceReferenceDate > b.setAsideAt.secondsSinceReferenceDate
               : a.key > b.key;
  });
  return out;
}

std::filesystem::path exportSetAsideWorld(const PreferenceStore& store, std::string_view key,
                                          const std::filesystem::path& directory) {
  if (!isSetAsideWorldKey(key)) throw std::runtime_error("that is not a world kept aside");
  const auto bytes = store.data(key);
  if (!bytes) throw std::runtime_error("the world kept aside is no longer there");
  const std::string base = "Tilora world kept aside " + fileStamp(setAsideTime(key));
  std::filesystem::path target = directory / (base + ".json");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(target, error) && n < 1000; ++n) {
    target = directory / (base + " " + std::to_string(n) + ".json");
  }
  // The loop can also end at its limit, with the last name it tried taken.
  if (std::filesystem::exists(target, error)) throw std::runtime_error("no free file name in " + directory.string());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
  // Closed before the check because buffered bytes may fail only when flushed.
  out.close();
  if (!out) {
    std::filesystem::remove(target, error);
    throw std::runtime_error("could not write " + target.string());
  }
  return target;
}

}  // namespace tilora::app
