// Cutting a batch into pieces: triangles are taken in order and each piece
// gathers the vertices its triangles name, through a table from the batch's
// vertex to the piece's, stamped per piece so it is never cleared.
#include "app/board/batch_pieces.hpp"

namespace tilora::app {

void splitBatch(const BoardBatch& batch, std::size_t limit, std::vector<BoardBatch>& pieces) {
  std::size_t used = 0;
  // The piece's index of each batch vertex, valid where its stamp is the piece's.
  thread_local std::vector<std::uint16_t> local;
  thread_local std::vector<std::uint32_t> stamp;
  thread_local std::uint32_t current = 0;
  if (local.size() < batch.vertices.size()) {
    local.resize(batch.vertices.size());
    stamp.resize(batch.vertices.size(), 0);
  }
  BoardBatch* piece = nullptr;
  auto startPiece = [&] {
    if (used == pieces.size()) pieces.emplace_back();
    piece = &pieces[used++];
    piece->vertices.clear();
    piece->indices.clear();
    if (++current == 0) {
      std::fill(stamp.begin(), stamp.end(), 0);
      current = 1;
    }
  };
  auto isNew = [&](std::uint16_t i) { return stamp[i] != current; };
  for (std::size_t t = 0; t + 2 < batch.indices.size(); t += 3) {
    const std::uint16_t corners[3] = {batch.indices[t], batch.indices[t + 1], batch.indices[t + 2]};
    std::size_t fresh = 0;
    if (piece) {
      for (int c = 0; c < 3; ++c) {
        // A corner repeated within the triangle counts once.
        bool repeated = false;
        for (int d = 0; d < c; ++d) repeated = repeated || corners[d] == corners[c];
        if (!repeated && isNew(corners[c])) ++fresh;
      }
    }
    if (!piece || piece->vertices.size() + fresh > limit) startPiece();
    for (const std::uint16_t corner : corners) {
      if (isNew(corner)) {
        stamp[corner] = current;
        local[corner] = static_cast<std::uint16_t>(piece->vertices.size());
        piece->vertices.push_back(batch.vertices[corner]);
      }
      piece->indices.push_back(local[corner]);
    }
  }
  pieces.resize(used);
}

}  // namespace tilora::app
