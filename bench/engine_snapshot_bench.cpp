// Cost of the world snapshot: export and restore (the command dispatcher does
// both around every command), the per-player tile query, the JSON save form,
// and the memory of snapshots kept in flight. A plain ordered map copy of the
// tiles is the baseline an export is measured against.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "bench/live_bytes.hpp"
#include "core/engine/game_world_engine.hpp"


namespace {

using namespace tilora;

constexpr int playerCount = 10;

std::string playerID(std::int64_t i) {
  if (i == 0) return std::string(GameWorldEngine::localPlayerID);
  std::string id = "player-";
  id.append(std::to_string(i));
  return id;
}

// A square-ish patch of tiles, a third of them owned by 10 players.
void populate(GameWorldEngine& engine, std::int64_t count) {
  for (std::int64_t i = 0; i < playerCount; ++i) {
    engine.registerPlayer(PlayerState({.id = playerID(i),
                                       .displayName = "Player " + std::to_string(i),
                                       .factionColorHex = "#EC4899",
                                       .isAI = i != 0,
                                       .lrBalance = 5}));
    engine.setPlayerResources(playerID(i), ResourceBundle(i, 1, 2));
  }
  const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(count))) + 1;
  std::int64_t placed = 0;
  for (std::int64_t q = 0; q < side && placed < count; ++q) {
    for (std::int64_t r = 0; r < side && placed < count; ++r, ++placed) {
      HexTile tile = HexTile::generateWildTile({q - side / 2, r - side / 2});
      if ((q + r) % 3 == 0) {
        tile.ownership = TileOwnership::owned(playerID((q * 7 + r) % playerCount));
        tile.lr = 1 + (q + r) % 9;
      }
      engine.setTile(std::move(tile));
    }
  }
}

std::unique_ptr<GameWorldEngine> makeEngine(std::int64_t count) {
  auto engine = std::make_unique<GameWorldEngine>(false, 2);
  populate(*engine, count);
  return engine;
}

void BM_Export(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  for (auto _ : state) {
    GameWorldSnapshot snapshot = engine->exportSnapshot(37.7749, -122.4194);
    benchmark::DoNotOptimize(snapshot);
  }
}
BENCHMARK(BM_Export)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PlainTileMapCopy(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  std::map<HexCoordinate, HexTile> plain;
  for (const HexTile& tile : engine->tiles()) plain.emplace(tile.coordinate(), tile);
  for (auto _ : state) {
    auto copy = plain;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_PlainTileMapCopy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The rollback of a command that changed one tile.
void BM_RestoreAfterOneChange(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  const GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  const HexCoordinate changed = engine->ownedTiles("player-3").front().coordinate();
  for (auto _ : state) {
    engine->withMutableTile(changed, [](HexTile& t) { t.ownership = TileOwnership::owned("player-4"); });
    engine->restore(snapshot);
  }
}
BENCHMARK(BM_RestoreAfterOneChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Restoring the snapshot of another world: the owner index is rebuilt.
void BM_RestoreForeignWorld(benchmark::State& state) {
  const auto source = makeEngine(state.range(0));
  const GameWorldSnapshot snapshot = source->exportSnapshot(0, 0);
  GameWorldEngine target(false, 2);
  for (auto _ : state) {
    target.restore(GameWorldSnapshot{});
    target.restore(snapshot);
  }
}
BENCHMARK(BM_RestoreForeignWorld)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_OwnedTiles(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  for (auto _ : state) {
    auto owned = engine->ownedTiles("player-3");
    benchmark::DoNotOptimize(owned);
  }
  state.counters["tiles"] = static_cast<double>(engine->ownedTiles("player-3").size());
}
BENCHMARK(BM_OwnedTiles)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SnapshotEncode(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  const GameWorldSnapshot snapshot = engine->exportSnapshot(0, 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = json::dump(snapshot.toJson());
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["bytesPerTile"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_SnapshotEncode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotDecode(benchmark::State& state) {
  const auto engine = makeEngine(state.range(0));
  const std::string text = json::dump(engine->exportSnapshot(0, 0).toJson());
  for (auto _ : state) {
    GameWorldSnapshot read = GameWorldSnapshot::fromJson(json::parse(text));
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
  state.counters["bytesPerTile"] = static_cast<double>(text.size()) / static_cast<double>(state.range(0));
}
BENCHMARK(BM_SnapshotDecode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Memory of 32 exports, each followed by one changed tile, against one world.
void BM_MemoryOf32Exports(benchmark::State& state) {
  for (auto _ : state) {
    const std::int64_t before = tilora::bench::liveBytes.load();
    auto engine = makeEngine(state.range(0));
    const std::int64_t worldBytes = tilora::bench::liveBytes.load() - before;
    const std::vector<HexCoordinate> cells = engine->tiles().sortedCoordinates();
    std::vector<GameWorldSnapshot> pending;
    pending.reserve(32);
    const std::int64_t exportsStart = tilora::bench::liveBytes.load();
    for (std::size_t k = 0; k < 32; ++k) {
      pending.push_back(engine->exportSnapshot(0, 0));
      engine->withMutableTile(cells[(k * 7919) % cells.size()], [](HexTile& t) { t.lr += 1; });
    }
    const std::int64_t exportsBytes = tilora::bench::liveBytes.load() - exportsStart;
    state.counters["worldMB"] = static_cast<double>(worldBytes) / 1e6;
    state.counters["exportsMB"] = static_cast<double>(exportsBytes) / 1e6;
    state.counters["exportsPerWorld"] = static_cast<double>(exportsBytes) / static_cast<double>(worldBytes);
  }
}
BENCHMARK(BM_MemoryOf32Exports)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"export 100k tiles / export 1k tiles", "BM_Export/100000", "BM_Export/1000", 10.0},
       {"plain map copy 100k / export 100k", "BM_PlainTileMapCopy/100000", "BM_Export/100000", 0},
       {"owned tiles 100k / owned tiles 1k", "BM_OwnedTiles/100000", "BM_OwnedTiles/1000", 0},
       {"32 exports / one world, 100k tiles", "BM_MemoryOf32Exports/100000/iterations:1:exportsPerWorld", "", 1.5},
       // A tiny world is mostly one block, which every changed export copies.
       {"32 exports / one world, 1k tiles", "BM_MemoryOf32Exports/1000/iterations:1:exportsPerWorld", "", 0}});
}
