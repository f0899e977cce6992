/*
 * Checks the client's calls that spawn raiders and advance a shard's raiders and structures, in
 * both of its modes. The live tests script replies on a fake backend, call the client, then
 * inspect the recorded requests and the result or the error raised. The mock tests build a client
 * from mockConfig, seed players and tiles through its state manager, and look there and in the
 * fetch calls for what a spawn left behind. A spawn must report refusals and a missing procedure,
 * while the ticks put up with a procedure that is not installed.
 */
#include <gtest/gtest.h>

#include "core/model/raider_records.hpp"
#include "tests/support/backend_test_fixture.hpp"

namespace tilora::testing {
namespace {

using Result = SupabaseGameServiceClient::SpawnShardRaiderResult;

// The shard id is computed from the coordinate, so a row cannot disagree with its own position.
// The coordinate id joins both numbers with a colon: (-1, 0) gives "-1:0".
SupabaseHexTileRow ownedTile(std::int64_t q, std::int64_t r, std::optional<std::string> owner, std::int64_t lr) {
  std::string coordId = std::to_string(q);
  coordId.push_back(':');
  coordId.append(std::to_string(r));
  return SupabaseHexTileRow(coordId, q, r, HexCoordinate(q, r).shardID().id(), std::move(owner), lr, "Grasslands",
                            std::nullopt, std::nullopt, 1, 0, 0, {}, false, 0, 1, std::nullopt, std::nullopt,
                            std::nullopt, 1, std::nullopt, std::nullopt);
}

// The isAi flag is what separates the human players from the AI one when the spawn sets up
// hostilities.
SupabasePlayerRow player(const std::string& id, bool isAi) {
  return SupabasePlayerRow(id, id, std::nullopt, id, "#00E5FF", isAi, 0, 0, 0, 0, std::nullopt, std::nullopt, false, 0,
                           {}, std::nullopt, {}, std::nullopt);
}

class ProceduresTest : public LiveClientTest {};

TEST_F(ProceduresTest, SpawnSendsNullOriginAndReadsTheReply) {
  // The reply is scripted for two uses because two spawns follow, one without an origin and one
  // with it.
  backend.script("POST", "/rest/v1/rpc/spawn_shard_raider",
                 {200, R"({"success":true,"raider_id":"ai_raider_1","name":"Ash Clan","q":3,"r":-4})"}, 2);
  EXPECT_EQ(client->spawnShardRaider(HexShardID(0, -1), std::nullopt),
            (Result{"ai_raider_1", "Ash Clan", HexCoordinate(3, -4)}));
  const auto call = backend.requests("POST", "/rest/v1/rpc/spawn_shard_raider").back();
  EXPECT_EQ(call.target, "/rest/v1/rpc/spawn_shard_raider");
  // PostgREST picks a function by the argument names in the body. Sending explicit nulls for a
  // missing origin keeps the same three names in both calls.
  EXPECT_EQ(call.jsonBody(), (Json{{"p_shard_id", "shard:0:-1"}, {"p_origin_q", nullptr}, {"p_origin_r", nullptr}}));
  EXPECT_EQ(call.header("Content-Type"), std::optional<std::string>("application/json"));
  EXPECT_FALSE(call.hasHeader("Prefer"));
  EXPECT_EQ(transport->sent().back().timeoutSeconds, 10.0);

  client->spawnShardRaider(HexShardID(0, 0), HexCoordinate(5, 6));
  EXPECT_EQ(backend.requests().back().jsonBody(), (Json{{"p_shard_id", "shard:0:0"}, {"p_origin_q", 5}, {"p_origin_r", 6}}));
}

TEST_F(ProceduresTest, SpawnReplyShapes) {
  struct Case {
    std::string body;
    Result expected;
  };
  // Fields are read independently, and one that is absent or of the wrong type becomes empty
  // without failing the call. The coordinate needs both parts: q = 1 without r gives none. A body
  // that is an array or not JSON gives an empty result, and a "success" that is text instead of a
  // boolean is not taken as a refusal. Numbers such as 4.0 and -2e0 are whole in value, so they
  // count.
  const Case cases[] = {
      {R"({"raider_id":"x","name":"N","q":1})", {"x", "N", std::nullopt}},
      {R"({"raider_id":"x","q":"1","r":2})", {"x", std::nullopt, std::nullopt}},
      {R"({"success":"no","raider_id":7,"q":1,"r":2})", {std::nullopt, std::nullopt, HexCoordinate(1, 2)}},
      {R"([{"raider_id":"x"}])", {}},
      {"<html>ok</html>", {}},
      // A coordinate beyond 64 bits or not whole is no coordinate, never wrapped or rounded.
      {R"({"raider_id":"x","q":18446744073709551615,"r":2})", {"x", std::nullopt, std::nullopt}},
      {R"({"raider_id":"x","q":1,"r":1.9999999999999999999})", {"x", std::nullopt, std::nullopt}},
      {R"({"raider_id":"x","q":4.0,"r":-2e0})", {"x", std::nullopt, HexCoordinate(4, -2)}},
  };
  for (const auto& c : cases) {
    backend.script("POST", "/rest/v1/rpc/spawn_shard_raider", {200, c.body});
    EXPECT_EQ(client->spawnShardRaider(HexShardID(0, 0), std::nullopt), c.expected) << c.body;
  }
}

TEST_F(ProceduresTest, RefusedSpawnIsConflictAndMissingSpawnFails) {
  struct Case {
    std::string body;
    std::string description;
  };
  // A refusal arrives with status 200, so the status alone cannot show it. The client raises it as
  // a 409 carrying the server's own error text, or a stock sentence when the reply has none.
  for (const auto& c : {Case{R"({"success":false})", "No open Wild hex (2\u2013""4 away) for Raiders"},
                        Case{R"({"success":false,"error":"Shard is full"})", "Shard is full"}}) {
    backend.script("POST", "/rest/v1/rpc/spawn_shard_raider", {200, c.body});
    try {
      client->spawnShardRaider(HexShardID(0, 0), std::nullopt);
      ADD_FAILURE();
    } catch (const SupabaseDomainError& error) {
      EXPECT_EQ(error.code(), 409);
      EXPECT_EQ(error.description(), c.description);
    }
  }
  try {
    // The loop has used up both scripted replies, so the fake backend answers for itself here.
    client->spawnShardRaider(HexShardID(0, 0), std::nullopt);  // no such procedure: 404
    ADD_FAILURE();
  } catch (const SupabaseDomainError& error) {
    EXPECT_EQ(error.code(), 404);
  }
}

TEST_F(ProceduresTest, TicksSendTheirArgumentsAndToleratePlainMissingProcedures) {
  // The first tick meets a 404 and must return quietly, and both requests must still have been
  // sent with their arguments.
  client->tickShardRaiders(HexShardID(2, -1));    // 404: not installed
  client->tickShardStructures(HexShardID(2, -1), true);
  const auto sent = backend.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "/rest/v1/rpc/tick_shard_raiders");
  EXPECT_EQ(sent[0].jsonBody(), (Json{{"p_shard_id", "shard:2:-1"}}));
  EXPECT_EQ(sent[1].jsonBody(), (Json{{"p_shard_id", "shard:2:-1"}, {"p_force", true}}));

