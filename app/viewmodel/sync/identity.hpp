#pragma once
// Who the local player is on the backend. The device identity is made once
// per installation (or taken over from an older install's keys) and kept in
// the preferences; the backend player id is the linked account's when a
// session names one, else "player-" and the device identity. Inside the
// engine the local player keeps its fixed id; the swap happens at the border
// (action_canonicalisation.hpp).
#include <optional>
#include <string>

#include "core/base/preference_store.hpp"

namespace tilora::app {

struct DeviceIdentityKeys {
  static constexpr const char* current = "tilora.multiplayer.baseDeviceUUID.v1";
  static constexpr const char* legacy = "brevani.multiplayer.baseDeviceUUID.v1";
  // An older install's player id, possibly with a "dev-", "p1-" or "p2-" prefix.
  static constexpr const char* legacyDevicePlayerID = "brevani.multiplayer.devicePlayerID.v1";
};

// The device identity, read afresh: the stored value (an older key's is
// copied to the current key), else a migrated older player id, else eight
// fresh lower-case UUID characters, stored. When the store cannot be written
// the value made is kept in `unstored` and used for the rest of the run.
std::string baseDeviceUUID(PreferenceStore& preferences, std::optional<std::string>& unstored);

// The linked account's player id when it is not empty, else "player-" and
// the device identity.
std::string remotePlayerID(const std::optional<std::string>& linkedPlayerID, const std::string& deviceUUID);

}  // namespace tilora::app
