// The owned tiles' road to the server: chunks of one request each, the
// back-off while the server fails, the retry that sends only what the server
// did not take, a refused row that holds back no other, and a reset that
// empties the queue. The retries are fired by hand: no test waits for them.
#include <gtest/gtest.h>

#include <set>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "tests/app/sync/live_sync_fixture.hpp"

namespace tilora::app {
namespace {

using namespace std::chrono_literals;
using tilora::testing::ScriptedReply;

const ScriptedReply serverError{500, "<html>down</html>", "text/html"};

// The retries the queue asked for, fired when the test says.
struct HeldRetries {
  std::vector<std::chrono::milliseconds> delays;
  std::vector<std::function<void()>> held;
  void fireNext() {
    ASSERT_FALSE(held.empty());
    std::function<void()> next = std::move(held.front());
    held.erase(held.begin());
    next();
  }
};

class TileUploadQueueTest : public testing::LiveSyncTest {
 protected:
  // Chunks of 500 rows take seconds each to read in the sanitizer builds.
  TileUploadQueueTest() : LiveSyncTest(60.0) {
    host.registered = true;
    queue().setRetryTimer([this](std::chrono::milliseconds delay, std::function<void()> fire) {
      retries.delays.push_back(delay);
      retries.held.push_back(std::move(fire));
    });
  }
  TileUploadQueue& queue() { return sync->tileUploads(); }

  static std::vector<SupabaseHexTileRow> rows(int count, int from = 0) {
    std::vector<SupabaseHexTileRow> out;
    for (int i = from; i < from + count; ++i) {
      HexTile tile = HexTile::generateWildTile(HexCoordinate(i, 0));
      tile.ownership = TileOwnership::owned("player-abcdef12");
      out.emplace_back(tile);
    }
    return out;
  }
  // Sends and waits for the queue's answer (or for it to stop without one).
  std::optional<std::string> send(std::vector<SupabaseHexTileRow> sent) {
    bool answered = false;
    std::optional<std::string> failure;
    queue().send(host.generation, std::move(sent), [&](const std::optional<std::string>& f) {
      answered = true;
      failure = f;
    });
    settle();
    EXPECT_TRUE(answered);
    return failure;
  }
  void fireRetry() {
    retries.fireNext();
    settle();
  }
  std::vector<tilora::testing::RecordedRequest> tilePosts() const { return backend.requests("POST", "/rest/v1/hex_tiles"); }
  // The coordinate ids each tile request carried, in order.
  std::vector<std::set<std::string>> sentIDs() const {
    std::vector<std::set<std::string>> out;
    for (const auto& post : tilePosts()) {
      std::set<std::string> ids;
      for (const Json& row : post.jsonBody()) ids.insert(row.at("coord_id").get<std::string>());
      out.push_back(std::move(ids));
    }
    return out;
  }
  std::size_t storedTiles() const { return backend.rows("hex_tiles").size(); }
  // The same rows as a later turn builds them: a new time stamp, `lr` of
  // the tile at `changed` (when given) one more.
  static std::vector<SupabaseHexTileRow> restamped(const std::vector<SupabaseHexTileRow>& rows, Date at,
                                                   std::optional<std::string> changed = std::nullopt) {
    std::vector<SupabaseHexTileRow> out;
    for (const auto& b : rows) {
      const std::int64_t lr = b.lr() + (b.coordId() == changed ? 1 : 0);
      out.emplace_back(b.coordId(), b.q(), b.r(), b.shardId(), b.ownerId(), lr, b.biome(), b.improvement(),
                       b.baseImprovement(), b.structureTier(), b.attackLevel(), b.defenseLevel(),
                       b.naturalResources(), b.isHomeBase(), b.starterShieldTurns(), b.lastActiveTurn(), b.trap(),
                       b.siphonDirection(), b.unitType(), b.unitTier(), b.resourceNode(), at);
    }
    return out;
  }
  std::size_t postsHolding(const std::string& id) const {
    std::size_t count = 0;
    for (const auto& ids : sentIDs()) count += ids.contains(id) ? 1 : 0;
    return count;
  }

  HeldRetries retries;
};

TEST_F(TileUploadQueueTest, RowsGoUpInChunksOfOneRequestEach) {
  EXPECT_EQ(send(rows(1200)), std::nullopt);
  const auto sent = sentIDs();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].size(), TileUploadQueue::chunkRows);
  EXPECT_EQ(sent[1].size(), TileUploadQueue::chunkRows);
  EXPECT_EQ(sent[2].size(), 200u);
  EXPECT_EQ(storedTiles(), 1200u);
  EXPECT_EQ(queue().waitingRows(), 0u);
  const auto post = tilePosts().front();
  EXPECT_EQ(post.queryValue("on_conflict"), "coord_id");
  EXPECT_EQ(post.header("Prefer"), "resolution=merge-duplicates");
  // A tile that turned wild still clears its owner on the server.
  EXPECT_TRUE(post.jsonBody().at(0).contains("improvement"));
}

