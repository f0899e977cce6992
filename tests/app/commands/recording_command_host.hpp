/*
 * Lets command tests run against a real world engine while everything the commands send outward
 * turns into text a test can compare. The host hands out its ports through getters, and the ports
 * write to the list the host inherits, so sounds, haptics, backend writes and the host's own notes
 * stay in the order they happened. Interface state that commands read and change, such as the aim,
 * the pending war and the drag source, sits in public fields that a test sets beforehand and reads
 * afterwards. A test usually calls take() once to drop the calls of its setup, runs one command,
 * and calls take() again to compare the whole list.
 */
#pragma once
// A command host over the recording view-core host: a real engine and a real
// dispatcher on a manual clock, seeded envelope ids, a fixed combat roll, and
// every call that leaves the command layer (sounds, haptics, backend writes,
// mode evaluation, saves) appended to one list of short texts.
#include <string>
#include <vector>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"
#include "core/base/random.hpp"
#include "tests/app/viewmodel/recording_view_core_host.hpp"

namespace tilora::app::testing {

// The settings setters do nothing, so changing volume or mute leaves no entry and cannot disturb
// an exact comparison of the list. The port keeps a reference to the list, which therefore has to
// outlive it.
class RecordingCommandAudio final : public AudioPort {
 public:
  explicit RecordingCommandAudio(std::vector<std::string>& calls) : calls_(calls) {}
  void setUISoundsEnabled(bool) override {}
  void setCombatAlertsEnabled(bool) override {}
  void setMuted(bool) override {}
  void setMasterVolume(double) override {}
  void setSFXVolume(double) override {}
  void playTileSelect() override { add("sound tileSelect"); }
  void playMarch() override { add("sound march"); }
  void playCapture() override { add("sound capture"); }
  void playReinforce() override { add("sound reinforce"); }
  // The step becomes part of the text: step 3 gives "sound reinforce 3", while the overload
  // without a step gives plain "sound reinforce", so a test can tell which one was called.
  void playReinforce(int step) override { add("sound reinforce " + std::to_string(step)); }
  void playUpgrade() override { add("sound upgrade"); }
  void playVictory() override { add("sound victory"); }
  void playDefeat() override { add("sound defeat"); }
  void playTurnTick() override { add("sound turnTick"); }
  void playStrideStep() override { add("sound strideStep"); }
  void playStrideAutoClaim() override { add("sound strideAutoClaim"); }
  void playBeamFire() override { add("sound beamFire"); }
  void playBeamDischarge(bool blast) override { add(std::string("sound beamDischarge") + (blast ? " blast" : "")); }
  void playMortarLaunch() override { add("sound mortarLaunch"); }
  void playMortarImpact() override { add("sound mortarImpact"); }
  void playTradeDeliveryChime() override { add("sound tradeChime"); }
  void playTreatyCompletionBell() override { add("sound treatyBell"); }
  void playRaiderIncursionWarning() override { add("sound raiderWarning"); }

 private:
  void add(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string>& calls_;
};

// Records every trigger whether or not haptics are enabled; the flag is just stored and reported.
// If a test turns it off and sees no entry, the silence comes from the caller's own check.
class RecordingCommandHaptics final : public HapticsPort {
 public:
  explicit RecordingCommandHaptics(std::vector<std::string>& calls) : calls_(calls) {}
  bool enabled = true;
  bool hapticsEnabled() const override { return enabled; }
  void setHapticsEnabled(bool on) override { enabled = on; }
  void setHapticIntensity(HapticIntensity) override {}
  // The two generic pulses start with "pulse" and the game-specific effects with "haptic", so a
  // test can tell the two groups apart by prefix.
  void performGeneric() override { add("pulse generic"); }
  void performAlignment() override { add("pulse alignment"); }
  void triggerReinforce() override { add("haptic reinforce"); }
  void triggerReinforcePourTick(int step) override { add("haptic pourTick " + std::to_string(step)); }
  void triggerClaimWild() override { add("haptic claimWild"); }
  void triggerCombatVictory() override { add("haptic victory"); }
  void triggerCombatDefeat() override { add("haptic defeat"); }
  void triggerConstruction() override { add("haptic construction"); }
  void triggerBeamFire(bool blast) override { add(std::string("haptic beamFire") + (blast ? " blast" : "")); }
  void playMortarArcAndImpactHaptic() override { add("haptic mortar"); }
  void triggerStrideStep() override { add("haptic strideStep"); }
  void triggerStrideAutoClaimTick() override { add("haptic strideAutoClaim"); }
  void triggerTurnTick() override { add("haptic turnTick"); }
  void triggerSelectionChanged() override { add("haptic selection"); }
  void playTreatyCompletionHaptic() override { add("haptic treaty"); }

