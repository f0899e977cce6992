/*
 * Checks the client's reads and writes of the smaller shard tables: relations, troop loans, trade
 * offers and routes, world shards, raider camps and patrols. The live tests put rows or scripted
 * replies in a fake backend and compare the exact request targets, timeouts and decoded rows. A
 * missing table reads as empty for these tables, while other failures surface as
 * SupabaseDomainError, and a row that cannot be decoded is skipped and reported. The mock test
 * repeats the main operations on a client that keeps its tables in memory.
 */
#include <gtest/gtest.h>

#include "tests/support/backend_test_fixture.hpp"
#include "tests/support/unreadable_row_capture.hpp"

namespace tilora::testing {
namespace {

// The id, shard and time are free to vary because the tests use them for filtering and for a
// malformed date; the remaining columns are fixed filler that decodes.
Json relationJson(const std::string& id, const std::string& shard, const std::string& updatedAt) {
  return Json{{"relation_id", id}, {"shard_id", shard}, {"faction_a", "a"}, {"faction_b", "b"},
              {"status", "hostile"}, {"updated_at", updatedAt}};
}

class ShardTablesTest : public LiveClientTest {};

TEST_F(ShardTablesTest, ReadsSendTheirFiltersInOrder) {
  // A negative component shows that the colons and the minus sign go into the filter unescaped.
  const HexShardID shard(-3, 0);
  client->fetchDiplomaticRelations(shard);
  client->fetchAlliedTroopLoans(shard);
  client->fetchTileTradeOffers(shard);
  client->fetchTradeRoutes(shard);
  client->fetchWorldShard(shard);
  client->fetchRaiderCamps(shard);
  client->fetchRaiderPatrols(shard);
  std::vector<std::string> targets;
  for (const auto& request : backend.requests()) {
    EXPECT_EQ(request.method, "GET");
    targets.push_back(request.target);
  }
  // The order of query parameters is part of the comparison. Two reads differ from the rest: the
  // world shard asks for a single row, and raider camps are narrowed to the active ones by the
  // server.
  EXPECT_EQ(targets, (std::vector<std::string>{
                         "/rest/v1/diplomatic_relations?shard_id=eq.shard:-3:0&select=*",
                         "/rest/v1/allied_troop_loans?shard_id=eq.shard:-3:0&select=*",
                         "/rest/v1/tile_trade_offers?shard_id=eq.shard:-3:0&select=*",
                         "/rest/v1/trade_routes?shard_id=eq.shard:-3:0&select=*",
                         "/rest/v1/world_shards?shard_id=eq.shard:-3:0&select=*&limit=1",
                         "/rest/v1/raider_camps?shard_id=eq.shard:-3:0&is_active=eq.true&select=*",
                         "/rest/v1/raider_patrols?shard_id=eq.shard:-3:0&select=*",
                     }));
  for (const auto& request : transport->sent()) EXPECT_EQ(request.timeoutSeconds, 8.0);
}

TEST_F(ShardTablesTest, ReadsDecodeRowsOfTheShard) {
  // Two shards are stored so that the filter has something to leave out. The wanted row's time
  // uses Postgres's own layout, with a space and a short +00 offset, which must decode as well as
  // the ISO form.
  backend.setRows("diplomatic_relations", {relationJson("shard:1:1:a<>b", "shard:1:1", "2026-01-02 03:04:05.678+00"),
                                           relationJson("shard:2:2:a<>b", "shard:2:2", "2026-01-02T03:04:05Z")});
  backend.setRows("world_shards", {Json{{"shard_id", "shard:1:1"}, {"current_turn", 42}}});
  backend.setRows("raider_camps",
                  {Json{{"id", "11111111-2222-4333-8444-555555555555"}, {"shard_id", "shard:1:1"}, {"coord_id", "1:1"},
                        {"q", 1}, {"r", 1}, {"is_active", false}}});
  const auto relations = client->fetchDiplomaticRelations(HexShardID(1, 1));
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].relationId(), "shard:1:1:a<>b");
  ASSERT_TRUE(client->fetchWorldShard(HexShardID(1, 1)).has_value());
  EXPECT_EQ(client->fetchWorldShard(HexShardID(1, 1))->currentTurn(), 42);
  EXPECT_FALSE(client->fetchWorldShard(HexShardID(9, 9)).has_value());
  // The one stored camp is in this shard but inactive, so the is_active filter removes it.
  EXPECT_TRUE(client->fetchRaiderCamps(HexShardID(1, 1)).empty());

  // The unreadable relation is left out and reported with its reason.
  backend.setRows("diplomatic_relations", {relationJson("shard:1:1:a<>b", "shard:1:1", "2026-13-01T00:00:00Z")});
  // The capture has to exist before the read, since reports are made while the rows are decoded.
  const UnreadableRowCapture capture;
  EXPECT_TRUE(client->fetchDiplomaticRelations(HexShardID(1, 1)).empty());
  ASSERT_EQ(capture.reports().size(), 1u);
  EXPECT_EQ(capture.reports()[0].rowType, "diplomatic_relations");
  EXPECT_NE(capture.reports()[0].row.error.find("Invalid Postgres ISO-8601 timestamp: "), std::string::npos);
}

