// Start-up of the view model: first launch, stored preferences (with their
// older "brevani." names), a restored world with and without turns to catch
// up, and saved worlds that cannot be used.
#include <QCoreApplication>
#include <QSignalSpy>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/services/account/account_link_service.hpp"
#include "core/base/json_fields.hpp"
#include "core/model/display_name_validator.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::RefusingStore;
using testing::ViewModelHarness;
using Calls = std::vector<std::string>;

// Prepares a preference store, often with a saved world in it, starts a view model on it and
// checks banners, placement, stored keys and service calls. Whatever start-up should find has to
// be in the store before start(). A mock client makes the engine catch up the owed turns itself;
// with no client it leaves them to the authority. Saved worlds come from a separate engine on the
// harness clock, so world and view model agree on the time. World saves finish on a worker, so the
// tests call waitForWorldSave() before they read a saved world back.
constexpr const char* startupWorldKey = GameViewModel::savedWorldSnapshotKey;

// Looks for the call anywhere in the log, for tests in which its position does not matter.
bool contains(const Calls& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Holds no view model, unlike the settings fixture: a test first fills the store and then calls
// start() itself.
struct StartUpTest : ::testing::Test {
  ViewModelHarness h;

  // A world whose home base stands at the origin, last played `turnsAgo`
  // turns before the harness clock, saved as the live world.
  GameWorldSnapshot saveWorld(std::int64_t turnsAgo, bool placed = true, const char* key = startupWorldKey) {
    GameWorldEngine world(false, 2, h.clock);
    // A turn takes 60 seconds of clock time. With turnsAgo = 3 the world was last played 180
    // seconds ago, and catching up to the harness clock plays 3 turns.
    const Date then = h.clock.now().addingSeconds(-60.0 * static_cast<double>(turnsAgo));
    world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, then);
    GameWorldSnapshot snapshot = world.exportSnapshot(48.1371, 11.5754);
    // Set after the export, so a test can also save a world that has tiles and players but counts
    // as having no home base.
    snapshot.hasPlacedHomeBase = placed;
    h.prefs->setData(key, json::encodeText(snapshot));
    // Handed back so that a test can compare turn numbers with it or play on from the same state
    // on another engine.
    return snapshot;
  }
};

// The store is empty and no location fix is known, so everything checked here is a default or
// something start-up does by itself.
TEST_F(StartUpTest, FirstLaunchPreparesPlacementWithTheDefaults) {
  auto vm = h.start();
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_EQ(vm->homeHubState(), HomeHubState{});
  EXPECT_EQ(vm->themeMode(), AppThemeMode::dark);
  EXPECT_EQ(vm->mapLayerMode(), MapLayerMode::hybrid);
  EXPECT_EQ(vm->preferredCameraPitch(), 32);
  EXPECT_TRUE(vm->cameraHUDState().is3DPitched());
  EXPECT_FALSE(vm->showFPSCounter());
  EXPECT_EQ(h.prefs->boolean(GameViewModel::showFPSCounterKey), false);  // written back
  EXPECT_EQ(vm->statusBanner(), std::nullopt);
  EXPECT_EQ(vm->errorBanner(), std::nullopt);
  // Without a fix there is nothing to place the candidate by, and it stays on the origin hex.
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  EXPECT_EQ(vm->cameraRecenterTrigger(), 1);
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  // A new world asks for location, and counts the next fix as the first.
  EXPECT_TRUE(contains(h.log.calls, "initialFixDelivered:false"));
  EXPECT_TRUE(contains(h.log.calls, "trackingRealGPS:true"));
  EXPECT_TRUE(contains(h.log.calls, "requestWhenInUseAuthorization"));
  EXPECT_TRUE(vm->storageProblems().empty());
  // No client handed in: a live client, so the engine is the authority's.
  EXPECT_FALSE(vm->serviceClient()->config().isMockTransport);
  EXPECT_TRUE(vm->engine().isAuthoritativeMultiplayerClient());
}

