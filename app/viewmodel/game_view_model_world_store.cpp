// GameViewModel: the saved live world. It is read once at start-up (a large
// one off the GUI thread while the splash shows how far it is); a field out
// of its range is mended, a stored world that does not read at all is kept
// aside under another key and reported, never written over, and can be put
// back or exported from the settings. Saving exports the world on the GUI thread
// (the export shares the engine's storage) and encodes and writes it on a
// worker, so a large world never stalls the window.
#include <QCoreApplication>
#include <QPointer>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/commands/preference_backup.hpp"
#include "app/viewmodel/commands/set_aside_worlds.hpp"
#include "app/viewmodel/saved_world_loader.hpp"
#include "app/viewmodel/entry_point_guard.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"

namespace tilora::app {

namespace {

const char* const unreadableWorldText =
    "⚠️ Your saved world could not be read. It was kept aside; a new world starts here.";

}  // namespace

std::string GameViewModel::savedWorldSource() {
  const std::string key = savedWorldSnapshotKey;
  const std::string legacy = PreferenceStore::legacyKey(key).value_or(key);
  for (const std::string& candidate : {key, legacy}) {
    // The store itself moved an unreadable file aside when it opened.
    if (const auto reason = preferences_->unreadableReason(candidate)) {
      reportProblem(StorageProblem::savedDataUnreadable,
                    "The saved world (" + candidate + ") could not be read and was kept aside: " + *reason);
      errorBanner_.set(unreadableWorldText);
    }
  }
  return preferences_->contains(key) ? key : legacy;
}

std::optional<GameWorldSnapshot> GameViewModel::loadPersistedSnapshot() {
  const std::string source = savedWorldSource();
  return acceptSavedWorld(SavedWorldLoader::readNow(*preferences_, source), source);
}

std::optional<GameWorldSnapshot> GameViewModel::acceptSavedWorld(SavedWorldReadOutcome&& outcome,
                                                                 const std::string& source) {
  // An edited or damaged number costs that field, never the whole world.
  for (const std::string& line : outcome.repairs) qWarning("tilora: saved world: %s", line.c_str());
  if (outcome.repairCount > outcome.repairs.size()) {
    qWarning("tilora: saved world: %zu more values mended", outcome.repairCount - outcome.repairs.size());
  }
  if (outcome.error.empty()) return std::move(outcome.snapshot);
  const auto bytes = preferences_->data(source);
  if (!bytes) return std::nullopt;
  const std::string aside =
      source + std::string(setAsideWorldMarker) + std::to_string(static_cast<long long>(clock_->now().unixTime()));
  try {
    preferences_->setData(aside, *bytes);
    preferences_->remove(source);
    reportProblem(StorageProblem::savedDataUnreadable, "The saved world (" + source + ") could not be read (" +
                                                           outcome.error + "); it was kept as " + aside + ".");
  } catch (const PreferenceWriteError& writeError) {
    worldSaveBlocked_ = true;
    // Nothing of this run will be stored: told as a failed save.
    reportProblem(StorageProblem::saveFailed, "The saved world (" + source + ") could not be read (" + outcome.error +
                                                  ") nor kept aside (" + writeError.what() +
                                                  "); it is left as it is and this run saves nothing.");
  }
  errorBanner_.set(unreadableWorldText);
  return std::nullopt;
}

bool GameViewModel::startLoadingSavedWorldInBackground() {
  // Without an event loop nothing would ever pick the world up.
  if (!QCoreApplication::instance()) return false;
  const std::string key = savedWorldSnapshotKey;
  const std::optional<std::size_t> size =
      preferences_->dataSize(preferences_->contains(key) ? key : PreferenceStore::legacyKey(key).value_or(key));
  if (!size || *size < SavedWorldLoader::backgroundBytes) return false;
  const std::string source = savedWorldSource();
  const QPointer<GameViewModel> self(this);
  savedWorldLoader_ = std::make_unique<SavedWorldLoader>(
      *preferences_, source, *size, [self, source](std::shared_ptr<SavedWorldReadOutcome> outcome) {
        detail::postToGui([self, source, outcome] {
          if (self) self->finishLoadingSavedWorld(outcome, source);
        });
      });
  savedWorldLoadTimer_ = std::make_unique<QTimer>();
  savedWorldLoadTimer_->setInterval(100);
  connect(savedWorldLoadTimer_.get(), &QTimer::timeout, this, &GameViewModel::savedWorldLoadingChanged);
  savedWorldLoadTimer_->start();
  Q_EMIT savedWorldLoadingChanged();
  return true;
}

void GameViewModel::finishLoadingSavedWorld(const std::shared_ptr<SavedWorldReadOutcome>& outcome,
                                            const std::string& source) {
  if (!savedWorldLoader_) return;
  savedWorldLoader_.reset();
  savedWorldLoadTimer_.reset();
  runGuarded("the saved world's start-up", [&] {
    applySavedWorld(acceptSavedWorld(std::move(*outcome), source));
    finishStartUp();
  });
  Q_EMIT savedWorldLoadingChanged();
  bumpStateVersion();
  if (std::exchange(splashWaitsForSavedWorld_, false)) completeLaunchSplash();
}

QString GameViewModel::savedWorldLoadingText() const {
  if (!savedWorldLoader_) return {};
  const double total = static_cast<double>(std::max<std::size_t>(savedWorldLoader_->totalBytes(), 1));
  const int percent = static_cast<int>(std::min(99.0, 100.0 * static_cast<double>(savedWorldLoader_->bytesRead()) / total));
  return QStringLiteral("Loading your world · %1% of %2 MB").arg(percent).arg(std::ceil(total / 1e6), 0, 'f', 0);
}

bool GameViewModel::restoreSetAsideWorld(const std::string& key) {
  if (!isSetAsideWorldKey(key)) return false;
  SavedWorldReadOutcome read = SavedWorldLoader::readNow(*preferences_, key);
  if (!read.snapshot) {
    errorBanner_.set("⚠️ This world still cannot be read" +
                     (read.error.empty() ? std::string(".") : ": " + read.error));
    return false;
  }
  const auto bytes = preferences_->data(key);
  waitForWorldSave();
  const bool hadWorld = preferences_->contains(savedWorldSnapshotKey);
  try {
    // Nothing played here is lost: the world of now goes aside as a copy.
    // A device with no world has none to keep, and gets no empty copy.
    if (hadWorld) {
      (void)backUpProgramPreferences(*preferences_, clock_->now(), "Kept before a world kept aside was put back");
    }
  } catch (const PreferenceWriteError& error) {
    errorBanner_.set("⚠️ The world of now could not be copied aside, so nothing was put back: " +
                     std::string(error.what()));
    return false;
  }
  endModeForReset();
  if (worldWriter_) worldWriter_->discardPending();
  try {
    preferences_->setData(savedWorldSnapshotKey, *bytes);
    preferences_->remove(key);
  } catch (const PreferenceWriteError& error) {
    reportProblem(StorageProblem::saveFailed, std::string("Could not put the world back: ") + error.what());
    errorBanner_.set("⚠️ The world could not be put back: " + std::string(error.what()));
    return false;
  }
  reloadWorldFromStore();
  statusBanner_.set(hadWorld ? "✅ The world kept aside is back · the world before it was copied aside"
                             : "✅ The world kept aside is back");
  bumpStateVersion();
  return true;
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
