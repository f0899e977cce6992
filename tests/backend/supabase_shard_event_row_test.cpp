/*
 * Checks how a shard event row is read from JSON, written back, and converted to and from the
 * game's RegionShardEvent. Reading is strict about column types but accepts two spellings of a
 * column, and it fills in an id, a shard and a time when those are absent. The shard text is kept
 * as it came and is parsed when the row becomes an event, where bad text falls back to shard (0,
 * 0) and does not fail. The tests build rows from literal JSON or through the constructor and
 * compare whole values.
 */
#include "core/backend/supabase_shard_event_row.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tilora {
namespace {

const UUID eventID = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");

SupabaseShardEventRow shardEventRowDecode(const char* text) { return SupabaseShardEventRow::fromJson(json::parse(text)); }

// Varies the shard text alone, so a difference in the resulting event can come from nowhere else.
SupabaseShardEventRow rowWithShard(std::string shardId) {
  return SupabaseShardEventRow(eventID, std::move(shardId), std::nullopt, std::nullopt, "m", std::nullopt,
                               std::nullopt, Date(0));
}

TEST(SupabaseShardEventRowTest, OnlyTheMessageIsNeeded) {
  // A row without a time takes the clock's reading at decoding. The exact value cannot be
  // predicted, so it is bracketed between two readings of the same clock.
  const Date before = systemClock().now();
  const auto first = shardEventRowDecode(R"({"message": "hi"})");
  const Date after = systemClock().now();
  EXPECT_EQ(first.message(), "hi");
  EXPECT_EQ(first.shardId(), "shard:0:0");
  EXPECT_EQ(first.coordQ(), std::nullopt);
  EXPECT_EQ(first.coordR(), std::nullopt);
  EXPECT_EQ(first.eventType(), std::nullopt);
  EXPECT_EQ(first.payload(), std::nullopt);
  EXPECT_GE(first.createdAt(), before);
  EXPECT_LE(first.createdAt(), after);
  // Each id-less reading draws its own id.
  EXPECT_NE(shardEventRowDecode(R"({"message": "hi"})").id(), first.id());
  EXPECT_FALSE(first.id().isNil());
}

TEST(SupabaseShardEventRowTest, FailsOnAMissingMessageOrABadColumn) {
  // A column that is present with the wrong type fails the whole row and is not treated as absent.
  // A good twin does not rescue it: coord_q as the text "4" throws although coordQ holds the
  // number 4. A fraction is no coordinate, a time zone offset needs more than one digit, and a
  // bare number is no timestamp.
  for (const char* text : {
           R"({"shard_id": "shard:1:1"})",
           R"({"message": null})",
           R"({"message": 4})",
           R"({"message": "m", "id": "not-a-uuid"})",
           R"({"message": "m", "id": 7})",
           R"({"message": "m", "payload": ["a"]})",
           R"({"message": "m", "payload": "a=1"})",
           R"({"message": "m", "coord_q": 1.5})",
           R"({"message": "m", "coord_q": "4", "coordQ": 4})",
           R"({"message": "m", "created_at": "2024-03-05T14:07:09+5"})",
           R"({"message": "m", "createdAt": 1709647629})",
       }) {
    EXPECT_THROW(shardEventRowDecode(text), JsonDecodingError) << text;
  }
}

TEST(SupabaseShardEventRowTest, ReadsEveryColumnAndItsTwin) {
  // Snake case and camel case spellings are mixed in one row on purpose. A null counts as absent,
  // so created_at gives way to createdAt here, whereas a wrongly typed value would throw. The
  // lower-case id equals the upper-case one because the ids are compared as UUIDs and not as text.
  const auto row = shardEventRowDecode(R"({"id": "3f2504e0-4f89-41d3-9a0c-0305e82c3301", "shardId": "shard:-1:2",
      "coord_q": 4, "coordR": -9, "message": "Raid", "eventType": "borderRaid",
      "created_at": null, "createdAt": "2024-03-05T14:07:09.5Z"})");
  EXPECT_EQ(row, SupabaseShardEventRow(eventID, "shard:-1:2", 4, -9, "Raid", "borderRaid", std::nullopt,
                                       Date::fromUnixTime(1709647629.5)));
  // Coordinate components are read independently.
  const auto half = shardEventRowDecode(R"({"message": "m", "coord_q": 4})");
  EXPECT_EQ(half.coordQ(), 4);
  EXPECT_EQ(half.coordR(), std::nullopt);
  // An event needs both components for a coordinate; q = 4 without r gives none, not (4, 0).
  EXPECT_EQ(half.toRegionShardEvent().affectedCoordinate, std::nullopt);
}