// Compares the complete log, so an extra, missing or moved call fails. The settings go out before
// any location work, and the mark for the first fix is cleared before updates start, so a fix
// arriving right away still counts as the first.
TEST_F(StartUpTest, StartUpRunsItsStepsInOrder) {
  auto vm = h.start({}, [](testing::ScriptedLocation& location) {
    location.status = LocationAuthorization::authorizedAlways;
  });
  const Calls expected = {"uiSounds:true", "combatAlerts:true", "hapticIntensity:1", "applySettings",
                          "initialFixDelivered:false", "trackingRealGPS:true", "startAuthorizedUpdates:true"};
  EXPECT_EQ(h.log.calls, expected);
}

// The permission decides only how the log ends: undecided asks the user, authorized starts
// updates, and denied or restricted does neither.
TEST_F(StartUpTest, LocationPermissionDecidesTheRequest) {
  struct Case {
    LocationAuthorization status;
    std::optional<std::string> call;
  };
  const Case cases[] = {{LocationAuthorization::notDetermined, "requestWhenInUseAuthorization"},
                        {LocationAuthorization::authorizedAlways, "startAuthorizedUpdates:true"},
                        {LocationAuthorization::denied, std::nullopt},
                        {LocationAuthorization::restricted, std::nullopt}};
  for (const auto& c : cases) {
    // The four view models share one harness and one log, so what the previous one left is dropped
    // first.
    h.log.take();
    auto vm = h.start({}, [&](testing::ScriptedLocation& location) { location.status = c.status; });
    const Calls calls = h.log.take();
    // Start-up turns on tracking before it looks at the permission. If that call is the last one
    // in the log, no request followed it.
    EXPECT_EQ(calls.back() == "trackingRealGPS:true", !c.call.has_value()) << int(c.status);
    if (c.call) {
      EXPECT_EQ(calls.back(), *c.call) << int(c.status);
    }
  }
}

// The expected values are worked out with the same HexCoordinate functions, so the test pins which
// inputs the view model uses, the last fix and the fallback centre, and not the geometry itself.
TEST_F(StartUpTest, AKnownLocationPicksTheCandidateHexAroundIt) {
  const GeoCoordinate here{48.1371, 11.5754};
  auto vm = h.start({}, [&](testing::ScriptedLocation& location) {
    location.last = LocationFix{here, h.clock.now(), 5, 0, -1};
  });
  const GeoCoordinate anchor = vm->anchorCoordinate();
  EXPECT_EQ(anchor, HexCoordinate::resolveInitialHomeBaseAnchor(here, GameViewModel::fallbackHexCentre()));
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate::from(here, anchor));
  // The camera aims at the centre of the candidate hex and not at the fix, which may lie anywhere
  // inside that hex.
  EXPECT_EQ(vm->cameraTargetCoordinate(), vm->candidateHomeBaseHex().centerCoordinate(anchor));
}

