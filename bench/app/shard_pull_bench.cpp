// One shard pull of the live world: the 3 x 3 shard neighbourhood (36,864
// tile rows) into a world of 20,000 stored tiles. The rows' decoding and
// conversion, and their comparison with the last pull's records, run on a
// worker; the GUI thread does only the merge (the fingerprints before and
// after, the reconciliation, the widened vision), which the same records
// into an untouched world skip.
//
//   BM_PullWorkerDecodeAndConvert  the worker's part: the tiles reply's JSON
//                                  decoded and every row converted
//   BM_PullWorkerCompareUnchanged  the worker again: the records found equal
//                                  to the last pull's
//   BM_PullGuiMergeChanged         the GUI thread, a pull that changed 3 tiles
//   BM_PullGuiMergeUnchanged       the GUI thread, the same pull again
//   BM_CoreReconcileUnchanged      beside it, the engine's reconciliation of
//                                  that unchanged pull alone
//   BM_SmallPullGuiMerge           the baseline: one shard's corner of 256
//                                  rows, 3 changed, into a 1,000-tile world
//
// Goals: under 50 ms on the GUI thread for the changed pull and under 2 ms
// for the unchanged one (printed as the fraction of the goal), and the
// ratios of both against the small pull of the same run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/viewmodel/sync/pull_merge.hpp"
#include "app/viewmodel/sync/pull_row_conversion.hpp"
#include "bench/bench_ratios.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_transport.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

const std::string local(GameWorldEngine::localPlayerID);
const std::string remote = "player-bench";
// On the prime meridian at a band's latitude the local grid is the
// canonical one, so rows and tiles share coordinates.
const GeoCoordinate anchor{25.75, 0};
const HexCoordinate territoryCenters[] = {{0, 0}, {20, -10}, {-20, 10}, {40, 40}, {-40, -40}};

std::string ownerOf(int i) { return i == 0 ? remote : "rival-" + std::to_string(i); }

std::optional<int> territoryOf(HexCoordinate c) {
  for (int i = 0; i < 5; ++i) {
    if (c.distance(territoryCenters[i]) <= 3) return i;
  }
  return std::nullopt;
}

HexTile tileFor(HexCoordinate c, bool asServer) {
  HexTile tile = HexTile::generateWildTile(c);
  if (auto owner = territoryOf(c)) {
    const std::string id = ownerOf(*owner);
    tile.ownership = TileOwnership::owned(asServer ? id : (id == remote ? local : id));
    tile.lr = 4;
  }
  return tile;
}

PullRowContext context() {
  return PullRowContext{.remotePlayerID = remote, .anchor = anchor, .storedFactionColor = std::nullopt,
                        .localFactionColor = "#22C55E", .now = Date(800'000'000)};
}

SupabasePlayerRow playerRow(int i) {
  const HexCoordinate home = territoryCenters[i];
  return SupabasePlayerRow(ownerOf(i), ownerOf(i), std::nullopt, ownerOf(i), "#3B82F6", false, 10, 0, 0, 0, home.q,
                           home.r, false, 0, {}, std::nullopt, {}, Date(800'000'000));
}

std::string tilesBody(std::int64_t from, std::int64_t to, const std::vector<HexCoordinate>& bumped, int lr) {
  Json rows = Json::array();
  for (std::int64_t q = from; q < to; ++q) {
    for (std::int64_t r = from; r < to; ++r) {
      HexTile tile = tileFor({q, r}, true);
      for (HexCoordinate c : bumped) {
        if (c == HexCoordinate(q, r)) tile.lr = lr;
      }
      rows.push_back(SupabaseHexTileRow(tile).toJson());
    }
  }
  return rows.dump();
}

ConvertedPull convert(const std::string& body) {
  PulledRows rows;
  rows.tiles = supabase_rows::decodeArray<SupabaseHexTileRow>(body);
  for (int i = 0; i < 5; ++i) rows.players.push_back(playerRow(i));
  return convertPulledRows(rows, context());
}

struct World {
  ManualClock clock{Date(800'000'000)};
  std::unique_ptr<GameWorldEngine> engine;
  AuthoritativeFingerprint fingerprint;
  PullMemory memory;
  LastPullMerge last;
  std::int64_t from, to;

  World(std::int64_t storedTiles, std::int64_t from_, std::int64_t to_) : from(from_), to(to_) {
    engine = std::make_unique<GameWorldEngine>(false, 2, clock);
    const auto side = static_cast<std::int64_t>(std::sqrt(static_cast<double>(storedTiles))) + 1;
    std::int64_t placed = 0;
    for (std::int64_t q = 0; q < side && placed < storedTiles; ++q) {
      for (std::int64_t r = 0; r < side && placed < storedTiles; ++r, ++placed) {
        engine->setTile(tileFor({q - side / 2, r - side / 2}, false));
      }
    }
    GameWorldSnapshot snapshot = engine->exportSnapshot(anchor.latitude, anchor.longitude);
    snapshot.hasPlacedHomeBase = true;
    engine->restore(snapshot);
  }

  PullMergeInputs inputs() const {
    PullMergeInputs in;
    in.anchor = anchor;
    in.allowRemovingMissingLocalOwnedTiles = true;
    for (std::int64_t sq = -1; sq <= 1; ++sq) {
      for (std::int64_t sr = -1; sr <= 1; ++sr) in.syncedShards.insert(HexShardID(sq, sr));
    }
    return in;
  }

