#pragma once
// The services the view model reaches but does not implement: the location
// manager, the geography classifier, the board's interaction state machine
// and animation engine (owned, one per view model) and the program-wide
// audio, haptic, Game Center, notification, account-notice and sleep
// services (shared). Each is a
// small interface holding only the calls the view model makes, so the view
// model can be built and tested before, and apart from, the real services;
// tests hand in recording fakes.
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/services/geography/resolved_biomes.hpp"
#include "app/services/rendering/graphics_renderer.hpp"
#include "app/viewmodel/program_services.hpp"
#include "core/clientmodels/board_gesture.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/engine/tile_map.hpp"
#include "core/location/location_sample.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

// The platform's location permission, with its numeric values.
enum class LocationAuthorization { notDetermined = 0, restricted = 1, denied = 2, authorizedAlways = 3 };

class LocationManagerPort {
 public:
  virtual ~LocationManagerPort() = default;

  // The last usable fix; none until one arrived.
  virtual std::optional<LocationFix> lastLocation() const = 0;
  virtual LocationAuthorization authorizationStatus() const = 0;
  virtual bool hasDeliveredInitialFix() const = 0;
  virtual void setHasDeliveredInitialFix(bool delivered) = 0;
  virtual void setTrackingRealGPS(bool tracking) = 0;
  virtual void startAuthorizedUpdates(bool requestImmediateFix) = 0;
  virtual void requestWhenInUseAuthorization() = 0;

  // Set by the view model; called on the GUI thread.
  std::function<void(const LocationFix&)> onInitialLocationFix;
  std::function<void(const LocationSample&)> onLocationEnteredHexSample;
  // A replayed walk log has no fixes left.
  std::function<void()> onReplayEnded;

  // ---- What the camera and the walk handling ask (inert by default) ----
  virtual std::optional<double> lastHeading() const { return std::nullopt; }
  virtual void startUpdatingLocation() {}
  // The platform manager's own current location, which may be older than
  // lastLocation.
  virtual std::optional<LocationFix> platformLocation() const { return std::nullopt; }
  virtual void requestLocation() {}
  // A fix taken as if it had just arrived: usable ones are published and
  // run the first-fix handler (once per cleared flag), then the walk one.
  virtual void deliverLocation(const LocationFix& fix);

  // ---- Walks and the device reset ----
  // A walk tracks with the fine distance filter; ending one only restores
  // the coarse filter.
  virtual void setStrideTrackingActive(bool /*active*/) {}
  // Tracking again (optionally waiting for a new first fix), asking for
  // permission when it was never asked.
  virtual void requestPermissionAndStart(bool resetInitialFix);
};

class GeographyClassifierPort {
 public:
  virtual ~GeographyClassifierPort() = default;

  // ---- What the home-base placement asks (inert by default) ----
  // The global biome cache; `markRecent` is the look-up that counts as use.
  virtual std::optional<TerrainBiome> cachedBiome(HexCoordinate, bool /*markRecent*/) { return std::nullopt; }
  // Stores a biome and schedules the cache's persistence.
  virtual void storeCachedBiome(HexCoordinate, TerrainBiome) {}
  // Cancels and forgets the running classification.
  virtual void cancelActiveTask() {}
  // Replaces the running classification; the result comes on the GUI thread.
  using BiomesResolved = std::function<void(const ResolvedBiomes&)>;
  virtual void classifyHexes(const std::vector<HexCoordinate>&, GeoCoordinate, BiomesResolved) {}
  // Smooth value noise in 0...1 of fractional coordinates and a seed.
  virtual double coherentRegionNoise(double, double, int) const { return 0; }
};

class InteractionStatePort {
 public:
  virtual ~InteractionStatePort() = default;
  virtual bool isQuickPourActive() const = 0;
  // Leaves ranged targeting (back to idle) and republishes the phase.
  virtual void cancelRangedTargeting() = 0;

