// Rival combat and expansion: one attack or one claim per turn, and the
// raiders' attacks and march. The combat roll is fixed at 0.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "core/base/random.hpp"
#include "core/factions/ai_rival_lookup.hpp"
#include "tests/factions/ai_rival_test_world.hpp"

namespace tilora::rules_test {
namespace {

class AIRivalCombatTest : public RivalWorld {
 protected:
  void resetWorld() {
    GameWorldEngine fresh(false, 2, clock);
    engine.restore(fresh.exportSnapshot(0, 0));
    placeWorld();
  }

  void act(const std::string& id, AIArchetype archetype) {
    AIRivalEngine::executeTacticalCombatAndExpansion(id, archetype, engine);
  }

  bool expanded() const { return logContains(" expanded border to "); }

  // Where the newest attack of a rival or raider was logged. The engine's
  // last combat result and the raider feed outlive a world reset; the shard
  // log does not.
  std::optional<HexCoordinate> attackedAt() const {
    for (const RegionShardEvent& e : engine.shardEventLog()) {
      if (e.eventType == "raiderBorderRaid" || e.message.starts_with("⚔️ [Rival Combat]")) return e.affectedCoordinate;
    }
    return std::nullopt;
  }

  const std::string raider = "raider-horde-1";
};

TEST_F(AIRivalCombatTest, TilesOfOneLRNeitherAttackNorExpand) {
  addRival("m", AIArchetype::pragmaticMerchant);
  put(ownedTile({0, 0}, "m", 1));
  addPlayer(player("foe", 0));
  put(ownedTile({1, 0}, "foe", 1));
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "m", "foe");
  act("m", AIArchetype::pragmaticMerchant);
  EXPECT_FALSE(engine.lastCombatResolution().has_value());
  EXPECT_EQ(engine.ownedTiles("m").size(), 1u);
}

TEST_F(AIRivalCombatTest, RivalAttacksOnlyWhenItsEstimateBeatsTheDefence) {
  for (const std::int64_t attackLevel : {1, 2}) {
    SCOPED_TRACE(attackLevel);
    resetWorld();
    addRival("m", AIArchetype::pragmaticMerchant);
    HexTile source = ownedTile({0, 0}, "m", 3);
    source.attackLevel = attackLevel;
    put(source);
    addPlayer(player("foe", 0));
    put(ownedTile({1, 0}, "foe", 3));  // defence 3
    engine.setDiplomaticRelation(DiplomaticRelation::hostile, "m", "foe");
    act("m", AIArchetype::pragmaticMerchant);
    if (attackLevel == 1) {
      // Estimate 2 + 1 = 3 does not beat 3: the rival expands instead.
      EXPECT_FALSE(attackedAt().has_value());
      EXPECT_TRUE(expanded());
    } else {
      ASSERT_TRUE(engine.lastCombatResolution().has_value());
      EXPECT_EQ(engine.lastCombatResolution()->committedLR, 2);
      EXPECT_EQ(engine.lastCombatResolution()->targetTile, HexCoordinate(1, 0));
      std::string expected = "⚔️ [Rival Combat] Name of m attacked Hex(1, 0)! ";
      expected.append(engine.lastCombatResolution()->summary);
      EXPECT_EQ(lastEvent(), expected);
      EXPECT_FALSE(expanded()) << "one move per turn";
    }
  }
}

TEST_F(AIRivalCombatTest, OnlyTheConquerorStartsAWarToAttack) {
  struct Row {
    AIArchetype archetype;
    bool shielded;
    bool war;
    bool attack;
  };
  const Row rows[] = {
      {AIArchetype::ambitiousConqueror, false, true, true},
      // The war stands although the attack that follows is refused.
      {AIArchetype::ambitiousConqueror, true, true, false},
      {AIArchetype::defensiveHermit, false, false, false},
      {AIArchetype::pragmaticMerchant, false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(rawValue(row.archetype)) + (row.shielded ? " shielded" : ""));
    resetWorld();
    addRival("ai", row.archetype);
    put(ownedTile({0, 0}, "ai", 5));
    addPlayer(player("neighbour", 0));
    HexTile target = ownedTile({1, 0}, "neighbour", 1);
    target.starterShieldTurns = row.shielded ? 2 : 0;
    put(target);
    act("ai", row.archetype);
    EXPECT_EQ(relation("ai", "neighbour") == DiplomaticRelation::hostile, row.war);
    EXPECT_EQ(attackedAt().has_value(), row.attack);
    EXPECT_EQ(expanded(), !row.attack);
  }
}

TEST_F(AIRivalCombatTest, RefusedAttackTriesTheNextEnemyTile) {
  addRival("m", AIArchetype::pragmaticMerchant);
  put(ownedTile({0, 0}, "m", 5));
  addPlayer(player("foe", 0));
  HexTile shielded = ownedTile({1, 0}, "foe", 1);  // east: first in neighbour order
  shielded.starterShieldTurns = 3;
  put(shielded);
  put(ownedTile({0, 1}, "foe", 1));  // south-east
  engine.setDiplomaticRelation(DiplomaticRelation::hostile, "m", "foe");
  act("m", AIArchetype::pragmaticMerchant);
  ASSERT_TRUE(engine.lastCombatResolution().has_value());
  EXPECT_EQ(engine.lastCombatResolution()->targetTile, HexCoordinate(0, 1));
  EXPECT_FALSE(expanded());
}

TEST_F(AIRivalCombatTest, ExpansionClaimsTheFirstWildNeighbourOfTheFirstStrongTile) {
  addRival("m", AIArchetype::pragmaticMerchant);
  put(ownedTile({0, 0}, "m", 1));  // too weak to claim from
  put(ownedTile({5, 0}, "m", 3));
  put(ownedTile({9, 0}, "m", 3));
  addPlayer(player("n", 0));
  put(ownedTile({6, 0}, "n", 1));  // east of (5, 0) is taken, and no war
  act("m", AIArchetype::pragmaticMerchant);
  EXPECT_EQ(stored({5, 1}).ownership.ownerID(), "m");
  EXPECT_EQ(engine.ownedTiles("m").size(), 4u);
  EXPECT_EQ(lastEvent(), "🚩 Name of m expanded border to Hex(5, 1).");
}

// A merchant at war with nobody has nothing to attack, yet its turn stores
// the same tiles as one whose only war is with a faction far away (whose
// walk reads every neighbour of the contested and open border): random
// realms with weak tiles, gaps never stored and a neighbour at peace.
TEST_F(AIRivalCombatTest, RivalAtPeaceStoresWhatItsWalkWouldRead) {
  SeededRandomSource random(17);
  for (int world = 0; world < 20; ++world) {
    SCOPED_TRACE(world);
    const auto play = [&](bool farWar, std::uint64_t seed) {
      SeededRandomSource layout(seed);
      resetWorld();
      addRival("m", AIArchetype::pragmaticMerchant);
      addPlayer(player("n", 0));
      addPlayer(player("far", 0));
      put(ownedTile({40, 40}, "far", 3));
      for (std::int64_t q = -5; q <= 5; ++q) {
        for (std::int64_t r = -5; r <= 5; ++r) {
          const std::int64_t pick = layout.nextInt(0, 9);
          if (pick < 5) {
            put(ownedTile({q, r}, "m", layout.nextInt(0, 4)));
          } else if (pick < 6) {
            put(ownedTile({q, r}, "n", 2));
          } else if (pick < 7) {
            put(wildTile({q, r}));
          }
        }
      }
      if (farWar) engine.setDiplomaticRelation(DiplomaticRelation::hostile, "m", "far");
      act("m", AIArchetype::pragmaticMerchant);
      std::vector<HexTile> tiles(engine.tiles().begin(), engine.tiles().end());
      return tiles;
    };
    const auto seed = static_cast<std::uint64_t>(random.nextInt(0, 1'000'000));
    EXPECT_EQ(play(false, seed), play(true, seed));
    EXPECT_FALSE(attackedAt().has_value());
  }
}

TEST_F(AIRivalCombatTest, RivalWithoutRecordDoesNothing) {
  put(ownedTile({0, 0}, "ghost", 5));
  act("ghost", AIArchetype::ambitiousConqueror);
  act("ghost", AIArchetype::raiderHorde);
  EXPECT_EQ(engine.ownedTiles("ghost").size(), 1u);
}

// ---- Raiders ---------------------------------------------------------------------

TEST_F(AIRivalCombatTest, RaiderAttacksAtMostTwiceStrongestTilesFirst) {
  addRival(raider, AIArchetype::raiderHorde);
  addPlayer(player(local, 0));
  // Three raider tiles, each with a weak local tile to the east; the weakest
  // raider tile is stored first.
  const std::pair<HexCoordinate, std::int64_t> camps[] = {{{20, 0}, 3}, {{0, 0}, 5}, {{10, 0}, 4}};
  for (const auto& [at, lr] : camps) {
    put(ownedTile(at, raider, lr));
    put(ownedTile({at.q + 1, at.r}, local, 1));
  }
  act(raider, AIArchetype::raiderHorde);
  EXPECT_EQ(relation(raider, local), DiplomaticRelation::hostile);
  ASSERT_EQ(engine.recentRaiderEvents().size(), 2u);
  // Newest first: the 5 LR tile attacked first, then the 4 LR tile.
  EXPECT_EQ(engine.recentRaiderEvents()[1].coordinate(), HexCoordinate(1, 0));
  EXPECT_EQ(engine.recentRaiderEvents()[0].coordinate(), HexCoordinate(11, 0));
  EXPECT_EQ(engine.recentRaiderEvents()[0].lrDelta(), -1);
  EXPECT_EQ(engine.recentRaiderEvents()[0].affectedPlayerID(), local);
  EXPECT_EQ(stored({21, 0}).ownership.ownerID(), local);
}

TEST_F(AIRivalCombatTest, RaiderPicksTheWeakestWinnableTarget) {
  struct Row {
    const char* name;
    // East, south-east and south-west neighbours: lr and defence level.
    std::int64_t lr[3];
    std::int64_t defense[3];
    HexCoordinate expected;
  };
  const Row rows[] = {
      // Defences 4, 2, 2: the defence-2 tile with more LR.
      {"lowest defence, then more LR", {4, 1, 2}, {0, 1, 0}, {-1, 1}},
      {"equal defence and LR: neighbour order", {4, 2, 2}, {0, 0, 0}, {0, 1}},
      // Defences 6 and 7 do not lose to a score of 5: only the third remains.
      {"unwinnable tiles are passed over", {6, 7, 4}, {0, 0, 0}, {-1, 1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival(raider, AIArchetype::raiderHorde);
    addPlayer(player(local, 0));
    put(ownedTile({0, 0}, raider, 6));  // committed 5, score 5
    const HexCoordinate at[3] = {{1, 0}, {0, 1}, {-1, 1}};
    for (int i = 0; i < 3; ++i) {
      HexTile t = ownedTile(at[i], local, row.lr[i]);
      t.defenseLevel = row.defense[i];
      put(t);
    }
    act(raider, AIArchetype::raiderHorde);
    EXPECT_EQ(attackedAt(), row.expected);
  }
}

TEST_F(AIRivalCombatTest, RaiderLeavesProtectedAndForeignRaiderTilesAlone) {
  struct Row {
    const char* name;
    bool authoritative;
    std::string owner;
    std::int64_t shield;
  };
  const Row rows[] = {
      {"shielded", false, local, 2},
      {"another raider", false, "ai_raider_2", 0},
      {"a remote human on an authoritative client", true, "remote", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    engine.isAuthoritativeMultiplayerClient() = row.authoritative;
    addRival(raider, AIArchetype::raiderHorde);
    put(ownedTile({0, 0}, raider, 6));
    HexTile t = ownedTile({1, 0}, row.owner, 1);
    t.starterShieldTurns = row.shield;
    put(t);
    act(raider, AIArchetype::raiderHorde);
    EXPECT_FALSE(attackedAt().has_value());
    EXPECT_NE(relation(raider, row.owner), DiplomaticRelation::hostile);
  }
}

TEST_F(AIRivalCombatTest, RaiderMarchesTowardTheNearestPrey) {
  struct Row {
    const char* name;
    bool prey;
    bool landmarkEast;
    std::optional<HexCoordinate> expected;
  };
  const Row rows[] = {
      {"the neighbour closest to the prey", true, false, HexCoordinate(1, 0)},
      // South-east and north-east are both 3 from the prey: the smaller q.
      {"no landmark tiles; ties by q, then r", true, true, HexCoordinate(0, 1)},
      {"no prey: no march", false, false, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival(raider, AIArchetype::raiderHorde);
    put(ownedTile({0, 0}, raider, 3));
    if (row.prey) {
      addPlayer(player(local, 0));
      put(ownedTile({3, 0}, local, 5));
    }
    if (row.landmarkEast) {
      HexTile east = wildTile({1, 0});
      east.landmark = LandmarkInfo("Plaza", LandmarkCategory::civicMonument, "+2", 2);
      put(east);
    }
    act(raider, AIArchetype::raiderHorde);
    const std::vector<HexTile> owned = engine.ownedTiles(raider);
    if (!row.expected) {
      EXPECT_EQ(owned.size(), 1u);
      continue;
    }
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(stored(*row.expected).ownership.ownerID(), raider);
  }
}

TEST_F(AIRivalCombatTest, RaiderClaimsOneTilePerTurn) {
  addRival(raider, AIArchetype::raiderHorde);
  addPlayer(player(local, 0));
  put(ownedTile({10, 10}, local, 5));
  put(ownedTile({0, 0}, raider, 3));
  put(ownedTile({0, 4}, raider, 3));
  act(raider, AIArchetype::raiderHorde);
  EXPECT_EQ(engine.ownedTiles(raider).size(), 3u);
}

// The one-pass list of an owner's strong contested and open border tiles
// agrees with the set operations it stands for, on random patches of
// owners, weak and strong tiles and holes where no tile is stored.
TEST(StrongContestedCoordinatesTest, MatchesTheBorderListsWithoutTheWeakTiles) {
  const std::vector<std::string> owners = {"a", "a", "a", "b", "c", ""};
  SeededRandomSource random(11);
  for (int world = 0; world < 40; ++world) {
    SCOPED_TRACE(world);
    OwnerIndexedTileMap tiles;
    for (std::int64_t q = -6; q <= 6; ++q) {
      for (std::int64_t r = -6; r <= 6; ++r) {
        if (random.nextInt(0, 5) == 0) continue;
        const std::string& owner = owners[static_cast<std::size_t>(random.nextInt(0, 5))];
        tiles.set(owner.empty() ? HexTile::generateWildTile({q, r}) : ownedTile({q, r}, owner, random.nextInt(0, 3)));
      }
    }
    for (const std::string owner : {"a", "b", "nobody"}) {
      const std::vector<HexCoordinate> contested = ai_rival_detail::contestedCoordinates(tiles, owner);
      std::vector<HexCoordinate> expected;
      const std::vector<HexCoordinate>* weak = tiles.weakCoordinatesOf(owner);
      std::copy_if(contested.begin(), contested.end(), std::back_inserter(expected), [&](HexCoordinate c) {
        return !weak || !std::binary_search(weak->begin(), weak->end(), c);
      });
      EXPECT_EQ(ai_rival_detail::strongContestedCoordinates(tiles, owner), expected) << owner;
    }
  }
}

}  // namespace
}  // namespace tilora::rules_test
