#include <gtest/gtest.h>

#include "tests/backend/online_mode_test_fixture.hpp"
#include "tests/support/unreadable_row_capture.hpp"

namespace tilora::testing {
namespace {

Json eraEndpointsEntryRow(const std::string& era, const std::string& player, std::int64_t score, std::int64_t tiles) {
  return Json{{"id", era + ":" + player}, {"era_id", era},     {"player_id", player},   {"display_name", player},
              {"color_hex", "#F59E0B"},   {"tiles_controlled", tiles}, {"total_lr", 18}, {"landmarks_held", 0},
              {"raiders_cleared", 0},      {"turns_played", 2},  {"era_score", score},
              {"updated_at", "2026-01-02 03:04:05+00"}, {"world_snapshot", Json{{"big", true}}}};
}

class EraEndpointsTest : public OnlineModeTest {};

TEST_F(EraEndpointsTest, AnEmptyEraTableGivesTheBuiltInEras) {
  const auto eras = client->fetchSeasonalEras();
  ASSERT_EQ(eras.size(), 2u);
  EXPECT_EQ(eras[0], SeasonalEraDefinition::defaultSeasonOne(clock.now()));
  EXPECT_EQ(eras[1], SeasonalEraDefinition::defaultFoundersArchive(clock.now()));
  ASSERT_EQ(backend.requests().size(), 1u);
  EXPECT_EQ(backend.requests()[0].target, "/rest/v1/seasonal_eras?select=*&order=season_number.desc");
  EXPECT_EQ(transport->sent()[0].timeoutSeconds, 8.0);

  backend.setRows("seasonal_eras", {Json{{"id", "era-2"}, {"season_number", 2}, {"title", "Two"},
                                         {"theme_summary", "t"}, {"status", "upcoming"},
                                         {"starts_at", "2026-02-01T00:00:00Z"}, {"ends_at", "2026-02-15T00:00:00Z"}}});
  const auto one = client->fetchSeasonalEras();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].id, "era-2");
  EXPECT_EQ(one[0].status, SeasonalEraStatus::upcoming);
}

TEST_F(EraEndpointsTest, AFailedEraReadIsThrownNotReplaced) {
  backend.script("GET", "/rest/v1/seasonal_eras", {404, ""});
  try {
    client->fetchSeasonalEras();
    ADD_FAILURE();
  } catch (const SupabaseDomainError& e) {
    EXPECT_EQ(e.code(), 404);
    EXPECT_EQ(e.description(), "HTTP 404");
  }
}

TEST_F(EraEndpointsTest, StandingsNameTheirColumnsAndKeepTheServersOrder) {
  backend.setRows("seasonal_era_entries", {eraEndpointsEntryRow("era 1", "low", 10, 5), eraEndpointsEntryRow("era 1", "few", 90, 2),
                                           eraEndpointsEntryRow("era 1", "many", 90, 7), eraEndpointsEntryRow("other", "x", 999, 1)});
  const auto standings = client->fetchSeasonalEraStandings("era 1", 50);
  ASSERT_EQ(standings.size(), 3u);
  EXPECT_EQ(standings[0].playerID, "many");
  EXPECT_EQ(standings[1].playerID, "few");
  EXPECT_EQ(standings[2].eraScore, 10);
  EXPECT_EQ(standings[0].id, "era 1:many");
  EXPECT_EQ(standings[0].updatedAt, *PostgresDateFormatterBox::shared().parse("2026-01-02T03:04:05Z"));
  const auto request = backend.requests().back();
  EXPECT_EQ(request.rawQuery,
            "era_id=eq.era%201&select=id,era_id,player_id,display_name,color_hex,tiles_controlled,total_lr,"
            "landmarks_held,raiders_cleared,turns_played,era_score,updated_at&order=era_score.desc,"
            "tiles_controlled.desc&limit=50");

  for (const std::int64_t limit : {0, -4}) {
    client->fetchSeasonalEraStandings("era 1", limit);
    EXPECT_EQ(backend.requests().back().queryValue("limit"), "1");
  }
  EXPECT_EQ(client->fetchSeasonalEraStandings("era 1", 1).size(), 1u);

  // An unreadable entry is left out and reported; the others still show.
  Json broken = eraEndpointsEntryRow("era 1", "broken", 5, 1);
  broken.erase("updated_at");
  backend.setRows("seasonal_era_entries", {eraEndpointsEntryRow("era 1", "fine", 1, 1), broken});
  const UnreadableRowCapture capture;
  const auto readable = client->fetchSeasonalEraStandings("era 1", 50);
  ASSERT_EQ(readable.size(), 1u);
  EXPECT_EQ(readable[0].playerID, "fine");
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].rowType, "seasonal_era_entries");
  EXPECT_EQ(capture.reports()[0].row.error, "updated_at: missing required key (absent or null)");
}

