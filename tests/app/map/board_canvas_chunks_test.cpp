// The board canvas's scene-graph nodes: a frame whose batch is larger than
// a chunk reaches the scene graph as geometry nodes of bounded size, and the
// nodes the batch renderer may merge into one draw hold no more together,
// so the buffers it pools stay within that size however the frames vary.
#include <gtest/gtest.h>

#include <QSGGeometryNode>
#include <QSGMaterial>
#include <map>
#include <memory>

#include "app/board/batch_chunks.hpp"
#include "app/map/camera/map_camera.hpp"
#include "app/map/host/hex_board_canvas_view.hpp"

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

}  // namespace
}  // namespace tilora::app
