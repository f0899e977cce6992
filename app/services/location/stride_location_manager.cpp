// The walk location manager; see stride_location_manager.hpp.
#include "app/services/location/stride_location_manager.hpp"

#include <QFile>
#include <QIODevice>
#include <QGeoPositionInfoSource>
#include <QMetaObject>
#include <QNmeaPositionInfoSource>
#include <QtDebug>
#include <algorithm>
#include <utility>

#include "core/base/preference_store.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

namespace {

// Carries positions from a Qt source, live or replayed from an NMEA log, to the owner's callbacks.
// A source update goes through positionDidUpdate, which applies the distance filter, to deliver,
// which drops unusable fixes, stores the rest and notifies. A cached position enters at deliver
// directly. Starting depends on the permission state: an undetermined one is requested first, and
// authorizationDidChange then begins the updates if tracking is still wanted.
std::unique_ptr<QGeoPositionInfoSource> nmeaReplay(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) {
    qWarning("Cannot read the NMEA log %s; using the location service.", qPrintable(path));
    return nullptr;
  }
  auto source = std::make_unique<QNmeaPositionInfoSource>(QNmeaPositionInfoSource::SimulationMode);
  // Qt works out a log's horizontal accuracy from this error. Without it the fixes would carry no
  // accuracy, arrive as -1 and be dropped by deliver.
  source->setUserEquivalentRangeError(StrideLocationManager::nmeaRangeErrorMeters);
  // The source becomes the file's parent before the unique_ptr lets go, so the file lives as long
  // as the reader that uses it and is deleted with it.
  file->setParent(source.get());
  source->setDevice(file.release());
  return source;
}

}  // namespace

std::unique_ptr<QGeoPositionInfoSource> StrideLocationManager::createPositionSource() {
  // The environment variable wins over the stored setting, and a log that cannot be opened falls
  // through to the default source.
  QString path = qEnvironmentVariable(nmeaFileVariable);
  if (path.isEmpty()) path = QString::fromStdString(sharedPreferences().string(nmeaFileSetting).value_or(""));
  if (!path.isEmpty()) {
    if (auto replay = nmeaReplay(path)) return replay;
  }
  // Qt returns null when the system has no positioning plugin, which is why the methods that use
  // source_ test it first.
  return std::unique_ptr<QGeoPositionInfoSource>(QGeoPositionInfoSource::createDefaultSource(nullptr));
}

StrideLocationManager::StrideLocationManager() : StrideLocationManager(createPositionSource()) {}

StrideLocationManager::StrideLocationManager(std::unique_ptr<QGeoPositionInfoSource> source, const Clock& clock,
                                             QObject* parent)
    : QObject(parent), source_(std::move(source)), clock_(clock) {
  if (source_) {
    // A replayed log needs nobody's permission.
    platformStatus_ = qobject_cast<QNmeaPositionInfoSource*>(source_.get())
                          ? LocationAuthorizationStatus::authorizedAlways
                          : LocationAuthorizationStatus::notDetermined;
    source_->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
    connect(source_.get(), &QGeoPositionInfoSource::positionUpdated, this,
            [this](const QGeoPositionInfo& info) { positionDidUpdate(deviceLocationFrom(info, clock_)); });
    connect(source_.get(), &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { sourceDidFail(static_cast<int>(error)); });
  }
  replayEndTimer_.setSingleShot(true);
  connect(&replayEndTimer_, &QTimer::timeout, this, [this] {
    // The exchange lets onReplayEnded run at most once, even if the timer fires again.
    if (std::exchange(replayEnded_, true)) return;
    if (onReplayEnded) onReplayEnded();
  });
  authorizationStatus_ = platformStatus();
}

StrideLocationManager::~StrideLocationManager() = default;

// ---- The platform's side -------------------------------------------------------

