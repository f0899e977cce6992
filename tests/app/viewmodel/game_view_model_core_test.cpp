// The tap, placement, camera, banner and derived-state families as the
// view model runs them on its own fields, services and clock.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "app/services/tactile_feedback.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"
#include "tests/app/viewmodel/scripted_location_source.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

// Only the view model and its operations write the engine; everyone else,
// screens and presenters included, is handed the const engine.
static_assert(std::is_same_v<decltype(std::declval<GameViewModel&>().engine()), const GameWorldEngine&>);

// Stands in for the commands that the core families hand on to others. Each call is written down
// as text, so a test can compare both the order of the calls and their arguments.
struct RecordingCommands : ViewCoreCommands {
  std::vector<std::string> calls;
  void claimWildTileFromSource(HexCoordinate s, HexCoordinate t) override {
    calls.push_back("claim " + s.description() + " " + t.description());
  }
  void syncPlacedHomeBaseToServer() override { calls.push_back("syncHomeBase"); }
};

// The members are destroyed in reverse order, so the view model goes first, while the store, clock
// and commands it was given pointers to are still alive. Keep vm declared last.
struct GameViewModelCoreTest : ::testing::Test {
  QTemporaryDir dir;
  FilePreferenceStore prefs{dir.path().toStdString()};
  ManualClock clock{Date(725000000)};
  // Not owned here: SetUp moves the source into the view model's services and keeps only this
  // pointer, so tests can script fixes and permissions. Do not use it once vm is gone.
  testing::ScriptedLocationSource* location = nullptr;
  RecordingCommands commands;
  std::unique_ptr<GameViewModel> vm;

  void SetUp() override {
    GameViewModel::Dependencies deps;
    deps.preferences = &prefs;
    deps.clock = &clock;
    auto source = std::make_unique<testing::ScriptedLocationSource>();
    // The address has to be taken before the move below, which leaves source null.
    location = source.get();
    deps.services.locationManager = std::move(source);
    vm = std::make_unique<GameViewModel>(std::move(deps));
    vm->setViewCoreCommands(&commands);
  }
};

// On the test's time line the first banner appears at 0 s, the error and the second status at 3 s.
// Everything is therefore due at 8 s: at 7.9 s both still show, though the first banner's own five
// seconds ended at 5 s, and at 8 s both go. Nothing waits in real time, since the manual clock is
// moved and the check is called by hand.
TEST_F(GameViewModelCoreTest, BannersClearTogetherFiveSecondsAfterTheLastOneOnTheViewModelsClock) {
  vm->setStatusBanner("Saved");
  clock.advance(3);
  vm->setErrorBanner("Refused");
  vm->setStatusBanner(std::nullopt);  // schedules nothing, cancels nothing
  vm->setStatusBanner("Saved again");
  clock.advance(4.9);
  vm->dismissBannersIfDue();
  EXPECT_EQ(vm->errorBanner(), "Refused");
  EXPECT_EQ(vm->statusBanner(), "Saved again");
  clock.advance(0.1);
  vm->dismissBannersIfDue();
  EXPECT_EQ(vm->statusBanner(), std::nullopt);
  EXPECT_EQ(vm->errorBanner(), std::nullopt);
}

