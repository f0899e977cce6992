/*
 * Drives the matchmaking calls of the online client against an in-memory backend and looks at both
 * sides: the rooms returned, and the exact requests that were sent. Rooms and seats live in two
 * tables, so most calls involve two requests, and their order is part of what is checked. Reads
 * fetch the room first and then its seats; creating writes the room before the host's seat, but
 * starting writes the seats before the room turns active. Tests fill the tables, call the client,
 * then read the request log or the tables again. The last test runs the same calls on a mock
 * client that must send nothing.
 */
#include <gtest/gtest.h>

#include <regex>

#include "core/backend/online_mode_service_error.hpp"
#include "core/backend/supabase_matchmaking_rows.hpp"
#include "tests/backend/online_mode_test_fixture.hpp"

namespace tilora::testing {
namespace {

// Follows the column names of the room table. The host and region are fixed, and the shard is
// built from the id, so tests that need other values for these must change the row afterwards.
Json roomRow(const std::string& id, const std::string& format, const std::string& status, std::int64_t maxPlayers,
             const std::string& createdAt) {
  return Json{{"id", id},          {"format", format},     {"region", "europe"},  {"status", status},
              {"shard_id", "match:" + id}, {"host_player_id", "host"}, {"max_players", maxPlayers},
              {"arena_radius", 5}, {"turn_limit", 30},     {"current_turn", 1},   {"created_at", createdAt}};
}

// The id joins room and player, the same form the client writes. The team simply repeats the seat
// number, which isn't how a 2v2 is divided, so these rows suit tests that look at seats rather
// than teams.
Json matchmakingEndpointsSeatRow(const std::string& room, const std::string& player, std::int64_t seat) {
  return Json{{"id", room + ":" + player}, {"match_id", room}, {"player_id", player}, {"display_name", player},
              {"color_hex", "#10B981"}, {"team_index", seat}, {"seat_index", seat}, {"spawn_q", 0},
              {"spawn_r", 0}, {"is_ai", false}, {"is_ready", true}, {"tiles_controlled", 1},
              {"lr_score", 14}, {"eliminated", false}};
}

// Sorted names without values, for bodies whose set of keys is the point: one comparison catches
// both a missing key and an extra one.
std::set<std::string> keysOf(const Json& object) {
  std::set<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.insert(key);
  return keys;
}

class MatchmakingEndpointsTest : public OnlineModeTest {};

TEST_F(MatchmakingEndpointsTest, ListingSendsItsFiltersInOrder) {
  struct Case {
    std::optional<MatchmakingFormat> format;
    std::optional<MatchmakingRegionPreference> region;
    std::string query;
  };
  const std::string base = "status=eq.waiting&select=*&order=created_at.desc&limit=25";
  // The automatic region adds no filter, just like no region at all. A named region also admits
  // rooms marked auto, so europe becomes in.(auto,europe). The filters follow the fixed part in a
  // set order because the raw query is compared as text.
  for (const Case& c : {Case{std::nullopt, std::nullopt, base},
                        Case{std::nullopt, MatchmakingRegionPreference::automatic, base},
                        Case{MatchmakingFormat::team2v2, MatchmakingRegionPreference::europe,
                             base + "&format=eq.2v2&region=in.(auto,europe)"},
                        Case{MatchmakingFormat::freeForAll, MatchmakingRegionPreference::asiaPacific,
                             base + "&format=eq.ffa&region=in.(auto,asiaPacific)"}}) {
    // The log is emptied for each case so that the count below refers to this call alone.
    backend.clearRequests();
    EXPECT_TRUE(client->fetchOpenMatchmakingMatches(c.format, c.region).empty());
    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 1u) << "no seat request without rooms";
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/rest/v1/matchmaking_matches");
    EXPECT_EQ(requests[0].rawQuery, c.query);
    EXPECT_EQ(requests[0].header("apikey"), "test-anon-key");
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer test-anon-key");
    EXPECT_FALSE(requests[0].hasHeader("Content-Type"));
  }
  // Every request of the listing has the short limit of 8 seconds; the creating calls further down
  // are given 12.
  for (const auto& sent : transport->sent()) EXPECT_EQ(sent.timeoutSeconds, 8.0);
}

TEST_F(MatchmakingEndpointsTest, ListingFetchesAllSeatsInOneRequest) {
  // The older room's id holds a comma: quoted, it stays one list entry.
  backend.setRows("matchmaking_matches", {roomRow("old,one", "2v2", "waiting", 4, "2026-01-01T00:00:00Z"),
                                          roomRow("new", "2v2", "waiting", 4, "2026-01-02T00:00:00Z"),
                                          roomRow("empty", "2v2", "waiting", 4, "2025-12-31T00:00:00Z"),
                                          roomRow("busy", "2v2", "active", 4, "2026-01-03T00:00:00Z")});
  // Seats are stored out of order and mixed between rooms, with one from a room that isn't listed.
  // The client has to hand each seat to its own room and keep the seat order.
  backend.setRows("matchmaking_participants", {matchmakingEndpointsSeatRow("new", "n1", 1), matchmakingEndpointsSeatRow("old,one", "o0", 0),
                                               matchmakingEndpointsSeatRow("new", "n0", 0), matchmakingEndpointsSeatRow("elsewhere", "x", 0)});
  const auto rooms = client->fetchOpenMatchmakingMatches(MatchmakingFormat::team2v2, std::nullopt);
  // The active room is filtered out, leaving three, newest first. Its date is the latest, so it
  // would head the list if the status filter were lost.
  ASSERT_EQ(rooms.size(), 3u);
  EXPECT_EQ(rooms[0].id, "new");
  EXPECT_EQ(rooms[1].id, "old,one");
  EXPECT_EQ(rooms[2].id, "empty");
  ASSERT_EQ(rooms[0].participants.size(), 2u);
  EXPECT_EQ(rooms[0].participants[0].playerID, "n0");
  EXPECT_EQ(rooms[0].participants[1].playerID, "n1");
  ASSERT_EQ(rooms[1].participants.size(), 1u);
  // A room without seats stays in the listing with an empty list.
  EXPECT_TRUE(rooms[2].participants.empty());

  const auto seatRequests = backend.requests("GET", "/rest/v1/matchmaking_participants");
  ASSERT_EQ(seatRequests.size(), 1u);
  // Each id is quoted, so "old,one" remains one entry; unquoted, the comma would split it into two
  // ids and the room would lose its seat.
  EXPECT_EQ(seatRequests[0].queryValue("match_id"), R"(in.("new","old,one","empty"))");
  // In the raw query the quotes are percent-encoded as %22, while the commas and parentheses that
  // form the list are left as they are.
  EXPECT_EQ(seatRequests[0].rawQuery,
            "match_id=in.(%22new%22,%22old,one%22,%22empty%22)&select=*&order=seat_index.asc");
}

TEST_F(MatchmakingEndpointsTest, ListedIdsAreEscapedInsideTheirQuotes) {
  backend.setRows("matchmaking_matches",
                  {roomRow(R"(a"b\c)", "1v1", "waiting", 2, "2026-01-01T00:00:00Z")});
  client->fetchOpenMatchmakingMatches(std::nullopt, std::nullopt);
  const auto seatRequests = backend.requests("GET", "/rest/v1/matchmaking_participants");
  ASSERT_EQ(seatRequests.size(), 1u);
  // The quote in the id becomes \" and the backslash becomes \\. Without this the id's own quote
  // would end the list entry early.
  EXPECT_EQ(seatRequests[0].queryValue("match_id"), R"(in.("a\"b\\c"))");
}

TEST_F(MatchmakingEndpointsTest, ABadSeatReplyFailsTheWholeListing) {
  backend.setRows("matchmaking_matches", {roomRow("r", "1v1", "waiting", 2, "2026-01-01T00:00:00Z")});
  Json bad = matchmakingEndpointsSeatRow("r", "p", 0);
  // A number where a boolean belongs makes the seat unreadable. The error reaches the caller even
  // though the other seat is fine, so a room is never shown with a seat missing.
  bad["is_ai"] = 1;
  backend.setRows("matchmaking_participants", {matchmakingEndpointsSeatRow("r", "q", 1), bad});
  EXPECT_THROW(client->fetchOpenMatchmakingMatches(std::nullopt, std::nullopt), JsonDecodingError);
  // The scripted reply takes the place of the table, and the error must carry both the status and
  // the reply body.
  backend.script("GET", "/rest/v1/matchmaking_matches", {404, R"({"message":"nope"})"});
  try {
    client->fetchOpenMatchmakingMatches(std::nullopt, std::nullopt);
    ADD_FAILURE();
  } catch (const SupabaseDomainError& e) {
    EXPECT_EQ(e.code(), 404);
    EXPECT_EQ(e.description(), R"(HTTP 404: {"message":"nope"})");
  }
}

TEST_F(MatchmakingEndpointsTest, ReadingOneRoom) {
  EXPECT_FALSE(client->fetchMatchmakingMatch("nope"));
  // With no room found, the seats are not asked for, hence a single request.
  ASSERT_EQ(backend.requests().size(), 1u);
  EXPECT_EQ(backend.requests()[0].rawQuery, "id=eq.nope&select=*");

  backend.setRows("matchmaking_matches", {roomRow("r 1", "ffa", "waiting", 4, "2026-01-01T00:00:00Z")});
  backend.setRows("matchmaking_participants", {matchmakingEndpointsSeatRow("r 1", "b", 1), matchmakingEndpointsSeatRow("r 1", "a", 0)});
  backend.clearRequests();
  const auto room = client->fetchMatchmakingMatch("r 1");
  ASSERT_TRUE(room);
  EXPECT_EQ(room->format, MatchmakingFormat::freeForAll);
  ASSERT_EQ(room->participants.size(), 2u);
  EXPECT_EQ(room->participants[0].playerID, "a");
  const auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 2u);
  // A single id is compared with eq and not quoted; its space is encoded as %20 in both requests.
  EXPECT_EQ(requests[0].rawQuery, "id=eq.r%201&select=*");
  EXPECT_EQ(requests[1].rawQuery, "match_id=eq.r%201&select=*&order=seat_index.asc");
}

TEST_F(MatchmakingEndpointsTest, CreatingWritesTheRoomThenTheHostSeat) {
  const auto room = client->createMatchmakingMatch(std::nullopt, MatchmakingFormat::duel1v1,
                                                   MatchmakingRegionPreference::europe, "host-1", "Hostess", "#F59E0B");
  // No id was passed, so the client makes one: "mm-", eight hex digits, a dash and three more. The
  // shard is then derived from it.
  EXPECT_TRUE(std::regex_match(room.id, std::regex("mm-[0-9a-f]{8}-[0-9a-f]{3}"))) << room.id;
  EXPECT_EQ(room.shardID, "match:" + room.id);
  EXPECT_EQ(room.status, MatchmakingStatus::waiting);
  EXPECT_EQ(room.maxPlayers, 2);
  EXPECT_EQ(room.arenaRadius, 4);
  EXPECT_EQ(room.turnLimit, 25);
  // The creation time comes from the fixture's clock, not from the system, which makes an exact
  // comparison possible.
  EXPECT_EQ(room.createdAt, clock.now());
  ASSERT_EQ(room.participants.size(), 1u);
  // The host takes seat 0 on team 0, ready from the start, with one tile and 14 LR.
  EXPECT_EQ(room.participants[0], MatchmakingParticipant(room.id + ":host-1", room.id, "host-1", "Hostess", "#F59E0B",
                                                         0, 0, -3, 1, false, true, 1, 14, false));

  const auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 2u);
  // Both writes are upserts: on_conflict=id with merge-duplicates updates an existing row of the
  // same id, so repeating a write doesn't fail on a duplicate key.
  for (const auto& request : requests) {
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.rawQuery, "on_conflict=id");
    EXPECT_EQ(request.header("Prefer"), "resolution=merge-duplicates");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
  }
  EXPECT_EQ(requests[0].path, "/rest/v1/matchmaking_matches");
  // The whole body is compared, so an added column would fail here. The creation time is absent
  // from it, although the returned room has one.
  EXPECT_EQ(requests[0].jsonBody(), (Json{{"id", room.id}, {"format", "1v1"}, {"region", "europe"},
                                          {"status", "waiting"}, {"shard_id", room.shardID},
                                          {"host_player_id", "host-1"}, {"max_players", 2}, {"arena_radius", 4},
                                          {"turn_limit", 25}, {"current_turn", 1}}));
  EXPECT_EQ(requests[1].path, "/rest/v1/matchmaking_participants");
  // A single seat is sent as a plain object, whereas starting a match sends its seats as an array.
  ASSERT_TRUE(requests[1].jsonBody().is_object());
  EXPECT_EQ(requests[1].jsonBody().size(), 14u);
  EXPECT_EQ(requests[1].jsonBody().at("id"), room.id + ":host-1");
  for (const auto& sent : transport->sent()) EXPECT_EQ(sent.timeoutSeconds, 12.0);

  // Size and length depend on the format: a duel gets 2 players, radius 4 and 25 turns, and 2v2
  // gets 4 players, radius 5 and 30 turns. The host's spawn moves from (-3, 1) to (-3, 2) too.
  const auto teams = client->createMatchmakingMatch("given", MatchmakingFormat::team2v2,
                                                    MatchmakingRegionPreference::automatic, "h", "H", "#FFFFFF");
  EXPECT_EQ(teams.id, "given");
  EXPECT_EQ(teams.maxPlayers, 4);
  EXPECT_EQ(teams.arenaRadius, 5);
  EXPECT_EQ(teams.turnLimit, 30);
  EXPECT_EQ(teams.participants[0].spawnCoordinate(), HexCoordinate(-3, 2));
  EXPECT_EQ(backend.rows("matchmaking_matches").back().at("region"), "auto");
}

