// Reading a shard's tiles from the backend: one reply of 4,096 "hex_tiles"
// rows decoded into rows (streaming, and through a document) and turned into
// tiles, against the plain JSON parse and a naive struct decode of the same
// text; and the Postgres timestamp parser per call.
#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"

namespace {

using namespace tilora;

// Times several ways of reading one and the same backend reply, so that their costs can be set
// against each other. The reply text is built once and shared by the parse, naive, streaming,
// document and tile benchmarks, each of which repeats its whole read from text inside the timed
// loop. Two further benchmarks time the timestamp parser and formatter without that text, and
// another feeds the row decoder a deeply nested one. At the end main pairs the results by
// benchmark name, so renaming a benchmark function means changing its name there too.
constexpr std::int64_t replyRows = 4096;

// A 64 x 64 shard as PostgREST sends it: every column present, owners,
// buildings, units and traps on some tiles, Postgres-style timestamps.
const std::string& tileReply() {
  // Built by the first caller and kept for the whole run. Callers fetch it before their timed
  // loop, so the building is not in their figures.
  static const std::string text = [] {
    static constexpr std::array<const char*, 7> biomes = {"Forests & Jungles", "Lakes & Rivers", "Cobblestone",
                                                          "Beaches",           "Swamps",         "Grasslands",
                                                          "Deserts"};
    static constexpr std::array<const char*, 6> units = {"Vanguard", "Archer", "Medic", "Siphon", "Beam", "Artillery"};
    Json reply = Json::array();
    for (std::int64_t i = 0; i < replyRows; ++i) {
      // Walks the shard row by row, each coordinate once, from -32 to 31 on both axes. Row 100
      // gives q = 36 - 32 = 4 and r = 1 - 32 = -31, so its coord_id is "4:-31".
      const std::int64_t q = i % 64 - 32;
      const std::int64_t r = i / 64 - 32;
      Json row = Json::object();
      row["coord_id"] = std::to_string(q).append(":").append(std::to_string(r));
      row["q"] = q;
      row["r"] = r;
      row["shard_id"] = "shard:0:0";
      // Both branches are wrapped in Json because the conditional needs one common type; the other
      // nullable columns do the same.
      row["owner_id"] = i % 3 == 0 ? Json(nullptr) : Json(std::string("player-").append(std::to_string(i % 17)).append("-b3c9e7d1"));
      row["lr"] = i % 11;
      row["biome"] = biomes[static_cast<std::size_t>(i % 7)];
      row["improvement"] = i % 9 == 0 ? Json("Market") : Json(nullptr);
      row["base_improvement"] = i % 97 == 0 ? Json("Town Hall") : Json(nullptr);
      row["structure_tier"] = 1 + i % 3;
      row["attack_level"] = i % 4;
      row["defense_level"] = i % 5;
      // A braced list of string-keyed pairs becomes a JSON object, not an array. Amounts can be
      // zero: row 6 carries Wood 0 and Stone 1.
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
      // The steps 5 and 6 share no factor, so every unit turns up: rows 0, 5, 10, 15, 20 and 25
      // pick indexes 0, 5, 4, 3, 2 and 1.
      row["unit_type"] = i % 5 == 0 ? Json(units[static_cast<std::size_t>(i % 6)]) : Json(nullptr);
      row["unit_tier"] = 1 + i % 3;
      row["resource_node"] = i % 23 == 0 ? Json("Gems") : Json(nullptr);
      std::string stamp = "2025-02-14 09:41:";
      // Seconds need two digits: row 7 gives "2025-02-14 09:41:07.482137+00:00".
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
    // Keeps the compiler from dropping a parse whose result nobody reads.
    benchmark::DoNotOptimize(reply);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TileReplyParseOnly)->Unit(benchmark::kMillisecond);

// The naive baseline: parse, then read plain structs with nlohmann's own
// accessors (null reads as absent, twins ignored, no checks beyond nlohmann's).
struct NaiveRow {
  std::string coordId;
  std::int64_t q = 0;
  std::int64_t r = 0;
  std::string shardId;
  std::optional<std::string> ownerId;
  // The defaults here stand in for a column that is absent or null, since the reader then leaves
  // the field untouched.
  std::int64_t lr = 1;
  std::string biome;
  std::optional<std::string> improvement;
  std::optional<std::string> baseImprovement;
  std::int64_t structureTier = 1;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  std::map<std::string, std::int64_t> naturalResources;
  bool isHomeBase = false;
  std::int64_t starterShieldTurns = 0;
  std::int64_t lastActiveTurn = 1;
  // Kept as a JSON value; the naive read does not take the trap's own fields apart.
  std::optional<Json> trap;
  std::optional<std::string> siphonDirection;
  std::optional<std::string> unitType;
  std::int64_t unitTier = 1;
  std::optional<std::string> resourceNode;
  std::optional<Date> updatedAt;
};

// Overload resolution prefers this more specialised form for optional fields. It converts to the
// inner type, where the general one below would ask the library for the optional itself.
template <class T>
void readNaive(const Json& j, const char* key, std::optional<T>& out) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

template <class T>
void readNaive(const Json& j, const char* key, T& out) {
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

// Found by nlohmann through the argument's namespace when it converts to NaiveRow, so it has to
// stay in the same namespace as the struct.
void from_json(const Json& j, NaiveRow& row) {
  readNaive(j, "coord_id", row.coordId);
  // The coordinates are required: a missing key throws in at(), and a null throws in get().
  row.q = j.at("q").get<std::int64_t>();
  row.r = j.at("r").get<std::int64_t>();
  readNaive(j, "shard_id", row.shardId);
  readNaive(j, "owner_id", row.ownerId);
  readNaive(j, "lr", row.lr);
  readNaive(j, "biome", row.biome);
  readNaive(j, "improvement", row.improvement);
  readNaive(j, "base_improvement", row.baseImprovement);
  readNaive(j, "structure_tier", row.structureTier);
  readNaive(j, "attack_level", row.attackLevel);
  readNaive(j, "defense_level", row.defenseLevel);
  readNaive(j, "natural_resources", row.naturalResources);
  readNaive(j, "is_home_base", row.isHomeBase);
  readNaive(j, "starter_shield_turns", row.starterShieldTurns);
  readNaive(j, "last_active_turn", row.lastActiveTurn);
  readNaive(j, "trap_json", row.trap);
  readNaive(j, "siphon_direction", row.siphonDirection);
  readNaive(j, "unit_type", row.unitType);
  readNaive(j, "unit_tier", row.unitTier);
  readNaive(j, "resource_node", row.resourceNode);
  // Timestamps go through the same parser that is timed on its own below, so this baseline pays
  // for date parsing too. A value that is not a string leaves the field empty.
  if (auto it = j.find("updated_at"); it != j.end() && it->is_string()) {
    row.updatedAt = PostgresDateFormatterBox::shared().parse(it->get_ref<const std::string&>());
  }
}

void BM_TileReplyDecodeNaive(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    auto rows = Json::parse(text).get<std::vector<NaiveRow>>();
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
}
BENCHMARK(BM_TileReplyDecodeNaive)->Unit(benchmark::kMillisecond);

// How the client reads a reply body.
void BM_TileReplyDecodeRowsStream(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    auto rows = supabase_rows::decodeArray<SupabaseHexTileRow>(text);
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
  // The size of one reply, not a total over the iterations; main uses it for the per-byte ratio.
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TileReplyDecodeRowsStream)->Unit(benchmark::kMillisecond);

// A hostile reply of 8 MB: four million arrays inside one another. It is
// refused before anything of it is built, so it costs less per byte than a
// reply of real rows.
void BM_DeepReplyRefused(benchmark::State& state) {
  // The brackets balance, so the text is well-formed JSON and its refusal does not come from a
  // syntax error.
  static const std::string deep = std::string(4'000'000, '[') + std::string(4'000'000, ']');
  for (auto _ : state) {
    try {
      // The throw is the expected way out, so raising and catching the exception is part of the
      // measured time.
      auto rows = supabase_rows::decodeArray<SupabaseHexTileRow>(deep);
      benchmark::DoNotOptimize(rows);
    } catch (const JsonDecodingError&) {
    }
  }
  state.counters["bytes"] = static_cast<double>(deep.size());
}
BENCHMARK(BM_DeepReplyRefused)->Unit(benchmark::kMillisecond);

void BM_TileReplyDecodeRows(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    // The whole document is built before any row is read from it, and both steps are timed.
    auto rows = json::decode<std::vector<SupabaseHexTileRow>>(json::parse(text));
    benchmark::DoNotOptimize(rows);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
}
BENCHMARK(BM_TileReplyDecodeRows)->Unit(benchmark::kMillisecond);

void BM_TileReplyDecodeTiles(benchmark::State& state) {
  const std::string& text = tileReply();
  for (auto _ : state) {
    const auto rows = supabase_rows::decodeArray<SupabaseHexTileRow>(text);
    std::vector<HexTile> tiles;
    // Reserving up front keeps regrowth of the vector out of the conversion's cost.
    tiles.reserve(rows.size());
    for (const auto& row : rows) tiles.push_back(row.toHexTile());
    benchmark::DoNotOptimize(tiles);
  }
  state.SetItemsProcessed(state.iterations() * replyRows);
  // A rate counter is divided by the elapsed time: 10 iterations make 40,960 rows, which over half
  // a second reads 81,920.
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
    // The mask cycles through the four texts and works because their count is a power of two;
    // another count would need a modulo. The figure is thus an average over the four shapes.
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
    // Moves on one millisecond so that successive calls format different values; the addition is
    // timed along with the formatting.
    date = date.addingSeconds(0.001);
  }
}
BENCHMARK(BM_TimestampFormatFractional);

}  // namespace

int main(int argc, char** argv) {
  // The last ratio names a bytes counter for each side because the two texts differ in length, so
  // their plain times would not compare.
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"rows decode (streaming) / naive struct decode", "BM_TileReplyDecodeRowsStream", "BM_TileReplyDecodeNaive",
        1.5},
       {"rows decode (document) / naive struct decode", "BM_TileReplyDecodeRows", "BM_TileReplyDecodeNaive", 0},
       {"rows decode (streaming) vs parse", "BM_TileReplyDecodeRowsStream", "BM_TileReplyParseOnly", 0},
       {"rows decode (document, parse included) vs parse", "BM_TileReplyDecodeRows", "BM_TileReplyParseOnly", 0},
       {"tiles decode (streaming rows) vs parse", "BM_TileReplyDecodeTiles", "BM_TileReplyParseOnly", 0},
       {"deep reply refused / tile reply read, per byte", "BM_DeepReplyRefused", "BM_TileReplyDecodeRowsStream", 1.0,
        "BM_DeepReplyRefused:bytes", "BM_TileReplyDecodeRowsStream:bytes"}});
}