TEST_F(GameViewModelCoreTest, PlacingConfirmingAndTappingTheNewWorld) {
  ASSERT_TRUE(vm->isPlacingHomeBase());
  QSignalSpy versions(vm.get(), &GameViewModel::stateVersionChanged);
  vm->tile().tapHex(2, -1);
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(2, -1));
  // 19 tiles make a full hex disc of radius two: the centre, 6 around it and 12 around those.
  EXPECT_EQ(vm->placementPreviewTiles().size(), 19u);
  // The tap changes the candidate and the preview together, yet screens are told of a new version
  // once.
  EXPECT_EQ(versions.count(), 1);
  // While placing, the board is the preview.
  EXPECT_EQ(vm->visibleTiles().size(), 19u);

  // Worked out before the confirmation, because confirming moves the anchor to the candidate's
  // centre. After that the old Hex(2, -1) is Hex(0, 0), and the same expression would give another
  // place.
  const GeoCoordinate expectedAnchor = HexCoordinate(2, -1).centerCoordinate(vm->anchorCoordinate());
  vm->tile().confirmHomeBasePlacement();
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_TRUE(vm->engine().hasPlacedHomeBase());
  EXPECT_EQ(vm->anchorCoordinate(), expectedAnchor);
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate(0, 0));
  EXPECT_EQ(vm->statusBanner(), "Home Base placed · Grow to 2 LR to expand");
  EXPECT_EQ(vm->homeHubState().lastPlayedMode, GamePlayMode::onlineInfinite);
  // Read back through the preference store as well, so the mode is known to be saved and not only
  // held in memory.
  EXPECT_EQ(HomeHubState::load(prefs).lastPlayedMode, GamePlayMode::onlineInfinite);
  // The whole list is compared: confirming asks for the server sync exactly once and makes no
  // other recorded call.
  EXPECT_EQ(commands.calls, (std::vector<std::string>{"syncHomeBase"}));

  // The placed world: the board is what the player sees, read once per batch.
  const BoardTileList& board = vm->visibleTiles();
  EXPECT_EQ(board.size(), 19u);
  // Comparing addresses shows that a second read with no change between returns the same list
  // instead of building another.
  EXPECT_EQ(&vm->visibleTiles(), &board);
  EXPECT_EQ(vm->localOwnedTiles().size(), 1u);

  // Raise the home tile so it can be armed, then claim a neighbour with it.
  writableEngine(*vm).withMutableTile(HexCoordinate(0, 0), [](HexTile& t) { t.lr = 3; });
  vm->tile().tapHex(0, 0);  // it is selected: tapping it clears
  // Clearing first matters. This tap selects the home tile anew, now that it has 3 LR, and so arms
  // it as the source; the next tap, on the neighbour, then becomes a claim from Hex(0, 0) to
  // Hex(1, 0) and not a plain selection.
  vm->tile().tapHex(0, 0);
  vm->tile().tapHex(1, 0);
  EXPECT_EQ(commands.calls.back(), "claim Hex(0, 0) Hex(1, 0)");

  // A click on empty sky clears the selection.
  vm->handleMapTap({expectedAnchor.latitude + 1, expectedAnchor.longitude});
  EXPECT_EQ(vm->selectedCoordinate(), std::nullopt);
}

TEST_F(GameViewModelCoreTest, CameraRequestsAreCountedAndThePitchIsStored) {
  QSignalSpy camera(vm.get(), &GameViewModel::cameraChanged);
  // The trigger is a running counter, so the test compares it with this starting value and does
  // not assume zero.
  const int pitchChanges = vm->cameraPitchToggleTrigger();
  vm->camera().toggleCameraPitch();
  EXPECT_EQ(vm->preferredCameraPitch(), 0);
  EXPECT_FALSE(vm->cameraHUDState().is3DPitched());
  EXPECT_EQ(prefs.number("tilora.settings.cameraPitch.v1"), 0.0);
  // Out of range on purpose: 90 is cut to the upper limit of 70.
  vm->setCameraPitch(90);
  EXPECT_EQ(vm->preferredCameraPitch(), 70);
  // The toggle and the direct setting each count as one request, hence two.
  EXPECT_EQ(vm->cameraPitchToggleTrigger(), pitchChanges + 2);
  vm->camera().resetCameraNorth();
  EXPECT_EQ(vm->cameraResetNorthTrigger(), 1);
  const int recentres = vm->cameraRecenterTrigger();
  vm->camera().recenterOnHomeBase();
  EXPECT_EQ(vm->cameraRecenterTrigger(), recentres + 1);
  // No home base has been placed in this test, so recentring aims at the candidate's centre.
  EXPECT_EQ(vm->cameraTargetCoordinate(), vm->candidateHomeBaseHex().centerCoordinate(vm->anchorCoordinate()));
  // Toggle, set, reset and recentre give at least four signals. A lower bound leaves room for
  // further ones.
  EXPECT_GE(camera.count(), 4);
}