  // ---- What tap routing asks (an idle board by default) ----
  virtual const HexGestureCorePhase& phase() const;
  virtual void enterInspecting(HexCoordinate) {}
  virtual void enterCommandReady(HexCoordinate) {}
  virtual void exitQuickPour() {}
  virtual void resetToIdle() {}

  // ---- What the commands ask (nothing by default) ----
  virtual void enterRangedTargeting(HexCoordinate) {}
  // Back to commanding (or inspecting) the aim's source; a board without
  // that distinction simply leaves the aim.
  virtual void exitRangedTargeting(bool /*canCommandSource*/) { cancelRangedTargeting(); }
  // Starts quick pour (the commands check the reserve first).
  virtual void enterQuickPour() {}
};

class BoardAnimationPort {
 public:
  virtual ~BoardAnimationPort() = default;
  virtual void setLocalPlayerID(const std::string& id) = 0;
  virtual void applySettings(const GameSettings& settings) = 0;
  // `currentTiles` is null when the event does not involve the local player.
  virtual void applyPresentationEvent(const GamePresentationEvent& event, const std::string& localPlayerID,
                                      const std::string& remotePlayerID,
                                      const std::optional<HexCoordinate>& homeBaseCoordinate,
                                      const TileMap* currentTiles) = 0;

  // ---- What the home-base placement asks (nothing by default) ----
  virtual void resetBaseline(const TileMap&) {}
  virtual void triggerStructureBuild(HexCoordinate) {}
  virtual void triggerFloatingYield(HexCoordinate, const std::string& /*text*/, const std::string& /*colorHex*/) {}
};

class AudioPort {
 public:
  virtual ~AudioPort() = default;
  virtual void setUISoundsEnabled(bool enabled) = 0;
  virtual void setCombatAlertsEnabled(bool enabled) = 0;
  virtual void setMuted(bool muted) = 0;
  virtual void setMasterVolume(double volume) = 0;
  virtual void setSFXVolume(double volume) = 0;

  virtual void playTileSelect() = 0;
  virtual void playMarch() = 0;
  virtual void playCapture() = 0;
  virtual void playReinforce() = 0;
  virtual void playReinforce(int stepIndex) = 0;
  virtual void playUpgrade() = 0;
  virtual void playVictory() = 0;
  virtual void playDefeat() = 0;
  virtual void playTurnTick() = 0;
  virtual void playStrideStep() = 0;
  virtual void playStrideAutoClaim() = 0;
  virtual void playBeamFire() = 0;
  virtual void playBeamDischarge(bool isBlast) = 0;
  virtual void playMortarLaunch() = 0;
  virtual void playMortarImpact() = 0;
  virtual void playTradeDeliveryChime() = 0;
  virtual void playTreatyCompletionBell() = 0;
  // The bookmark sound effect (nothing by default).
  virtual void playBookmarkSaved() {}
  // The walk cues (nothing by default).
  virtual void playStrideTrailheadStart() {}
  virtual void playStrideNewHexDiscovered() {}
  // The warning of a raid on the player's land (nothing by default).
  virtual void playRaiderIncursionWarning() {}
  // Opens the sound stream before any sound needs it (nothing by default).
  virtual void prepareOutput() {}
};

class HapticsPort {
 public:
  virtual ~HapticsPort() = default;
  virtual bool hapticsEnabled() const = 0;
  virtual void setHapticsEnabled(bool enabled) = 0;
  virtual void setHapticIntensity(HapticIntensity intensity) = 0;

  // The platform's two direct patterns; the caller checks hapticsEnabled.
  virtual void performGeneric() = 0;
  virtual void performAlignment() = 0;

  virtual void triggerReinforce() = 0;
  virtual void triggerReinforcePourTick(int stepIndex) = 0;
  virtual void triggerClaimWild() = 0;
  virtual void triggerCombatVictory() = 0;
  virtual void triggerCombatDefeat() = 0;
  virtual void triggerConstruction() = 0;
  virtual void triggerBeamFire(bool isBlast) = 0;
  virtual void playMortarArcAndImpactHaptic() = 0;
  virtual void triggerStrideStep() = 0;
  virtual void triggerStrideAutoClaimTick() = 0;
  virtual void triggerTurnTick() = 0;
  virtual void triggerSelectionChanged() = 0;
  virtual void playTreatyCompletionHaptic() = 0;
};

