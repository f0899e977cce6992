// Fuzz target: the stored settings record. Whatever loads must save and
// load back the same; damaged data loads as the defaults.
#include "core/base/preference_store.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  InMemoryPreferenceStore preferences;
  preferences.setData(GameSettings::userDefaultsKey, std::string(fuzz::text(data, size)));
  const GameSettings loaded = GameSettings::load(preferences);
  loaded.save(preferences);
  fuzz::check(GameSettings::load(preferences) == loaded, "saved settings load back differently",
              preferences.data(GameSettings::userDefaultsKey).value_or(""));
  return 0;
}
