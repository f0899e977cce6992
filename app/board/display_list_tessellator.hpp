#pragma once
// Turns the board's display list into what the scene graph draws: batches of
// indexed vertex-coloured triangles (premultiplied colours) and sprite quads,
// in the list's order. Fills: a fan for convex polygons, ear clipping otherwise; an
// even-odd ring (outer and inner ring of the same corner count) becomes a
// strip. Strokes: our own stroker with miter, round and bevel joins, butt,
// round and square caps, and dashes; a line under two points wide takes a
// square for a round cap and a miter for a round join where the two cannot
// be told apart; a small closed convex polygon under a line that leaves it
// no hole is one fan. Gradients become vertex colours. Edges are smoothed by the
// window's multisampling, not here.
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/board/board_display_list.hpp"

namespace tilora::app {

// Trivial, so that copying a frame's vertices is a plain memory copy.
struct BoardVertex {
  float x, y;
  std::uint8_t r, g, b, a;
  bool operator==(const BoardVertex&) const = default;
};
static_assert(std::is_trivial_v<BoardVertex>);

// The most vertices in one batch, so that every batch can be drawn with
// 16-bit indices.
inline constexpr std::size_t maxBatchVertices = 60000;

// Triangles, three indices into the vertices each, drawn in order. A shape's
// corners are shared by its triangles: a segment of a line is four vertices,
// not six.
struct BoardBatch {
  std::vector<BoardVertex> vertices{};
  std::vector<std::uint16_t> indices{};
};

struct BoardSpriteQuad {
  BadgeSprite sprite{};
  BoardRect rect{};
  double opacity = 1;
};

using TessellatedItem = std::variant<BoardBatch, BoardSpriteQuad>;

struct TessellatedBoard {
  std::vector<TessellatedItem> items;
  std::size_t triangleCount() const;
  // Storage of earlier frames, kept so a redraw does not map fresh memory
  // for every batch.
  std::vector<BoardBatch> spare;
  // The vertex counts of the last frame's batches, in order.
  std::vector<std::uint32_t> batchSizes;

  // Where each fill and stroke of the last list went (by command: its batch
  // and its vertices and indices there), so a command drawn the same again
  // is copied rather than tessellated.
  struct CommandVertices {
    std::uint32_t item = 0;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    double alpha = -1;  // the group opacity it was drawn with; negative: not drawn
    bool cut = false;   // larger than a batch, over several: drawn afresh
    bool sprite = false;  // a sprite's item (its quad), when drawn
  };
  std::vector<CommandVertices> commandVertices;
  // The list last given to `retessellateDisplayList`.
  BoardDisplayList source;
  // The last list was the one before, command for command: the batches
  // hold what they held.
  bool unchanged = false;
  // Per item, whether it may differ from the last frame's item at its
  // place (a frame patched in place changes a few batches only).
  std::vector<bool> changedItems;
  // The triangles of the commands a patch draws anew, kept for its storage.
  BoardBatch patchScratch;
};

// Fills `out` (reusing its storage); consecutive fills and strokes
// share one batch, a sprite starts the next.
void tessellateDisplayList(const BoardDisplayList& list, TessellatedBoard& out);
// The same for the frames of one canvas: the commands equal to the previous
// frame's (the camera standing still, most of the board at rest) are copied
// from its batches. `out` keeps `list` to compare the next frame with, and
// hands back the previous one emptied, its storage kept for the next frame.
void retessellateDisplayList(BoardDisplayList& list, TessellatedBoard& out);
// The same where the caller keeps the lists: `previous` is the list `out`
// was last built from (null: none or not at hand). A list repainted from
// it names the runs it took over unchanged in `kept` (in order); those are
// copied from the last frame's batches without comparing, so `previous`
// is not read for them (it may have been emptied or edited), and the other
// commands are tessellated afresh.
void retessellateDisplayList(const BoardDisplayList& list, const BoardDisplayList* previous,
                             std::span<const KeptCommandRun> kept, TessellatedBoard& out);

// The building blocks, in canvas points; each appends triangles to one
// batch (for shapes of fewer than `maxBatchVertices` vertices).
void tessellateFill(const FillCommand& fill, double alpha, BoardBatch& out);
void tessellateStroke(const StrokeCommand& stroke, double alpha, BoardBatch& out);
// The dashed pieces of a polyline (open pieces); a solid style gives the
// polyline itself.
std::vector<BoardSubpath> dashSubpath(BoardSubpathView subpath, const std::vector<double>& dashes, double phase);
// Triangles of a simple polygon as index triples (any winding).
std::vector<std::uint32_t> triangulatePolygon(const std::vector<HexPoint2D>& polygon);

}  // namespace tilora::app