TEST_F(MatchmakingEndpointsTest, ARoomWhoseHostSeatFailedIsCancelled) {
  // The room is written before the seat, so a failure here leaves a room without a host. The
  // client marks it cancelled and still reports the error; left waiting, it would be offered to
  // other players.
  backend.script("POST", "/rest/v1/matchmaking_participants", {500, "seat table down"});
  EXPECT_THROW(client->createMatchmakingMatch("r9", MatchmakingFormat::duel1v1, MatchmakingRegionPreference::europe,
                                              "h", "H", "#FFFFFF"),
               SupabaseDomainError);
  const auto rooms = backend.rows("matchmaking_matches");
  ASSERT_EQ(rooms.size(), 1u);
  EXPECT_EQ(rooms[0].at("status"), "cancelled");
  EXPECT_TRUE(client->fetchOpenMatchmakingMatches(std::nullopt, std::nullopt).empty());
}

TEST_F(MatchmakingEndpointsTest, JoiningTakesTheNextSeat) {
  struct Case {
    std::string format;
    std::int64_t seated;
    std::int64_t maxPlayers;
    HexCoordinate spawn;
    std::int64_t team;
  };
  // The new seat number equals the number already seated. In a 2v2 with two seated it is seat 2,
  // which belongs to team 1; in a free-for-all with three seated it is seat 3 with a team of its
  // own, 3. The spawn depends on format and seat together.
  for (const Case& c : {Case{"1v1", 1, 2, {3, -1}, 1}, Case{"2v2", 2, 4, {3, -2}, 1}, Case{"ffa", 3, 4, {-2, -2}, 3}}) {
    const std::string id = "room-" + c.format;
    backend.setRows("matchmaking_matches", {roomRow(id, c.format, "waiting", c.maxPlayers, "2026-01-01T00:00:00Z")});
    std::vector<Json> seats;
    // Runs downwards so that the table holds the seats in reverse, and the result can't depend on
    // the stored order.
    for (std::int64_t s = c.seated - 1; s >= 0; --s) seats.push_back(matchmakingEndpointsSeatRow(id, "p" + std::to_string(s), s));
    backend.setRows("matchmaking_participants", seats);
    backend.clearRequests();
    const auto room = client->joinMatchmakingMatch(id, "me", "Me", "#EC4899");
    ASSERT_EQ(static_cast<std::int64_t>(room.participants.size()), c.seated + 1) << c.format;
    // The new player is last because seats are ordered and theirs has the highest number.
    const auto& mine = room.participants.back();
    EXPECT_EQ(mine, MatchmakingParticipant(id + ":me", id, "me", "Me", "#EC4899", c.team, c.seated, c.spawn.q,
                                           c.spawn.r, false, true, 1, 14, false))
        << c.format;
    const auto posts = backend.requests("POST", "/rest/v1/matchmaking_participants");
    // The seats that already exist are not written again.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].jsonBody(), MatchmakingParticipantRow::from(mine).toJson());
  }
}

