/*
 * Checks the ways a player gains or moves a home base: founding a settler hub, respawning after
 * losing all territory, and relocating to an owned tile. It also covers the centre and radius
 * computed for a player's region. Tiles are placed straight into the engine, the rule is then run
 * through a dispatched action or a direct call, and tiles, profile, resources and log are
 * compared. Refused actions must leave the exported snapshot as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string settlementLocal(GameWorldEngine::localPlayerID);
const HexCoordinate settlementHome{0, 0};
// Far enough to lie in a shard that is not followed yet.
const HexCoordinate far{200, 0};

class SettlementRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameWorldSnapshot snapshot;
    // Only the home shard is followed at the start, so a test can see a distant shard being added.
    snapshot.subscribedShards = {settlementHome.shardID()};
    engine.restore(snapshot);
    setPlayer(10);
  }

  // Registering an id again replaces its profile and leaves the tiles alone. Tests use this to set
  // a new reserve or recorded home halfway through, which also undoes earlier profile changes.
  void setPlayer(std::int64_t lrBalance, HexCoordinate homeBase = settlementHome) {
    engine.registerPlayer(PlayerState({.id = settlementLocal,
                                       .displayName = "Ada",
                                       .factionColorHex = "#EC4899",
                                       .lrBalance = lrBalance,
                                       .homeBaseCoordinate = homeBase}));
  }
  // Writes the tile directly, without cost or rule checks, and overwrites whoever held the hex.
  // The result is a copy, so later edits need another setTile.
  HexTile own(HexCoordinate c, std::int64_t lr, bool isHomeBase = false, const std::string& owner = settlementLocal) {
    HexTile t = HexTile::generateWildTile(c);
    t.ownership = TileOwnership::owned(owner);
    t.lr = lr;
    t.isHomeBase = isHomeBase;
    engine.setTile(t);
    return t;
  }
  const PlayerState& me() const { return engine.players().at(settlementLocal); }
  std::string lastLine() const {
    // The newest event is at the front of the log; an empty log gives an empty string.
    return engine.shardEventLog().empty() ? std::string() : engine.shardEventLog().front().message;
  }

  void expectRefused(const GameAction& action, const GameEngineError& expected, const std::string& message) {
    // Taken before the action and compared after it, so a refusal that had already charged LR,
    // stored a tile or logged a line would fail the test.
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    try {
      engine.dispatch(action);
      ADD_FAILURE() << "not refused: " << message;
    } catch (const GameEngineError& e) {
      EXPECT_EQ(e, expected);
      EXPECT_EQ(e.description(), message);
    }
    EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  }

  // Must be declared before the engine, which is constructed with it: members are initialised in
  // the order of their declaration.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

GameAction settle(HexCoordinate c, const std::string& p = settlementLocal) {
  return GameAction(GameAction::FoundSettlerHub{p, c});
}
GameAction comeback(HexCoordinate c, const std::string& p = settlementLocal) {
  return GameAction(GameAction::ComebackRespawn{p, c});
}
GameAction relocate(HexCoordinate c, bool privacySafe, const std::string& p = settlementLocal) {
  return GameAction(GameAction::RelocateHomeBase{p, c, privacySafe});
}

const std::string mustBeWild = "Settler can only establish a settlement hub on an unclaimed Wild tile.";

TEST_F(SettlementRulesTest, SettlerHubIsASecondHomeBaseAnywhereWild) {
  own(settlementHome, 4, true);
  // Exactly the price of a hub, so the reserve must end at 0 and an exact amount must be enough.
  setPlayer(5);
  // Copied before founding, because the hub has to keep the biome and resources of the wild tile,
  // and those resources are also credited to the player.
  const HexTile site = engine.tile(far);
  engine.dispatch(settle(far));

  EXPECT_EQ(me().lrBalance, 0);
  EXPECT_EQ(me().homeBaseCoordinate, settlementHome) << "the recorded home base stays";
  const HexTile hub = engine.tile(far);
  EXPECT_EQ(hub.ownership, TileOwnership::owned(settlementLocal));
  EXPECT_EQ(hub.lr, 1);
  EXPECT_TRUE(hub.isHomeBase);
  EXPECT_EQ(hub.biome, site.biome);
  EXPECT_EQ(hub.naturalResources, site.naturalResources);
  EXPECT_EQ(engine.resources(settlementLocal), site.naturalResources);
  EXPECT_TRUE(engine.tile(settlementHome).isHomeBase);
  // The surroundings are discovered and the new shard is followed.
  for (HexCoordinate c : far.hexesWithin(2)) EXPECT_TRUE(engine.tile(c).discoveredByPlayerIDs.contains(settlementLocal));
  EXPECT_TRUE(engine.subscribedShards().contains(far.shardID()));
  EXPECT_EQ(lastLine(),
            "🏛️ Settler expedition founded a new Settlement Hub at Hex(200, 0) (1 LR)! "
            "Expansion borders established.");
}

TEST_F(SettlementRulesTest, OnlyTheFirstHomeBaseTileCountsForItsBuilding) {
  // Neither home base tile lies on the recorded home (0, 0), and the second holds more LR, 6
  // against 1. The choice thus follows tile order and not power.
  HexTile hub = own({-3, 0}, 1, true);
  hub.baseImprovement = HomeBaseImprovement::townHall;
  engine.setTile(hub);
  HexTile base = own({2, 0}, 6, true);
  base.baseImprovement = HomeBaseImprovement::scoutGuild;
  engine.setTile(base);
  // (-3, 0) comes first in owned-tile order.
  EXPECT_EQ(engine.activeBaseImprovement(settlementLocal), std::make_pair(HomeBaseImprovement::townHall, std::int64_t{1}));
}

TEST_F(SettlementRulesTest, SettlerRefusals) {
  own({1, 0}, 3, false, "rival");
  // Looked up before any snapshot is taken, so whatever the lookup stores is on both sides of the
  // later comparison.
  engine.tile({2, 0});
  expectRefused(settle({2, 0}, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
  setPlayer(4);
  // The target is checked before the reserve.
  expectRefused(settle({1, 0}), GameEngineError::SettlerTargetMustBeWild{}, mustBeWild);
  // The player's own tile is no more a valid target than a rival's.
  own({3, 0}, 3);
  expectRefused(settle({3, 0}), GameEngineError::SettlerTargetMustBeWild{}, mustBeWild);
  // The error carries the price first and the present reserve second.
  expectRefused(settle({2, 0}), GameEngineError::InsufficientLR{5, 4}, "Need 5 Reserve LR, but you only have 4 LR.");
}

TEST_F(SettlementRulesTest, ComebackNeedsAWipedOutPlayerAndFiveHexesDistance) {
  // This single tile blocks the comeback until it is handed to the rival further down.
  own({9, 9}, 1);
  // Whatever the target, a player with a tile left cannot come back.
  own({1, 0}, 1, false, "rival");
  expectRefused(comeback({1, 0}), GameEngineError::NotWipedOut{},
                "Comeback Respawn is only available after all your territory is conquered (0 owned tiles).");
  engine.tile({5, 0});
  expectRefused(comeback({5, 0}), GameEngineError::NotWipedOut{},
                "Comeback Respawn is only available after all your territory is conquered (0 owned tiles).");

  // Overwriting the same hex with a rival's tile leaves the player with no territory, which makes
  // the remaining checks reachable.
  own({9, 9}, 1, false, "rival");
  ASSERT_TRUE(engine.isPlayerWipedOut(settlementLocal));
  // This hex is both taken and too close to the old home at (0, 0). The wild check comes first, so
  // it decides the error.
  expectRefused(comeback({1, 0}), GameEngineError::SettlerTargetMustBeWild{}, mustBeWild);
  engine.tile({4, 0});
  // The distance runs from the recorded home, and 4 is one short. The respawn at (5, 0) below
  // shows that exactly 5 is allowed.
  expectRefused(comeback({4, 0}), GameEngineError::RespawnMustBeAtLeastFiveHexesAway{4},
                "Comeback Respawn must be at least 5 hexes away from your previous region (currently 4 hexes).");

  // A small reserve that is not zero shows that the 5 LR are added to it, 2 + 5 = 7, and do not
  // replace it.
  setPlayer(2);
  const HexTile site = engine.tile({5, 0});
  engine.dispatch(comeback({5, 0}));
  const HexTile base = engine.tile({5, 0});
  EXPECT_EQ(base.ownership, TileOwnership::owned(settlementLocal));
  EXPECT_EQ(base.lr, 1);
  EXPECT_TRUE(base.isHomeBase);
  EXPECT_EQ(base.starterShieldTurns, 6);
  EXPECT_EQ(me().lrBalance, 7);
  EXPECT_EQ(me().homeBaseCoordinate, (HexCoordinate{5, 0}));
  EXPECT_TRUE(me().hasPlacedBase);
  EXPECT_EQ(engine.resources(settlementLocal), site.naturalResources);
  EXPECT_TRUE(engine.tile({6, 1}).discoveredByPlayerIDs.contains(settlementLocal));
  EXPECT_FALSE(engine.isPlayerWipedOut(settlementLocal));
  EXPECT_EQ(lastLine(),
            "🛡️ Ada executed a Comeback Respawn at Hex(5, 0) (1 LR + 5 Reserve LR + 60m Starter Shield)!");
}

TEST_F(SettlementRulesTest, MultiplayerRespawnHasNoDistanceRule) {
  EXPECT_THROW(engine.respawnWipedPlayer("stranger", {1, 0}), GameEngineError);
  // The fixture starts without tiles, so the player already counts as wiped out. The target is one
  // hex from the recorded home, a distance the comeback action would refuse.
  engine.respawnWipedPlayer(settlementLocal, {1, 0});
  EXPECT_EQ(engine.tile({1, 0}).starterShieldTurns, 6);
  EXPECT_EQ(me().lrBalance, 15);
  EXPECT_EQ(lastLine(),
            "🛡️ Ada executed a Multiplayer Respawn at Hex(1, 0) (1 LR + 5 Reserve LR + 60m Starter Shield)!");
  // The first respawn gave the player a tile, so a second one must fail. It is a direct engine
  // call, not an action, so expectRefused cannot be used here.
  try {
    engine.respawnWipedPlayer(settlementLocal, {20, 0});
    ADD_FAILURE() << "a player with a tile is not wiped out";
  } catch (const GameEngineError& e) {
    EXPECT_EQ(e, GameEngineError(GameEngineError::NotWipedOut{}));
  }
}

TEST_F(SettlementRulesTest, RelocationMovesOnlyTheHomeFlagOntoAnOwnTile) {
  HexTile oldHome = own(settlementHome, 4, true);
  // The old and new home get different levels and LR, so a relocation that copied or swapped tile
  // contents would be noticed.
  oldHome.attackLevel = 2;
  engine.setTile(oldHome);
  HexTile target = own({3, 0}, 7);
  target.defenseLevel = 1;
  target.naturalResources = ResourceBundle(0, 0, 1);
  engine.setTile(target);
  // The player already holds what the target tile yields. Crediting it again on relocation would
  // show as 0, 0, 2.
  engine.setPlayerResources(settlementLocal, ResourceBundle(0, 0, 1));
  const std::int64_t reserve = me().lrBalance;

  engine.dispatch(relocate({3, 0}, false));
  const HexTile fresh = engine.tile({3, 0});
  EXPECT_TRUE(fresh.isHomeBase);
  EXPECT_EQ(fresh.ownership, TileOwnership::owned(settlementLocal));
  EXPECT_EQ(fresh.lr, 7) << "the new home keeps its own power";
  EXPECT_EQ(fresh.defenseLevel, 1) << "and its fortification";
  const HexTile old = engine.tile(settlementHome);
  EXPECT_EQ(old.ownership, TileOwnership::owned(settlementLocal));
  EXPECT_FALSE(old.isHomeBase);
  EXPECT_EQ(old.lr, 4);
  EXPECT_EQ(old.attackLevel, 2);
  EXPECT_EQ(me().lrBalance, reserve);
  EXPECT_EQ(engine.resources(settlementLocal), ResourceBundle(0, 0, 1)) << "nothing is counted twice";
  EXPECT_EQ(me().homeBaseCoordinate, (HexCoordinate{3, 0}));
  EXPECT_FALSE(me().isPrivacySafeHomeBase);
  EXPECT_TRUE(me().discoveredCoordinates.contains({3, 0}));
  EXPECT_EQ(lastLine(), "🔒 Home Base set to Hex(3, 0) (Privacy-Safe Mode: OFF).");

  // The same coordinate only switches the privacy flag.
  const HexTile before = engine.tile({3, 0});
  // Relocating to the current home must neither clear its flag nor touch the tile in another way.
  engine.dispatch(relocate({3, 0}, true));
  EXPECT_TRUE(me().isPrivacySafeHomeBase);
  EXPECT_EQ(engine.tile({3, 0}), before);
  EXPECT_EQ(engine.resources(settlementLocal), ResourceBundle(0, 0, 1));
  EXPECT_EQ(lastLine(), "🔒 Home Base set to Hex(3, 0) (Privacy-Safe Mode: ON).");
}

TEST_F(SettlementRulesTest, RelocationRefusesEveryTileThePlayerDoesNotHold) {
  own(settlementHome, 4, true);
  own({2, 0}, 5, false, "rival");
  engine.setTile(HexTile::generateWildTile({3, 0}));
  const std::string notOwned = "You must own this Liro tile to perform that action.";
  // Three ways of not holding a tile: owned by a rival, stored as wild, and never stored at all.
  for (const HexCoordinate target : {HexCoordinate(2, 0), HexCoordinate(3, 0), HexCoordinate(9, 0)}) {
    SCOPED_TRACE(target.description());
    expectRefused(relocate(target, true), GameEngineError::TileNotOwnedByPlayer{}, notOwned);
  }
  EXPECT_FALSE(engine.tiles().contains({9, 0})) << "a refusal stores no tile";
  // The target would be refused as well, so this shows that the player is checked first.
  expectRefused(relocate({3, 0}, true, "stranger"), GameEngineError::UnknownPlayer{},
                "Player profile not found in game instance.");
}

TEST_F(SettlementRulesTest, RelocationFromALostHomeLeavesThatTileAlone) {
  // The recorded home has fallen to a rival: its flag and power stay there.
  setPlayer(10, {5, 0});
  own({5, 0}, 6, true, "rival");
  own({7, 0}, 2);
  // The flag is taken from the old home only when the player still owns it; the new home is
  // flagged either way.
  engine.dispatch(relocate({7, 0}, true));
  EXPECT_TRUE(engine.tile({5, 0}).isHomeBase);
  EXPECT_EQ(engine.tile({5, 0}).lr, 6);
  EXPECT_EQ(engine.tile({7, 0}).lr, 2);
  EXPECT_TRUE(engine.tile({7, 0}).isHomeBase);
}

TEST_F(SettlementRulesTest, AFormerHomeThatNoLongerHoldsItsPowerPaysTheRestIntoTheReserve) {
  // A master builder's home base with a building holds more than a plain
  // tile; once the flag has moved, the building no longer counts.
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::builder, 0, 3);
  HexTile oldHome = own(settlementHome, 0, true);
  // The building has to be stored before the capacity is asked for, since it raises that capacity.
  // The tile is then filled to the limit, so losing the bonus must leave it overfull.
  oldHome.baseImprovement = HomeBaseImprovement::townHall;
  engine.setTile(oldHome);
  oldHome.lr = engine.maxTileLRCapacity(settlementHome, settlementLocal);
  engine.setTile(oldHome);
  own({1, 0}, 3);
  const std::int64_t held = oldHome.lr;
  const std::int64_t reserve = me().lrBalance;

  engine.dispatch(relocate({1, 0}, false));
  const HexTile former = engine.tile(settlementHome);
  // Asked again after the move, when the limit is lower; the tile is cut down to exactly that
  // limit.
  EXPECT_EQ(former.lr, engine.maxTileLRCapacity(settlementHome, settlementLocal));
  EXPECT_LT(former.lr, held);
  // What the tile had to give up must turn up in the reserve, so the sum of both stays the same.
  EXPECT_EQ(former.lr + me().lrBalance, held + reserve) << "no LR is lost";
}

TEST_F(SettlementRulesTest, RegionCenterAndRadius) {
  EXPECT_EQ(engine.regionCenterAndRadius(settlementLocal), std::nullopt);
  own({2, -1}, 1);
  // A lone tile is at distance 0 from the centre, yet the radius is 2.0, which acts as a lower
  // bound.
  EXPECT_EQ(engine.regionCenterAndRadius(settlementLocal), (GameWorldEngine::RegionCenterAndRadius{{2, -1}, 2.0}));
  own({3, -1}, 1);
  // q averages 2.5, which rounds away from zero.
  EXPECT_EQ(engine.regionCenterAndRadius(settlementLocal), (GameWorldEngine::RegionCenterAndRadius{{3, -1}, 2.0}));

  // Restoring the empty snapshot removes the tiles placed so far, so the next average starts
  // afresh.
  SetUp();
  own({0, 0}, 1);
  own({-1, 0}, 1);
  // q averages -0.5 and becomes -1, so halves are rounded away from zero on the negative side too.
  EXPECT_EQ(engine.regionCenterAndRadius(settlementLocal)->center, (HexCoordinate{-1, 0}));
  own({-4, 0}, 1);
  own({3, 0}, 1);
  // Centre (-1, 0); distances 1, 0, 3, 4.
  const auto spread = engine.regionCenterAndRadius(settlementLocal);
  EXPECT_EQ(spread->center, (HexCoordinate{-1, 0}));
  // The distances average (1 + 0 + 3 + 4) / 4 = 2.0, and a margin of 1.5 is added.
  EXPECT_DOUBLE_EQ(spread->radius, 2.0 + 1.5);
}

TEST_F(SettlementRulesTest, OnlyASettlerHubMovesQuestsForward) {
  PlayerState p = engine.players().at(settlementLocal);
  p.discoveredCoordinates = {{1, 0}, {2, 0}, {3, 0}};
  engine.registerPlayer(p);
  const RegionalQuest quest("quest-exp-1", Playstyle::explorer, "Quest", "Objective", 10, 0, 1, 1, {}, false, false);
  engine.activeQuests() = {quest};
  // The respawn must come before the hub, because it needs a player without tiles. It also lifts
  // the reserve from 10 to 15, well above the hub's price of 5.
  engine.respawnWipedPlayer(settlementLocal, {5, 0});
  // Progress stays at 0 although the profile already lists three discovered coordinates; only
  // founding the hub brings it to 3.
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 0);
  engine.dispatch(settle({9, 0}));
  EXPECT_EQ(engine.activeQuests()[0].currentProgress, 3);
}

}  // namespace
}  // namespace tilora
