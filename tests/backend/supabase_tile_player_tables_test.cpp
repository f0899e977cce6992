/*
 * Checks the client's reads and writes of the hex tile and player tables, live against a fake
 * backend and then in mock mode. Rows are decoded one by one, so a bad row is reported and left
 * out, and a read whose answer depends on completeness can tell that something is missing. Tile
 * and player writes are upserts that may be repeated with fewer columns when the server rejects
 * the first body, but the retry is made once and its failure is final. Display names are compared
 * in a normalised form, and a clash is raised as SupabaseServiceError.
 */
#include <gtest/gtest.h>

#include "tests/support/backend_test_fixture.hpp"
#include "tests/support/unreadable_row_capture.hpp"

namespace tilora::testing {
namespace {

// The fixed default time keeps two rows built from the same arguments equal, which the comparison
// of legacy payloads relies on.
SupabaseHexTileRow tile(std::int64_t q, std::int64_t r, std::optional<std::string> owner,
                        std::optional<std::string> improvement = std::nullopt,
                        Date updatedAt = Date::fromUnixTime(1797536402)) {
  std::string coordId = std::to_string(q);
  coordId.push_back(':');
  coordId.append(std::to_string(r));
  return SupabaseHexTileRow(coordId, q, r, HexCoordinate(q, r).shardID().id(), std::move(owner), 2, "Grasslands",
                            std::move(improvement), std::nullopt, 1, 0, 0, {}, false, 0, 1, std::nullopt,
                            std::nullopt, std::nullopt, 1, std::nullopt, updatedAt);
}

Json playerJson(const std::string& id, const std::string& username) {
  return Json{{"id", id}, {"username", username}};
}

class TilePlayerTest : public LiveClientTest {};

TEST_F(TilePlayerTest, TileReadsFilterByOneOrSeveralShards) {
  // An empty list of shards has an empty answer, so it must return without a request.
  EXPECT_TRUE(client->fetchTiles(std::vector<HexShardID>{}).empty());
  EXPECT_TRUE(backend.requests().empty());
  // The repeated shard collapses to one, and one shard uses the plain eq filter.
  client->fetchTiles(std::vector<HexShardID>{HexShardID(0, -2), HexShardID(0, -2)});
  client->fetchTiles(std::vector<HexShardID>{HexShardID(1, 0), HexShardID(0, 5), HexShardID(0, -2)});
  const auto sent = backend.requests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].target, "/rest/v1/hex_tiles?shard_id=eq.shard:0:-2&select=*");
  // Several shards are sorted before they are sent, so the order of the arguments does not change
  // the request. The ids are quoted inside the in list, and the quotes are percent-encoded as %22.
  EXPECT_EQ(sent[1].target,
            "/rest/v1/hex_tiles?shard_id=in.(%22shard:0:-2%22,%22shard:0:5%22,%22shard:1:0%22)&select=*");
  for (const auto& request : transport->sent()) EXPECT_EQ(request.timeoutSeconds, 12.0);
}

TEST_F(TilePlayerTest, TileReadsAreStrictAboutMissingTables) {
  // Unlike the smaller shard tables, a missing tile table is an error. Read as empty, it could not
  // be told from a shard that has no tiles.
  backend.dropTable("hex_tiles");
  try {
    client->fetchTiles(HexShardID(0, 0));
    ADD_FAILURE();
  } catch (const SupabaseDomainError& error) {
    EXPECT_EQ(error.code(), 404);
  }
}

