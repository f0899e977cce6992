// Moving between the splash, the hub and the games: which launches enter a
// game and which open a sheet, what is remembered as played last, where the
// continue card leads, the first entry's grid anchor, the way back to the
// hub, and when the map is covered.
#include <gtest/gtest.h>

#include "core/modes/solo_save_store.hpp"
#include "tests/app/modes/modes_fixture.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::app {
namespace {

using testing::contains;
using testing::ModesTest;

using InGame = appNavigationStage::InGame;

TEST_F(ModesTest, TheSplashGivesWayOnlyToTheHubAndNeverPullsThePlayerOutOfAGame) {
  struct Case {
    const char* name;
    // Brings the view model to the stage at which the end of the splash then arrives. The two game
    // rows launch without finishing the splash first, so its end comes late, with a game already
    // running.
    std::function<void(GameViewModel&)> reach;
    AppNavigationStage expected;
  };
  const Case cases[] = {
      {"at the splash", [](GameViewModel&) {}, appNavigationStage::HomeHub{}},
      {"at the hub", [](GameViewModel& m) { m.completeLaunchSplash(); }, appNavigationStage::HomeHub{}},
      {"in the live world", [](GameViewModel& m) { m.launchGameMode(GamePlayMode::onlineInfinite); },
       InGame{GamePlayMode::onlineInfinite}},
      {"in a battle", [](GameViewModel& m) { m.launchGameMode(GamePlayMode::soloBattle); },
       InGame{GamePlayMode::soloBattle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.reach(*vm);
    vm->completeLaunchSplash();
    // The second call starts from the stage the first one left, so a repeated end of the splash
    // must change nothing either.
    vm->completeLaunchSplash();
    EXPECT_EQ(vm->navigationStage(), c.expected);
  }
}

TEST_F(ModesTest, EachModeLaunchEntersItsGameOrOpensItsSheet) {
  struct Case {
    GamePlayMode mode;
    AppNavigationStage stage;
    // None marks the modes that only open a sheet: they stay at the hub and must not be remembered
    // as played. It also decides whether the checks on an entered game run.
    std::optional<GamePlayMode> lastPlayed;
    bool lobbySheet;
    bool eraSheet;
    bool isolated;
  };
  const Case cases[] = {
      {GamePlayMode::onlineInfinite, InGame{GamePlayMode::onlineInfinite}, GamePlayMode::onlineInfinite, false, false,
       false},
      {GamePlayMode::onlineMatchmaking, appNavigationStage::HomeHub{}, std::nullopt, true, false, false},
      {GamePlayMode::onlineSeasonalEras, appNavigationStage::HomeHub{}, std::nullopt, false, true, false},
      {GamePlayMode::soloAdventure, InGame{GamePlayMode::soloAdventure}, GamePlayMode::soloAdventure, false, false,
       true},
      {GamePlayMode::soloBattle, InGame{GamePlayMode::soloBattle}, GamePlayMode::soloBattle, false, false, true},
      {GamePlayMode::soloSandbox, InGame{GamePlayMode::soloSandbox}, GamePlayMode::soloSandbox, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(id(c.mode)));
    // The preferences outlive a restart, so the previous row's hub state has to go before the next
    // view model reads it. Otherwise the matchmaking row, which expects no last mode, would find
    // onlineInfinite left by the row before it.
    harness.prefs->remove(std::string(HomeHubState::storageKey));
    restart();
    vm->completeLaunchSplash();
    vm->launchGameMode(c.mode);
    EXPECT_EQ(vm->navigationStage(), c.stage);
    EXPECT_EQ(vm->homeHubState().lastPlayedMode, c.lastPlayed);
    EXPECT_EQ(vm->isShowingMatchmakingLobbySheet(), c.lobbySheet);
    EXPECT_EQ(vm->isShowingSeasonalEraHubSheet(), c.eraSheet);
    EXPECT_EQ(vm->isLocalIsolatedSession(), c.isolated);
    if (c.lastPlayed) {
      EXPECT_EQ(vm->activeGameMode(), c.mode);
      EXPECT_TRUE(vm->hasEnteredGameOnce());
      // The stamp must come from the harness clock, which is why an exact comparison is possible.
      EXPECT_EQ(vm->homeHubState().lastPlayedAt, harness.clock.now());
      // Stored: the next run's hub offers the same continue card.
      restart();
      EXPECT_EQ(vm->homeHubState().lastPlayedMode, c.lastPlayed);
    }
  }
}

TEST_F(ModesTest, TheContinueCardResumesTheLastModeAndTheOnlineModesOnlyThroughTheirHubs) {
  struct Case {
    // None means a hub that has never recorded a launch; continuing then leads into the live
    // world.
    std::optional<GamePlayMode> stored;
    AppNavigationStage stage;
    bool lobbySheet;
    bool eraSheet;
  };
  const Case cases[] = {
      {std::nullopt, InGame{GamePlayMode::onlineInfinite}, false, false},
      {GamePlayMode::onlineInfinite, InGame{GamePlayMode::onlineInfinite}, false, false},
      {GamePlayMode::soloBattle, InGame{GamePlayMode::soloBattle}, false, false},
      {GamePlayMode::soloSandbox, InGame{GamePlayMode::soloSandbox}, false, false},
      {GamePlayMode::onlineMatchmaking, appNavigationStage::HomeHub{}, true, false},
      {GamePlayMode::onlineSeasonalEras, appNavigationStage::HomeHub{}, false, true},
  };
  // A time planted in storage by hand. A launch would write its own time over it, so finding it
  // again shows that opening an online hub did not count as one.
  const Date earlier(600000000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? std::string(id(*c.stored)) : "nothing stored");
    harness.prefs->remove(std::string(HomeHubState::storageKey));
    // Has to be stored before the restart, because the new view model takes its hub state from the
    // preferences when it starts.
    if (c.stored) HomeHubState{c.stored, earlier}.save(*harness.prefs);
    restart();
    vm->completeLaunchSplash();
    vm->continueLastSession();
    EXPECT_EQ(vm->navigationStage(), c.stage);
    EXPECT_EQ(vm->isShowingMatchmakingLobbySheet(), c.lobbySheet);
    EXPECT_EQ(vm->isShowingSeasonalEraHubSheet(), c.eraSheet);
    // The online hubs are not launches: the stored time stays.
    if (c.lobbySheet || c.eraSheet) {
      EXPECT_EQ(vm->homeHubState().lastPlayedAt, earlier);
    }
  }
}

TEST_F(ModesTest, AnUndecodableHubStateOffersNoContinueAndTheOlderKeyIsReadWhenTheCurrentOneIsMissing) {
  // Text that is not valid JSON must read as a default hub state, the same as having nothing
  // stored, and not as an error.
  harness.prefs->setString(std::string(HomeHubState::storageKey), "{not json");
  EXPECT_EQ(GameViewModel::loadPersistedHomeHubState(*harness.prefs), HomeHubState{});
  harness.prefs->remove(std::string(HomeHubState::storageKey));
  // Saves through the normal path to obtain genuinely encoded bytes, which are then moved to the
  // older key. This way the test need not spell out the format, and it shows that both keys hold
  // the same encoding.
  HomeHubState{GamePlayMode::soloAdventure, Date(600000000)}.save(*harness.prefs);
  const auto stored = harness.prefs->data(std::string(HomeHubState::storageKey));
  ASSERT_TRUE(stored.has_value());
  // The current key must be gone before the older one is tried; left in place, it would supply the
  // same mode and hide whether the older key was read.
  harness.prefs->remove(std::string(HomeHubState::storageKey));
  harness.prefs->setData("brevani.homeHubState.v1", *stored);
  EXPECT_EQ(GameViewModel::loadPersistedHomeHubState(*harness.prefs).lastPlayedMode, GamePlayMode::soloAdventure);
}

TEST_F(ModesTest, TheFirstEntryAnchorsTheGridOnTheQuarterDegreeBandOfTheFix) {
  struct Case {
    double latitude;
    double bandLatitude;
  };
  // The band is the nearest multiple of 0.25 degrees, with halves going away from zero. 51.4878 /
  // 0.25 is 205.95, rounded to 206, giving 51.5; -33.87 / 0.25 is -135.48, rounded to -135, giving
  // -33.75. The last two rows sit exactly on a half: 0.125 goes to 0.25 and -0.125 to -0.25.
  for (const Case& c : {Case{51.4878, 51.5}, Case{-33.87, -33.75}, Case{0.125, 0.25}, Case{-0.125, -0.25}}) {
    SCOPED_TRACE(c.latitude);
    const GeoCoordinate fix{c.latitude, 4.3};
    // The fix is in place before the view model starts and carries the current harness time, so
    // the first entry finds a position without age.
    restart([&](testing::ScriptedLocation& location) { location.last = LocationFix{.coordinate = fix, .timestamp = harness.clock.now()}; });
    vm->completeLaunchSplash();
    harness.log.take();
    vm->launchGameMode(GamePlayMode::onlineInfinite);
    // The grid's origin takes only the latitude from the fix; its longitude is fixed at 0. Two
    // positions in the same band therefore share one grid, however far apart they lie east to
    // west.
    const GeoCoordinate band{c.bandLatitude, 0};
    // Two steps: find the hex of the band's grid that contains the fix, then take that hex's
    // centre as the anchor. The anchor is thus a hex centre near the player and not the raw
    // position.
    const GeoCoordinate anchor = HexCoordinate::from(fix, band).centerCoordinate(band);
    EXPECT_EQ(vm->anchorCoordinate(), anchor);
    // Counted from the new anchor, not from the band origin used to find it; hex coordinates mean
    // nothing without the anchor they were measured from.
    EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate::from(fix, anchor));
    // With a fix already at hand the entry must not ask for location permission. The next test is
    // the counterpart, where the same log entry has to appear.
    EXPECT_FALSE(contains(harness.log.take(), "requestPermissionAndStart:true"));
  }
}

TEST_F(ModesTest, WithoutAFixTheFirstEntryKeepsTheDefaultAnchorAsksForPermissionAndTheName) {
  vm->completeLaunchSplash();
  // Drops what starting and leaving the splash recorded, so the calls examined below belong to the
  // launch.
  harness.log.take();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_EQ(vm->anchorCoordinate(), GameViewModel::fallbackHexCentre());
  // Without a position the candidate is the hex at the origin of the default anchor.
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  const auto calls = harness.log.take();
  EXPECT_TRUE(contains(calls, "requestPermissionAndStart:true"));
  EXPECT_TRUE(contains(calls, "generic"));
  EXPECT_EQ(vm->preferredCameraPitch(), 32);
}

// The connection has not run yet, so the entry still sees a real server.
TEST(HubNavigationWithBackend, TheFirstLiveEntryAsksForTheNameAndItCannotBeWavedAway) {
  // Declared first and so destroyed last: the view model and its harness are gone before the
  // server they talk to.
  tilora::testing::LoopbackBackend backend;
  testing::ViewModelHarness harness;
  auto vm = harness.start(std::make_shared<SupabaseGameServiceClient>(tilora::testing::liveConfig(backend, false)));
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_TRUE(vm->isShowingDisplayNamePrompt());
  // Being shown is not enough here: on a first entry with a real server the player must not be
  // able to close the prompt unanswered.
  EXPECT_FALSE(vm->canDismissDisplayNamePrompt());
  // Waits for a world save still under way, so that none is running when the locals are torn down.
  vm->waitForWorldSave();
}

// With only the built-in address no server ever hears of the player, so the
// live world opens without a name prompt that nothing could answer.
TEST(HubNavigationWithoutBackend, TheFirstLiveEntryAsksForNoName) {
  testing::ViewModelHarness harness;
  auto vm = harness.start();
  ASSERT_TRUE(vm->serviceClient());
  // A precondition of the test. The .invalid top-level domain is reserved and never resolves, so
  // this client exists but cannot reach a server. If the default address changed, the test should
  // stop here and not fail on the prompt.
  ASSERT_TRUE(vm->serviceClient()->config().endpointURL.host().value_or("").ends_with(".invalid"));
  vm->completeLaunchSplash();
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  EXPECT_TRUE(isInGame(vm->navigationStage()));
  EXPECT_FALSE(vm->isShowingDisplayNamePrompt());
  // Only the onboarding the first entry opens covers the map.
  EXPECT_TRUE(vm->isShowingOnboardingFlow());
  vm->setShowingOnboardingFlow(false);
  // With the onboarding closed, an uncovered map shows that nothing else was opened unnoticed by
  // the first entry.
  EXPECT_FALSE(vm->camera().isMapOccludedByMenuOrModal());
}

TEST_F(ModesTest, LeavingTheLiveWorldClosesItsSheetsAndSelectionAndKeepsTheHubState) {
  placeHomeInLiveWorld();
  // Taken once the live world has been entered; going back to the hub must neither clear the last
  // mode nor restamp its time.
  const HomeHubState hub = vm->homeHubState();
  vm->selectTile(HexCoordinate(0, 0));
  vm->setShowingSettingsSheet(true);
  IsolatedSessionTestAccess::showRegionSheet(*vm);
  IsolatedSessionTestAccess::showInboxSheet(*vm);
  // Opened on a particular faction, so that the focus has something to lose: closing the sheet has
  // to clear the focused faction too.
  vm->diplomacy().openDiplomacySheet(QString("ai-north"));
  harness.log.take();
  vm->returnToHomeHub();
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::HomeHub{}));
  EXPECT_FALSE(vm->isShowingSettingsSheet());
  EXPECT_FALSE(vm->isShowingRegionSheet());
  EXPECT_FALSE(vm->isShowingInboxSheet());
  EXPECT_FALSE(vm->isShowingDiplomacySheet());
  EXPECT_FALSE(vm->focusedDiplomacyFactionID().has_value());
  EXPECT_FALSE(vm->selectedCoordinate().has_value());
  EXPECT_EQ(vm->homeHubState(), hub);
  // One feedback entry for the whole departure, however many sheets it closes.
  EXPECT_EQ(testing::countStartingWith(harness.log.take(), "generic"), 1u);
}

