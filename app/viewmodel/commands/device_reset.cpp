// The preference wipe of a device reset; see device_reset.hpp.
#include "app/viewmodel/commands/device_reset.hpp"

#include "core/backend/supabase_backend_config.hpp"

namespace tilora::app {
namespace {

// This key starts with one of the wiped prefixes, so the identity survives a reset only through
// the copy taken into the keep list beforehand.
constexpr const char* deviceIdentityKey = "tilora.multiplayer.baseDeviceUUID.v1";
// The prefix removal covers these keys too. Removing each by name as well gives them a second
// attempt when a prefix removal has failed.
constexpr const char* savedWorldKeys[] = {"tilora.savedWorldSnapshot.v4", "brevani.savedWorldSnapshot.v4",
                                          "brevani.savedWorldSnapshot.v3"};

std::optional<std::string> readWithLegacy(const PreferenceStore& store, std::string_view key,
                                          std::string_view legacy) {
  // A value under the current key wins, even an empty one; the older spelling is asked only when
  // the current key holds nothing.
  if (auto current = store.string(key)) return current;
  return store.string(legacy);
}

}  // namespace

// The order is the rule here: read the values to keep, delete, then write back. Reading later
// would find the keys gone, and writing earlier would let the deletions take the restored values.
PreferenceWipeResult wipeProgramPreferences(PreferenceStore& store, bool preserveDeviceIdentity) {
  PreferenceWipeResult result;
  std::vector<std::pair<std::string, std::optional<std::string>>> keep;
  if (preserveDeviceIdentity) {
    keep.emplace_back(deviceIdentityKey, store.stringWithLegacyFallback(deviceIdentityKey));
  }
  // Keys built in place: GCC 12 reports a false out-of-bounds copy when a
  // temporary string is moved in here.
  keep.emplace_back(SupabaseBackendConfig::supabaseURLDefaultsKey,
                    readWithLegacy(store, SupabaseBackendConfig::supabaseURLDefaultsKey,
                                   SupabaseBackendConfig::legacySupabaseURLDefaultsKey));
  keep.emplace_back(SupabaseBackendConfig::supabaseAnonKeyDefaultsKey,
                    readWithLegacy(store, SupabaseBackendConfig::supabaseAnonKeyDefaultsKey,
                                   SupabaseBackendConfig::legacySupabaseAnonKeyDefaultsKey));

  // Each change fails alone: a PreferenceWriteError becomes one line in failures and the following
  // steps still run. Other exception types pass through to the caller.
  auto attempt = [&](const std::string& what, auto&& change) {
    try {
      change();
    } catch (const PreferenceWriteError& error) {
      result.failures.push_back(what + ": " + error.what());
    }
  };
  for (const char* prefix : {"tilora.", "brevani."}) {
    attempt(std::string("removing the ") + prefix + " keys", [&] { store.removeKeysWithPrefix(prefix); });
  }
  for (const char* key : savedWorldKeys) {
    attempt(std::string("removing ") + key, [&] { store.remove(key); });
  }
  for (const auto& kept : keep) {
    // A value that was never stored stays absent instead of coming back as an empty string.
    if (!kept.second) continue;
    attempt("keeping " + kept.first, [&] { store.setString(kept.first, *kept.second); });
    result.keptValues.emplace_back(kept.first, *kept.second);
  }
  return result;
}

}  // namespace tilora::app
