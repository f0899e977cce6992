// Player record JSON coding, per record: the world snapshot writes and reads
// one of these for every faction on each save and restore.
#include <benchmark/benchmark.h>

#include "bench/bench_ratios.hpp"
#include "core/base/random.hpp"
#include "core/model/player_state.hpp"

namespace {

using namespace tilora;

// A player that has explored `discovered` tiles and is mid-walk.
PlayerState makePlayer(std::int64_t discovered) {
  std::set<HexCoordinate> seen;
  std::set<HexCoordinate> walked;
  for (std::int64_t i = 0; i < discovered; ++i) {
    // Tiles fill rows of 41, with q from -20 to 20 and r rising from -10. No coordinate repeats,
    // so the set holds exactly `discovered` entries; with 500, the last (i = 499) is (-13, 2).
    seen.insert({i % 41 - 20, i / 41 - 10});
    // Every fourth tile is also walked, 125 of 500, so the walked set is always a subset of the
    // seen one.
    if (i % 4 == 0) walked.insert({i % 41 - 20, i / 41 - 10});
  }
  // The fixed seed gives the same session id on each call, so the benchmarks code the same record
  // for a given argument.
  SeededRandomSource random(3);
  StrideSession stride(UUID::random(random), Date(760000000.0), {0, 0}, true, true);
  for (std::int64_t i = 1; i <= 20; ++i) {
    // Integer division truncates toward zero, so the path runs (1, 0), (2, -1), (3, -1), (4, -2)
    // and ends at (20, -10), each step landing on an adjacent hex.
    stride.currentTile = {i, -i / 2};
    stride.pathCoordinates.push_back(stride.currentTile);
    stride.walkProgressByCoordinate[stride.currentTile] = 0.5;
  }
  PlayerShopState shop;
  shop.ownedItemIds = {"theme_neon_dusk", "trail_emerald_ribbon"};
  shop.activeSpeedBoost = ActiveShopBoost{"speed_2x_1h", 2.0, Date(760003600.0)};
  shop.dailyBoostUsage = DailyBoostUsage{"2025-02-01", 1};
  shop.equippedCosmetics[ShopCosmeticSlot::islandTheme] = "theme_neon_dusk";
  shop.discoveredPremiumCoordinates = {"3,4", "-7,2"};
  return PlayerState({.id = "player-local",
                      .displayName = "Daz Rorevadi",
                      .factionColorHex = "#06B6D4",
                      .avatarColorHex = std::string("#10B981"),
                      .lrBalance = 240,
                      .discoveredCoordinates = std::move(seen),
                      .footstepVisitedCoordinates = std::move(walked),
                      .activeStride = std::move(stride),
                      .maxTileLRLimit = 12,
                      .lastSeenAt = Date(760000500.0),
                      .diplomacyKarma = 18,
                      .premiumCredits = {{PremiumResourceType::gems, 3}, {PremiumResourceType::silk, 1}},
                      .synthResources = {TacticalResourceType::ore},
                      .shopState = std::move(shop)});
}

void BM_PlayerEncode(benchmark::State& state) {
  const PlayerState player = makePlayer(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Building the JSON tree and writing it as text are timed together.
    std::string text = json::dump(player.toJson());
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
// With 0 the tile sets are empty but the 20-step stride and the shop remain, so that run shows the
// record's fixed cost and 500 adds the coordinates.
BENCHMARK(BM_PlayerEncode)->Arg(0)->Arg(500);

void BM_PlayerDecode(benchmark::State& state) {
  // The text is made once before the loop, which keeps encoding out of the decode time.
  const std::string text = json::dump(makePlayer(state.range(0)).toJson());
  for (auto _ : state) {
    // Parsing is included here, so the excess over the parse-only benchmark is the cost of reading
    // the fields.
    PlayerState player = PlayerState::fromJson(json::parse(text));
    benchmark::DoNotOptimize(player);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlayerDecode)->Arg(0)->Arg(500);

// Baseline for the decode: parsing the same text without reading the record.
void BM_PlayerParseOnly(benchmark::State& state) {
  const std::string text = json::dump(makePlayer(state.range(0)).toJson());
  for (auto _ : state) {
    Json j = json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlayerParseOnly)->Arg(0)->Arg(500);

}  // namespace

int main(int argc, char** argv) {
  // These names include the `/500` suffix that the benchmark library adds for the argument, so
  // they must change along with the registrations above.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"decode / parse-only (500 tiles)", "BM_PlayerDecode/500", "BM_PlayerParseOnly/500"},
       {"decode / encode (500 tiles)", "BM_PlayerDecode/500", "BM_PlayerEncode/500"}});
}
