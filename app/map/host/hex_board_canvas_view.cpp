// The board canvas's draw pass: one vertex-coloured geometry node per batch.
#include "app/map/host/hex_board_canvas_view.hpp"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

namespace tilora::app {

HexBoardCanvasView::HexBoardCanvasView(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  setAcceptedMouseButtons(Qt::NoButton);
}

const BoardFrame& HexBoardCanvasView::paintFrame() {
  if (!painter_ || !inputs_) {
    frame_ = BoardFrame{};
    return frame_;
  }
  const BoardFrameInputs inputs = inputs_();
  if (!inputs.camera || !inputs.entries) return frame_;  // keeps the previous hit shapes
  frame_ = painter_(inputs);
  hitShapes_ = frame_.hitShapes;
  lastFrameHadAmbientAnimation_ = frame_.hasAmbientAnimation;
  return frame_;
}

QSGNode* HexBoardCanvasView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  const BoardFrame& frame = paintFrame();
  QSGNode* root = old ? old : new QSGNode;
  while (QSGNode* child = root->firstChild()) {
    root->removeChildNode(child);
    delete child;
  }
  for (const BoardBatch& batch : frame.batches) {
    if (batch.vertices.empty()) continue;
    auto* node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(),
                                     static_cast<int>(batch.vertices.size()));
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    auto* v = geometry->vertexDataAsColoredPoint2D();
    for (const BoardVertex& p : batch.vertices) (v++)->set(p.x, p.y, p.r, p.g, p.b, p.a);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlag(QSGNode::OwnsMaterial);
    root->appendChildNode(node);
  }
  return root;
}

}  // namespace tilora::app
