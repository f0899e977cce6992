#pragma once
// A view model whose live world has its home base at (0, 0), for the solo
// modes and the tutorial: recording services, the slot store over the same
// preference directory, and small helpers to read and edit the mode's world
// through the engine (tiles are read without storing wild ones).
#include <gtest/gtest.h>

#include "tests/app/commands/world_loop_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {

struct SoloModesWorld : WorldLoopTest {
  const std::string me{GameWorldEngine::localPlayerID};

  void SetUp() override {
    WorldLoopTest::SetUp();
    placeHome();
  }

  SoloSaveStore store() { return SoloSaveStore(*harness.prefs); }

  // The stored tile, which the test expects to exist.
  HexTile tileAt(HexCoordinate at) {
    const HexTile* tile = vm->engine().tiles().find(at);
    EXPECT_NE(tile, nullptr) << at.description();
    return tile ? *tile : HexTile::generateWildTile(at);
  }

  void setOwner(HexCoordinate at, const std::string& owner, std::int64_t lr) {
    HexTile tile = tileAt(at);
    tile.ownership = TileOwnership::owned(owner);
    tile.lr = lr;
    writableEngine(*vm).setTile(std::move(tile));
  }

  void setReserve(std::int64_t lr) {
    PlayerState player = vm->localPlayer();
    player.lrBalance = lr;
    writableEngine(*vm).registerPlayer(std::move(player));
  }

  bool inGame(GamePlayMode mode) const {
    return vm->navigationStage() == AppNavigationStage(appNavigationStage::InGame{mode});
  }
  bool atHub() const { return isHomeHub(vm->navigationStage()); }
};

}  // namespace tilora::app::testing
