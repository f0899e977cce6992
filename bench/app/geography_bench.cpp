// The map geography: reading one 1-degree area from the shoreline, river and
// border files (cold: read and built; warm: from the loader's cache),
// classifying the 1,000 tiles of a new home area around one point (the work
// that runs on the classifier's worker: the map image, the samples and the
// decisions; goal: under 100 ms), and what one loaded area holds in memory
// (goal: under 64 MB resident). The goals print as shares of their budget;
// a warm area should cost a tiny fraction of a cold one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "app/services/geography/geography_loader.hpp"
#include "app/services/geography/map_geography_classifier.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

// Stockholm: a coast of skerries, among the densest areas of the data.
constexpr GeoCoordinate kHome{59.3293, 18.0686};

// Runs everything at once on the calling thread: the delay is skipped and
// the worker's part runs inline, so the time is the work itself.
class InlineRunner final : public GeographyTaskRunner {
 public:
  std::vector<std::function<void()>> timers;
  Token after(double, std::function<void()> fire) override {
    timers.push_back(std::move(fire));
    return timers.size();
  }
  void cancel(Token) override {}
  void offThread(std::function<void()> work) override { work(); }
  void onOwnerThread(std::function<void()> fire) override { fire(); }
  double uptimeSeconds() const override { return 0; }
  void fireAll() {
    auto due = std::move(timers);
    timers.clear();
    for (auto& fire : due) fire();
  }
};

double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void BM_AreaCold(benchmark::State& state) {
  ShoreDataReader reader(GeographyDataFiles::installed());
  if (!reader.isAvailable()) return state.SkipWithError("no geography data installed");
  const GeoTileKey key = GeoTileKey::containing(kHome);
  std::size_t points = 0;
  for (auto _ : state) {
    const auto tile = reader.readTile(key);
    benchmark::DoNotOptimize(tile.get());
    points = 0;
    for (const GeoLine& line : tile->shorelines()) points += line.points.size();
  }
  state.counters["shorePoints"] = static_cast<double>(points);
}

void BM_AreaWarm(benchmark::State& state) {
  GeographyLoader loader;
  if (!loader.isAvailable()) return state.SkipWithError("no geography data installed");
  const GeoTileKey key = GeoTileKey::containing(kHome);
  loader.tile(key);
  for (auto _ : state) benchmark::DoNotOptimize(loader.tile(key).get());
}

void BM_OpenData(benchmark::State& state) {
  for (auto _ : state) {
    ShoreDataReader reader(GeographyDataFiles::installed());
    benchmark::DoNotOptimize(reader.isAvailable());
  }
}

std::vector<HexCoordinate> homeArea() {
  std::vector<HexCoordinate> tiles = HexCoordinate(0, 0).hexesWithin(18);
  tiles.resize(1000);
  return tiles;
}

// Each round starts from nothing decided and no cached map image; with
// argument 1 the area is read afresh too (a home area never visited).
void BM_Classify1000Tiles(benchmark::State& state) {
  auto shared = std::make_unique<GeographyLoader>();
  if (!shared->isAvailable()) return state.SkipWithError("no geography data installed");
  const bool coldArea = state.range(0) == 1;
  const std::vector<HexCoordinate> tiles = homeArea();
  double seconds = 0;
  std::size_t decided = 0;
  for (auto _ : state) {
    if (coldArea) {
      state.PauseTiming();
      shared = std::make_unique<GeographyLoader>();
      shared->isAvailable();
      state.ResumeTiming();
    }
    GeographyLoader& loader = *shared;
    InMemoryPreferenceStore prefs;
    auto runner = std::make_unique<InlineRunner>();
    InlineRunner& inline_ = *runner;
    MapGeographyClassifier::Parts parts;
    parts.snapshots = std::make_unique<GeographySnapshotRenderer>(loader);
    parts.runner = std::move(runner);
    MapGeographyClassifier classifier(prefs, std::move(parts));
    const auto start = std::chrono::steady_clock::now();
    classifier.classifyHexes(tiles, kHome, [&](const ResolvedBiomes& biomes) {
      decided = biomes.size();
    });
    inline_.fireAll();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    inline_.timers.clear();  // the pending save
  }
  state.counters["tiles"] = static_cast<double>(decided);
  state.counters["ofBudget"] = seconds / static_cast<double>(state.iterations()) / 0.100;
}

// One area read into a fresh loader, and its map image: what stays resident.
void BM_AreaMemory(benchmark::State& state) {
  double bytes = 0;
  double held = 0;
  for (auto _ : state) {
    const double before = residentBytes();
    GeographyLoader loader;
    if (!loader.isAvailable()) return state.SkipWithError("no geography data installed");
    const auto tile = loader.tile(GeoTileKey::containing(kHome));
    GeographySnapshotRenderer renderer(loader);
    const auto image = renderer.snapshot(SnapshotFrame(kHome, 680, 192));
    benchmark::DoNotOptimize(image->constBits());
    bytes = std::max(bytes, residentBytes() - before);
    held = static_cast<double>(tile->memoryBytes());
  }
  state.counters["residentMB"] = bytes / (1024.0 * 1024.0);
  state.counters["tileMB"] = held / (1024.0 * 1024.0);
  state.counters["ofBudget"] = bytes / (64.0 * 1024 * 1024);
}

// First, while the process has allocated little, so the resident growth is
// this area's.
BENCHMARK(BM_AreaMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AreaCold)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AreaWarm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Classify1000Tiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(argc, argv,
                                      {{"area warm vs cold", "BM_AreaWarm", "BM_AreaCold", 0.01},
                                       {"1,000 tiles classified, share of 100 ms", "BM_Classify1000Tiles/0:ofBudget", "", 1.0},
                                       {"... area read afresh, share of 100 ms", "BM_Classify1000Tiles/1:ofBudget", "", 1.0},
                                       {"one area resident, share of 64 MB", "BM_AreaMemory/iterations:1:ofBudget", "", 1.0}});
}