TEST_F(TilePlayerTest, ANumberNoDoubleHoldsFailsOnlyTheRowThatReadsIt) {
  // In a column the row reads, the row fails alone; in one it does not
  // read, nothing fails.
  const UnreadableRowCapture capture;
  // The first row has the huge number in q, which the row reads. The second has it in a column the
  // row does not use, and it also lacks a coord_id, which is then formed from q and r as "2:3".
  backend.script("GET", "/rest/v1/hex_tiles",
                 {200, R"([{"coord_id":"0:0","q":1e400,"r":0},{"q":2,"r":3,"extra":1e400}])"});
  const auto tiles = client->fetchTiles(HexShardID(0, 0));
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0].coordId(), "2:3");
  // The same rule for players: reserve_lr is read, so p1 fails, while p2 has the huge number in an
  // unused column and survives even without a username.
  backend.script("GET", "/rest/v1/players",
                 {200, R"([{"id":"p1","username":"A","reserve_lr":-1e400},{"id":"p2","wood":7,"x":-1e999}])"});
  const auto players = client->fetchPlayers();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].id(), "p2");
  const auto reports = capture.reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].rowType, "hex_tiles");
  EXPECT_EQ(reports[0].row.identity, "0:0");
  // The error names the column, so a report leads to the bad value and not just to the row.
  EXPECT_EQ(reports[0].row.error, "q: the number is beyond the range of a double");
  EXPECT_EQ(reports[1].rowType, "players");
  EXPECT_EQ(reports[1].row.identity, "p1");
}

TEST_F(TilePlayerTest, TileReadsSayWhichRowsTheyCouldNotRead) {
  const UnreadableRowCapture capture;
  // Runs once with a single shard and once with two, since these build different filters and both
  // must report what they skipped.
  for (const std::vector<HexShardID>& shards :
       {std::vector<HexShardID>{HexShardID(0, 0)}, std::vector<HexShardID>{HexShardID(0, 0), HexShardID(1, 0)}}) {
    backend.script("GET", "/rest/v1/hex_tiles", {200, R"([{"q":1,"r":1},{"coord_id":"2:2","q":2,"r":"two"}])"});
    const auto decoded = client->fetchTileRows(shards);
    ASSERT_EQ(decoded.rows.size(), 1u);
    EXPECT_EQ(decoded.rows[0].coordId(), "1:1");
    ASSERT_EQ(decoded.unreadable.size(), 1u);
    EXPECT_EQ(decoded.unreadable[0].identity, "2:2");
    // A caller can tell a partial reply from a full one through complete(); the number of rows
    // alone would look like a normal, smaller answer.
    EXPECT_FALSE(decoded.complete());
  }
  // One report for each pass of the loop.
  EXPECT_EQ(capture.reports().size(), 2u);
  backend.script("GET", "/rest/v1/hex_tiles", {200, R"([{"q":1,"r":1}])"});
  EXPECT_TRUE(client->fetchTileRows({HexShardID(0, 0), HexShardID(1, 0)}).complete());
}

TEST_F(TilePlayerTest, AnUnreadablePlayerRowIsNeverAMissingPlayer) {
  // The read by id answers "no such player" only from a reply it could read.
  const UnreadableRowCapture capture;
  // The reply does hold a row for p1, but it cannot be decoded. Answering nullopt would tell the
  // caller that the player does not exist, so the read throws.
  backend.script("GET", "/rest/v1/players", {200, R"([{"id":"p1","reserve_lr":-1e400}])"});
  EXPECT_THROW(client->fetchPlayer("p1"), supabase_rows::IncompleteReplyError);
  backend.script("GET", "/rest/v1/players", {200, R"([{"id":"p1","synth_resources":[7]}])"});
  EXPECT_THROW(client->fetchPlayer("p1"), supabase_rows::IncompleteReplyError);
  EXPECT_EQ(capture.reports().size(), 2u);
  // An empty array is readable and really does mean no such player.
  backend.script("GET", "/rest/v1/players", {200, "[]"});
  EXPECT_EQ(client->fetchPlayer("p1"), std::nullopt);
}

TEST_F(TilePlayerTest, ATileDatedPastYear9999IsNotSent) {
  // A time this far ahead has no timestamp text. The failure comes while the body is being built,
  // so nothing reaches the backend.
  EXPECT_THROW(client->upsertTileRow(tile(3, 4, "p1", std::nullopt, Date(1e300))), JsonEncodingError);
  EXPECT_TRUE(backend.requests().empty());
}