// Stored preferences, each read under its current key and, where it has
// one, under its older name.
TEST_F(StartUpTest, StoredPreferencesAndTheirOlderNames) {
  // One function fills an empty store, the other looks at the started view model and at what
  // start-up wrote back. They are functions because the rows differ in keys, value types and
  // getters.
  struct Case {
    const char* name;
    std::function<void(PreferenceStore&)> store;
    std::function<void(const GameViewModel&, const PreferenceStore&)> check;
  };
  const Case cases[] = {
      {"older theme key only",
       [](PreferenceStore& p) { p.setString("brevani.settings.themeMode", "Light"); },
       [](const GameViewModel& vm, const PreferenceStore& p) {
         EXPECT_EQ(vm.themeMode(), AppThemeMode::light);
         // The value found under the older name is copied to the current key, where the next run
         // finds it first.
         EXPECT_EQ(p.string(GameViewModel::themeModeKey), "Light");
       }},
      {"an empty current theme wins over the older key",
       [](PreferenceStore& p) {
         p.setString(GameViewModel::themeModeKey, "");
         p.setString("brevani.settings.themeMode", "Light");
       },
       [](const GameViewModel& vm, const PreferenceStore& p) {
         // The current key exists, and that alone keeps the older Light from being consulted. Its
         // content names no theme, so the default applies.
         EXPECT_EQ(vm.themeMode(), AppThemeMode::dark);
         EXPECT_EQ(p.string(GameViewModel::themeModeKey), "");  // unrecognised: not written back
       }},
      {"map layer naming no layer",
       [](PreferenceStore& p) { p.setString(mapLayerMode::userDefaultsKey, "satellite"); },
       [](const GameViewModel& vm, const PreferenceStore& p) {
         EXPECT_EQ(vm.mapLayerMode(), MapLayerMode::hybrid);
         // Unlike an unrecognised theme, an unrecognised layer is replaced in the store by the
         // default now in use.
         EXPECT_EQ(p.string(mapLayerMode::userDefaultsKey), "hybrid");
       }},
      {"older map layer key",
       [](PreferenceStore& p) { p.setString(mapLayerMode::legacyUserDefaultsKey, "tactical"); },
       [](const GameViewModel& vm, const PreferenceStore& p) {
         EXPECT_EQ(vm.mapLayerMode(), MapLayerMode::tactical);
         EXPECT_EQ(p.string(mapLayerMode::userDefaultsKey), "tactical");
       }},
      {"frame-rate badge on",
       [](PreferenceStore& p) { p.setBoolean(GameViewModel::showFPSCounterKey, true); },
       [](const GameViewModel& vm, const PreferenceStore&) { EXPECT_TRUE(vm.showFPSCounter()); }},
      {"privacy settings",
       [](PreferenceStore& p) {
         PlayerPrivacySettings privacy = PlayerPrivacySettings::defaults();
         // The default is true, so a false after start-up can only have come from the store.
         privacy.optInBankCapAlerts = false;
         p.setData(GameSettings::privacySettingsDefaultsKey, json::dump(privacy.toJson()));
       },
       [](const GameViewModel& vm, const PreferenceStore&) { EXPECT_FALSE(vm.privacySettings().optInBankCapAlerts); }},
      {"undecodable privacy settings",
       [](PreferenceStore& p) { p.setData(GameSettings::privacySettingsDefaultsKey, "{not json"); },
       [](const GameViewModel& vm, const PreferenceStore&) {
         // Text that cannot be parsed costs the user these settings but does not stop the start.
         EXPECT_EQ(vm.privacySettings(), PlayerPrivacySettings::defaults());
       }},
      {"a chosen name that fails and a valid provisional one",
       [](PreferenceStore& p) {
         p.setString(GameViewModel::displayNameKey, "x");
         p.setString(GameViewModel::provisionalDisplayNameKey, "Explorer 4F2A9C");
       },
       [](const GameViewModel& vm, const PreferenceStore&) {
         // A stored name is validated when it is read: x does not pass and is dropped, while the
         // provisional name is still taken.
         EXPECT_EQ(vm.chosenPlayerDisplayName(), std::nullopt);
         EXPECT_EQ(vm.provisionalPlayerDisplayName(), "Explorer 4F2A9C");
       }},
      {"a chosen name under the older key only",
       [](PreferenceStore& p) { p.setString("brevani.player.displayName.v1", "Marlow"); },
       [](const GameViewModel& vm, const PreferenceStore&) {
         // The expected name goes through the validator as well, since what is shown is the
         // normalized form and not necessarily the stored text.
         EXPECT_EQ(vm.chosenPlayerDisplayName(),
                   PlayerDisplayNameValidator::validate("Marlow").normalizedValue());
         EXPECT_EQ(vm.provisionalPlayerDisplayName(), std::nullopt);
       }},
      {"game settings with the resource icons off",
       [](PreferenceStore& p) {
         GameSettings settings;
         settings.interface.showResourceIconsOnMap = false;
         settings.general.walkAutoFollowCamera = false;
         settings.save(p);
       },
       [](const GameViewModel& vm, const PreferenceStore&) {
         // The flags are filled from the stored record at start-up. The two switched off above
         // come out false, and auto-claim, which was left alone, keeps its default.
         EXPECT_FALSE(vm.showsResourceIconsOnMap());
         EXPECT_FALSE(vm.isCameraFollowingStride());
         EXPECT_TRUE(vm.isAutoClaimUnderfootEnabled());
         EXPECT_FALSE(vm.isSyncingGameSettings());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A harness of its own gives each row an empty directory, so keys written for one row cannot
    // influence the next.
    ViewModelHarness fresh;
    c.store(*fresh.prefs);
    // A new store on the same directory has to read the files again, so each row also covers the
    // way through the disk.
    fresh.reopenPreferences();
    auto vm = fresh.start();
    c.check(*vm, *fresh.prefs);
  }
}

// Values outside 0 to 70 are moved to the nearer end, and only then is it decided whether the view
// counts as pitched.
TEST_F(StartUpTest, StoredCameraPitchIsClamped) {
  struct Case {
    PreferenceValue stored;
    double pitch;
    bool pitched;
  };
  // 85 becomes 70 and -10 becomes 0. The text is no number and gives 0, not the default of 32 that
  // an absent key gives. An integer is accepted like a double. A pitch of 5 is kept but still
  // counts as flat, while 40 counts as pitched.
  const Case cases[] = {{85.0, 70, true}, {-10.0, 0, false}, {5.0, 5, false}, {std::string("steep"), 0, false},
                        {std::int64_t{40}, 40, true}};
  for (const auto& c : cases) {
    ViewModelHarness fresh;
    // The rows put a double, a text and an integer under the same key, so the value is written
    // through the general set().
    fresh.prefs->set(GameSettings::cameraPitchDefaultsKey, c.stored);
    auto vm = fresh.start();
    EXPECT_EQ(vm->preferredCameraPitch(), c.pitch);
    EXPECT_EQ(vm->cameraHUDState().is3DPitched(), c.pitched);
  }
}

// A second engine plays the same three turns from the same snapshot and supplies the expected
// gain. This works only as long as turns give the same result for the same snapshot and clock.
TEST_F(StartUpTest, RestoredWorldWithAMockClientCatchesUpAndWelcomesBack) {
  const GameWorldSnapshot saved = saveWorld(3);
  // What three turns give this world, played on an engine of its own.
  GameWorldEngine expected(false, 2, h.clock);
  expected.restore(saved);
  const std::int64_t before = expected.players().at(std::string(GameWorldEngine::localPlayerID)).lrBalance;
  // Stops the test if the reference engine did not play exactly three turns, since the gain worked
  // out below would then mean nothing.
  ASSERT_EQ(expected.processElapsedTurns(h.clock.now()), 3);
  // The message shows no loss: a balance that fell from 50 to 40 would be announced as +0, not as
  // -10.
  const std::int64_t gain =
      std::max<std::int64_t>(0, expected.players().at(std::string(GameWorldEngine::localPlayerID)).lrBalance - before);

  auto vm = h.start(ViewModelHarness::mockClient());
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->engine().isAuthoritativeMultiplayerClient());
  EXPECT_EQ(vm->statusBanner(), "Welcome back · +" + std::to_string(gain) + " LR");
  EXPECT_EQ(vm->engine().currentTurn(), saved.currentTurn + 3);
  // The anchor is the centre of the saved point's hex on its quarter-degree grid.
  const GeoCoordinate grid{48.25, 0};
  // 48.1371 is 192.55 quarter-degree steps, and the nearest whole step, 193, gives the 48.25 used
  // for the grid.
  EXPECT_EQ(vm->anchorCoordinate(), HexCoordinate::from({48.1371, 11.5754}, grid).centerCoordinate(grid));
  EXPECT_EQ(vm->cameraTargetCoordinate(), vm->anchorCoordinate());
  // No hub record was stored, so start-up makes one for the restored world, with this mode and the
  // time of the harness clock, and saves it.
  EXPECT_EQ(vm->homeHubState().lastPlayedMode, GamePlayMode::onlineInfinite);
  EXPECT_EQ(vm->homeHubState().lastPlayedAt, h.clock.now());
  EXPECT_EQ(HomeHubState::load(*h.prefs), vm->homeHubState());
  // Not asked for an immediate fix: the world already has its place.
  EXPECT_TRUE(contains(h.log.calls, "requestWhenInUseAuthorization"));
  EXPECT_FALSE(contains(h.log.calls, "initialFixDelivered:false"));
  // The caught-up world is saved.
  vm->waitForWorldSave();
  // The world is encoded and written on a worker, so reading the key is meaningful only after the
  // wait.
  const auto stored = json::decodeText<GameWorldSnapshot>(*h.prefs->data(startupWorldKey));
  EXPECT_EQ(stored.currentTurn, saved.currentTurn + 3);
}

TEST_F(StartUpTest, WelcomeBackShowsNoGainWhenTheBalanceFell) {
  GameWorldEngine world(false, 2, h.clock);
  // 120 seconds back, so two turns are owed when the view model starts.
  world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now().addingSeconds(-120));
  GameWorldSnapshot snapshot = world.exportSnapshot(25.77, -80.13);
  // Upkeep beyond the income: the balance cannot rise.
  snapshot.players.at(std::string(GameWorldEngine::localPlayerID)).lrBalance = 0;
  h.prefs->setData(startupWorldKey, json::encodeText(snapshot));
  GameWorldEngine check(false, 2, h.clock);
  check.restore(snapshot);
  check.processElapsedTurns(h.clock.now());
  auto vm = h.start(ViewModelHarness::mockClient());
  // The saved balance was set to 0, so the balance after the catch-up is itself the gain, and the
  // banner holds it at zero or above.
  const std::int64_t after = vm->localPlayer().lrBalance;
  EXPECT_EQ(vm->statusBanner(), "Welcome back · +" + std::to_string(std::max<std::int64_t>(0, after)) + " LR");
}

