// The device reset: what stays stored, what the change handlers store again,
// the world and the panels after it, and the hooks of the account and the
// server.
#include <gtest/gtest.h>

#include "core/base/json_fields.hpp"
#include "tests/app/commands/world_loop_fixture.hpp"

namespace tilora::app {
namespace {

using testing::callsStartingWith;
using testing::WorldLoopTest;

// Marks a value the reset must not leave behind. A key still holding it was neither removed nor
// stored again with a new value.
constexpr const char* stale = "stale-value";

struct DeviceResetTest : WorldLoopTest {
  // Program keys of every kind, old and current spellings, plus one key of
  // another program.
  void seedStoredKeys() {
    auto& prefs = *harness.prefs;
    // Only the older spelling holds the identity (the provisional name of the
    // placement made one under the current key already).
    prefs.remove("tilora.multiplayer.baseDeviceUUID.v1");
    prefs.setString("brevani.multiplayer.baseDeviceUUID.v1", "device-7");
    // The address exists only under the older spelling, so finding it under the current key proves
    // it was carried over.
    prefs.setString("brevani.supabase.url", "https://backend.example.test");
    prefs.setString("tilora.supabase.anonKey", "anon-key");
    // Both spellings exist with different values, which shows which one wins: the current key's
    // "anon-key" must survive.
    prefs.setString("brevani.supabase.anonKey", "older-anon-key");
    for (const char* key : {"tilora.homeHubState.v1", "tilora.player.displayName.v1", "tilora.soloSave.soloBattle.v1",
                            "tilora.globalHexBiomeCache.v4", "brevani.savedWorldSnapshot.v3",
                            "brevani.savedWorldSnapshot.v4", "brevani.settings.themeMode", "tilora.inbox.cleanedTurnSpam.v1"}) {
      prefs.setString(key, stale);
    }
    prefs.setString("elsewhere.setting", stale);
  }