void StrideLocationManager::requestWhenInUseAuthorization() {
  if (!source_ || platformStatus_ != LocationAuthorizationStatus::notDetermined) return;
  // The desktop asks its user when updates start; until the source refuses,
  // the request counts as granted. The answer arrives later, as it would
  // from a permission prompt.
  platformStatus_ = LocationAuthorizationStatus::authorizedAlways;
  // Queued, so the caller finishes first; updates begin when authorizationDidChange runs and finds
  // isTrackingRealGPS_ set.
  QMetaObject::invokeMethod(this, &StrideLocationManager::authorizationDidChange, Qt::QueuedConnection);
}

void StrideLocationManager::startUpdatingLocation() {
  if (!source_) return;
  // A new run forgets the filter's reference point, so its first position passes. A repeated start
  // while updating keeps it.
  if (!updating_) lastReported_.reset();
  updating_ = true;
  source_->startUpdates();
}

void StrideLocationManager::requestLocation() {
  if (!source_) return;
  // The flag is used up by the next position to arrive, whether it answers this request or belongs
  // to the regular stream.
  oneShotPending_ = true;
  source_->requestUpdate();
}

std::optional<DeviceLocation> StrideLocationManager::cachedLocation() const {
  if (!source_) return std::nullopt;
  const QGeoPositionInfo info = source_->lastKnownPosition();
  if (!info.isValid()) return std::nullopt;
  return deviceLocationFrom(info, clock_);
}

void StrideLocationManager::positionDidUpdate(const DeviceLocation& location) {
  // Runs before the filter can return, so a fix too close to be reported still postpones the end
  // of the replay.
  watchForReplayEnd(location);
  // The platform's distance filter: a requested fix always passes.
  const bool requested = std::exchange(oneShotPending_, false);
  // Distance is measured from the last position that passed, not the last received, so small steps
  // add up. With a 10 m filter, 4 m steps are held back at 4 and 8 m and pass at 12 m.
  if (!requested && lastReported_ &&
      haversineDistanceMeters(lastReported_->coordinate, location.fix.coordinate) < distanceFilterMeters_) {
    return;
  }
  if (location.fix.coordinate.isValid()) lastReported_ = location.fix;
  deliver(location);
}

// The NMEA reader reads ahead of what it hands out, so a file read to its
// end may still hold a fix or two that wait for their time: the end is the
// quiet after the read-out file, not the read-out itself.
void StrideLocationManager::watchForReplayEnd(const DeviceLocation& location) {
  auto* replay = qobject_cast<QNmeaPositionInfoSource*>(source_.get());
  if (!replay || replayEnded_ || !replay->device()) return;
  const Date time = location.fix.timestamp;
  double gap = 1;
  // The latest spacing between fixes, at least 1 s; equal or backward timestamps also give 1.
  if (lastReplayFixTime_) gap = std::max(gap, time.secondsSince(*lastReplayFixTime_));
  lastReplayFixTime_ = time;
  if (!replay->device()->atEnd()) return;
  // Fixes 5 s apart wait 10 s, fixes 45 s apart are capped at 60 s. Each further fix restarts the
  // timer, so only real silence lets it fire.
  const double quiet = std::min(2 * gap, 60.0);
  replayEndTimer_.start(static_cast<int>(quiet * 1000));
}

void StrideLocationManager::sourceDidFail(int error) {
  switch (static_cast<QGeoPositionInfoSource::Error>(error)) {
    case QGeoPositionInfoSource::AccessError:
      platformStatus_ = LocationAuthorizationStatus::denied;
      authorizationDidChange();
      // A refusal ends tracking until a new start is asked for.
      isTrackingRealGPS_ = false;
      Q_EMIT changed();
      return;
    case QGeoPositionInfoSource::ClosedError:
      platformStatus_ = LocationAuthorizationStatus::restricted;
      authorizationDidChange();
      return;
    case QGeoPositionInfoSource::UnknownSourceError:
    case QGeoPositionInfoSource::UpdateTimeoutError:
    case QGeoPositionInfoSource::NoError:
      // Passing trouble: nothing is retried and nothing is shown.
      return;
  }
}

