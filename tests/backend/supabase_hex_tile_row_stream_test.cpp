// Tile rows read and written on the streaming path: the same rows, bytes and
// errors as the document path, reply by reply.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/json_fields.hpp"

namespace tilora {
namespace {

// Uses the document path as the reference: each body is decoded both ways, and the rows, the
// failed indexes, the messages and any failure of the whole body must agree. Expected values are
// therefore not written out, and a new reply needs nothing but its text.
TEST(SupabaseHexTileRowStreamTest, RepliesReadAsTheDocumentPathReadsThem) {
  const std::vector<std::string> replies = {
      R"([{"q":0,"r":0}])",
      R"([{"q":1,"r":2,"coordId":"c","shardId":"s","ownerId":"o","baseImprovement":"Town Hall","structureTier":7,
          "attackLevel":1,"defenseLevel":2,"naturalResources":{"Wood":2},"isHomeBase":true,
          "starterShieldTurns":3,"lastActiveTurn":9,"trap":{"kind":"mine","armedByPlayerID":"p","damageLR":0,
          "armedAtTurn":4},"siphonDirection":"NE","unitType":"Beam","unitTier":0,"resourceNode":"Gems",
          "updatedAt":"2025-02-14 09:41:07.482133+00:00"}])",
      R"([{"q":1,"r":2,"owner_id":null,"ownerId":"camel","unit_tier":2,"unitTier":"not read"}])",
      R"([{"q":1,"r":2,"updated_at":"2025-02-14T09:41:07Z","lr":null,"biome":null}])",
      R"([{"q":1,"r":2,"updated_at":"yesterday"}])",
      R"([{"q":1,"r":2,"updated_at":5}])",
      R"([{"q":1,"r":null}])",
      R"([{"q":1,"rr":2}])",
      R"([{"q":0,"r":0},{"q":1,"r":1,"lr":"x"},{"q":2,"r":2}])",
      R"([{"q":0,"r":0,"natural_resources":{"Wood":"many"}}])",
      R"([{"q":0,"r":0,"trap_json":{"kind":"mine"}}])",
      R"([{"q":0,"r":0,"unknown":[1,2,{"a":null}]}])",
      R"([{"q":0,"r":0,"extra":1e400},{"q":1,"r":1,"extra":-1e400,"more":[1e-400]}])",
      R"([{"q":1e400,"r":0},{"q":1,"r":1}])",
      R"([{"q":0,"r":0,"lr":9007199254740993.0}])",
      R"([{"q":0,"r":0}, ])",
      R"([])",
  };
  // The body is put in the trace because the failures below would otherwise not tell which reply
  // they came from.
  for (const std::string& body : replies) {
    SCOPED_TRACE(body);
    // The document path row by row: each row decodes or fails on its own.
    std::optional<std::vector<SupabaseHexTileRow>> documentRows;
    // Position and message are kept together, so a streaming path that reports the right error for
    // the wrong row still fails.
    std::vector<std::pair<std::size_t, std::string>> documentFailures;
    std::string documentError;
    try {
      // Parsing comes before emplace, so documentRows stays empty when the text itself is bad.
      // That is how the checks below tell a refused body from one with no readable rows, such as
      // "[]".
      const Json parsed = json::parse(body);
      documentRows.emplace();
      for (std::size_t i = 0; i < parsed.size(); ++i) {
        // The inner try keeps a bad row from ending the loop. With "lr":"x" in the middle of three
        // rows, rows 0 and 2 are collected and index 1 is noted as a failure.
        try {
          documentRows->push_back(SupabaseHexTileRow::fromJson(parsed[i]));
        } catch (const JsonDecodingError& e) {
          documentFailures.emplace_back(i, e.what());
        }
      }
    } catch (const std::exception& e) {
      documentError = e.what();
    }
    try {
      const auto decoded = supabase_rows::decodeRows<SupabaseHexTileRow>(body);
      // ASSERT leaves the test here, which protects the dereference on the next line when the
      // document path refused the body.
      ASSERT_TRUE(documentRows.has_value()) << "the document path fails with " << documentError;
      EXPECT_EQ(decoded.rows, *documentRows);
      std::vector<std::pair<std::size_t, std::string>> failures;
      for (const auto& row : decoded.unreadable) failures.emplace_back(row.index, row.error);
      EXPECT_EQ(failures, documentFailures);
    } catch (const std::exception& e) {
      // Reached when streaming refused the body; the document path must have refused it too, with
      // the same text.
      EXPECT_FALSE(documentRows.has_value());
      EXPECT_EQ(e.what(), documentError);
    }
  }
}

