// Cost of merging the server's state of a 3 x 3 shard neighbourhood (36,864
// tiles) into a world of 20,000 stored tiles: once with every tile changed
// on the server (a full merge); once as the first repeat of that pull, which
// compares every tile, finds the world settled and remembers so; and as the
// same pull repeated after that, which the pull's fingerprint and the
// world's version let skip straight to the relations and the turn clock.
//
// The world: a patch of 20k wild tiles around the origin with a local
// territory and four rival territories of radius 3. The server's pull holds
// every coordinate of the nine shards, with the same owners, and every tile
// tended one turn later than the local copy (so the first merge rewrites
// them all).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/engine/game_world_engine.hpp"

namespace {

using namespace tilora;

const std::string local(GameWorldEngine::localPlayerID);

constexpr std::int64_t storedTiles = 20000;
const HexCoordinate territoryCenters[] = {{0, 0}, {20, -10}, {-20, 10}, {40, 40}, {-40, -40}};

std::string ownerOf(int i) { return i == 0 ? local : "rival-" + std::to_string(i); }

std::optional<std::string> territoryOwner(HexCoordinate c) {
  for (int i = 0; i < 5; ++i) {
    if (c.distance(territoryCenters[i]) <= 3) return ownerOf(i);
  }
  return std::nullopt;
}

PlayerState playerRecord(const std::string& id, HexCoordinate home) {
  return PlayerState(
      {.id = id, .displayName = id, .factionColorHex = "#22C55E", .lrBalance = 10, .homeBaseCoordinate = home});
}

HexTile worldTile(HexCoordinate c) {
  HexTile tile = HexTile::generateWildTile(c);
  if (auto owner = territoryOwner(c)) {
    tile.ownership = TileOwnership::owned(*owner);
    tile.lr = 4;
  }
  return tile;
}

struct Fixture {
  ManualClock clock{Date(800'000'000)};
  std::unique_ptr<GameWorldEngine> engine;
  GameWorldSnapshot base;
  GameWorldEngine::AuthoritativeShardState remote;

  Fixture() {
    engine = std::make_unique<GameWorldEngine>(false, 2, clock);
    const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
    std::int64_t placed = 0;
    for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
      for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
        engine->setTile(worldTile({q - side / 2, r - side / 2}));
      }
    }
    for (int i = 0; i < 5; ++i) engine->registerPlayer(playerRecord(ownerOf(i), territoryCenters[i]));
    GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
    snapshot.hasPlacedHomeBase = true;
    engine->restore(snapshot);
    base = engine->exportSnapshot(0, 0);

    // Shards (-1..1, -1..1) cover q and r from -96 to 95.
    for (std::int64_t q = -96; q < 96; ++q) {
      for (std::int64_t r = -96; r < 96; ++r) {
        HexTile tile = worldTile({q, r});
        tile.lastTendedTurn = 1;
        remote.remoteTiles.push_back(std::move(tile));
      }
    }
    for (int i = 0; i < 5; ++i) remote.remotePlayers.push_back(playerRecord(ownerOf(i), territoryCenters[i]));
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ReconcileFullMerge(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.engine->restore(f.base);
    state.ResumeTiming();
    f.engine->reconcileAuthoritativeShardState(f.remote);
  }
  state.counters["tiles"] = static_cast<double>(f.engine->tiles().size());
}
BENCHMARK(BM_ReconcileFullMerge)->Unit(benchmark::kMillisecond);

void BM_ReconcileFirstRepeat(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.engine->restore(f.base);
    f.engine->reconcileAuthoritativeShardState(f.remote);
    state.ResumeTiming();
    f.engine->reconcileAuthoritativeShardState(f.remote);
  }
  state.counters["tiles"] = static_cast<double>(f.engine->tiles().size());
}
BENCHMARK(BM_ReconcileFirstRepeat)->Unit(benchmark::kMillisecond);

void BM_ReconcileUnchanged(benchmark::State& state) {
  Fixture& f = fixture();
  f.engine->restore(f.base);
  f.engine->reconcileAuthoritativeShardState(f.remote);
  f.engine->reconcileAuthoritativeShardState(f.remote);  // settles
  for (auto _ : state) {
    state.PauseTiming();
    // The same pausing as the full merge, so both carry the same overhead.
    state.ResumeTiming();
    f.engine->reconcileAuthoritativeShardState(f.remote);
  }
  state.counters["tiles"] = static_cast<double>(f.engine->tiles().size());
}
BENCHMARK(BM_ReconcileUnchanged)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"unchanged pull / full merge (9 shards into 20k tiles)", "BM_ReconcileUnchanged", "BM_ReconcileFullMerge",
        0.1},
       {"first repeat (settling) / full merge", "BM_ReconcileFirstRepeat", "BM_ReconcileFullMerge", 0}});
}