TEST_F(ModesTest, TheMapIsCoveredByTheHubTheSheetsTheOnboardingAndTheNamePromptOnly) {
  struct Case {
    const char* name;
    std::function<void(GameViewModel&)> open;
    // Being a sheet is not what decides: the account link and developer tools rows open something
    // as well and still leave the map uncovered.
    bool covered;
  };
  const Case cases[] = {
      {"nothing open", [](GameViewModel&) {}, false},
      {"settings", [](GameViewModel& m) { m.setShowingSettingsSheet(true); }, true},
      {"region", [](GameViewModel& m) { IsolatedSessionTestAccess::showRegionSheet(m); }, true},
      {"inbox", [](GameViewModel& m) { IsolatedSessionTestAccess::showInboxSheet(m); }, true},
      {"diplomacy", [](GameViewModel& m) { m.diplomacy().openDiplomacySheet(QVariant()); }, true},
      {"privacy", [](GameViewModel& m) { m.setShowingPrivacySettingsSheet(true); }, true},
      {"lobby", [](GameViewModel& m) { m.modes().openMatchmakingLobby(); }, true},
      {"era hub", [](GameViewModel& m) { m.modes().openSeasonalEraHub(); }, true},
      {"onboarding written on the program's state",
       [](GameViewModel& m) { m.onboardingUI().setShowingFlow(true); }, true},
      {"name prompt", [](GameViewModel& m) { m.openProfileNameEditorFromHomeHub(); }, true},
      {"account link", [](GameViewModel& m) { m.openAccountLinkSheet(AccountLinkSheetMode::signIn); }, false},
      {"developer tools", [](GameViewModel& m) { m.setShowingDeveloperToolsSheet(true); }, false},
      {"back at the hub", [](GameViewModel& m) { m.returnToHomeHub(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    placeHomeInLiveWorld();
    // The first live entry opens the onboarding, which covers the map by itself. Were it still up,
    // the rows that expect an uncovered map would fail whatever they open.
    vm->onboardingUI().resetForNewRun();
    c.open(*vm);
    EXPECT_EQ(vm->camera().isMapOccludedByMenuOrModal(), c.covered);
  }
}

TEST_F(ModesTest, StartingASoloModeAfreshDropsItsSavedSlotBeforeEntering) {
  for (GamePlayMode mode : gamePlayMode::soloModes()) {
    SCOPED_TRACE(std::string(id(mode)));
    // A world without a home base makes the planted slot recognisable: if the fresh start resumed
    // it, the home base check below would fail.
    const GameWorldEngine world(false, 2, harness.clock);
    SoloSaveStore(*harness.prefs)
        .saveSlot(SoloSaveSlot(mode, harness.clock.now(), world.exportSnapshot(0, 0), {}, MapLayerMode::hybrid,
                               std::nullopt));
    // Restarted after the slot is stored, so the new view model comes up with a saved game it
    // could resume.
    restart();
    vm->completeLaunchSplash();
    vm->startFreshSoloMode(mode);
    EXPECT_EQ(vm->navigationStage(), AppNavigationStage(InGame{mode}));
    EXPECT_TRUE(vm->isAnySoloModeActive());
    // The fresh game is not the stored empty world.
    EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
    vm->returnToHomeHub();
  }
}

TEST_F(ModesTest, TheContinueSubtitleCountsTheLiveWorldsHexesAndShowsASoloSummaryWhenStored) {
  // The order of these checks matters, since each describes the same world one step further: no
  // home base yet, then one owned hex in the singular, then two in the plural.
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineInfinite), "Infinite · Place your Home Base");
  placeHomeInLiveWorld();
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineInfinite), "Infinite · 1 hex");
  claimOneWildTile();
  EXPECT_EQ(vm->continueSubtitle(GamePlayMode::onlineInfinite), "Infinite · 2 hexes");
  struct Case {
    GamePlayMode mode;
    const char* withoutSlot;
  };
  for (const Case& c : {Case{GamePlayMode::onlineMatchmaking, "1v1, NvN & Free-for-All ranked skirmishes"},
                        Case{GamePlayMode::onlineSeasonalEras, "Time-limited seasonal conquests & leaderboards"},
                        Case{GamePlayMode::soloAdventure, "Story-driven regional campaign & exploration"},
                        Case{GamePlayMode::soloBattle, "Fast tactical matches against AI players"},
                        Case{GamePlayMode::soloSandbox, "Freeform map builder & strategy playground"}}) {
    // The mode's id is attached to the failure text because this loop, unlike the others, sets no
    // trace.
    EXPECT_EQ(vm->continueSubtitle(c.mode), c.withoutSlot) << id(c.mode);
  }
}

}  // namespace
}  // namespace tilora::app
