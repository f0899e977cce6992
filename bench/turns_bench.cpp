// Cost of the turn clock as the stored map grows: a catch-up of 60 turns
// (`processElapsedTurns`, what the player waits for at start-up) on worlds of
// 2k, 20k and 100k stored tiles, against 60 plain passes over the same map in
// the same run, so the ratio reads "one turn costs this many plain map
// passes". A second benchmark plays 1,000 turns once and reports how many
// tiles the turns add to the stored map.
//
// The world: a square patch of stored wild tiles around the origin, the local
// player and 10 computer factions of the three archetypes with compact
// territories of radius 3 inside it, played 10 turns in so the raiders have
// spawned and the factions have started to move. Only the wild part grows
// with the tile count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

constexpr int factionCount = 11;  // the local player and 10 computer factions
constexpr std::int64_t territoryRadius = 3;
constexpr int warmUpTurns = 10;
constexpr std::int64_t catchUpTurns = 60;

const std::string local(GameWorldEngine::localPlayerID);

// Eight hexes or more apart, all inside the 2k patch.
const HexCoordinate territoryCenters[factionCount] = {{0, 0},    {-16, -12}, {-8, -12}, {0, -12},
                                                      {8, -12},  {16, -12},  {-16, -4}, {-8, -4},
                                                      {8, -4},   {-16, 4},   {8, 4}};
const AIArchetype archetypes[] = {AIArchetype::ambitiousConqueror, AIArchetype::pragmaticMerchant,
                                  AIArchetype::defensiveHermit};

std::string factionID(int i) { return i == 0 ? local : "faction-" + std::to_string(i); }

struct World {
  ManualClock clock{Date(800'000'000)};
  SeededRandomSource ids{11};
  SeededRandomSource rolls{12};
  std::unique_ptr<GameWorldEngine> engine;
  GameWorldSnapshot prepared;  // after the warm-up
};

std::unique_ptr<World> makeWorld(std::int64_t storedTiles) {
  auto world = std::make_unique<World>();
  world->engine = std::make_unique<GameWorldEngine>(false, 2, world->clock);
  GameWorldEngine& engine = *world->engine;
  engine.setIDRandomSource(world->ids);
  SeededRandomSource& rolls = world->rolls;
  engine.combatRollProvider() = [&rolls] { return rolls.nextUnit(); };

  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
      engine.setTile(HexTile::generateWildTile({q - side / 2, r - side / 2}));
    }
  }
  for (int i = 0; i < factionCount; ++i) {
    const std::string id = factionID(i);
    const bool computer = i > 0;
    engine.registerPlayer(PlayerState({.id = id,
                                       .displayName = "Faction " + std::to_string(i),
                                       .factionColorHex = "#EC4899",
                                       .isAI = computer,
                                       .lrBalance = 10,
                                       .homeBaseCoordinate = territoryCenters[i]}));
    if (computer) {
      engine.aiFactions().insert_or_assign(id, AIFaction(id, "Rival " + std::to_string(i), archetypes[i % 3],
                                                         "#EF4444", territoryCenters[i]));
    }
    for (HexCoordinate c : territoryCenters[i].hexesWithin(territoryRadius)) {
      HexTile tile = HexTile::generateWildTile(c);
      tile.ownership = TileOwnership::owned(id);
      tile.isHomeBase = c == territoryCenters[i];
      tile.lr = 2 + (c.q + c.r + 40) % 6;
      engine.setTile(std::move(tile));
    }
  }
  engine.activeQuests() = GameWorldEngine::defaultRegionalQuests();

  GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.currentTurn = 5;  // raiders may spawn from the first turn on
  snapshot.subscribedShards = {territoryCenters[0].shardID()};
  engine.restore(snapshot);
  for (int turn = 0; turn < warmUpTurns; ++turn) {
    world->clock.advance(GameWorldEngine::turnDurationSeconds);
    engine.processTurn();
  }
  world->prepared = engine.exportSnapshot(0, 0);
  return world;
}

// One start-up catch-up per iteration, from the same prepared world.
void BM_CatchUpSixtyTurns(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  GameWorldEngine& engine = *world->engine;
  std::int64_t played = 0;
  std::size_t raiders = 0;
  for (auto _ : state) {
    state.PauseTiming();
    GameWorldSnapshot start = world->prepared;
    start.lastTurnTimestamp = world->clock.now().addingSeconds(-catchUpTurns * GameWorldEngine::turnDurationSeconds);
    engine.restore(start);
    state.ResumeTiming();
    played = engine.processElapsedTurns(world->clock.now());
    benchmark::DoNotOptimize(played);
    state.PauseTiming();
    raiders = engine.activeRaiderFactions().size();
    state.ResumeTiming();
  }
  state.counters["turns"] = static_cast<double>(played);
  state.counters["stored"] = static_cast<double>(engine.tiles().size());
  state.counters["raiders"] = static_cast<double>(raiders);
}
BENCHMARK(BM_CatchUpSixtyTurns)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The baseline: 60 plain passes over the stored map, reading every tile.
void BM_SixtyMapPasses(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  const GameWorldEngine& engine = *world->engine;
  for (auto _ : state) {
    std::int64_t sum = 0;
    for (std::int64_t pass = 0; pass < catchUpTurns; ++pass) {
      for (const HexTile& t : engine.tiles()) sum += t.lr + t.starterShieldTurns;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.counters["stored"] = static_cast<double>(engine.tiles().size());
}
BENCHMARK(BM_SixtyMapPasses)->Arg(2000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// 1,000 turns once on the 20k world: the stored map's growth.
void BM_StoredTileGrowthOverThousandTurns(benchmark::State& state) {
  const auto world = makeWorld(state.range(0));
  GameWorldEngine& engine = *world->engine;
  const auto before = static_cast<double>(engine.tiles().size());
  for (auto _ : state) {
    for (int turn = 0; turn < 1000; ++turn) {
      world->clock.advance(GameWorldEngine::turnDurationSeconds);
      engine.processTurn();
    }
  }
  state.counters["storedBefore"] = before;
  state.counters["storedAfter"] = static_cast<double>(engine.tiles().size());
  state.counters["growth"] = static_cast<double>(engine.tiles().size()) - before;
  state.counters["raiders"] = static_cast<double>(engine.activeRaiderFactions().size());
}
BENCHMARK(BM_StoredTileGrowthOverThousandTurns)->Arg(20000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"turn / plain map pass, 2k tiles", "BM_CatchUpSixtyTurns/2000", "BM_SixtyMapPasses/2000", 0},
       {"turn / plain map pass, 20k tiles", "BM_CatchUpSixtyTurns/20000", "BM_SixtyMapPasses/20000", 0},
       {"turn / plain map pass, 100k tiles", "BM_CatchUpSixtyTurns/100000", "BM_SixtyMapPasses/100000", 0},
       {"catch-up 100k tiles / catch-up 2k tiles", "BM_CatchUpSixtyTurns/100000", "BM_CatchUpSixtyTurns/2000", 0},
       {"stored tiles added over 1,000 turns (20k)", "BM_StoredTileGrowthOverThousandTurns/20000/iterations:1:growth",
        "", 0}});
}
