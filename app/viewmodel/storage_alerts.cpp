// The player's view of storage problems; see storage_alerts.hpp.
#include "app/viewmodel/storage_alerts.hpp"

#include <QStringList>
#include <algorithm>

namespace tilora::app {

namespace {

// How the banner of a failed save begins: no other banner does.
constexpr std::string_view saveFailedBannerStart = "⚠️ Saving failed: ";

}  // namespace

// Problems and the announced kinds live only in this object, so a new instance starts with nothing
// reported and may announce each kind again.
StorageAlerts::StorageAlerts(std::string location, QObject* parent) : QObject(parent), location_(std::move(location)) {}

std::string StorageAlerts::bannerFor(StorageProblem kind, const std::string& detail) const {
  // There is no default case. A value outside the listed kinds falls through to the last return
  // and shows the bare detail.
  switch (kind) {
    case StorageProblem::saveFailed:
      return std::string(saveFailedBannerStart) + "your progress is not being stored in " + location_ + " (" + detail +
             ").";
    case StorageProblem::savedDataUnreadable:
      return "⚠️ A saved file in " + location_ + " could not be read and was kept aside: " + detail;
    case StorageProblem::insecureServerAddress:
      return "⚠️ The stored server address is not secure (no https), so the default server is used instead.";
    case StorageProblem::resetIncomplete:
      return "⚠️ The reset could not remove everything in " + location_ + " (" + detail + ").";
  }
  return detail;
}

void StorageAlerts::report(StorageProblem kind, const std::string& detail) {
  bool changedNow = false;
  // Duplicates are found by exact text, whatever the kind. If two unreadable files are reported
  // with different details, both are listed, but only the first raises the banner.
  if (std::find(problems_.begin(), problems_.end(), detail) == problems_.end()) {
    qWarning("%s", detail.c_str());
    problems_.push_back(detail);
    changedNow = true;
  }
  // The insertion succeeds only for a kind not yet in the set. A new kind overwrites a banner that
  // is still showing.
  if (announced_.insert(kind).second) {
    banner_ = bannerFor(kind, detail);
    changedNow = true;
  }
  if (kind == StorageProblem::saveFailed && !savingFailing_) {
    savingFailing_ = true;
    changedNow = true;
  }
  // One signal covers the list, banner and marker together; a repeat that alters none of them
  // emits nothing.
  if (changedNow) Q_EMIT changed();
}

void StorageAlerts::saveSucceeded() {
  if (!savingFailing_) return;
  savingFailing_ = false;
  // The failure is over: its banner goes with the marker, and a later
  // failure is told again.
  announced_.erase(StorageProblem::saveFailed);
  // Another kind may have replaced the banner since the save failed, so only text with the save
  // prefix is cleared.
  if (banner_.starts_with(saveFailedBannerStart)) banner_.clear();
  Q_EMIT changed();
}

void StorageAlerts::dismissBanner() {
  // The kind stays announced after dismissal, so its next problem raises no banner unless
  // saveSucceeded has forgotten it.
  if (banner_.empty()) return;
  banner_.clear();
  Q_EMIT changed();
}

QString StorageAlerts::failingMarkerText() const {
  return savingFailing_ ? QString::fromStdString("⚠️ Not saving · " + location_) : QString();
}

QStringList StorageAlerts::problemTexts() const {
  QStringList out;
  for (const auto& problem : problems_) out << QString::fromStdString(problem);
  return out;
}

}  // namespace tilora::app
