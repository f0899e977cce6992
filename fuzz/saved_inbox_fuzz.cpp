// Fuzz target: the stored inbox list. Whatever loads must save and load back
// the same; damaged entries are skipped.
#include "core/base/preference_store.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  InMemoryPreferenceStore preferences;
  preferences.setBoolean(savedInbox::cleanedTurnSpamFlagKey, (size % 2) == 0);
  preferences.setData(savedInbox::storageKey, std::string(fuzz::text(data, size)));
  const std::vector<InboxItem> loaded = savedInbox::load(preferences);
  savedInbox::save(loaded, preferences);
  fuzz::check(savedInbox::load(preferences) == loaded, "a saved inbox loads back differently",
              preferences.data(savedInbox::storageKey).value_or(""));
  return 0;
}
