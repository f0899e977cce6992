// The live world kept aside while a mode owns the engine: taken once,
// without copying the world, kept across switches between modes, given back
// exactly on leaving, dropped by a device reset; and while a mode runs,
// nothing reaches the backend, the live save or the live turn clock.
#include <gtest/gtest.h>

#include "tests/app/modes/modes_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using testing::countStartingWith;
using testing::ModesTest;

// What the view model keeps of the live world besides the engine.
struct LiveViewState {
  GeoCoordinate anchor;
  bool isPlacingHomeBase = false;
  HexCoordinate candidate;
  MapLayerMode layer = MapLayerMode::hybrid;
  GamePlayMode mode = GamePlayMode::onlineInfinite;
  std::optional<HexCoordinate> selection;
  bool authoritative = false;
  // Compares every field, so a new one is covered as soon as liveViewState fills it. Added here
  // but not there, it would hold its default on both sides and a loss would go unnoticed.
  bool operator==(const LiveViewState&) const = default;
};

LiveViewState liveViewState(GameViewModel& vm) {
  // Filled by position, so the order must follow the struct's declaration.
  return {vm.anchorCoordinate(), vm.isPlacingHomeBase(), vm.candidateHomeBaseHex(), vm.mapLayerMode(),
          vm.activeGameMode(),   vm.selectedCoordinate(), vm.engine().isAuthoritativeMultiplayerClient()};
}

TEST_F(ModesTest, BattleThenAdventureThenLeavingGivesBackTheLiveWorldFieldForField) {
  placeHomeInLiveWorld();
  claimOneWildTile();
  // This and the next lines move the live state away from where it started, so that a field that
  // is not carried back shows up. The bonus lives in the world; the layer and the selection live
  // in the view model.
  vm->settings().grantDeveloperBonusLR(7);
  vm->settings().setMapLayerMode(MapLayerMode::tactical);
  vm->selectTile(HexCoordinate(0, 0));
  // Set on the live engine because the battle has to switch it off and leaving has to switch it on
  // again; both are checked below.
  writableEngine(*vm).isAuthoritativeMultiplayerClient() = true;
  // Exported after the last change to the live world and before the launch, so it is exactly what
  // must come back.
  const GameWorldSnapshot before = exportWorld();
  const LiveViewState viewBefore = liveViewState(*vm);

  vm->launchGameMode(GamePlayMode::soloBattle);
  ASSERT_TRUE(vm->isSoloBattleActive());
  EXPECT_FALSE(vm->engine().isAuthoritativeMultiplayerClient());
  EXPECT_TRUE(vm->engine().suppressRandomRaiderSpawns());
  EXPECT_FALSE(vm->isPlacingHomeBase());
  // Changes the battle's world, so that a backup taken again at the switch to the adventure would
  // differ from the first one.
  claimOneWildTile();
  vm->settings().advanceTurn();

  // A switch keeps the live world taken first, not the battle.
  vm->launchGameMode(GamePlayMode::soloAdventure);
  ASSERT_TRUE(vm->isSoloAdventureActive());
  EXPECT_FALSE(vm->isSoloBattleActive());
  ASSERT_TRUE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_TRUE(vm->tutorialLiveWorldBackup()->snapshot == before);
  // Leaves changes in the second mode too, which must vanish along with the battle's.
  claimOneWildTile();

  vm->returnToHomeHub();
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::HomeHub{}));
  EXPECT_FALSE(vm->isLocalIsolatedSession());
  EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_TRUE(exportWorld() == before);
  EXPECT_EQ(liveViewState(*vm), viewBefore);
  EXPECT_FALSE(vm->engine().suppressRandomRaiderSpawns());
  // The board adopts the restored world without change animations.
  EXPECT_EQ(harness.board->localPlayerID, GameWorldEngine::localPlayerID);
}

TEST_F(ModesTest, TheBackupIsTheEnginesExportAndSharesItsTiles) {
  placeHomeInLiveWorld();
  vm->captureLiveWorldBackupIfNeeded();
  ASSERT_TRUE(vm->tutorialLiveWorldBackup().has_value());
  // Equal contents would not reveal a copy; shared storage does. The check works because no mode
  // has been launched, so the engine still holds the live tiles.
  EXPECT_TRUE(vm->tutorialLiveWorldBackup()->snapshot.tiles.sharesStorageWith(vm->engine().tiles()));
}