TEST_F(GameViewModelCoreTest, GPSCentringWhilePlacingMovesTheCandidateToTheFix) {
  // Marks the candidate as chosen by the player. An explicit GPS request must still override that
  // choice.
  vm->tile().tapHex(3, 3);  // a manual pick
  location->last = LocationFix{{48.8566, 2.3522}, clock.now(), 5, 30, 0};
  vm->camera().centerOnUserGPSLocation();
  EXPECT_EQ(vm->anchorCoordinate(), HexCoordinate::snapToGlobalGrid({48.8566, 2.3522}));
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  // The anchor is snapped to the global grid, but the camera goes to the raw fix, so the two may
  // differ slightly.
  EXPECT_EQ(vm->cameraTargetCoordinate(), (GeoCoordinate{48.8566, 2.3522}));

  // Without a fix and no permission yet, it asks for one.
  location->last.reset();
  location->authorization = LocationAuthorization::notDetermined;
  vm->camera().centerOnUserGPSLocation();
  EXPECT_EQ(location->authorizationRequests, 1);
}

TEST_F(GameViewModelCoreTest, BookmarkingGivesFeedbackAndPublishesOnce) {
  vm->tile().confirmHomeBasePlacement();
  // Both baselines are read after the placement, so that what the confirmation itself publishes or
  // performs is not counted.
  const int version = vm->stateVersion();
  const int haptics = vm->programServices().tactile->performedPatterns();
  vm->tile().saveTileBookmark(HexCoordinate(1, 0), "Ford", TileBookmarkTag::chokepoint);
  EXPECT_EQ(vm->statusBanner(), "🔖 Bookmarked \"Ford\" (Defense)");
  // The bookmark and its banner change in one operation and must reach the screens as one version.
  EXPECT_EQ(vm->stateVersion(), version + 1);
  EXPECT_EQ(vm->programServices().tactile->performedPatterns(), haptics + 1);
  ASSERT_EQ(vm->bookmarkedTiles().size(), 1u);
  vm->tile().flyToBookmark(vm->bookmarkedTiles().front());
  EXPECT_EQ(vm->selectedCoordinate(), HexCoordinate(1, 0));
  // This hex already carries a bookmark, so the quick toggle removes it instead of adding a
  // second.
  vm->tile().toggleQuickBookmark(HexCoordinate(1, 0));
  EXPECT_TRUE(vm->bookmarkedTiles().empty());
}

TEST_F(GameViewModelCoreTest, TheFirstFixFromTheLocationManagerPlacesTheCandidate) {
  const GeoCoordinate fix{40.7128, -74.0060};
  // The fix arrives through the source's own callback with no tap before it. A candidate picked by
  // hand would have stayed where it was.
  location->deliverLocation(LocationFix{fix, clock.now(), 5, 10, 1});
  EXPECT_EQ(vm->anchorCoordinate(), HexCoordinate::snapToGlobalGrid(fix));
  EXPECT_EQ(vm->candidateHomeBaseHex(), HexCoordinate(0, 0));
  EXPECT_EQ(vm->cameraTargetCoordinate(), HexCoordinate(0, 0).centerCoordinate(vm->anchorCoordinate()));
  // No walk: the sample that follows changes nothing.
  EXPECT_EQ(vm->lastLocationValidationResult(), std::nullopt);
}

TEST_F(GameViewModelCoreTest, WalkGettersReadWithoutStoringTiles) {
  EXPECT_FALSE(vm->isStrideActive());
  EXPECT_EQ(vm->underfootTile(), std::nullopt);
  PlayerState walker({.id = std::string(GameWorldEngine::localPlayerID), .lrBalance = 0});
  walker.activeStride = StrideSession(UUID::random(), clock.now(), HexCoordinate(7, 7), false, true);
  writableEngine(*vm).registerPlayer(walker);
  // Counted before the getters run and compared after them: asking for the tile underfoot must
  // answer without adding one to the engine.
  const std::size_t stored = vm->engine().tiles().size();
  ASSERT_TRUE(vm->underfootTile().has_value());
  EXPECT_TRUE(vm->isStrideActive());
  EXPECT_FALSE(vm->canClaimUnderfootTile());  // no reserve
  walker.lrBalance = 2;
  // Registering the same id again replaces the player's state. With a reserve of 0 the claim was
  // refused; with 2 it is allowed.
  writableEngine(*vm).registerPlayer(walker);
  EXPECT_TRUE(vm->canClaimUnderfootTile());
  EXPECT_EQ(vm->engine().tiles().size(), stored);
}

}  // namespace
}  // namespace tilora::app
