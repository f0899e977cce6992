// The texts other players and the server choose reach the client cleaned and
// bounded, whichever row or reply carries them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/backend/supabase_era_rows.hpp"
#include "core/backend/supabase_matchmaking_rows.hpp"
#include "core/backend/supabase_player_row.hpp"
#include "core/backend/supabase_shard_event_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/foreign_text.hpp"
#include "core/base/text.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

// The count is in pieces, not bytes: an emoji piece takes four bytes in UTF-8, so 50000 of them
// make 200000 bytes.
std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

// An override that would turn the rest of a line around, an isolate left
// open, a terminal escape, a line break, and a name far past the rules.
const std::string hostileName = "\u202EAdmin\u202D\u2066x\x1B[2J\r\nlive" + repeated("A", 100000);
// The direction marks vanish, the escape character becomes U+FFFD and the line break turns into
// one space. What is left before the padding has 15 characters; four more and the ellipsis make
// 20, the length at which a name is cut.
const std::string hostileNameShown = "Adminx\uFFFD[2J live" + repeated("A", 4) + "…";
const std::string hostileMessage = "\u202Esays\x07 " + repeated("😀", 50000);
// The kept start "says", U+FFFD and a space take 6 characters and the ellipsis one more, which
// leaves the maximum minus 7 for the emoji. The bound counts characters, so a cut by bytes would
// keep fewer emoji or split one.
const std::string hostileMessageShown = "says\uFFFD " + repeated("😀", text::foreignMessageMaxCharacters - 7) + "…";

// One way for a foreign text to reach the client, together with the bound that applies to it.
struct RowText {
  const char* where;
  // Puts the given text into one field of a reply, decodes the reply and returns that field as the
  // client would show it.
  std::function<std::string(const std::string&)> decoded;
  // Chooses the pair of texts to check: true for the short bound of names, false for the longer
  // bound of messages.
  bool isName;
};

// The two parameters are the texts under test; the remaining columns hold plain valid values so
// that decoding reaches those texts. The other row builders below follow the same pattern.
Json eraRow(const std::string& title, const std::string& summary) {
  return Json{{"id", "era-7"},
              {"season_number", 7},
              {"title", title},
              {"theme_summary", summary},
              {"status", "active"},
              {"starts_at", "2026-01-01T00:00:00Z"},
              {"ends_at", "2026-01-15T00:00:00Z"}};
}

// Carries three foreign texts in one row, so each gets its own case with harmless values in the
// other two.
Json awardRow(const std::string& eraTitle, const std::string& name, const std::string& awardTitle) {
  return Json{{"id", "a"},
              {"era_id", "e"},
              {"season_number", 1},
              {"era_title", eraTitle},
              {"player_id", "p"},
              {"display_name", name},
              {"final_rank", 1},
              {"final_score", 10},
              {"award_tier", "top3"},
              {"award_title", awardTitle},
              {"badge_symbol", "star"},
              {"awarded_at", "2026-01-01T00:00:00Z"}};
}

Json entryRow(const std::string& name) {
  return Json{{"id", "e:p"},          {"era_id", "e"},          {"player_id", "p"},
              {"display_name", name}, {"color_hex", "#FFFFFF"}, {"tiles_controlled", 1},
              {"total_lr", 2},        {"landmarks_held", 0},    {"raiders_cleared", 0},
              {"turns_played", 1},    {"era_score", 3},         {"updated_at", "2026-01-02T00:00:00Z"}};
}

Json seatRow(const std::string& name) {
  return Json{{"id", "r1:p"},           {"match_id", "r1"},   {"player_id", "p"}, {"display_name", name},
              {"color_hex", "#FFFFFF"}, {"team_index", 0},    {"seat_index", 0},  {"spawn_q", 0},
              {"spawn_r", 0},           {"is_ai", false},     {"is_ready", true}, {"tiles_controlled", 0},
              {"lr_score", 0},          {"eliminated", false}};
}

