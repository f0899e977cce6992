// The row and timestamp decoders against what a real Postgres 15 sends:
// tables made from the row records' columns, the known awkward values and a
// few hundred generated rows and instants, rendered with to_json and
// json_agg in several session time zones, and every decoded value checked
// against Postgres's own (extract(epoch ...) and the inserted values).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/backend/supabase_diplomacy_rows.hpp"
#include "core/backend/supabase_era_rows.hpp"
#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_shard_event_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/json.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "tests/support/postgres_cluster.hpp"
#include "tests/support/unreadable_row_capture.hpp"

namespace tilora::testing {
namespace {

// Tried, decoded equal to Postgres's value, refused with a reason.
struct Tally {
  // The three counters must stay consistent: an attempt adds one to tried and at most one to equal
  // or refused. The summary derives the wrongly decoded count as tried - equal - refused, and with
  // unsigned counters a double count would wrap around to a huge number.
  std::size_t tried = 0;
  std::size_t equal = 0;
  std::size_t refused = 0;
  std::vector<std::string> firstProblems;

  void problem(std::string text) {
    // Past the twelfth problem the text is dropped, so one systematic mistake over thousands of
    // attempts doesn't flood the log. The counters still cover the dropped ones, so test the
    // counts, not the length of this list, to learn how many failed.
    if (firstProblems.size() < 12) firstProblems.push_back(std::move(text));
  }
  std::string summary(std::string_view what) const {
    std::string out = std::string(what) + ": tried " + std::to_string(tried) + ", decoded equal " +
                      std::to_string(equal) + ", refused with a reason " + std::to_string(refused) +
                      ", decoded differently " + std::to_string(tried - equal - refused);
    for (const auto& p : firstProblems) out += "\n  " + p;
    return out;
  }
};

std::vector<std::string> lines(const std::string& text) {
  // Empty lines are skipped, so an empty query result gives an empty vector. One row can't span
  // two entries when it is rendered with to_json, but a json_agg array does, because Postgres puts
  // a line break between its elements; callers have to join those lines again.
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// SQL text literal.
std::string sqlText(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    // A single quote inside the text is doubled, so it's becomes 'it''s'. Backslashes pass through
    // untouched, which fits Postgres's default standard_conforming_strings; the lone surrogate
    // payload further down relies on that.
    if (c == '\'') out.push_back('\'');
    out.push_back(c);
  }
  out.push_back('\'');
  return out;
}

// The columns of a row record: its coding keys without the twins it also
// reads (the camel-case ones, and those named in `twins`).
template <class Keys>
std::set<std::string> recordColumns(std::set<std::string> twins = {}) {
  std::set<std::string> out;
  for (const auto& c : EnumTraits<Keys>::cases) {
    // One capital letter is enough to drop a key: coordId goes, coord_id stays. A twin spelled
    // without capitals can't be recognised this way and has to be passed in by the caller.
    const std::string name(c.raw);
    bool camel = false;
    for (char ch : name) camel |= ch >= 'A' && ch <= 'Z';
    if (!camel && !twins.contains(name)) out.insert(name);
  }
  return out;
}

// "CREATE TABLE" with a type for each of the record's columns; any column
// the record has and the map lacks (or the other way round) fails the test.
std::string createTable(const std::string& table, const std::set<std::string>& recordColumns,
                        const std::map<std::string, std::string>& types, const std::string& extraColumns = {}) {
  // EXPECT rather than ASSERT, as a function that returns a value can't use the fatal form. On a
  // mismatch the test is marked failed but the SQL is still built from the given types.
  std::set<std::string> typed;
  for (const auto& [name, type] : types) typed.insert(name);
  EXPECT_EQ(typed, recordColumns) << "the columns of " << table << " follow the row record";
  std::string sql = "create table " + table + " (";
  bool first = true;
  // A std::map iterates by name, so the table's columns come out in alphabetical order, not in the
  // order the caller lists them. Inserts into these tables therefore have to name their columns.
  for (const auto& [name, type] : types) {
    if (!first) sql += ", ";
    first = false;
    sql += name + " " + type;
  }
  // Extra columns are added after the comparison above, so a table can hold columns that the row
  // record doesn't know without failing the check.
  if (!extraColumns.empty()) sql += ", " + extraColumns;
  return sql + ");\n";
}

// Seconds since 2001 of a Postgres epoch text ("-52418157843.562613"), by
// the same recipe as the reader: whole seconds, then the fraction.
std::optional<Date> dateOfEpochText(std::string_view text) {
  // Works in whole microseconds until the last step. For "-52418157843.562613" the total is
  // -52418157843562613, which splits into second -52418157844 and 437387 microseconds, the
  // fraction of 0308-12-08 08:35:56.437387. The result is -53396465044 + 0.437387 seconds from
  // 2001.
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const auto dot = text.find('.');
  const std::string whole(text.substr(0, dot));
  std::string fraction = dot == std::string_view::npos ? std::string() : std::string(text.substr(dot + 1));
  // A text that isn't made of digits before the point, such as the one Postgres gives for an
  // infinite timestamp, yields nothing instead of making stoll throw.
  if (whole.empty() || whole.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  // Pads or cuts the fraction to exactly six digits so that it counts microseconds: "5" becomes
  // 500000, and no fraction at all becomes 000000.
  fraction.resize(6, '0');
  std::int64_t micros = std::stoll(whole) * 1'000'000 + std::stoll(fraction);
  if (negative) micros = -micros;
  std::int64_t seconds = micros / 1'000'000;
  std::int64_t rest = micros % 1'000'000;
  // Integer division truncates toward zero, so an instant before 1970 can leave a negative rest.
  // Borrowing one second turns this into a floor and keeps the fraction between 0 and 999999,
  // counted forward from the whole second.
  if (rest < 0) {
    rest += 1'000'000;
    seconds -= 1;
  }
  const double base = static_cast<double>(seconds - 978307200);
  double value = base + static_cast<double>(rest) / 1e6;
  // Far from 2001 a double can't hold the microseconds, and the sum may round up into the next
  // second. At 9999-12-31 23:59:59.999999 neighbouring doubles lie about 0.00003 apart, so .999999
  // rounds to 1.0; stepping back to the double just below keeps the instant inside its own second,
  // and so inside year 9999.
  if (value >= base + 1.0) value = std::nextafter(base + 1.0, base);
  return Date(value);
}

// The margin of one microsecond only helps near 2001. Beyond roughly 272 years from it,
// neighbouring doubles are more than a microsecond apart, so the test then demands the identical
// double. That is why the expected value has to be computed with the same steps and the same
// rounding as the reader's.
bool sameInstant(Date a, Date b) {
  return std::fabs(a.secondsSinceReferenceDate - b.secondsSinceReferenceDate) <= 1e-6;
}

// One cluster serves the whole suite, and nothing is dropped between tests. Tables made by one
// test are still there in the next, so each test needs table names of its own.
class PostgresRepliesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The failure is kept as text instead of escaping from the suite's set-up, so that SetUp can
    // report the cause in each test.
    try {
      cluster_ = new PostgresCluster();
    } catch (const PostgresClusterError& e) {
      startError_ = e.what();
    }
  }
  static void TearDownTestSuite() {
    delete cluster_;
    // Clearing the pointer keeps a later set-up from seeing a deleted cluster. When the start
    // failed the pointer is already null, and deleting null does nothing.
    cluster_ = nullptr;
  }
  void SetUp() override {
    // Part of the suite: without Postgres this fails, it does not skip.
    ASSERT_NE(cluster_, nullptr) << "no Postgres cluster for the database-backed tests: " << startError_;
  }
  // Dereferences without a check. This holds inside a test body because the fatal assertion in
  // SetUp keeps the body from running when the cluster is null.
  static PostgresCluster& db() { return *cluster_; }

