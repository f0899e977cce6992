// The first members of the view model that the splash and the hub use, and
// the hub presenters built on them.
#include "app/viewmodel/game_view_model.hpp"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/screens/home/home_presenter.hpp"
#include "app/services/account/account_link_service.hpp"
#include "app/services/tactile_feedback.hpp"
#include "core/base/preference_store.hpp"
#include "core/model/faction_color.hpp"
#include "core/modes/solo_save_store.hpp"

namespace tilora::app {
namespace {

// vm is built from prefs and clock, so it must stay declared after them. A test that needs a
// second start, or a store filled beforehand, makes another view model on the same prefs.
struct GameViewModelTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  std::unique_ptr<GameViewModel> vm = std::make_unique<GameViewModel>(prefs, clock);
};

TEST_F(GameViewModelTest, StartsOnTheSplashConnectingAndCompletesOnce) {
  EXPECT_TRUE(isSplash(vm->navigationStage()));
  EXPECT_EQ(vm->serverBootState(), ServerBootState::connecting("Connecting to Tilora server..."));
  vm->completeLaunchSplash();
  EXPECT_TRUE(isHomeHub(vm->navigationStage()));
  vm->launchGameMode(GamePlayMode::soloBattle);
  // If this call were not ignored, it would throw the player out of the running game and back to
  // the hub.
  vm->completeLaunchSplash();  // harmless outside the splash
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::InGame{GamePlayMode::soloBattle}));
}

// The start-up reports its result through the event loop, so the test has to let that loop run. No
// backend is configured here, and the boot must then settle on failed, not stay at connecting.
TEST_F(GameViewModelTest, StartUpWithoutABackendEndsOffline) {
  QSignalSpy changes(vm.get(), &GameViewModel::bootStateChanged);
  EXPECT_TRUE(changes.wait(2000));
  // One signal may only announce another connecting state. The loop ends when the state leaves
  // connecting or when two seconds pass without a signal; the checks below then tell the two
  // apart.
  while (vm->serverBootState().kind == ServerBootState::Kind::connecting && changes.wait(2000)) {
  }
  EXPECT_EQ(vm->serverBootState().kind, ServerBootState::Kind::failed);
  // Only the start is compared, as the reason after it may vary.
  EXPECT_TRUE(vm->multiplayerStatus().starts_with("🔴 Offline: "));
}

// With nothing played yet the tutorial is the leading, primary card. Once a mode has been
// launched, continuing it takes first place, and the tutorial drops to the last of the four and is
// no longer primary.
TEST_F(GameViewModelTest, LaunchRecordsTheModeSoTheHubLeadsWithContinue) {
  EXPECT_EQ(hubCards(*vm).front().kind, HubCard::Kind::tutorial);
  EXPECT_TRUE(hubCards(*vm).front().primary);
  vm->launchGameMode(GamePlayMode::soloBattle);
  const auto cards = hubCards(*vm);
  ASSERT_EQ(cards.size(), 4u);
  EXPECT_EQ(cards[0].kind, HubCard::Kind::continueSession);
  EXPECT_EQ(cards[0].mode, GamePlayMode::soloBattle);
  EXPECT_EQ(cards[3].kind, HubCard::Kind::tutorial);
  EXPECT_FALSE(cards[3].primary);
  // Stored: a new window's view model sees the same hub.
  GameViewModel again(prefs, clock);
  EXPECT_EQ(again.homeHubState().lastPlayedMode, GamePlayMode::soloBattle);
}

TEST_F(GameViewModelTest, ContinueSubtitles) {
  // This subtitle depends on the world: no home base is placed in the fixture, so it invites the
  // player to place one.
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineInfinite), "Infinite · Place your Home Base");
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineMatchmaking), "1v1, NvN & Free-for-All ranked skirmishes");
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::soloSandbox), "Freeform map builder & strategy playground");
}

