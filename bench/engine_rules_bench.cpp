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
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

constexpr int playerCount = 10;
constexpr std::int64_t territoryRadius = 3;

const std::string local(GameWorldEngine::localPlayerID);

std::string playerID(int i) { return i == 0 ? local : "player-" + std::to_string(i); }

// Territory centres, eight hexes or more apart, all inside the 1k patch.
const HexCoordinate territoryCenters[playerCount] = {{-4, 2},  {-12, -6}, {-4, -6}, {4, -6}, {12, -6},
                                                     {-12, 2}, {4, 2},    {12, 2},  {-8, 10}, {0, 10}};

// The local claim of every iteration: from the east edge of the local
// territory into the wild tile beyond it.
const HexCoordinate claimSource{-1, 2};
const HexCoordinate claimTarget{0, 2};

std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);

  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
    for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
      engine->setTile(HexTile::generateWildTile({q - side / 2, r - side / 2}));
    }
  }

  for (int i = 0; i < playerCount; ++i) {
    const std::string id = playerID(i);
    const bool computer = i >= 5;
    engine->registerPlayer(PlayerState(id, "Player " + std::to_string(i), "#EC4899", std::nullopt, computer, 20,
                                       territoryCenters[i], true, {}, {}, std::nullopt, 10, std::nullopt, true, 0));
    if (computer) {
      engine->aiFactions().insert_or_assign(
          id, AIFaction(id, "Rival " + std::to_string(i), AIArchetype::ambitiousConqueror, "#EF4444",
                        territoryCenters[i]));
    }
    for (HexCoordinate c : territoryCenters[i].hexesWithin(territoryRadius)) {
      HexTile tile = HexTile::generateWildTile(c);
      tile.ownership = TileOwnership::owned(id);
      tile.isHomeBase = c == territoryCenters[i];
      tile.lr = 2 + (c.q + c.r + 40) % 8;
      engine->setTile(std::move(tile));
    }
  }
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