TEST_F(ShardTablesTest, OnlyAMissingTableReadsAsEmpty) {
  struct Case {
    int status;
    std::string body;
    bool readsEmpty;
  };
  // A 404 counts as a missing table whatever its body holds. Under status 400 the code decides:
  // PGRST205 from PostgREST and 42P01 from Postgres both mean an unknown table, whereas PGRST100
  // is a filter that could not be parsed and must not pass for an empty table. A 400 without a
  // code, a 401 and a 500 are errors too.
  const Case cases[] = {
      {404, "<html>Not Found</html>", true},
      {400, R"({"code":"PGRST205","message":"Could not find the table 'public.trade_routes'"})", true},
      {400, R"({"code":"42P01","message":"relation \"trade_routes\" does not exist"})", true},
      {400, R"json({"code":"PGRST100","message":"failed to parse filter (eq.shard:0)"})json", false},
      {400, "", false},
      {401, R"({"message":"Invalid API key"})", false},
      {500, "", false},
  };
  for (const auto& c : cases) {
    backend.script("GET", "/rest/v1/trade_routes", {c.status, c.body});
    // The write is scripted alongside the read, because a missing table must be tolerated in both
    // directions.
    backend.script("POST", "/rest/v1/trade_routes", {c.status, c.body});
    if (c.readsEmpty) {
      EXPECT_TRUE(client->fetchTradeRoutes(HexShardID(0, 0)).empty()) << c.status << c.body;
      EXPECT_NO_THROW(client->upsertTradeRoute(SupabaseTradeRouteRow::fromJson(
          Json{{"id", "r"}, {"owner_id", "a"}, {"partner_id", "b"}, {"origin_q", 0}, {"origin_r", 0},
               {"dest_q", 1}, {"dest_r", 1}})));
    } else {
      try {
        client->fetchTradeRoutes(HexShardID(0, 0));
        ADD_FAILURE() << c.status << c.body;
      } catch (const SupabaseDomainError& error) {
        EXPECT_EQ(error.code(), c.status);
      }
      // When the read throws, the scripted POST reply is still waiting. Clearing it keeps it from
      // answering a request in a later case.
      backend.clearScripts();
    }
  }
  // Repeats the rule with a table that is really absent from the fake backend, and for a read
  // whose empty answer is nullopt and not an empty list.
  backend.dropTable("world_shards");
  EXPECT_FALSE(client->fetchWorldShard(HexShardID(0, 0)).has_value());
}

TEST_F(ShardTablesTest, WritesUpsertOnTheirKeysAndMerge) {
  const SupabaseDiplomaticRelationRow relation("shard:0:0:a<>b", "shard:0:0", "a", "b", "hostile",
                                               Date::fromUnixTime(1797536402));
  client->upsertDiplomaticRelation(relation);
  // The second write has the same relation_id, so it must merge into the stored row; two posts
  // leave one row.
  client->upsertDiplomaticRelation(relation);
  EXPECT_EQ(backend.rows("diplomatic_relations").size(), 1u);
  const auto posts = backend.requests("POST", "/rest/v1/diplomatic_relations");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].target, "/rest/v1/diplomatic_relations?on_conflict=relation_id");
  // The time goes out as UTC text in whole seconds: 1797536402 is 19:40:02 on 17 December 2026.
  EXPECT_EQ(posts[0].jsonBody()["updated_at"], "2026-12-17T19:40:02Z");
  // Writes get 12 seconds, against 8 for the reads of these tables.
  EXPECT_EQ(transport->sent().front().timeoutSeconds, 12.0);

  // Deleting an id that matches nothing is not an error, and the request is still sent.
  client->deleteTradeRoute("no-such-route");
  EXPECT_EQ(backend.requests("DELETE", "/rest/v1/trade_routes").back().target, "/rest/v1/trade_routes?id=eq.no-such-route");
}

TEST(ShardTablesMockTest, MockTablesAnswerWithoutRequests) {
  SupabaseGameServiceClient client(mockConfig());
  const SupabaseDiplomaticRelationRow relation("shard:0:0:a<>b", "shard:0:0", "a", "b", "hostile", std::nullopt);
  client.upsertDiplomaticRelation(relation);
  // Same relation_id with a new status: the in-memory table replaces the row, so one relation
  // remains and it reads "pact".
  client.upsertDiplomaticRelation(
      SupabaseDiplomaticRelationRow("shard:0:0:a<>b", "shard:0:0", "a", "b", "pact", std::nullopt));
  const auto relations = client.fetchDiplomaticRelations(HexShardID(0, 0));
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].status(), "pact");
  // The in-memory read filters by shard as the live one does.
  EXPECT_TRUE(client.fetchDiplomaticRelations(HexShardID(1, 0)).empty());
  client.upsertWorldShard(SupabaseWorldShardRow("shard:0:0", 7, std::nullopt));
  EXPECT_EQ(client.fetchWorldShard(HexShardID(0, 0))->currentTurn(), 7);
  client.deleteTradeRoute("missing");
  EXPECT_TRUE(client.fetchRaiderCamps(HexShardID(0, 0)).empty());
  EXPECT_TRUE(client.fetchRaiderPatrols(HexShardID(0, 0)).empty());
}

}  // namespace
}  // namespace tilora::testing