TEST(SupabaseHexTileRowStreamTest, ARowThatCannotBeReadFailsAlone) {
  const auto decoded =
      supabase_rows::decodeRows<SupabaseHexTileRow>(R"([{"q":0,"r":0},{"q":1,"r":1,"lr":"x"},{"q":2,"r":2}])");
  // The two lists count differently. rows holds just the readable ones, so rows[1] is the third
  // element of the reply, while index 1 in unreadable is the position in the reply itself.
  ASSERT_EQ(decoded.rows.size(), 2u);
  EXPECT_EQ(decoded.rows[1].coordId(), "2:2");
  ASSERT_EQ(decoded.unreadable.size(), 1u);
  EXPECT_EQ(decoded.unreadable[0].index, 1u);
  // No identity is reported for this row, so the index is what locates it.
  EXPECT_EQ(decoded.unreadable[0].identity, "");
  EXPECT_EQ(decoded.unreadable[0].error, "lr: expected an integer, found string \"x\"");
}

TEST(SupabaseHexTileRowStreamTest, RepliesAreRefusedWhenTextFollowsTheArray) {
  // The NUL is added as a char because a string literal would end at it. The decoder has to judge
  // the full length of the body; stopping at the NUL would accept the first two.
  for (const std::string& body : {std::string(R"([{"q":1,"r":2}])") + '\0' + "trailing junk",
                                  std::string(R"([{"q":1,"r":2}])") + '\0',
                                  std::string(R"([{"q":1,"r":2}] [])")}) {
    EXPECT_THROW(supabase_rows::decodeRows<SupabaseHexTileRow>(body), JsonDecodingError);
  }
}

TEST(SupabaseHexTileRowStreamTest, IntegralNumericsReadExactlyOrNotAtAll) {
  // Postgres writes a numeric with its scale: "9007199254740993.0".
  struct Case {
    const char* lr;
    std::optional<std::int64_t> expected;  // nothing: the row is unreadable
  };
  // 9007199254740993 is 2^53 + 1, which a double can't hold: read that way it would become ...992.
  // The same rounding would turn ...992.5 into a whole ...992 and accept it wrongly. The limits of
  // int64 are still read, and one past the maximum is not.
  const Case cases[] = {
      {"9007199254740993.0", 9007199254740993},
      {"9223372036854775807.0", INT64_MAX},
      {"-9223372036854775808.00", INT64_MIN},
      {"9.007199254740993e15", 9007199254740993},
      {"12.000", 12},
      {"9007199254740993.5", std::nullopt},
      {"9007199254740992.5", std::nullopt},
      {"9223372036854775808.0", std::nullopt},
      {"1e19", std::nullopt},
      {"12.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lr);
    // The number is pasted in as text, so its digits reach the decoder exactly as listed.
    const std::string body = std::string(R"([{"q":1,"r":2,"lr":)") + c.lr + "}]";
    const auto decoded = supabase_rows::decodeRows<SupabaseHexTileRow>(body);
    if (c.expected) {
      ASSERT_EQ(decoded.rows.size(), 1u);
      EXPECT_EQ(decoded.rows[0].lr(), *c.expected);
    } else {
      EXPECT_TRUE(decoded.rows.empty());
      // An inexact value must be reported, not just left out of the rows.
      EXPECT_EQ(decoded.unreadable.size(), 1u);
    }
  }
}

TEST(SupabaseHexTileRowStreamTest, RowsWriteTheDocumentWritersBytes) {
  // Every optional is filled here and every one is empty in the row below, so both the written and
  // the skipped form of each key are compared. The owner holds a non-ASCII letter as UTF-8 bytes.
  const SupabaseHexTileRow full("9:9", 9, 9, "shard:7:7", "p\xC3\xA9", 4, "Swamps", "Market", "Town Hall", 2, 1, -2,
                                {{"Wood", 3}, {"Gold", 0}}, true, 2, 30, TileTrapState(TileTrapKind::mine, "p4", 1, 3),
                                "SW", "Beam", 3, "Silk", Date::fromUnixTime(1709647629));
  const SupabaseHexTileRow bare("1:1", 1, 1, "shard:0:0", std::nullopt, 1, "Grasslands", std::nullopt, std::nullopt,
                                1, 0, 0, {}, false, 0, 1, std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt,
                                std::nullopt);
  for (const SupabaseHexTileRow& row : {full, bare}) {
    // Comparing text rather than parsed JSON also pins the key order and number format.
    EXPECT_EQ(json::encodeText(row), json::dump(row.toJson()));
  }
}

}  // namespace
}  // namespace tilora