TEST_F(GameViewModelTest, UnlockNeedsAnAllowListedAccountAndHappensOnce) {
  QSignalSpy banners(vm.get(), &GameViewModel::statusBannerChanged);
  vm->unlockDeveloperMode();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
  // Being linked is not enough: this account is not on the allow list, so the unlock is refused.
  vm->programServices().accounts->setLinkedSession(std::string("player@example.test"));
  vm->unlockDeveloperMode();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
  // Both refusals were silent. No banner hints that there is something to unlock.
  EXPECT_EQ(banners.count(), 0);
  // The spaces and capitals are deliberate: an allow-listed address has to match in spite of them.
  vm->programServices().accounts->setLinkedSession(std::string(" Dev@Tilora.test "));
  const int hapticsBefore = vm->programServices().tactile->performedPatterns();
  vm->unlockDeveloperMode();
  EXPECT_TRUE(vm->isDeveloperModeUnlocked());
  EXPECT_EQ(vm->statusBanner(), "🛠 Developer mode unlocked");
  EXPECT_EQ(vm->programServices().tactile->performedPatterns(), hapticsBefore + 1);
  vm->unlockDeveloperMode();
  // Still one after the last call, so unlocking a second time does not announce it again.
  EXPECT_EQ(banners.count(), 1);
}

TEST_F(GameViewModelTest, RegionColourIsNormalisedStoredAndSelected) {
  // Neither the spaces nor the lower case may hide a reserved colour from the check. The request
  // does not take effect, and the region colour reads #00E5FF.
  vm->setCustomFactionColor(" #e63946 ");  // the reserved raider red
  EXPECT_EQ(vm->localFactionColorHex(), "#00E5FF");
  // The same index is used for the swatches below, so this test also relies on them keeping the
  // order of the presets.
  const auto& preset = FactionColorPreset::curatedRegionColors().at(2);
  vm->setCustomFactionColor(preset.hex());
  EXPECT_EQ(prefs.string(GameViewModel::factionColorKey), preset.hex());
  EXPECT_EQ(vm->statusBanner(), "🎨 Region color updated");
  const auto swatches = regionSwatches(*vm);
  // Counting guards against a second swatch being marked as well, which looking at index 2 alone
  // would miss.
  EXPECT_EQ(std::count_if(swatches.begin(), swatches.end(), [](const Swatch& s) { return s.selected; }), 1);
  EXPECT_TRUE(swatches.at(2).selected);
}

TEST_F(GameViewModelTest, AvatarColourwayOverridesUntilMatchedToTheRegion) {
  vm->setCustomFactionColor(FactionColorPreset::curatedRegionColors().at(0).hex());
  // Without an override the avatar holds no colour of its own, and the getter falls back to the
  // region colour. That is why it follows later region changes.
  EXPECT_FALSE(vm->localPlayer().avatarColorHex.has_value());
  EXPECT_EQ(vm->localAvatarColorHex(), vm->localFactionColorHex());
  const auto& way = FactionColorPreset::curatedAvatarColorways().at(4);
  vm->setCustomAvatarColorway(way.hex());
  EXPECT_EQ(vm->localAvatarColorHex(), way.hex());
  EXPECT_EQ(vm->statusBanner(), "🧭 Explorer avatar colorway updated");
  vm->setCustomAvatarColorway(std::nullopt);
  // Matching to the region removes the stored key. Writing the region colour there instead would
  // freeze the avatar at today's colour.
  EXPECT_FALSE(prefs.string(GameViewModel::avatarColorKey).has_value());
  EXPECT_EQ(vm->localAvatarColorHex(), vm->localFactionColorHex());
  EXPECT_EQ(vm->statusBanner(), "🧭 Explorer avatar matched to Region color");
}

TEST_F(GameViewModelTest, RemoteDisplayNameIsGeneratedOnceAndStored) {
  const std::string first = vm->remoteDisplayName();
  EXPECT_TRUE(first.starts_with("Explorer "));
  EXPECT_EQ(prefs.string(GameViewModel::provisionalDisplayNameKey), first);
  // The second view model shares the store, so it must find the saved name and not generate
  // another.
  GameViewModel again(prefs, clock);
  EXPECT_EQ(again.remoteDisplayName(), first);
}

