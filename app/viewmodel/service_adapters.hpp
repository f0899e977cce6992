/*
 * Lets the view model call its port interfaces while the concrete services do the work. Calls go
 * down from a port method to the matching service method, while location fixes, replay ends and
 * sleep signals travel up through callbacks or Qt connections. The location adapter owns its
 * manager and keeps two flags about the first fix. The audio, haptic, sign-in, notification and
 * account adapters hold plain references, so those services must outlive them.
 */
#pragma once
// The view model's service interfaces over the program's real services: the
// walk location manager (one per view model, owned by its adapter) and the
// program-wide audio, haptic, sign-in, notification, account and sleep
// services. Each adapter only forwards; the rules of when to call stay in the view model.
#include <memory>

#include "app/services/account/account_link_service.hpp"
#include "app/services/audio/audio_service.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/services/location/stride_location_manager.hpp"
#include "app/services/notifications/local_notification_service.hpp"
#include "app/services/power/system_sleep_monitor.hpp"
#include "app/services/signin/game_center_service.hpp"
#include "app/viewmodel/view_model_services.hpp"

namespace tilora::app {

// The location feed of one view model. The manager keeps the permission and
// the first-fix gate; the adapter turns its callbacks into the port's.
class StrideLocationAdapter final : public LocationManagerPort {
 public:
  // Takes ownership. The manager must not be null, since the constructor installs its callbacks on
  // it at once.
  explicit StrideLocationAdapter(std::unique_ptr<StrideLocationManager> manager);

  // Hands out a mutable manager from a const adapter; the reference is good only while the adapter
  // lives. Replacing one of the callbacks the constructor installed would cut the port off from
  // that event.
  StrideLocationManager& manager() const { return *manager_; }

  std::optional<LocationFix> lastLocation() const override { return manager_->lastLocation(); }
  LocationAuthorization authorizationStatus() const override;
  // Answers from the adapter's own flag, not from the manager, so it can be false while
  // lastLocation already holds a fix, for example after a reset.
  bool hasDeliveredInitialFix() const override { return delivered_; }
  // Passing false also arms a reset that the next authorized start hands to the manager.
  void setHasDeliveredInitialFix(bool delivered) override;
  // Only false has an effect here: it stops the manager. True starts nothing by itself.
  void setTrackingRealGPS(bool tracking) override;
  void startAuthorizedUpdates(bool requestImmediateFix) override;
  void requestWhenInUseAuthorization() override;
  std::optional<double> lastHeading() const override { return manager_->lastHeading(); }
  void startUpdatingLocation() override;
  // Gives the same value as lastLocation, because the manager is the one source of fixes for both
  // port methods.
  std::optional<LocationFix> platformLocation() const override { return manager_->lastLocation(); }
  void requestLocation() override;
  void setStrideTrackingActive(bool active) override { manager_->setStrideTrackingActive(active); }
  // Unlike the other start methods, this one clears the delivered flag itself when a reset is
  // asked for, and it discards any pending reset.
  void requestPermissionAndStart(bool resetInitialFix) override;

 private:
  std::unique_ptr<StrideLocationManager> manager_;
  // Turned on by the manager's first-fix callback or by the setter, and turned off by the setter
  // or by a start that resets.
  bool delivered_ = false;
  // The next start waits for a new first fix.
  bool resetPending_ = false;
};

// Keeps no settings of its own: volumes, mute and the enabled switches go straight to the shared
// service, so a change made through one adapter holds for every user of that service.
class AudioServiceAdapter final : public AudioPort {
 public:
  explicit AudioServiceAdapter(AudioService& audio) : audio_(audio) {}
  void setUISoundsEnabled(bool enabled) override { audio_.setUiSoundsEnabled(enabled); }
  void setCombatAlertsEnabled(bool enabled) override { audio_.setCombatAlertsEnabled(enabled); }
  void setMuted(bool muted) override { audio_.setMuted(muted); }
  void setMasterVolume(double volume) override { audio_.setMasterVolume(volume); }
  void setSFXVolume(double volume) override { audio_.setSfxVolume(volume); }
  void playTileSelect() override { audio_.playTileSelect(); }
  void playMarch() override { audio_.playMarch(); }
  void playCapture() override { audio_.playCapture(); }
  void playReinforce() override { audio_.playReinforce(); }
  // The step index is passed on unchanged; the overload without one calls a separate service
  // method, not this one with a default.
  void playReinforce(int stepIndex) override { audio_.playReinforce(stepIndex); }
  void playUpgrade() override { audio_.playUpgrade(); }
  void playVictory() override { audio_.playVictory(); }
  void playDefeat() override { audio_.playDefeat(); }
  void playTurnTick() override { audio_.playTurnTick(); }
  void playStrideStep() override { audio_.playStrideStep(); }
  void playStrideAutoClaim() override { audio_.playStrideAutoClaim(); }
  void playBeamFire() override { audio_.playBeamFire(); }
  void playBeamDischarge(bool isBlast) override { audio_.playBeamDischarge(isBlast); }
  void playMortarLaunch() override { audio_.playMortarLaunch(); }
  void playMortarImpact() override { audio_.playMortarImpact(); }
  void playTradeDeliveryChime() override { audio_.playTradeDeliveryChime(); }
  void playTreatyCompletionBell() override { audio_.playTreatyCompletionBell(); }
  void playBookmarkSaved() override { audio_.playBookmarkSaved(); }
  void playStrideTrailheadStart() override { audio_.playStrideTrailheadStart(); }
  void playStrideNewHexDiscovered() override { audio_.playStrideNewHexDiscovered(); }
  void playRaiderIncursionWarning() override { audio_.playRaiderIncursionWarning(); }
  void prepareOutput() override { audio_.prepareOutput(); }

