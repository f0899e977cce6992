/*
 * Runs a whole view model against recorders in place of its outside ports, so a test can check
 * both the state it reaches and the calls it makes. The recorders write text entries into the one
 * log of the harness, which keeps the order of calls across different ports. SetUp() hands over
 * the notification port before the view model starts and attaches the other two right after. A
 * test then usually calls placeHome(), which ends with an empty log, acts on the view model, and
 * takes the log to compare. State that no command can reach is written straight into the private
 * fields through the access struct.
 */
#pragma once
// A view model of the live world for the world-loop operations (saving,
// walks, factions, inbox, safety, reset, developer tools): a placed home
// base, recording stand-ins for the backend hook, the reset hooks and the
// notification service, and a way to put a play-mode session in place.
#include <gtest/gtest.h>

#include "app/viewmodel/commands/command_host.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {

// Defined here only: the view model names it a friend.
struct IsolatedSessionTestAccess {
  // Puts the view model into sandbox play without going through the launch commands.
  static void enterSandbox(GameViewModel& vm) {
    // The backup is exported first, while the live mode is still active, so it holds the world to
    // return to.
    vm.tutorialLiveWorldBackup_ = TutorialLiveWorldBackup{
        vm.engine().exportSnapshot(vm.anchorCoordinate().latitude, vm.anchorCoordinate().longitude),
        vm.anchorCoordinate(), false, vm.candidateHomeBaseHex(), MapLayerMode::hybrid, false,
        GamePlayMode::onlineInfinite, std::nullopt};
    // Session, mode and stage are set together; with one of them left out the view model would be
    // half in the live mode.
    vm.soloSandboxSession_.set(SoloSandboxSession(SoloSandboxPreset{}, 3, 37, 1, SoloSandboxTool{}, TerrainBiome{}, false));
    vm.activeGameMode_.set(GamePlayMode::soloSandbox);
    vm.setStage(appNavigationStage::InGame{GamePlayMode::soloSandbox});
  }
  static bool hasLiveWorldBackup(const GameViewModel& vm) { return vm.tutorialLiveWorldBackup_.has_value(); }
  // The few fields no public operation sets.
  static void setAnchor(GameViewModel& vm, GeoCoordinate at) { vm.anchorCoordinate_.set(at); }
  static void showRegionSheet(GameViewModel& vm) { vm.isShowingRegionSheet_.set(true); }
  static void showInboxSheet(GameViewModel& vm) { vm.isShowingInboxSheet_.set(true); }
  // The online modes' stored state, as the lobby, match and era commands leave it.
  static void setLobby(GameViewModel& vm, std::optional<MatchmakingMatchRecord> active,
                       std::vector<MatchmakingMatchRecord> open) {
    // Both values replace what was stored, so nullopt with an empty list clears the lobby.
    vm.activeLobbyMatch_.set(std::move(active));
    vm.openMatchmakingMatches_.set(std::move(open));
  }
  static void setOnlineLoading(GameViewModel& vm, bool loading, std::optional<std::string> error) {
    // Loading and error are independent here: a test can set both at once, or pass nullopt to
    // clear the error.
    vm.isLoadingOnlineModes_.set(loading);
    vm.onlineModesError_.set(std::move(error));
  }
  static void setMatch(GameViewModel& vm, std::optional<OnlineMatchmakingSession> session) {
    vm.onlineMatchmakingSession_.set(std::move(session));
  }
  static void setEraHub(GameViewModel& vm, std::vector<SeasonalEraDefinition> eras,
                        std::vector<SeasonalEraStanding> standings, std::vector<SeasonalEraAward> awards) {
    // The three lists are replaced whole, not merged, so a test passes everything the hub should
    // hold.
    vm.availableSeasonalEras_.set(std::move(eras));
    vm.activeEraStandings_.set(std::move(standings));
    vm.localEraAwards_.set(std::move(awards));
  }
  static void setEraSession(GameViewModel& vm, std::optional<SeasonalEraSession> session) {
    vm.seasonalEraSession_.set(std::move(session));
  }
};

namespace testing {

// Holds a reference to the log, so the log has to outlive it.
class RecordingSync final : public CommandSyncPort {
 public:
  explicit RecordingSync(ServiceLog& log) : log_(log) {}
  // Keeps the type name of the action and drops the envelope and both coordinates; a test that
  // needs those must look at the engine.
  void submitCanonicalEnvelope(const GameCommandEnvelope&, const GameAction& action, std::optional<HexCoordinate>,
                               std::optional<HexCoordinate>) override {
    log_.add("submit:" + std::string(action.actionTypeName()));
  }
  void syncTurnAdvanceToServer() override { log_.add("syncTurnAdvance"); }
  void syncPlayerStateToServer() override { log_.add("syncPlayerState"); }
  void syncDiplomacyToServer(const std::string& factionID) override { log_.add("syncDiplomacy:" + factionID); }
  void syncTradeRoutesToServer(const std::optional<std::string>&) override { log_.add("syncTradeRoutes"); }
  bool confirmsCommands() const override { return serverAnswers; }

