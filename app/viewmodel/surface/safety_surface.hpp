#pragma once
// The safety family (viewModel.safety in QML, vm.safety() in C++): the
// player's privacy choices, the privacy-safe home, moving the home base,
// reports and unsafe-zone flags, the block list, the GPS plausibility check
// and the three local alerts; and the linked account: a finished sign-in
// carried into the running game, and the sign-out. The choices stay the view model's published
// `privacySettings`, whose observer stores the whole value at every change;
// reports and blocks also go to the run's moderation service. This object
// reaches them only through the SafetyState it is handed.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <cstddef>
#include <string>
#include <vector>

#include "core/clientmodels/account_link_model.hpp"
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

class AccountLink;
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

  // ---- The linked account ----
  virtual AccountLink& accounts() = 0;
  virtual void setPendingAccountConflict(std::optional<AccountRegionConflict> conflict) = 0;
  virtual void setShowingAccountLinkSheet(bool showing) = 0;
  // A validated name: chosen, stored, and the local player renamed.
  virtual void adoptDisplayName(const std::string& name) = 0;
  // The selection and every command the server has not confirmed go.
  virtual void dropUnconfirmedCommands() = 0;
  // The account's player already lives on the server.
  virtual void markPlayerOnServer() = 0;
  // The banner, a new state version and a sync of the shard.
  virtual void announceAccountChange(const std::string& banner) = 0;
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

  // The display name adopted, the sheet closed or a region conflict parked
  // for the player's choice (which comes back as another outcome), and the
  // device's unconfirmed commands dropped when it takes over an account.
  void applyLinkedAccountOutcome(const AccountLinkOutcome& outcome);
  void setPendingAccountConflict(std::optional<AccountRegionConflict> conflict);
  void dismissAccountLinkSheet() { state_.setShowingAccountLinkSheet(false); }
  // Forgets the account session and everything this device still waited
  // for under it, then syncs again under the device's own id.
  void signOutLinkedAccount();

  // What the privacy and profile pages show.
  const SafetyModerationService& moderation() const { return state_.moderation(); }
  std::vector<std::string> blockedPlayerIDs() const;
  std::size_t restrictedZoneCount() const;

 private:
  SafetyState& state_;
};

}  // namespace tilora::app