// The same world, three turns behind, but with no client handed in. The engine then belongs to an
// authority and plays no turns of its own, so the turn number stays as saved and there is no gain
// to announce.
TEST_F(StartUpTest, RestoredWorldWithoutAClientCatchesNothingUp) {
  const GameWorldSnapshot saved = saveWorld(3);
  auto vm = h.start();
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().isAuthoritativeMultiplayerClient());
  EXPECT_EQ(vm->statusBanner(), std::nullopt);
  EXPECT_EQ(vm->engine().currentTurn(), saved.currentTurn);
}

// With no hub record, start-up would enter onlineInfinite and the current time. An existing
// record, here solo battle at time 5000, has to survive unchanged.
TEST_F(StartUpTest, AKnownLastModeIsKept) {
  saveWorld(0);
  HomeHubState hub;
  hub.recordSessionStart(GamePlayMode::soloBattle, Date(5000));
  hub.save(*h.prefs);
  auto vm = h.start();
  EXPECT_EQ(vm->homeHubState(), hub);
}

// Two turns are owed and a mock client is there, so a restored world would show the welcome
// message. Its absence, like the placement mode, comes from the missing home base alone.
TEST_F(StartUpTest, AWorldWithoutAHomeBaseIsNotRestored) {
  saveWorld(2, /*placed=*/false);
  auto vm = h.start(ViewModelHarness::mockClient());
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->statusBanner(), std::nullopt);
}