TEST_F(TilePlayerTest, VerifyConnectionUsesTheCallersTimeOut) {
  // The probe asks for one column of one row, enough to learn whether the address and key work,
  // and takes its timeout from the caller.
  client->verifyConnection(3.5);
  EXPECT_EQ(backend.requests().back().target, "/rest/v1/hex_tiles?select=coord_id&limit=1");
  EXPECT_EQ(transport->sent().back().timeoutSeconds, 3.5);
  backend.script("GET", "/rest/v1/hex_tiles", {401, "bad key"});
  EXPECT_THROW(client->verifyConnection(3.5), SupabaseDomainError);
}

TEST_F(TilePlayerTest, TileUpsertClearsColumnsTheTileNoLongerHas) {
  // The stored tile has an owner and an improvement, so there is something to clear.
  backend.setRows("hex_tiles", {tile(3, 4, "p1", "market").toJson()});
  client->upsertTileRow(tile(3, 4, std::nullopt));
  const auto post = backend.requests("POST", "/rest/v1/hex_tiles").back();
  EXPECT_EQ(post.target, "/rest/v1/hex_tiles?on_conflict=coord_id");
  EXPECT_EQ(post.header("Prefer"), std::optional<std::string>("resolution=merge-duplicates"));
  const Json body = post.jsonBody();
  // A merging upsert leaves columns that are missing from the body as they were. Emptied columns
  // must therefore be sent as explicit nulls, or the old owner and market would remain on the
  // tile.
  for (const char* column : {"owner_id", "improvement", "base_improvement", "trap_json", "siphon_direction",
                             "unit_type", "resource_node"}) {
    ASSERT_TRUE(body.contains(column)) << column;
    EXPECT_TRUE(body[column].is_null()) << column;
  }
  const auto stored = backend.rows("hex_tiles");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_TRUE(stored[0]["owner_id"].is_null());
  EXPECT_TRUE(stored[0]["improvement"].is_null());
}

TEST_F(TilePlayerTest, LegacyTileFallbackOnlyForAnUnknownColumn) {
  // PGRST204 is PostgREST's code for a column it does not know, the sign of an older table layout.
  // The tile is then sent again with its 11 core columns. An absent owner is still sent as null
  // there, so the reduced write clears it too.
  backend.script("POST", "/rest/v1/hex_tiles",
                 {400, R"({"code":"PGRST204","message":"Could not find the 'unit_tier' column of 'hex_tiles'"})"});
  client->upsertTileRow(tile(1, 1, std::nullopt));
  auto posts = backend.requests("POST", "/rest/v1/hex_tiles");
  ASSERT_EQ(posts.size(), 2u);
  const Json legacy = posts[1].jsonBody();
  EXPECT_EQ(legacy.size(), 11u);
  EXPECT_TRUE(legacy["owner_id"].is_null());
  EXPECT_FALSE(legacy.contains("unit_tier"));

  backend.clearRequests();
  // 42703 is Postgres's own code for an undefined column, so it triggers the retry as well. Both
  // replies are scripted as refusals, which gives two requests and then the error, not a loop.
  backend.script("POST", "/rest/v1/hex_tiles", {400, R"({"code":"42703"})"}, 2);
  EXPECT_THROW(client->upsertTileRow(tile(1, 1, std::nullopt)), SupabaseDomainError);  // the retry's 400 is final
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").size(), 2u);

  backend.clearRequests();
  // 23514 is a failed check constraint. Fewer columns would not cure it, so there is one request
  // and no retry.
  backend.script("POST", "/rest/v1/hex_tiles", {400, R"({"code":"23514","message":"check constraint"})"});
  EXPECT_THROW(client->upsertTileRow(tile(1, 1, "p1")), SupabaseDomainError);
  EXPECT_EQ(backend.requests("POST", "/rest/v1/hex_tiles").size(), 1u);
}

