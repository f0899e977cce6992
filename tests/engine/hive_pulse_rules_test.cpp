/*
 * Plays hive pulses on small hand-built maps and checks the returned resolution, the tiles left
 * behind, the event line and the player's reserve. The fixture sets up three players and two
 * diplomatic relations; each test then places its tiles, and the pulse comes after them because it
 * works on the map as it stands at the call. The refusals are walked through first, then raising,
 * bombing, arming a mine and the mixed wave. Fixture and tests share the engine inherited from
 * RulesWorld.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;

const std::string rival = "rival";
const std::string ally = "ally";
const HexCoordinate hivePulseOrigin{0, 0};

class HivePulseTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player(local, 5));
    addPlayer(player(rival));
    addPlayer(player(ally));
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, local, rival);
    engine.setDiplomaticRelation(DiplomaticRelation::pact, local, ally);
    // Counts each draw and returns a fixed 0.5, so a test can show that a pulse involves no chance
    // by comparing rollsDrawn with 0.
    engine.combatRollProvider() = [this] {
      ++rollsDrawn;
      return 0.5;
    };
  }

  // Replaces the whole tile at c, so a loop that places it again undoes what the previous pulse
  // did to it.
  void own(HexCoordinate c, std::int64_t lr, bool besieged = false) {
    HexTile t = ownedTile(c, local, lr);
    t.isUnderSiege = besieged;
    put(t);
  }

  void foreign(HexCoordinate c, std::int64_t lr, const std::string& owner = rival, bool isHomeBase = false,
               std::int64_t shieldTurns = 0) {
    HexTile t = ownedTile(c, owner, lr);
    t.isHomeBase = isHomeBase;
    t.starterShieldTurns = shieldTurns;
    put(t);
  }

  HivePulseResolution pulse(HexCoordinate center, HivePulseVariant variant) {
    return engine.triggerHivePulse(local, center, variant);
  }

  bool isWild(HexCoordinate c) const { return stored(c).ownership.isWild(); }

  int rollsDrawn = 0;
};

TEST_F(HivePulseTest, RefusalsInCheckOrderChangeNothing) {
  // A debt blocks even a pulse that costs no reserve: the check asks for at least 0, and -3 falls
  // short.
  addPlayer(player("debtor", -3));
  addPlayer(player("drifter"));
  put(ownedTile({-10, 0}, "debtor", 3));
  foreign({-10, 10}, 5);
  own(hivePulseOrigin, 2, true);
  // Both tiles sit at the cap of 10, so the raise cannot lift its centre or this neighbour, and
  // the mixed wave finds neither capacity nor a target in its two rings.
  own({10, 0}, 10);
  own({11, 0}, 10);
  own({0, 10}, 5);
  // Three neighbours of the bomb centre {0, 10}, none of them a target: the rival's is shielded,
  // the ally's is covered by a pact, and drifter has no relation set with the local player.
  foreign({1, 10}, 4, rival, false, 1);
  foreign({-1, 10}, 4, ally);
  foreign({0, 11}, 4, "drifter");
  HexTile trapped = ownedTile({10, 10}, local, 3);
  // The mine carries the rival's id although the tile is local, and arming is still refused: what
  // counts is the mine on the tile, not who set it.
  trapped.trap = TileTrapState(TileTrapKind::mine, rival, 2, 1);
  put(trapped);

  using V = HivePulseVariant;
  const std::string siege =
      "Tile at Hex(0, 0) is under siege with severed supply lines. Transfers cannot reach it until the encirclement "
      "is broken!";
  struct Case {
    std::string player;
    HexCoordinate center;
    V variant;
    std::string message;
  };
  const std::vector<Case> cases{
      {"ghost", hivePulseOrigin, V::raiseHive, "Player profile not found in game instance."},
      {local, {7, 7}, V::mine, "You must own this Liro tile to perform that action."},
      {local, {-10, 10}, V::bomb, "You must own this Liro tile to perform that action."},
      {local, hivePulseOrigin, V::raiseHive, siege},
      {local, hivePulseOrigin, V::mixed, siege},
      // A besieged centre may still bomb; this one is too weak.
      {local, hivePulseOrigin, V::bomb,
       "Hive pulse unavailable: Bomb requires a center tile with \u2265 3 LR or an active structure."},
      {"debtor", {-10, 0}, V::raiseHive, "Need 0 Reserve LR, but you only have -3 LR."},
      {local, {10, 0}, V::raiseHive,
       "Tile Hex(10, 0) is already at maximum capacity (\u2b2110 LR). Unlock higher limits as you progress!"},
      {local, {0, 10}, V::bomb,
       "Hive pulse unavailable: Bomb requires at least 1 adjacent hostile border tile in Ring-1."},
      {local, {10, 10}, V::mine, "Hive pulse unavailable: Tile Hex(10, 10) already has an armed defensive Mine."},
      {local, {10, 0}, V::mixed,
       "Hive pulse unavailable: No owned capacity or hostile targets within Ring 0\u20132 of Hex(10, 0)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    expectRefusedUnchanged([&] { engine.triggerHivePulse(c.player, c.center, c.variant); }, c.message);
  }
  // The centre's look-up stays behind even though the pulse was refused.
  EXPECT_TRUE(engine.tiles().contains({7, 7}));
  EXPECT_FALSE(engine.lastHivePulseResolution().has_value());
}

// Raise adds 1 LR to the centre and to the neighbours that are local, not besieged and below 10.
// With a centre of 9 the steps are 9 to 10, 9 to 10 and 4 to 5, so three tiles and +3; with a
// centre of 10 just the two neighbours gain.
TEST_F(HivePulseTest, RaiseHiveLiftsUnbesiegedOwnTilesBelowCap) {
  struct Case {
    std::int64_t centerLR;
    std::vector<HexCoordinate> affected;
  };
  const std::vector<Case> cases{
      {10, {{1, 0}, {-1, 1}}},
      {9, {hivePulseOrigin, {1, 0}, {-1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.centerLR);
    HexTile centre = ownedTile(hivePulseOrigin, local, c.centerLR);
    centre.turnsNeglected = 3;
    put(centre);
    own({1, 0}, 9);
    own({0, 1}, 5, true);
    // A starter shield does not stop own power.
    HexTile shielded = ownedTile({-1, 1}, local, 4);
    shielded.starterShieldTurns = 2;
    put(shielded);
    foreign({-1, 0}, 4);

    const HivePulseResolution r = pulse(hivePulseOrigin, HivePulseVariant::raiseHive);

    EXPECT_EQ(r.affectedCoords, c.affected);
    EXPECT_EQ(r.lrAddedTotal, static_cast<std::int64_t>(c.affected.size()));
    EXPECT_EQ(r.damageDealtTotal, 0);
    EXPECT_EQ(stored(hivePulseOrigin).lr, 10);
    EXPECT_EQ(stored({1, 0}).lr, 10);
    EXPECT_EQ(stored({-1, 1}).lr, 5);
    EXPECT_EQ(stored({0, 1}).lr, 5);
    EXPECT_EQ(stored({-1, 0}).lr, 4);
    EXPECT_EQ(stored({1, 0}).turnsNeglected, 0);
    EXPECT_EQ(stored({1, 0}).lastTendedTurn, engine.currentTurn());
    std::string summary = "\U0001F41D Raise Hive surged +";
    summary.append(std::to_string(c.affected.size())).append(" LR across ").append(std::to_string(c.affected.size()));
    summary.append(" owned hex(es) around Hex(0, 0)!");
    EXPECT_EQ(r.summary, summary);
    EXPECT_EQ(lastEvent(), summary);
    EXPECT_EQ(engine.lastHivePulseResolution(), r);
  }
  EXPECT_EQ(rollsDrawn, 0);
}

// A blast takes up to 2 LR from each target. The tiles at 2 LR fall to wild, 3 drops to 1, and a
// home base stops at 1 and so loses just 1 of its 2: in neighbour order 2 + 2 + 1 + 2 = 7.
TEST_F(HivePulseTest, BombBlastsHostileBorderTilesAndPaysNoBounty) {
  const std::string raider = "raider-horde-3";
  struct Case {
    std::string name;
    std::int64_t centerLR;
    std::optional<RegionalImprovement> improvement;
    std::int64_t centerAfter;
  };
  // A structure lets a centre below 3 LR bomb. The pulse costs the centre 1 LR but not its last
  // one: 2 becomes 1, 4 becomes 3, and 1 stays 1.
  const std::vector<Case> cases{
      {"2 LR with a market", 2, RegionalImprovement::market, 1},
      {"1 LR with a spring", 1, RegionalImprovement::spring, 1},
      {"4 LR without a structure", 4, std::nullopt, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HexTile centre = ownedTile(hivePulseOrigin, local, c.centerLR);
    centre.improvement = c.improvement;
    put(centre);
    // Neighbours E, SE, SW, W, NW, NE.
    foreign({1, 0}, 2);
    foreign({0, 1}, 3);
    foreign({-1, 1}, 2, rival, true);
    foreign({-1, 0}, 4, rival, false, 1);
    foreign({0, -1}, 4, ally);
    // This test sets no relation and adds no profile for this owner, yet its tile is hit like the
    // rival's.
    foreign({1, -1}, 2, raider);
    const std::int64_t reserve = playerOf(local).lrBalance;

    const HivePulseResolution r = pulse(hivePulseOrigin, HivePulseVariant::bomb);

    EXPECT_EQ(stored(hivePulseOrigin).lr, c.centerAfter);
    EXPECT_TRUE(isWild({1, 0}));
    EXPECT_EQ(stored({0, 1}).lr, 1);
    EXPECT_EQ(stored({-1, 1}).lr, 1);
    EXPECT_EQ(stored({-1, 0}).lr, 4);
    EXPECT_EQ(stored({0, -1}).lr, 4);
    EXPECT_TRUE(isWild({1, -1}));
    EXPECT_EQ(r.affectedCoords, (std::vector<HexCoordinate>{{1, 0}, {0, 1}, {-1, 1}, {1, -1}}));
    EXPECT_EQ(r.damageDealtTotal, 7);
    EXPECT_EQ(r.lrAddedTotal, 0);
    // Nobody is credited with clearing the raider's tile.
    EXPECT_EQ(playerOf(local).lrBalance, reserve);
    EXPECT_EQ(r.summary,
              "\U0001F4A5 Hive Bomb detonated from Hex(0, 0), dealing 7 LR splash damage across 4 hostile tile(s)!");
  }
  EXPECT_EQ(rollsDrawn, 0);
}

TEST_F(HivePulseTest, MineArmsTheCentreEvenUnderSiege) {
  HexTile centre = ownedTile(hivePulseOrigin, local, 3);
  centre.isUnderSiege = true;
  centre.turnsNeglected = 5;
  put(centre);

  const HivePulseResolution r = pulse(hivePulseOrigin, HivePulseVariant::mine);

  EXPECT_EQ(stored(hivePulseOrigin).trap, TileTrapState(TileTrapKind::mine, local, 2, engine.currentTurn()));
  // Arming costs the centre no LR, but it counts as tending: the five neglected turns go back to
  // 0.
  EXPECT_EQ(stored(hivePulseOrigin).lr, 3);
  EXPECT_EQ(stored(hivePulseOrigin).turnsNeglected, 0);
  EXPECT_EQ(r.affectedCoords, std::vector<HexCoordinate>{hivePulseOrigin});
  EXPECT_EQ(r.lrAddedTotal, 0);
  EXPECT_EQ(r.damageDealtTotal, 0);
  EXPECT_EQ(r.summary, "\U0001F4A3 Armed concealed Mine (2 LR retaliation) on Hex(0, 0).");
  EXPECT_EQ(lastEvent(), r.summary);

  // Outside the followed shards the line is only counted.
  own({200, 0}, 3);
  const std::int64_t filtered = engine.filteredOutOfShardEventsCount();
  const std::size_t logged = engine.shardEventLog().size();
  pulse({200, 0}, HivePulseVariant::mine);
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), filtered + 1);
  EXPECT_EQ(engine.shardEventLog().size(), logged);
  EXPECT_TRUE(stored({200, 0}).trap.has_value());
}

// Local tiles gain first: 9 to 10 at the centre and 5 to 6 in ring 1, together +2. Damage follows:
// 5 to 3 in ring 1, and the 1 LR tile in ring 2 loses its last LR and turns wild, together -3.
TEST_F(HivePulseTest, MixedWaveRaisesFirstThenDamagesOutToRingTwo) {
  own(hivePulseOrigin, 9);
  own({1, 0}, 5);
  own({0, 1}, 10);
  foreign({-1, 1}, 5);
  own({-1, 0}, 4, true);
  foreign({2, 0}, 1);
  // An own tile in ring 2 gets nothing even with room to spare, while damage does reach that ring.
  own({0, 2}, 3);
  foreign({-2, 2}, 4, rival, false, 2);
  // A home base already at 1 LR has nothing left to lose, so it is neither damaged nor listed as
  // affected.
  foreign({2, -2}, 1, rival, true);

  const HivePulseResolution r = pulse(hivePulseOrigin, HivePulseVariant::mixed);

  // The centre was one below its cap, so it gains only 1.
  EXPECT_EQ(stored(hivePulseOrigin).lr, 10);
  EXPECT_EQ(stored({1, 0}).lr, 6);
  EXPECT_EQ(stored({0, 1}).lr, 10);
  EXPECT_EQ(stored({-1, 1}).lr, 3);
  EXPECT_EQ(stored({-1, 0}).lr, 4);
  EXPECT_TRUE(isWild({2, 0}));
  EXPECT_EQ(stored({0, 2}).lr, 3);
  EXPECT_EQ(stored({-2, 2}).lr, 4);
  EXPECT_EQ(stored({2, -2}).lr, 1);
  EXPECT_EQ(r.affectedCoords, (std::vector<HexCoordinate>{hivePulseOrigin, {1, 0}, {-1, 1}, {2, 0}}));
  EXPECT_EQ(r.lrAddedTotal, 2);
  EXPECT_EQ(r.damageDealtTotal, 3);
  EXPECT_EQ(r.summary, "\U0001F30A Mixed Wave rippled from Hex(0, 0): +2 owned LR, -3 hostile LR across 4 hex(es)!");
  EXPECT_EQ(rollsDrawn, 0);
}

}  // namespace
}  // namespace tilora