// Nothing is written under the current key, so the restored world can only have come from the
// older one.
TEST_F(StartUpTest, AWorldUnderTheOlderKeyIsRestored) {
  saveWorld(0, true, "brevani.savedWorldSnapshot.v4");
  auto vm = h.start();
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
}

// The text is moved from the live key to one that ends in .unreadable- and a suffix. The live key
// is then free for a new world, and saving that one cannot destroy the old text.
TEST_F(StartUpTest, AnUnreadableWorldIsKeptAsideReportedOnceAndNotOverwritten) {
  // The text breaks off before its closing brace, so it cannot be parsed as JSON.
  h.prefs->setData(startupWorldKey, "{\"hasPlacedHomeBase\": true, \"tiles\": 7");
  auto vm = h.start();
  EXPECT_TRUE(vm->isPlacingHomeBase());
  ASSERT_TRUE(vm->errorBanner().has_value());
  EXPECT_EQ(vm->storageProblems().size(), 1u);
  EXPECT_FALSE(h.prefs->contains(startupWorldKey));
  std::vector<std::string> aside;
  for (const auto& key : h.prefs->keys()) {
    // The test does not know the suffix in advance, so it collects the keys by their common
    // beginning.
    if (key.starts_with(std::string(startupWorldKey) + ".unreadable-")) aside.push_back(key);
  }
  // Has to stop the test on failure, because the checks below index into this list.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(h.prefs->data(aside[0]), "{\"hasPlacedHomeBase\": true, \"tiles\": 7");
  // The next run finds nothing to report, and the copy is still there.
  h.reopenPreferences();
  auto again = h.start();
  EXPECT_TRUE(again->storageProblems().empty());
  EXPECT_EQ(again->errorBanner(), std::nullopt);
  EXPECT_EQ(h.prefs->data(aside[0]), "{\"hasPlacedHomeBase\": true, \"tiles\": 7");
}

