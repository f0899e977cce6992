#pragma once
// What the player is told about the program's own storage: a banner the
// first time each kind of problem comes up (saving failed and where, a saved
// file unreadable and kept aside, an insecure stored server address
// replaced), and a marker that stays while saves keep failing and goes with
// the next save that is stored. Every problem is also logged once and kept
// for the settings' storage section. GUI thread only.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <set>
#include <string>
#include <vector>

namespace tilora::app {

enum class StorageProblem { saveFailed, savedDataUnreadable, insecureServerAddress, resetIncomplete };

class StorageAlerts : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Owned by the view model")
  Q_PROPERTY(QString banner READ bannerText NOTIFY changed)
  Q_PROPERTY(bool hasBanner READ hasBanner NOTIFY changed)
  Q_PROPERTY(bool isSavingFailing READ isSavingFailing NOTIFY changed)
  Q_PROPERTY(QString failingMarker READ failingMarkerText NOTIFY changed)
  Q_PROPERTY(QString location READ locationText CONSTANT)
  Q_PROPERTY(QStringList problems READ problemTexts NOTIFY changed)

 public:
  // `location`: where the program stores its data, as the player reads it.
  explicit StorageAlerts(std::string location, QObject* parent = nullptr);

  // Logs and keeps `detail` once; the first problem of its kind also
  // raises the banner. A failed save starts the marker.
  void report(StorageProblem kind, const std::string& detail);
  // A save was stored: the marker goes.
  void saveSucceeded();

  const std::vector<std::string>& problems() const { return problems_; }
  const std::string& banner() const { return banner_; }
  bool hasBanner() const { return !banner_.empty(); }
  bool isSavingFailing() const { return savingFailing_; }
  const std::string& location() const { return location_; }

  QString bannerText() const { return QString::fromStdString(banner_); }
  QString failingMarkerText() const;
  QString locationText() const { return QString::fromStdString(location_); }
  QStringList problemTexts() const;

  Q_INVOKABLE void dismissBanner();

 Q_SIGNALS:
  void changed();

 private:
  std::string bannerFor(StorageProblem kind, const std::string& detail) const;

  std::string location_;
  std::vector<std::string> problems_;
  std::set<StorageProblem> announced_;
  std::string banner_;
  bool savingFailing_ = false;
};

}  // namespace tilora::app
