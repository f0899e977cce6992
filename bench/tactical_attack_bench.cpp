// Cost of one tactical attack through the action table (`dispatch` of
// `launchTacticalAttack`) at 1k, 10k and 100k stored tiles with 10 players,
// against a plain pass over the tiles the attack involves: the target and
// every tile within the attacker's vision radius of it (the source among
// them) and the source's own neighbours.
//
// The world: a square patch of stored tiles around the origin, with 10
// compact territories of radius 3 at fixed places inside it. The local
// player attacks, from the east edge of its territory, a rival tile that
// borders the rival's territory; the roll is fixed, so every iteration
// captures. Only the wild part of the map grows with the tile count, so a
// rule whose cost follows the neighbourhood stays flat and one that scans the
// whole map shows it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

using bench::territoryCenters;

const std::string local(GameWorldEngine::localPlayerID);

const std::string rival = "player-6";

// The local territory's east edge and the rival tile beyond it.
const HexCoordinate attackSource{-1, 2};
const HexCoordinate attackTarget{0, 2};

std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = bench::makeTerritoryWorld(storedTiles, true);
  engine->withMutableTile(attackSource, [](HexTile& t) { t.lr = 10; });
  HexTile target = HexTile::generateWildTile(attackTarget);
  target.ownership = TileOwnership::owned(rival);
  target.lr = 3;
  engine->setTile(std::move(target));
  engine->setDiplomaticRelation(DiplomaticRelation::hostile, local, rival);
  engine->activeQuests() = GameWorldEngine::defaultRegionalQuests();
  engine->combatRollProvider() = [] { return 0.0; };

  GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.subscribedShards = {territoryCenters[0].shardID()};
  engine->restore(snapshot);
  return engine;
}

std::vector<HexCoordinate> involvedCoordinates(const GameWorldEngine& engine) {
  std::set<HexCoordinate> involved;
  for (HexCoordinate c : attackTarget.hexesWithin(engine.effectiveVisionRadius(local))) involved.insert(c);
  for (HexCoordinate c : attackSource.hexesWithin(1)) involved.insert(c);
  return {involved.begin(), involved.end()};
}

// One attack per iteration. Between iterations, with the timer stopped, the
// two tiles, both players and their resources return to their state before
// the attack, so every iteration captures the same tile from the same 10 LR.
void BM_TacticalAttackThroughActionTable(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  const GameAction attack(GameAction::LaunchTacticalAttack{local, attackSource, attackTarget, 1});
  const HexTile sourceBefore = engine->tile(attackSource);
  const HexTile targetBefore = engine->tile(attackTarget);
  const PlayerState attackerBefore = engine->players().at(local);
  const PlayerState defenderBefore = engine->players().at(rival);
  const ResourceBundle attackerResources = engine->resources(local);
  const ResourceBundle defenderResources = engine->resources(rival);
  const auto undo = [&] {
    engine->setTile(sourceBefore);
    engine->setTile(targetBefore);
    engine->registerPlayer(attackerBefore);
    engine->registerPlayer(defenderBefore);
    engine->setPlayerResources(local, attackerResources);
    engine->setPlayerResources(rival, defenderResources);
  };
  // A first attack generates the tiles in sight of the target; the world then
  // stays as it is.
  engine->dispatch(attack);
  undo();
  bool captured = true;
  for (auto _ : state) {
    const std::optional<CombatResolution> resolution = engine->dispatch(attack);
    state.PauseTiming();
    captured = captured && resolution && resolution->attackerWon;
    undo();
    state.ResumeTiming();
  }
  if (!captured) state.SkipWithError("the attack did not capture");
  state.counters["stored"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_TacticalAttackThroughActionTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: every involved tile read once from the map.
void BM_PassOverInvolvedTiles(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  const std::vector<HexCoordinate> involved = involvedCoordinates(*engine);
  for (HexCoordinate c : involved) engine->tile(c);
  for (auto _ : state) {
    std::int64_t total = 0;
    for (HexCoordinate c : involved) {
      if (const HexTile* t = engine->tiles().find(c)) total += t->lr + t->defenseLevel;
    }
    benchmark::DoNotOptimize(total);
  }
  state.counters["tiles"] = static_cast<double>(involved.size());
}
BENCHMARK(BM_PassOverInvolvedTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"attack / involved-tile pass, 1k tiles", "BM_TacticalAttackThroughActionTable/1000",
        "BM_PassOverInvolvedTiles/1000", 0},
       {"attack / involved-tile pass, 10k tiles", "BM_TacticalAttackThroughActionTable/10000",
        "BM_PassOverInvolvedTiles/10000", 0},
       {"attack / involved-tile pass, 100k tiles", "BM_TacticalAttackThroughActionTable/100000",
        "BM_PassOverInvolvedTiles/100000", 0},
       {"attack 100k tiles / attack 1k tiles", "BM_TacticalAttackThroughActionTable/100000",
        "BM_TacticalAttackThroughActionTable/1000", 0}});
}