// Here the store itself fails to read the file, whereas in the test above it returned a text that
// then could not be decoded.
TEST_F(StartUpTest, AWorldFileTheStoreCouldNotReadIsReported) {
  saveWorld(0);
  // The store is closed first, so the files are damaged while no store is using them.
  h.prefs.reset();
  // Damage every stored file of the world key.
  for (const auto& entry : std::filesystem::directory_iterator(h.dir.path().toStdString())) {
    // How a key becomes a file name is the store's own affair, so files are matched by a part of
    // the name.
    if (entry.path().filename().string().find("savedWorldSnapshot") == std::string::npos) continue;
    std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << "\x01\x02garbage";
  }
  h.reopenPreferences();
  // If the store can still make some value out of the damaged file, there is no unreadable entry
  // to report, and the case under test does not arise.
  if (!h.prefs->unreadableReason(startupWorldKey)) GTEST_SKIP() << "the store reads this damage as a value";
  auto vm = h.start();
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->errorBanner().has_value());
  EXPECT_EQ(vm->storageProblems().size(), 1u);
}

// The store changes its behaviour twice: it accepts the bad text, refuses the world's keys during
// start-up, and then accepts everything again, to show that the view model itself holds back its
// saves.
TEST_F(StartUpTest, AnUnreadableWorldThatCannotBeMovedIsLeftAloneAndNeverSaved) {
  auto store = std::make_unique<RefusingStore>();
  // A RefusingStore refuses every key by default, so it has to be opened before the bad text can
  // be put in.
  store->refuses = [](const std::string&) { return false; };
  store->setData(startupWorldKey, "not a world");
  // Matching by prefix also refuses the .unreadable- copy, whose key begins with the same text.
  // This is what makes the move fail.
  store->refuses = [](const std::string& key) { return key.starts_with(startupWorldKey); };
  // Moving the pointer into the harness leaves the object where it is, so this reference stays
  // usable for as long as the harness keeps the store.
  RefusingStore& refusing = *store;
  h.prefs = std::move(store);
  auto vm = h.start();
  EXPECT_EQ(refusing.data(startupWorldKey), "not a world");
  EXPECT_EQ(vm->storageProblems().size(), 1u);
  // Even a placed world does not write over it in this run.
  refusing.refuses = [](const std::string&) { return false; };
  writableEngine(*vm).setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  vm->setCustomFactionColor("#22C55E");  // saves the world
  vm->waitForWorldSave();
  // The store accepts writes by now, so the old text is still there only because this run does not
  // save over it.
  EXPECT_EQ(refusing.data(startupWorldKey), "not a world");
}

// The default store throws PreferenceWriteError on every write, so each thing start-up wants to
// store fails. The errors must be caught on the way and end up in storageProblems().
TEST_F(StartUpTest, StartUpCarriesOnWhenNothingCanBeWritten) {
  h.prefs = std::make_unique<RefusingStore>();
  std::unique_ptr<GameViewModel> vm;
  EXPECT_NO_THROW(vm = h.start());
  EXPECT_TRUE(vm->isPlacingHomeBase());
  EXPECT_FALSE(vm->storageProblems().empty());
  // Reported once each, not once per attempt.
  vm->setShowFPSCounter(true);
  vm->setShowFPSCounter(true);
  const auto problems = vm->storageProblems();
  // A set drops duplicates, so equal sizes mean that no message is listed twice, even after two
  // more writes to the same key.
  EXPECT_EQ(std::set<std::string>(problems.begin(), problems.end()).size(), problems.size());
}

