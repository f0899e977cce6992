// The developer tools and the General page over recording operations: each
// developer action and its sound and haptic, the server reset's order, the
// developer gate on every action, the income line; the General page's
// alerts, home-base toggle, safety link and reset of every setting.
#include <gtest/gtest.h>

#include "app/screens/settings/developer_tools_presenter.hpp"
#include "app/screens/settings/general_settings_presenter.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"
#include "app/viewmodel/commands/device_reset.hpp"
#include "tests/app/support/fake_audio_output.hpp"
#include "tests/app/settings/settings_services_fixture.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app {
namespace {

// Writes each operation down and carries out none of them, so nothing in the view model changes
// through it. The tests compare the whole list, which also catches an extra call or a wrong order.
class RecordingOperations final : public SettingsOperations {
 public:
  std::vector<std::string> calls;
  void setNotificationPreference(GameNotificationCategory c, bool on) override {
    // The category's raw text and the new state, as in "alert:tradeOffer:off".
    calls.push_back("alert:" + std::string(rawValue(c)) + (on ? ":on" : ":off"));
  }
  void togglePrivacySafeHomeMode() override { calls.push_back("togglePrivacySafe"); }
  void showPrivacySettingsSheet() override { calls.push_back("privacySheet"); }
  void advanceTurn() override { calls.push_back("advanceTurn"); }
  void grantDeveloperBonusLR(std::int64_t amount) override { calls.push_back("grant:" + std::to_string(amount)); }
  void simulateStrideStep() override { calls.push_back("strideStep"); }
  void spawnRivalFactionNearby() override { calls.push_back("spawnRival"); }
  void spawnRaiderFactionNearby() override { calls.push_back("spawnRaider"); }
  void clearPlayerData() override { calls.push_back("clearPlayerData"); }
  void resetServer() override { calls.push_back("resetServer"); }
};

struct PagesFixture : ::testing::Test, testing::SettingsServices {
  RecordingOperations ops;
  bool developer = true;
  DeveloperToolsPresenter tools;
  GeneralSettingsPresenter general;