TEST_F(MatchmakingEndpointsTest, JoinRefusalsAndRepeats) {
  // Turns each outcome into text, so that a refusal and a success can be compared alike. Errors of
  // other types are not caught and fail the test.
  const auto refusal = [&](const std::string& id) -> std::string {
    try {
      client->joinMatchmakingMatch(id, "me", "Me", "#EC4899");
    } catch (const OnlineModeServiceError& e) {
      return e.description();
    }
    return "joined";
  };
  // The order of the checks shows in these rooms. "done" is both completed and full, and being
  // started is reported. "mine" is active and full, yet its player already has a seat and gets in,
  // so that check must come before the other two.
  backend.setRows("matchmaking_matches", {roomRow("cancelled", "2v2", "cancelled", 4, "2026-01-01T00:00:00Z"),
                                          roomRow("done", "2v2", "completed", 1, "2026-01-01T00:00:00Z"),
                                          roomRow("full", "1v1", "waiting", 2, "2026-01-01T00:00:00Z"),
                                          roomRow("mine", "1v1", "active", 2, "2026-01-01T00:00:00Z")});
  backend.setRows("matchmaking_participants", {matchmakingEndpointsSeatRow("full", "a", 0), matchmakingEndpointsSeatRow("full", "b", 1),
                                               matchmakingEndpointsSeatRow("done", "a", 0), matchmakingEndpointsSeatRow("mine", "a", 0),
                                               matchmakingEndpointsSeatRow("mine", "me", 1)});
  EXPECT_EQ(refusal("missing"), "Match room not found.");
  EXPECT_EQ(refusal("cancelled"), "This match has already started.");
  EXPECT_EQ(refusal("done"), "This match has already started.") << "started wins over full";
  EXPECT_EQ(refusal("full"), "Match room is full.");
  EXPECT_EQ(refusal("mine"), "joined");
  // Neither a refusal nor a repeated join may write a seat.
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/matchmaking_participants").empty());
  EXPECT_EQ(OnlineModeServiceError::roomError("x"), OnlineModeServiceError::roomError("x"));
}

