// Cost of asking whether a command would be taken (`checkCommand`: the
// command run on a trial copy of the world) as the world grows, against the
// move rule's const query (`moveIntent`) on the same world, and against
// trying the command on the live world through the dispatcher and putting
// the world back (which rebuilds the tile indexes).
//
// The world: the rule benchmarks' territory world (10 territories of 37
// tiles in a patch of stored wild tiles), at 100k and 1M stored tiles. A
// tile card asks 10 to 30 such checks on every change of the world.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

const std::string local(GameWorldEngine::localPlayerID);
const HexCoordinate claimSource{-1, 2};
const HexCoordinate claimTarget{0, 2};

// One world per size, built once: the 1M world takes seconds to lay out.
GameWorldEngine& world(std::int64_t storedTiles) {
  static std::map<std::int64_t, std::unique_ptr<GameWorldEngine>> worlds;
  auto& slot = worlds[storedTiles];
  if (!slot) {
    slot = bench::makeTerritoryWorld(storedTiles, true);
    slot->withMutableTile(claimSource, [](HexTile& t) { t.lr = 10; });
    GameWorldSnapshot snapshot = slot->exportSnapshot(0, 0);
    snapshot.hasPlacedHomeBase = true;
    slot->restore(snapshot);
  }
  return *slot;
}

const GameAction claim(GameAction::ClaimWildTile{local, claimSource, claimTarget});
// Refused: a market needs more LR on the tile than a 2-LR border tile holds.
const GameAction refusedBuild(GameAction::BuildImprovement{local, {-4, 5}, RegionalImprovement::market});

void BM_MoveIntent(benchmark::State& state) {
  const GameWorldEngine& engine = world(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(engine.moveIntent(claimSource, claimTarget, local));
}
BENCHMARK(BM_MoveIntent)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_CheckAcceptedClaim(benchmark::State& state) {
  const GameWorldEngine& engine = world(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(checkCommand(engine, claim));
}
BENCHMARK(BM_CheckAcceptedClaim)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_CheckRefusedBuild(benchmark::State& state) {
  const GameWorldEngine& engine = world(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(checkCommand(engine, refusedBuild));
}
BENCHMARK(BM_CheckRefusedBuild)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The other way to try a command: apply it to the live world through the
// dispatcher and roll it back at once.
void BM_DispatchAndRollBack(benchmark::State& state) {
  GameWorldEngine& engine = world(state.range(0));
  GameActionDispatcher dispatcher;
  for (auto _ : state) {
    const GameCommandEnvelope envelope = dispatcher.dispatch(claim, engine, local, claimTarget.shardID());
    dispatcher.rollbackAndReconcile(envelope.sequence, engine, false);
  }
}
BENCHMARK(BM_DispatchAndRollBack)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"check claim vs move intent, 100k", "BM_CheckAcceptedClaim/100000", "BM_MoveIntent/100000"},
       {"check claim vs move intent, 1M", "BM_CheckAcceptedClaim/1000000", "BM_MoveIntent/1000000"},
       {"check refused build vs move intent, 1M", "BM_CheckRefusedBuild/1000000", "BM_MoveIntent/1000000"},
       {"check claim, 1M vs 100k", "BM_CheckAcceptedClaim/1000000", "BM_CheckAcceptedClaim/100000", 2.0},
       {"dispatch and roll back vs check, 1M", "BM_DispatchAndRollBack/1000000", "BM_CheckAcceptedClaim/1000000"}});
}