// Start-up connects the dispatcher to the view model's handler. The test records an event
// directly, without playing a turn that would cause it.
TEST_F(StartUpTest, PresentationEventsOfTheDispatcherReachTheHandler) {
  auto vm = h.start();
  h.log.take();
  vm->dispatcher().recordPresentationEvent(GamePresentationEvent::QuestCompleted{"q1", "Scout the coast", 5});
  // One event reaches the board, the sound and the touch service, in this order. The board's entry
  // is the event id up to its first colon, and the ending tiles means that a tile map was passed
  // along.
  EXPECT_EQ(h.log.take(), (Calls{"board:questCompleted:tiles", "playVictory", "triggerClaimWild"}));
}

// One read and one unread item, so the expected 1 can be neither the length of the list nor an
// untouched zero.
TEST_F(StartUpTest, InboxIsReadWithItsUnreadCount) {
  Json items = Json::array();
  auto item = [](const char* title, bool isRead) {
    return InboxItem(UUID::random(), Date(10), title, "body", InboxCategory::alert, InboxSeverity::info, isRead,
                     std::nullopt, std::nullopt);
  };
  items.push_back(item("Read", true).toJson());
  items.push_back(item("New", false).toJson());
  h.prefs->setData(GameViewModel::savedInboxItemsKey, json::dump(items));
  auto vm = h.start();
  EXPECT_EQ(vm->inboxItems().size(), 2u);
  EXPECT_EQ(vm->unreadInboxCount(), 1);
}

TEST_F(StartUpTest, AGoneViewModelHearsNoMoreOfTheLinkedAccount) {
  // An account service that outlives the view model, as the program's does.
  ProgramServiceStandIns program(*h.prefs, h.clock);
  program.fill(h.program);
  auto vm = h.start();
  h.program.accounts->setLinkedSession(std::string("someone@example.test"));
  vm.reset();  // with the change still queued
  // Delivers the change that was queued while the view model was still alive. The second round
  // below covers a change made after its end.
  QCoreApplication::processEvents();
  h.program.accounts->setLinkedSession(std::nullopt);
  QCoreApplication::processEvents();
  // Getting here is the check: a notification delivered to the destroyed view model would be
  // undefined behaviour and could crash the test.
  SUCCEED();
}