  // Searches by value and not by key name. A key that a change handler stored again with a default
  // is therefore not reported, while a forgotten one is, whatever its spelling.
  std::vector<std::string> keysHoldingStaleValues() const {
    std::vector<std::string> keys;
    for (const auto& key : harness.prefs->keys()) {
      if (harness.prefs->string(key) == stale) keys.push_back(key);
    }
    return keys;
  }
};

TEST_F(DeviceResetTest, KeepsOnlyTheIdentityWhenAskedAndTheBackendOverridesUnderTheirCurrentKeys) {
  struct Case {
    const char* name;
    bool preserveIdentity;
    std::optional<std::string> identity;
  };
  for (const Case& c : {Case{"server-reported reset", true, "device-7"}, Case{"player's own reset", false, std::nullopt}}) {
    SCOPED_TRACE(c.name);
    // Each case places and seeds again because the reset of the case before it emptied the world
    // and the stored keys.
    placeHome();
    seedStoredKeys();
    vm->resetLocalDeviceToFreshInstall(std::string("Reset"), c.preserveIdentity);
    // Lets pending writes finish first, so a world save written late would be caught by the check
    // on the snapshot key below.
    vm->waitForWorldSave();
    const auto& prefs = *harness.prefs;
    // The stored string is optional: the first case expects "device-7" moved to the current key,
    // the second expects no value at all, so an identity created anew during the reset would fail.
    EXPECT_EQ(prefs.string("tilora.multiplayer.baseDeviceUUID.v1"), c.identity);
    EXPECT_EQ(prefs.string("tilora.supabase.url"), "https://backend.example.test");
    EXPECT_EQ(prefs.string("tilora.supabase.anonKey"), "anon-key");
    for (const char* legacy : {"brevani.multiplayer.baseDeviceUUID.v1", "brevani.supabase.url",
                               "brevani.supabase.anonKey"}) {
      EXPECT_FALSE(prefs.contains(legacy)) << legacy;
    }
    EXPECT_FALSE(prefs.contains(GameViewModel::savedWorldSnapshotKey));
    // Only the other program's key still holds an old value.
    EXPECT_EQ(keysHoldingStaleValues(), std::vector<std::string>{"elsewhere.setting"});
  }
}

TEST_F(DeviceResetTest, TheChangeHandlersStoreTheDefaultsAgain) {
  placeHome();
  // Theme and privacy mode are changed first, so the stored values checked below cannot simply be
  // left over from before the reset.
  vm->settings().setThemeMode(AppThemeMode::light);
  vm->safety().setUsernamePrivacyMode(UsernamePrivacyMode::anonymous);
  vm->setInboxItems(vm->inbox().generateDefaultInboxItems());
  vm->resetLocalDeviceToFreshInstall(std::string("Reset"), false);

  const auto& prefs = *harness.prefs;
  EXPECT_EQ(prefs.string(GameViewModel::themeModeKey), std::string(rawValue(AppThemeMode::dark)));
  // The empty inbox is stored as an empty list; the key is not merely absent.
  EXPECT_EQ(prefs.data(GameViewModel::savedInboxItemsKey), "[]");
  const auto privacy = prefs.data(GameSettings::privacySettingsDefaultsKey);
  ASSERT_TRUE(privacy);
  // Compared as parsed settings, so the order or layout of the stored JSON does not matter.
  EXPECT_EQ(PlayerPrivacySettings::fromJson(json::parse(*privacy)), PlayerPrivacySettings::defaults());
  EXPECT_EQ(vm->unreadInboxCount(), 0);
  EXPECT_TRUE(vm->isAutoClaimUnderfootEnabled());
  EXPECT_TRUE(vm->isCameraFollowingStride());
}

TEST_F(DeviceResetTest, EmptiesTheWorldAndStartsPlacementAtTheFallbackWithoutAUsableFix) {
  placeHome();
  // Selects a tile so that the cleared selection checked below is a real change.
  vm->selectTile(HexCoordinate(1, 0));
  vm->resetLocalDeviceToFreshInstall(std::string("Fresh start"), false);

  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(vm->engine().tiles().empty());
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  EXPECT_EQ(vm->anchorCoordinate(), GameViewModel::fallbackHexCentre());
  EXPECT_FALSE(vm->selectedCoordinate().has_value());
  EXPECT_EQ(status(), "Fresh start");
  EXPECT_FALSE(vm->errorBanner().has_value());
  EXPECT_TRUE(vm->isShowingDisplayNamePrompt());  // reset from inside the game
  const auto calls = harness.log.take();
  // Both lists are compared whole, so stride tracking must be turned off exactly once and location
  // requested exactly once.
  EXPECT_EQ(callsStartingWith(calls, "strideTracking:"), std::vector<std::string>{"strideTracking:false"});
  EXPECT_EQ(callsStartingWith(calls, "requestPermissionAndStart"),
            std::vector<std::string>{"requestPermissionAndStart:true"});
}

TEST_F(DeviceResetTest, AUsableFixPlacesTheAnchorOnItsQuarterDegreeGrid) {
  placeHome();
  const GeoCoordinate here{48.137, 11.575};
  // The fix carries the harness clock's current time, so it has no age when the reset reads it.
  harness.location->last = LocationFix{here, harness.clock.now(), 10};
  vm->resetLocalDeviceToFreshInstall(std::string("Reset"), false);

  // Latitude 48.137 lies between 48.0 and 48.25 and is nearer to 48.25, while longitude starts at
  // 0. The anchor is the centre of the hex that holds the fix on this grid, and the candidate hex
  // is then measured again from that anchor.
  const GeoCoordinate grid{48.25, 0};
  const GeoCoordinate anchor = HexCoordinate::from(here, grid).centerCoordinate(grid);
  EXPECT_EQ(vm->anchorCoordinate(), anchor);
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate::from(here, anchor));
  // With a usable fix at hand, the reset has no need to ask for location again.
  EXPECT_TRUE(callsStartingWith(harness.log.take(), "requestPermissionAndStart").empty());
}

TEST_F(DeviceResetTest, ASaveHandedOverJustBeforeTheResetIsNeverWrittenAfterIt) {
  placeHome();
  // Many grants in a row make it likely that a save is still under way when the reset begins.
  for (int i = 0; i < 20; ++i) vm->settings().grantDeveloperBonusLR(1);
  vm->resetLocalDeviceToFreshInstall(std::string("Reset"), false);
  // Only after the wait does a missing key prove that no queued save was written behind the reset.
  vm->waitForWorldSave();
  EXPECT_FALSE(harness.prefs->contains(GameViewModel::savedWorldSnapshotKey));

  // A new start reads storage again, so a world that had slipped back in would show up as a placed
  // home.
  restart();
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(vm->isPlacingHomeBase());
}

TEST_F(DeviceResetTest, ClearPlayerDataAndServerResetCallTheirHooksAfterTheLocalReset) {
  placeHome();
  // Read before clearing, because the server hook must receive the ID and name the player had
  // until then, not those that follow the reset.
  const std::string remoteID = vm->persistentRemotePlayerID();
  const std::string name = vm->remoteDisplayName();
  vm->settings().clearPlayerData();
  EXPECT_EQ(status(), "Clearing player data & resetting fresh install...");
  auto calls = harness.log.take();
  // The order counts as well: the account session is cleared before the server is asked to delete
  // the player's data.
  EXPECT_EQ(callsStartingWith(calls, "clear"),
            (std::vector<std::string>{"clearAccountSession", "clearPlayerDataOnServer:" + remoteID + ":" + name}));

  vm->settings().resetServer();
  EXPECT_EQ(status(), "Resetting global server world...");
  calls = harness.log.take();
  EXPECT_EQ(callsStartingWith(calls, "reset"), std::vector<std::string>{"resetServerWorld"});
}

TEST_F(DeviceResetTest, AResetDuringAModeEndsItSoTheNewLiveWorldIsSavedAgain) {
  placeHome();
  // Entering the sandbox sets the live world aside as a backup. The reset must drop that backup
  // along with the session, or the old world could be put back later.
  IsolatedSessionTestAccess::enterSandbox(*vm);
  vm->resetLocalDeviceToFreshInstall(std::string("Reset"), false);

  EXPECT_FALSE(vm->soloSandboxSession().has_value());
  EXPECT_FALSE(IsolatedSessionTestAccess::hasLiveWorldBackup(*vm));
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::onlineInfinite);
  EXPECT_EQ(vm->inGameMode(), static_cast<int>(GamePlayMode::onlineInfinite));

  // The next live world is the player's and is saved like any other.
  vm->tile().tapHex(0, 0);
  vm->tile().confirmHomeBasePlacement();
  // Grants made inside a session do not reach the live save, so this one surviving the restart
  // shows that the session has really ended.
  vm->settings().grantDeveloperBonusLR(5);
  // Taken after the grant, so the comparison includes the 5 just added.
  const std::int64_t kept = reserve();
  restart();
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(reserve(), kept);
}

}  // namespace
}  // namespace tilora::app
