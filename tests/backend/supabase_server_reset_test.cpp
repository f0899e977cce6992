/*
 * Checks how a client wipes data, either for one player or for the whole world. The live tests run
 * against a loopback backend that logs requests, so they compare the exact sequence of DELETE
 * targets as well as the rows left behind. Order matters in both wipes: the players table comes
 * last, and a failure that is not tolerated stops the sequence where it occurs. The last test
 * repeats both wipes on a client built from a mock configuration and judges them only by what
 * later fetches return.
 */
#include <gtest/gtest.h>

#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

class ServerResetTest : public LiveClientTest {};

// Reads the whole request log, so a test must clear it first if earlier calls should not count.
// The expectations inside are non-fatal: a wrong method or a stray Content-Type header fails the
// test, but the full list is still returned for comparison.
std::vector<std::string> deleteTargets(const LoopbackBackend& backend) {
  std::vector<std::string> out;
  for (const auto& request : backend.requests()) {
    EXPECT_EQ(request.method, "DELETE");
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    out.push_back(request.target);
  }
  return out;
}

TEST_F(ServerResetTest, ClearingAPlayerDeletesEverySideInOrder) {
  backend.setRows("diplomatic_relations", {Json{{"relation_id", "1"}, {"faction_a", "p1"}, {"faction_b", "p2"}},
                                           Json{{"relation_id", "2"}, {"faction_a", "p2"}, {"faction_b", "p3"}}});
  // The missing loans table is the fourth of seven steps. Its DELETE must still be sent, and the
  // three after it must follow.
  backend.dropTable("allied_troop_loans");
  client->clearPlayerBackendData("p1");
  EXPECT_EQ(deleteTargets(backend),
            (std::vector<std::string>{
                "/rest/v1/hex_tiles?owner_id=eq.p1",
                "/rest/v1/diplomatic_relations?or=(faction_a.eq.p1,faction_b.eq.p1)",
                "/rest/v1/trade_routes?or=(owner_id.eq.p1,partner_id.eq.p1)",
                "/rest/v1/allied_troop_loans?or=(lender_id.eq.p1,borrower_id.eq.p1)",
                "/rest/v1/tile_trade_offers?or=(proposer_id.eq.p1,recipient_id.eq.p1)",
                "/rest/v1/action_idempotency_log?player_id=eq.p1",
                "/rest/v1/players?id=eq.p1",
            }));
  // Relation 1 matches the filter through faction_a, while relation 2 joins p2 and p3 and so must
  // survive.
  ASSERT_EQ(backend.rows("diplomatic_relations").size(), 1u);
  EXPECT_EQ(backend.rows("diplomatic_relations")[0]["relation_id"], "2");
}

TEST_F(ServerResetTest, OptionalDeletesToleratePlainlyMissingTablesOnly) {
  struct Case {
    int status;
    std::string body;
    bool succeeds;
  };
  // Status 400 alone does not decide the outcome: the body must point to a missing table, by code
  // in either letter case or by message. A 404 is enough even with an empty body.
  const Case cases[] = {
      {404, "", true},
      {400, R"({"code":"pgrst205"})", true},
      {400, R"({"code":"42P01","message":"relation does not exist"})", true},
      {400, R"({"message":"Could not find the table 'public.allied_troop_loans'"})", true},
      {400, R"({"code":"PGRST100","message":"failed to parse logic tree"})", false},
      {500, "", false},
  };
  for (const auto& c : cases) {
    // Without this, requests from earlier cases would add to the counts of 7 and 4 below.
    backend.clearRequests();
    backend.script("DELETE", "/rest/v1/allied_troop_loans", {c.status, c.body});
    if (c.succeeds) {
      EXPECT_NO_THROW(client->clearPlayerBackendData("p1")) << c.body;
      EXPECT_EQ(backend.requests().size(), 7u);
    } else {
      EXPECT_THROW(client->clearPlayerBackendData("p1"), SupabaseDomainError) << c.body;
      EXPECT_EQ(backend.requests().size(), 4u);  // stops at the failing step
    }
  }
  backend.dropTable("players");
  EXPECT_THROW(client->clearPlayerBackendData("p1"), SupabaseDomainError);
}

TEST_F(ServerResetTest, ResetEmptiesEveryTableInOrder) {
  // The null coord_id is deliberate: the filter not.is.null cannot match it, so one of the two
  // rows remains after the reset.
  backend.setRows("hex_tiles", {Json{{"coord_id", "0:0"}}, Json{{"coord_id", nullptr}}});
  backend.dropTable("hex_shards");
  client->resetEntireServerWorld();
  EXPECT_EQ(deleteTargets(backend), (std::vector<std::string>{
                                        "/rest/v1/hex_tiles?coord_id=not.is.null",
                                        "/rest/v1/diplomatic_relations?relation_id=not.is.null",
                                        "/rest/v1/trade_routes?id=not.is.null",
                                        "/rest/v1/allied_troop_loans?id=not.is.null",
                                        "/rest/v1/tile_trade_offers?id=not.is.null",
                                        "/rest/v1/raider_patrols?id=not.is.null",
                                        "/rest/v1/raider_camps?id=not.is.null",
                                        "/rest/v1/shard_events?id=not.is.null",
                                        "/rest/v1/action_idempotency_log?idempotency_key=not.is.null",
                                        "/rest/v1/world_shards?shard_id=not.is.null",
                                        "/rest/v1/hex_shards?shard_id=not.is.null",
                                        "/rest/v1/players?id=not.is.null",
                                    }));
  EXPECT_EQ(backend.rows("hex_tiles").size(), 1u);

  backend.clearRequests();
  // hex_tiles is the first step and is not optional, so the reset ends after a single request.
  backend.dropTable("hex_tiles");
  EXPECT_THROW(client->resetEntireServerWorld(), SupabaseDomainError);
  EXPECT_EQ(backend.requests().size(), 1u);
  // The table must exist again for the second run to get past step one. That run then reaches
  // players, the twelfth and last step, and throws there; hex_shards is still dropped and is
  // passed over.
  backend.createTable("hex_tiles");
  backend.clearRequests();
  backend.dropTable("players");
  EXPECT_THROW(client->resetEntireServerWorld(), SupabaseDomainError);
  EXPECT_EQ(backend.requests().size(), 12u);
}

TEST(ServerResetMockTest, MockClearKeepsOtherPlayersAndResetEmptiesAll) {
  SupabaseGameServiceClient client(mockConfig());
  client.upsertPlayer("p1", "One", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false, false,
                      std::nullopt);
  client.upsertPlayer("p2", "Two", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false, false,
                      std::nullopt);
  client.upsertDiplomaticRelation(SupabaseDiplomaticRelationRow("r12", "shard:0:0", "p1", "p2", "pact", std::nullopt));
  client.upsertDiplomaticRelation(SupabaseDiplomaticRelationRow("r23", "shard:0:0", "p2", "p3", "pact", std::nullopt));
  // Removes p1 and relation r12, which names p1. Relation r23 stays, which also leaves the later
  // reset something to empty.
  client.clearPlayerBackendData("p1");
  ASSERT_EQ(client.fetchPlayers().size(), 1u);
  EXPECT_EQ(client.fetchPlayers()[0].id(), "p2");
  const auto relations = client.fetchDiplomaticRelations(HexShardID(0, 0));
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].relationId(), "r23");
  client.resetEntireServerWorld();
  EXPECT_TRUE(client.fetchPlayers().empty());
  EXPECT_TRUE(client.fetchDiplomaticRelations(HexShardID(0, 0)).empty());
}

}  // namespace
}  // namespace tilora::testing
