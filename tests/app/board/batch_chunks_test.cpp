// Cutting the board's batches into chunks for the scene graph: each chunk
// within its vertex bound, the triangles kept whole, in order and with their
// corners and colours, and merge groups that never gather more than the bound.
#include <gtest/gtest.h>

#include <vector>

#include "app/board/batch_chunks.hpp"

namespace tilora::app {
namespace {

// The batch's triangles, corner by corner.
std::vector<BoardVertex> corners(const BoardBatch& batch) {
  std::vector<BoardVertex> out;
  for (std::uint16_t i : batch.indices) {
    EXPECT_LT(i, batch.vertices.size());
    if (i < batch.vertices.size()) out.push_back(batch.vertices[i]);
  }
  return out;
}

// A fan of `n` corners (n - 2 triangles all sharing the first corner) and a
// strip of separate quads: the two ways the tessellator shares vertices.
BoardBatch fan(std::size_t n) {
  BoardBatch batch;
  for (std::size_t i = 0; i < n; ++i) {
    batch.vertices.push_back({static_cast<float>(i), static_cast<float>(i % 7), static_cast<std::uint8_t>(i), 0, 0, 255});
  }
  for (std::size_t i = 1; i + 1 < n; ++i) {
    batch.indices.insert(batch.indices.end(),
                         {0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1)});
  }
  return batch;
}

BoardBatch quads(std::size_t count) {
  BoardBatch batch;
  for (std::size_t q = 0; q < count; ++q) {
    const auto base = static_cast<std::uint16_t>(batch.vertices.size());
    const float y = static_cast<float>(q);
    for (float x : {0.f, 1.f}) {
      for (float dy : {0.f, 1.f}) batch.vertices.push_back({x, y + dy, 0, static_cast<std::uint8_t>(q), 0, 255});
    }
    batch.indices.insert(batch.indices.end(), {base, static_cast<std::uint16_t>(base + 1),
                                               static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 1),
                                               static_cast<std::uint16_t>(base + 3), static_cast<std::uint16_t>(base + 2)});
  }
  return batch;
}

struct Case {
  const char* name;
  BoardBatch batch;
  std::size_t limit;
  std::size_t chunks;
};

TEST(BatchChunks, ChunksStayWithinTheirBoundAndKeepEveryTriangleInOrder) {
  const std::vector<Case> cases = {
      {"a batch within the bound is one chunk", quads(10), 64, 1},
      {"quads never share across a cut", quads(1000), 64, 63},
      {"a fan repeats its hub in every chunk", fan(5000), 2048, 3},
      {"the smallest bound takes a triangle a chunk", fan(20), 3, 18},
      {"an empty batch gives no chunk", BoardBatch{}, 64, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BoardBatch> chunks(2);  // storage of an earlier batch
    splitBatch(c.batch, c.limit, chunks);
    EXPECT_EQ(chunks.size(), c.chunks);
    std::vector<BoardVertex> joined;
    for (const BoardBatch& chunk : chunks) {
      EXPECT_LE(chunk.vertices.size(), c.limit);
      EXPECT_EQ(chunk.indices.size() % 3, 0u);
      const auto v = corners(chunk);
      joined.insert(joined.end(), v.begin(), v.end());
    }
    EXPECT_EQ(joined, corners(c.batch));
  }
}

TEST(BatchChunks, AGroupNeverGathersMoreVerticesThanTheBound) {
  ChunkGroups groups(100);
  // Sizes as a board's batches come: small runs between sprites, a full
  // chunk, and a run that only just fits.
  const std::vector<std::pair<std::size_t, int>> steps = {
      {40, 0}, {60, 0}, {1, 1}, {100, 2}, {30, 3}, {70, 3}, {71, 4}, {29, 4}, {0, 4}, {1, 5}};
  for (const auto& [vertices, group] : steps) EXPECT_EQ(groups.groupOf(vertices), group) << vertices;
}

TEST(BatchChunks, OnlyAFrameOfHundredsOfThousandsOfVerticesMergesPastAChunk) {
  struct Case {
    std::size_t frameVertices, chunkLimit, limit;
  };
  const Case cases[] = {{25'000, maxChunkVertices, maxChunkVertices},
                        {256 * maxChunkVertices, maxChunkVertices, maxChunkVertices},
                        {4'000'000, maxChunkVertices, 15'625},
                        {50'000'000, maxChunkVertices, mostMergedVertices},
                        // The soak benchmark's whole batches stay whole.
                        {4'000'000, 60'000, 60'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(mergeGroupLimit(c.frameVertices, c.chunkLimit), c.limit) << c.frameVertices;
  }
}

}  // namespace
}  // namespace tilora::app