 private:
  static inline PostgresCluster* cluster_ = nullptr;
  static inline std::string startError_;
};

// The zones are picked for their offsets: +14 and -10 hours at the ends, half and quarter hours
// for Kolkata, St. John's and Kathmandu, and daylight saving in several. Named zones also render
// old dates in local mean time, with seconds in the offset. Zones ahead of UTC push the end of
// 9999 into year 10000, and zones behind it push the start of year 1 into BC.
constexpr const char* sessionZones[] = {
    "UTC",           "America/Los_Angeles", "Pacific/Kiritimati", "Asia/Kolkata", "Europe/Amsterdam",
    "Pacific/Honolulu", "America/St_Johns", "Asia/Kathmandu",      "Africa/Monrovia",
};

TEST_F(PostgresRepliesTest, EveryInstantOfYearsOneTo9999ReadsInEveryShapeAndZone) {
  // Hand-picked edges: the first and last microsecond of the range, leap days, and the seconds
  // around clock changes. 2024-03-10 10:00 UTC is when Los Angeles springs forward, 2024-10-27
  // 01:00 UTC is when Amsterdam falls back, and 1883-11-18 19:59:59 is the last second of local
  // mean time in Los Angeles.
  std::vector<std::string> inside = {
      "0001-01-01 00:00:00+00", "0001-01-01 00:00:00.000001+00", "9999-12-31 23:59:59.999999+00",
      "9999-12-31 23:59:59+00", "0308-12-08 08:35:56.437387+00", "1850-01-01 00:00:00+00",
      "2000-02-29 12:00:00+00", "0004-02-29 23:59:59.5+00",     "1600-02-29 00:00:00+00",
      "2024-03-10 09:59:59.999+00", "2024-03-10 10:00:00+00",  "2024-11-03 09:00:00+00",
      "2024-10-27 00:59:59+00", "2024-10-27 01:00:00+00",       "1970-01-01 00:00:00+00",
      "2001-01-01 00:00:00+00", "1969-12-31 23:59:59.999999+00", "1883-11-18 19:59:59+00",
  };
  // The fixed seed makes a failing instant come back on the next run of the same build. Adding or
  // removing a draw shifts all the later ones.
  std::mt19937_64 random(20260101);
  for (int i = 0; i < 300; ++i) {
    const int year = 1 + static_cast<int>(random() % 9999);
    const int month = 1 + static_cast<int>(random() % 12);
    // Days stop at 28 so that any month and year drawn gives a date Postgres accepts; the leap
    // days are covered by the fixed list.
    const int day = 1 + static_cast<int>(random() % 28);
    // Zero to six fractional digits, the most a timestamptz keeps. More digits would be rounded by
    // Postgres on insert.
    const int digits = static_cast<int>(random() % 7);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                  static_cast<int>(random() % 24), static_cast<int>(random() % 60), static_cast<int>(random() % 60));
    std::string value = text;
    if (digits > 0) {
      value += '.';
      for (int d = 0; d < digits; ++d) value += static_cast<char>('0' + random() % 10);
    }
    inside.push_back(value + "+00");
  }
  // Not instants of years 1 to 9999 UTC, whatever the zone renders them as.
  const std::vector<std::string> outside = {"infinity", "-infinity", "0001-12-31 23:59:59.999999+00 BC",
                                            "4713-01-01 00:00:00+00 BC", "10000-01-01 00:00:00+00",
                                            "20000-06-01 12:00:00+00"};