TEST_F(EraEndpointsTest, AwardsOfAPlayerNewestSeasonFirst) {
  const auto award = [](const std::string& era, std::int64_t season, const char* tier, std::int64_t rank) {
    return Json{{"id", era + ":award:p"}, {"era_id", era}, {"season_number", season}, {"era_title", "T"},
                {"player_id", "p"}, {"display_name", "P"}, {"final_rank", rank}, {"final_score", 10},
                {"award_tier", tier}, {"award_title", "Shown"}, {"badge_symbol", "medal.fill"},
                {"awarded_at", "2026-01-01T00:00:00Z"}};
  };
  backend.setRows("seasonal_era_awards", {award("e0", 0, "top3", 2), award("e1", 1, "bogus", 5)});
  const auto awards = client->fetchSeasonalEraAwards("p");
  ASSERT_EQ(awards.size(), 2u);
  EXPECT_EQ(awards[0].eraID, "e1");
  EXPECT_EQ(awards[0].tier, SeasonalEraAwardTier::top10);
  EXPECT_EQ(awards[1].tier, SeasonalEraAwardTier::top3);
  EXPECT_EQ(backend.requests().back().rawQuery, "player_id=eq.p&select=*&order=season_number.desc");
}

TEST_F(EraEndpointsTest, TheEntryUpsertSendsTheMetricsAsGiven) {
  client->upsertSeasonalEraEntry("era-1-sunlit-surge", "remote 7", "Ada", "#EC4899", 3, 20, 1, 2, 5, -1,
                                 std::nullopt);
  auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].rawQuery, "on_conflict=id");
  EXPECT_EQ(requests[0].header("Prefer"), "resolution=merge-duplicates");
  EXPECT_EQ(requests[0].header("Content-Type"), "application/json");
  EXPECT_EQ(transport->sent().back().timeoutSeconds, 12.0);
  EXPECT_EQ(requests[0].jsonBody(),
            (Json{{"id", "era-1-sunlit-surge:remote 7"}, {"era_id", "era-1-sunlit-surge"}, {"player_id", "remote 7"},
                  {"display_name", "Ada"}, {"color_hex", "#EC4899"}, {"tiles_controlled", 3}, {"total_lr", 20},
                  {"landmarks_held", 1}, {"raiders_cleared", 2}, {"turns_played", 5}, {"era_score", -1},
                  {"updated_at", "2023-03-10T00:13:20.250Z"}}));

  GameWorldSnapshot world;
  world.currentTurn = 6;
  world.lastTurnTimestamp = Date(700000000.75);
  client->upsertSeasonalEraEntry("era-1-sunlit-surge", "remote 7", "Ada", "#EC4899", 4, 20, 1, 2, 6, 90, world);
  const Json body = backend.requests().back().jsonBody();
  EXPECT_EQ(body.size(), 13u);
  ASSERT_TRUE(body.at("world_snapshot").is_object());
  // The world's dates travel as ISO 8601 text in whole seconds.
  EXPECT_EQ(body.at("world_snapshot").at("lastTurnTimestamp"), "2023-03-08T20:26:40Z");
  world.lastTurnTimestamp = Date(700000000);
  // The same entry is merged, not duplicated.
  ASSERT_EQ(backend.rows("seasonal_era_entries").size(), 1u);
  EXPECT_EQ(backend.rows("seasonal_era_entries")[0].at("era_score"), 90);

  // The snapshot reads back; the colon of the entry id goes out as it is.
  const auto stored = client->fetchPlayerSeasonalEraSnapshot("era-1-sunlit-surge", "remote 7");
  EXPECT_EQ(stored, world);
  const auto read = backend.requests().back();
  EXPECT_EQ(read.rawQuery, "id=eq.era-1-sunlit-surge:remote%207&select=world_snapshot&limit=1");
  EXPECT_FALSE(client->fetchPlayerSeasonalEraSnapshot("era-1-sunlit-surge", "nobody"));

  // A world that cannot be written is left out; the entry still goes.
  GameWorldSnapshot unwritable;
  unwritable.anchorLatitude = std::numeric_limits<double>::quiet_NaN();
  client->upsertSeasonalEraEntry("era-x", "p", "P", "#FFFFFF", 1, 1, 0, 0, 1, 17, unwritable);
  EXPECT_EQ(backend.requests().back().jsonBody().size(), 12u);
}

TEST_F(EraEndpointsTest, TheMockTransportAnswersLocally) {
  EXPECT_EQ(mockClient->fetchSeasonalEras().size(), 2u);
  EXPECT_TRUE(mockClient->fetchSeasonalEraStandings("e", 50).empty());
  EXPECT_TRUE(mockClient->fetchSeasonalEraAwards("p").empty());
  mockClient->upsertSeasonalEraEntry("e", "p", "P", "#FFFFFF", 1, 1, 0, 0, 1, 17, GameWorldSnapshot());
  EXPECT_FALSE(mockClient->fetchPlayerSeasonalEraSnapshot("e", "p"));
  EXPECT_TRUE(mockTransport->sent().empty());
}

}  // namespace
}  // namespace tilora::testing