 private:
  AudioService& audio_;
};

// Reads and writes the enabled state in the service itself, so hapticsEnabled follows changes made
// elsewhere in the program.
class TactileFeedbackAdapter final : public HapticsPort {
 public:
  explicit TactileFeedbackAdapter(TactileFeedbackService& haptics) : haptics_(haptics) {}
  bool hapticsEnabled() const override { return haptics_.hapticsEnabled(); }
  void setHapticsEnabled(bool enabled) override { haptics_.setHapticsEnabled(enabled); }
  void setHapticIntensity(HapticIntensity intensity) override { haptics_.setHapticIntensity(intensity); }
  // The port has no pattern argument, so this method and the next each fix one pattern of the
  // service's performPattern.
  void performGeneric() override { haptics_.performPattern(HapticPattern::generic); }
  void performAlignment() override { haptics_.performPattern(HapticPattern::alignment); }
  void triggerReinforce() override { haptics_.triggerReinforce(); }
  void triggerReinforcePourTick(int stepIndex) override { haptics_.triggerReinforcePourTick(stepIndex); }
  void triggerClaimWild() override { haptics_.triggerClaimWild(); }
  void triggerCombatVictory() override { haptics_.triggerCombatVictory(); }
  void triggerCombatDefeat() override { haptics_.triggerCombatDefeat(); }
  void triggerConstruction() override { haptics_.triggerConstruction(); }
  void triggerBeamFire(bool isBlast) override { haptics_.triggerBeamFire(isBlast); }
  void playMortarArcAndImpactHaptic() override { haptics_.playMortarArcAndImpactHaptic(); }
  void triggerStrideStep() override { haptics_.triggerStrideStep(); }
  void triggerStrideAutoClaimTick() override { haptics_.triggerStrideAutoClaimTick(); }
  void triggerTurnTick() override { haptics_.triggerTurnTick(); }
  void triggerSelectionChanged() override { haptics_.triggerSelectionChanged(); }
  void playTreatyCompletionHaptic() override { haptics_.playTreatyCompletionHaptic(); }

 private:
  TactileFeedbackService& haptics_;
};

// Both answers are fetched from the service at each call and nothing is cached, so a sign-in or
// sign-out shows at the next question. The alias is optional and may be empty, so callers need a
// fallback name.
class GameCenterAdapter final : public GameCenterPort {
 public:
  explicit GameCenterAdapter(GameCenterService& service) : service_(service) {}
  bool isAuthenticated() const override { return service_.isAuthenticated(); }
  std::optional<std::string> playerAlias() const override { return service_.playerAlias(); }

 private:
  GameCenterService& service_;
};

class LocalNotificationAdapter final : public NotificationPort {
 public:
  explicit LocalNotificationAdapter(LocalNotificationService& service) : service_(service) {}
  // The callback is moved into the service, which decides when it runs; whatever it captures must
  // still be valid then.
  void requestAuthorization(std::function<void(bool granted)> done) override {
    service_.requestAuthorization(std::move(done));
  }
  void scheduleBorderContestNotification(HexCoordinate coordinate, const std::string& rivalFactionName,
                                         double delaySeconds) override {
    service_.scheduleBorderContestNotification(coordinate, rivalFactionName, delaySeconds);
  }
  void scheduleTradeOfferNotification(const std::string& partnerFactionName, const std::string& offerSummary,
                                      double delaySeconds) override {
    service_.scheduleTradeOfferNotification(partnerFactionName, offerSummary, delaySeconds);
  }
  // The two times differ in unit: the first is in hours, the custom delay in seconds. An empty
  // custom delay is passed on as empty, which leaves the choice of delay to the service.
  void scheduleBankCapFullNotification(double hoursUntilFull, std::optional<double> customDelaySeconds) override {
    service_.scheduleBankCapFullNotification(hoursUntilFull, customDelaySeconds);
  }

 private:
  LocalNotificationService& service_;
};

// The reset notice goes out as sent by the desktop's developer tools.
class AccountNoticeAdapter final : public AccountNoticePort {
 public:
  explicit AccountNoticeAdapter(AccountLinkService& service) : service_(service) {}
  // The first argument is a fixed label and the player name is optional; a missing name goes to
  // the service as missing, with no substitute put in here.
  void notifyServerReset(const std::optional<std::string>& playerName) override {
    service_.notifyServerReset("macos-dev-tools", playerName);
  }

 private:
  AccountLinkService& service_;
};

// Overrides nothing and stores no monitor: the two connections made in the constructor are the
// whole adapter. Qt drops them when either the monitor or this object is destroyed, so neither has
// to outlive the other.
class SystemSleepAdapter final : public SystemSleepPort {
 public:
  explicit SystemSleepAdapter(SystemSleepMonitor& monitor) {
    // With the default connection type, the port is told directly when the signal is emitted on
    // this object's thread, and through its event loop when it comes from another.
    connect(&monitor, &SystemSleepMonitor::aboutToSleep, this, &SystemSleepPort::willSleep);
    connect(&monitor, &SystemSleepMonitor::wokeUp, this, &SystemSleepPort::didWake);
  }
};

}  // namespace tilora::app