  std::string sql = "create table instants (id int primary key, ts timestamptz not null, inside bool not null);\n";
  int id = 0;
  // as_const gives both pairs the same type, which the braced list needs, since one vector is
  // const and the other isn't. Ids run on across the two lists: 1 to 318 are inside the range, 319
  // to 324 outside.
  for (const auto& [texts, isInside] : {std::pair{&std::as_const(inside), "true"}, std::pair{&outside, "false"}}) {
    for (const auto& text : *texts) {
      sql += "insert into instants values (" + std::to_string(++id) + ", " + sqlText(text) + ", " + isInside + ");\n";
    }
  }
  db().query(sql);

  Tally tally;
  Tally outsideTally;
  // Judges one rendering of one instant. Inside the range only the expected value counts as equal,
  // and a refusal is a problem. Outside the range it is the other way round: any decoded value is
  // a problem, and a refusal has to open with the reader's invalid-timestamp message, so that an
  // unrelated error doesn't pass for a proper refusal.
  const auto check = [&](const Json& text, bool isInside, std::optional<Date> expected, const std::string& where) {
    Tally& t = isInside ? tally : outsideTally;
    ++t.tried;
    try {
      const Date decoded = json::decodePostgresTimestamp(text);
      if (isInside && expected && sameInstant(decoded, *expected)) {
        ++t.equal;
      } else {
        t.problem(where + ": " + text.dump() + " read as " + std::to_string(decoded.secondsSinceReferenceDate));
      }
    } catch (const JsonDecodingError& e) {
      ++t.refused;
      const bool clear = std::string(e.what()).starts_with(json::invalidTimestampMessage);
      if (isInside || !clear) t.problem(where + ": " + text.dump() + " refused: " + e.what());
    }
  };
  // Nine zones times three renderings give 27 attempts per instant, so 8586 inside the range and
  // 162 outside.
  for (const char* zone : sessionZones) {
    // One object per instant: its text rendering, its JSON rendering and
    // Postgres's own count of seconds.
    const std::string printed = db().query(
        "set timezone = " + sqlText(zone) +
        ";\nselect json_build_object('id', id, 'inside', inside, 'text', ts::text, 'json', to_json(ts), "
        "'epoch', extract(epoch from ts)::text)::text from instants order by id;\n"
        "select json_agg(t) from (select id, ts from instants order by id) t;\n");
    const auto rows = lines(printed);
    // There is one object line per instant, with the lines of the json_agg array on top. Fewer
    // lines than instants means the output was cut short, and the checks below would then pass on
    // too little data.
    ASSERT_GE(rows.size(), inside.size() + outside.size()) << zone;
    std::map<std::int64_t, std::optional<Date>> epochs;
    std::map<std::int64_t, bool> isInside;
    std::string aggregate;
    for (const auto& line : rows) {
      // Tells the two results apart by how a line starts. The objects begin with {"id", while the
      // array's first line begins with a bracket and its following lines with a space. Changing
      // the first key or the select order of the objects would send their lines into the aggregate
      // and break its parsing.
      if (!line.starts_with("{\"id\"")) {
        aggregate += line + "\n";
        continue;
      }
      const Json row = json::parse(line);
      const auto rowId = row.at("id").get<std::int64_t>();
      const auto expected = dateOfEpochText(row.at("epoch").get<std::string>());
      // Kept for the second pass, because the rows inside the json_agg array carry only the id and
      // the rendered time. The epoch doesn't depend on the session zone.
      epochs[rowId] = expected;
      isInside[rowId] = row.at("inside").get<bool>();
      const std::string where = std::string(zone) + " #" + std::to_string(rowId);
      check(row.at("text"), isInside[rowId], expected, where + " text");
      check(row.at("json"), isInside[rowId], expected, where + " to_json");
    }
    // json_agg of whole rows: the shape row replies come in.
    const Json agg = json::parse(aggregate);
    ASSERT_TRUE(agg.is_array()) << zone;
    for (const Json& element : agg) {
      const auto rowId = element.at("id").get<std::int64_t>();
      // The lookups rely on the object lines having been read first, as an id not seen there would
      // silently count as outside the range.
      check(element.at("ts"), isInside[rowId], epochs[rowId], std::string(zone) + " #" + std::to_string(rowId) + " json_agg");
    }
  }
  // Printed on success too, so the log shows how many values were really compared.
  std::cout << tally.summary("instants of years 1 to 9999") << "\n"
            << outsideTally.summary("instants outside years 1 to 9999") << "\n";
  EXPECT_EQ(tally.equal, tally.tried) << tally.summary("instants of years 1 to 9999");
  // Two checks are needed here: the counts prove that each outside instant was refused, and the
  // empty problem list proves that each refusal gave the timestamp message.
  EXPECT_EQ(outsideTally.refused, outsideTally.tried) << outsideTally.summary("instants outside years 1 to 9999");
  EXPECT_TRUE(outsideTally.firstProblems.empty()) << outsideTally.summary("instants outside years 1 to 9999");
}

// ---------------------------------------------------------------------------
// Rows.

