// Fuzz target: the stored home hub state. Whatever loads must save and load
// back the same; damaged data loads as the empty state.
#include "core/base/preference_store.hpp"
#include "core/clientmodels/home_hub_state.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  InMemoryPreferenceStore preferences;
  preferences.setData(HomeHubState::storageKey, std::string(fuzz::text(data, size)));
  const HomeHubState loaded = HomeHubState::load(preferences);
  loaded.save(preferences);
  fuzz::check(HomeHubState::load(preferences) == loaded, "a saved hub state loads back differently",
              preferences.data(HomeHubState::storageKey).value_or(""));
  return 0;
}
