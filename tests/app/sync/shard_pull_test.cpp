// The shard pull against the loopback backend: protected coordinates,
// single flight, the fingerprint's silence, the tiles read's failure, a
// reset during each wait, an unreadable tile row, the server that lost the
// player (and the reconnect's own first pull), and the spacing of the server
// ticks.
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/authoritative_fingerprint.hpp"
#include "app/viewmodel/sync/pull_merge.hpp"
#include "app/viewmodel/sync/server_loss_evidence.hpp"
#include "tests/app/sync/live_world_fixture.hpp"
#include "tests/app/support/engine_test_access.hpp"

namespace tilora::app::testing {
namespace {

// The engine names the device's player by this id, while the server's rows use remoteID. The pull
// translates between the two, so checks on the engine compare with this one.
const std::string shardLocal(GameWorldEngine::localPlayerID);

using ShardPullTest = LiveWorldTest;

TEST_F(ShardPullTest, ProtectedCoordinatesKeepTheLocalTileWhileOthersTakeTheServers) {
  startPlaced();
  const HexCoordinate pending = home;
  // Server rows use canonical coordinates and the engine local ones. The offset of 5 is applied on
  // the canonical side and the result brought back, so both sides mean the same tile.
  const HexCoordinate free = localHex(HexCoordinate(canonical(home).q + 5, canonical(home).r));
  // The reinforcement leaves an action on the home tile that the server has not confirmed, and
  // that is what protects the coordinate in the pull.
  vm->dispatcher().dispatch(GameAction::ReinforceTile{.playerID = shardLocal, .tile = pending, .lrSpent = 1},
                            writableEngine(*vm), shardLocal, shard());
  // Read after the dispatch, so the comparison is with the reinforced value. The server offers 9
  // for this tile.
  const std::int64_t pendingLR = vm->engine().tiles().find(pending)->lr;
  backend.setRows("hex_tiles", {tileRowJson(canonical(pending), "rival-9", 9), tileRowJson(canonical(free), "rival-9", 6)});
  backend.setRows("players", {playerRowJson(remoteID, "Mira", canonical(home)),
                              playerRowJson("rival-9", "Nine", canonical(free))});
  // A pull hands back an optional error, so a false value here and in the tests below means that
  // it ended without one.
  EXPECT_FALSE(pull(false));
  EXPECT_EQ(vm->engine().tiles().find(pending)->ownership.ownerID(), shardLocal);
  EXPECT_EQ(vm->engine().tiles().find(pending)->lr, pendingLR);
  ASSERT_TRUE(vm->engine().tiles().find(free));
  EXPECT_EQ(vm->engine().tiles().find(free)->ownership.ownerID(), "rival-9");
  EXPECT_EQ(vm->engine().tiles().find(free)->lr, 6);
}

TEST_F(ShardPullTest, AnUnchangedSilentPullSavesNothingAndBumpsNoRevision) {
  startPlaced();
  const int version = vm->stateVersion();
  const auto syncedAt = vm->lastShardSyncedAt();
  // The clock moves so that a sync time written by the silent pull would differ from the stored
  // one.
  harness.clock.advance(3);
  EXPECT_FALSE(pull(true));
  EXPECT_EQ(vm->stateVersion(), version);
  EXPECT_EQ(vm->lastShardSyncedAt(), syncedAt);
  // Silence concerns saving and redrawing only. The pull still counts as contact with the server.
  EXPECT_TRUE(vm->isMultiplayerActive());
  EXPECT_FALSE(vm->hasRecentShardSyncError());
  // Asked for by the player, the same pull redraws.
  EXPECT_FALSE(pull(false));
  EXPECT_GT(vm->stateVersion(), version);
  EXPECT_NE(vm->lastShardSyncedAt(), syncedAt);
}

TEST_F(ShardPullTest, APullAskedForWhileOneRunsIsDroppedNotQueued) {
  startPlaced();
  backend.clearRequests();
  backend.script("GET", "/rest/v1/hex_tiles", delayedReply(300));
  int finished = 0;
  // The delayed tiles read keeps this pull running through the second call, which comes before any
  // event is processed.
  sync().pullPlayersAndShardTiles(shard(), false, false, [&](const std::optional<std::string>&) { ++finished; });
  EXPECT_TRUE(vm->isShardPullInProgress());
  bool dropped = false;
  sync().pullPlayersAndShardTiles(shard(), true, false, [&](const std::optional<std::string>& e) {
    dropped = !e.has_value();
  });
  // The callback of a dropped pull runs inside the call itself and without an error, so a caller
  // that waits for it is not left hanging.
  EXPECT_TRUE(dropped);
  ASSERT_TRUE(waitFor([&] { return finished == 1; }));
  // Checked after the first pull has finished, when a queued second one would have started its own
  // tiles read.
  EXPECT_EQ(backend.requests("GET", "/rest/v1/hex_tiles").size(), 1u);
  EXPECT_FALSE(vm->isShardPullInProgress());
}

TEST_F(ShardPullTest, AFailedTilesReadEndsThePullWithItsErrorAndTheNextOneRuns) {
  startPlaced();
  backend.script("GET", "/rest/v1/hex_tiles", {500, "<html>oops</html>", "text/html"});
  const auto error = pull(false);
  ASSERT_TRUE(error);
  EXPECT_TRUE(error->starts_with("HTTP 500"));
  // Both marks have to be released on the error path. If the pull still counted as active, the
  // single-flight rule would drop the next one.
  EXPECT_FALSE(sync().isShardPullActive());
  EXPECT_FALSE(vm->isShardPullInProgress());
  EXPECT_FALSE(pull(false));
  // The view model's tile count has to agree with the engine's after the failure and the recovery,
  // and the check below rules out that both are merely zero.
  EXPECT_EQ(vm->tile().ownedTileCount(), static_cast<int>(vm->engine().ownedTileCount(shardLocal)));
  EXPECT_GT(vm->tile().ownedTileCount(), 0);
}

TEST_F(ShardPullTest, AnUnreadableTileRowIsNeverATileTheServerLacks) {
  startPlaced();
  // A copy from before the pulls, so owned.size() stays the number to compare with while the
  // engine's tiles change.
  const std::vector<HexTile> owned = vm->engine().ownedTiles(shardLocal);
  ASSERT_FALSE(owned.empty());
  const HexCoordinate kept = owned.front().coordinate();
  std::vector<Json> rows;
  for (const HexTile& tile : owned) rows.push_back(tileRowJson(canonical(tile.coordinate()), remoteID, tile.lr));
  // The row of `kept` cannot be read: the pull goes on with the others and
  // keeps the tile.
  std::vector<Json> withUnreadable = rows;
  // A text where a number is expected makes the row unreadable. It is the first row, the one for
  // `kept`, as the rows were built in the order of `owned`.
  withUnreadable.front()["lr"] = "many";
  backend.setRows("hex_tiles", withUnreadable);
  EXPECT_FALSE(pull(false));
  ASSERT_TRUE(vm->engine().tiles().find(kept));
  EXPECT_EQ(vm->engine().tiles().find(kept)->ownership.ownerID(), shardLocal);
  // All tiles are still owned. Had the skipped row been treated as missing, the count would be one
  // lower, because a pull may take away owned tiles that the server no longer lists.
  EXPECT_EQ(vm->engine().ownedTileCount(shardLocal), owned.size());
  // A reply that could be read in full and lacks the tile does take it away.
  rows.erase(rows.begin());
  backend.setRows("hex_tiles", rows);
  EXPECT_FALSE(pull(false));
  // The same tile is now truly absent from a complete reply, and exactly that one goes.
  EXPECT_EQ(vm->engine().ownedTileCount(shardLocal), owned.size() - 1);
}

TEST_F(ShardPullTest, RowsLeftOutAreCountedOnceInTheSyncStatus) {
  startPlaced();
  const std::vector<Json> tiles = backend.rows("hex_tiles");
  const std::vector<Json> players = backend.rows("players");
  ASSERT_FALSE(tiles.empty());
  const auto says = [&](std::string_view text) { return vm->multiplayerStatus().find(text) != std::string::npos; };

  std::vector<Json> badTiles = tiles;
  Json badTile = tiles.front();
  // A coordinate id of its own makes this an additional row and not a second version of a good
  // one, so the good tiles still all arrive.
  badTile["coord_id"] = "9:9";
  badTile["lr"] = "many";
  badTiles.push_back(badTile);
  backend.setRows("hex_tiles", badTiles);
  EXPECT_FALSE(pull(false));
  EXPECT_TRUE(says(" · 1 row could not be read")) << vm->multiplayerStatus();

  // Rows of different reads add up, and the status names them once.
  std::vector<Json> badPlayers = players;
  // The username is a number here, which makes a players row unreadable too.
  badPlayers.push_back(Json{{"id", "player-x"}, {"username", 7}});
  backend.setRows("players", badPlayers);
  EXPECT_FALSE(pull(false));
  // The bad tile row is still on the server, so this pull finds one bad row in each table: 1 + 1 =
  // 2. The row counted by the pull before is not added again, which would give 3.
  EXPECT_TRUE(says(" · 2 rows could not be read")) << vm->multiplayerStatus();
  // The first and the last place of the phrase are the same only if it occurs once; the line above
  // has shown that it is there.
  EXPECT_EQ(vm->multiplayerStatus().find("could not be read"), vm->multiplayerStatus().rfind("could not be read"));

  backend.setRows("hex_tiles", tiles);
  backend.setRows("players", players);
  EXPECT_FALSE(pull(false));
  // The note belongs to the latest pull, so a reply that reads in full removes it.
  EXPECT_FALSE(says("could not be read")) << vm->multiplayerStatus();
  EXPECT_TRUE(vm->multiplayerStatus().starts_with("🟢 ")) << vm->multiplayerStatus();
}

// A server that answers the tiles read with tiles of the whole world: what
// lies outside the shards asked for is left out (whatever shard a row
// names), so neither the board nor the save takes it, and the status says
// how many.
TEST_F(ShardPullTest, TilesOutsideTheShardsAskedForAreLeftOutAndCounted) {
  startPlaced();
  const HexCoordinate near = localHex(HexCoordinate(canonical(home).q + 5, canonical(home).r));
  std::vector<Json> reply = {tileRowJson(canonical(near), "rival-9", 6)};
  std::vector<HexCoordinate> far;
  for (int i = 0; i < 300; ++i) {
    // Ten shards east and beyond: never in the neighbourhood.
    const HexCoordinate at(canonical(home).q + 640 + i, canonical(home).r + 7 * (i % 5));
    Json row = tileRowJson(at, i % 2 == 0 ? "rival-9" : std::optional<std::string>(), 4);
    // Every third row, 100 of the 300, claims the home shard although its coordinate lies far
    // outside. A filter that trusted the named shard would let those through, so the coordinate
    // has to decide.
    if (i % 3 == 0) row["shard_id"] = shard().id();
    reply.push_back(std::move(row));
    far.push_back(localHex(at));
  }
  // Scripted as a finished reply, so that all 301 rows come back whatever shards the request asked
  // for.
  backend.script("GET", "/rest/v1/hex_tiles", {200, Json(reply).dump()});
  EXPECT_FALSE(pull(false));
  ASSERT_TRUE(vm->engine().tiles().find(near));
  EXPECT_EQ(vm->engine().tiles().find(near)->ownership.ownerID(), "rival-9");
  for (const HexCoordinate& at : far) EXPECT_FALSE(vm->engine().tiles().find(at)) << at.description();
  EXPECT_NE(vm->multiplayerStatus().find(" · 300 tiles from outside the shards asked for left out"), std::string::npos)
      << vm->multiplayerStatus();
  // Of the 301 rows only the near one counts as pulled, which leaves 1 in the status.
  EXPECT_TRUE(vm->multiplayerStatus().starts_with("🟢 1 tiles ")) << vm->multiplayerStatus();
}

TEST_F(ShardPullTest, AResetDuringAnyWaitDropsThePullsResult) {
  const char* paths[] = {"/rest/v1/hex_tiles", "/rest/v1/shard_events"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    // Each pass starts from an empty world. The old view model is dropped first, so its remaining
    // work cannot mix with the requests recorded for this pass.
    vm.reset();
    backend.clearScripts();
    backend.clearRequests();
    backend.setRows("players", {});
    backend.setRows("hex_tiles", {});
    backend.setRows("shard_events", {});
    startPlaced();
    const HexCoordinate stranger = HexCoordinate(canonical(home).q + 6, canonical(home).r);
    const Json strangerRow = tileRowJson(stranger, "rival-9", 5);
    const Json newsRow = SupabaseShardEventRow(RegionShardEvent(UUID::random(), Date(700'000'000), shard(),
                                                                std::nullopt, "old news", std::nullopt, std::nullopt))
                             .toJson();
    backend.setRows("hex_tiles", {strangerRow});
    backend.setRows("shard_events", {newsRow});
    backend.clearRequests();
    // Answered late, so the wipe lands while the read is out.
    const Json stale = Json::array({std::string(path) == "/rest/v1/hex_tiles" ? strangerRow : newsRow});
    backend.script("GET", path, delayedReply(400, stale.dump()));
    bool finished = false;
    sync().pullPlayersAndShardTiles(shard(), false, false, [&](const std::optional<std::string>&) { finished = true; });
    // From here the read is out and unanswered, which is the moment the wipe has to hit.
    ASSERT_TRUE(requested("GET", path));
    // The fresh world's own pulls find nothing of the old one on the server.
    backend.setRows("hex_tiles", {});
    backend.setRows("shard_events", {});
    vm->resetLocalDeviceToFreshInstall("wiped", true);
    // The callback still runs although the result is thrown away, so a caller learns that the pull
    // has ended.
    ASSERT_TRUE(waitFor([&] { return finished; }));
    ASSERT_TRUE(idle());
    // The old tile and the old news must not surface in the fresh world, even though the reply
    // carrying them arrived after the wipe.
    EXPECT_FALSE(vm->engine().tiles().find(localHex(stranger)));
    EXPECT_TRUE(vm->remoteShardFeed().empty());
    EXPECT_FALSE(vm->isShardPullInProgress());
    // A pull cut short by a reset has to release the single flight as well, or the fresh world
    // could not pull.
    EXPECT_FALSE(sync().isShardPullActive());
  }
}

TEST_F(ShardPullTest, AServerThatLostThePlayerResetsTheDeviceAndTheReconnectsFirstPullRuns) {
  startPlaced();
  ASSERT_TRUE(vm->hasRegisteredPlayerOnServer());
  // The device still believes it is registered and placed, while the server no longer has its
  // player row or its tiles.
  backend.setRows("players", {});
  backend.setRows("hex_tiles", {});
  backend.clearRequests();
  // One pull without the player changes nothing; the next, a polling tick
  // later, resets.
  EXPECT_FALSE(pull(false));
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_FALSE(vm->isPlacingHomeBase());
  // The clock moves by exactly the required spacing, so the second sighting is late enough to
  // confirm the loss.
  harness.clock.advance(ServerLossEvidence::confirmationSpacingSeconds);
  EXPECT_FALSE(pull(false));
  // The generation has already risen when the pull returns, so the reset belongs to this pull; the
  // reconnect that follows is waited for separately.
  EXPECT_EQ(vm->backendResetGeneration(), 1);
  ASSERT_TRUE(waitFor([&] { return vm->serverBootState() == ServerBootState::connected(); }));
  EXPECT_TRUE(vm->isMultiplayerActive());
  // The device is a new player again and has to choose a home, which it did not have to do after
  // the first pull.
  EXPECT_TRUE(vm->isPlacingHomeBase());
  // The check asked for the row by id, and the reconnect pulled the shard.
  bool askedByID = false;
  for (const auto& request : backend.requests("GET", "/rest/v1/players")) {
    // The players read of the pull is not taken as proof by itself. At least one request has to
    // ask for this player's row directly before the device gives up its world.
    askedByID |= request.queryValue("id") == "eq." + remoteID;
  }
  EXPECT_TRUE(askedByID);
  EXPECT_GE(backend.requests("GET", "/rest/v1/shard_events").size(), 2u);
}

TEST_F(ShardPullTest, ACapOnThePlayersTableDoesNotLoseAnExistingPlayer) {
  startPlaced();
  backend.setRows("hex_tiles", {});
  // The players table keeps its rows and only the scripted reply is empty, like a list cut off
  // before this player. A lookup by id can still find the row.
  backend.script("GET", "/rest/v1/players", {200, "[]"}, 1);
  EXPECT_FALSE(pull(false));
  EXPECT_EQ(vm->backendResetGeneration(), 0);
  EXPECT_FALSE(vm->isPlacingHomeBase());
}

TEST_F(ShardPullTest, ServerTicksAreAskedForAtMostOncePerFiftySeconds) {
  startPlaced();
  backend.clearRequests();
  const auto ticks = [&] { return backend.requests("POST", "/rest/v1/rpc/tick_shard_raiders").size(); };
  // Sixty seconds get past any tick that was asked for while the world was being set up.
  harness.clock.advance(60);
  EXPECT_FALSE(pull(true));
  EXPECT_EQ(ticks(), 1u);
  // 49 seconds after the last tick is too soon, so the pull runs without asking for one.
  harness.clock.advance(49);
  EXPECT_FALSE(pull(true));
  EXPECT_EQ(ticks(), 1u);
  // 49 + 1 = 50: reaching the limit is enough here, unlike the feed's refresh, which needs more
  // than its ten seconds. The pull that asked for no tick did not restart the count.
  harness.clock.advance(1);
  EXPECT_FALSE(pull(true));
  EXPECT_EQ(ticks(), 2u);
}

TEST(AuthoritativeFingerprintTest, SeesEveryWrittenTileAndOnlyWhatTheServerOwns) {
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine(false, 2, clock);
  // 80 by 80 tiles on both sides of zero, enough to spread over several of the fingerprint's
  // blocks, negative coordinates included.
  for (std::int64_t q = -40; q < 40; ++q) {
    for (std::int64_t r = -40; r < 40; ++r) engine.setTile(HexTile::generateWildTile({q, r}));
  }
  AuthoritativeFingerprint fingerprint;
  const std::uint64_t original = fingerprint.compute(engine);
  // Computing again without a write gives the same value, so the call itself leaves no trace in
  // the result.
  EXPECT_EQ(fingerprint.compute(engine), original);
  // Written twice between computes, in one block and then in another.
  for (HexCoordinate at : {HexCoordinate(3, 3), HexCoordinate(-39, 30)}) {
    HexTile tile = *engine.tiles().find(at);
    tile.lr = 7;
    engine.setTile(tile);
    const std::uint64_t changed = fingerprint.compute(engine);
    EXPECT_NE(changed, original);
    // The tile has already changed once since the original. A second write to it, from 7 to 8,
    // must be seen as well and not be taken for known.
    tile.lr = 8;
    engine.setTile(tile);
    EXPECT_NE(fingerprint.compute(engine), changed);
    tile.lr = HexTile::generateWildTile(at).lr;
    engine.setTile(tile);
    // Putting the old value back restores the old fingerprint, so it depends on what the tiles
    // hold and not on how often they were written.
    EXPECT_EQ(fingerprint.compute(engine), original);
  }
  // A field the server does not own leaves it alone.
  HexTile tile = *engine.tiles().find({0, 0});
  tile.walkProgress = 0.5;
  engine.setTile(tile);
  EXPECT_EQ(fingerprint.compute(engine), original);
  // A fresh fingerprint of the same world agrees.
  AuthoritativeFingerprint other;
  // This one reads the whole world for the first time, while the other has followed every write.
  // Equal values show that keeping up with writes gives the same result as starting afresh.
  EXPECT_EQ(other.compute(engine), original);
}

TEST(PullMergeTest, TheSameRecordsIntoAnUntouchedWorldSkipTheMergeAndAnythingElseReconciles) {
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine(false, 2, clock);
  const GeoCoordinate anchor{25.75, 0};
  for (std::int64_t q = -6; q < 6; ++q) {
    for (std::int64_t r = -6; r < 6; ++r) engine.setTile(HexTile::generateWildTile({q, r}));
  }
  const HexCoordinate held(2, 1);
  // Builds a pull with one tile, `held`, owned by a rival. Only the LR varies, so two calls with
  // the same number give equal but separate records.
  const auto records = [&](std::int64_t lr) {
    ConvertedPull pull;
    HexTile tile = HexTile::generateWildTile(held);
    tile.ownership = TileOwnership::owned("rival-4");
    tile.lr = lr;
    pull.tiles.push_back(tile);
    return pull;
  };
  PullMemory memory;
  LastPullMerge last;
  AuthoritativeFingerprint fingerprint;
  const auto merge = [&](const ConvertedPull& pull, std::set<HexCoordinate> protectedCoordinates = {}) {
    PullMergeInputs in{.allowRemovingMissingLocalOwnedTiles = true,
                       .protectedCoordinates = std::move(protectedCoordinates),
                       .syncedShards = {toCanonicalHex(held, anchor).shardID()},
                       .anchor = anchor,
                       .pullSerial = memory.remember(pull)};
    // The merge takes the pull over, so it is given a copy and the caller's records stay whole.
    return mergeConvertedPull(engine, ConvertedPull(pull), std::move(in), fingerprint, last);
  };
  const auto heldLR = [&] { return engine.tiles().find(held)->lr; };

  // No earlier merge is remembered yet, so the first one has to run.
  EXPECT_FALSE(merge(records(6)).skipped);
  EXPECT_EQ(heldLR(), 6);
  const PullMergeResult again = merge(records(6));
  // Same records, same protected coordinates and an engine untouched since the last merge: all
  // three have to hold for a skip.
  EXPECT_TRUE(again.skipped);
  EXPECT_FALSE(again.fingerprintChanged());

  // The world moved since: the same records put the server's value back.
  HexTile drifted = *engine.tiles().find(held);
  drifted.lr = 9;
  // The records are unchanged, so the serial alone would allow a skip. The engine's changed
  // fingerprint is what forces the merge, and 9 goes back to 6.
  engine.setTile(drifted);
  EXPECT_FALSE(merge(records(6)).skipped);
  EXPECT_EQ(heldLR(), 6);
  // Other records, or other protected coordinates, are merged too.
  EXPECT_FALSE(merge(records(7)).skipped);
  EXPECT_EQ(heldLR(), 7);
  EXPECT_TRUE(merge(records(7)).skipped);
  // The records match the last merge, but protecting (0, 0) can change what a merge does, so the
  // earlier result no longer answers for this one.
  EXPECT_FALSE(merge(records(7), {HexCoordinate(0, 0)}).skipped);
  // A pull without a serial never skips.
  PullMergeInputs plain;
  plain.syncedShards = {toCanonicalHex(held, anchor).shardID()};
  plain.anchor = anchor;
  EXPECT_FALSE(mergeConvertedPull(engine, records(7), plain, fingerprint, last).skipped);
  // The second call repeats the first exactly and is still merged: without a serial nothing shows
  // that the records are the same.
  EXPECT_FALSE(mergeConvertedPull(engine, records(7), plain, fingerprint, last).skipped);
}

}  // namespace
}  // namespace tilora::app::testing
