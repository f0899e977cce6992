#pragma once
// Copies of the program's stored keys taken before a reset that the server's
// answers set off: the saved world and every key the wipe would remove, in
// one value under a dated side key that the wipe leaves alone. The storage
// section of the settings lists them and puts one back, every value byte for
// byte and of its own type.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

// Side keys begin with this; the wipe's prefixes ("tilora.", "brevani.")
// do not match it.
inline constexpr std::string_view preferenceBackupPrefix = "tilora-backup.";

struct PreferenceBackupSummary {
  std::string key;
  Date createdAt;
  std::string reason;
  std::size_t keyCount = 0;
  // Whether the copy holds a saved live world.
  bool holdsWorld = false;
  // What that world holds for the player, when it reads: owned tiles and
  // the reserve.
  std::optional<std::size_t> ownedTiles;
  std::optional<std::int64_t> reserveLR;
};

// A server that keeps answering with nothing must not fill the disk with
// copies.
inline constexpr std::size_t resetBackupLimit = 5;

// Whether the store holds a saved live world (one a copy would keep).
bool holdsSavedWorld(const PreferenceStore& store);

// Stores the copy and returns its key. Throws PreferenceWriteError when it
// cannot be stored; nothing is changed then.
std::string backUpProgramPreferences(PreferenceStore& store, Date at, const std::string& reason);

// Every readable copy, newest first.
std::vector<PreferenceBackupSummary> listPreferenceBackups(const PreferenceStore& store);

// Removes the oldest readable copies beyond `limit`, but never the newest
// copy that holds a world. Returns the removed keys; a copy that cannot be
// removed stays (PreferenceWriteError is not passed on).
std::vector<std::string> pruneResetBackups(PreferenceStore& store, std::size_t limit = resetBackupLimit);

// The program's keys as the copy holds them: keys the copy does not hold
// are removed, the copy itself stays. Throws std::runtime_error when the copy
// is missing or unreadable (nothing changed), PreferenceWriteError when a
// write fails.
void restorePreferenceBackup(PreferenceStore& store, std::string_view backupKey);

}  // namespace tilora::app
