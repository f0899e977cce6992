// Stand-ins for the services a view model is built without: until the real
// services exist (and in tests that do not care) they do nothing, except the
// haptic stand-in, which counts its generic pattern on the program's haptic
// service so the hub's feedback stays observable.
#include "app/viewmodel/view_model_services.hpp"

#include "app/services/haptics/tactile_feedback.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

namespace tilora::app {
namespace {

// Reports no fix and denied permission, so requestPermissionAndStart ends in its denied case and
// starts nothing. The delivered flag is still kept, because deliverLocation relies on it: a fix
// handed in directly fires the initial callback once and not again until the flag is reset.
class NoLocation final : public LocationManagerPort {
 public:
  std::optional<LocationFix> lastLocation() const override { return std::nullopt; }
  LocationAuthorization authorizationStatus() const override { return LocationAuthorization::denied; }
  bool hasDeliveredInitialFix() const override { return delivered_; }
  void setHasDeliveredInitialFix(bool delivered) override { delivered_ = delivered; }
  void setTrackingRealGPS(bool) override {}
  void startAuthorizedUpdates(bool) override {}
  void requestWhenInUseAuthorization() override {}

 private:
  bool delivered_ = false;
};

// Lives on the port's default bodies. A new pure virtual method in GeographyClassifierPort would
// make this class abstract and break the make_unique call in fillStandIns.
class NoClassifier final : public GeographyClassifierPort {};

// The board's gesture state kept by the core's record until the map's own
// state machine exists.
class CoreInteraction final : public InteractionStatePort {
 public:
  bool isQuickPourActive() const override { return core_.isQuickPourActive(); }
  void cancelRangedTargeting() override {
    // Either sign of targeting, the core's flag or its phase, is enough for a reset. With neither,
    // the gesture is left as it is, so a cancel while a hex is being inspected does not end the
    // inspection.
    if (core_.isRangedTargetingActive() || std::holds_alternative<hexGestureCorePhase::RangedTargeting>(core_.phase)) {
      core_.resetToIdle();
    }
  }
  const HexGestureCorePhase& phase() const override { return core_.phase; }
  void enterInspecting(HexCoordinate hex) override { core_.enterInspecting(hex); }
  void enterCommandReady(HexCoordinate hex) override { core_.enterCommandReady(hex); }
  void exitQuickPour() override { core_.exitQuickPour(); }
  void resetToIdle() override { core_.resetToIdle(); }
  void enterRangedTargeting(HexCoordinate source) override { core_.enterRangedTargeting(source); }
  void exitRangedTargeting(bool canCommandSource) override { core_.exitRangedTargeting(canCommandSource); }
  void enterQuickPour() override { core_.toggleQuickPour(true); }

 private:
  DirectCommandStateCore core_;
};

// Drops settings and presentation events. Baseline resets and build or yield effects, which the
// adapter also sends to this port, fall to the port's own bodies.
class StillBoard final : public BoardAnimationPort {
 public:
  void setLocalPlayerID(const std::string&) override {}
  void applySettings(const GameSettings&) override {}
  void applyPresentationEvent(const GamePresentationEvent&, const std::string&, const std::string&,
                              const std::optional<HexCoordinate>&, const TileMap*) override {}
};

class SilentAudio final : public AudioPort {
 public:
  void setUISoundsEnabled(bool) override {}
  void setCombatAlertsEnabled(bool) override {}
  void setMuted(bool) override {}
  void setMasterVolume(double) override {}
  void setSFXVolume(double) override {}
  void playTileSelect() override {}
  void playMarch() override {}
  void playCapture() override {}
  void playReinforce() override {}
  void playReinforce(int) override {}
  void playUpgrade() override {}
  void playVictory() override {}
  void playDefeat() override {}
  void playTurnTick() override {}
  void playStrideStep() override {}
  void playStrideAutoClaim() override {}
  void playBeamFire() override {}
  void playBeamDischarge(bool) override {}
  void playMortarLaunch() override {}
  void playMortarImpact() override {}
  void playTradeDeliveryChime() override {}
  void playTreatyCompletionBell() override {}
};

// Linux has no haptic performer: the haptic service counts the generic
// pattern; the named patterns have nothing to play.
class CountedHaptics final : public HapticsPort {
 public:
  // The service is borrowed, so it must outlive this object.
  explicit CountedHaptics(TactileFeedback& service) : service_(service) {}
  bool hapticsEnabled() const override { return service_.hapticsEnabled(); }
  void setHapticsEnabled(bool enabled) override { service_.setHapticsEnabled(enabled); }
  void setHapticIntensity(HapticIntensity) override {}
  void performGeneric() override { service_.tap(); }
  void performAlignment() override {}
  void triggerReinforce() override {}
  void triggerReinforcePourTick(int) override {}
  void triggerClaimWild() override {}
  void triggerCombatVictory() override {}
  void triggerCombatDefeat() override {}
  void triggerConstruction() override {}
  void triggerBeamFire(bool) override {}
  void playMortarArcAndImpactHaptic() override {}
  void triggerStrideStep() override {}
  void triggerStrideAutoClaimTick() override {}
  void triggerTurnTick() override {}
  void triggerSelectionChanged() override {}
  void playTreatyCompletionHaptic() override {}

