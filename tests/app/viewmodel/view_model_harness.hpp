#pragma once
// A view model on a temporary preference directory and a manual clock, with
// recording stand-ins for every service: each call a service receives is
// appended to one log as a short name ("playCapture", "generic",
// "startAuthorizedUpdates:true"), so a test compares what happened, in
// order, with a list. A store that refuses writes stands for a full disk.
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/viewmodel/game_view_model.hpp"
#include "core/backend/supabase_backend_config.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app::testing {

struct ServiceLog {
  std::vector<std::string> calls;
  void add(std::string call) { calls.push_back(std::move(call)); }
  // The calls so far, and a fresh start.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

inline std::string flag(bool on) { return on ? "true" : "false"; }

// How long a wait on state may take, in milliseconds: far beyond the work,
// so a loaded machine makes an answer late, never a test red.
inline constexpr int ampleWait = 180'000;

class RecordingAudio final : public AudioPort {
 public:
  explicit RecordingAudio(ServiceLog& log) : log_(log) {}
  void setUISoundsEnabled(bool on) override { log_.add("uiSounds:" + flag(on)); }
  void setCombatAlertsEnabled(bool on) override { log_.add("combatAlerts:" + flag(on)); }
  void setMuted(bool on) override { log_.add("muted:" + flag(on)); }
  void setMasterVolume(double v) override { log_.add("masterVolume:" + std::to_string(v)); }
  void setSFXVolume(double v) override { log_.add("sfxVolume:" + std::to_string(v)); }
  void playTileSelect() override { log_.add("playTileSelect"); }
  void playMarch() override { log_.add("playMarch"); }
  void playCapture() override { log_.add("playCapture"); }
  void playReinforce() override { log_.add("playReinforce"); }
  void playReinforce(int step) override { log_.add("playReinforce:" + std::to_string(step)); }
  void playUpgrade() override { log_.add("playUpgrade"); }
  void playVictory() override { log_.add("playVictory"); }
  void playDefeat() override { log_.add("playDefeat"); }
  void playTurnTick() override { log_.add("playTurnTick"); }
  void playStrideStep() override { log_.add("playStrideStep"); }
  void playStrideAutoClaim() override { log_.add("playStrideAutoClaim"); }
  void playBeamFire() override { log_.add("playBeamFire"); }
  void playBeamDischarge(bool blast) override { log_.add("playBeamDischarge:" + flag(blast)); }
  void playMortarLaunch() override { log_.add("playMortarLaunch"); }
  void playMortarImpact() override { log_.add("playMortarImpact"); }
  void playTradeDeliveryChime() override { log_.add("playTradeDeliveryChime"); }
  void playTreatyCompletionBell() override { log_.add("playTreatyCompletionBell"); }
  void playStrideTrailheadStart() override { log_.add("playStrideTrailheadStart"); }
  void playStrideNewHexDiscovered() override { log_.add("playStrideNewHexDiscovered"); }
  void playRaiderIncursionWarning() override { log_.add("playRaiderIncursionWarning"); }

 private:
  ServiceLog& log_;
};

class RecordingHaptics final : public HapticsPort {
 public:
  explicit RecordingHaptics(ServiceLog& log) : log_(log) {}
  bool enabled = true;
  bool hapticsEnabled() const override { return enabled; }
  void setHapticsEnabled(bool on) override {
    enabled = on;
    log_.add("hapticsEnabled:" + flag(on));
  }
  void setHapticIntensity(HapticIntensity i) override { log_.add("hapticIntensity:" + std::to_string(int(i))); }
  void performGeneric() override { log_.add("generic"); }
  void performAlignment() override { log_.add("alignment"); }
  void triggerReinforce() override { log_.add("triggerReinforce"); }
  void triggerReinforcePourTick(int step) override { log_.add("triggerReinforcePourTick:" + std::to_string(step)); }
  void triggerClaimWild() override { log_.add("triggerClaimWild"); }
  void triggerCombatVictory() override { log_.add("triggerCombatVictory"); }
  void triggerCombatDefeat() override { log_.add("triggerCombatDefeat"); }
  void triggerConstruction() override { log_.add("triggerConstruction"); }
  void triggerBeamFire(bool blast) override { log_.add("triggerBeamFire:" + flag(blast)); }
  void playMortarArcAndImpactHaptic() override { log_.add("playMortarArcAndImpactHaptic"); }
  void triggerStrideStep() override { log_.add("triggerStrideStep"); }
  void triggerStrideAutoClaimTick() override { log_.add("triggerStrideAutoClaimTick"); }
  void triggerTurnTick() override { log_.add("triggerTurnTick"); }
  void triggerSelectionChanged() override { log_.add("triggerSelectionChanged"); }
  void playTreatyCompletionHaptic() override { log_.add("playTreatyCompletionHaptic"); }

 private:
  ServiceLog& log_;
};

// A location manager whose permission and last fix the test sets.
class ScriptedLocation final : public LocationManagerPort {
 public:
  explicit ScriptedLocation(ServiceLog& log) : log_(log) {}
  std::optional<LocationFix> last;
  LocationAuthorization status = LocationAuthorization::notDetermined;
  bool delivered = true;
  std::optional<LocationFix> lastLocation() const override { return last; }
  LocationAuthorization authorizationStatus() const override { return status; }
  bool hasDeliveredInitialFix() const override { return delivered; }
  void setHasDeliveredInitialFix(bool d) override {
    delivered = d;
    log_.add("initialFixDelivered:" + flag(d));
  }
  void setTrackingRealGPS(bool on) override { log_.add("trackingRealGPS:" + flag(on)); }
  void startAuthorizedUpdates(bool immediate) override { log_.add("startAuthorizedUpdates:" + flag(immediate)); }
  void requestWhenInUseAuthorization() override { log_.add("requestWhenInUseAuthorization"); }
  void setStrideTrackingActive(bool on) override { log_.add("strideTracking:" + flag(on)); }
  void requestPermissionAndStart(bool reset) override { log_.add("requestPermissionAndStart:" + flag(reset)); }