TEST_F(GameViewModelTest, StartingASoloModeAfreshReplacesItsSlotWithTheNewGame) {
  const GameWorldEngine world(false, 2, clock);
  // The slot is written before withSave is built, so that view model starts with the save already
  // in the store. The fixture's own vm was built earlier and is not used here.
  SoloSaveStore(prefs).saveSlot(SoloSaveSlot(GamePlayMode::soloSandbox, clock.now(), world.exportSnapshot(0, 0), {},
                                             MapLayerMode::hybrid, std::nullopt));
  GameViewModel withSave(prefs, clock);
  const auto before = modeRows(withSave, gamePlayMode::soloModes());
  // Rows follow the order of soloModes(), in which the sandbox is at index 2.
  EXPECT_EQ(before[2].badge, "Resume");
  ASSERT_TRUE(before[2].summary.has_value());
  // The hub card and the mode row must describe a save in the same words.
  EXPECT_EQ(withSave.continueSubtitle(GamePlayMode::soloSandbox), *before[2].summary);
  EXPECT_EQ(before[0].badge, "Play");  // only the saved mode's row changes
  withSave.startFreshSoloMode(GamePlayMode::soloSandbox);
  // The old slot (an empty world without a sandbox record) is gone; the
  // fresh island is saved at once in its place.
  const auto fresh = SoloSaveStore(prefs).loadSlot(GamePlayMode::soloSandbox);
  ASSERT_TRUE(fresh.has_value());
  ASSERT_TRUE(fresh->sandboxSession.has_value());
  EXPECT_FALSE(fresh->snapshot.tiles.empty());
  EXPECT_EQ(withSave.continueSubtitle(GamePlayMode::soloSandbox), fresh->summaryLine());
  EXPECT_EQ(withSave.navigationStage(), AppNavigationStage(appNavigationStage::InGame{GamePlayMode::soloSandbox}));
}

TEST(HomePresenterTest, ModeRowsShowResumeOnlyForSoloModesWithASummary) {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  GameViewModel vm(prefs, clock);
  const auto online = modeRows(vm, gamePlayMode::onlineModes());
  ASSERT_EQ(online.size(), 3u);
  EXPECT_EQ(online[0].name, "Infinite");
  EXPECT_EQ(online[1].name, "Matchmaking");
  EXPECT_EQ(online[2].name, "Seasonal Eras");
  // Not connected (yet): no online mode claims a live server.
  ASSERT_NE(vm.serverReach(), ServerReach::connected);
  // The expected badge is taken from the present reach instead of being fixed, because the
  // start-up may be at connecting or already failed.
  for (const auto& row : online) EXPECT_STREQ(row.badge.c_str(), serverReachBadge(vm.serverReach()));
  for (const auto& row : online) EXPECT_NE(row.badge, "Live");
  const auto solo = modeRows(vm, gamePlayMode::soloModes());
  EXPECT_EQ(solo[0].description, "Story-driven regional campaign & exploration");
  EXPECT_FALSE(solo[0].summary.has_value());
  // A solo mode plays on this device: no row of it claims a live server.
  for (const auto& row : solo) EXPECT_EQ(row.badge, "Play") << row.name;
  // An empty list of modes is valid and gives no rows.
  EXPECT_TRUE(modeRows(vm, {}).empty());
}

// The first argument of pillTapAction tells whether the pill was drawn as failed, the second is
// the state at the tap. What was drawn decides: a pill drawn failed retries even if connecting has
// begun, and one drawn otherwise does nothing if the state has failed since.
TEST(HomePresenterTest, PillTextAndTapRules) {
  EXPECT_EQ(playersOnlineText(1), "1 player online");
  EXPECT_EQ(playersOnlineText(2), "2 players online");
  EXPECT_EQ(playersOnlineText(12), "12 players online");
  using K = ServerBootState::Kind;
  EXPECT_EQ(pillTapAction(true, K::connecting), PillTapAction::retry);  // drawn failed: retry even if it changed
  EXPECT_EQ(pillTapAction(false, K::connected), PillTapAction::sync);
  EXPECT_EQ(pillTapAction(false, K::connecting), PillTapAction::none);
  EXPECT_EQ(pillTapAction(false, K::failed), PillTapAction::none);  // turned failed since the drawing
}

