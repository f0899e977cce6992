// Hex grid arithmetic and projection: these run for every tile the map paints
// and for every tap and location fix. Times are per operation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/model/hex_coordinate.hpp"

namespace {

using namespace tilora;

// A fixed spread of cells so the optimiser cannot fold the work away.
std::vector<HexCoordinate> sampleCells() {
  // The modulus bounds q to -100..100 and r to -90..90, so i = 1 gives (-63, -37). Both sequences
  // restart only after 201 and 181 steps, which makes all 256 cells distinct. The benchmarks wrap
  // their index with `& 255`, so the count has to stay 256, a power of two, unless those masks
  // change too.
  std::vector<HexCoordinate> cells;
  for (std::int64_t i = 0; i < 256; ++i) cells.emplace_back((i * 37) % 201 - 100, (i * 53) % 181 - 90);
  return cells;
}

constexpr GeoCoordinate kAnchor{37.7749, -122.4194};

void BM_HexDistance(benchmark::State& state) {
  const auto cells = sampleCells();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& a = cells[i & 255];
    // The partner sits 101 entries further round the table. As 101 is not a multiple of 256, a
    // cell is never measured against itself.
    const auto& b = cells[(i + 101) & 255];
    benchmark::DoNotOptimize(a.distance(b));
    ++i;
  }
}
BENCHMARK(BM_HexDistance)->Unit(benchmark::kNanosecond);

void BM_HexNeighbors(benchmark::State& state) {
  const auto cells = sampleCells();
  std::size_t i = 0;
  for (auto _ : state) {
    auto around = cells[i++ & 255].neighbors();
    benchmark::DoNotOptimize(around);
  }
}
BENCHMARK(BM_HexNeighbors)->Unit(benchmark::kNanosecond);

void BM_HexesWithin(benchmark::State& state) {
  const auto cells = sampleCells();
  const std::int64_t radius = state.range(0);
  std::size_t i = 0;
  for (auto _ : state) {
    auto range = cells[i++ & 255].hexesWithin(radius);
    benchmark::DoNotOptimize(range.data());
  }
  // A full hexagon of radius n holds 3n(n+1)+1 cells, so radius 10 reports 331. The figure comes
  // from the formula, not from the size of the returned range.
  state.counters["cells"] = static_cast<double>(3 * radius * (radius + 1) + 1);
}
BENCHMARK(BM_HexesWithin)->Arg(10)->Unit(benchmark::kNanosecond);

void BM_HexLine(benchmark::State& state) {
  const auto cells = sampleCells();
  std::size_t i = 0;
  std::int64_t length = 0;
  for (auto _ : state) {
    auto path = cells[i & 255].line(cells[(i + 17) & 255]);
    // Path length varies from pair to pair, so the sizes are summed here and divided by the
    // iteration count afterwards, giving a mean to read the time against.
    length += static_cast<std::int64_t>(path.size());
    benchmark::DoNotOptimize(path.data());
    ++i;
  }
  state.counters["cellsPerLine"] = benchmark::Counter(static_cast<double>(length) / static_cast<double>(i));
}
BENCHMARK(BM_HexLine)->Unit(benchmark::kNanosecond);

void BM_LatLonToCell(benchmark::State& state) {
  std::vector<GeoCoordinate> positions;
  for (const auto& cell : sampleCells()) {
    const GeoCoordinate centre = cell.centerCoordinate(kAnchor);
    // The nudge, roughly 4 m north and under 3 m west, keeps the inputs off the exact centres.
    // Projecting them before the loop leaves only the inverse conversion timed.
    positions.push_back({centre.latitude + 0.00004, centre.longitude - 0.00003});
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(HexCoordinate::from(positions[i++ & 255], kAnchor));
}
BENCHMARK(BM_LatLonToCell)->Unit(benchmark::kNanosecond);

void BM_CellToCentre(benchmark::State& state) {
  const auto cells = sampleCells();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(cells[i++ & 255].centerCoordinate(kAnchor));
}
BENCHMARK(BM_CellToCentre)->Unit(benchmark::kNanosecond);

void BM_PolygonVertices(benchmark::State& state) {
  const auto cells = sampleCells();
  std::size_t i = 0;
  for (auto _ : state) {
    auto corners = cells[i++ & 255].polygonVertices(kAnchor, 0.97);
    benchmark::DoNotOptimize(corners);
  }
}
BENCHMARK(BM_PolygonVertices)->Unit(benchmark::kNanosecond);

}  // namespace