 private:
  void add(std::string call) { calls_.push_back(std::move(call)); }
  std::vector<std::string>& calls_;
};

// What reached the backend hook.
class RecordingCommandSync final : public CommandSyncPort {
 public:
  explicit RecordingCommandSync(std::vector<std::string>& calls) : calls_(calls) {}
  // Keeps just the action's type name; the separate action and both coordinates are dropped. A
  // test that needs the payload reads it from the dispatcher's unacknowledged buffer instead.
  void submitCanonicalEnvelope(const GameCommandEnvelope& envelope, const GameAction&, std::optional<HexCoordinate>,
                               std::optional<HexCoordinate>) override {
    calls_.push_back("submit " + std::string(envelope.action.actionTypeName()));
  }
  void syncTurnAdvanceToServer() override { calls_.push_back("sync turn"); }
  void syncPlayerStateToServer() override { calls_.push_back("sync player"); }
  void syncDiplomacyToServer(const std::string& faction) override { calls_.push_back("sync diplomacy " + faction); }
  void syncTradeRoutesToServer(const std::optional<std::string>& closed) override {
    // The parentheses matter because + binds tighter than ?:. A closed route "r1" gives "sync
    // routes closing r1", and none gives "sync routes".
    calls_.push_back("sync routes" + (closed ? " closing " + *closed : std::string()));
  }

 private:
  std::vector<std::string>& calls_;
};

// The ports and the event callback refer back into this object, so it has to stay where it was
// built for as long as they are used.
class RecordingCommandHost : public RecordingViewCoreHost, public CommandHost {
 public:
  // The fixed seed makes ids repeat from run to run. It must stay declared above the dispatcher,
  // whose initializer takes it; the clock belongs to the base class and is already built by then.
  SeededRandomSource ids{7};
  // Both capacities are the dispatcher's own defaults, spelled out because the clock and the id
  // source follow them in the argument list.
  GameActionDispatcher actions{GameActionDispatcher::defaultMaxBufferCapacity,
                               GameActionDispatcher::defaultMaxPresentationHistory, clock, ids};
  // The ports bind to the base class's list, which exists before any member of this class is
  // initialized.
  RecordingCommandAudio sounds{calls};
  RecordingCommandHaptics feel{calls};
  RecordingCommandSync backend{calls};
  GameSettings settings;
  std::vector<GamePresentationEvent> events;
  bool appActive = true;
  bool inGame = true;
  std::optional<HexCoordinate> dragSource;
  bool warConfirmation = false;
  std::optional<std::string> warFaction;
  std::optional<HexCoordinate> warSource;
  std::optional<HexCoordinate> warTarget;
  std::optional<std::string> diplomacyFocus;
  bool diplomacySheet = false;
  std::optional<RangedTargetingSession> aim;
  int nextMoveIndex = 0;
  std::optional<UUID> handledRaiderEvent;

  RecordingCommandHost() {
    world.setIDRandomSource(ids);
    // A constant roll leaves combat results to the board a test lays out, not to chance.
    world.combatRollProvider() = [] { return 0.5; };
    // Presentation events go to their own list, not among the call texts, so they never appear in
    // what take() returns.
    actions.onPresentationEvent = [this](const GamePresentationEvent& event) { events.push_back(event); };
  }