TEST_F(TilePlayerTest, ManyTileRowsGoUpInOneRequestPerSetOfColumns) {
  backend.setRows("hex_tiles", {tile(3, 4, "p1", "market").toJson()});
  // The third row has no time, so it has one column fewer.
  const SupabaseHexTileRow timeless(tile(7, 7, "p1").coordId(), 7, 7, HexCoordinate(7, 7).shardID().id(), "p1", 2,
                                    "Grasslands", std::nullopt, std::nullopt, 1, 0, 0, {}, false, 0, 1, std::nullopt,
                                    std::nullopt, std::nullopt, 1, std::nullopt, std::nullopt);
  // Rows are grouped by the columns they carry, because PostgREST expects the objects of one bulk
  // insert to have the same keys. The third row has no updated_at, so it travels alone, and the
  // fourth joins the first two although it comes after it: 3 rows, then 1.
  client->upsertTileRows({tile(3, 4, std::nullopt), tile(5, 6, "p1", "farm"), timeless, tile(8, 8, "p2")});
  const auto posts = backend.requests("POST", "/rest/v1/hex_tiles");
  ASSERT_EQ(posts.size(), 2u);
  for (const auto& post : posts) {
    EXPECT_EQ(post.target, "/rest/v1/hex_tiles?on_conflict=coord_id");
    EXPECT_EQ(post.header("Prefer"), std::optional<std::string>("resolution=merge-duplicates"));
  }
  const Json first = posts[0].jsonBody();
  ASSERT_TRUE(first.is_array());
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].at("coord_id"), "3:4");
  EXPECT_TRUE(first[0].at("owner_id").is_null());
  EXPECT_EQ(first[2].at("coord_id"), "8:8");
  const Json second = posts[1].jsonBody();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].at("coord_id"), "7:7");
  // The key is absent and not null, so the write leaves any stored time alone.
  EXPECT_FALSE(second[0].contains("updated_at"));
  // Tile 3:4 was already stored and is replaced, so four written rows leave four rows, not five.
  EXPECT_EQ(backend.rows("hex_tiles").size(), 4u);

  // An older table layout takes the chunk again in its core columns.
  backend.clearRequests();
  // One refusal repeats the whole group in its reduced form, keeping the order of the rows.
  backend.script("POST", "/rest/v1/hex_tiles",
                 {400, R"({"code":"PGRST204","message":"Could not find the 'unit_tier' column of 'hex_tiles'"})"});
  client->upsertTileRows({tile(1, 1, "p1"), tile(2, 2, "p1")});
  const auto legacy = backend.requests("POST", "/rest/v1/hex_tiles");
  ASSERT_EQ(legacy.size(), 2u);
  EXPECT_EQ(legacy[1].jsonBody(),
            Json::array({tile(1, 1, "p1").legacyCorePayload(), tile(2, 2, "p1").legacyCorePayload()}));

  // A refusal is thrown; nothing is sent for no rows.
  backend.clearRequests();
  backend.script("POST", "/rest/v1/hex_tiles", {500, "down"});
  EXPECT_THROW(client->upsertTileRows({tile(1, 1, "p1")}), SupabaseDomainError);
  client->upsertTileRows({});
  // The single request is the refused one: a 500 is not retried, and the empty list sends nothing.
  EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(TilePlayerTest, DeletesAndPlayerReads) {
  // The argument type selects the filter: a string deletes by owner, a HexShardID by shard. The
  // space in the owner id is there to be encoded as %20.
  client->deleteTiles(std::string("p 1"));
  client->deleteTiles(HexShardID(-1, 2));
  client->deletePlayer("p1");
  backend.setRows("players", {Json{{"id", "p1"}, {"username", "Mira"}, {"updated_at", "2026-01-01 00:00:00+00"}}});
  const auto players = client->fetchPlayers();
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].username(), "Mira");
  std::vector<std::string> targets;
  for (const auto& request : backend.requests()) targets.push_back(request.method + " " + request.target);
  EXPECT_EQ(targets, (std::vector<std::string>{"DELETE /rest/v1/hex_tiles?owner_id=eq.p%201",
                                               "DELETE /rest/v1/hex_tiles?shard_id=eq.shard:-1:2",
                                               "DELETE /rest/v1/players?id=eq.p1", "GET /rest/v1/players?select=*"}));
}