 private:
  TactileFeedback& service_;
};

class NoGameCenter final : public GameCenterPort {
 public:
  bool isAuthenticated() const override { return false; }
};

class NoNotifications final : public NotificationPort {};

class NoAccountNotices final : public AccountNoticePort {};

}  // namespace

void LocationManagerPort::deliverLocation(const LocationFix& fix) {
  // A negative accuracy marks an invalid fix: -1 is dropped here, while 0 passes. The return comes
  // before the flag is touched, so a bad fix cannot use up the initial delivery.
  if (fix.horizontalAccuracy < 0 || !HexCoordinate::isUsableWorldCoordinate(fix.coordinate)) return;
  if (!hasDeliveredInitialFix()) {
    // Set before the callback runs, so a fix delivered from inside it is not taken for the initial
    // one again.
    setHasDeliveredInitialFix(true);
    if (onInitialLocationFix) onInitialLocationFix(fix);
  }
  // The first usable fix reaches both callbacks, the initial one first; later ones come straight
  // here. No comparison of hexes is made at this point.
  if (onLocationEnteredHexSample) onLocationEnteredHexSample(LocationSample(fix));
}

void LocationManagerPort::requestPermissionAndStart(bool resetInitialFix) {
  // Cleared before updates start, so the next usable fix counts as the initial one.
  if (resetInitialFix) setHasDeliveredInitialFix(false);
  setTrackingRealGPS(true);
  switch (authorizationStatus()) {
    case LocationAuthorization::authorizedAlways: startAuthorizedUpdates(resetInitialFix); break;
    case LocationAuthorization::notDetermined: requestWhenInUseAuthorization(); break;
    case LocationAuthorization::restricted:
    case LocationAuthorization::denied: break;
  }
}

// Default for ports that keep no phase. The static object gives the returned reference something
// that outlasts the call.
const HexGestureCorePhase& InteractionStatePort::phase() const {
  static const HexGestureCorePhase idle = hexGestureCorePhase::Idle{};
  return idle;
}

// Connects only when a QGuiApplication already exists; with none, or with a plain
// QCoreApplication, the cast gives null and no state change is heard. The signal follows each
// application state change, so going from active to inactive to hidden sends false twice.
ProgramActivation::ProgramActivation() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) { Q_EMIT activeChanged(state == Qt::ApplicationActive); });
  }
}

bool ProgramActivation::isActive() const {
  return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

// Fills the empty slots and keeps services the caller supplied. Empty unique_ptr slots get an
// object of their own, while raw pointers such as audio share statics that last until the program
// ends. The program services must be filled before haptics, which needs program.tactile.
void ViewModelServices::fillStandIns(PreferenceStore& preferences, const Clock& clock) {
  static SilentAudio silentAudio;
  static NoGameCenter noGameCenter;
  static NoNotifications noNotifications;
  static NoAccountNotices noAccountNotices;
  static SystemSleepPort noSleepAnnouncements;
  // Built on the first call to fillStandIns, so the QGuiApplication has to exist by then.
  static ProgramActivation applicationActivation;
  if (!locationManager) locationManager = std::make_unique<NoLocation>();
  if (!geographyClassifier) geographyClassifier = std::make_unique<NoClassifier>();
  if (!interactionStateMachine) interactionStateMachine = std::make_unique<CoreInteraction>();
  if (!hexBoardAnimationEngine) hexBoardAnimationEngine = std::make_unique<StillBoard>();
  if (!audio) audio = &silentAudio;
  if (!program.accounts || !program.tactile || !program.audio || !program.onboardingUI) {
    programStandIns = std::make_shared<ProgramServiceStandIns>(preferences, clock);
    programStandIns->fill(program);
  }
  if (!haptics) {
    // haptics is a bare pointer, so hapticsStandIn keeps the object alive; releasing it would
    // leave haptics dangling.
    hapticsStandIn = std::make_shared<CountedHaptics>(*program.tactile);
    haptics = hapticsStandIn.get();
  }
  if (!gameCenter) gameCenter = &noGameCenter;
  if (!notifications) notifications = &noNotifications;
  if (!accountNotices) accountNotices = &noAccountNotices;
  if (!systemSleep) systemSleep = &noSleepAnnouncements;
  if (!activation) activation = &applicationActivation;
}

}  // namespace tilora::app