  // A placed live world: the local player's home at (0, 0) with its start
  // tiles, the turn clock at now.
  void placeHome(HexCoordinate home = {0, 0}) {
    // The start time is the manual clock's, not the system's, so later advances of that clock are
    // measured from the moment the world was set up.
    world.setupSoloPlayerWorld(home, false, false, "Ada", 1, clock.now());
  }

  // The host is its own view core: what a command changes through core() is the same selection,
  // banners and world that the test reads directly.
  ViewCoreHost& core() override { return *this; }
  GameActionDispatcher& dispatcher() override { return actions; }
  // Fixed to the shard of (0, 0), even when placeHome() is given another home.
  HexShardID activeCanonicalShardID() override { return HexCoordinate(0, 0).shardID(); }
  AudioPort& audio() override { return sounds; }
  HapticsPort& haptics() override { return feel; }
  CommandSyncPort& sync() override { return backend; }
  const GameSettings& gameSettings() const override { return settings; }
  // Nothing is evaluated here. The note shows that the command asked for it, and where in the
  // order of calls.
  void evaluateIsolatedSessionProgress(const GameAction& action) override {
    note("evaluate " + std::string(action.actionTypeName()));
  }
  bool isAppActiveForPresence() const override { return appActive; }
  bool isInGame() const override { return inGame; }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return dragSource; }
  bool isShowingDeclareWarConfirmation() const override { return warConfirmation; }
  void setShowingDeclareWarConfirmation(bool showing) override { warConfirmation = showing; }
  std::optional<std::string> pendingWarDeclarationFactionID() const override { return warFaction; }
  // Clearing the faction also forgets the attack that was waiting on it; naming one leaves the
  // attack alone. With source (0, 0) and target (1, 0) pending, passing none empties all three
  // fields, while passing another faction changes just the faction.
  void setPendingWarDeclarationFactionID(std::optional<std::string> id) override {
    warFaction = std::move(id);
    if (!warFaction) warSource = warTarget = std::nullopt;
  }
  std::optional<HexCoordinate> pendingWarAttackSource() const override { return warSource; }
  std::optional<HexCoordinate> pendingWarAttackTarget() const override { return warTarget; }
  void setPendingWarAttack(std::optional<HexCoordinate> s, std::optional<HexCoordinate> t) override {
    warSource = s;
    warTarget = t;
  }
  // An open without a faction overwrites an earlier focus with none, so the field reflects the
  // latest call.
  void openDiplomacySheet(std::optional<std::string> id) override {
    diplomacyFocus = std::move(id);
    diplomacySheet = true;
  }
  void checkAndTriggerFirstContactCameraPan() override { note("firstContact"); }
  const std::optional<RangedTargetingSession>& activeRangedTargeting() const override { return aim; }
  // Counts a state change on every call, even when an empty aim replaces an empty one. Writing the
  // field directly, as tests do for setup, skips the count.
  void setActiveRangedTargeting(std::optional<RangedTargetingSession> session) override {
    aim = std::move(session);
    ++stateVersion;  // the field's observer
  }
  // These three go to the gesture object instead of leaving a note, so tests check the resulting
  // gesture phase and not a call text.
  void enterRangedTargeting(HexCoordinate source) override { gesture.enterRangedTargeting(source); }
  void exitRangedTargeting(bool canCommand) override { gesture.exitRangedTargeting(canCommand); }
  void enterQuickPour() override { gesture.toggleQuickPour(true); }
  int activePourStepIndex() const override { return pourStepIndex; }
  std::int64_t committedLRForAttack() const override { return committedLR; }
  int currentNextMoveIndex() const override { return nextMoveIndex; }
  void setCurrentNextMoveIndex(int index) override { nextMoveIndex = index; }
  std::optional<UUID> lastHandledRaiderEventID() const override { return handledRaiderEvent; }
  void setLastHandledRaiderEventID(std::optional<UUID> id) override { handledRaiderEvent = id; }
  void startStride() override { note("startStride"); }
  void endStride() override { note("endStride"); }

  // The calls so far, and a fresh start.
  std::vector<std::string> take() { return std::exchange(calls, {}); }
};

}  // namespace tilora::app::testing