  // The worker's part of the inputs: the records' serial.
  PullMergeInputs inputsFor(const ConvertedPull& pull) {
    PullMergeInputs in = inputs();
    in.pullSerial = memory.remember(pull);
    return in;
  }
  void merge(ConvertedPull pull, PullMergeInputs in) {
    mergeConvertedPull(*engine, std::move(pull), std::move(in), fingerprint, last);
  }
  void merge(ConvertedPull pull) {
    PullMergeInputs in = inputsFor(pull);
    merge(std::move(pull), std::move(in));
  }
  // A pull ready for the timed merge, its worker part done untimed.
  auto prepared(const ConvertedPull& records) {
    auto pull = std::make_shared<ConvertedPull>(records);
    auto in = std::make_shared<PullMergeInputs>(inputsFor(*pull));
    return [this, pull, in] { merge(std::move(*pull), std::move(*in)); };
  }
};

const std::vector<HexCoordinate> bumped = {{5, 5}, {-7, 2}, {30, -30}};

struct LargePull {
  std::string body = tilesBody(-96, 96, {}, 0);
  ConvertedPull plain = convert(body);
  ConvertedPull changed = convert(tilesBody(-96, 96, bumped, 7));
};

LargePull& largePull() {
  static LargePull pull;
  return pull;
}

// Runs `body` timed by hand too, so the goal fraction is the mean time per
// iteration over the goal.
template <class Body>
void timedAgainstGoal(benchmark::State& state, double goalMilliseconds, Body body) {
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto run = body();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    run();
    total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  if (state.iterations() > 0) {
    state.counters["of_goal"] = total / static_cast<double>(state.iterations()) / goalMilliseconds;
  }
}

void BM_PullWorkerDecodeAndConvert(benchmark::State& state) {
  const std::string& body = largePull().body;
  for (auto _ : state) benchmark::DoNotOptimize(convert(body));
  state.counters["rows"] = 192.0 * 192.0;
}
BENCHMARK(BM_PullWorkerDecodeAndConvert)->Unit(benchmark::kMillisecond);

void BM_PullWorkerCompareUnchanged(benchmark::State& state) {
  PullMemory memory;
  memory.remember(largePull().plain);
  for (auto _ : state) benchmark::DoNotOptimize(memory.remember(largePull().plain));
}
BENCHMARK(BM_PullWorkerCompareUnchanged)->Unit(benchmark::kMillisecond);

void BM_PullGuiMergeChanged(benchmark::State& state) {
  World world(20000, -96, 96);
  world.merge(largePull().plain);
  world.merge(largePull().plain);
  bool flip = false;
  timedAgainstGoal(state, 50, [&] {
    flip = !flip;
    return world.prepared(flip ? largePull().changed : largePull().plain);
  });
  state.counters["tiles"] = static_cast<double>(world.engine->tiles().size());
}
BENCHMARK(BM_PullGuiMergeChanged)->Unit(benchmark::kMillisecond);

void BM_PullGuiMergeUnchanged(benchmark::State& state) {
  World world(20000, -96, 96);
  world.merge(largePull().plain);
  world.merge(largePull().plain);
  timedAgainstGoal(state, 2, [&] {
    return world.prepared(largePull().plain);
  });
}
BENCHMARK(BM_PullGuiMergeUnchanged)->Unit(benchmark::kMillisecond);

void BM_CoreReconcileUnchanged(benchmark::State& state) {
  World world(20000, -96, 96);
  world.merge(largePull().plain);
  world.merge(largePull().plain);
  GameWorldEngine::AuthoritativeShardState remote;
  remote.remoteTiles = largePull().plain.tiles;
  remote.remotePlayers = largePull().plain.players;
  remote.allowRemovingMissingLocalOwnedTiles = true;
  world.engine->reconcileAuthoritativeShardState(remote);
  for (auto _ : state) {
    state.PauseTiming();
    state.ResumeTiming();
    world.engine->reconcileAuthoritativeShardState(remote);
  }
}
BENCHMARK(BM_CoreReconcileUnchanged)->Unit(benchmark::kMillisecond);

void BM_SmallPullGuiMerge(benchmark::State& state) {
  static const ConvertedPull plain = convert(tilesBody(-8, 8, {}, 0));
  static const ConvertedPull changed = convert(tilesBody(-8, 8, {{5, 5}, {-7, 2}, {1, 1}}, 7));
  World world(1000, -8, 8);
  world.merge(plain);
  world.merge(plain);
  bool flip = false;
  timedAgainstGoal(state, 50, [&] {
    flip = !flip;
    return world.prepared(flip ? changed : plain);
  });
}
BENCHMARK(BM_SmallPullGuiMerge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"GUI merge, changed pull: share of the 50 ms goal", "BM_PullGuiMergeChanged:of_goal", "", 1.0},
       {"GUI merge, unchanged pull: share of the 2 ms goal", "BM_PullGuiMergeUnchanged:of_goal", "", 1.0},
       {"changed pull / small pull (GUI thread)", "BM_PullGuiMergeChanged", "BM_SmallPullGuiMerge", 0},
       {"unchanged pull / small pull (GUI thread)", "BM_PullGuiMergeUnchanged", "BM_SmallPullGuiMerge", 0},
       {"worker decode and convert / small pull (GUI)", "BM_PullWorkerDecodeAndConvert", "BM_SmallPullGuiMerge", 0},
       {"worker comparison, unchanged / small pull (GUI)", "BM_PullWorkerCompareUnchanged", "BM_SmallPullGuiMerge", 0},
       {"GUI unchanged merge / core reconcile unchanged", "BM_PullGuiMergeUnchanged", "BM_CoreReconcileUnchanged",
        0}});
}