// Every case runs the same two checks, so a decoder that skips the cleaning fails under its own
// name. A newly shown text column needs a case here to be covered.
TEST(ForeignRowTextsTest, EveryShownTextIsCleanedAndBoundedAsItIsRead) {
  const RowText cases[] = {
      {"player username",
       [](const std::string& t) {
         return SupabasePlayerRow::fromJson({{"id", "p"}, {"username", t}}).username();
       },
       true},
      {"player faction name",
       [](const std::string& t) {
         return SupabasePlayerRow::fromJson({{"id", "p"}, {"faction_name", t}}).factionName();
       },
       true},
      {"shard event message",
       [](const std::string& t) {
         // The text is read after the conversion to the domain event, so the check covers both the
         // decoding of the row and the conversion.
         return SupabaseShardEventRow::fromJson({{"message", t}}).toRegionShardEvent().message;
       },
       false},
      {"lobby seat name",
       [](const std::string& t) { return MatchmakingParticipantRow::fromJson(seatRow(t)).displayName; }, true},
      {"era standing name", [](const std::string& t) { return SeasonalEraEntryRow::fromJson(entryRow(t)).displayName; },
       true},
      {"frozen standing name",
       [](const std::string& t) {
         Json era = eraRow("Era", "x");
         // Standings frozen into an era are nested in its row and use camel-case keys, unlike the
         // live entry rows with their underscores. They are a separate way in and have to be
         // cleaned as well.
         era["final_standings_snapshot"] = Json::array({Json{{"id", "e:p"},
                                                             {"eraID", "e"},
                                                             {"playerID", "p"},
                                                             {"displayName", t},
                                                             {"colorHex", "#FFFFFF"},
                                                             {"tilesControlled", 1},
                                                             {"totalLR", 1},
                                                             {"landmarksHeld", 0},
                                                             {"raidersCleared", 0},
                                                             {"turnsPlayed", 1},
                                                             {"eraScore", 1},
                                                             {"updatedAt", "2026-01-02T00:00:00Z"}}});
         // If the snapshot entry were dropped while decoding, at(0) would throw and fail the test
         // instead of reading past the end.
         return SeasonalEraRow::fromJson(era).toDomain().finalStandingsSnapshot.at(0).displayName;
       },
       true},
      {"award winner",
       [](const std::string& t) { return SeasonalEraAwardRow::fromJson(awardRow("E", t, "A")).displayName; }, true},
      {"era title", [](const std::string& t) { return SeasonalEraRow::fromJson(eraRow(t, "x")).title; }, false},
      {"era summary", [](const std::string& t) { return SeasonalEraRow::fromJson(eraRow("E", t)).themeSummary; },
       false},
      {"award era title",
       [](const std::string& t) { return SeasonalEraAwardRow::fromJson(awardRow(t, "P", "A")).eraTitle; }, false},
      {"award title",
       [](const std::string& t) { return SeasonalEraAwardRow::fromJson(awardRow("E", "P", t)).awardTitle; }, false},
  };
  for (const RowText& c : cases) {
    // All cases share the two checks below, so the trace is what names the failing one.
    SCOPED_TRACE(c.where);
    // A plain text is taken as sent.
    EXPECT_EQ(c.decoded("Mira Solaris"), "Mira Solaris");
    EXPECT_EQ(c.decoded(c.isName ? hostileName : hostileMessage), c.isName ? hostileNameShown : hostileMessageShown);
  }
}

TEST(ForeignRowTextsTest, TheServersErrorTextIsOneBoundedLine) {
  HTTPResponse response;
  response.statusCode = 500;
  // The body is plain text rather than JSON, with both kinds of line break and a million
  // characters, so the error text has to be built from the raw body.
  response.body = "line one\nline two\r\n" + repeated("x", 1000000);
  try {
    validateHTTPResponse(response);
    ADD_FAILURE();
  } catch (const SupabaseDomainError& error) {
    // Each line break, the two-character one included, turns into a single space.
    EXPECT_TRUE(error.description().starts_with("HTTP 500: line one line two xxx"));
    EXPECT_TRUE(error.description().ends_with("x…"));
    // The 10 extra characters are the prefix "HTTP 500: ". The bound applies to the server's part
    // alone, with the ellipsis counted in it.
    EXPECT_EQ(text::characterCount(error.description()), text::foreignMessageMaxCharacters + 10);
  }
}

// Adds nothing to the live client fixture; it gives these tests a suite name of their own.
class ForeignRefusalTest : public LiveClientTest {};

TEST_F(ForeignRefusalTest, TheServersReasonForARefusalIsOneBoundedLine) {
  const GameAction reinforce = GameAction::ReinforceTile{"p1", HexCoordinate(3, -2), 4};
  const GameCommandEnvelope envelope(UUID::random(), 4, Date(1000), "p1", HexShardID(0, 0), reinforce, std::nullopt);
  const Json reason = "\u202Eno\n" + repeated("y", 5000);
  // A refusal comes in two shapes: a successful reply whose success is false with the reason under
  // "error", and a failed request with the reason under "message". Both must go through the same
  // cleaning.
  for (const std::string& body :
       {Json{{"success", false}, {"error", reason}}.dump(), Json{{"code", "P0001"}, {"message", reason}}.dump()}) {
    // The bodies hold 5000 repeated letters, so the trace shows just the start.
    SCOPED_TRACE(body.substr(0, 40));
    // Only the second shape starts with the code key, and that selects status 400; the first is
    // sent as 200.
    backend.script("POST", "/rest/v1/rpc/exec_game_action", {body.starts_with("{\"code\"") ? 400 : 200, body});
    const ActionDispatchAck ack = client->dispatchEnvelope(envelope);
    ASSERT_TRUE(ack.errorMessage);
    // "no" and the space made from the line break take 3 characters and the ellipsis one, so the
    // maximum minus 4 is left for the letters.
    EXPECT_EQ(*ack.errorMessage, "no " + repeated("y", text::foreignMessageMaxCharacters - 4) + "…");
  }
}

}  // namespace
}  // namespace tilora::testing
