#pragma once
// The program's one source of device location fixes. It wraps one Qt
// positioning source (the desktop's location service, or an NMEA log named
// by the "tilora.location.nmeaFile" setting or the TILORA_NMEA_FILE variable
// so that walks can be replayed), keeps the permission state, drops unusable
// fixes, publishes the last fix and heading, and hands every accepted fix to
// its owners' callbacks. Hexes and walks are the view model's business.
//
// Qt has no permission API: the state is synthesised. A source exists and
// has not been started: not determined; asking makes it authorised, and the
// source's errors take it back (access refused: denied; the service closed:
// restricted). No source at all: restricted. An NMEA log needs no permission.
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/services/location/device_location.hpp"
#include "core/base/date.hpp"
#include "core/location/location_sample.hpp"
#include "core/model/geo_coordinate.hpp"

class QGeoPositionInfoSource;

namespace tilora::app {

enum class LocationAuthorizationStatus { notDetermined, restricted, denied, authorizedAlways, authorizedWhenInUse };

class StrideLocationManager : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isTrackingRealGPS READ isTrackingRealGPS NOTIFY changed)
  Q_PROPERTY(bool hasLocation READ hasLocation NOTIFY changed)

 public:
  static constexpr const char* nmeaFileSetting = "tilora.location.nmeaFile";
  static constexpr const char* nmeaFileVariable = "TILORA_NMEA_FILE";
  static constexpr double idleDistanceFilterMeters = 10;
  static constexpr double walkDistanceFilterMeters = 3;
  // Metres per unit of dilution of precision: an NMEA log states only the
  // dilution, and a fix without an accuracy would be dropped.
  static constexpr double nmeaRangeErrorMeters = 5;

  // An NMEA replay when the
  // variable (first) or the setting names a readable file, else the
  // platform's default source, else none.
  static std::unique_ptr<QGeoPositionInfoSource> createPositionSource();

  // On the source createPositionSource() picks.
  StrideLocationManager();
  // Takes the source (none: no location service); `clock` dates fixes that
  // come without a time.
  explicit StrideLocationManager(std::unique_ptr<QGeoPositionInfoSource> source, const Clock& clock = systemClock(),
                                 QObject* parent = nullptr);
  ~StrideLocationManager() override;

  const std::optional<LocationFix>& lastLocation() const { return lastLocation_; }
  std::optional<double> lastHeading() const { return lastHeading_; }
  LocationAuthorizationStatus authorizationStatus() const { return authorizationStatus_; }
  bool isTrackingRealGPS() const { return isTrackingRealGPS_; }
  bool hasLocation() const { return lastLocation_.has_value(); }
  double distanceFilterMeters() const { return distanceFilterMeters_; }
  bool isUpdatingLocation() const { return updating_; }
  QGeoPositionInfoSource* source() const { return source_.get(); }

  // Owners install these; an unset one is skipped. Every accepted fix calls,
  // in this order: onHeadingUpdated (valid course only), onLocationUpdated,
  // onInitialLocationFix (once per reset), onLocationEnteredHexSample (the
  // fix and the one before it, as the core's samples), onLocationEnteredHex.
  std::function<void(GeoCoordinate)> onInitialLocationFix;
  std::function<void(GeoCoordinate)> onLocationEnteredHex;
  std::function<void(const LocationSample& current, const std::optional<LocationSample>& previous)>
      onLocationEnteredHexSample;
  std::function<void(double headingDegrees)> onHeadingUpdated;
  std::function<void(GeoCoordinate)> onLocationUpdated;
  // A replayed log has given its last fix: its file is read to the end and
  // no fix came for twice the log's last interval (at least a second).
  // Called once per replay; a live source never ends.
  std::function<void()> onReplayEnded;
  bool hasReplayEnded() const { return replayEnded_; }

  void requestPermissionAndStart(bool resetInitialFix);
  // A walk tracks with the fine distance filter; ending one only restores
  // the coarse filter and leaves updates running.
  void setStrideTrackingActive(bool active);
  void stopTracking();

 Q_SIGNALS:
  void changed();

 private:
  // What the platform's location manager would answer and do.
  LocationAuthorizationStatus platformStatus() const { return platformStatus_; }
  void requestWhenInUseAuthorization();
  void startUpdatingLocation();
  void requestLocation();
  std::optional<DeviceLocation> cachedLocation() const;

  // The platform's answers.
  void authorizationDidChange();
  void positionDidUpdate(const DeviceLocation& location);
  void sourceDidFail(int error);

  void startAuthorizedUpdates(bool requestImmediateFix);
  void deliver(const DeviceLocation& location);
  void watchForReplayEnd(const DeviceLocation& location);

  std::unique_ptr<QGeoPositionInfoSource> source_;
  const Clock& clock_;
  LocationAuthorizationStatus platformStatus_ = LocationAuthorizationStatus::restricted;
  bool updating_ = false;
  bool oneShotPending_ = false;
  // The last fix the platform passed through its distance filter.
  std::optional<LocationFix> lastReported_;
  double distanceFilterMeters_ = idleDistanceFilterMeters;

  std::optional<LocationFix> lastLocation_;
  std::optional<double> lastHeading_;
  LocationAuthorizationStatus authorizationStatus_ = LocationAuthorizationStatus::notDetermined;
  bool isTrackingRealGPS_ = false;
  bool hasDeliveredInitialFix_ = false;

  QTimer replayEndTimer_;
  std::optional<Date> lastReplayFixTime_;
  bool replayEnded_ = false;
};

}  // namespace tilora::app