TEST_F(TileUploadQueueTest, AFailingServerIsLeftAloneForAGrowingWhile) {
  backend.script("POST", "/rest/v1/hex_tiles", serverError, -1);
  const auto failure = send(rows(1200));
  ASSERT_TRUE(failure);
  EXPECT_NE(failure->find("HTTP 500"), std::string::npos) << *failure;
  // One request, then nothing until the retry.
  EXPECT_EQ(tilePosts().size(), 1u);
  EXPECT_TRUE(queue().isBackingOff());
  for (int i = 0; i < 6; ++i) fireRetry();
  EXPECT_EQ(retries.delays, (std::vector<std::chrono::milliseconds>{1s, 2s, 4s, 8s, 16s, 30s, 30s}));
  EXPECT_EQ(tilePosts().size(), 7u);
  // Rows that come meanwhile wait with the others and send nothing now.
  EXPECT_TRUE(send(rows(10, 5000)));
  EXPECT_EQ(tilePosts().size(), 7u);
  EXPECT_EQ(queue().waitingRows(), 1210u);

  // The server is back: the rows go up and the back-off starts again.
  backend.clearScripts();
  fireRetry();
  EXPECT_EQ(tilePosts().size(), 10u);
  EXPECT_EQ(storedTiles(), 1210u);
  EXPECT_FALSE(queue().isBackingOff());
  EXPECT_EQ(queue().nextRetryDelay(), 1s);
}

TEST_F(TileUploadQueueTest, TheRetrySendsOnlyWhatTheServerDidNotTake) {
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{201, ""});
  backend.script("POST", "/rest/v1/hex_tiles", serverError);
  EXPECT_TRUE(send(rows(1200)));
  ASSERT_EQ(tilePosts().size(), 2u);
  EXPECT_EQ(queue().waitingRows(), 700u);
  fireRetry();
  const auto sent = sentIDs();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[2].size() + sent[3].size(), 700u);
  for (std::size_t later : {2u, 3u}) {
    for (const std::string& id : sent[later]) EXPECT_FALSE(sent[0].contains(id)) << id << " was taken before";
  }
  EXPECT_EQ(queue().waitingRows(), 0u);
}

TEST_F(TileUploadQueueTest, ANewerRowOfATileInFlightIsSentAfterIt) {
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{201, "", "application/json", 300ms});
  std::vector<SupabaseHexTileRow> first = rows(3);
  queue().send(host.generation, first, {});
  ASSERT_TRUE(testing::processEventsUntil([&] { return !tilePosts().empty(); }));
  HexTile changed = HexTile::generateWildTile(HexCoordinate(1, 0));
  changed.ownership = TileOwnership::owned("player-abcdef12");
  changed.lr = 42;
  EXPECT_EQ(send({SupabaseHexTileRow(changed)}), std::nullopt);
  ASSERT_EQ(tilePosts().size(), 2u);
  EXPECT_EQ(sentIDs()[1], (std::set<std::string>{"1:0"}));
  EXPECT_EQ(tilePosts()[1].jsonBody().at(0).at("lr"), 42);
}

TEST_F(TileUploadQueueTest, ARowTheServerCannotTakeHoldsNoOtherBack) {
  std::vector<SupabaseHexTileRow> sent = rows(8);
  // A time no row can be written with.
  const SupabaseHexTileRow& bad = sent[5];
  sent[5] = SupabaseHexTileRow(bad.coordId(), bad.q(), bad.r(), bad.shardId(), bad.ownerId(), bad.lr(), bad.biome(),
                               bad.improvement(), bad.baseImprovement(), bad.structureTier(), bad.attackLevel(),
                               bad.defenseLevel(), bad.naturalResources(), bad.isHomeBase(), bad.starterShieldTurns(),
                               bad.lastActiveTurn(), bad.trap(), bad.siphonDirection(), bad.unitType(), bad.unitTier(),
                               bad.resourceNode(), Date(1e300));
  const auto failure = send(sent);
  EXPECT_TRUE(failure);
  EXPECT_EQ(storedTiles(), 7u);
  EXPECT_EQ(queue().waitingRows(), 0u);
  EXPECT_FALSE(queue().isBackingOff());
  EXPECT_TRUE(retries.held.empty());
}