// No server set up, connecting, set up but unreachable, connected: the pill,
// the Online card and mode badges, and a tap on the pill each follow it.
TEST(HomePresenterTest, EverySurfaceSaysWhatIsTrueOfTheServer) {
  using K = ServerBootState::Kind;
  using R = ServerReach;
  // Each row gives the two inputs, whether a server is set up and the boot state, and then what
  // every surface must show for them. Whether one is set up is decided first: connecting gives
  // notSetUp without a server and connecting with one.
  const struct {
    bool setUp;
    K boot;
    R reach;
    const char* pill;
    const char* badge;
    // The action when the pill was drawn as failed. It is retry even in the connected row, and
    // explain where there is no server to retry.
    PillTapAction tapOnFailedPill;
  } cases[] = {
      {false, K::failed, R::notSetUp, "No Server", "No Server", PillTapAction::explain},
      {true, K::failed, R::unreachable, "Offline · Retrying", "Offline", PillTapAction::retry},
      {true, K::connecting, R::connecting, "Connecting", "Connecting", PillTapAction::retry},
      // None set up: the start-up's connecting moment connects to nothing.
      {false, K::connecting, R::notSetUp, "No Server", "No Server", PillTapAction::explain},
      {true, K::connected, R::connected, "3 players online", "Live", PillTapAction::retry},
  };
  for (const auto& c : cases) {
    const R reach = serverReach(c.setUp, c.boot);
    EXPECT_EQ(reach, c.reach) << c.pill;
    // The count of 3 is passed for every row but may appear only when connected.
    EXPECT_EQ(serverPillText(reach, 3), c.pill);
    EXPECT_STREQ(serverReachBadge(reach), c.badge);
    EXPECT_EQ(pillTapAction(true, reach), c.tapOnFailedPill) << c.pill;
  }
  EXPECT_EQ(pillTapAction(false, R::connected), PillTapAction::sync);
  EXPECT_EQ(pillTapAction(false, R::notSetUp), PillTapAction::none);  // turned failed since the drawing
}

// A count of zero or below gives the invitation and leaves the reserve out. From one hex on the
// line shows both numbers, with the singular used for exactly one.
TEST(HomePresenterTest, StandingLine) {
  EXPECT_EQ(standingLine(0, 30), "Ready to claim your Home Base");
  EXPECT_EQ(standingLine(-1, 30), "Ready to claim your Home Base");
  EXPECT_EQ(standingLine(1, 3), "1 Hex · ⬡ 3 Reserve LR");
  EXPECT_EQ(standingLine(12, 30), "12 Hexes · ⬡ 30 Reserve LR");
}

// The three quests cover the cases: open at 1 of 3, completed but unclaimed, and completed and
// claimed. Only the middle one may offer its reward, so a reward cannot be offered twice.
TEST(HomePresenterTest, StarterQuestRowsClaimOnlyACompletedUnclaimedQuest) {
  const ResourceBundle none;
  const std::vector<StarterQuest> quests{
      StarterQuest("q-open", Playstyle::explorer, "Scout", "Reveal hexes", 2, none, 3, 1, false, false),
      StarterQuest("q-done", Playstyle::explorer, "Walk", "Start a walk", 4, ResourceBundle(1, 0, 0), 1, 1, true, false),
      StarterQuest("q-paid", Playstyle::explorer, "Claim", "Claim a hex", 1, none, 1, 1, true, true),
  };
  const std::vector<StarterQuestRow> rows = starterQuestRows(quests);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].progressText, "1/3");
  EXPECT_NEAR(rows[0].progress, 1.0 / 3.0, 1e-9);
  EXPECT_FALSE(rows[0].claimable);
  // The LR amount comes first, then the bundle's own summary, so the wording of resources stays in
  // one place.
  EXPECT_EQ(rows[1].rewardText, "+4 LR · " + ResourceBundle(1, 0, 0).summaryText());
  EXPECT_TRUE(rows[1].claimable);
  EXPECT_FALSE(rows[2].claimable);
  EXPECT_TRUE(rows[2].claimed);
}

}  // namespace
}  // namespace tilora::app
