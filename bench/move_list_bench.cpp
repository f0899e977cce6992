// Cost of the move list (`actionableTacticalMoves`), which weighs every
// neighbour of every own tile by the move rule's own intent, against the
// plain look at those neighbours that any such list needs, at 1k, 10k and
// 100k stored tiles with the local territory of 37 tiles among them.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

const std::string local(GameWorldEngine::localPlayerID);

std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = bench::makeTerritoryWorld(storedTiles, true);
  // A rival at war two hexes off and an archer on the border facing it, so
  // a shot is weighed as well as the moves.
  engine->setDiplomaticRelation(DiplomaticRelation::hostile, local, bench::territoryPlayerID(5));
  engine->withMutableTile(HexCoordinate(-7, 2),
                          [](HexTile& t) { t.combatUnit = CombatUnitState(CombatUnitType::archer, 2); });
  return engine;
}

void BM_MoveList(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  const GameWorldEngine& reading = *engine;
  std::size_t entries = 0;
  for (auto _ : state) {
    std::vector<ActionableMoveDescriptor> moves = reading.actionableTacticalMoves(local);
    entries = moves.size();
    benchmark::DoNotOptimize(moves.data());
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_MoveList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline: every own tile and its six neighbours read once.
void BM_OwnNeighbourScan(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  const GameWorldEngine& reading = *engine;
  for (auto _ : state) {
    std::int64_t total = 0;
    for (const HexTile& own : reading.ownedTiles(local)) {
      for (HexCoordinate n : own.coordinate().neighbors()) total += reading.tile(n).lr;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_OwnNeighbourScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"move list / neighbour scan, 10k tiles", "BM_MoveList/10000", "BM_OwnNeighbourScan/10000", 0},
       {"move list 100k tiles / 1k tiles", "BM_MoveList/100000", "BM_MoveList/1000", 0}});
}
