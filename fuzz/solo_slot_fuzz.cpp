// Fuzz target: stored solo save slots and adventure progress. A slot that
// reads must save and read back the same; anything else reads as
// unreadable, never as an escaping error.
#include <algorithm>

#include "core/base/preference_store.hpp"
#include "core/clientmodels/play_mode.hpp"
#include "core/modes/solo_save_store.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  if (size == 0) return 0;
  const auto& modes = gamePlayMode::soloModes();
  const GamePlayMode mode = modes[data[0] % modes.size()];
  const std::string bytes(fuzz::text(data + 1, size - 1));

  InMemoryPreferenceStore preferences;
  SoloSaveStore store(preferences);
  preferences.setData(SoloSaveStore::persistenceKey(mode), bytes);
  const SoloSlotRead read = store.readSlot(mode);
  // A slot naming an online mode is not saved at all (nothing to read back).
  if (read.slot && std::find(modes.begin(), modes.end(), read.slot->mode) != modes.end()) {
    store.saveSlot(*read.slot);
    const SoloSlotRead again = store.readSlot(read.slot->mode);
    fuzz::check(again.slot == read.slot, "a saved slot reads back differently",
                preferences.data(SoloSaveStore::persistenceKey(read.slot->mode)).value_or(""));
  }

  preferences.setData(SoloSaveStore::adventureProgressDefaultsKey, bytes);
  const SoloAdventureProgress progress = store.loadAdventureProgress();
  store.saveAdventureProgress(progress);
  fuzz::check(store.loadAdventureProgress() == progress, "saved adventure progress reads back differently");
  return 0;
}
