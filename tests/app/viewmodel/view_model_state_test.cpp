// The view model's stored state as a new view model holds it, and the
// observers that run on every assignment of a published field.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::app {
namespace {

// Members are built in declaration order, so the directory exists before the store takes its path,
// and the store and clock exist before the view model. Destruction runs the other way, with the
// directory removed last. Each test gets its own fixture, so nothing stored in one test reaches
// the next.
struct ViewModelStateTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(700000000)};
  GameViewModel vm{prefs, clock};
};

TEST_F(ViewModelStateTest, NewViewModelHoldsTheDeclaredDefaults) {
  EXPECT_TRUE(isSplash(vm.navigationStage()));
  EXPECT_TRUE(vm.isPlacingHomeBase());
  EXPECT_EQ(vm.preferredCameraPitch(), 32);
  EXPECT_TRUE(vm.cameraHUDState().is3DPitched());
  EXPECT_EQ(vm.committedLRForAttack(), 1);
  EXPECT_EQ(vm.themeMode(), AppThemeMode::dark);
  EXPECT_EQ(vm.mapLayerMode(), MapLayerMode::hybrid);
  EXPECT_TRUE(vm.showsResourceIconsOnMap());
  EXPECT_TRUE(vm.isAutoClaimUnderfootEnabled());
  EXPECT_TRUE(vm.isCameraFollowingStride());
  // Boot states compare by case and text, so this also pins the wording of the message.
  EXPECT_EQ(vm.serverBootState(), ServerBootState::connecting("Connecting to Tilora server..."));
  EXPECT_EQ(vm.multiplayerStatus(), "Connecting...");
  EXPECT_EQ(vm.presenceRevision(), 0);
  EXPECT_EQ(vm.availableSeasonalEras().size(), 2u);
  EXPECT_EQ(vm.selectedDashboardTab(), RegionDashboardTab::myRegion);
  EXPECT_EQ(vm.accountLinkSheetMode(), AccountLinkSheetMode::linkEmail);
  EXPECT_EQ(vm.privacySettings(), PlayerPrivacySettings::defaults());
  EXPECT_EQ(vm.backendResetGeneration(), 0);
  EXPECT_EQ(vm.activeGameMode(), GamePlayMode::onlineInfinite);
}

TEST_F(ViewModelStateTest, AnchorCameraTargetAndCameraCentreStartOnTheSamePoint) {
  const GeoCoordinate centre = GameViewModel::fallbackHexCentre();
  // The centre is that of a hex, so it is only required to lie within 0.01 degree of the point,
  // roughly 1.1 km north to south.
  EXPECT_NEAR(centre.latitude, 25.7747, 0.01);
  EXPECT_NEAR(centre.longitude, -80.1319, 0.01);
  // This second view model shares the fixture's store and clock and gets an empty engine, service
  // client and services, so construction has to work without them.
  GameViewModel fresh(GameViewModel::Dependencies{.preferences = &prefs, .clock = &clock, .engine = {},
                                                  .serviceClient = {}, .services = {}});
  EXPECT_EQ(fresh.cameraTargetCoordinate(), fresh.cameraPosition().center);
  // Start-up's recentre on the candidate replaces the declared 0.0045 span
  // by the recentre span.
  EXPECT_EQ(fresh.cameraPosition().latitudeDelta, 0.0085);
  // Exact comparison of doubles holds here because the span is assigned, not calculated;
  // arithmetic on it could change the last bits.
  EXPECT_EQ(fresh.cameraPosition().longitudeDelta, 0.0085);
}

// The region scene's kept camera lasts over recentres that keep the zoom
// and goes with one that does not (a mode's opening) or a change of screen.
TEST_F(ViewModelStateTest, TheKeptRegionCameraGoesWithAFramingRecentreOrAnotherScreen) {
  const KeptRegionCamera camera{.targetX = 1, .distance = 14};
  const GeoCoordinate at = GameViewModel::fallbackHexCentre();
  vm.keepRegionCamera(camera);
  // The second argument says whether the zoom is kept: true leaves the kept camera alone, false
  // drops it.
  vm.recenterCamera(at, true);
  EXPECT_EQ(vm.keptRegionCamera(), camera);
  vm.recenterCamera(at, false);
  EXPECT_FALSE(vm.keptRegionCamera());

  // The camera has to be kept again because the recentre above emptied it; otherwise the last
  // check would pass whatever the splash call did.
  vm.keepRegionCamera(camera);
  vm.completeLaunchSplash();
  EXPECT_FALSE(vm.keptRegionCamera());
}

TEST_F(ViewModelStateTest, EveryAssignmentPublishesAlsoOfAnEqualValue) {
  QSignalSpy published(&vm, &GameViewModel::fieldPublished);
  // The tab already holds myRegion by default, so neither call changes the value, and two signals
  // show that the setter does not compare first.
  vm.setSelectedDashboardTab(RegionDashboardTab::myRegion);
  vm.setSelectedDashboardTab(RegionDashboardTab::myRegion);
  // A fatal check, because reading the first emission below needs the list to be non-empty.
  ASSERT_EQ(published.count(), 2);
  EXPECT_EQ(published.at(0).at(0).value<ViewField>(), ViewField::selectedDashboardTab);
}

TEST_F(ViewModelStateTest, RangedTargetingAssignmentBumpsTheBoardRevisionEachTime) {
  // Counting from the current version keeps the test independent of any bumps made during
  // construction.
  const int before = vm.stateVersion();
  vm.setActiveRangedTargeting(std::nullopt);
  EXPECT_EQ(vm.stateVersion(), before + 1);
  const RangedTargetingSession aim{{0, 0}, RangedAttackKind::archerVolley, 2, {{1, 0}}};
  vm.setActiveRangedTargeting(aim);
  vm.setActiveRangedTargeting(aim);
  // One clearing and two equal sessions make three bumps.
  EXPECT_EQ(vm.stateVersion(), before + 3);
}

TEST_F(ViewModelStateTest, ClearingTheWarDeclarationClearsBothPendingHexes) {
  vm.setPendingWarAttack(HexCoordinate{1, 1}, HexCoordinate{2, 1});
  vm.setPendingWarDeclarationFactionID(std::string("ai-north"));
  EXPECT_EQ(vm.pendingWarAttackSource(), HexCoordinate(1, 1));
  EXPECT_EQ(vm.pendingWarAttackTarget(), HexCoordinate(2, 1));
  // An empty faction id ends the declaration, and the setter itself resets source and target.
  vm.setPendingWarDeclarationFactionID(std::nullopt);
  EXPECT_EQ(vm.pendingWarAttackSource(), std::nullopt);
  EXPECT_EQ(vm.pendingWarAttackTarget(), std::nullopt);
}

}  // namespace
}  // namespace tilora::app