  // As a connected backend: its answers settle the commands.
  bool serverAnswers = false;

 private:
  ServiceLog& log_;
};

class RecordingResetHooks final : public DeviceResetHooks {
 public:
  explicit RecordingResetHooks(ServiceLog& log) : log_(log) {}
  void clearAccountSession() override { log_.add("clearAccountSession"); }
  // Id and name both go into the entry: "p1" and "Tester" give
  // "clearPlayerDataOnServer:p1:Tester".
  void clearPlayerDataOnServerAndReconnect(const std::string& id, const std::string& name) override {
    log_.add("clearPlayerDataOnServer:" + id + ":" + name);
  }
  void resetServerWorldAndReconnect() override { log_.add("resetServerWorld"); }

 private:
  ServiceLog& log_;
};

class RecordingNotifications final : public NotificationPort {
 public:
  explicit RecordingNotifications(ServiceLog& log) : log_(log) {}
  // Permission is granted at once, inside the call. The check matters because calling an empty
  // std::function throws.
  void requestAuthorization(std::function<void(bool)> done) override {
    log_.add("requestAuthorization");
    if (done) done(true);
  }
  void scheduleBorderContestNotification(HexCoordinate at, const std::string& rival, double delay) override {
    // The cast cuts off the fraction, so a delay of 90.7 is logged as 90.
    log_.add("borderContest:" + at.description() + ":" + rival + ":" + std::to_string(int(delay)));
  }
  void scheduleTradeOfferNotification(const std::string& partner, const std::string& summary, double delay) override {
    log_.add("tradeOffer:" + partner + ":" + summary + ":" + std::to_string(int(delay)));
  }
  void scheduleBankCapFullNotification(double hours, std::optional<double> delay) override {
    // Records whether a delay was passed but not its value: 8.5 hours without one becomes
    // "bankCap:8:default".
    log_.add("bankCap:" + std::to_string(int(hours)) + (delay ? ":custom" : ":default"));
  }

 private:
  ServiceLog& log_;
};

// The calls of the log that start with `prefix`.
inline std::vector<std::string> callsStartingWith(const std::vector<std::string>& calls, std::string_view prefix) {
  // Matches keep the order of the log, and no match gives an empty vector.
  std::vector<std::string> found;
  for (const auto& call : calls) {
    if (call.starts_with(prefix)) found.push_back(call);
  }
  return found;
}

// Member order matters. The harness comes first because the recorders take a reference to its log,
// and the view model comes last so that it is destroyed before the recorders it points to.
struct WorldLoopTest : ::testing::Test {
  ViewModelHarness harness;
  RecordingSync sync{harness.log};
  RecordingResetHooks resetHooks{harness.log};
  RecordingNotifications notifications{harness.log};
  std::unique_ptr<GameViewModel> vm;

  void SetUp() override {
    harness.notifications = &notifications;
    vm = startViewModel();
  }

  // Shared by SetUp() and restart(), so a restarted view model reports to the same recorders and
  // the same log.
  std::unique_ptr<GameViewModel> startViewModel() {
    auto started = harness.start(ViewModelHarness::mockClient());
    started->setCommandSync(&sync);
    started->setDeviceResetHooks(&resetHooks);
    return started;
  }

  // Home base at (0, 0), in the live world, with an empty log.
  void placeHome() {
    vm->tile().tapHex(0, 0);
    vm->tile().confirmHomeBasePlacement();
    // A failed ASSERT in a helper leaves the helper, not the test that called it; the test would
    // go on with an incomplete setup.
    ASSERT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->completeLaunchSplash();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    // Drops the calls made by placing the base and launching, so tests see their own.
    harness.log.take();
  }

  // A new run on the same preference directory.
  void restart() {
    // The order is needed: the pending save must reach the store, and the old view model must be
    // gone, before the preferences are reopened for the new one.
    vm->waitForWorldSave();
    vm.reset();
    harness.reopenPreferences();
    vm = startViewModel();
  }

  std::int64_t reserve() const { return vm->localPlayer().lrBalance; }
  // No banner and an empty banner both read as "", so tests that must tell them apart ask
  // statusBanner() directly.
  std::string status() const { return vm->statusBanner().value_or(""); }
  std::string error() const { return vm->errorBanner().value_or(""); }
};

}  // namespace testing
}  // namespace tilora::app