  void SetUp() override {
    tools.setOperations(&ops);
    tools.setServices(audio.get(), &tactile);
    // The gate reads the fixture's flag at the time it is asked, so a test can set developer to
    // false after SetUp and have it count for the next press.
    tools.setDeveloperGate([this] { return developer; });
    tools.setViewModel(vm.get());
    general.setOperations(&ops);
    general.setTactileService(&tactile);
    general.setViewModel(vm.get());
  }
  // The label is asked for only once a sound has started; before that the answer is empty text,
  // which the tests read as silence.
  std::string lastSound() const {
    return audio->mixer().startedSounds() ? audio->mixer().lastStartedLabel() : "";
  }
};

// One button of the page: the method it presses, the single operation it must log and the exact
// pulses that go with it.
struct ToolCase {
  std::string name;
  std::function<void(DeveloperToolsPresenter&)> press;
  std::string call;
  std::vector<HapticPattern> haptics;
};

class DeveloperActions : public PagesFixture, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(DeveloperActions, RunTheOperationThenTheCues) {
  GetParam().press(tools);
  EXPECT_EQ(ops.calls, std::vector<std::string>{GetParam().call});
  EXPECT_EQ(performer.recent(), GetParam().haptics);
  EXPECT_NE(lastSound(), "") << "a sound was started";
}

// Runs the same buttons with the gate closed. The cues are checked as well as the operation, since
// a pulse or a sound would tell the player that something had happened.
TEST_P(DeveloperActions, DoNothingOutsideTheAllowList) {
  developer = false;
  GetParam().press(tools);
  EXPECT_TRUE(ops.calls.empty());
  EXPECT_EQ(performer.total(), 0u);
  EXPECT_EQ(lastSound(), "");
}

// Fast forward and the grant pulse with levelChange, the step and the two spawns with generic. The
// grant's log entry also fixes its amount, 10.
INSTANTIATE_TEST_SUITE_P(
    Buttons, DeveloperActions,
    ::testing::Values(
        ToolCase{"FastForward", [](auto& t) { t.fastForwardTick(); }, "advanceTurn", {HapticPattern::levelChange}},
        ToolCase{"Grant", [](auto& t) { t.grantBonusLR(); }, "grant:10", {HapticPattern::levelChange}},
        ToolCase{"WalkStep", [](auto& t) { t.simulateWalkStep(); }, "strideStep", {HapticPattern::generic}},
        ToolCase{"Rival", [](auto& t) { t.spawnRivalFaction(); }, "spawnRival", {HapticPattern::generic}},
        ToolCase{"Raider", [](auto& t) { t.spawnRaiderFaction(); }, "spawnRaider", {HapticPattern::generic}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PagesFixture, ResetsOnlyForTheAllowList) {
  tools.resetServer();
  EXPECT_EQ(ops.calls, std::vector<std::string>{"resetServer"});
  // Cleared between the presses so that each comparison sees one call only, and cleared again
  // before the gate's turn, where an older entry would look like a leak.
  ops.calls.clear();
  tools.clearPlayerData();
  EXPECT_EQ(ops.calls, std::vector<std::string>{"clearPlayerData"});
  developer = false;
  ops.calls.clear();
  tools.resetServer();
  tools.clearPlayerData();
  EXPECT_TRUE(ops.calls.empty());
}

TEST_F(PagesFixture, IncomeLineNamesThePerTurnIncome) {
  EXPECT_EQ(fastForwardSubtitle(0), "Collects income (+0 LR) and advances tick clock");
  EXPECT_EQ(fastForwardSubtitle(42), "Collects income (+42 LR) and advances tick clock");
  // The page's line is compared with the engine's own figure for the local player, not a fixed
  // number, so it holds whatever the starting world earns. Going through a const view model picks
  // the const engine().
  const auto income = std::as_const(*vm).engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID));
  EXPECT_EQ(tools.fastForwardSubtitleText().toStdString(), fastForwardSubtitle(income));
}

TEST_F(PagesFixture, GeneralAlertsGoThroughTheNotificationOperation) {
  general.setAlert("tradeOffer", false);
  general.setAlert("bankCapFull", true);
  // An id that names no alert is dropped: the expected list has no entry for it. The two toggles
  // after it are both passed on, with no merging of repeats.
  general.setAlert("nonsense", true);
  general.togglePrivacySafeHomeBase();
  general.togglePrivacySafeHomeBase();
  EXPECT_EQ(ops.calls, (std::vector<std::string>{"alert:tradeOffer:off", "alert:bankCapFull:on", "togglePrivacySafe",
                                                 "togglePrivacySafe"}));
}

TEST_F(PagesFixture, ResetAllRestoresEveryGroupAndKeepsTheHomeBaseMode) {
  // One value is turned away from its default in each of three groups, so a reset that forgot one
  // of these groups would fail the comparison of the whole settings.
  GameSettings changed = vm->gameSettings();
  changed.general.walkAutoFollowCamera = false;
  changed.accessibility.reduceMotion = true;
  changed.online.crossPlayEnabled = false;
  vm->setGameSettings(changed);
  PlayerPrivacySettings privacy = vm->privacySettings();
  privacy.optInTradeOfferAlerts = false;
  vm->setPrivacySettings(privacy);
  // Shows that the alert really was off before the reset; without this the later check for true
  // could pass on a value that never changed.
  EXPECT_FALSE(general.tradeOfferAlerts());
  const bool homeMode = general.privacySafeHomeBase();

  general.resetAllSettings();
  GameSettings defaults;
  EXPECT_EQ(vm->gameSettings(), defaults);
  // Loaded afresh from the preferences, so the old values cannot come back at the next start.
  EXPECT_EQ(GameSettings::load(*harness.prefs), defaults);
  EXPECT_TRUE(general.borderContestAlerts());
  EXPECT_TRUE(general.tradeOfferAlerts());
  EXPECT_TRUE(general.bankCapAlerts());
  // The home-base mode belongs to the player's privacy, not to the defaults, so it must equal the
  // value read before the reset.
  EXPECT_EQ(general.privacySafeHomeBase(), homeMode);
  EXPECT_EQ(performer.recent(), std::vector<HapticPattern>{HapticPattern::generic});
  tactile.setHapticsEnabled(false);
  general.resetAllSettings();
  // The second reset runs with haptics off. The count stays at the one pulse of the first.
  EXPECT_EQ(performer.total(), 1u);
}

// The account and server sides of a reset, as the view model reaches them.
class RecordingResetHooks final : public DeviceResetHooks {
 public:
  // A reference to a log the fixture owns, so that log must be declared before the hooks and
  // outlive them.
  std::vector<std::string>& calls;
  explicit RecordingResetHooks(std::vector<std::string>& log) : calls(log) {}
  void clearAccountSession() override { calls.push_back("clearAccountSession"); }
  void clearPlayerDataOnServerAndReconnect(const std::string&, const std::string&) override {
    calls.push_back("clearPlayerOnServer");
  }
  void resetServerWorldAndReconnect() override { calls.push_back("resetServerWorld"); }
};

// The tools of PagesFixture talk to the recorder and never reach the view model. This second
// presenter is given no operations, so its resets run through the view model down to the recorded
// hooks.
struct ViewModelResets : PagesFixture {
  std::vector<std::string> hookCalls;
  RecordingResetHooks hooks{hookCalls};
  DeveloperToolsPresenter realTools;
  void SetUp() override {
    // Overriding SetUp replaces the base's version, so it has to be called by hand for the base's
    // presenters to be wired.
    PagesFixture::SetUp();
    vm->setDeviceResetHooks(&hooks);
    realTools.setServices(audio.get(), &tactile);
    realTools.setDeveloperGate([] { return true; });
    realTools.setViewModel(vm.get());  // the view model's own operations
  }
};

TEST_F(ViewModelResets, ClearPlayerDataAlsoForgetsTheAccountSession) {
  realTools.clearPlayerData();
  // The comparison covers the order too: the account session is forgotten before the server is
  // asked to clear the player and reconnect.
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"clearAccountSession", "clearPlayerOnServer"}));
}

TEST_F(ViewModelResets, ServerResetWipesTheDeviceFirst) {
  realTools.resetServer();
  EXPECT_EQ(hookCalls, (std::vector<std::string>{"clearAccountSession", "resetServerWorld"}));
  EXPECT_EQ(vm->statusBanner(), "Resetting global server world...");
}

TEST_F(ViewModelResets, SafetyLinkRaisesThePrivacySheet) {
  // A page of its own without operations, because the fixture's general page would only log
  // "privacySheet" and leave the view model's flag alone.
  GeneralSettingsPresenter page;
  page.setViewModel(vm.get());
  page.openSafetySheet();
  EXPECT_TRUE(vm->isShowingPrivacySettingsSheet());
}

}  // namespace
}  // namespace tilora::app