TEST_F(MatchmakingEndpointsTest, StartingWritesSeatsThenActivatesTheRoom) {
  backend.setRows("matchmaking_matches", {roomRow("r", "1v1", "waiting", 2, "2026-01-01T00:00:00Z")});
  // The first seat is the host's and the second a bot's; neither is given an id. Both go out in
  // one array.
  const std::vector<MatchmakingParticipant> seats = {
      MatchmakingParticipant(std::nullopt, "r", "a", "A", "#FFFFFF", 0, 0, -3, 1, false, true, 1, 14, false),
      MatchmakingParticipant(std::nullopt, "r", "bot-r-1-solaris", "Solaris Bot", "#F59E0B", 1, 1, 3, -1, true, true,
                             1, 28, false)};
  GameWorldSnapshot world;
  world.currentTurn = 3;
  // Seats go first so that a room marked active already has its players. In the opposite order a
  // reader could see a running match with seats missing.
  client->startMatchmakingMatch("r", seats, world);
  auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].path, "/rest/v1/matchmaking_participants");
  ASSERT_TRUE(requests[0].jsonBody().is_array());
  EXPECT_EQ(requests[0].jsonBody().size(), 2u);
  EXPECT_EQ(requests[0].jsonBody()[1].at("player_id"), "bot-r-1-solaris");
  EXPECT_EQ(requests[1].method, "PATCH");
  EXPECT_EQ(requests[1].rawQuery, "id=eq.r");
  // The room exists already, so this is a plain update by id without the merge header used for
  // upserts.
  EXPECT_FALSE(requests[1].hasHeader("Prefer"));
  EXPECT_EQ(requests[1].header("Content-Type"), "application/json");
  const Json body = requests[1].jsonBody();
  EXPECT_EQ(keysOf(body), (std::set<std::string>{"status", "started_at", "updated_at", "current_turn", "state_snapshot"}));
  EXPECT_EQ(body.at("status"), "active");
  EXPECT_EQ(body.at("started_at"), "2023-03-10T00:13:20.250Z");
  // One reading of the clock serves both columns.
  EXPECT_EQ(body.at("updated_at"), body.at("started_at"));
  EXPECT_TRUE(body.at("state_snapshot").is_object());
  // Dates inside the world must be text here, not the numbers used by default; the block below
  // therefore switches the coding before reading the world back.
  EXPECT_TRUE(body.at("state_snapshot").at("lastTurnTimestamp").is_string());
  {
    const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
    EXPECT_EQ(GameWorldSnapshot::fromJson(body.at("state_snapshot")), world);
  }
  EXPECT_EQ(backend.rows("matchmaking_matches")[0].at("status"), "active");

  backend.clearRequests();
  // An empty seat list sends no seat request at all, and a missing world leaves its key out
  // instead of sending null, which would ask for the stored snapshot to be cleared.
  client->startMatchmakingMatch("r", {}, std::nullopt);
  requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(keysOf(requests[0].jsonBody()), (std::set<std::string>{"status", "started_at", "updated_at", "current_turn"}));
}