TEST_F(TilePlayerTest, OnePlayerIsReadByItsEncodedIDNotFromTheWholeTable) {
  // The id contains characters with a meaning in a query string. Unencoded, the & would begin a
  // new parameter and the + could be read as a space, so the filter would ask for another id.
  backend.setRows("players", {playerJson("p1", "Mira"), playerJson("p&2+x", "Odd")});
  const auto found = client->fetchPlayer("p&2+x");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->username(), "Odd");
  EXPECT_FALSE(client->fetchPlayer("p3"));
  const auto reads = backend.requests("GET", "/rest/v1/players");
  ASSERT_EQ(reads.size(), 2u);
  EXPECT_EQ(reads[0].target, "/rest/v1/players?select=*&id=eq.p%262%2Bx&limit=1");
  // A server failure must throw; a nullopt here would claim that the player does not exist.
  backend.script("GET", "/rest/v1/players", {500, "<html>oops</html>", "text/html"});
  EXPECT_THROW(client->fetchPlayer("p1"), SupabaseDomainError);
}

TEST_F(TilePlayerTest, DisplayNameAvailability) {
  // Names are compared after trimming, folding case and reducing runs of white space, tabs
  // included, to one space. The stored text and the requested one both become "mira the bold".
  backend.setRows("players", {playerJson("p1", "  mira   the\tbold "), playerJson("p2", "Other")});
  EXPECT_FALSE(client->isDisplayNameAvailable(" Mira  The Bold", std::nullopt));
  // A player may keep their own name, so the row with the given id is left out of the check.
  EXPECT_TRUE(client->isDisplayNameAvailable(" Mira  The Bold", std::string("p1")));
  EXPECT_TRUE(client->isDisplayNameAvailable("Fresh Name", std::nullopt));
  const auto checks = backend.requests("GET", "/rest/v1/players");
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].target, "/rest/v1/players?select=id,username");
  backend.clearRequests();
  // A single letter is turned down before a request is made.
  EXPECT_FALSE(client->isDisplayNameAvailable("M", std::nullopt));
  EXPECT_TRUE(backend.requests().empty());
  // Rows written badly by another client hold no name, and lock nobody out;
  // a name without a readable id is still taken.
  backend.setRows("players", {Json{{"id", "p1"}}, Json{{"id", "player-bad"}, {"username", 7}},
                              Json{{"id", 12}, {"username", "Mira"}}, Json::array({1, 2})});
  EXPECT_TRUE(client->isDisplayNameAvailable("Fresh Name", std::nullopt));
  EXPECT_FALSE(client->isDisplayNameAvailable("mira", std::nullopt));
  // The matching row has the number 12 as its id. It cannot be recognised as p1's own row, so
  // excluding p1 does not free the name.
  EXPECT_FALSE(client->isDisplayNameAvailable("mira", std::string("p1")));
}

