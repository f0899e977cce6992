// The board canvas's scene-graph nodes: a frame whose batch is larger than
// a chunk reaches the scene graph as geometry nodes of bounded size, and the
// nodes the batch renderer may merge into one draw hold no more together,
// so the buffers it pools stay within that size however the frames vary.
// A tick of the ambient clock repaints from the list last drawn; anything
// else paints the frame whole.
#include <gtest/gtest.h>

#include <QSGGeometryNode>
#include <QSGMaterial>
#include <cmath>
#include <map>
#include <memory>

#include "app/board/batch_chunks.hpp"
#include "app/camera/map_camera.hpp"
#include "app/board/board_frame_painter.hpp"
#include "app/map/host/hex_board_canvas_view.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

namespace tilora::app {
namespace {

class ProbedCanvas : public HexBoardCanvasView {
 public:
  using HexBoardCanvasView::updatePaintNode;
};

TEST(BoardCanvasChunks, ABatchLargerThanAChunkReachesTheSceneGraphInBoundedMergeableNodes) {
  static const std::vector<PreparedHexRenderEntry> noEntries;
  static const MapCameraProjection camera(MapCameraPose{{40, 10}, 1000, 0, 0}, 900, 640);
  // One run of fills, as the ground of a wide board: a single batch of
  // several chunks' worth of vertices.
  constexpr std::size_t squares = maxChunkVertices;
  ProbedCanvas canvas;
  canvas.setInputsProvider([] { return BoardFrameInputs{&noEntries, nullptr, &camera, 900, 640}; });
  canvas.setPainter([](const BoardFrameInputs&) {
    BoardFrame frame;
    for (std::size_t i = 0; i < squares; ++i) {
      const double x = static_cast<double>(i % 64) * 10, y = static_cast<double>(i / 64) * 10;
      frame.displayList.fillPolygon({{x, y}, {x + 9, y}, {x + 9, y + 9}, {x, y + 9}}, BoardColor{0.2, 0.5, 0.3, 1});
    }
    return frame;
  });
  std::unique_ptr<QSGNode> root(canvas.updatePaintNode(nullptr, nullptr));
  ASSERT_TRUE(root && root->firstChild());

  std::size_t vertices = 0, triangles = 0, nodes = 0;
  std::map<const QSGMaterial*, std::size_t> byMaterial;
  std::vector<const QSGGeometryNode*> geometryNodes;
  for (QSGNode* child = root->firstChild()->firstChild(); child; child = child->nextSibling()) {
    ASSERT_EQ(child->type(), QSGNode::GeometryNodeType);
    const auto* node = static_cast<const QSGGeometryNode*>(child);
    geometryNodes.push_back(node);
    ++nodes;
    EXPECT_LE(static_cast<std::size_t>(node->geometry()->vertexCount()), maxChunkVertices);
    vertices += static_cast<std::size_t>(node->geometry()->vertexCount());
    triangles += static_cast<std::size_t>(node->geometry()->indexCount()) / 3;
  }
  EXPECT_EQ(vertices, squares * 4);
  EXPECT_EQ(triangles, squares * 2);
  EXPECT_GE(nodes, squares * 4 / maxChunkVertices);
  // Nodes whose materials compare equal may be drawn as one: together they
  // stay within a chunk.
  for (const QSGGeometryNode* node : geometryNodes) {
    std::size_t mergeable = 0;
    for (const QSGGeometryNode* other : geometryNodes) {
      ASSERT_EQ(node->material()->type(), other->material()->type());
      if (node->material()->compare(other->material()) == 0) {
        mergeable += static_cast<std::size_t>(other->geometry()->vertexCount());
      }
    }
    EXPECT_LE(mergeable, maxChunkVertices);
  }
}

// The painter draws a row of squares; the repainter takes every square over
// but the last, which it draws again in the current tint.
TEST(BoardCanvasChunks, AClockTickRepaintsFromTheDrawnListAndAnythingElsePaintsWhole) {
  static const std::vector<PreparedHexRenderEntry> noEntries;
  static const MapCameraProjection camera(MapCameraPose{{40, 10}, 1000, 0, 0}, 900, 640);
  constexpr std::size_t squares = 12;
  int paints = 0, repaints = 0;
  double tint = 0.1;
  const auto square = [&](BoardDisplayList& list, std::size_t i) {
    const double x = static_cast<double>(i) * 10;
    const double red = i + 1 == squares ? tint : 0.5;
    list.fillPolygon({{x, 0}, {x + 9, 0}, {x + 9, 9}, {x, 9}}, BoardColor{red, 0.5, 0.3, 1});
  };
  ProbedCanvas canvas;
  canvas.setInputsProvider([] { return BoardFrameInputs{&noEntries, nullptr, &camera, 900, 640}; });
  canvas.setPainter([&](const BoardFrameInputs&) {
    ++paints;
    BoardFrame frame;
    for (std::size_t i = 0; i < squares; ++i) square(frame.displayList, i);
    return frame;
  });
  canvas.setRepainter([&](const BoardFrameInputs&, BoardFrame& frame, BoardDisplayList& shown) {
    if (shown.size() != squares) return false;
    ++repaints;
    frame.displayList.clear();
    frame.displayList.takeFrom(shown, 0, squares - 1);
    frame.kept = {{0, 0, squares - 1}};
    square(frame.displayList, squares - 1);
    return true;
  });
  // The red of the last square's first vertex as the scene graph holds it.
  const auto lastRed = [](QSGNode* root) {
    QSGNode* last = root->firstChild()->lastChild();
    const auto* node = static_cast<const QSGGeometryNode*>(last);
    const int n = node->geometry()->vertexCount();
    return static_cast<int>(node->geometry()->vertexDataAsColoredPoint2D()[n - 4].r);
  };
  std::unique_ptr<QSGNode> root(canvas.updatePaintNode(nullptr, nullptr));
  ASSERT_EQ(paints, 1);

  struct Step {
    const char* what;
    bool drawFirst;  // the frame reaches the draw pass (else it is only painted)
    void (HexBoardCanvasView::*request)();
    int paints, repaints;
    bool repainted;
  };
  const Step steps[] = {
      {"a clock tick after a drawn frame repaints", true, &HexBoardCanvasView::requestClockRedraw, 1, 1, true},
      {"and again", true, &HexBoardCanvasView::requestClockRedraw, 1, 2, true},
      {"a change of the board paints whole", true, &HexBoardCanvasView::requestContentRedraw, 2, 2, false},
      {"a plain update() counts as a change", true, &HexBoardCanvasView::update, 3, 2, false},
      {"a tick painted ahead of the draw pass repaints", false, &HexBoardCanvasView::requestClockRedraw, 3, 3, true},
      {"a second one before that frame is drawn paints whole", false, &HexBoardCanvasView::requestClockRedraw, 4, 3,
       false},
      {"so does the tick the draw pass itself paints", true, &HexBoardCanvasView::requestClockRedraw, 5, 3, false},
      {"and the next tick repaints again", true, &HexBoardCanvasView::requestClockRedraw, 5, 4, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    tint += 0.05;
    (canvas.*step.request)();
    if (step.drawFirst) {
      ASSERT_EQ(canvas.updatePaintNode(root.get(), nullptr), root.get());
      EXPECT_EQ(lastRed(root.get()), static_cast<int>(tint * 255 + 0.5));
    } else {
      canvas.paintFrame();
    }
    EXPECT_EQ(paints, step.paints);
    EXPECT_EQ(repaints, step.repaints);
    EXPECT_EQ(canvas.lastFrameWasRepainted(), step.repainted);
  }
}

// Only a frame that moves with the clock is repainted after a tick: a
// still one keeps none of its projected tiles once painted (a far board's
// are many), a moving one keeps them for its repaints.
TEST(BoardCanvasChunks, OnlyAFrameThatMovesWithTheClockKeepsWhatARepaintNeeds) {
  for (const bool homeBase : {false, true}) {
    SCOPED_TRACE(homeBase);
    testing::BoardPaintRig rig;
    rig.addOwnedTileAt({300, 300}, 30).tile.isHomeBase = homeBase;
    ProbedCanvas canvas;
    canvas.setInputsProvider([&rig] { return rig.frameInputs(); });
    canvas.setPainter(HexBoardRenderer::paintBoardFrame);
    const BoardFrame& frame = canvas.paintFrame();
    ASSERT_EQ(frame.hitShapes.size(), 1u);
    EXPECT_EQ(frame.hasAmbientAnimation, homeBase);
    EXPECT_EQ(frame.retained != nullptr, homeBase);
    // What a painter keeps of the same frame, for comparison.
    EXPECT_TRUE(HexBoardRenderer::paintBoardFrame(rig.frameInputs()).retained);
  }
}

}  // namespace
}  // namespace tilora::app
