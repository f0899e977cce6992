#pragma once
// The board's triangle batches as the scene graph is given them: chunks of
// a bounded size, numbered into merge groups that bound what Qt merges into
// one draw. Qt 6.4's batch renderer hands its pooled draw batches out again
// in whatever order a rebuild takes them, and keeps each one's vertex and
// index buffers at the largest size it ever held; over hours of play every
// pooled batch grows to the size of the board's largest, so what it keeps
// is its batch count times that size. Bounded chunks bound it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/board/display_list_tessellator.hpp"

namespace tilora::app {

// The most vertices one geometry node of the board holds, and the most the
// nodes of one merge group hold together on a board as most zooms show it:
// a pooled vertex buffer stays within 8 KiB. A ground of 11,000 vertices
// becomes some 22 draws, a small part of the board's draws, most of which
// are its sprites.
inline constexpr std::size_t maxChunkVertices = 512;

// Cuts `batch` into `chunks` (storage reused) of at most `limit` vertices
// each (`limit` at least 3), whole triangles in their order; a vertex that
// triangles on both sides of a cut share is repeated in each chunk.
void splitBatch(const BoardBatch& batch, std::size_t limit, std::vector<BoardBatch>& chunks);

// The most vertices the chunks of one merge group hold together, for a
// frame of `frameVertices` in all: `chunkLimit` for a board as most zooms
// show it, more for a zoomed-out one of millions, which would otherwise take
// thousands of draws and pooled batches each frame (their count, not their
// size, is then what Qt keeps). Such a frame has some 256 groups; a group
// never passes `mostMergedVertices`.
inline constexpr std::size_t mostMergedVertices = 16384;
std::size_t mergeGroupLimit(std::size_t frameVertices, std::size_t chunkLimit);

// Numbers consecutive chunks so that the chunks of one number hold at most
// `limit` vertices together; a chunk that alone fills the limit has its own.
class ChunkGroups {
 public:
  explicit ChunkGroups(std::size_t limit) : limit_(limit) {}
  int groupOf(std::size_t vertices) {
    if (used_ > 0 && used_ + vertices > limit_) {
      ++group_;
      used_ = 0;
    }
    used_ += vertices;
    return group_;
  }

 private:
  std::size_t limit_;
  std::size_t used_ = 0;
  int group_ = 0;
};

}  // namespace tilora::app
