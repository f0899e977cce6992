// The board's per-frame look-ups: the badge and mid-zoom sprite caches over
// a 600-frame pan across a board held by 8 factions (goal: under 1 % of the
// look-ups rasterise; a hit far cheaper than a render), and the click hit test over 10,000 prism outlines
// against 1,000 (goal: linear, under 12 times).
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>

#include "app/board/board_hit_shapes.hpp"
#include "app/board/sprite_caches.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using namespace tilora;
using namespace tilora::app;

const char* const factionColors[8] = {"#00E5FF", "#F59E0B", "#22C55E", "#A855F7",
                                      "#EC4899", "#14B8A6", "#F97316", "#84CC16"};
const DiplomaticRelation relations[8] = {DiplomaticRelation::neutral, DiplomaticRelation::neutral,
                                         DiplomaticRelation::hostile, DiplomaticRelation::pact,
                                         DiplomaticRelation::tradePartner, DiplomaticRelation::coalitionAlly,
                                         DiplomaticRelation::neutral, DiplomaticRelation::hostile};

// The tile at grid (x, y): owned by one of 8 factions in bands, power by a
// fixed pattern, so a pan keeps meeting the same keys.
BadgeCacheKey badgeAt(int x, int y) {
  const int faction = ((x / 6) + (y / 5)) % 8;
  const std::int64_t lr = 1 + (x * 7 + y * 3) % 15;
  BadgeCacheKey key{false, lr, true, faction != 0, std::nullopt, std::string(factionColors[faction]), false};
  if (faction != 0) key.diplomaticRelation = relations[faction];
  return key;
}

// A 40 × 25 tile view panning one tile every 8 frames.
void BM_SpriteCachePan(benchmark::State& state) {
  double rasterised = 0, empty = 0, lookups = 0;
  for (auto _ : state) {
    SpriteCache<BadgeCacheKey> badges(BoardSpriteCaches::badgeCapacity, &BadgeRasterizer::renderSprite);
    SpriteCache<MidZoomKey> midZoom(BoardSpriteCaches::midZoomCapacity, [](const MidZoomKey& k) {
      return BadgeRasterizer::renderSprite(BoardSpriteCaches::midZoomBadgeKey(k));
    });
    std::int64_t calls = 0;
    for (int frame = 0; frame < 600; ++frame) {
      const int x0 = frame / 8, y0 = frame / 16;
      for (int y = y0; y < y0 + 25; ++y) {
        for (int x = x0; x < x0 + 40; ++x) {
          const BadgeCacheKey key = badgeAt(x, y);
          benchmark::DoNotOptimize(badges.sprite(key));
          benchmark::DoNotOptimize(midZoom.sprite(MidZoomKey{key.lr, key.isRivalOwned, key.diplomaticRelation, key.colorHex}));
          calls += 2;
        }
      }
    }
    const double stored = double(badges.storedCount() + midZoom.storedCount());
    rasterised += stored;
    // A power of 1 shows no badge: asked again each frame, painted never.
    empty += double(badges.renderCount() + midZoom.renderCount()) - stored;
    lookups += double(calls);
  }
  state.counters["rasterisedRate"] = rasterised / lookups;
  state.counters["hitRate"] = 1 - (rasterised + empty) / lookups;
  state.counters["emptyRate"] = empty / lookups;
}
BENCHMARK(BM_SpriteCachePan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BadgeLookupHit(benchmark::State& state) {
  SpriteCache<BadgeCacheKey> badges(BoardSpriteCaches::badgeCapacity, &BadgeRasterizer::renderSprite);
  const BadgeCacheKey key = badgeAt(3, 4);
  badges.sprite(key);
  for (auto _ : state) benchmark::DoNotOptimize(badges.sprite(key));
}
BENCHMARK(BM_BadgeLookupHit)->Unit(benchmark::kMicrosecond);

void BM_BadgeRender(benchmark::State& state) {
  const BadgeCacheKey key = badgeAt(3, 4);
  for (auto _ : state) benchmark::DoNotOptimize(BadgeRasterizer::renderSprite(key));
}
BENCHMARK(BM_BadgeRender)->Unit(benchmark::kMicrosecond);

// Rows of raised prisms overlapping their neighbours, as a frame paints them.
std::vector<ProjectedHexHitShape> prismRows(int count) {
  std::vector<ProjectedHexHitShape> shapes;
  shapes.reserve(std::size_t(count));
  const double r = 20, columns = 100;
  for (int i = 0; i < count; ++i) {
    const double col = std::fmod(i, columns), row = std::floor(i / columns);
    const double cx = std::sqrt(3.0) * r * (col + 0.5 * (int(row) & 1)), cy = 1.5 * r * row;
    const double lift = 4 + std::fmod(i * 7.0, 12);
    std::vector<HexPoint2D> pts;
    for (int k = 0; k < 6; ++k) {
      const double a = (60.0 * k - 30) * std::numbers::pi / 180;
      pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a)});
      pts.push_back({cx + r * std::cos(a), cy - r * std::sin(a) - lift});
    }
    shapes.push_back({HexCoordinate(i, 0), {cx, cy - lift}, i % 3 == 0, HexPolygon2D::convexHull(pts)});
  }
  return shapes;
}

// Clicks spread over the board and just past its edge (misses scan twice).
void BM_HitTest(benchmark::State& state) {
  const auto shapes = prismRows(int(state.range(0)));
  std::mt19937 rng(7);
  const double width = std::sqrt(3.0) * 20 * 100, height = 1.5 * 20 * (double(state.range(0)) / 100 + 1);
  std::uniform_real_distribution<double> x(-30, width + 30), y(-30, height + 30);
  std::vector<HexPoint2D> clicks(256);
  for (auto& c : clicks) c = {x(rng), y(rng)};
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(HexBoardHitTest::hitTest(clicks[i++ % clicks.size()], shapes));
}
BENCHMARK(BM_HitTest)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts for the rasterisers
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"look-ups that rasterised over a 600-frame pan", "BM_SpriteCachePan/iterations:3:rasterisedRate", "", 0.01},
       {"look-ups of keys with nothing to draw", "BM_SpriteCachePan/iterations:3:emptyRate", "", 0},
       {"badge cache hit vs a render", "BM_BadgeLookupHit", "BM_BadgeRender", 0.05},
       {"hit test 10,000 vs 1,000 shapes (linear: 10)", "BM_HitTest/10000", "BM_HitTest/1000", 12}});
}
