// Rival fortification: topping up weak tiles, the hermit's markets and
// defence, the raider's bonus and where it pours its reserve.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/model/raider_records.hpp"
#include "tests/factions/ai_rival_test_world.hpp"

namespace tilora::rules_test {
namespace {

class AIRivalFortificationTest : public RivalWorld {
 protected:
  void resetWorld() {
    GameWorldEngine fresh(false, 2, clock);
    engine.restore(fresh.exportSnapshot(0, 0));
    placeWorld();
  }

  void fortify(const std::string& id, AIArchetype archetype) {
    AIRivalEngine::executeFortification(id, archetype, engine);
  }
};

TEST_F(AIRivalFortificationTest, WeakTilesAreToppedUpInCoordinateOrderWhileTheReserveLasts) {
  addRival("m", AIArchetype::pragmaticMerchant, 3);
  // Stored out of order; the 2 LR tile is not weak.
  for (std::int64_t q : {5, 3, 1, 4, 2}) put(ownedTile({q, 0}, "m", 1));
  put(ownedTile({0, 0}, "m", 2));
  fortify("m", AIArchetype::pragmaticMerchant);
  EXPECT_EQ(stored({0, 0}).lr, 2);
  for (std::int64_t q : {1, 2, 3}) EXPECT_EQ(stored({q, 0}).lr, 2) << q;
  for (std::int64_t q : {4, 5}) EXPECT_EQ(stored({q, 0}).lr, 1) << q;
  EXPECT_EQ(playerOf("m").lrBalance, 0);
}

TEST_F(AIRivalFortificationTest, FactionWithoutRecordDoesNothing) {
  put(ownedTile({0, 0}, "ghost", 1));
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  fortify("ghost", AIArchetype::raiderHorde);
  fortify("ghost", AIArchetype::defensiveHermit);
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

TEST_F(AIRivalFortificationTest, HermitBuildsMarketsOnStrongBorderTiles) {
  struct Row {
    const char* name;
    std::int64_t lr;
    std::int64_t marketsOwned;
    bool homeBase;
    bool enclosed;
    bool built;
  };
  const Row rows[] = {
      {"6 LR on the border", 6, 0, false, false, true},
      {"5 LR is too little", 5, 0, false, false, false},
      {"never on the home base", 6, 0, true, false, false},
      {"never inside the territory", 6, 0, false, true, false},
      {"one market: 8 LR", 8, 1, false, false, true},
      {"one market: 7 LR is too little", 7, 1, false, false, false},
      {"two markets: 9 LR is too little", 9, 2, false, false, false},
      {"two markets: 10 LR", 10, 2, false, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    // No reserve: no defence upgrades, and nothing is topped up.
    addRival("hermit", AIArchetype::defensiveHermit, 0);
    HexTile site = ownedTile({0, 0}, "hermit", row.lr);
    site.isHomeBase = row.homeBase;
    put(site);
    if (row.enclosed) {
      for (HexCoordinate n : HexCoordinate(0, 0).neighbors()) put(ownedTile(n, "hermit", 3));
    }
    for (std::int64_t i = 0; i < row.marketsOwned; ++i) {
      HexTile market = ownedTile({20 + 2 * i, 0}, "hermit", 3);
      market.improvement = RegionalImprovement::market;
      put(market);
    }
    fortify("hermit", AIArchetype::defensiveHermit);
    EXPECT_EQ(stored({0, 0}).improvement.has_value(), row.built);
    EXPECT_EQ(stored({0, 0}).defenseLevel, 0);
  }
}

TEST_F(AIRivalFortificationTest, HermitBuildsSeveralMarketsInOneTurn) {
  addRival("hermit", AIArchetype::defensiveHermit, 0);
  put(ownedTile({0, 0}, "hermit", 9));
  put(ownedTile({5, 0}, "hermit", 9));
  fortify("hermit", AIArchetype::defensiveHermit);
  // The line is taken once, at 0 markets: both tiles clear 6 LR.
  EXPECT_EQ(engine.ownedStructureCount(RegionalImprovement::market, "hermit"), 2);
  EXPECT_EQ(engine.idleTurnsByPlayer().at("hermit"), 0);
}

TEST_F(AIRivalFortificationTest, HermitRaisesWeakDefenceWithItsReserve) {
  addRival("hermit", AIArchetype::defensiveHermit, 2);
  HexTile weak = ownedTile({0, 0}, "hermit", 3);
  weak.defenseLevel = 1;
  put(weak);
  put(ownedTile({1, 0}, "hermit", 3));
  HexTile strong = ownedTile({2, 0}, "hermit", 3);
  strong.defenseLevel = 2;
  put(strong);
  put(ownedTile({3, 0}, "hermit", 3));  // the reserve is spent before this one
  fortify("hermit", AIArchetype::defensiveHermit);
  EXPECT_EQ(stored({0, 0}).defenseLevel, 2);
  EXPECT_EQ(stored({1, 0}).defenseLevel, 1);
  EXPECT_EQ(stored({2, 0}).defenseLevel, 2);
  EXPECT_EQ(stored({3, 0}).defenseLevel, 0);
  EXPECT_EQ(playerOf("hermit").lrBalance, 0);
  EXPECT_EQ(engine.idleTurnsByPlayer().at("hermit"), 0);
}

// The steps read the tiles as the turn found them: a market built drops its
// tile to 1 LR without making it a top-up target, and a defence raised to 2
// this turn is not raised again.
TEST_F(AIRivalFortificationTest, HermitStepsActOnTheTilesAsTheTurnFoundThem) {
  addRival("hermit", AIArchetype::defensiveHermit, 5);
  HexTile site = ownedTile({0, 0}, "hermit", 6);
  site.defenseLevel = 2;
  put(site);
  HexTile raised = ownedTile({5, 0}, "hermit", 3);
  raised.defenseLevel = 1;
  put(raised);
  HexTile weak = ownedTile({9, 0}, "hermit", 1);
  weak.defenseLevel = 2;
  put(weak);
  fortify("hermit", AIArchetype::defensiveHermit);
  EXPECT_EQ(stored({0, 0}).improvement, RegionalImprovement::market);
  EXPECT_EQ(stored({0, 0}).lr, 1);
  EXPECT_EQ(stored({0, 0}).defenseLevel, 2);
  EXPECT_EQ(stored({5, 0}).defenseLevel, 2);
  EXPECT_EQ(stored({9, 0}).lr, 2);
  EXPECT_EQ(playerOf("hermit").lrBalance, 3);
}

// Changes between two turns of a kept search: up to `most` random ones,
// within `span` of the origin in q and r; of every ten, `storedOf10` store
// a fresh tile, the next up to eight change a tile in place and the rest
// start a change that throws half-way.
struct RandomChanges {
  int most;
  std::int64_t span;
  std::int64_t storedOf10;
};

template <class Fresh, class Change, class ThrowingChange>
void makeRandomChanges(GameWorldEngine& engine, RandomSource& random, RandomChanges how, Fresh&& fresh,
                       Change&& change, ThrowingChange&& changeBeforeThrowing) {
  const int changes = static_cast<int>(random.nextInt(0, how.most));
  for (int i = 0; i < changes; ++i) {
    const HexCoordinate c{random.nextInt(-how.span, how.span), random.nextInt(-how.span, how.span)};
    const auto kind = random.nextInt(0, 9);
    if (kind < how.storedOf10) {
      engine.setTile(fresh(c));
    } else if (kind < 8) {
      engine.withMutableTile(c, change);
    } else {
      EXPECT_THROW(engine.withMutableTile(c,
                                          [&](HexTile& t) {
                                            changeBeforeThrowing(t);
                                            throw std::runtime_error("refused");
                                          }),
                   std::runtime_error);
    }
  }
}

// Now and then a restore of an earlier world or of the world as it is, or
// the world kept as the earlier one.
void restoreNowAndThen(GameWorldEngine& engine, RandomSource& random, std::optional<GameWorldSnapshot>& earlier) {
  const auto restoreKind = random.nextInt(0, 9);
  if (restoreKind == 0 && earlier) {
    engine.restore(*earlier);
  } else if (restoreKind == 1) {
    engine.restore(engine.exportSnapshot(0, 0));
  } else if (restoreKind == 2) {
    earlier = engine.exportSnapshot(0, 0);
  }
}

// Gives the faction the reserve, then plays its fortification on the engine
// and `plainTurn` on the twin restored from the same world: both end alike.
template <class PlainTurn>
void expectFortificationMatchesTwin(GameWorldEngine& engine, GameWorldEngine& twin, const std::string& id,
                                    AIArchetype archetype, std::int64_t reserve, PlainTurn&& plainTurn) {
  PlayerState record = engine.players().at(id);
  record.lrBalance = reserve;
  engine.registerPlayer(record);
  twin.restore(engine.exportSnapshot(0, 0));
  AIRivalEngine::executeFortification(id, archetype, engine);
  plainTurn(twin, id);
  const GameWorldSnapshot fast = engine.exportSnapshot(0, 0);
  const GameWorldSnapshot plain = twin.exportSnapshot(0, 0);
  ASSERT_EQ(fast.tiles, plain.tiles);
  ASSERT_EQ(fast.players, plain.players);
  ASSERT_EQ(engine.idleTurnsByPlayer(), twin.idleTurnsByPlayer());
}

// The hermit's turn worked out plainly: every tile of the hermit read at
// the start; a market on each tile clearing the line (taken once) that is
// not a home base, has no improvement and lies on the border when reached
// (a neighbour not the hermit's, neighbours generated up to the first such
// one); with a reserve, the defence of each tile at 1 or less raised by
// one; then the tiles at 1 LR or less topped up by one while the reserve
// at the start lasts.
void fortifyHermitPlainly(GameWorldEngine& engine, const std::string& hermit) {
  const std::vector<HexTile> owned = engine.ownedTiles(hermit);
  const std::int64_t reserve = engine.players().at(hermit).lrBalance;
  const auto markets = std::count_if(owned.begin(), owned.end(),
                                     [](const HexTile& t) { return t.improvement == RegionalImprovement::market; });
  const std::int64_t line = markets == 0 ? 6 : (markets == 1 ? 8 : 10);
  const auto attempt = [&](auto&& rule) {
    try {
      rule();
      engine.recordPlayerActivity(hermit);
    } catch (const GameEngineError&) {
    }
  };
  for (const HexTile& t : owned) {
    if (t.isHomeBase || t.improvement || t.lr < line) continue;
    bool border = false;
    for (const HexCoordinate n : t.coordinate().neighbors()) {
      if (engine.tile(n).ownership.ownerID() != hermit) {
        border = true;
        break;
      }
    }
    if (border) attempt([&] { engine.buildImprovement(hermit, t.coordinate(), RegionalImprovement::market); });
  }
  if (reserve > 0) {
    for (const HexTile& t : owned) {
      if (t.defenseLevel > 1) continue;
      attempt([&] { engine.dispatch(GameAction(GameAction::UpgradeTileDefense{hermit, t.coordinate(), 1})); });
    }
  }
  std::int64_t budget = reserve;
  for (const HexTile& t : owned) {
    if (t.lr > 1 || budget <= 0 || t.lr >= engine.maxTileLRCapacity(t.coordinate(), hermit)) continue;
    try {
      engine.reinforceTile(hermit, t.coordinate(), 1);
      budget -= 1;
    } catch (const GameEngineError&) {
    }
  }
}

// The hermit's lists are kept from one fortification to the next: over
// rounds of random changes between them (tiles changing hands, defence, LR,
// markets and home bases changing, changes that throw half-way, restores of
// an earlier world and of the world as it is) each fortification ends where
// the plain turn does, worked out on a twin engine from the same world.
TEST_F(AIRivalFortificationTest, HermitFortificationKeptAcrossTurnsMatchesThePlainTurn) {
  const std::string hermit = "hermit";
  const std::vector<std::string> owners = {hermit, hermit, hermit, "rival", ""};
  SeededRandomSource random(61);
  GameWorldEngine twin(false, 2, clock);
  const auto randomize = [&](HexTile& t) {
    // Within a tile's room: a restore cuts a fuller tile down.
    t.lr = random.nextInt(0, 2) == 0 ? random.nextInt(0, 1) : random.nextInt(2, 10);
    t.defenseLevel = random.nextInt(0, 3);
    t.isHomeBase = random.nextInt(0, 9) == 0;
    const auto improvement = random.nextInt(0, 7);
    t.improvement = improvement == 0   ? std::optional(RegionalImprovement::market)
                    : improvement == 1 ? std::optional(RegionalImprovement::spring)
                                       : std::nullopt;
  };
  const auto randomTile = [&](HexCoordinate c) {
    const std::string& owner = owners[static_cast<std::size_t>(random.nextInt(0, 4))];
    HexTile t = owner.empty() ? HexTile::generateWildTile(c) : ownedTile(c, owner);
    if (!owner.empty()) randomize(t);
    return t;
  };
  for (int world = 0; world < 4; ++world) {
    SCOPED_TRACE(world);
    resetWorld();
    addRival(hermit, AIArchetype::defensiveHermit, 0);
    addRival("rival", AIArchetype::pragmaticMerchant, 0);
    // Some coordinates are left unstored, so the border check generates them.
    for (std::int64_t q = -7; q <= 7; ++q) {
      for (std::int64_t r = -7; r <= 7; ++r) {
        if (random.nextInt(0, 5) != 0) put(randomTile({q, r}));
      }
    }
    std::optional<GameWorldSnapshot> earlier;
    for (int round = 0; round < 25; ++round) {
      SCOPED_TRACE(round);
      makeRandomChanges(engine, random, {10, 8, 5}, randomTile, randomize, randomize);
      restoreNowAndThen(engine, random, earlier);
      const std::int64_t reserve = random.nextInt(0, 3) == 0 ? 0 : random.nextInt(1, 20);
      ASSERT_NO_FATAL_FAILURE(expectFortificationMatchesTwin(engine, twin, hermit, AIArchetype::defensiveHermit,
                                                             reserve, fortifyHermitPlainly));
    }
  }
}

// ---- Raiders ---------------------------------------------------------------------

TEST_F(AIRivalFortificationTest, RaiderBonusGoesToAWeakTileElseToTheFirstTileWithRoom) {
  struct Row {
    const char* name;
    std::int64_t firstLR;   // the 1st tile of the order (the stronger one)
    std::int64_t secondLR;  // the other tile
    std::int64_t firstAfter;
    std::int64_t secondAfter;
    std::int64_t reserveAfter;
  };
  const Row rows[] = {
      {"a weak tile takes it", 3, 1, 3, 2, 0},
      {"no weak tile: the first tile", 3, 2, 4, 2, 0},
      {"first tile full: kept", 10, 2, 10, 2, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival("raider-horde-1", AIArchetype::raiderHorde, 0);
    put(ownedTile({0, 0}, "raider-horde-1", row.firstLR));
    put(ownedTile({1, 0}, "raider-horde-1", row.secondLR));
    fortify("raider-horde-1", AIArchetype::raiderHorde);
    EXPECT_EQ(stored({0, 0}).lr, row.firstAfter);
    EXPECT_EQ(stored({1, 0}).lr, row.secondAfter);
    EXPECT_EQ(playerOf("raider-horde-1").lrBalance, row.reserveAfter);
  }
}

TEST_F(AIRivalFortificationTest, RaiderPoursItsReserveOntoTheTileNearestItsPrey) {
  struct Row {
    const char* name;
    std::optional<HexCoordinate> prey;
    HexTile second;
    HexCoordinate expected;
  };
  const std::string raider = "raider-horde-1";
  const Row rows[] = {
      {"nearest prey first", HexCoordinate(9, 0), ownedTile({6, 0}, raider, 2), {6, 0}},
      {"no prey: the stronger tile", std::nullopt, ownedTile({6, 0}, raider, 2), {0, 0}},
      {"equal distance: the stronger tile", HexCoordinate(3, 0), ownedTile({6, 0}, raider, 2), {0, 0}},
      {"equal distance and power: smaller q", HexCoordinate(3, 0), ownedTile({6, 0}, raider, 3), {0, 0}},
      {"equal q: smaller r", std::nullopt, ownedTile({0, -4}, raider, 3), {0, -4}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    addRival(raider, AIArchetype::raiderHorde, 1);
    put(ownedTile({0, 0}, raider, 3));
    put(row.second);
    if (row.prey) {
      addPlayer(player(local, 0));
      put(ownedTile(*row.prey, local, 1));
    }
    const std::int64_t before = stored(row.expected).lr;
    fortify(raider, AIArchetype::raiderHorde);
    // Bonus 1 plus reserve 1, all on the first tile of the order.
    EXPECT_EQ(stored(row.expected).lr, before + 2);
  }
}

TEST_F(AIRivalFortificationTest, RaiderTargetsLeaveOutShieldsRaidersAndRemoteHumans) {
  struct Row {
    const char* name;
    bool authoritative;
    std::string decoyOwner;
    std::int64_t decoyShield;
    bool decoyProfiled;
    bool decoyIsTarget;
  };
  const Row rows[] = {
      {"the local player's tile", false, local, 0, false, true},
      {"a shielded tile", false, local, 3, false, false},
      {"a raider's tile (by prefix)", false, "raider-horde-2", 0, false, false},
      {"a raider's tile (by profile)", false, "clan", 0, true, false},
      {"a rival's tile (profiled, with a raider's prefix)", false, "raider-horde-3", 0, true, true},
      {"a human's tile", false, "remote", 0, false, true},
      {"a remote human's tile on an authoritative client", true, "remote", 0, false, false},
      {"a profiled rival's tile on an authoritative client", true, "rival", 0, true, true},
      {"the local player's tile on an authoritative client", true, local, 0, false, true},
  };
  const std::string raider = "raider-horde-1";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    resetWorld();
    engine.isAuthoritativeMultiplayerClient() = row.authoritative;
    addRival(raider, AIArchetype::raiderHorde, 0);
    // Both tiles hold 2 LR: the bonus goes onto the first tile of the order.
    put(ownedTile({0, 0}, raider, 2));
    put(ownedTile({20, 0}, raider, 2));
    // A sure target 3 from the far tile; the decoy 2 from the near one.
    addPlayer(player("anchor", 0));
    engine.aiFactions().insert_or_assign("anchor", AIFaction("anchor", "A", AIArchetype::pragmaticMerchant, "#1",
                                                             {23, 0}));
    put(ownedTile({23, 0}, "anchor", 1));
    HexTile decoy = ownedTile({2, 0}, row.decoyOwner, 1);
    decoy.starterShieldTurns = row.decoyShield;
    put(decoy);
    if (row.decoyProfiled) {
      const AIArchetype archetype = row.decoyOwner == "clan" ? AIArchetype::raiderHorde : AIArchetype::defensiveHermit;
      engine.aiFactions().insert_or_assign(row.decoyOwner,
                                           AIFaction(row.decoyOwner, "D", archetype, "#2", {2, 0}));
    }
    fortify(raider, AIArchetype::raiderHorde);
    EXPECT_EQ(stored({0, 0}).lr, row.decoyIsTarget ? 3 : 2);
    EXPECT_EQ(stored({20, 0}).lr, row.decoyIsTarget ? 2 : 3);
  }
}

// The raider's whole order worked out plainly: every tile of the raider
// ranked by the hex distance to the nearest unshielded prey tile (every
// tile as far without prey), the stronger tile first, then q, r; weak tiles
// topped up in that order while the reserve lasts, the rest poured onto the
// first tile.
void fortifyRaiderPlainly(GameWorldEngine& engine, const std::string& raider) {
  std::vector<HexCoordinate> prey;
  for (const HexTile& t : engine.tiles()) {
    const std::optional<std::string> owner = t.ownership.ownerID();
    if (owner && *owner != raider && !engine.isRaiderFaction(*owner) && t.starterShieldTurns <= 0) {
      prey.push_back(t.coordinate());
    }
  }
  struct Entry {
    std::int64_t distance;
    std::int64_t lr;
    HexCoordinate coordinate;
  };
  std::vector<Entry> order;
  for (const HexTile& t : engine.ownedTiles(raider)) {
    std::int64_t distance = NearestTileIndex::none;
    for (HexCoordinate p : prey) distance = std::min(distance, t.coordinate().distance(p));
    order.push_back({distance, t.lr, t.coordinate()});
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    if (a.lr != b.lr) return a.lr > b.lr;
    return a.coordinate < b.coordinate;
  });
  std::int64_t budget = engine.players().at(raider).lrBalance + RaiderTuning::raiderBonusLRPerTick;
  PlayerState record = engine.players().at(raider);
  record.lrBalance = budget;
  engine.registerPlayer(record);
  for (const Entry& e : order) {
    if (e.lr > OwnerIndexedTileMap::weakTileLR || budget <= 0) continue;
    if (e.lr >= engine.maxTileLRCapacity(e.coordinate, raider)) continue;
    try {
      engine.reinforceTile(raider, e.coordinate, 1);
      budget -= 1;
    } catch (const GameEngineError&) {
    }
  }
  if (budget <= 0 || order.empty()) return;
  const HexCoordinate first = order.front().coordinate;
  const std::int64_t amount = std::min(engine.maxTileLRCapacity(first, raider) - engine.tile(first).lr, budget);
  if (amount <= 0) return;
  try {
    engine.reinforceTile(raider, first, amount);
  } catch (const GameEngineError&) {
  }
}

// Random raider realms with weak, strong and besieged tiles (a besieged tile
// refuses the top-up, so the reserve reaches farther down the order), prey
// shielded or not, another raider's tiles and reserves from nothing to more
// than the weak tiles: the fortification ends where the plain order does.
TEST_F(AIRivalFortificationTest, RaiderFortificationMatchesThePlainOrderOnRandomWorlds) {
  const std::string raider = "raider-horde-1";
  SeededRandomSource random(31);
  for (int world = 0; world < 60; ++world) {
    SCOPED_TRACE(world);
    resetWorld();
    addRival(raider, AIArchetype::raiderHorde, random.nextInt(0, 12));
    addRival("raider-horde-2", AIArchetype::raiderHorde, 0);
    addRival("rival", AIArchetype::pragmaticMerchant, 0);
    addPlayer(player(local, 0));
    const bool withPrey = world % 5 != 0;
    for (std::int64_t q = -9; q <= 9; ++q) {
      for (std::int64_t r = -9; r <= 9; ++r) {
        const std::int64_t pick = random.nextInt(0, 19);
        if (pick < 7) {
          HexTile t = ownedTile({q, r}, raider, random.nextInt(0, 3));
          t.isUnderSiege = random.nextInt(0, 3) == 0;
          put(std::move(t));
        } else if (pick < 8 && withPrey) {
          HexTile t = ownedTile({q, r}, random.nextBool() ? local : "rival", 1);
          t.starterShieldTurns = random.nextInt(0, 2) == 0 ? 2 : 0;
          put(std::move(t));
        } else if (pick < 9) {
          put(ownedTile({q, r}, "raider-horde-2", 1));
        }
      }
    }
    const GameWorldSnapshot start = engine.exportSnapshot(0, 0);
    fortify(raider, AIArchetype::raiderHorde);
    const GameWorldSnapshot fast = engine.exportSnapshot(0, 0);
    engine.restore(start);
    fortifyRaiderPlainly(engine, raider);
    const GameWorldSnapshot plain = engine.exportSnapshot(0, 0);
    EXPECT_EQ(fast.tiles, plain.tiles);
    EXPECT_EQ(fast.players, plain.players);
    // Event ids are drawn afresh; the lines must match.
    const auto lines = [](const GameWorldSnapshot& s) {
      std::vector<std::string> out;
      for (const RegionShardEvent& e : s.shardEventLog) out.push_back(e.message);
      return out;
    };
    EXPECT_EQ(lines(fast), lines(plain));
  }
}

// The raider's distances to its prey are kept from one fortification to the
// next and repaired: over rounds of random changes between them (tiles
// changing hands, shields coming and going, changes that throw half-way,
// restores of an earlier world and of the world as it is, prey leaving and
// coming back) each fortification ends where the plain order does, worked
// out on a twin engine that starts from the same world.
TEST_F(AIRivalFortificationTest, RaiderFortificationKeptAcrossTurnsMatchesThePlainOrder) {
  const std::string raider = "raider-horde-1";
  const std::vector<std::string> owners = {raider, raider, local, "rival", "raider-horde-2", ""};
  SeededRandomSource random(57);
  GameWorldEngine twin(false, 2, clock);
  for (int world = 0; world < 6; ++world) {
    SCOPED_TRACE(world);
    resetWorld();
    addRival(raider, AIArchetype::raiderHorde, 0);
    addRival("raider-horde-2", AIArchetype::raiderHorde, 0);
    addRival("rival", AIArchetype::pragmaticMerchant, 0);
    addPlayer(player(local, 0));
    const auto randomTile = [&](HexCoordinate c) {
      const std::string& owner = owners[static_cast<std::size_t>(random.nextInt(0, 5))];
      HexTile t = owner.empty() ? HexTile::generateWildTile(c) : ownedTile(c, owner, random.nextInt(0, 3));
      t.starterShieldTurns = random.nextInt(0, 4) == 0 ? 2 : 0;
      t.isUnderSiege = random.nextInt(0, 6) == 0;
      return t;
    };
    for (std::int64_t q = -8; q <= 8; ++q) {
      for (std::int64_t r = -8; r <= 8; ++r) put(randomTile({q, r}));
    }
    std::optional<GameWorldSnapshot> earlier;
    for (int round = 0; round < 30; ++round) {
      SCOPED_TRACE(round);
      makeRandomChanges(
          engine, random, {12, 9, 6}, randomTile,
          [](HexTile& t) { t.starterShieldTurns = t.starterShieldTurns > 0 ? 0 : 3; },
          [&](HexTile& t) { t = randomTile(t.coordinate()); });
      if (round % 9 == 4) {
        // Every prey tile leaves for a round, then comes back.
        for (const std::string& prey : {local, std::string("rival")}) {
          for (const HexTile& t : engine.ownedTiles(prey)) put(ownedTile(t.coordinate(), "raider-horde-2", t.lr));
        }
      }
      restoreNowAndThen(engine, random, earlier);
      ASSERT_NO_FATAL_FAILURE(expectFortificationMatchesTwin(engine, twin, raider, AIArchetype::raiderHorde,
                                                             random.nextInt(0, 14), fortifyRaiderPlainly));
    }
  }
}

}  // namespace
}  // namespace tilora::rules_test
