// Replies whose rows hold texts no string can: each such row is unreadable
// alone, on the document and the streaming path alike.
#include "core/backend/supabase_reply_rows.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/backend/supabase_hex_tile_row.hpp"
#include "core/backend/supabase_shard_event_row.hpp"

namespace tilora {
namespace {

TEST(SupabaseReplyRowsTest, ARowWithATextNoStringHoldsFailsAlone) {
  struct Case {
    std::string broken;  // the second row's message, as the body spells it
    std::string problem;
  };
  const Case cases[] = {
      {R"("\ud800")", "a lone surrogate \\ud800 in a text at byte "},
      {R"("x \udc00 y")", "a lone surrogate \\udc00 in a text at byte "},
      {R"("\ud83c\u0041")", "a lone surrogate \\ud83c in a text at byte "},
      {R"("\ud83c")", "a lone surrogate \\ud83c in a text at byte "},
      {"\"caf\xC3\"", "bytes that are not UTF-8 in a text at byte "},
      {"\"\xED\xA0\x80\"", "bytes that are not UTF-8 in a text at byte "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.broken);
    const std::string body = R"([{"id":"00000000-0000-4000-8000-000000000001","message":"first"},)"
                             R"({"id":"00000000-0000-4000-8000-000000000002","message":)" +
                             c.broken + R"(,"payload":{"k":"v"}},)"
                             R"({"message":"third","payload":{"who":"\ud83c\udf0d"}}])";
    const auto decoded = supabase_rows::decodeRows<SupabaseShardEventRow>(body);
    ASSERT_EQ(decoded.rows.size(), 2u);
    EXPECT_EQ(decoded.rows[0].message(), "first");
    EXPECT_EQ(decoded.rows[1].message(), "third");
    EXPECT_EQ(decoded.rows[1].payload()->at("who"), "\xF0\x9F\x8C\x8D");
    ASSERT_EQ(decoded.unreadable.size(), 1u);
    EXPECT_EQ(decoded.unreadable[0].index, 1u);
    EXPECT_EQ(decoded.unreadable[0].identity, "00000000-0000-4000-8000-000000000002");
    std::size_t at = 0;
    while (c.problem.starts_with("bytes") ? static_cast<unsigned char>(c.broken[at]) < 0x80 : c.broken[at] != '\\') ++at;
    const std::string byte = std::to_string(body.find(c.broken) + at);
    EXPECT_EQ(decoded.unreadable[0].error, "the row is not valid JSON: " + c.problem + byte);
    // A read by id cannot tell whether the row it asks for is the broken one.
    EXPECT_THROW(supabase_rows::decodeLookup<SupabaseShardEventRow>(body, "shard_events"),
                 supabase_rows::IncompleteReplyError);
  }
  // The streaming path (tile rows) hands such a reply to the document path.
  const auto tiles = supabase_rows::decodeRows<SupabaseHexTileRow>(
      R"([{"q":1,"r":1},{"q":2,"r":2,"owner_id":"\udfff"},{"q":3,"r":3,"biome":"\ud800"}, {"q":4,"r":4}])");
  ASSERT_EQ(tiles.rows.size(), 2u);
  EXPECT_EQ(tiles.rows[1].q(), 4);
  ASSERT_EQ(tiles.unreadable.size(), 2u);
  EXPECT_EQ(tiles.unreadable[0].index, 1u);
  EXPECT_EQ(tiles.unreadable[1].index, 2u);
}

// No row nests deeper than a few levels: a reply that nests deeper than the
// limit is refused before anything of it is built, however it is nested.
TEST(SupabaseReplyRowsTest, AReplyNestedDeeperThanAnyRowIsRefusedWhole) {
  const auto nested = [](std::size_t depth, char open, char close, std::string inner = "") {
    return std::string(depth, open) + inner + std::string(depth, close);
  };
  struct Case {
    const char* what;
    std::string body;
    bool refused;
  };
  const std::size_t limit = supabase_rows::replyNestingLimit;
  const Case cases[] = {
      {"arrays at the limit", nested(limit, '[', ']'), false},
      {"arrays one past it", nested(limit + 1, '[', ']'), true},
      {"four million arrays", nested(4'000'000, '[', ']'), true},
      {"objects past it", "[" + [&] {
         std::string body;
         for (std::size_t i = 0; i < limit; ++i) body += R"({"a":)";
         return body + "1" + std::string(limit, '}');
       }() + "]",
       true},
      {"brackets inside a text", R"([{"coord_id":")" + std::string(200, '[') + R"("[","q":1,"r":2}])", false},
      {"unclosed, past it", std::string(limit + 1, '['), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(supabase_rows::nestsDeeperThan(c.body, limit), c.refused);
    if (c.refused) {
      try {
        supabase_rows::decodeRows<SupabaseHexTileRow>(c.body);
        ADD_FAILURE() << "read";
      } catch (const JsonDecodingError& error) {
        EXPECT_NE(std::string(error.what()).find("nests deeper than 64 levels"), std::string::npos) << error.what();
      }
      EXPECT_THROW(supabase_rows::parseReply(c.body), JsonDecodingError);
    }
  }
  // A real row with its nested columns still reads.
  const auto rows = supabase_rows::decodeRows<SupabaseHexTileRow>(
      R"([{"coord_id":"1:2","q":1,"r":2,"natural_resources":{"wood":2},"trap_json":{"kind":"spikes"}}])");
  EXPECT_EQ(rows.rows.size() + rows.unreadable.size(), 1u);
}

TEST(SupabaseReplyRowsTest, ABrokenTextOutsideARowOrBadSyntaxStillFailsTheReply) {
  for (const std::string body : {
           R"([{"message":"a"},{"message":"\ud800"})",        // no closing bracket
           R"([{"message":"a"},{"message":"\ud800"}] x)",     // text after the array
           R"([{"message":"a"},{"message":"\ud800"},])",      // a trailing comma
           R"({"message":"\ud800"})",                         // not an array
           R"([{"message":"a"},{"message":"\ud800\u00zz"}])",  // a bad escape
           R"(["\ud800"])",                                    // a text, not a row
       }) {
    SCOPED_TRACE(body);
    std::string documentError;
    try {
      json::parse(body);
    } catch (const JsonDecodingError& e) {
      documentError = e.what();
    }
    if (body == R"(["\ud800"])") {
      // An element that is no row is an unreadable row like any other.
      const auto decoded = supabase_rows::decodeRows<SupabaseShardEventRow>(body);
      EXPECT_TRUE(decoded.rows.empty());
      EXPECT_EQ(decoded.unreadable.size(), 1u);
      continue;
    }
    try {
      supabase_rows::decodeRows<SupabaseShardEventRow>(body);
      ADD_FAILURE() << "the reply was read";
    } catch (const JsonDecodingError& e) {
      EXPECT_EQ(e.what(), documentError);
    }
  }
}

}  // namespace
}  // namespace tilora