 private:
  ServiceLog& log_;
};

class RecordingInteraction final : public InteractionStatePort {
 public:
  explicit RecordingInteraction(ServiceLog& log) : log_(log) {}
  bool quickPour = false;
  bool isQuickPourActive() const override { return quickPour; }
  void cancelRangedTargeting() override { log_.add("cancelRangedTargeting"); }

 private:
  ServiceLog& log_;
};

// Logs "board:<case>:tiles" or "board:<case>:none" for each event.
class RecordingBoard final : public BoardAnimationPort {
 public:
  explicit RecordingBoard(ServiceLog& log) : log_(log) {}
  std::optional<GameSettings> lastSettings;
  std::string localPlayerID;
  void setLocalPlayerID(const std::string& id) override { localPlayerID = id; }
  void applySettings(const GameSettings& settings) override {
    lastSettings = settings;
    log_.add("applySettings");
  }
  void applyPresentationEvent(const GamePresentationEvent& event, const std::string&, const std::string&,
                              const std::optional<HexCoordinate>&, const TileMap* tiles) override {
    const std::string id = event.id();
    log_.add("board:" + id.substr(0, id.find(':')) + (tiles ? ":tiles" : ":none"));
  }

 private:
  ServiceLog& log_;
};

// A store that refuses to write some keys, like a full disk would.
class RefusingStore final : public PreferenceStore {
 public:
  std::function<bool(const std::string&)> refuses = [](const std::string&) { return true; };

 protected:
  void persist(const std::string& key, const PreferenceValue*) override {
    if (refuses(key)) throw PreferenceWriteError(key, "disk full");
  }
};

struct ViewModelHarness {
  QTemporaryDir dir;
  std::unique_ptr<PreferenceStore> prefs = std::make_unique<FilePreferenceStore>(dir.path().toStdString());
  ManualClock clock{Date(700000000)};
  ServiceLog log;
  RecordingAudio audio{log};
  // Handed to the view model in place of `audio` when set.
  AudioPort* audioPort = nullptr;
  RecordingHaptics haptics{log};
  ScriptedLocation* location = nullptr;
  RecordingInteraction* interaction = nullptr;
  RecordingBoard* board = nullptr;
  // Handed to the view model when set.
  NotificationPort* notifications = nullptr;
  AccountNoticePort* accountNotices = nullptr;
  SystemSleepPort* systemSleep = nullptr;
  ApplicationActivationPort* activation = nullptr;
  // Builds the geography classifier handed to the view model, when set.
  std::function<std::unique_ptr<GeographyClassifierPort>()> geography;
  // The renderer the view model is told draws its windows.
  GraphicsRenderer renderer;
  // The program's services handed to the view model; the missing ones are
  // the view model's own stand-ins.
  ProgramServices program;

  // A client of the mock transport: the engine then catches up turns.
  static std::shared_ptr<SupabaseGameServiceClient> mockClient() {
    return std::make_shared<SupabaseGameServiceClient>(SupabaseBackendConfig::mock());
  }

  // Reopens the preference directory, as a new run would.
  void reopenPreferences() { prefs = std::make_unique<FilePreferenceStore>(dir.path().toStdString()); }

  // `configure` runs on the location stand-in before start-up.
  std::unique_ptr<GameViewModel> start(std::shared_ptr<SupabaseGameServiceClient> client = {},
                                       std::function<void(ScriptedLocation&)> configure = {}) {
    ViewModelServices services;
    auto scripted = std::make_unique<ScriptedLocation>(log);
    if (configure) configure(*scripted);
    location = scripted.get();
    services.locationManager = std::move(scripted);
    auto recordingInteraction = std::make_unique<RecordingInteraction>(log);
    interaction = recordingInteraction.get();
    services.interactionStateMachine = std::move(recordingInteraction);
    auto recordingBoard = std::make_unique<RecordingBoard>(log);
    board = recordingBoard.get();
    services.hexBoardAnimationEngine = std::move(recordingBoard);
    services.audio = audioPort ? audioPort : &audio;
    services.haptics = &haptics;
    services.notifications = notifications;
    services.accountNotices = accountNotices;
    services.systemSleep = systemSleep;
    services.activation = activation;
    services.renderer = renderer;
    if (geography) services.geographyClassifier = geography();
    services.program = program;
    return std::make_unique<GameViewModel>(GameViewModel::Dependencies{.preferences = prefs.get(),
                                                                       .clock = &clock,
                                                                       .engine = {},
                                                                       .serviceClient = std::move(client),
                                                                       .services = std::move(services)});
  }
};

// The turn timer's checks as it runs them during a catch-up, back to back
// until no turn is owed (bounded: a guard can hold one mid-way); the turns.
inline std::int64_t runTurnChecksUntilCaughtUp(GameViewModel& vm) {
  std::int64_t turns = vm.runTurnCheck();
  for (int i = 0; i < 100 && vm.commands().turnCheck().isCatchingUp(); ++i) turns += vm.runTurnCheck();
  return turns;
}

}  // namespace tilora::app::testing
