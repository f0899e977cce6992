// GameViewModel: the saved live world. It is read once at start-up; a
// stored world that does not read is kept aside under another key and
// reported, never written over. Saving exports the world on the GUI thread
// (the export shares the engine's storage) and encodes and writes it on a
// worker, so a large world never stalls the window.
#include <QPointer>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"
#include "core/base/json_fields.hpp"

namespace tilora::app {

std::optional<GameWorldSnapshot> GameViewModel::loadPersistedSnapshot() {
  const std::string key = savedWorldSnapshotKey;
  const std::string legacy = PreferenceStore::legacyKey(key).value_or(key);
  const char* unreadableText = "⚠️ Your saved world could not be read. It was kept aside; a new world starts here.";
  for (const std::string& candidate : {key, legacy}) {
    // The store itself moved an unreadable file aside when it opened.
    if (const auto reason = preferences_->unreadableReason(candidate)) {
      reportProblem(StorageProblem::savedDataUnreadable,
                    "The saved world (" + candidate + ") could not be read and was kept aside: " + *reason);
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
      reportProblem(StorageProblem::savedDataUnreadable, "The saved world (" + source + ") could not be read (" +
                                                             error.what() + "); it was kept as " + aside + ".");
    } catch (const PreferenceWriteError& writeError) {
      worldSaveBlocked_ = true;
      // Nothing of this run will be stored: told as a failed save.
      reportProblem(StorageProblem::saveFailed, "The saved world (" + source + ") could not be read (" + error.what() +
                                                    ") nor kept aside (" + writeError.what() +
                                                    "); it is left as it is and this run saves nothing.");
    }
    errorBanner_.set(unreadableText);
    return std::nullopt;
  }
}

void GameViewModel::saveWorldSnapshot() {
  if (!engine_->hasPlacedHomeBase() || isLocalIsolatedSession() || worldSaveBlocked_) return;
  if (!worldWriter_) {
    // Each write's outcome is looked at on the GUI thread right after it,
    // so a failed save is told while the player plays, not one save later.
    // The hand-over is the sync's answer queue (a lock ThreadSanitizer
    // sees), and it finds nothing to do once the view model is gone.
    const QPointer<GameViewModel> self(this);
    worldWriter_ = std::make_unique<WorldSaveWorker>(*preferences_, savedWorldSnapshotKey, [self] {
      detail::postToGui([self] {
        if (self) self->collectWorldSaveOutcome();
      });
    });
  }
  collectWorldSaveOutcome();
  worldWriter_->save(engine_->exportSnapshot(anchorCoordinate_->latitude, anchorCoordinate_->longitude));
}

void GameViewModel::waitForWorldSave() {
  if (!worldWriter_) return;
  worldWriter_->waitUntilIdle();
  collectWorldSaveOutcome();
}

void GameViewModel::collectWorldSaveOutcome() {
  if (!worldWriter_) return;
  for (const auto& failure : worldWriter_->takeFailures()) {
    reportProblem(StorageProblem::saveFailed, "Could not store the saved world: " + failure);
  }
  if (worldWriter_->takeLastResult() == true) storageAlerts_->saveSucceeded();
}

}  // namespace tilora::app