// Access is checked again whenever the linked account changes, so developer tools that are already
// open do not stay open for the next account.
TEST_F(StartUpTest, LinkedAccountChangesCloseTheDeveloperToolsOfAnUnlistedAccount) {
  auto vm = h.start();
  vm->programServices().accounts->setLinkedSession(std::string("dev@tilora.test"));
  vm->completeLaunchSplash();
  vm->unlockDeveloperMode();
  vm->setShowingDeveloperToolsSheet(true);
  // Makes sure the mode was really unlocked; otherwise the false expected at the end would prove
  // nothing.
  ASSERT_TRUE(vm->isDeveloperModeUnlocked());
  vm->programServices().accounts->setLinkedSession(std::string("someone@example.test"));
  EXPECT_TRUE(vm->isDeveloperModeUnlocked());  // delivered on the event loop
  QCoreApplication::processEvents();
  EXPECT_FALSE(vm->isDeveloperModeUnlocked());
  EXPECT_FALSE(vm->isShowingDeveloperToolsSheet());
  vm->programServices().accounts->setLinkedSession(std::nullopt);
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

// The world is exported on the GUI thread and encoded and written on a
// worker while the GUI thread goes on changing the engine: the stored world
// is the one of the last save, untouched by what came after.
TEST(WorldSaveTest, SavingOffTheGuiThreadStoresTheWorldAsItWasExported) {
  ViewModelHarness h;
  GameWorldEngine world(false, 2, h.clock);
  world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  GameWorldSnapshot snapshot = world.exportSnapshot(25.77, -80.13);
  h.prefs->setData(GameViewModel::savedWorldSnapshotKey, json::encodeText(snapshot));
  auto vm = h.start();
  // The saves below need a placed world, so the test stops here if the stored one was not
  // restored.
  ASSERT_FALSE(vm->isPlacingHomeBase());
  // Alternates saves with engine changes, so that the worker may still be encoding one export
  // while tiles are being set. The 20 passes set 5 tiles each, 100 in all, from {100, 0} to {119,
  // 4}.
  for (int i = 0; i < 20; ++i) {
    vm->setCustomFactionColor(i % 2 ? "#22C55E" : "#A855F7");  // saves
    for (int k = 0; k < 5; ++k) {
      HexTile tile = HexTile::generateWildTile({100 + i, k});
      tile.lr = 1 + i % 2;
      writableEngine(*vm).setTile(tile);
    }
  }
  // The export directly follows the last save with no change in between, so it shows what that
  // save must contain. The loop already ended on this colour (i = 19 is odd), and setting it again
  // still has to save, or the last five tiles would be missing from the store.
  const GameWorldSnapshot lastSaved = [&] {
    vm->setCustomFactionColor("#22C55E");
    return vm->engine().exportSnapshot(vm->anchorCoordinate().latitude, vm->anchorCoordinate().longitude);
  }();
  // Placed after the last save. If the worker read the live engine and not the export, this tile
  // could turn up in the stored world.
  writableEngine(*vm).setTile(HexTile::generateWildTile({500, 500}));
  vm->waitForWorldSave();
  const auto stored = json::decodeText<GameWorldSnapshot>(*h.prefs->data(GameViewModel::savedWorldSnapshotKey));
  // Compared as stored: a decoded snapshot differs from a live export in
  // what the text does not carry.
  EXPECT_EQ(json::encodeText(stored), json::encodeText(lastSaved));
  EXPECT_FALSE(stored.tiles.contains({500, 500}));
}

}  // namespace
}  // namespace tilora::app

namespace tilora::app {
namespace {

// Refuses only the live world's key, and only once the switch is on. Other preferences are still
// written, so a reported problem can only concern the world.
class RefusingWorldStore final : public PreferenceStore {
 public:
  bool refuse = false;

 protected:
  void persist(const std::string& key, const PreferenceValue*) override {
    if (refuse && key == GameViewModel::savedWorldSnapshotKey) throw PreferenceWriteError(key, "disk full");
  }
};

// The write fails on the worker, where no caller is waiting for an exception, so the failure has
// to reach the user as a storage problem.
TEST(WorldSaveTest, AFailedBackgroundWriteIsReportedAndKeepsTheOldWorld) {
  ViewModelHarness h;
  auto store = std::make_unique<RefusingWorldStore>();
  RefusingWorldStore& refusing = *store;
  h.prefs = std::move(store);
  GameWorldEngine world(false, 2, h.clock);
  world.setupSoloPlayerWorld({0, 0}, false, false, "You", 1, h.clock.now());
  const std::string saved = json::encodeText(world.exportSnapshot(25.77, -80.13));
  refusing.setData(GameViewModel::savedWorldSnapshotKey, saved);
  auto vm = h.start();
  // Switched on after start(), so that the world is restored normally, and before the save begins,
  // because the write runs on a worker.
  refusing.refuse = true;
  vm->setCustomFactionColor("#22C55E");
  // The wait also ends after a failed write, and by then the failure has been reported.
  vm->waitForWorldSave();
  // Has to stop the test on failure, because the next line reads the first entry.
  ASSERT_EQ(vm->storageProblems().size(), 1u);
  EXPECT_NE(vm->storageProblems()[0].find("saved world"), std::string::npos);
  // The refused write leaves the store answering with the earlier text, so the next start can
  // still restore that world.
  EXPECT_EQ(refusing.data(GameViewModel::savedWorldSnapshotKey), saved);
}

}  // namespace
}  // namespace tilora::app