// A server that refuses every write holding one row: the chunk is halved
// down to that row, which is set apart; the others go up in full chunks,
// and the next turn sends neither the refused row nor what was taken.
TEST_F(TileUploadQueueTest, ARefusedRowCostsAFewRequestsAndTheChunksGrowBack) {
  const std::vector<SupabaseHexTileRow> world = restamped(rows(3000), Date(1000));
  const std::string bad = "1234:0";
  backend.refuseWritesHolding("coord_id", bad);
  EXPECT_TRUE(send(world));
  EXPECT_EQ(storedTiles(), 2999u);
  EXPECT_EQ(queue().waitingRows(), 0u);
  EXPECT_EQ(queue().chunkLimit(), TileUploadQueue::chunkRows);
  // Halving 500 down to one row takes nine refusals; the takes between
  // them and the six full chunks are about as many again.
  EXPECT_LE(postsHolding(bad), 10u);
  EXPECT_LE(tilePosts().size(), 30u);

  // The next turn: the refused row as it was and one changed tile.
  backend.clearRequests();
  EXPECT_EQ(send(restamped(world, Date(1060), "7:0")), std::nullopt);
  EXPECT_EQ(sentIDs(), (std::vector<std::set<std::string>>{{"7:0"}}));
  // Once the refused tile changes it is tried again.
  backend.clearRequests();
  EXPECT_TRUE(send(restamped(world, Date(1120), bad)));
  EXPECT_EQ(sentIDs(), (std::vector<std::set<std::string>>{{bad, "7:0"}, {bad}, {"7:0"}}));
}

// After an outage the rows go up once: the turns that passed meanwhile
// built the same tiles again with newer stamps, and those are no change.
TEST_F(TileUploadQueueTest, ARowTheServerTookIsNotSentAgainUntilItChanges) {
  const std::vector<SupabaseHexTileRow> world = rows(1200);
  backend.script("POST", "/rest/v1/hex_tiles", serverError, 2);
  EXPECT_TRUE(send(restamped(world, Date(1000))));
  EXPECT_TRUE(send(restamped(world, Date(1060))));
  fireRetry();
  EXPECT_EQ(queue().waitingRows(), 1200u);
  EXPECT_TRUE(send(restamped(world, Date(1120))));
  fireRetry();
  EXPECT_EQ(storedTiles(), 1200u);
  EXPECT_EQ(tilePosts().size(), 2u + 3u);
  EXPECT_EQ(send(restamped(world, Date(1180))), std::nullopt);
  EXPECT_EQ(tilePosts().size(), 5u);
  EXPECT_EQ(send(restamped(world, Date(1240), "3:0")), std::nullopt);
  ASSERT_EQ(tilePosts().size(), 6u);
  EXPECT_EQ(sentIDs().back(), (std::set<std::string>{"3:0"}));
  // A tile changed and changed back before it went up holds what the
  // server has: nothing goes.
  backend.script("POST", "/rest/v1/hex_tiles", serverError);
  EXPECT_TRUE(send(restamped(world, Date(1300), "9:0")));
  EXPECT_TRUE(send(restamped(world, Date(1360), "3:0")));
  EXPECT_EQ(queue().waitingRows(), 0u);
  // The world of a reset starts with nothing taken.
  ++host.generation;
  EXPECT_EQ(send(restamped(world, Date(1420), "3:0")), std::nullopt);
  EXPECT_EQ(tilePosts().size(), 7u + 3u);
}

TEST_F(TileUploadQueueTest, AResetEmptiesTheQueueAndVoidsItsRetry) {
  backend.script("POST", "/rest/v1/hex_tiles", serverError);
  EXPECT_TRUE(send(rows(20)));
  ASSERT_EQ(retries.held.size(), 1u);
  ++host.generation;
  EXPECT_EQ(send(rows(2, 100)), std::nullopt);
  EXPECT_EQ(storedTiles(), 2u);
  // The retry of the world before sends nothing.
  fireRetry();
  EXPECT_EQ(tilePosts().size(), 2u);
  EXPECT_EQ(storedTiles(), 2u);
}

TEST_F(TileUploadQueueTest, AServerResetInProgressStopsTheQueueBeforeItsNextChunk) {
  backend.script("POST", "/rest/v1/hex_tiles", ScriptedReply{201, "", "application/json", 300ms});
  bool answered = false;
  queue().send(host.generation, rows(1200), [&](const auto&) { answered = true; });
  ASSERT_TRUE(testing::processEventsUntil([&] { return !tilePosts().empty(); }));
  host.resetInProgress = true;
  settle();
  EXPECT_EQ(tilePosts().size(), 1u);
  EXPECT_FALSE(answered);
  EXPECT_EQ(queue().waitingRows(), 0u);
}

}  // namespace
}  // namespace tilora::app