struct ExpectedTile {
  // What was inserted for one tile, looked up later by its "q:r" text. A missing owner stands for
  // SQL null, and an empty resource map is stored as {}, not as null.
  std::int64_t q, r;
  std::optional<std::string> owner;
  // A whole number here, though it is inserted with ".0", so the reader has to accept a numeric
  // with a scale as an integer.
  std::int64_t lr;
  std::map<std::string, std::int64_t> resources;
  bool homeBase;
};

struct ExpectedPlayer {
  std::string id;
  std::int64_t reserveLr;
  std::int64_t wood;
  std::vector<std::string> synth;  // the list without its NULL elements
};

struct ExpectedEvent {
  // The message doubles as the lookup key, so it has to be unique per event. The payload holds
  // text even where the JSON has a number: {"n": 5} is expected as "5".
  std::string message;
  std::map<std::string, std::string> payload;
};

TEST_F(PostgresRepliesTest, EveryGeneratedRowDecodesToWhatWasInserted) {
  std::string sql;
  // "trap" has no capitals, so it is named as a twin by hand; the table stores that value in
  // trap_json. The column "extra" stays outside the comparison and tests that a row with an
  // unknown column still decodes.
  sql += createTable("hex_tiles", recordColumns<SupabaseHexTileRow::CodingKeys>({"trap"}),
                     {{"coord_id", "text primary key"}, {"q", "bigint not null"}, {"r", "bigint not null"},
                      {"shard_id", "text"}, {"owner_id", "text"}, {"lr", "numeric(20,1)"}, {"biome", "text"},
                      {"improvement", "text"}, {"base_improvement", "text"}, {"structure_tier", "bigint"},
                      {"attack_level", "bigint"}, {"defense_level", "bigint"}, {"natural_resources", "jsonb"},
                      {"is_home_base", "boolean"}, {"starter_shield_turns", "bigint"}, {"last_active_turn", "bigint"},
                      {"trap_json", "jsonb"}, {"siphon_direction", "text"}, {"unit_type", "text"},
                      {"unit_tier", "bigint"}, {"resource_node", "text"}, {"updated_at", "timestamptz"}},
                     "extra jsonb");
  // No twins to name here: the keys without capitals have to match this list exactly.
  sql += createTable("players", recordColumns<SupabasePlayerRow::CodingKeys>(),
                     {{"id", "text primary key"}, {"username", "text"}, {"game_center_id", "text"},
                      {"faction_name", "text"}, {"color_hex", "text"}, {"is_ai", "boolean"},
                      {"reserve_lr", "numeric(20,1)"}, {"wood", "bigint"}, {"stone", "bigint"}, {"water", "bigint"},
                      {"home_q", "bigint"}, {"home_r", "bigint"}, {"is_privacy_safe", "boolean"},
                      {"diplomacy_karma", "bigint"}, {"premium_credits", "jsonb"}, {"shop_state", "jsonb"},
                      {"synth_resources", "text[]"}, {"updated_at", "timestamptz"}});
  sql += createTable("shard_events", recordColumns<SupabaseShardEventRow::CodingKeys>(),
                     {{"id", "uuid primary key"}, {"shard_id", "text"}, {"coord_q", "bigint"}, {"coord_r", "bigint"},
                      {"message", "text not null"}, {"event_type", "text"}, {"payload", "jsonb"},
                      {"created_at", "timestamptz"}},
                     "seq int");
  sql += createTable("diplomatic_relations", recordColumns<SupabaseDiplomaticRelationRow::CodingKeys>(),
                     {{"relation_id", "text primary key"}, {"shard_id", "text"}, {"faction_a", "text not null"},
                      {"faction_b", "text not null"}, {"status", "text"}, {"updated_at", "timestamptz"}});
  // The entry record has no key list of its own: its columns are the ones
  // the standings read selects.
  sql += "create table seasonal_era_entries (id text primary key, era_id text, player_id text, display_name text, "
         "color_hex text, tiles_controlled bigint, total_lr numeric(20,1), landmarks_held bigint, raiders_cleared "
         "bigint, turns_played bigint, era_score numeric(20,1), updated_at timestamptz);\n";

  std::mt19937_64 random(51);
  // Gives a number from 0 to n - 1; n has to be positive, since the remainder by zero is
  // undefined.
  const auto pick = [&](std::int64_t n) { return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n)); };
  const std::vector<std::string> zones = {"UTC", "America/Los_Angeles", "Europe/Amsterdam"};

  // Tiles: numerics with their scale (some beyond 2^53), unknown columns
  // with numbers no double holds, old and far-future timestamps.
  std::map<std::string, ExpectedTile> tiles;
  for (int i = 0; i < 200; ++i) {
    // q runs from -100 to 99 with i, so the 200 coordinates differ whatever r is drawn, and
    // negative coordinates are covered as well.
    ExpectedTile t{i - 100, pick(41) - 20, std::nullopt, pick(1000), {}, pick(2) == 0};
    if (i % 3 == 0) t.owner = "player-" + std::to_string(pick(30));
    // Starts at 2^53 + 1 and adds an even number, so the value stays odd. Doubles of this size
    // hold even numbers only, so a reader that went through a double would come back with a
    // neighbour and fail the comparison.
    if (i % 17 == 0) t.lr = 9007199254740993LL + pick(1000) * 2;
    // Works out to 9223372036854775807, the largest 64-bit value: dividing and multiplying by 10
    // gives ...5800, and 7 brings it back. With ".0" it has 20 digits, just what numeric(20,1)
    // holds.
    if (i == 5) t.lr = INT64_MAX / 10 * 10 + 7;
    if (i % 4 == 0) t.resources = {{"Wood", pick(9) + 1}, {"Stone", pick(9) + 1}};
    const std::string coord = std::to_string(t.q) + ":" + std::to_string(t.r);
    if (tiles.contains(coord)) continue;
    tiles[coord] = t;
    std::string resources = "{";
    for (const auto& [name, count] : t.resources) {
      if (resources.size() > 1) resources += ",";
      resources += "\"" + name + "\":" + std::to_string(count);
    }
    resources += "}";
    // jsonb stores numbers as numerics and writes them back in full, so these arrive as hundreds
    // of digits in a column that isn't part of the record. The row around them still has to
    // decode.
    const std::string extra = i % 5 == 0 ? "'{\"huge\": 1e400, \"tiny\": 1e-400}'" : "null";
    // The two edge stamps come out as BC or as year 10000 in some of the session zones. The test
    // for 7 comes first, so row 77 gets the year 1 stamp.
    const std::string updated = i % 7 == 0 ? "'0001-01-01 00:00:00+00'" : i % 11 == 0 ? "'9999-12-31 23:59:59.999999+00'"
                                                                                       : "'2025-02-14 09:41:07.482133+00'";
    // Columns not named here, such as biome or unit_type, stay null, so each row also covers a
    // reply with many nulls.
    sql += "insert into hex_tiles (coord_id, q, r, owner_id, lr, natural_resources, is_home_base, updated_at, extra) "
           "values (" + sqlText(coord) + ", " + std::to_string(t.q) + ", " + std::to_string(t.r) + ", " +
           (t.owner ? sqlText(*t.owner) : "null") + ", " + std::to_string(t.lr) + ".0, " + sqlText(resources) + ", " +
           (t.homeBase ? "true" : "false") + ", " + updated + ", " + extra + ");\n";
  }

  // Players: text[] lists with NULL elements, numerics with their scale.
  std::map<std::string, ExpectedPlayer> players;
  for (int i = 0; i < 150; ++i) {
    ExpectedPlayer p{"p" + std::to_string(i), pick(100000), pick(50), {}};
    // Again 2^53 + 1, which a double can't hold, for the players' numeric column.
    if (i % 29 == 0) p.reserveLr = 9007199254740993LL;
    std::string list = "'{";
    const int length = static_cast<int>(pick(4));
    for (int k = 0; k < length; ++k) {
      if (k > 0) list += ",";
      // An unquoted NULL in an array literal is a null element, not the word. It isn't added to
      // the expected list, so the reader has to leave it out and keep the order of the rest.
      if (pick(6) == 0) {
        list += "NULL";
      } else {
        const std::string name = pick(2) == 0 ? "Wood" : "Stone";
        p.synth.push_back(name);
        list += name;
      }
    }
    list += "}'";
    // Overrides the drawn list for every sixth player, so a list that mixes a value with a null is
    // present whatever the generator draws.
    if (i % 6 == 0) {
      list = "'{Wood,NULL}'";
      p.synth = {"Wood"};
    }
    players[p.id] = p;
    sql += "insert into players (id, username, reserve_lr, wood, synth_resources, updated_at) values (" +
           sqlText(p.id) + ", " + sqlText("Name " + std::to_string(i)) + ", " + std::to_string(p.reserveLr) + ".0, " +
           std::to_string(p.wood) + ", " + list + ", '0308-12-08 08:35:56.437387+00');\n";
  }

  // Shard events: payloads with 1e400 (written back as 401 digits).
  std::map<std::string, ExpectedEvent> events;
  for (int i = 0; i < 120; ++i) {
    ExpectedEvent e{"event " + std::to_string(i), {{"n", std::to_string(i)}}};
    std::string payload = "{\"n\": " + std::to_string(i);
    // "huge" is not put into the expected payload, so the comparison passes only if the reader
    // drops that entry and keeps the others.
    if (i % 3 == 0) payload += ", \"huge\": 1e400";
    if (i % 4 == 0) {
      payload += ", \"who\": \"x\"";
      e.payload["who"] = "x";
    }
    payload += "}";
    events[e.message] = e;
    char uuid[40];
    // The number fills the last twelve digits, so event 7 ends in 000000000007. That makes valid,
    // distinct uuids of 36 characters, which fit the buffer with the closing zero.
    std::snprintf(uuid, sizeof uuid, "00000000-0000-4000-8000-%012d", i);
    sql += "insert into shard_events (id, shard_id, message, payload, created_at, seq) values (" + sqlText(uuid) +
           ", 'shard:0:0', " + sqlText(e.message) + ", " + sqlText(payload) + ", '1850-01-01 00:00:00+00', " +
           std::to_string(i) + ");\n";
  }
  // Relations stamped at old and far dates, which named zones render with
  // offsets in seconds, " BC" or year 10000.
  const std::vector<std::string> relationTimes = {"0001-01-01 00:00:00+00", "0308-12-08 08:35:56.437387+00",
                                                  "1850-01-01 00:00:00+00", "9999-12-31 23:59:59.999999+00",
                                                  "2024-03-10 10:00:00+00"};
  std::map<std::string, std::string> relations;  // relation id -> its time, as inserted
  for (int i = 0; i < 100; ++i) {
    const std::string relation = "shard:0:0:a" + std::to_string(i) + "<>b" + std::to_string(i);
    // The five times are dealt out in turn, so each is used by 20 of the 100 relations.
    relations[relation] = relationTimes[static_cast<std::size_t>(i) % relationTimes.size()];
    sql += "insert into diplomatic_relations (relation_id, shard_id, faction_a, faction_b, status, updated_at) "
           "values (" + sqlText(relation) + ", 'shard:0:0', " +
           sqlText("a" + std::to_string(i)) + ", " + sqlText("b" + std::to_string(i)) + ", 'allied', " +
           sqlText(relations[relation]) + ");\n";
  }
  // Era entries: scores as numerics with their scale, some beyond 2^53.
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> entries;  // id -> total LR, score
  for (int i = 0; i < 100; ++i) {
    const std::string entry = "era-1:p" + std::to_string(i);
    const std::int64_t total = i % 9 == 0 ? 9007199254740993LL + i : pick(100000);
    // The first entry's score is the largest 64-bit value itself, so both the reader's upper limit
    // and the 20 digits of the column are used in full.
    const std::int64_t score = i % 13 == 0 ? INT64_MAX - i : pick(1000000);
    entries[entry] = {total, score};
    // Inserted by position, unlike the other tables, so the values have to follow the order of the
    // handwritten create statement above.
    sql += "insert into seasonal_era_entries values (" + sqlText(entry) + ", 'era-1', " +
           sqlText("p" + std::to_string(i)) + ", 'Name', '#00E5FF', 3, " + std::to_string(total) + ".0, 1, 2, 4, " +
           std::to_string(score) + ".0, '2026-01-02 03:04:05.5+00');\n";
  }
  db().query(sql);

  Tally tileTally, playerTally, eventTally, relationTally, entryTally;
  // Decodes one row and compares it with what was inserted. Parsing happens inside the try, so
  // text that fails there with the same exception type is counted as well. Any refusal is a
  // problem here, because all of these rows are meant to be readable.
  const auto decodeLine = [](const std::string& line, auto decode, Tally& tally, auto compare) {
    ++tally.tried;
    try {
      if (compare(decode(json::parse(line)))) {
        ++tally.equal;
      } else {
        tally.problem("decoded differently: " + line.substr(0, 200));
      }
    } catch (const JsonDecodingError& e) {
      ++tally.refused;
      tally.problem(std::string("refused: ") + e.what() + " in " + line.substr(0, 200));
    }
  };
  // A row whose key isn't known counts as different. The time is only checked for presence, since
  // the tiles carry three different stamps; exact instants are compared for the relations and in
  // the timestamp test.
  const auto sameTile = [&](const SupabaseHexTileRow& row) {
    const auto it = tiles.find(row.coordId());
    if (it == tiles.end()) return false;
    const ExpectedTile& t = it->second;
    return row.q() == t.q && row.r() == t.r && row.ownerId() == t.owner && row.lr() == t.lr &&
           row.naturalResources() == t.resources && row.isHomeBase() == t.homeBase && row.updatedAt().has_value();
  };
  const auto samePlayer = [&](const SupabasePlayerRow& row) {
    const auto it = players.find(row.id());
    if (it == players.end()) return false;
    const ExpectedPlayer& p = it->second;
    return row.reserveLr() == p.reserveLr && row.wood() == p.wood && row.synthResources() == p.synth &&
           row.updatedAt() == PostgresDateFormatterBox::shared().parse("0308-12-08T08:35:56.437387Z");
  };
  const auto sameEvent = [&](const SupabaseShardEventRow& row) {
    const auto it = events.find(row.message());
    if (it == events.end()) return false;
    const ExpectedEvent& e = it->second;
    return row.payload() == e.payload &&
           row.createdAt() == PostgresDateFormatterBox::shared().parse("1850-01-01T00:00:00Z");
  };
  // Postgres's own count of seconds of each stamp.
  std::map<std::string, std::optional<Date>> relationEpochs;
  for (const auto& time : relationTimes) {
    // The epoch is turned into text before to_json so that it arrives as a quoted JSON string. Its
    // digits then reach the conversion untouched instead of passing through a number type.
    const Json epoch =
        json::parse(db().query("select to_json(extract(epoch from " + sqlText(time) + "::timestamptz)::text);"));
    relationEpochs[time] = dateOfEpochText(epoch.get<std::string>());
  }
  const auto sameRelation = [&](const SupabaseDiplomaticRelationRow& row) {
    const auto it = relations.find(row.relationId());
    if (it == relations.end() || !row.updatedAt()) return false;
    // Can't miss, since the relations took their times from the same list that filled this map.
    const auto& expected = relationEpochs.at(it->second);
    return expected && sameInstant(*row.updatedAt(), *expected) && row.status() == "allied";
  };
  const auto sameEntry = [&](const SeasonalEraEntryRow& row) {
    const auto it = entries.find(row.id);
    return it != entries.end() && row.totalLr == it->second.first && row.eraScore == it->second.second &&
           row.updatedAt == *PostgresDateFormatterBox::shared().parse("2026-01-02T03:04:05.5Z");
  };
  // All rows are read again in each of the three zones, so the tallies are three times the row
  // counts, for example 600 tiles and 300 relations. The zone has to be set in the same query text
  // as the select.
  for (const std::string& zone : zones) {
    const std::string set = "set timezone = " + sqlText(zone) + ";\n";
    for (const auto& line :
         lines(db().query(set + "select to_json(t)::text from diplomatic_relations t order by relation_id;"))) {
      decodeLine(line, SupabaseDiplomaticRelationRow::fromJson, relationTally, sameRelation);
    }
    for (const auto& line : lines(db().query(set + "select to_json(t)::text from seasonal_era_entries t order by id;"))) {
      decodeLine(line, SeasonalEraEntryRow::fromJson, entryTally, sameEntry);
    }
    for (const auto& line : lines(db().query(set + "select to_json(t)::text from hex_tiles t order by coord_id;"))) {
      decodeLine(line, SupabaseHexTileRow::fromJson, tileTally, sameTile);
    }
    for (const auto& line : lines(db().query(set + "select to_json(t)::text from players t order by id;"))) {
      decodeLine(line, SupabasePlayerRow::fromJson, playerTally, samePlayer);
    }
    for (const auto& line : lines(db().query(set + "select to_json(t)::text from shard_events t order by seq;"))) {
      decodeLine(line, SupabaseShardEventRow::fromJson, eventTally, sameEvent);
    }
    // The whole reply as the REST layer sends it: one json_agg array.
    const auto reply = [&](const std::string& table, const std::string& order) {
      std::string body;
      // The array spans several lines, so they are joined again into one body before it is
      // decoded.
      for (const auto& line : lines(db().query(set + "select json_agg(t order by " + order + ") from " + table + " t;"))) {
        body += line + "\n";
      }
      return body;
    };
    // Only the number of rows is compared, as their contents were checked one by one above. An
    // unreadable row is left out of the result, so an equal count shows that none was dropped.
    // Catching here lets the remaining zones run after a failure.
    try {
      EXPECT_EQ(supabase_rows::decodeArray<SupabaseHexTileRow>(reply("hex_tiles", "coord_id")).size(), tiles.size());
      EXPECT_EQ(supabase_rows::decodeArray<SupabasePlayerRow>(reply("players", "id")).size(), players.size());
      EXPECT_EQ(supabase_rows::decodeArray<SupabaseShardEventRow>(reply("shard_events", "seq")).size(), events.size());
    } catch (const JsonDecodingError& e) {
      ADD_FAILURE() << zone << ": a whole reply failed: " << std::string(e.what()).substr(0, 300);
    }
  }
  const std::pair<const Tally*, const char*> tallies[] = {{&tileTally, "hex_tiles rows"},
                                                          {&playerTally, "players rows"},
                                                          {&eventTally, "shard_events rows"},
                                                          {&relationTally, "diplomatic_relations rows"},
                                                          {&entryTally, "seasonal_era_entries rows"}};
  for (const auto& [t, what] : tallies) {
    std::cout << t->summary(what) << "\n";
    EXPECT_EQ(t->equal, t->tried) << t->summary(what);
  }
}

