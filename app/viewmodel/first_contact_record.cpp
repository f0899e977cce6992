// The stored record of announced first contacts; see first_contact_record.hpp.
#include "app/viewmodel/first_contact_record.hpp"

#include <set>
#include <vector>

#include "core/base/json_fields.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {

// Stores the announced factions as one JSON list under a single key, reading it whole and
// rewriting it only when a faction is new.
bool FirstContactRecord::noteAnnounced(PreferenceStore& store, const std::string& factionID) {
  std::set<std::string> announced;
  if (const std::optional<std::string> stored = store.data(key)) {
    try {
      const auto ids = json::decodeText<std::vector<std::string>>(*stored);
      announced.insert(ids.begin(), ids.end());
    } catch (const std::exception&) {
      // Read as empty; the write below replaces it.
    }
  }
  if (!announced.insert(factionID).second) return false;
  try {
    // Written from a set, so the list is sorted and free of duplicates. A failed write is
    // swallowed and the answer stays true.
    store.setData(key, json::encodeText(std::vector<std::string>(announced.begin(), announced.end())));
  } catch (const PreferenceWriteError&) {
  }
  return true;
}

void FirstContactRecord::forgetAll(PreferenceStore& store) {
  try {
    // A failed removal is ignored, and the old record then stays in force.
    store.remove(key);
  } catch (const PreferenceWriteError&) {
  }
}

}  // namespace tilora::app
