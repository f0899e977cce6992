// Cost of the economy's per-turn and per-command work as the world grows:
// one turn's reserve income for 10 players (`creditTickLRIncome`) and the
// quest measuring that follows a command (`evaluateQuests`), at 1k, 10k and
// 100k stored tiles.
//
// The world: a square patch of stored wild tiles around the origin with 10
// territories of radius 3 (37 tiles each, one market on each) inside it;
// only the wild part grows with the tile count. Each rule is set against a
// plain pass over the same owned tiles through the owner index (look each
// tile up once, read its power): the least any rule that visits every owned
// tile can cost. The ratio is the cost per owned tile against that limit; a
// rule that scanned the whole map would see it grow with the tile count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/territory_world.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

constexpr int playerCount = bench::territoryPlayerCount;
using bench::territoryCenters;

const std::string local(GameWorldEngine::localPlayerID);

std::string playerID(int i) { return bench::territoryPlayerID(i); }

std::unique_ptr<GameWorldEngine> makeWorld(std::int64_t storedTiles) {
  auto engine = bench::makeTerritoryWorld(storedTiles, false);
  for (int i = 0; i < playerCount; ++i) {
    const HexCoordinate marketAt(territoryCenters[i].q + 1, territoryCenters[i].r);
    engine->withMutableTile(marketAt, [](HexTile& t) { t.improvement = RegionalImprovement::market; });
  }
  engine->activeQuests() = GameWorldEngine::defaultRegionalQuests();
  GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  snapshot.hasPlacedHomeBase = true;
  snapshot.subscribedShards = {territoryCenters[0].shardID()};
  engine->restore(snapshot);
  return engine;
}

// The owned coordinates of the players, as the owner index holds them.
std::vector<std::vector<HexCoordinate>> ownedCoordinates(const GameWorldEngine& engine, int players) {
  std::vector<std::vector<HexCoordinate>> out;
  for (int i = 0; i < players; ++i) {
    std::vector<HexCoordinate> coordinates;
    for (const HexTile& t : engine.ownedTiles(playerID(i))) coordinates.push_back(t.coordinate());
    out.push_back(std::move(coordinates));
  }
  return out;
}

void ownerIndexPass(benchmark::State& state, int players) {
  const auto engine = makeWorld(state.range(0));
  const auto owned = ownedCoordinates(*engine, players);
  const TileMap& tiles = engine->tiles();
  std::size_t count = 0;
  for (auto _ : state) {
    std::int64_t sum = 0;
    count = 0;
    for (const auto& coordinates : owned) {
      for (HexCoordinate c : coordinates) {
        sum += tiles.find(c)->lr;
        ++count;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["owned"] = static_cast<double>(count);
}

// The baseline of the turn's income: every owned tile of the 10 players.
void BM_OwnerIndexPassAllPlayers(benchmark::State& state) { ownerIndexPass(state, playerCount); }
BENCHMARK(BM_OwnerIndexPassAllPlayers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The baseline of one command's quest measuring: the local player's tiles.
void BM_OwnerIndexPassLocal(benchmark::State& state) { ownerIndexPass(state, 1); }
BENCHMARK(BM_OwnerIndexPassLocal)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One turn's passive credit for all 10 players. The reserves reach their
// vault caps after a few iterations and stay there, as in a long session.
void BM_ReserveIncomeAllPlayers(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  std::int64_t credited = 0;
  for (auto _ : state) {
    for (int i = 0; i < playerCount; ++i) credited += engine->creditTickLRIncome(playerID(i)).creditedLR;
    benchmark::DoNotOptimize(credited);
  }
  state.counters["stored"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_ReserveIncomeAllPlayers)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The measuring after one command of the local player; the quests that
// complete in the first call stay completed, so later calls are the steady
// state of a session.
void BM_EvaluateQuestsLocal(benchmark::State& state) {
  const auto engine = makeWorld(state.range(0));
  engine->evaluateQuests(local);
  for (auto _ : state) {
    engine->evaluateQuests(local);
    benchmark::DoNotOptimize(engine->activeQuests().data());
  }
  state.counters["stored"] = static_cast<double>(engine->tiles().size());
}
BENCHMARK(BM_EvaluateQuestsLocal)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

static std::string joined(std::string_view head, const std::string& tail) {
  std::string out(head);
  out.append(tail);
  return out;
}

int main(int argc, char** argv) {
  using tilora::bench::Ratio;
  std::vector<Ratio> ratios;
  for (const char* size : {"1000", "10000", "100000"}) {
    const std::string n(size);
    ratios.push_back({joined("income per owned tile / index pass, ", n), joined("BM_ReserveIncomeAllPlayers/", n),
                      joined("BM_OwnerIndexPassAllPlayers/", n), 0});
    ratios.push_back({joined("quests per owned tile / index pass, ", n), joined("BM_EvaluateQuestsLocal/", n),
                      joined("BM_OwnerIndexPassLocal/", n), 0});
  }
  ratios.push_back(
      {"income 100k tiles / 1k tiles", "BM_ReserveIncomeAllPlayers/100000", "BM_ReserveIncomeAllPlayers/1000", 2.0});
  ratios.push_back(
      {"quests 100k tiles / 1k tiles", "BM_EvaluateQuestsLocal/100000", "BM_EvaluateQuestsLocal/1000", 2.0});
  return tilora::bench::runWithRatios(argc, argv, ratios);
}