// Numerics that are not whole but lie within a double's rounding of a whole
// number, and a json (not jsonb) column that keeps a lone surrogate: each
// fails its own row, which is reported, and the others read.
TEST_F(PostgresRepliesTest, NearlyWholeNumericsAndLoneSurrogatesFailOnlyTheirRow) {
  struct Numeric {
    const char* text;
    std::optional<std::int64_t> whole;  // nothing: the row is unreadable
  };
  // Each refused value would look whole or nearly so after conversion to double:
  // 1.000000000000000000001 becomes exactly 1 and 1e-400 becomes 0. The plain fraction 7.5 is
  // there as the obvious case, and 2.000 shows that trailing zeros alone must not cause a refusal.
  const std::vector<Numeric> numerics = {
      {"3", 3},
      {"2.000", 2},
      {"1.000000000000000000001", std::nullopt},
      {"0.99999999999999999999", std::nullopt},
      {"-4.0000000000000000001", std::nullopt},
      {"7.5", std::nullopt},
      {"1e-400", std::nullopt},
      {"9007199254740993.0", 9007199254740993},
  };
  // The tested columns are numeric without a precision, so Postgres keeps all the digits;
  // numeric(20,1) would round them to one decimal before the reader saw them.
  std::string sql =
      "create table near_entries (id text primary key, era_id text, player_id text, display_name text, color_hex "
      "text, tiles_controlled numeric, total_lr numeric, landmarks_held bigint, raiders_cleared bigint, turns_played "
      "bigint, era_score numeric, updated_at timestamptz);\n"
      "create table near_tiles (coord_id text primary key, q numeric, r numeric, seq int);\n";
  // The index goes into the row's key behind one letter, which the checks strip off again. Entries
  // are sorted by that key as text, so with more than ten numerics "e10" would come before "e2"
  // and the order compared below would no longer match.
  for (std::size_t i = 0; i < numerics.size(); ++i) {
    const std::string n = std::to_string(i);
    sql += "insert into near_entries values ('e" + n + "', 'era-1', 'p" + n + "', 'Name', '#00E5FF', " +
           numerics[i].text + "::numeric, 5, 1, 2, 4, 6, '2026-01-02 03:04:05+00');\n";
    sql += "insert into near_tiles values ('t" + n + "', " + numerics[i].text + "::numeric, 1, " + n + ");\n";
  }
  // Five events; the third one's payload keeps "\ud800" as Postgres got it.
  sql += "create table json_events (id uuid primary key, shard_id text, coord_q bigint, coord_r bigint, message text "
         "not null, event_type text, payload json, created_at timestamptz, seq int);\n";
  for (int i = 0; i < 5; ++i) {
    char uuid[40];
    std::snprintf(uuid, sizeof uuid, "00000000-0000-4000-8000-%012d", i);
    // A json column keeps the text as it was given and checks its syntax only, whereas jsonb would
    // refuse the lone surrogate on insert. The payload column is declared json for this reason.
    const std::string payload = i == 2 ? R"({"who": "\ud800", "n": 2})" : R"({"who": "x", "n": )" + std::to_string(i) + "}";
    sql += "insert into json_events values (" + sqlText(uuid) + ", 'shard:0:0', 1, 2, " +
           sqlText("event " + std::to_string(i)) + ", 'claim', " + sqlText(payload) + ", '2026-01-02 03:04:05+00', " +
           std::to_string(i) + ");\n";
  }
  db().query(sql);

  const auto reply = [&](const std::string& table, const std::string& order) {
    std::string body;
    for (const auto& line : lines(db().query("select json_agg(t order by " + order + ") from " + table + " t;"))) {
      body += line + "\n";
    }
    return body;
  };
  // The expected split of the list: values 3, 2 and 9007199254740993 are read in that order, and
  // the rows with index 2 to 6 are reported.
  std::vector<std::int64_t> wholeOnes;
  std::set<std::string> nearOnes;
  for (std::size_t i = 0; i < numerics.size(); ++i) {
    if (numerics[i].whole) {
      wholeOnes.push_back(*numerics[i].whole);
    } else {
      nearOnes.insert(std::to_string(i));
    }
  }

  {
    // Document path: one era entry per numeric.
    const UnreadableRowCapture capture;
    // The capture has to exist before this call, as it collects the rows that are left out while
    // decoding. The second argument is the name given for the table in those reports.
    const auto rows = supabase_rows::decodeArray<SeasonalEraEntryRow>(reply("near_entries", "id"), "seasonal_era_entries");
    std::vector<std::int64_t> read;
    for (const auto& row : rows) read.push_back(row.tilesControlled);
    EXPECT_EQ(read, wholeOnes);
    std::set<std::string> reported;
    for (const auto& report : capture.reports()) {
      std::cout << "left out: " << report.rowType << " row [" << report.row.index << "]: " << report.row.error << "\n";
      // Drops the leading "e", so identity "e2" becomes "2" and can be compared with the indexes
      // of the refused values.
      reported.insert(report.row.identity.substr(1));
      EXPECT_NE(report.row.error.find("tiles_controlled"), std::string::npos) << report.row.error;
    }
    EXPECT_EQ(reported, nearOnes);
  }
  {
    // Streaming path: tile rows, whose reader hands such a reply to the document path.
    const auto decoded = supabase_rows::decodeRows<SupabaseHexTileRow>(reply("near_tiles", "seq"));
    std::vector<std::int64_t> read;
    for (const auto& row : decoded.rows) read.push_back(row.q());
    EXPECT_EQ(read, wholeOnes);
    std::set<std::string> unreadable;
    for (const auto& row : decoded.unreadable) unreadable.insert(row.identity.substr(1));
    EXPECT_EQ(unreadable, nearOnes);
    // Each row alone, as to_json renders it.
    for (const auto& line : lines(db().query("select to_json(t)::text from near_tiles t order by seq;"))) {
      const Json row = json::parse(line);
      const std::string index = row.at("coord_id").get<std::string>().substr(1);
      if (nearOnes.contains(index)) {
        // A row decoded alone has no neighbours to save, so the error is thrown to the caller
        // instead of being collected.
        EXPECT_THROW(json::decodeText<SupabaseHexTileRow>(line), JsonDecodingError) << line;
      } else {
        EXPECT_NO_THROW(json::decodeText<SupabaseHexTileRow>(line)) << line;
      }
    }
  }
  {
    const UnreadableRowCapture capture;
    // Declared outside the try so that the checks below still run after a failure; they then see
    // an empty list.
    std::vector<SupabaseShardEventRow> rows;
    try {
      rows = supabase_rows::decodeArray<SupabaseShardEventRow>(reply("json_events", "seq"), "shard_events");
    } catch (const JsonDecodingError& e) {
      ADD_FAILURE() << "the whole reply failed: " << e.what();
    }
    std::vector<std::string> messages;
    for (const auto& row : rows) messages.push_back(row.message());
    // The rows after the bad one still have to be read, and in their order, which shows that
    // decoding goes on past it.
    EXPECT_EQ(messages, (std::vector<std::string>{"event 0", "event 1", "event 3", "event 4"}));
    for (const auto& report : capture.reports()) {
      std::cout << "left out: " << report.rowType << " row [" << report.row.index << "]: " << report.row.error << "\n";
    }
    // Fatal on purpose, because the lines below index the first report.
    ASSERT_EQ(capture.reports().size(), 1u);
    EXPECT_EQ(capture.reports()[0].rowType, "shard_events");
    // The index counts from zero within the reply, so 2 is the third event, the same one its uuid
    // names.
    EXPECT_EQ(capture.reports()[0].row.index, 2u);
    EXPECT_EQ(capture.reports()[0].row.identity, "00000000-0000-4000-8000-000000000002");
    EXPECT_NE(capture.reports()[0].row.error.find("surrogate"), std::string::npos) << capture.reports()[0].row.error;
  }
}

TEST_F(PostgresRepliesTest, TheClusterServesOnlyItsSocket) {
  // No TCP listener, the quick-start settings in force.
  EXPECT_EQ(db().query("show listen_addresses;"), "\n");
  EXPECT_EQ(db().query("show fsync;"), "off\n");
  // The version number holds the major version times 10000 plus the minor one, so integer division
  // turns 150004 into 15. The renderings tested above are those of this major version.
  EXPECT_EQ(db().query("select current_setting('server_version_num')::int / 10000;"), "15\n");
}

}  // namespace
}  // namespace tilora::testing
