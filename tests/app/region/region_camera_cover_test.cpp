// The region camera keeps a selected tile out from under the HUD: the tile
// card over the bottom of the view and a running mode's HUD over its top,
// as the map does. The projection it reasons with must agree with itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/map/host/map_camera_rules.hpp"
#include "tests/app/region/region_scene_fakes.hpp"

namespace tilora::app {
namespace {

using testing::FakeRegionHost;
using testing::RecordingSink;
using testing::RecordingView;
using testing::regionOf;
using testing::tileAt;

constexpr double kWidth = 1100;
constexpr double kHeight = 760;
// The expanded card at the bottom left and the battle HUD at the top, as a
// battle shows them in a 1100 x 760 window.
constexpr double kCard = 390;
constexpr double kModeHud = 205;

void coverSettle(RegionSceneController& controller, double& clock) {
  controller.stepCameraDamping(clock);
  for (int i = 0; i < 600 && (controller.camera().isMoving() || controller.camera().isCoasting()); ++i) {
    clock += 1.0 / 60;
    controller.stepCameraDamping(clock);
  }
}

RegionVec3 topOf(const MyRegionTileSnapshot& tile) {
  return {tile.worldX, tile.worldY + tile.lrElevation, tile.worldZ};
}

// The lowest point of the tile's top face on screen, and its centre.
struct OnScreen {
  double centreY = 0;
  double lowestY = 0;
  double centreX = 0;
};
OnScreen onScreen(const RegionCameraRig& rig, const MyRegionTileSnapshot& tile) {
  const RegionVec3 top = topOf(tile);
  const auto centre = rig.projectAtGoal(top, kWidth, kHeight);
  EXPECT_TRUE(centre);
  OnScreen out{centre ? centre->y : 0, centre ? centre->y : 0, centre ? centre->x : 0};
  for (int k = 0; k < 6; ++k) {
    const double a = (30.0 + 60.0 * k) * 3.14159265358979323846 / 180;
    const auto c = rig.projectAtGoal({top.x + static_cast<float>(std::cos(a)), top.y, top.z + static_cast<float>(std::sin(a))},
                                     kWidth, kHeight);
    if (c) out.lowestY = std::max(out.lowestY, c->y);
  }
  return out;
}

TEST(RegionCameraProjection, AGoalAimedAtAScreenPointPutsThePointThere) {
  struct Case {
    float yaw, pitch, distance;
    RegionVec3 point;
    RegionScreenPoint at;
  };
  for (const Case& c : {Case{0.42f, 0.64f, 8, {2, 0.3f, 3}, {550, 250}}, Case{0, 1.44f, 12, {-3, 0, -1}, {200, 600}},
                        Case{-2.1f, 0.3f, 6, {1, 0.6f, -2}, {900, 420}}}) {
    RegionCameraRig rig;
    rig.framing = MyRegionCameraFraming{0, 0.25f, 0, 8, 8, 2, 40};
    rig.targetYawRadians = c.yaw;
    rig.targetPitchRadians = c.pitch;
    rig.targetDistance = c.distance;
    // The orbit point itself lands in the middle of the view.
    const auto middle = rig.projectAtGoal(rig.desiredCamPos, kWidth, kHeight);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, kWidth / 2, 1e-3);
    EXPECT_NEAR(middle->y, kHeight / 2, 1e-3);
    ASSERT_TRUE(rig.aimGoalSoPointLandsAt(c.point, c.at, kWidth, kHeight)) << c.yaw;
    const auto landed = rig.projectAtGoal(c.point, kWidth, kHeight);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->x, c.at.x, 0.5) << c.yaw;
    EXPECT_NEAR(landed->y, c.at.y, 0.5) << c.yaw;
    // A pan moves the orbit point over the ground, never up or down.
    EXPECT_FLOAT_EQ(rig.desiredCamPos.y, 0.25f);
  }
}

// A column of own tiles running toward the camera: its near end opens low
// in the view, where the card lies.
struct Column {
  FakeRegionHost host;
  RecordingSink sink;
  RecordingView view;
  RegionSceneController controller{host, sink};
  double clock = 100;

  Column() {
    std::vector<MyRegionTileSnapshot> tiles;
    for (std::int64_t r = -3; r <= 3; ++r) tiles.push_back(tileAt({0, r}, 3));
    for (auto& tile : tiles) tile.lrElevation = MyRegionTileSnapshot::dioramaElevation(tile.lr);
    host.snapshot = regionOf(tiles, {});
    host.snapshot.cameraFraming.defaultDistance = 12;
    view.frame = RegionViewFrame{kWidth, kHeight, kCard, kModeHud};
    view.hits = {{"hex:0,3"}};
    controller.attach(view, MyRegionThemeStyle::sunlit);
    coverSettle(controller, clock);
  }
  MyRegionTileSnapshot& tile(std::int64_t r) { return host.snapshot.tiles.at(static_cast<std::size_t>(r + 3)); }
  void select(std::int64_t r) {
    for (auto& t : host.snapshot.tiles) t.isSelected = t.coordinate.r == r;
  }
};

