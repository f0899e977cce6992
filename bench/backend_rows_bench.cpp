// Reading a shard's tiles from the backend: one reply of 4,096 "hex_tiles"
// rows parsed, decoded into rows and turned into tiles, against the plain
// JSON parse of the same text; and the Postgres timestamp parser per call.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"

namespace {

using namespace tilora;

constexpr std::int64_t replyRows = 4096;

// A 64 x 64 shard as PostgREST sends it: every column present, owners,
// buildings, units and traps on some tiles, Postgres-style timestamps.
const std::string& tileReply() {
  static const std::string text = [] {
    static constexpr std::array<const char*, 7> biomes = {"Forests & Jungles", "Lakes & Rivers", "Cobblestone",
                                                          "Beaches",           "Swamps",         "Grasslands",
                                                          "Deserts"};
    static constexpr std::array<const char*, 6> units = {"Vanguard", "Archer", "Medic", "Siphon", "Beam", "Artillery"};
    Json reply = Json::array();
    for (std::int64_t i = 0; i < replyRows; ++i) {
      const std::int64_t q = i % 64 - 32;
      const std::int64_t r = i / 64 - 32;
      Json row = Json::object();
      row["coord_id"] = std::to_string(q).append(":").append(std::to_string(r));
      row["q"] = q;
      row["r"] = r;
      row["shard_id"] = "shard:0:0";
      row["owner_id"] = i % 3 == 0 ? Json(nullptr) : Json(std::string("player-").append(std::to_string(i % 17)).append("-b3c9e7d1"));
      row["lr"] = i % 11;
      row["biome"] = biomes[static_cast<std::size_t>(i % 7)];
      row["improvement"] = i % 9 == 0 ? Json("Market") : Json(nullptr);
      row["base_improvement"] = i % 97 == 0 ? Json("Town Hall") : Json(nullptr);
      row["structure_tier"] = 1 + i % 3;
      row["attack_level"] = i % 4;
      row["defense_level"] = i % 5;
      row["natural_resources"] = i % 4 == 0 ? Json::object() : Json{{"Wood", i % 6}, {"Stone", i % 3 + 1}};
      row["is_home_base"] = i % 97 == 0;
      row["starter_shield_turns"] = i % 7 == 0 ? 3 : 0;
      row["last_active_turn"] = 1200 + i % 50;
      row["trap_json"] = i % 13 == 0 ? Json{{"kind", "mine"},
                                            {"armedByPlayerID", "player-4-b3c9e7d1"},
                                            {"damageLR", 2},
                                            {"armedAtTurn", 1190}}
                                     : Json(nullptr);
      row["siphon_direction"] = i % 19 == 0 ? Json("NE") : Json(nullptr);
      row["unit_type"] = i % 5 == 0 ? Json(units[static_cast<std::size_t>(i % 6)]) : Json(nullptr);
      row["unit_tier"] = 1 + i % 3;
      row["resource_node"] = i % 23 == 0 ? Json("Gems") : Json(nullptr);
      std::string stamp = "2025-02-14 09:41:";
      if (i % 60 < 10) stamp.push_back('0');
      stamp.append(std::to_string(i % 60)).append(".48213").append(std::to_string(i % 10)).append("+00:00");
      row["updated_at"] = std::move(stamp);
      row["created_at"] = "2025-01-02T11:00:00.000000+00:00";
      reply.push_back(std::move(row));
    }
    return reply.dump();
  }();
  return text;
}

void BM_TileReplyParseOnly(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    Json reply = json::parse(text);
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TileReplyParseOnly)->Unit(benchmark::kMillisecond);

void BM_TileReplyDecodeRows(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    auto rows = json::decode<std::vector<SupabaseHexTileRow>>(json::parse(text));
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
}
BENCHMARK(BM_TileReplyDecodeRows)->Unit(benchmark::kMillisecond);

void BM_TileReplyDecodeTiles(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    const auto rows = json::decode<std::vector<SupabaseHexTileRow>>(json::parse(text));
    std::vector<HexTile> tiles;
    tiles.reserve(rows.size());
    for (const auto& row : rows) tiles.push_back(row.toHexTile());
    benchmark::DoNotOptimize(tiles);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
  state.counters["rows_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * replyRows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TileReplyDecodeTiles)->Unit(benchmark::kMillisecond);

void BM_TimestampParse(benchmark::State& state) {
  static constexpr std::array<const char*, 4> texts = {
      "2025-02-14T09:41:07Z", "2025-02-14 09:41:07.482133+00:00", "2025-02-14T15:11:07.5+05:30",
      "2025-02-14 09:41:07"};
  const auto& box = PostgresDateFormatterBox::shared();
  std::size_t i = 0;
  for (auto _ : state) {
    auto date = box.parse(texts[i++ & 3]);
    benchmark::DoNotOptimize(date);
  }
}
BENCHMARK(BM_TimestampParse);

void BM_TimestampFormatFractional(benchmark::State& state) {
  const auto& box = PostgresDateFormatterBox::shared();
  Date date = Date::fromUnixTime(1739526067.482);
  for (auto _ : state) {
    std::string text = box.formatFractional(date);
    benchmark::DoNotOptimize(text);
    date = date.addingSeconds(0.001);
  }
}
BENCHMARK(BM_TimestampFormatFractional);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"rows decode (parse included) vs parse", "BM_TileReplyDecodeRows", "BM_TileReplyParseOnly", 0},
       {"tiles decode (parse included) vs parse", "BM_TileReplyDecodeTiles", "BM_TileReplyParseOnly", 0}});
}
