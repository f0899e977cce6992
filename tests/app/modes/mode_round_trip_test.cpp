// Entering modes from inside one another and leaving: the live world that
// comes back is the one from before the first mode, compared field for field
// on its exported snapshot, with the view state that goes with it.
#include <gtest/gtest.h>

#include "tests/app/modes/solo_modes_world.hpp"

namespace tilora::app {
namespace {

using namespace testing;

struct ModeRoundTripTest : SoloModesWorld {};

TEST_F(ModeRoundTripTest, BattleThenAdventureThenLeavingGivesTheLiveWorldBackFieldForField) {
  // A live world with some history of its own.
  ASSERT_TRUE(vm->tile().reinforceTile(0, 0, 2));
  vm->settings().advanceTurn();
  vm->settings().selectMapLayer(static_cast<int>(MapLayerMode::tactical));
  vm->tile().tapHex(0, 0);
  vm->waitForWorldSave();
  const GeoCoordinate anchor = vm->anchorCoordinate();
  const Json before = vm->engine().exportSnapshot(anchor.latitude, anchor.longitude).toJson();
  const auto selection = vm->selectedCoordinate();
  const MapLayerMode layer = vm->mapLayerMode();
  const bool authoritative = vm->engine().isAuthoritativeMultiplayerClient();
  const auto savedLive = harness.prefs->data(GameViewModel::savedWorldSnapshotKey);

  vm->modes().startSoloBattle(SoloBattleDifficulty::standard, true);
  ASSERT_TRUE(vm->tile().reinforceTile(-2, 1, 1));
  vm->modes().advanceSoloBattleTurn();
  vm->modes().startSoloAdventure(std::nullopt, true);
  ASSERT_TRUE(vm->isSoloAdventureActive());
  ASSERT_FALSE(vm->isSoloBattleActive());
  vm->modes().advanceSoloAdventureTurn();
  vm->modes().exitSoloAdventure(false);

  ASSERT_FALSE(vm->isLocalIsolatedSession());
  EXPECT_FALSE(vm->tutorialLiveWorldBackup().has_value());
  EXPECT_TRUE(atHub());
  const Json after = vm->engine().exportSnapshot(anchor.latitude, anchor.longitude).toJson();
  ASSERT_TRUE(before.is_object());
  for (const auto& [field, value] : before.items()) {
    SCOPED_TRACE(field);
    ASSERT_TRUE(after.contains(field));
    EXPECT_EQ(after.at(field), value);
  }
  EXPECT_EQ(after.size(), before.size());
  EXPECT_EQ(vm->anchorCoordinate(), anchor);
  EXPECT_EQ(vm->selectedCoordinate(), selection);
  EXPECT_EQ(vm->mapLayerMode(), layer);
  EXPECT_EQ(vm->activeGameMode(), GamePlayMode::onlineInfinite);
  EXPECT_FALSE(vm->isPlacingHomeBase());
  EXPECT_EQ(vm->engine().isAuthoritativeMultiplayerClient(), authoritative);
  EXPECT_FALSE(vm->engine().suppressRandomRaiderSpawns());
  // Neither mode wrote over the live world's own save.
  vm->waitForWorldSave();
  EXPECT_EQ(harness.prefs->data(GameViewModel::savedWorldSnapshotKey), savedLive);
  // Both modes kept their slots for later.
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloBattle));
  EXPECT_TRUE(store().hasSave(GamePlayMode::soloAdventure));
}

}  // namespace
}  // namespace tilora::app
