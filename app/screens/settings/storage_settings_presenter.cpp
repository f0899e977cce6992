// The storage section's figures and its restore; see
// storage_settings_presenter.hpp.
#include "app/screens/settings/storage_settings_presenter.hpp"

#include <QDir>
#include <QStandardPaths>
#include <QVariantMap>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/storage_alerts.hpp"

#include "app/viewmodel/commands/set_aside_worlds.hpp"

namespace tilora::app {

// Turns the view model's storage data into texts and maps for QML, and runs the restores and the
// export. The lists are built afresh on each read, and one signal, changed, covers every figure as
// well as the outcome text. Each action follows the same order: call the view model, take its
// banner into outcome_, then send changed so that QML reads the lists and the outcome together.
StorageSettingsPresenter::StorageSettingsPresenter(QObject* parent) : QObject(parent) {}

GameViewState* StorageSettingsPresenter::viewModel() const { return viewModel_; }
const GameViewState* StorageSettingsPresenter::state() const { return viewModel_.data(); }

void StorageSettingsPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // Both links to the previous view model are cut before the pointer moves on, so it can no longer
  // trigger reads here.
  disconnect(versionConnection_);
  disconnect(alertsConnection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    versionConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      if (field == ViewField::stateVersion) Q_EMIT changed();
    });
    // Storage alerts have a signal of their own, so a new problem shows without waiting for a
    // state version.
    alertsConnection_ =
        connect(&viewModel_->settings().storageAlerts(), &StorageAlerts::changed, this, &StorageSettingsPresenter::changed);
  }
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

QString StorageSettingsPresenter::location() const {
  return viewModel_ ? state()->settings().storageAlerts().locationText() : QString();
}

QStringList StorageSettingsPresenter::problems() const {
  return viewModel_ ? state()->settings().storageAlerts().problemTexts() : QStringList();
}

namespace {

// "2026-12-27 09:30:05 UTC": copies taken seconds apart must not read alike.
std::string secondText(Date at) {
  const std::string iso = formatISO8601(at, false);
  // The cuts below need 19 characters. In "2026-12-27T09:30:05Z" the date is characters 0 to 9 and
  // the time 11 to 18, which skips the T; a shorter text is returned whole.
  if (iso.size() < 19) return iso;
  return iso.substr(0, 10) + " " + iso.substr(11, 8) + " UTC";
}

// What the copy holds, first: that is what tells one copy from another.
std::string holdingText(const PreferenceBackupSummary& copy) {
  // Falls back step by step as less is known. A copy with one tile and 250 in reserve reads "1
  // tile · 250 LR in reserve"; if either number is absent, neither is shown.
  if (!copy.holdsWorld) return "No saved world";
  if (!copy.ownedTiles || !copy.reserveLR) return "A saved world";
  return std::to_string(*copy.ownedTiles) + (*copy.ownedTiles == 1 ? " tile" : " tiles") + " · " +
         std::to_string(*copy.reserveLR) + " LR in reserve";
}

}  // namespace

QVariantList StorageSettingsPresenter::copies() const {
  QVariantList out;
  if (!viewModel_) return out;
  for (const PreferenceBackupSummary& copy : state()->settings().resetBackups()) {
    const std::string detail = "Saved " + secondText(copy.createdAt) + " · " + copy.reason + " · " +
                               std::to_string(copy.keyCount) +
                               (copy.keyCount == 1 ? " stored value" : " stored values");
    // The key is what QML hands back to restore() to choose this copy.
    out.append(QVariantMap{{QStringLiteral("key"), QString::fromStdString(copy.key)},
                           {QStringLiteral("title"), QString::fromStdString(holdingText(copy))},
                           {QStringLiteral("holdsWorld"), copy.holdsWorld},
                           {QStringLiteral("detail"), QString::fromStdString(detail)}});
  }
  return out;
}

QVariantList StorageSettingsPresenter::setAsideWorlds() const {
  QVariantList out;
  if (!viewModel_) return out;
  for (const SetAsideWorldSummary& world : state()->settings().setAsideWorlds()) {
    std::string when = formatISO8601(world.setAsideAt, false);
    // The same cut as in secondText, with the same guard for a short text.
    if (when.size() >= 19) when = when.substr(0, 10) + " " + when.substr(11, 8) + " UTC";
    out.append(QVariantMap{{QStringLiteral("key"), QString::fromStdString(world.key)},
                           {QStringLiteral("title"), QString::fromStdString("World kept aside " + when)},
                           {QStringLiteral("detail"),
                            QStringLiteral("It could not be read at that start. Restore tries it again; Export "
                                           "writes it to a file.")}});
  }
  return out;
}

// Reads whichever banner stands at this moment, so it must directly follow the action, before
// anything else sets one. It uses state() unchecked: callers have already returned when there is
// no view model.
void StorageSettingsPresenter::noteOutcome(bool succeeded) {
  const std::optional<std::string>& banner = succeeded ? state()->statusBanner() : state()->errorBanner();
  // The fixed text is used only when the view model set no banner of that kind.
  outcome_ = QString::fromStdString(banner.value_or(succeeded ? "✅ Done" : "⚠️ That did not work"));
}

bool StorageSettingsPresenter::restoreSetAside(const QString& key) {
  if (!viewModel_) return false;
  const bool restored = state()->settings().restoreSetAsideWorld(key.toStdString());
  noteOutcome(restored);
  // Sent after a failure too, because the outcome text has changed even if the list has not.
  Q_EMIT changed();
  return restored;
}

QString StorageSettingsPresenter::exportSetAside(const QString& key) {
  if (!viewModel_) return {};
  QString directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // mkpath also succeeds when the folder already exists, so the home folder is used only if no
  // documents folder is known or it cannot be created.
  if (directory.isEmpty() || !QDir().mkpath(directory)) directory = QDir::homePath();
  const auto path = state()->settings().exportSetAsideWorld(key.toStdString(), directory.toStdString());
  noteOutcome(path.has_value());
  Q_EMIT changed();
  // An empty path tells QML that the export failed.
  return path ? QString::fromStdString(*path) : QString();
}

// Takes a key from copies(), whereas restoreSetAside takes one from setAsideWorlds().
bool StorageSettingsPresenter::restore(const QString& key) {
  if (!viewModel_) return false;
  const bool restored = state()->settings().restoreResetBackup(key.toStdString());
  noteOutcome(restored);
  Q_EMIT changed();
  return restored;
}

}  // namespace tilora::app
