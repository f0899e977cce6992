#pragma once
// The safety family (viewModel.safety in QML, vm.safety() in C++): the
// player's privacy choices, the privacy-safe home, moving the home base,
// reports and unsafe-zone flags, the block list, the GPS plausibility check
// and the three local alerts. The choices stay the view model's published
// `privacySettings`, whose observer stores the whole value at every change;
// reports and blocks also go to the run's moderation service. This object
// reaches them only through the SafetyState it is handed.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <string>

#include "core/commands/notification_trigger.hpp"
#include "core/location/gps_spoof_detector.hpp"
#include "core/location/location_sample.hpp"
#include "core/location/tile_reports.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora {
class SafetyModerationService;
}

namespace tilora::app {

class CommandHost;
class GameCommands;
class NotificationPort;

// What the safety operations read and write of the view model.
class SafetyState {
 public:
  virtual ~SafetyState() = default;
  virtual const PlayerPrivacySettings& privacySettings() const = 0;
  // One publication of the settings per call.
  virtual void modifyPrivacySettings(const std::function<void(PlayerPrivacySettings&)>& change) = 0;
  virtual void setReportingTileCoordinate(std::optional<HexCoordinate> coordinate) = 0;
  virtual SafetyModerationService& moderation() = 0;
  virtual NotificationPort& notifications() = 0;
  // Without a configured game server reports stay on this device.
  virtual bool hasGameServer() const = 0;
  // Engine, clock, banners, the spoof detector and the local player.
  virtual CommandHost& shared() = 0;
  // The road the home base's moves run on.
  virtual GameCommands& commands() = 0;
};

class SafetySurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's safety property.")

 public:
  SafetySurface(SafetyState& state, QObject* parent);

  void setUsernamePrivacyMode(UsernamePrivacyMode mode);
  Q_INVOKABLE void setDelayedStrideBroadcast(bool enabled);
  // The home base switches between standard and privacy-safe, in place.
  Q_INVOKABLE void togglePrivacySafeHomeMode();
  Q_INVOKABLE bool canRelocateHomeBase() const;
  std::string formattedRemainingRelocationCooldown() const;
  // Whether the rules took the move; the cooldown starts only then.
  bool relocateHomeBase(HexCoordinate coordinate);
  void presentTileReportSheet(HexCoordinate coordinate);
  void dismissTileReportSheet();
  TileReport submitTileReport(HexCoordinate coordinate, TileReportReason reason, const std::string& details);
  UnsafePhysicalZoneReport flagUnsafePhysicalZone(HexCoordinate coordinate, const std::string& name,
                                                  PhysicalHazardType hazardType, HazardSeverity severity);
  void blockPlayer(const std::string& id);
  void unblockPlayer(const std::string& id);
  Q_INVOKABLE void blockPlayerID(const QString& id) { blockPlayer(id.toStdString()); }
  LocationValidationResult validateGPSLocation(const std::optional<LocationSample>& previous,
                                               const LocationSample& current);
  void setNotificationPreference(GameNotificationCategory category, bool enabled);
  void triggerBorderContestAlert(HexCoordinate coordinate, const std::string& attackerFaction);
  void triggerTradeOfferAlert(const std::string& partnerFaction, const std::string& offerSummary);
  void triggerBankCapAlertIfNeeded();

 private:
  SafetyState& state_;
};

}  // namespace tilora::app