class GameCenterPort {
 public:
  virtual ~GameCenterPort() = default;
  virtual bool isAuthenticated() const = 0;
  // The signed-in player's id; none without one.
  virtual std::optional<std::string> localPlayerID() const { return std::nullopt; }
  // The signed-in player's alias; none without one.
  virtual std::optional<std::string> playerAlias() const { return std::nullopt; }
};

class NotificationPort {
 public:
  virtual ~NotificationPort() = default;

  // ---- The three alerts and their permission (nothing by default) ----
  // `done` receives the answer on the GUI thread.
  virtual void requestAuthorization(std::function<void(bool granted)> done) {
    if (done) done(false);
  }
  virtual void scheduleBorderContestNotification(HexCoordinate, const std::string& /*rivalFactionName*/,
                                                 double /*delaySeconds*/) {}
  virtual void scheduleTradeOfferNotification(const std::string& /*partnerFactionName*/,
                                              const std::string& /*offerSummary*/, double /*delaySeconds*/) {}
  virtual void scheduleBankCapFullNotification(double /*hoursUntilFull*/,
                                               std::optional<double> /*customDelaySeconds*/) {}
};

// The account API's notice that the whole online world was reset. Never
// fails and answers nothing (nothing by default).
class AccountNoticePort {
 public:
  virtual ~AccountNoticePort() = default;
  virtual void notifyServerReset(const std::optional<std::string>& /*playerName*/) {}
};

// The machine going to sleep and waking up, on the GUI thread. Where the
// platform does not say (the stand-in never does), only the program's own
// activation is observed.
class SystemSleepPort : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 Q_SIGNALS:
  void willSleep();
  void didWake();
};

// Whether the program is the active one, and when that changes, on the GUI
// thread. A test hands in one it sets itself: offscreen, a program once
// activated stays active for the life of its process.
class ApplicationActivationPort : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  virtual bool isActive() const = 0;

 Q_SIGNALS:
  void activeChanged(bool active);
};

// The application's own state.
class ProgramActivation final : public ApplicationActivationPort {
 public:
  ProgramActivation();
  bool isActive() const override;
};

// What a view model is built with. Owned services are moved in; the shared
// ones are referenced and must outlive the view model. A null member gets
// the stand-in of `ViewModelServices::standIns()`.
struct ViewModelServices {
  std::unique_ptr<LocationManagerPort> locationManager;
  std::unique_ptr<GeographyClassifierPort> geographyClassifier;
  std::unique_ptr<InteractionStatePort> interactionStateMachine;
  std::unique_ptr<BoardAnimationPort> hexBoardAnimationEngine;
  AudioPort* audio = nullptr;
  HapticsPort* haptics = nullptr;
  GameCenterPort* gameCenter = nullptr;
  NotificationPort* notifications = nullptr;
  AccountNoticePort* accountNotices = nullptr;
  SystemSleepPort* systemSleep = nullptr;
  ApplicationActivationPort* activation = nullptr;
  // What draws the windows; unknown (not software) unless set.
  GraphicsRenderer renderer;
  // The services the screens reach as themselves.
  ProgramServices program;

  // Fills every null member: inert owned services (no location, no
  // classification, an idle board), silent audio, haptics counted on the
  // program's haptic service, a Game Center that never signs in, no account
  // notices, no sleep announcements and the application's own activation; the program's services that are
  // missing get stand-ins of their own on `preferences` and `clock`.
  void fillStandIns(PreferenceStore& preferences, const Clock& clock);

  // What fillStandIns made, kept as long as these services.
  std::shared_ptr<ProgramServiceStandIns> programStandIns;
  std::shared_ptr<HapticsPort> hapticsStandIn;
};

}  // namespace tilora::app
