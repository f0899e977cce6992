// The device identity and the backend player id; see identity.hpp.
#include "app/viewmodel/sync/identity.hpp"

#include <algorithm>
#include <cctype>

#include "core/base/uuid.hpp"

namespace tilora::app {
namespace {

// Stores the identity; a store that cannot be written keeps it for this run.
std::string keep(PreferenceStore& preferences, std::optional<std::string>& unstored, std::string identity) {
  try {
    preferences.setString(DeviceIdentityKeys::current, identity);
  } catch (const PreferenceWriteError&) {
    unstored = identity;
  }
  return identity;
}

std::string withoutOlderPrefix(const std::string& id) {
  if (id.rfind("dev-", 0) == 0) return id.substr(4);
  if (id.rfind("p1-", 0) == 0 || id.rfind("p2-", 0) == 0) return id.substr(3);
  return id;
}

}  // namespace

std::string baseDeviceUUID(PreferenceStore& preferences, std::optional<std::string>& unstored) {
  if (const auto current = preferences.string(DeviceIdentityKeys::current); current && !current->empty()) {
    return *current;
  }
  if (unstored && !unstored->empty()) return *unstored;
  // An empty current value counts as missing, and the older key is read.
  if (const auto older = preferences.string(DeviceIdentityKeys::legacy); older && !older->empty()) {
    return keep(preferences, unstored, *older);
  }
  if (const auto olderID = preferences.string(DeviceIdentityKeys::legacyDevicePlayerID); olderID) {
    std::string migrated = withoutOlderPrefix(*olderID);
    if (!migrated.empty()) return keep(preferences, unstored, std::move(migrated));
  }
  std::string fresh = UUID::random().uuidString().substr(0, 8);
  std::transform(fresh.begin(), fresh.end(), fresh.begin(), [](unsigned char c) { return std::tolower(c); });
  return keep(preferences, unstored, std::move(fresh));
}

std::string remotePlayerID(const std::optional<std::string>& linkedPlayerID, const std::string& deviceUUID) {
  if (linkedPlayerID && !linkedPlayerID->empty()) return *linkedPlayerID;
  return "player-" + deviceUUID;
}

}  // namespace tilora::app
