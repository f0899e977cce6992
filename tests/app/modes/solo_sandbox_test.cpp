// The solo sandbox through the view model: each editing tool applied by a
// map tap (and what it refuses on the player's own home base), raider camps
// and their faction, the reserve grant, the auto-refill after moves and
// turns, and the play tool leaving taps to the ordinary routing.
#include <gtest/gtest.h>

#include "core/model/raider_records.hpp"
#include "core/modes/solo_sandbox_scenario_builder.hpp"
#include "tests/app/modes/solo_modes_world.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app {
namespace {

using namespace testing;

// Each test starts on a running sandbox that SetUp opens on top of the world from the base
// fixture. The tests arm a tool, tap a hex, and then check the engine's tile, the banner and the
// saved slot.
struct SoloSandboxTest : SoloModesWorld {
  void SetUp() override {
    // The base step goes first, since the next line already needs the view model it prepares.
    SoloModesWorld::SetUp();
    vm->modes().startSoloSandbox(SoloSandboxPreset::meadowIsle, true);
    // A fatal failure here makes gtest skip the test body, so session() is not dereferenced
    // without a running sandbox.
    ASSERT_TRUE(vm->isSoloSandboxActive());
  }
  const SoloSandboxSession& session() { return *vm->soloSandboxSession(); }
  void tap(HexCoordinate at) { vm->tile().tapHex(at.q, at.r); }
  // The tile as the sandbox's slot stores it.
  HexTile savedTile(HexCoordinate at) {
    // Reads the slot through a newly made store, so the tile comes from what was saved and not
    // from the engine's memory. A missing slot or tile fails the test but still returns a wild
    // tile, so the caller can go on.
    const auto slot = store().loadSlot(GamePlayMode::soloSandbox);
    EXPECT_TRUE(slot.has_value());
    const HexTile* tile = slot ? slot->snapshot.tiles.find(at) : nullptr;
    EXPECT_NE(tile, nullptr);
    return tile ? *tile : HexTile::generateWildTile(at);
  }
  const HexCoordinate home{0, 0};
  // The expected raider ID suffix "sandbox_2_0" spells these coordinates, so the two must change
  // together.
  const HexCoordinate neighbour{2, 0};
};

TEST_F(SoloSandboxTest, EachToolReshapesTheTappedTileAndSavesTheIsland) {
  struct Case {
    const char* name;
    SoloSandboxTool tool;
    std::optional<std::string> owner;  // the tile before the tap
    std::int64_t lr;
    std::optional<std::string> ownerAfter;
    std::int64_t lrAfter;
    std::string banner;
  };
  const std::string raider = std::string(RaiderTuning::raiderFactionIDPrefix) + "sandbox_2_0";
  // A claim keeps the stack but lifts it to at least 1, so 5 stays 5 and 0 becomes 1. A camp gets
  // 4 whatever stood there (here 7), and clearing drops 6 to 0.
  const Case cases[] = {
      {"claim keeps a tall stack", SoloSandboxTool::claimTile, std::nullopt, 5, me, 5, "Claimed hex"},
      {"claim lifts an empty tile to 1", SoloSandboxTool::claimTile, std::nullopt, 0, me, 1, "Claimed hex"},
      {"raider camp", SoloSandboxTool::spawnRaider, me, 7, raider, 4, "Placed Raider Camp"},
      {"back to wild", SoloSandboxTool::clearTile, me, 6, std::nullopt, 0, "Cleared to Wild"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexTile before = tileAt(neighbour);
    before.ownership = c.owner ? TileOwnership::owned(*c.owner) : TileOwnership::wild();
    before.lr = c.lr;
    // The cases share one world, and the raider case leaves this tile marked as a home base.
    // Without the reset, the clearing case would start on a home base owned by the player.
    before.isHomeBase = false;
    writableEngine(*vm).setTile(before);
    vm->modes().setSoloSandboxTool(c.tool);
    EXPECT_EQ(status(), "Tool: " + std::string(displayName(c.tool)) + " — tap any island hex");

    tap(neighbour);

    const HexTile after = tileAt(neighbour);
    EXPECT_EQ(after.ownership.ownerID(), c.ownerAfter);
    EXPECT_EQ(after.lr, c.lrAfter);
    // A camp is stored as the home base of its raider faction.
    EXPECT_EQ(after.isHomeBase, c.tool == SoloSandboxTool::spawnRaider);
    EXPECT_EQ(status(), c.banner);
    EXPECT_EQ(vm->selectedCoordinate(), neighbour);
    EXPECT_EQ(savedTile(neighbour).ownership.ownerID(), c.ownerAfter);
    if (c.ownerAfter == me) {
      EXPECT_TRUE(after.discoveredByPlayerIDs.count(me));
    }
  }
}

TEST_F(SoloSandboxTest, PaintingSetsTheBiomeAlsoOnTheHomeBaseWhichTheOtherToolsLeaveAlone) {
  // Choosing a biome arms the paint tool, silently.
  vm->modes().setSoloSandboxTool(SoloSandboxTool::claimTile);
  // Removes the banner left by arming the claim tool, so an empty banner below proves that
  // choosing a biome set none.
  vm->setStatusBanner(std::nullopt);
  vm->modes().setSoloSandboxBiome(TerrainBiome::swamp);
  EXPECT_EQ(session().activeTool, SoloSandboxTool::paintBiome);
  EXPECT_EQ(vm->statusBanner(), std::nullopt);

  tap(home);
  EXPECT_EQ(tileAt(home).biome, TerrainBiome::swamp);
  EXPECT_EQ(status(), "Painted Swamp");

  // Copied after the painting, so the comparison below expects swamp and covers the whole tile.
  const HexTile homeTile = tileAt(home);
  for (SoloSandboxTool tool : {SoloSandboxTool::spawnRaider, SoloSandboxTool::clearTile}) {
    SCOPED_TRACE(std::string(id(tool)));
    vm->modes().setSoloSandboxTool(tool);
    // Drops calls logged so far, so the empty log below speaks for the refused tap alone.
    harness.log.take();
    tap(home);
    EXPECT_EQ(status(), "Keep your own Home Base safe");
    EXPECT_EQ(tileAt(home), homeTile);
    EXPECT_TRUE(harness.log.take().empty());
  }
}

TEST_F(SoloSandboxTest, ARaiderCampRaisesItsFactionOnceAndTakesARivalTileOver) {
  vm->modes().setSoloSandboxTool(SoloSandboxTool::spawnRaider);
  const std::string raider = std::string(RaiderTuning::raiderFactionIDPrefix) + "sandbox_2_0";
  setOwner(neighbour, "rival-x", 9);

  tap(neighbour);

  EXPECT_EQ(tileAt(neighbour).ownership.ownerID(), raider);
  const auto& players = vm->engine().players();
  ASSERT_TRUE(players.count(raider));
  const PlayerState& camp = players.at(raider);
  EXPECT_TRUE(camp.isAI);
  EXPECT_EQ(camp.lrBalance, 6);
  EXPECT_EQ(camp.homeBaseCoordinate, neighbour);
  EXPECT_EQ(camp.displayName, RaiderTuning::clanNames()[2 % RaiderTuning::clanNames().size()]);
  ASSERT_TRUE(vm->engine().aiFactions().count(raider));
  EXPECT_EQ(vm->engine().aiFactions().at(raider).archetype, AIArchetype::ambitiousConqueror);
  EXPECT_EQ(vm->engine().diplomaticRelation(me, raider), DiplomaticRelation::hostile);

  // Again on the same place: the faction stays as it is, the tile is re-marked.
  PlayerState spent = camp;
  // A marker value: if the second tap registered the faction anew, the reserve would be back at 6
  // instead of 1.
  spent.lrBalance = 1;
  writableEngine(*vm).registerPlayer(spent);
  setOwner(neighbour, raider, 9);
  // Kept as a number, because the second tap could change the player list itself.
  const std::size_t count = players.size();
  tap(neighbour);
  EXPECT_EQ(vm->engine().players().size(), count);
  EXPECT_EQ(vm->engine().players().at(raider).lrBalance, 1);
  EXPECT_EQ(tileAt(neighbour).ownership.ownerID(), raider);
  EXPECT_EQ(tileAt(neighbour).lr, 4);
}

TEST_F(SoloSandboxTest, ThePlayToolLeavesTapsToTheOrdinaryRouting) {
  vm->modes().setSoloSandboxTool(SoloSandboxTool::play);
  const HexTile before = tileAt(neighbour);
  tap(neighbour);
  EXPECT_EQ(tileAt(neighbour), before);
  // The tile stays unchanged, yet the tap still selects it.
  EXPECT_EQ(vm->selectedCoordinate(), neighbour);
}

TEST_F(SoloSandboxTest, TheGrantNeverLeavesTheReserveNegative) {
  setReserve(30);
  vm->modes().grantSoloSandboxLR(50);
  EXPECT_EQ(reserve(), 80);
  EXPECT_EQ(status(), "+50 Reserve LR added");
  EXPECT_EQ(store().loadSlot(GamePlayMode::soloSandbox)->snapshot.players.at(me).lrBalance, 80);

  vm->modes().grantSoloSandboxLR(-500);
  // 80 - 500 would be -420, so the grant stops at 0. Auto-refill does not step in here, or the
  // reserve would read 60.
  EXPECT_EQ(reserve(), 0);
}

TEST_F(SoloSandboxTest, AutoRefillTopsTheReserveUpToSixtyAfterMovesTurnsAndSwitchingItOn) {
  // A fresh island refills; switching it off tops nothing up.
  ASSERT_TRUE(session().autoRefillLR);
  setReserve(10);
  vm->modes().toggleSoloSandboxAutoRefill();
  EXPECT_FALSE(session().autoRefillLR);
  EXPECT_EQ(reserve(), 10);
  vm->modes().toggleSoloSandboxAutoRefill();
  EXPECT_TRUE(session().autoRefillLR);
  EXPECT_EQ(reserve(), 60);
  EXPECT_TRUE(store().loadSlot(GamePlayMode::soloSandbox)->sandboxSession->autoRefillLR);

  // A move spends from 60; the sandbox fills it up again.
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  // The move costs 1, so the reserve goes from 60 to 59 and is then refilled.
  EXPECT_EQ(reserve(), 60);

  setReserve(59);
  vm->modes().advanceSoloSandboxTurn();
  // A lower bound, since the turn may also bring income that lifts the reserve above 60.
  EXPECT_GE(reserve(), 60);
  EXPECT_EQ(session().turnsSimulated, 2);
  EXPECT_EQ(status(), "Sandbox Turn 2");

  setReserve(75);
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  // Sixty is a floor, not a reset: 75 - 1 leaves 74, which needs no refill and is not cut down.
  EXPECT_EQ(reserve(), 74);

  vm->modes().toggleSoloSandboxAutoRefill();
  setReserve(10);
  ASSERT_TRUE(vm->tile().reinforceTile(home.q, home.r, 1));
  // With the refill off, the spent point stays spent: 10 - 1 = 9.
  EXPECT_EQ(reserve(), 9);
}

}  // namespace
}  // namespace tilora::app
