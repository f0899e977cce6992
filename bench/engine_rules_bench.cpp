// Cost of the rules as the world grows: the visible map (`discoveredTiles`)
// and a claim through the action table (`dispatch` of `claimWildTile`), at
// 1k, 10k and 100k stored tiles with 10 players.
//
// The world: a square patch of stored tiles around the origin (the explored
// map), with 10 compact territories of radius 3 (37 tiles each) at fixed
// places inside it: the local player's, four other human players' and five
// computer rivals'. Only the wild part of the map grows with the tile count,
// so a rule whose cost follows the territory stays flat and one that scans
// the whole map shows it. The default regional quests are on offer and the
// local shard is followed, as in a live world.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

using bench::territoryCenters;

const std::string local(GameWorldEngine::localPlayerID);


// The local claim of every iteration: from the east edge of the local
// territory into the wild tile beyond it.
const HexCoordinate claimSource{-1, 2};
const HexCoordinate claimTarget{0, 2};

std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = bench::makeTerritoryWorld(storedTiles, true);
  engine->withMutableTile(claimSource, [](HexTile& t) { t.lr = 10; });
  engine->activeQuests() = GameWorldEngine::defaultRegionalQuests();

  // The home base is placed and the local shard followed.
  GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.subscribedShards = {territoryCenters[0].shardID()};
  engine->restore(snapshot);
  return engine;
}

void BM_DiscoveredTiles(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  std::size_t count = engine->discoveredTiles(local).size();  // stores the edge of sight once
  for (auto _ : state) {
    std::vector<HexTile> seen = engine->discoveredTiles(local);
    count = seen.size();
    benchmark::DoNotOptimize(seen.data());
  }
  state.counters["tiles"] = static_cast<double>(count);
  state.counters["stored"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_DiscoveredTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One claim through the action table per iteration. Between iterations, with
// the timer stopped, the two tiles and the local resources return to their
// state before the claim, so every iteration claims the same wild tile from
// the same 10 LR source in a world that is otherwise in its steady state.
void BM_ClaimThroughActionTable(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  const GameAction claim(GameAction::ClaimWildTile{local, claimSource, claimTarget});
  // A first claim generates the tiles around the target and meets the
  // neighbouring rival; the world then stays as it is.
  const HexTile sourceBefore = engine->tile(claimSource);
  const HexTile targetBefore = engine->tile(claimTarget);
  const ResourceBundle resourcesBefore = engine->resources(local);
  engine->dispatch(claim);
  const auto undo = [&] {
    engine->setTile(sourceBefore);
    engine->setTile(targetBefore);
    engine->setPlayerResources(local, resourcesBefore);
  };
  undo();
  for (auto _ : state) {
    engine->dispatch(claim);
    state.PauseTiming();
    undo();
    state.ResumeTiming();
  }
  state.counters["stored"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_ClaimThroughActionTable)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"claim 100k tiles / claim 1k tiles", "BM_ClaimThroughActionTable/100000", "BM_ClaimThroughActionTable/1000",
        0},
       {"discoveredTiles 100k tiles / 1k tiles", "BM_DiscoveredTiles/100000", "BM_DiscoveredTiles/1000", 0}});
}
