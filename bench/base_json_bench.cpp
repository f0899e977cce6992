// JSON coding throughput of the shapes the save files use most.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/bench_ratios.hpp"
#include "core/base/json.hpp"

namespace {

using namespace tilora;

// Map key for these benchmarks; toJson and fromJson use the same two field names, so a dumped map
// can be decoded again.
struct Cell {
  std::int64_t q = 0;
  std::int64_t r = 0;
  Json toJson() const { return Json{{"q", q}, {"r", r}}; }
  static Cell fromJson(const Json& j) {
    json::requireObject(j, "Cell");
    return {json::require<std::int64_t>(j, "q"), json::require<std::int64_t>(j, "r")};
  }
  // std::map needs an ordering for its keys; the defaulted one compares q first, then r.
  auto operator<=>(const Cell&) const = default;
};

std::map<Cell, double> makeMap(std::int64_t count) {
  std::map<Cell, double> map;
  // Each i yields a distinct key, so emplace drops nothing and the map holds exactly count
  // entries. For i = 100: q = 3 - 48 = -45, r = 1, value 50.0.
  for (std::int64_t i = 0; i < count; ++i) map.emplace(Cell{i % 97 - 48, i / 97}, 0.5 * static_cast<double>(i));
  return map;
}

void BM_AlternatingMapEncode(benchmark::State& state) {
  const auto map = makeMap(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::dump(json::encodeAlternating(map));
    // The map never changes, so the last size stands for every iteration in the byte total below.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_AlternatingMapEncode)->Arg(1000)->Arg(10000);

void BM_AlternatingMapDecode(benchmark::State& state) {
  const std::string text = json::dump(json::encodeAlternating(makeMap(state.range(0))));
  for (auto _ : state) {
    // Parsing is timed here too, so a ratio of 3 to BM_ParseOnly means two thirds of the time goes
    // to decoding.
    auto map = json::decodeAlternating<std::map<Cell, double>>(json::parse(text));
    benchmark::DoNotOptimize(map);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AlternatingMapDecode)->Arg(1000)->Arg(10000);

// Baseline for the decode above: parsing alone, without the strict record reads.
void BM_ParseOnly(benchmark::State& state) {
  // Must stay the same text as in the decode benchmark, or their ratio would compare different
  // inputs.
  const std::string text = json::dump(json::encodeAlternating(makeMap(state.range(0))));
  for (auto _ : state) {
    auto j = json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly)->Arg(1000)->Arg(10000);

}  // namespace

int main(int argc, char** argv) {
  // Names must match the printed ones, argument included; a benchmark filtered out leaves its
  // ratio reported as not measured.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"decode 10k / parse-only 10k", "BM_AlternatingMapDecode/10000", "BM_ParseOnly/10000"},
       {"encode 10k / encode 1k (linear: about 10)", "BM_AlternatingMapEncode/10000",
        "BM_AlternatingMapEncode/1000"}});
}
