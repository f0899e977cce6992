// The read-only twins of the look-ups the interface makes while drawing and
// previewing: on a fresh and on a played world each must leave the world
// exactly as it was, and answer what its storing twin answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/support/seeded_play.hpp"

namespace tilora {
namespace {


std::string worldText(const GameWorldEngine& engine) { return engine.exportSnapshot(0, 0).toJson().dump(); }

// One pass over the queries: only the read-only twins, or each read-only
// twin followed by its storing twin, whose answers must agree.
struct Sweep {
  GameWorldEngine& engine;
  bool withStoringTwins;

  template <class Query>
  void operator()(const std::string& name, Query query) {
    const GameWorldEngine& view = engine;
    const std::uint64_t revision = engine.revision();
    const auto readOnly = query(view);
    EXPECT_EQ(engine.revision(), revision) << name;
    if (!withStoringTwins) return;
    const auto storing = query(engine);
    EXPECT_TRUE(readOnly == storing) << name << " answers unlike its storing twin";
  }
};

// Every read-only query, aimed at the territory of both sides and at the
// unstored tiles around it.
void sweepEveryQuery(Sweep& check) {
  GameWorldEngine& engine = check.engine;
  std::vector<std::string> factions{seeded_play::local};
  for (const auto& [id, record] : engine.players()) {
    if (id != seeded_play::local) factions.push_back(id);
  }
  const Date now = engine.clock().now();
  for (const std::string& who : factions) {
    check("discoveredTiles " + who, [&](auto& e) { return e.discoveredTiles(who); });
    check("discoveredTiles wide " + who, [&](auto& e) { return e.discoveredTiles(who, 4); });
    check("actionableTacticalMoves " + who, [&](auto& e) { return e.actionableTacticalMoves(who); });
    check("perMinuteLRRate " + who, [&](auto& e) { return e.perMinuteLRRate(who); });
    check("turnLRIncome " + who, [&](auto& e) { return e.turnLRIncome(who); });
    check("hourlyLRIncome " + who, [&](auto& e) { return e.hourlyLRIncome(who); });
    check("effectivePerMinuteLRRate " + who, [&](auto& e) { return e.effectivePerMinuteLRRate(who, now); });
    check("maxReserveLRCapacity " + who, [&](auto& e) { return e.maxReserveLRCapacity(who); });

    for (const HexTile& owned : engine.ownedTiles(who)) {
      const HexCoordinate at = owned.coordinate();
      const std::string where = " " + who + " " + at.description();
      check("effectiveDefense" + where, [&](auto& e) { return e.effectiveDefense(owned); });
      check("neighborDefenseBreakdown" + where, [&](auto& e) { return e.neighborDefenseBreakdown(owned); });
      check("marketNeighborIncome" + where, [&](auto& e) { return e.marketNeighborIncome(owned); });
      for (RangedAttackKind kind : {RangedAttackKind::archerVolley, RangedAttackKind::mortar,
                                    RangedAttackKind::directionalBeam, RangedAttackKind::directionalBeamExplode}) {
        check("validRangedTargets" + where, [&](auto& e) { return e.validRangedTargets(at, kind, who); });
      }
      for (HexCoordinate n : at.hexesWithin(2)) {
        const std::string pair = where + " to " + n.description();
        check("tile" + pair, [&](auto& e) { return e.tile(n); });
        check("maxTileLRCapacity" + pair, [&](auto& e) { return e.maxTileLRCapacity(n, std::nullopt); });
        check("maxTileLRCapacity for" + pair, [&](auto& e) { return e.maxTileLRCapacity(n, who); });
        check("calculateCombatOdds" + pair, [&](auto& e) { return e.calculateCombatOdds(at, n, std::nullopt); });
        check("calculateCombatOdds 1 LR" + pair, [&](auto& e) { return e.calculateCombatOdds(at, n, 1); });
      }
    }
  }
}

// The read-only pass first, with the world compared byte for byte before and
// after it; then the pass against the storing twins.
void checkEveryQuery(GameWorldEngine& engine) {
  const std::string before = worldText(engine);
  Sweep readOnly{engine, false};
  sweepEveryQuery(readOnly);
  EXPECT_EQ(worldText(engine), before) << "a read-only query changed the world";
  Sweep twins{engine, true};
  sweepEveryQuery(twins);
}

TEST(ReadOnlyQueriesTest, FreshWorld) {
  ManualClock clock{Date(800'000'000)};
  GameWorldEngine engine(false, 2, clock);
  seeded_play::setUpSoloWorld(engine, clock);
  const std::size_t storedBefore = engine.tiles().size();
  checkEveryQuery(engine);
  // The storing twins did meet missing tiles, so the read-only ones had to
  // generate without storing.
  EXPECT_GT(engine.tiles().size(), storedBefore);
}

TEST(ReadOnlyQueriesTest, PlayedWorld) {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids(11);
  SeededRandomSource rolls(12);
  SeededRandomSource commands(13);
  GameWorldEngine engine(false, 2, clock);
  engine.setIDRandomSource(ids);
  engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };
  seeded_play::setUpSoloWorld(engine, clock);
  for (int i = 0; i < 120; ++i) {
    if (const std::optional<GameAction> action = seeded_play::randomCommand(engine, commands)) {
      try {
        engine.dispatch(*action);
      } catch (const GameEngineError&) {
        // Refusals are part of play.
      }
    }
    if (i % 10 == 9) {
      clock.advance(60.0);
      engine.processElapsedTurns(clock.now());
    }
  }
  // A market and a besieged tile make the income and defence look-ups read
  // their neighbours.
  const std::vector<HexTile> owned = engine.ownedTiles(seeded_play::local);
  ASSERT_FALSE(owned.empty());
  engine.withMutableTile(owned.front().coordinate(), [](HexTile& t) { t.improvement = RegionalImprovement::market; });
  engine.withMutableTile(owned.back().coordinate(), [](HexTile& t) { t.isUnderSiege = true; });
  checkEveryQuery(engine);
}

TEST(ReadOnlyQueriesTest, MissingTileIsGeneratedButNotStored) {
  ManualClock clock{Date(800'000'000)};
  GameWorldEngine engine(false, 2, clock);
  const GameWorldEngine& view = engine;
  const HexCoordinate far(300, -120);
  EXPECT_EQ(view.tile(far), HexTile::generateWildTile(far));
  EXPECT_EQ(view.maxTileLRCapacity(far, std::nullopt), HexTile::generateWildTile(far).maxTileLRCapacity());
  EXPECT_EQ(engine.tiles().find(far), nullptr);
}

}  // namespace
}  // namespace tilora
