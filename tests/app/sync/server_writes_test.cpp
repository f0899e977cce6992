// The player, diplomacy and trade-route writes: what each request carries,
// what is left out, failures dropped quietly, and resets during the waits.
#include <gtest/gtest.h>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"

namespace tilora::app {
namespace {

using tilora::testing::ScriptedReply;

// Accepts a body that is an array of rows or one bare object, so the tests do not depend on which
// form a write uses. An empty array makes at(0) throw, which fails the test.
Json firstRow(const tilora::testing::RecordedRequest& request) {
  const Json body = request.jsonBody();
  return body.is_array() ? body.at(0) : body;
}

class ServerWritesTest : public testing::LiveSyncTest {
 protected:
  // Player writes are dropped for an unregistered player, so the tests start registered and the
  // table below switches it off where needed.
  ServerWritesTest() { host.registered = true; }
  void addRoute(const std::string& id, const std::string& owner, const std::string& partner) {
    // Only the id and the two parties differ between routes. The origin (0, 0) is what the row's
    // canonical coordinates are checked against later.
    host.engine().tradeRoutes().emplace_back(id, owner, partner, HexCoordinate(0, 0), HexCoordinate(2, -1), 1, 2, 3,
                                             ResourceBundle(), ResourceBundle(), TradeRouteStatus::active, 4, 5);
  }
};

TEST_F(ServerWritesTest, ThePlayerRowCarriesTheStateOfItsCall) {
  struct Case {
    std::string name;
    bool registered, resetting, placing;
    bool sent;
  };
  const std::vector<Case> cases = {
      {"registered", true, false, false, true},
      {"while placing", true, false, true, true},
      {"not registered", false, false, false, false},
      {"reset in progress", true, true, false, false},
  };
  for (const Case& c : cases) {
    // All cases share one host and one backend, so the record is emptied for each and the count of
    // 0 or 1 belongs to this case alone.
    backend.clearRequests();
    host.registered = c.registered;
    host.resetInProgress = c.resetting;
    host.placing = c.placing;
    sync->syncPlayerStateToServer();
    settle();
    const auto sent = backend.requests("POST", "/rest/v1/players");
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.name;
    if (!c.sent) continue;
    const Json row = firstRow(sent.front());
    const PlayerState player = host.localPlayer();
    EXPECT_EQ(row.at("id"), host.remoteID) << c.name;
    EXPECT_EQ(row.at("username"), host.displayName) << c.name;
    EXPECT_EQ(row.at("faction_name"), player.displayName) << c.name;
    EXPECT_EQ(row.at("reserve_lr"), player.lrBalance) << c.name;
    EXPECT_EQ(row.at("diplomacy_karma"), player.diplomacyKarma) << c.name;
    // While placing, the server's home is left alone (not cleared).
    EXPECT_EQ(row.contains("home_q"), !c.placing) << c.name;
    if (!c.placing) {
      // The row carries the canonical coordinate, reached from the device's own one through the
      // host's anchor. Comparing with the local q would only hold where the two grids coincide.
      EXPECT_EQ(row.at("home_q"), toCanonicalHex(player.homeBaseCoordinate, host.anchor).q);
    }
  }
}

TEST_F(ServerWritesTest, TwoQuickPlayerWritesEachSendTheirOwnValues) {
  PlayerState player = host.localPlayer();
  player.lrBalance = 11;
  host.engine().registerPlayer(player);
  // Nothing is settled between the two calls, so the first write may still be under way when the
  // balance changes. A row filled in late, from the engine's state at that moment, would send 22
  // twice.
  sync->syncPlayerStateToServer();
  player.lrBalance = 22;
  host.engine().registerPlayer(player);
  sync->syncPlayerStateToServer();
  settle();
  // A multiset, because the two requests may arrive in either order and a repeated value must not
  // collapse: {22, 22} fails here, where a set would hide the repetition.
  std::multiset<std::int64_t> reserves;
  for (const auto& request : backend.requests("POST", "/rest/v1/players")) {
    reserves.insert(firstRow(request).at("reserve_lr").get<std::int64_t>());
  }
  EXPECT_EQ(reserves, (std::multiset<std::int64_t>{11, 22}));
}

TEST_F(ServerWritesTest, ARelationWithAPlayerIsWrittenAndAnnouncedAndOneWithAComputerFactionStaysLocal) {
  // Chosen to sort before the local player's remote id, so the row has to put the rival in
  // faction_a although the local player is the one who made the change.
  const std::string rival = "player-0000";
  sync->syncDiplomacyToServer(rival);
  settle();
  const auto rows = backend.requests("POST", "/rest/v1/diplomatic_relations");
  ASSERT_EQ(rows.size(), 1u);
  const Json row = firstRow(rows.front());
  const HexShardID shard = activeCanonicalShardID(host);
  EXPECT_EQ(row.at("relation_id"), SupabaseDiplomaticRelationRow::makeRelationID(host.remoteID, rival, shard));
  EXPECT_EQ(row.at("faction_a"), rival) << "the smaller id comes first";
  EXPECT_EQ(row.at("faction_b"), host.remoteID);
  EXPECT_EQ(row.at("status"), "neutral");
  const auto events = backend.requests("POST", "/rest/v1/shard_events");
  ASSERT_EQ(events.size(), 1u);
  const Json event = firstRow(events.front());
  EXPECT_EQ(event.at("event_type"), "diplomacyUpdate");
  EXPECT_EQ(event.at("message"), host.displayName + " set diplomacy to neutral");
  // The sorted pair in the row does not tell who was addressed, so the event names the rival as
  // its target.
  EXPECT_EQ(event.at("payload").at("targetFactionID"), rival);

  backend.clearRequests();
  host.engine().spawnRivalFactionNearby("faction-ai", "Solaris", "#F59E0B", std::nullopt, std::nullopt);
  // The faction must really be in the engine. Otherwise its id would not count as a computer
  // faction, and the empty request list below would prove nothing.
  ASSERT_EQ(host.engine().aiFactions().count("faction-ai"), 1u);
  sync->syncDiplomacyToServer("faction-ai");
  settle();
  EXPECT_TRUE(backend.requests().empty());
}

// The row carries the relation the rules act on: a war with another player
// stays a war after that player's pact with a third.
TEST_F(ServerWritesTest, TheRelationRowIsThePlayersOwnAfterTheRivalsPactWithAnother) {
  const std::string rival = "player-0000";
  // Relations in the engine are kept under the engine's own local id, whereas the row sent to the
  // server uses the remote id.
  const std::string local(GameWorldEngine::localPlayerID);
  host.engine().setDiplomaticRelation(DiplomaticRelation::hostile, local, rival);
  // The rival's pact is set after the war. A status looked up by the rival alone, without the
  // local player as the other side, could pick up this later relation and send pact in place of
  // hostile.
  host.engine().setDiplomaticRelation(DiplomaticRelation::pact, rival, "player-1111");
  sync->syncDiplomacyToServer(rival);
  settle();
  const auto rows = backend.requests("POST", "/rest/v1/diplomatic_relations");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(firstRow(rows.front()).at("status"), "hostile");
}

// The relation row and its announcement are two requests in sequence. The error of the first is
// swallowed, so the second must still go out exactly once.
TEST_F(ServerWritesTest, AFailedRelationWriteStillAnnouncesTheChange) {
  backend.script("POST", "/rest/v1/diplomatic_relations", ScriptedReply{500, "<html>down</html>", "text/html"});
  sync->syncDiplomacyToServer("player-zzzz");
  settle();
  EXPECT_EQ(backend.requests("POST", "/rest/v1/shard_events").size(), 1u);
}

TEST_F(ServerWritesTest, AResetDuringTheRelationWriteAnnouncesNothing) {
  backend.script("POST", "/rest/v1/diplomatic_relations",
                 ScriptedReply{200, "[]", "application/json", std::chrono::milliseconds(300)});
  sync->syncDiplomacyToServer("player-zzzz");
  // The write has to be on its way before the generation changes, and its reply is held back for
  // 300 ms to leave room for that.
  ASSERT_TRUE(testing::processEventsUntil(
      [&] { return !backend.requests("POST", "/rest/v1/diplomatic_relations").empty(); }));
  // A new generation is what marks a reset for work already waiting. The relation request cannot
  // be called back, but the announcement that would follow its reply is dropped.
  ++host.generation;
  settle();
  EXPECT_TRUE(backend.requests("POST", "/rest/v1/shard_events").empty());
}

TEST_F(ServerWritesTest, TradeRoutesDeleteTheClosedOneFirstAndWriteOnlyTheLocalPlayersWithPeople) {
  // Makes faction-ai a known computer faction, so that the route to it below is left out for its
  // partner.
  host.engine().spawnRivalFactionNearby("faction-ai", "Solaris", "#F59E0B", std::nullopt, std::nullopt);
  addRoute("route-people", local, "player-ffff");
  addRoute("route-ai", local, "faction-ai");
  // The local player is only the partner here. The owner writes the route, so this device must not
  // send it.
  addRoute("route-theirs", "player-ffff", local);
  addRoute("route-more", local, "player-eeee");
  backend.script("POST", "/rest/v1/trade_routes", ScriptedReply{500, "<html>down</html>", "text/html"});
  sync->syncTradeRoutesToServer(std::string("route-closed"));
  settle();
  // The trail keeps the order of arrival across both methods. Of the four routes, route-ai and
  // route-theirs are left out, which leaves one deletion followed by two posts.
  std::vector<std::string> trail;
  for (const auto& r : backend.requests()) trail.push_back(r.method + " " + r.path);
  EXPECT_EQ(trail, (std::vector<std::string>{"DELETE /rest/v1/trade_routes", "POST /rest/v1/trade_routes",
                                             "POST /rest/v1/trade_routes"}))
      << "the failed first route does not stop the second";
  EXPECT_EQ(backend.requests("DELETE", "/rest/v1/trade_routes").front().queryValue("id"), "eq.route-closed");
  const Json second = firstRow(backend.requests("POST", "/rest/v1/trade_routes").back());
  EXPECT_EQ(second.at("id"), "route-more");
  // The route was added under the engine's local id; the row has to name the player by the remote
  // id instead.
  EXPECT_EQ(second.at("owner_id"), host.remoteID);
  const HexCoordinate origin = toCanonicalHex(HexCoordinate(0, 0), host.anchor);
  EXPECT_EQ(second.at("origin_q"), origin.q);
  EXPECT_EQ(second.at("status"), "active");

  // Without routes of its own, only the deletion.
  host.engine().tradeRoutes().clear();
  backend.clearRequests();
  // The id is passed while the engine holds no routes, so the deletion rests on the argument alone
  // and does not look the route up first.
  sync->syncTradeRoutesToServer(std::string("route-people"));
  settle();
  EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(ServerWritesTest, OfflineNothingIsWritten) {
  host.online = false;
  sync->syncPlayerStateToServer();
  sync->syncDiplomacyToServer("player-zzzz");
  // A closed route is deleted even when no routes exist, so this call would send a request if it
  // were not for the offline state.
  sync->syncTradeRoutesToServer(std::string("route-1"));
  settle();
  EXPECT_TRUE(backend.requests().empty());
}

}  // namespace
}  // namespace tilora::app