TEST_F(TilePlayerTest, PlayerUpsertBodies) {
  // A coordinate is passed together with the flag that clears it, and the flag wins: both home
  // columns go out as null. Karma of 250 is held to the upper limit of 100.
  client->upsertPlayer("p1", "Mira", std::string("gc-1"), "Mira's Realm", "#00E5FF", 12, ResourceBundle(3, 2, 0),
                       HexCoordinate(4, 5), true, /*clearHomeCoordinate=*/true, 250);
  Json body = backend.requests("POST", "/rest/v1/players").back().jsonBody();
  EXPECT_EQ(backend.requests().back().target, "/rest/v1/players?on_conflict=id");
  EXPECT_EQ(body["username"], "Mira");
  EXPECT_EQ(body["game_center_id"], "gc-1");
  EXPECT_EQ(body["wood"], 3);
  EXPECT_EQ(body["stone"], 2);
  // Zero is a real amount and must be sent, unlike an absent bundle, which sends no resource
  // columns.
  EXPECT_EQ(body["water"], 0);
  EXPECT_EQ(body["diplomacy_karma"], 100);
  EXPECT_TRUE(body["home_q"].is_null());
  EXPECT_TRUE(body["home_r"].is_null());
  EXPECT_EQ(body["is_privacy_safe"], true);
  // Twenty characters is the length of a UTC timestamp in whole seconds, such as
  // 2026-12-17T19:40:02Z.
  EXPECT_EQ(body["updated_at"].get<std::string>().size(), 20u);

  client->upsertPlayer("p1", "Mira", std::nullopt, "Mira's Realm", "#00E5FF", 12, std::nullopt, HexCoordinate(4, 5),
                       false, false, std::nullopt);
  body = backend.requests("POST", "/rest/v1/players").back().jsonBody();
  // Values that were not given are left out and not sent as null, so the merge keeps what the
  // table already has for them.
  for (const char* key : {"wood", "stone", "water", "game_center_id", "diplomacy_karma"}) {
    EXPECT_FALSE(body.contains(key)) << key;
  }
  EXPECT_EQ(body["home_q"], 4);
  EXPECT_EQ(body["home_r"], 5);
}

TEST_F(TilePlayerTest, PlayerUpsertRefusalsAndReducedRetry) {
  // The unique index on usernames identifies a name clash. Its name is written in capitals here,
  // so the client has to match it regardless of case.
  backend.script("POST", "/rest/v1/players",
                 {409, R"({"message":"duplicate key value violates unique constraint \"IDX_PLAYERS_UNIQUE_USERNAME_CI\""})"});
  try {
    client->upsertPlayer("p1", " Mira ", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false, false,
                         std::nullopt);
    ADD_FAILURE();
  } catch (const SupabaseServiceError& error) {
    // The error carries the name as the caller typed it, spaces included, and not the normalised
    // form.
    EXPECT_EQ(error, SupabaseServiceError::displayNameTaken(" Mira "));
  }
  EXPECT_EQ(backend.requests("POST", "/rest/v1/players").size(), 1u);

  backend.clearRequests();
  // This message speaks of a duplicate key but does not name the username index, so it is not
  // taken for a name clash. The write is repeated with fewer columns.
  backend.script("POST", "/rest/v1/players", {400, R"({"message":"duplicate key value violates constraint"})"});
  client->upsertPlayer("p1", "Mira", std::string("gc"), "F", "#00E5FF", 1, ResourceBundle(1, 1, 1), HexCoordinate(1, 2),
                       true, false, 5);
  const auto posts = backend.requests("POST", "/rest/v1/players");
  ASSERT_EQ(posts.size(), 2u);
  const Json reduced = posts[1].jsonBody();
  std::vector<std::string> keys;
  for (auto it = reduced.begin(); it != reduced.end(); ++it) keys.push_back(it.key());
  // The reduced body drops the game center id, the resources, the privacy flag and the karma, and
  // keeps identity, home, reserve and time.
  EXPECT_EQ(keys, (std::vector<std::string>{"color_hex", "faction_name", "home_q", "home_r", "id", "reserve_lr",
                                            "updated_at", "username"}));

  backend.script("POST", "/rest/v1/players", {400, ""});
  // The first refusal leads to the reduced retry, and the second answers that retry. 23505 is
  // Postgres's unique violation, so a clash found on the second attempt must still surface as the
  // name error.
  backend.script("POST", "/rest/v1/players", {400, R"({"code":"23505"})"});
  EXPECT_THROW(client->upsertPlayer("p1", "Mira", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false,
                                    false, std::nullopt),
               SupabaseServiceError);
}