TEST_F(ModesTest, RestoringTwiceEndsNothingMoreAndFindsNoSecondBackup) {
  placeHomeInLiveWorld();
  const GameWorldSnapshot live = exportWorld();
  vm->launchGameMode(GamePlayMode::soloSandbox);
  // The first restore ends the sandbox and uses up the backup. The false argument leads to the hub
  // and not into the live world.
  vm->modes().restoreLiveWorldBackup(false);
  ASSERT_TRUE(exportWorld() == live);
  // Emptied between the two restores, so the single feedback entry counted below belongs to the
  // second, which has no world left to give back.
  harness.log.take();
  vm->modes().restoreLiveWorldBackup(false);
  EXPECT_TRUE(exportWorld() == live);
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::HomeHub{}));
  EXPECT_EQ(countStartingWith(harness.log.take(), "generic"), 1u);
}

TEST_F(ModesTest, LeavingStraightIntoTheLiveWorldEntersItAsTheHubWould) {
  placeHomeInLiveWorld();
  vm->launchGameMode(GamePlayMode::soloBattle);
  // With true the exit goes on into the live world instead of stopping at the hub.
  vm->modes().exitSoloBattle(true);
  EXPECT_EQ(vm->navigationStage(), AppNavigationStage(appNavigationStage::InGame{GamePlayMode::onlineInfinite}));
  // Going on counts as a launch: the live world replaces the battle as the mode the continue card
  // offers.
  EXPECT_EQ(vm->homeHubState().lastPlayedMode, GamePlayMode::onlineInfinite);
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
}

TEST_F(ModesTest, TheRestoredAnchorIsSanitisedAndAPendingPlacementGetsItsPreviewBack) {
  struct Case {
    const char* name;
    bool placeHome;
    GeoCoordinate liveAnchor;
    GeoCoordinate restoredAnchor;
  };
  // Snapped to the grid beforehand, so that sanitising has nothing to change and the usable rows
  // can expect the very same value back.
  const GeoCoordinate lisbon = GameViewModel::snappedToGlobalGrid({38.7223, -9.1393});
  const Case cases[] = {
      {"unusable anchor", true, {0, 0}, GameViewModel::fallbackHexCentre()},
      {"usable anchor", true, lisbon, lisbon},
      {"home base still to place", false, lisbon, lisbon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.placeHome) {
      placeHomeInLiveWorld();
    } else {
      restart();
    }
    // Set last, because placing a home base goes through a live entry, which chooses an anchor of
    // its own.
    IsolatedSessionTestAccess::setAnchor(*vm, c.liveAnchor);
    // Read before the launch: what must come back is the live world's answer, not the mode's.
    const bool placing = vm->isPlacingHomeBase();
    vm->launchGameMode(GamePlayMode::soloSandbox);
    vm->returnToHomeHub();
    EXPECT_EQ(vm->anchorCoordinate(), c.restoredAnchor);
    EXPECT_EQ(vm->isPlacingHomeBase(), placing);
    if (placing) {
      // Rebuilt around the restored anchor's candidate.
      ASSERT_FALSE(vm->placementPreviewTiles().empty());
      EXPECT_EQ(vm->placementPreviewTiles().front().coordinate(), vm->candidateHomeBaseHex());
    }
  }
}

TEST_F(ModesTest, LeavingPutsTheStandardRulesBackAndDropsTheSessionsUnconfirmedCommands) {
  placeHomeInLiveWorld();
  vm->launchGameMode(GamePlayMode::soloSandbox);
  // Gives the session a rule that differs from the standard ones, so that leaving has something to
  // undo.
  writableEngine(*vm).seasonalRuleModifiers().passiveLRMultiplier = 1.5;
  vm->returnToHomeHub();
  EXPECT_EQ(vm->engine().seasonalRuleModifiers(), SeasonalRuleModifiers::standard());
  EXPECT_TRUE(vm->dispatcher().unacknowledgedBuffer().empty());
}

TEST_F(ModesTest, TheTutorialIsAnIsolatedSessionAndKeepsTheLiveWorldAside) {
  placeHomeInLiveWorld();
  const GameWorldSnapshot live = exportWorld();
  vm->returnToHomeHub();
  vm->startInteractiveTutorialInstance();
  EXPECT_TRUE(vm->isTutorialInstanceActive());
  EXPECT_TRUE(vm->isLocalIsolatedSession());
  // The tutorial is isolated without being a solo mode. Code that must keep the live world apart
  // therefore has to ask isLocalIsolatedSession(), since isAnySoloModeActive() misses the
  // tutorial.
  EXPECT_FALSE(vm->isAnySoloModeActive());
  // Leaving the hub through the tutorial is the tutorial's own exit.
  vm->returnToHomeHub();
  EXPECT_FALSE(vm->isTutorialInstanceActive());
  EXPECT_TRUE(exportWorld() == live);
}

