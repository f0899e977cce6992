// GameViewModel: the saved live world. It is read once at start-up; a
// stored world that does not read is kept aside under another key and
// reported, never written over. Saving exports the world on the GUI thread
// (the export shares the engine's storage) and encodes and writes it on a
// worker, so a large world never stalls the window.
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/json_fields.hpp"

namespace tilora::app {

std::optional<GameWorldSnapshot> GameViewModel::loadPersistedSnapshot() {
  const std::string key = savedWorldSnapshotKey;
  const std::string legacy = PreferenceStore::legacyKey(key).value_or(key);
  const char* unreadableText = "⚠️ Your saved world could not be read. It was kept aside; a new world starts here.";
  for (const std::string& candidate : {key, legacy}) {
    // The store itself moved an unreadable file aside when it opened.
    if (const auto reason = preferences_->unreadableReason(candidate)) {
      reportProblem("The saved world (" + candidate + ") could not be read and was kept aside: " + *reason);
      errorBanner_.set(unreadableText);
    }
  }
  const std::string source = preferences_->contains(key) ? key : legacy;
  const auto bytes = preferences_->data(source);
  if (!bytes) return std::nullopt;
  try {
    return json::decodeText<GameWorldSnapshot>(*bytes);
  } catch (const std::exception& error) {
    const std::string aside = source + ".unreadable-" + std::to_string(static_cast<long long>(clock_->now().unixTime()));
    try {
      preferences_->setData(aside, *bytes);
      preferences_->remove(source);
      reportProblem("The saved world (" + source + ") could not be read (" + error.what() + "); it was kept as " +
                    aside + ".");
    } catch (const PreferenceWriteError& writeError) {
      worldSaveBlocked_ = true;
      reportProblem("The saved world (" + source + ") could not be read (" + error.what() +
                    ") nor kept aside (" + writeError.what() + "); it is left as it is and this run saves nothing.");
    }
    errorBanner_.set(unreadableText);
    return std::nullopt;
  }
}

void GameViewModel::saveWorldSnapshot() {
  if (!engine_->hasPlacedHomeBase() || isLocalIsolatedSession() || worldSaveBlocked_) return;
  if (!worldWriter_) worldWriter_ = std::make_unique<WorldSaveWorker>(*preferences_, savedWorldSnapshotKey);
  for (const auto& failure : worldWriter_->takeFailures()) reportProblem("Could not store the saved world: " + failure);
  worldWriter_->save(engine_->exportSnapshot(anchorCoordinate_->latitude, anchorCoordinate_->longitude));
}

void GameViewModel::waitForWorldSave() {
  if (!worldWriter_) return;
  worldWriter_->waitUntilIdle();
  for (const auto& failure : worldWriter_->takeFailures()) reportProblem("Could not store the saved world: " + failure);
}

}  // namespace tilora::app