TEST_F(MatchmakingEndpointsTest, ProgressReportsSendOnlyWhatTheyHave) {
  backend.setRows("matchmaking_matches", {roomRow("r", "1v1", "active", 2, "2026-01-01T00:00:00Z")});
  // Nothing optional is given and the match isn't finished, so the body shrinks to the turn, the
  // status and the time. The empty seat list again saves a request.
  client->syncMatchmakingProgress("r", 4, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false);
  auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].jsonBody(), (Json{{"current_turn", 4}, {"status", "active"}, {"updated_at", stamp()}}));

  backend.clearRequests();
  // The winning team is 0, a real team, and has to be sent; treating 0 as "none" would lose it.
  // The final flag sets the status to completed and adds the completion time.
  client->syncMatchmakingProgress("r", 9, {}, GameWorldSnapshot(), "a", 0, "Controlled 61% of the arena.", true);
  requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  const Json body = requests[0].jsonBody();
  EXPECT_EQ(body.at("status"), "completed");
  EXPECT_EQ(body.at("completed_at"), body.at("updated_at"));
  EXPECT_EQ(body.at("winner_player_id"), "a");
  EXPECT_EQ(body.at("winner_team"), 0);
  EXPECT_EQ(body.at("win_reason"), "Controlled 61% of the arena.");
  EXPECT_TRUE(body.at("state_snapshot").is_object());
  EXPECT_EQ(backend.rows("matchmaking_matches")[0].at("winner_player_id"), "a");
}