TEST(RegionCameraCover, AClickedTileUnderTheCardGlidesAboveIt) {
  Column c;
  const RegionCameraRig& rig = c.controller.camera();
  ASSERT_GT(onScreen(rig, c.tile(3)).lowestY, kHeight - kCard) << "the fixture's tile starts under the card";
  c.controller.handleClick(300, 700);
  ASSERT_EQ(c.host.actions, std::vector<std::string>{"tap 0,3"});
  c.select(3);
  c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
  coverSettle(c.controller, c.clock);
  const OnScreen after = onScreen(rig, c.tile(3));
  // The band between the covers is narrower than the tile's face here: the
  // face comes as far out as the mode's HUD lets it.
  EXPECT_LT(after.centreY, kHeight - kCard) << "the tile's centre is still under the card";
  EXPECT_GT(after.centreY, kModeHud) << "the tile went under the mode's HUD";
  c.view.frame.coveredTop = 0;
  c.controller.handleClick(300, 700);
  c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
  coverSettle(c.controller, c.clock);
  EXPECT_LT(onScreen(rig, c.tile(3)).lowestY, kHeight - kCard) << "the tile's top face still reaches under the card";
}

TEST(RegionCameraCover, TheCardGrowingOverTheSelectedTileMovesTheCamera) {
  struct Case {
    const char* name;
    std::int64_t row;
    RegionViewFrame grown;
  };
  // The far end lies under a tall mode HUD, the near end under the card.
  for (const Case& k : {Case{"card", 3, {kWidth, kHeight, kCard, kModeHud}},
                        Case{"mode HUD", -3, {kWidth, kHeight, 0, kHeight / 2}}}) {
    Column c;
    c.view.frame = RegionViewFrame{kWidth, kHeight, 0, 0};
    c.controller.viewFrameChanged();
    c.select(k.row);
    c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    coverSettle(c.controller, c.clock);
    const RegionVec3 before = c.controller.camera().desiredCamPos;
    c.view.frame = k.grown;
    c.controller.viewFrameChanged();
    coverSettle(c.controller, c.clock);
    const OnScreen after = onScreen(c.controller.camera(), c.tile(k.row));
    EXPECT_LT(after.lowestY, kHeight - k.grown.coveredBottom) << k.name;
    EXPECT_GT(after.centreY, k.grown.coveredTop) << k.name;
    EXPECT_NE(c.controller.camera().desiredCamPos, before) << k.name;
  }
}

TEST(RegionCameraCover, ARecentreLandsWithTheSelectedTileClearOfTheCard) {
  // A mode's opening recentre frames the arena: the selected home base must
  // not end under the card it opened with.
  Column c;
  c.view.frame.coveredTop = 0;
  c.select(3);
  c.host.recenter += 1;
  c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
  coverSettle(c.controller, c.clock);
  EXPECT_LT(onScreen(c.controller.camera(), c.tile(3)).lowestY, kHeight - kCard);
}

TEST(RegionCameraCover, ATileInTheFreePartOrAQuickPourClickLeavesTheCameraWhereItIs) {
  for (bool quickPour : {false, true}) {
    Column c;
    c.view.frame = RegionViewFrame{kWidth, kHeight, 200, kModeHud};
    const RegionVec3 before = c.controller.camera().desiredCamPos;
    c.host.quickPour = quickPour;
    // The middle tile is clear of both covers; the near one under the card
    // stays put only in quick-pour.
    const std::int64_t row = quickPour ? 3 : 0;
    c.view.hits = {{"hex:0," + std::to_string(row)}};
    c.controller.handleClick(550, 380);
    c.select(row);
    c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    coverSettle(c.controller, c.clock);
    EXPECT_EQ(c.controller.camera().desiredCamPos, before) << quickPour;
  }
}

// The card at the bottom left, 404 wide (a landscape window): a tile low in
// the view, level with the card but right of it, shows beside it, so a click
// on it leaves the camera where it is; under a card across the whole width it
// moves.
TEST(RegionCameraCover, ATileBesideTheCardLeavesTheCameraWhereItIs) {
  for (const double cardWidth : {404.0, 0.0}) {
    Column c;
    c.view.frame = RegionViewFrame{kWidth, kHeight, kCard, 0, 16, cardWidth};
    c.controller.viewFrameChanged();
    coverSettle(c.controller, c.clock);
    const RegionVec3 before = c.controller.camera().desiredCamPos;
    // The nearest tile of the column wholly in the view, level with the card.
    std::int64_t row = 3;
    while (row > -3 && onScreen(c.controller.camera(), c.tile(row)).lowestY > kHeight - 50) --row;
    const OnScreen low = onScreen(c.controller.camera(), c.tile(row));
    ASSERT_GT(low.centreY, kHeight - kCard) << "the fixture's tile lies level with the card";
    ASSERT_GT(low.centreX, 16 + 404 + mapCamera::revealClearance) << "the fixture's tile lies beside the card";
    c.view.hits = {{"hex:0," + std::to_string(row)}};
    c.controller.handleClick(low.centreX, low.centreY);
    c.select(row);
    c.controller.syncFromViewModel(MyRegionThemeStyle::sunlit);
    coverSettle(c.controller, c.clock);
    EXPECT_EQ(c.controller.camera().desiredCamPos == before, cardWidth > 0) << "card width " << cardWidth;
  }
}

}  // namespace
}  // namespace tilora::app
