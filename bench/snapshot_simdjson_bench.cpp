// The world snapshot's streaming decode against simdjson's DOM parse of the
// same text, the fastest general parser at hand: the decode builds the whole
// world (tiles in their map, players, the repairs of a stored world), the
// parse only its tree, so the ratio says how far the decode is from reading
// the bytes at all. Both run on the normal allocator in one run; the parser
// is reused between iterations, as simdjson is meant to be.
#include <simdjson.h>

#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "bench/bench_ratios.hpp"
#include "bench/snapshot_world.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/stored_value_repairs.hpp"
#include "core/engine/game_world_snapshot.hpp"

namespace {

using namespace tilora;

const std::string& snapshotText(std::int64_t tiles) {
  static std::map<std::int64_t, std::string> cache;
  std::string& text = cache[tiles];
  if (text.empty()) text = json::encodeText(bench::makeSnapshotWorld(tiles)->exportSnapshot(25.7747, -80.1319));
  return text;
}

void BM_SimdjsonDomParse(benchmark::State& state) {
  const std::string& text = snapshotText(state.range(0));
  const simdjson::padded_string padded(text);
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    if (parser.parse(padded).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson does not parse the snapshot");
      return;
    }
    benchmark::DoNotOptimize(root);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SimdjsonDomParse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SnapshotStreamDecode(benchmark::State& state) {
  const std::string& text = snapshotText(state.range(0));
  for (auto _ : state) {
    GameWorldSnapshot read = json::decodeText<GameWorldSnapshot>(text);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SnapshotStreamDecode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// As a saved world is read at start-up: every stored value checked against
// its range and mended where it is not.
void BM_SnapshotStreamDecodeMending(benchmark::State& state) {
  const std::string& text = snapshotText(state.range(0));
  for (auto _ : state) {
    ScopedStoredValueRepairs repairs;
    GameWorldSnapshot read = json::decodeText<GameWorldSnapshot>(text);
    if (repairs.count() != 0) {
      state.SkipWithError("a sound world was mended");
      return;
    }
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_SnapshotStreamDecodeMending)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<bench::Ratio> ratios;
  for (const char* tiles : {"1000", "10000", "100000"}) {
    const std::string n = tiles;
    const std::string label = n.substr(0, n.size() - 3) + "k tiles";
    ratios.push_back({"stream decode / simdjson DOM parse, " + label, "BM_SnapshotStreamDecode/" + n,
                      "BM_SimdjsonDomParse/" + n, 3.0});
    ratios.push_back({"mending decode / simdjson DOM parse, " + label, "BM_SnapshotStreamDecodeMending/" + n,
                      "BM_SimdjsonDomParse/" + n, 3.0});
  }
  return bench::runWithRatios(argc, argv, ratios);
}
