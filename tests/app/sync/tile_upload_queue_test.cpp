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
    settleDeadline = std::chrono::seconds(120);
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
