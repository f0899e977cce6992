// Cutting a batch into chunks: triangles are taken in order and each chunk
// gathers the vertices its triangles name, through a table from the batch's
// vertex to the chunk's, stamped per chunk so it is never cleared.
#include "app/board/batch_chunks.hpp"

#include <algorithm>

namespace tilora::app {

std::size_t mergeGroupLimit(std::size_t frameVertices, std::size_t chunkLimit) {
  constexpr std::size_t groupsOfALargeFrame = 256;
  return std::max(chunkLimit, std::min(frameVertices / groupsOfALargeFrame, mostMergedVertices));
}

void splitBatch(const BoardBatch& batch, std::size_t limit, std::vector<BoardBatch>& chunks) {
  std::size_t used = 0;
  // The chunk's index of each batch vertex, valid where its stamp is the chunk's.
  thread_local std::vector<std::uint16_t> local;
  thread_local std::vector<std::uint32_t> stamp;
  thread_local std::uint32_t current = 0;
  if (local.size() < batch.vertices.size()) {
    local.resize(batch.vertices.size());
    stamp.resize(batch.vertices.size(), 0);
  }
  BoardBatch* chunk = nullptr;
  auto startChunk = [&] {
    if (used == chunks.size()) chunks.emplace_back();
    chunk = &chunks[used++];
    chunk->vertices.clear();
    chunk->indices.clear();
    if (++current == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      current = 1;
    }
  };
  auto isNew = [&](std::uint16_t i) { return stamp[i] != current; };
  for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
    const std::uint16_t corners[3] = {batch.indices[t], batch.indices[t + 1], batch.indices[t + 2]};
    std::size_t fresh = 0;
    if (chunk) {
      for (int c = 0; c < 3; ++c) {
        // A corner repeated within the triangle counts once.
        bool repeated = false;
        for (int d = 0; d < c; ++d) repeated = repeated || corners[d] == corners[c];
        if (!repeated && isNew(corners[c])) ++fresh;
      }
    }
    if (!chunk || chunk->vertices.size() + fresh > limit) startChunk();
    for (const std::uint16_t corner : corners) {
      if (isNew(corner)) {
        stamp[corner] = current;
        local[corner] = static_cast<std::uint16_t>(chunk->vertices.size());
        chunk->vertices.push_back(batch.vertices[corner]);
      }
      chunk->indices.push_back(local[corner]);
    }
  }
  chunks.resize(used);
}

}  // namespace tilora::app