TEST(TilePlayerMockTest, MockTileReadsSynthesiseTheCentreOnce) {
  SupabaseGameServiceClient client(mockConfig());
  // Reading one unknown shard creates its centre tile: 2 * 64 = 128 and -1 * 64 = -64. It starts
  // unowned with an lr of 1.
  const auto first = client.fetchTiles(HexShardID(2, -1));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].q(), 128);
  EXPECT_EQ(first[0].r(), -64);
  EXPECT_EQ(first[0].coordId(), "128:-64");
  EXPECT_EQ(first[0].biome(), "Grasslands");
  EXPECT_EQ(first[0].lr(), 1);
  EXPECT_FALSE(first[0].ownerId().has_value());
  // The created tile is stored, so a second read returns the same row and not a new one.
  EXPECT_EQ(client.fetchTiles(HexShardID(2, -1)), first);
  // A read of several shards does not create centre tiles, so unknown shards give nothing.
  EXPECT_TRUE(client.fetchTiles(std::vector<HexShardID>{HexShardID(5, 5), HexShardID(6, 6)}).empty());
  EXPECT_NO_THROW(client.verifyConnection(0.1));

  client.upsertTileRow(tile(1, 1, "p1"));
  client.deleteTiles(std::string("p1"));
  // The shard's entry goes away with its last tile; what is left is nullopt, not an empty list.
  EXPECT_FALSE(client.stateManager().getMockTiles(HexShardID(0, 0)).has_value());
}

TEST(TilePlayerMockTest, MockPlayerUpsertRules) {
  SupabaseGameServiceClient client(mockConfig());
  // Karma is limited to the range -100 to 100 in mock mode too, so 250 is stored as 100.
  client.upsertPlayer("p1", "Mira", std::nullopt, "F", "#00E5FF", 3, ResourceBundle(2, 0, 1), HexCoordinate(1, 1),
                      false, false, 250);
  client.upsertPlayer("p1", "Mira", std::nullopt, "F", "#00E5FF", 4, std::nullopt, std::nullopt, false, false,
                      std::nullopt);
  auto players = client.fetchPlayers();
  ASSERT_EQ(players.size(), 1u);
  // The second upsert gave no karma, and the stored 100 is kept. Resources and home are treated
  // differently: when they are not given, they are reset, so wood drops from 2 to 0 and the home
  // is gone.
  EXPECT_EQ(players[0].diplomacyKarma(), 100);
  EXPECT_EQ(players[0].wood(), 0);
  EXPECT_FALSE(players[0].homeQ().has_value());
  client.upsertPlayer("p1", "Mira", std::nullopt, "F", "#00E5FF", 4, std::nullopt, std::nullopt, false, false, -300);
  EXPECT_EQ(client.fetchPlayers()[0].diplomacyKarma(), -100);

  // The clash is found on normalised names, so " MIRA " from another id collides with Mira.
  EXPECT_THROW(client.upsertPlayer("p2", " MIRA ", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false,
                                   false, std::nullopt),
               SupabaseServiceError);
  // A name of nothing but spaces is refused with the same error type as a taken one.
  EXPECT_THROW(client.upsertPlayer("p2", "   ", std::nullopt, "F", "#00E5FF", 1, std::nullopt, std::nullopt, false,
                                   false, std::nullopt),
               SupabaseServiceError);
  EXPECT_FALSE(client.isDisplayNameAvailable("mira", std::nullopt));
  EXPECT_TRUE(client.isDisplayNameAvailable("mira", std::string("p1")));
  client.deletePlayer("p1");
  EXPECT_TRUE(client.fetchPlayers().empty());
}

}  // namespace
}  // namespace tilora::testing
