#pragma once
// What a device reset does to the stored preferences, and the hooks through
// which the account and the server take part in it. The wipe deletes every
// key of the program (current "tilora." and older "brevani." spellings) and
// writes back only what must survive: the device identity when asked, and
// the backend address and key overrides, always under their current keys.
#include <optional>
#include <string>
#include <vector>

#include "core/base/preference_store.hpp"

namespace tilora::app {

struct PreferenceWipeResult {
  // The values written back, by key.
  std::vector<std::pair<std::string, std::string>> keptValues;
  // Deletions or write-backs that failed, for the caller to report.
  std::vector<std::string> failures;
};

// Deletes the program's stored keys and writes back what a reset keeps.
PreferenceWipeResult wipeProgramPreferences(PreferenceStore& store, bool preserveDeviceIdentity);

// What the account sign-in and the online sync contribute to a reset. The
// defaults do nothing, so a device without an account or a backend resets
// locally only.
class DeviceResetHooks {
 public:
  virtual ~DeviceResetHooks() = default;
  // Forgets the signed-in account's session (kept outside the preferences).
  virtual void clearAccountSession() {}
  // Deletes the old player's rows on the server, then connects as a new one.
  virtual void clearPlayerDataOnServerAndReconnect(const std::string& /*oldRemoteID*/,
                                                   const std::string& /*oldDisplayName*/) {}
  // Resets the shared server world, then connects again.
  virtual void resetServerWorldAndReconnect() {}
};

}  // namespace tilora::app