  // PGRST202 is PostgREST's code for an unknown function, and it counts as not installed even
  // under status 400. The 22P02 reply below has the same status but means a malformed value, so it
  // must throw. The decision therefore depends on the code in the body as well as on the status.
  backend.script("POST", "/rest/v1/rpc/tick_shard_raiders",
                 {400, R"({"code":"PGRST202","message":"Could not find the function"})"});
  EXPECT_NO_THROW(client->tickShardRaiders(HexShardID(0, 0)));
  backend.script("POST", "/rest/v1/rpc/tick_shard_raiders", {400, R"({"code":"22P02","message":"bad input"})"});
  EXPECT_THROW(client->tickShardRaiders(HexShardID(0, 0)), SupabaseDomainError);
  backend.script("POST", "/rest/v1/rpc/tick_shard_structures", {500, ""});
  EXPECT_THROW(client->tickShardStructures(HexShardID(0, 0), false), SupabaseDomainError);
}

TEST(ProceduresMockTest, SpawnOnAnEmptyShardTakesTheFirstFreeCandidate) {
  SupabaseGameServiceClient client(mockConfig());
  client.stateManager().setMockPlayer(player("human-1", false));
  client.stateManager().setMockPlayer(player("human-2", false));
  client.stateManager().setMockPlayer(player("ai-solaris", true));
  const auto result = client.spawnShardRaider(HexShardID(1, 0), std::nullopt);
  // Shards are 64 hexes apart, so shard (1, 0) is centred on (64, 0). With no origin given, the
  // search starts from that centre, and its first candidate lies four hexes away: 64 - 4 = 60.
  EXPECT_EQ(result.coordinate, std::optional<HexCoordinate>(HexCoordinate(60, 0)));
  ASSERT_TRUE(result.raiderID.has_value());
  // The id carries the hex, q then r, after the ai_raider prefix. Its last part is not predictable
  // here, so the check stops at the prefix.
  EXPECT_TRUE(result.raiderID->starts_with("ai_raider_60_0_"));
  const auto& names = RaiderTuning::clanNames();
  // The name is picked from the coordinate, not at random: for q = 60 and r = 0 the index is 1860
  // modulo the number of clan names.
  EXPECT_EQ(result.raiderName, std::optional<std::string>(names[(60 * 31) % names.size()]));

  const auto tiles = client.stateManager().getMockTiles(HexShardID(1, 0));
  ASSERT_TRUE(tiles.has_value());
  ASSERT_EQ(tiles->size(), 1u);
  EXPECT_EQ(tiles->front().ownerId(), result.raiderID);
  EXPECT_EQ(tiles->front().lr(), 1);
  EXPECT_TRUE(tiles->front().isHomeBase());
  const auto relations = client.fetchDiplomaticRelations(HexShardID(1, 0));
  // Three players are stored but two relations appear, which matches the two humans; the AI player
  // gets none.
  ASSERT_EQ(relations.size(), 2u);
  for (const auto& relation : relations) EXPECT_EQ(relation.status(), "hostile");
  EXPECT_TRUE(client.fetchRaiderCamps(HexShardID(1, 0)).empty());
  bool found = false;
  for (const auto& row : client.fetchPlayers()) {
    if (row.id() == *result.raiderID) {
      found = true;
      EXPECT_EQ(row.reserveLr(), 1);
      EXPECT_EQ(row.colorHex(), "#E63946");
      EXPECT_EQ(row.diplomacyKarma(), -50);
      EXPECT_TRUE(row.isAi());
    }
  }
  EXPECT_TRUE(found);
}

TEST(ProceduresMockTest, SpawnPowerFollowsTheStrongestNearbyOwner) {
  SupabaseGameServiceClient client(mockConfig());
  auto& state = client.stateManager();
  // Player p1 holds three tiles of 5, so the expected power is worked out from 3 tiles and a total
  // of 15. The single tile of 50 belongs to a raider id and must not count, although its strength
  // is greater than p1's whole total.
  state.setMockTiles({ownedTile(1, 0, "p1", 5), ownedTile(0, 1, "p1", 5), ownedTile(-1, 0, "p1", 5),
                      ownedTile(0, -1, "ai_raider_9_9_1", 50)},
                     HexShardID(0, 0));
  const auto result = client.spawnShardRaider(HexShardID(0, 0), HexCoordinate(0, 0));
  const auto power = RaiderTuning::proportionalStartingPower(3, 15);
  const auto stored = state.getMockTiles(HexShardID(0, 0)).value();
  for (const auto& tile : stored) {
    if (tile.ownerId() == result.raiderID) {
      EXPECT_EQ(tile.lr(), power.strengthLR);
    }
  }
  // The four tiles seeded around the origin do not touch the first candidate, which is again four
  // hexes along negative q.
  EXPECT_EQ(result.coordinate, std::optional<HexCoordinate>(HexCoordinate(-4, 0)));
}

TEST(ProceduresMockTest, SpawnFallsBackWhenEveryCandidateIsOwned) {
  SupabaseGameServiceClient client(mockConfig());
  std::vector<SupabaseHexTileRow> rows;
  // Fills the full disc of radius 4, which is 61 hexes, so the search finds no free candidate.
  for (const auto& c : HexCoordinate(0, 0).hexesWithin(4)) rows.push_back(ownedTile(c.q, c.r, "p1", 0));
  client.stateManager().setMockTiles(rows, HexShardID(0, 0));
  const auto result = client.spawnShardRaider(HexShardID(0, 0), std::nullopt);
  // With nothing free, the spawn settles on a fixed spot three hexes from the centre. That hex was
  // owned by p1, and the check below shows that it changes hands.
  EXPECT_EQ(result.coordinate, std::optional<HexCoordinate>(HexCoordinate(3, 0)));
  const auto stored = client.stateManager().getMockTiles(HexShardID(0, 0)).value();
  for (const auto& tile : stored) {
    if (tile.q() == 3 && tile.r() == 0) {
      EXPECT_EQ(tile.ownerId(), result.raiderID);
    }
  }
  // In mock mode the ticks must simply return, without a backend to call.
  EXPECT_NO_THROW(client.tickShardRaiders(HexShardID(0, 0)));
  EXPECT_NO_THROW(client.tickShardStructures(HexShardID(0, 0), true));
}

}  // namespace
}  // namespace tilora::testing