TEST_F(ModesTest, ADeviceResetDuringAModeEndsItAndDropsTheBackup) {
  placeHomeInLiveWorld();
  // A battle turns this flag off, so finding it on after the reset shows that the fresh world took
  // the live world's setting.
  writableEngine(*vm).isAuthoritativeMultiplayerClient() = true;
  vm->launchGameMode(GamePlayMode::soloBattle);
  vm->resetLocalDeviceToFreshInstall("Reset", false);
  EXPECT_FALSE(vm->isLocalIsolatedSession());
  EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::onlineInfinite);
  // The fresh live world plays by the live world's flags, not the battle's.
  EXPECT_TRUE(vm->engine().isAuthoritativeMultiplayerClient());
  EXPECT_FALSE(vm->engine().suppressRandomRaiderSpawns());
  // Nothing old comes back on the way out either.
  vm->returnToHomeHub();
  EXPECT_FALSE(vm->engine().hasPlacedHomeBase());
  EXPECT_TRUE(vm->isPlacingHomeBase());
}

TEST_F(ModesTest, QuittingDuringAModeBringsBackTheStoredLiveWorldNotTheScenario) {
  placeHomeInLiveWorld();
  claimOneWildTile();
  const std::size_t liveTiles = vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID));
  const std::int64_t liveReserve = vm->localPlayer().lrBalance;
  vm->launchGameMode(GamePlayMode::soloBattle);
  claimOneWildTile();
  // The extra tile and the 40 make the battle differ from the live world in both compared values,
  // so a scenario that leaked into the save would be noticed.
  vm->settings().grantDeveloperBonusLR(40);
  // Restarts without leaving the mode, so nothing has put the backup back; the live world can come
  // only from its own save.
  restart();
  EXPECT_FALSE(vm->isLocalIsolatedSession());
  EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_EQ(vm->engine().ownedTileCount(std::string(GameWorldEngine::localPlayerID)), liveTiles);
  EXPECT_EQ(vm->localPlayer().lrBalance, liveReserve);
  EXPECT_EQ(vm->localPlayer().homeBaseCoordinate, HexCoordinate(0, 0));
}

TEST_F(ModesTest, WhileAModeRunsNothingReachesTheBackendTheLiveSaveOrTheLiveTurnClock) {
  placeHomeInLiveWorld();
  // Lets the live save finish before its bytes are read. One that landed later would look like a
  // write made by a mode.
  vm->waitForWorldSave();
  const auto savedLive = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);
  // Without stored bytes the comparisons below would set nothing against nothing and pass.
  ASSERT_TRUE(savedLive.has_value());
  // Both spies span the whole loop and are not cleared, so a count of 0 also covers the earlier
  // modes and the returns to the hub between them.
  QSignalSpy shardPulls(vm.get(), &GameViewModel::shardSyncRequested);
  QSignalSpy playerUploads(vm.get(), &GameViewModel::playerSyncRequested);

  for (GamePlayMode mode : {GamePlayMode::soloBattle, GamePlayMode::soloAdventure, GamePlayMode::soloSandbox}) {
    SCOPED_TRACE(std::string(id(mode)));
    vm->launchGameMode(mode);
    harness.log.take();
    const std::int64_t turn = vm->engine().currentTurn();
    claimOneWildTile();
    vm->setCustomFactionColor("#10B981");
    // The same step makes turns due in the live world below, so the 0 here is owed to the mode and
    // not to too little time having passed.
    harness.clock.advance(600);
    EXPECT_EQ(vm->runTurnCheck(), 0);
    EXPECT_EQ(vm->engine().currentTurn(), turn);
    vm->syncShardNow();
    // A save started by mistake gets the time to land before the stored bytes are compared.
    vm->waitForWorldSave();
    const auto calls = harness.log.take();
    EXPECT_EQ(countStartingWith(calls, "submit:"), 0u);
    EXPECT_EQ(countStartingWith(calls, "sync"), 0u);
    EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), savedLive);
    EXPECT_EQ(shardPulls.count(), 0);
    EXPECT_EQ(playerUploads.count(), 0);
    vm->returnToHomeHub();
  }

  // The same fakes see the live world's traffic once the mode is left.
  vm->launchGameMode(GamePlayMode::onlineInfinite);
  harness.log.take();
  claimOneWildTile();
  harness.clock.advance(600);
  EXPECT_GT(testing::runTurnChecksUntilCaughtUp(*vm), 0);
  vm->waitForWorldSave();
  const auto calls = harness.log.take();
  EXPECT_GT(countStartingWith(calls, "submit:"), 0u);
  EXPECT_NE(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), savedLive);
}

}  // namespace
}  // namespace tilora::app