TEST(SupabaseShardEventRowTest, PayloadScalarsBecomeTextsAndTheRestIsLeftOut) {
  // Covers the kinds of JSON value a payload member can have. Null, array and object members (e,
  // f, g) are dropped. A whole number within 64 signed bits is written without a fraction, so 3.0
  // becomes "3", while 18446744073709551615 is beyond that range and takes the text of the nearest
  // double.
  const auto row = shardEventRowDecode(R"({"message": "m", "payload": {"a": 1, "b": 2.5, "c": true, "d": "x", "e": null,
      "f": [1], "g": {"h": 1}, "i": -12, "j": 0.1, "k": 1e-05, "l": 3.0, "m": 18446744073709551615,
      "n": false, "o": 1e300, "p": 9.0000000000000000001}})");
  ASSERT_TRUE(row.payload());
  EXPECT_EQ(*row.payload(), (SupabaseShardEventRow::Payload{{"a", "1"},
                                                            {"b", "2.5"},
                                                            {"c", "true"},
                                                            {"d", "x"},
                                                            {"i", "-12"},
                                                            {"j", "0.1"},
                                                            {"k", "1e-05"},
                                                            {"l", "3"},
                                                            {"m", "1.8446744073709552e+19"},
                                                            {"n", "false"},
                                                            {"o", "1e+300"},
                                                            // Not whole: not the text of the integer 9.
                                                            {"p", "9.0"}}));
  EXPECT_EQ(shardEventRowDecode(R"({"message": "m", "payload": null})").payload(), std::nullopt);
  // An empty payload stays an empty map, distinct from a null or absent one. The same holds when
  // the members present were all dropped, as in the next check.
  EXPECT_EQ(shardEventRowDecode(R"({"message": "m", "payload": {}})").payload(), SupabaseShardEventRow::Payload{});
  EXPECT_EQ(shardEventRowDecode(R"({"message": "m", "payload": {"e": null, "f": []}})").payload(), SupabaseShardEventRow::Payload{});
  // Postgres writes jsonb's 1e400 as its 401 digits: no double holds it, so
  // it has no text, and the row still reads.
  const std::string huge = "1" + std::string(400, '0');
  // Three forms of number too large for a double are tried: plain digits, negative digits with an
  // exponent, and 1e400. Each is dropped by itself, so the member "small" survives between them.
  const auto hugeRow = shardEventRowDecode((R"({"message": "m", "payload": {"huge": )" + huge + R"(, "small": 2, "neg": -)" + huge +
                               R"(e5, "e": 1e400}})")
                                  .c_str());
  EXPECT_EQ(hugeRow.payload(), (SupabaseShardEventRow::Payload{{"small", "2"}}));
}

TEST(SupabaseShardEventRowTest, ShardTextIsReadLeniently) {
  struct Case {
    const char* text;
    HexShardID shard;
  };
  // The text is split at colons and empty pieces are skipped, so "shard::5:6" gives (5, 6). The
  // prefix is not checked, and pieces after the third are ignored. One unreadable component resets
  // both: "shard:a:2" gives (0, 0), not (0, 2). A single sign is allowed but spaces are not, and a
  // value one past the 64-bit maximum is refused, not wrapped.
  for (const auto& c : std::vector<Case>{
           {"shard:-3:7", {-3, 7}},
           {"shard::5:6", {5, 6}},
           {"shard:1", {0, 0}},
           {"shard:a:2", {0, 0}},
           {"zone:1:2", {1, 2}},
           {"shard:1:2:9", {1, 2}},
           {"shard:+4:-0", {4, 0}},
           {"shard:+-4:1", {0, 0}},
           {"shard:-:1", {0, 0}},
           {"shard: 1:2", {0, 0}},
           {"shard:9223372036854775807:-9223372036854775808", {INT64_MAX, INT64_MIN}},
           {"shard:9223372036854775808:0", {0, 0}},
           {"", {0, 0}},
       }) {
    EXPECT_EQ(rowWithShard(c.text).toRegionShardEvent().shardID, c.shard) << c.text;
  }
}

TEST(SupabaseShardEventRowTest, EventSurvivesTheRoundTripThroughARow) {
  // The time has no fraction of a second, so its text form in the JSON loses nothing and
  // whole-value equality can hold after the trip.
  const RegionShardEvent event(eventID, Date::fromUnixTime(1709647629), HexShardID(-1, 0), HexCoordinate(-40, 12),
                               "Solaris claimed Hex(-40, 12)", "claimWildTile",
                               RegionShardEvent::Payload{{"lr", "4"}});
  const SupabaseShardEventRow row(event);
  EXPECT_EQ(row.shardId(), "shard:-1:0");
  EXPECT_EQ(row.toRegionShardEvent(), event);
  // Goes through real JSON text and not just the Json object, so number and string formatting are
  // covered as well.
  EXPECT_EQ(SupabaseShardEventRow::fromJson(json::parse(json::dump(row.toJson()))), row);

  const RegionShardEvent bare(eventID, Date::fromUnixTime(1709647629), HexShardID(2, 3), std::nullopt, "quiet",
                              std::nullopt, std::nullopt);
  // Absent optionals are left out of the JSON altogether, not written as null, which leaves four
  // keys here.
  const Json j = SupabaseShardEventRow(bare).toJson();
  EXPECT_EQ(j, json::parse(R"({"id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "shard_id": "shard:2:3",
      "message": "quiet", "created_at": "2024-03-05T14:07:09Z"})"));
  EXPECT_EQ(SupabaseShardEventRow(bare).toRegionShardEvent(), bare);
}

}  // namespace
}  // namespace tilora
