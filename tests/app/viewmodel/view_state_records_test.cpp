// The small view-state records: the camera controls' north test, the aim
// record's equality, the boot state's equality and the dashboard tabs.
#include "app/viewmodel/view_state_records.hpp"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>

#include "app/viewmodel/server_boot_state.hpp"

namespace tilora::app {
namespace {

TEST(MapCameraHUDStateTest, RotatedOffNorthOnlyBeyondOneAndAHalfDegrees) {
  struct Case {
    double heading;
    bool rotated;
  };
  // What counts is the distance to the nearest full turn, and it must exceed 1.5. So 358.5 is
  // exactly 1.5 away and passes as north, 358.4 is 1.6 away and does not, and 361.6 wraps to 1.6.
  // Both 1.5 and 358.5 are exact in binary, so rounding cannot blur the limit. A NaN heading
  // counts as not rotated.
  const Case cases[] = {{0, false},     {1.5, false},   {358.5, false}, {360, false}, {720, false},
                        {-1, false},    {-360, false},  {1.6, true},    {180, true},  {358.4, true},
                        {-2, true},     {361.6, true},  {std::nan(""), false}};
  for (const auto& c : cases) {
    EXPECT_EQ(MapCameraHUDState::isRotatedOffNorth(c.heading), c.rotated) << c.heading;
  }
}

TEST(MapCameraHUDStateTest, StartsNorthAndPitchedAndPublishesEveryAssignment) {
  MapCameraHUDState hud;
  EXPECT_EQ(hud.heading(), 0);
  EXPECT_TRUE(hud.is3DPitched());
  EXPECT_FALSE(hud.isRotatedOffNorth());
  QSignalSpy heading(&hud, &MapCameraHUDState::headingChanged);
  QSignalSpy pitch(&hud, &MapCameraHUDState::is3DPitchedChanged);
  // Both setters repeat the starting values, so one signal each shows that equal values are
  // published too.
  hud.setHeading(0);
  hud.setIs3DPitched(true);
  EXPECT_EQ(heading.count(), 1);
  EXPECT_EQ(pitch.count(), 1);
  hud.setHeading(90);
  // The overload without an argument judges the stored heading, so it follows the setter at once.
  EXPECT_TRUE(hud.isRotatedOffNorth());
}

TEST(RangedTargetingSessionTest, TargetsCompareAsASet) {
  RangedTargetingSession a{{1, 2}, RangedAttackKind::mortar, 3, {}};
  RangedTargetingSession b = a;
  a.validTargets.insert({0, 1});
  a.validTargets.insert({5, -4});
  a.validTargets.insert({2, 2});
  // The same three hexes go in by a different order, which a comparison of plain lists would
  // report as unequal.
  b.validTargets.insert({2, 2});
  b.validTargets.insert({5, -4});
  b.validTargets.insert({0, 1});
  EXPECT_EQ(a, b);
  // The targets still match, so the committed amount alone has to make the sessions differ.
  b.committedLR = 4;
  EXPECT_NE(a, b);
}

TEST(ServerBootStateTest, EqualOnlyInCaseAndText) {
  EXPECT_NE(ServerBootState::connecting("a"), ServerBootState::connecting("b"));
  // The text is the same, so only the case tells these two apart.
  EXPECT_NE(ServerBootState::connecting("a"), ServerBootState::failed("a"));
  EXPECT_EQ(ServerBootState::connected(), ServerBootState::connected());
  EXPECT_NE(ServerBootState::connected(), ServerBootState::failed(""));
}

TEST(RegionDashboardTabTest, RawValuesTitlesAndParsing) {
  // Fatal, since the lines below index into the array.
  ASSERT_EQ(regionDashboardTab::allCases.size(), 3u);
  EXPECT_EQ(regionDashboardTab::allCases[0], RegionDashboardTab::myRegion);
  EXPECT_EQ(regionDashboardTab::allCases[2], RegionDashboardTab::shardFeed);
  EXPECT_EQ(title(RegionDashboardTab::shardFeed), "World Feed");
  EXPECT_EQ(systemImage(RegionDashboardTab::players), "person.2.fill");
  EXPECT_EQ(regionDashboardTab::fromRawValue("shardFeed"), RegionDashboardTab::shardFeed);
  // Parsing takes the raw value, not the displayed title, and is case-sensitive, as the next line
  // shows.
  EXPECT_EQ(regionDashboardTab::fromRawValue("World Feed"), std::nullopt);
  EXPECT_EQ(regionDashboardTab::fromRawValue("ShardFeed"), std::nullopt);
  EXPECT_EQ(regionDashboardTab::fromRawValue(""), std::nullopt);
  EXPECT_EQ(title(AccountLinkSheetMode::linkEmail), "Link Email");
  EXPECT_EQ(title(AccountLinkSheetMode::signIn), "Sign In");
}

}  // namespace
}  // namespace tilora::app