TEST_F(MatchmakingEndpointsTest, CancellingSendsStatusAndTime) {
  // The table is empty, yet the update is sent: cancelling doesn't look the room up first.
  client->cancelMatchmakingMatch("r");
  const auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "PATCH");
  EXPECT_EQ(requests[0].rawQuery, "id=eq.r");
  EXPECT_EQ(requests[0].jsonBody(), (Json{{"status", "cancelled"}, {"updated_at", "2023-03-10T00:13:20.250Z"}}));
}

TEST_F(MatchmakingEndpointsTest, LeavingRemovesOnlyTheLeaversSeat) {
  backend.setRows("matchmaking_matches", {roomRow("r", "2v2", "waiting", 4, "2023-03-10T00:00:00Z")});
  // The leaver also has a seat in another room, "q". Filtering by player alone would remove it,
  // and filtering by room alone would remove the host.
  backend.setRows("matchmaking_participants", {matchmakingEndpointsSeatRow("r", "host", 0), matchmakingEndpointsSeatRow("r", "me", 1), matchmakingEndpointsSeatRow("q", "me", 0)});

  client->leaveMatchmakingMatch("r", "me");

  const auto requests = backend.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "DELETE");
  EXPECT_EQ(requests[0].rawQuery, "match_id=eq.r&player_id=eq.me");
  std::set<std::string> left;
  for (const Json& seat : backend.rows("matchmaking_participants")) left.insert(seat.at("id").get<std::string>());
  EXPECT_EQ(left, (std::set<std::string>{"r:host", "q:me"}));
  // Leaving doesn't touch the room itself, which stays open for others.
  EXPECT_EQ(backend.rows("matchmaking_matches")[0].at("status"), "waiting");
}

TEST_F(MatchmakingEndpointsTest, TheMockTransportSendsNothing) {
  EXPECT_TRUE(mockClient->fetchOpenMatchmakingMatches(MatchmakingFormat::duel1v1, std::nullopt).empty());
  EXPECT_FALSE(mockClient->fetchMatchmakingMatch("r"));
  // Creating still returns a complete room with its host seat, made locally.
  const auto room = mockClient->createMatchmakingMatch("r", MatchmakingFormat::freeForAll,
                                                       MatchmakingRegionPreference::asiaPacific, "h", "H", "#FFFFFF");
  EXPECT_EQ(room.id, "r");
  EXPECT_EQ(room.participants.size(), 1u);
  try {
    // The room just created isn't remembered, so joining it by the same id is refused as not
    // found.
    mockClient->joinMatchmakingMatch("r", "me", "Me", "#FFFFFF");
    ADD_FAILURE();
  } catch (const OnlineModeServiceError& e) {
    EXPECT_EQ(e.description(), "Match room not found.");
  }
  // These calls return nothing to compare; they must simply not throw, and the empty log at the
  // end shows they sent nothing.
  mockClient->startMatchmakingMatch("r", room.participants, std::nullopt);
  mockClient->syncMatchmakingProgress("r", 2, room.participants, std::nullopt, std::nullopt, std::nullopt,
                                      std::nullopt, true);
  mockClient->cancelMatchmakingMatch("r");
  mockClient->leaveMatchmakingMatch("r", "me");
  EXPECT_TRUE(mockTransport->sent().empty());
}

}  // namespace
}  // namespace tilora::testing