void StrideLocationManager::authorizationDidChange() {
  authorizationStatus_ = platformStatus();
  Q_EMIT changed();
  // A stopTracking call made between the request and this answer clears the flag, and the source
  // then stays idle.
  if (authorizationStatus_ == LocationAuthorizationStatus::authorizedAlways && isTrackingRealGPS_) {
    startAuthorizedUpdates(!hasDeliveredInitialFix_);
  }
}

// ---- Operations -----------------------------------------------------------------

void StrideLocationManager::requestPermissionAndStart(bool resetInitialFix) {
  // Lets onInitialLocationFix fire once more, on the next accepted fix.
  if (resetInitialFix) hasDeliveredInitialFix_ = false;
  isTrackingRealGPS_ = true;
  Q_EMIT changed();
  const LocationAuthorizationStatus status = platformStatus();
  if (status == LocationAuthorizationStatus::authorizedAlways) {
    startAuthorizedUpdates(resetInitialFix);
  } else if (status == LocationAuthorizationStatus::notDetermined) {
    requestWhenInUseAuthorization();
  }
}

void StrideLocationManager::setStrideTrackingActive(bool active) {
  // Set before the early return, so ending a walk only changes the filter; stopTracking is what
  // halts the updates.
  distanceFilterMeters_ = active ? walkDistanceFilterMeters : idleDistanceFilterMeters;
  if (!active) return;
  isTrackingRealGPS_ = true;
  Q_EMIT changed();
  const LocationAuthorizationStatus status = platformStatus();
  if (status == LocationAuthorizationStatus::authorizedAlways) {
    startAuthorizedUpdates(false);
  } else if (status == LocationAuthorizationStatus::notDetermined) {
    requestWhenInUseAuthorization();
  }
}

void StrideLocationManager::stopTracking() {
  if (source_) source_->stopUpdates();
  // Makes the next start count as a new run, which resets the filter's reference point.
  updating_ = false;
  isTrackingRealGPS_ = false;
  Q_EMIT changed();
}

void StrideLocationManager::startAuthorizedUpdates(bool requestImmediateFix) {
  startUpdatingLocation();
  // A usable cached position answers at once and spares the one-shot request. It does not touch
  // lastReported_, so it never holds back a live position.
  if (const std::optional<DeviceLocation> cached = cachedLocation();
      cached && cached->fix.horizontalAccuracy >= 0 && HexCoordinate::isUsableWorldCoordinate(cached->fix.coordinate)) {
    deliver(*cached);
    return;
  }
  // With a location already known and no immediate fix asked for, the regular stream is enough.
  if (!requestImmediateFix && lastLocation_) return;
  requestLocation();
}

void StrideLocationManager::deliver(const DeviceLocation& location) {
  const LocationFix& fix = location.fix;
  // Written as a negation so that NaN, which fails every comparison, is rejected along with
  // negative values.
  if (!(fix.horizontalAccuracy >= 0)) return;
  if (!HexCoordinate::isUsableWorldCoordinate(fix.coordinate)) return;
  // The members are updated before the signal and callbacks, so whoever is notified reads the new
  // fix. The old one is kept for the sample pair below.
  const std::optional<LocationFix> previous = std::exchange(lastLocation_, fix);
  // An unknown course is negative and leaves the last heading standing.
  if (location.course >= 0) lastHeading_ = location.course;
  Q_EMIT changed();
  if (location.course >= 0 && onHeadingUpdated) onHeadingUpdated(location.course);
  if (onLocationUpdated) onLocationUpdated(fix.coordinate);
  if (!hasDeliveredInitialFix_) {
    // Set before the callback, so a fix delivered from within it is not taken for the first again.
    hasDeliveredInitialFix_ = true;
    if (onInitialLocationFix) onInitialLocationFix(fix.coordinate);
  }
  // The previous sample is empty for the very first accepted fix. stopTracking leaves
  // lastLocation_ alone, so after a restart the pair can span the pause.
  if (onLocationEnteredHexSample) {
    onLocationEnteredHexSample(LocationSample(fix),
                               previous ? std::optional<LocationSample>(LocationSample(*previous)) : std::nullopt);
  }
  if (onLocationEnteredHex) onLocationEnteredHex(fix.coordinate);
}

}  // namespace tilora::app
