// The board canvas's draw pass: the frame's display list is tessellated on
// the GUI thread's sync step into one vertex-coloured, indexed geometry node
// per triangle batch and one image node per sprite, all under one transform
// node that carries the pan. Geometry nodes are reused from frame to frame;
// sprite textures are kept per image while used. A batch goes to the scene
// graph in chunks of a bounded size whose material lets Qt merge only
// chunks of one group (see batch_chunks.hpp for why).
#include "app/map/host/hex_board_canvas_view.hpp"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGImageNode>
#include <QSGOpacityNode>
#include <QSGTexture>
#include <QSGTransformNode>
#include <QSGVertexColorMaterial>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>

#include "app/board/batch_chunks.hpp"
#include "app/board/display_list_tessellator.hpp"
#include "app/map/host/settle_timer.hpp"

namespace tilora::app {
namespace {

// Owns the sprite textures, so they go with the node tree on the render
// thread. A texture unused for a few frames is released.
class BoardRootNode : public QSGNode {
 public:
  struct Texture {
    std::unique_ptr<QSGTexture> texture;
    int lastFrame = 0;
  };
  std::unordered_map<qint64, Texture> textures;
  int frame = 0;
  TessellatedBoard tessellated;
  // The chunks of the batch being loaded, kept for the next one.
  std::vector<BoardBatch> chunks;
  // Per item of the last frame, the vertex counts of its chunk nodes (none
  // for a sprite), so the nodes of a batch that did not change are passed.
  std::vector<std::vector<std::uint32_t>> chunkSizes;
  // The merge-group limit the last frame's nodes were numbered with.
  std::size_t groupLimit = 0;
};

// Vertex colours, as Qt's material draws them, compared by merge group: the
// batch renderer merges only the nodes of one group into a draw. A type of
// its own, so it is never compared with another item's vertex colours.
class BoardChunkMaterial : public QSGVertexColorMaterial {
 public:
  int group = 0;
  QSGMaterialType* type() const override {
    static QSGMaterialType own;
    return &own;
  }
  int compare(const QSGMaterial* other) const override {
    const int theirs = static_cast<const BoardChunkMaterial*>(other)->group;
    return group < theirs ? -1 : (group > theirs ? 1 : 0);
  }
};

constexpr int textureKeepFrames = 120;
std::size_t chunkLimit = maxChunkVertices;
// The pause after the last camera move before the board is painted exactly.
constexpr int settleMilliseconds = 180;

static_assert(sizeof(BoardVertex) == sizeof(QSGGeometry::ColoredPoint2D) &&
                  offsetof(BoardVertex, r) == offsetof(QSGGeometry::ColoredPoint2D, r) &&
                  offsetof(BoardVertex, a) == offsetof(QSGGeometry::ColoredPoint2D, a),
              "board vertices are copied into the geometry as they are");

QSGGeometryNode* makeGeometryNode() {
  auto* node = new QSGGeometryNode;
  auto* geometry =
      new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 0, 0, QSGGeometry::UnsignedShortType);
  geometry->setDrawingMode(QSGGeometry::DrawTriangles);
  node->setGeometry(geometry);
  node->setFlag(QSGNode::OwnsGeometry);
  node->setMaterial(new BoardChunkMaterial);
  node->setFlag(QSGNode::OwnsMaterial);
  return node;
}

}  // namespace

HexBoardCanvasView::HexBoardCanvasView(QQuickItem* parent) : QQuickItem(parent) {
  setFlag(ItemHasContents, true);
  setAcceptedMouseButtons(Qt::NoButton);
  settleTimer_.setSingleShot(true);
  settleTimer_.setInterval(settleMilliseconds);
  connect(&settleTimer_, &QTimer::timeout, this, &HexBoardCanvasView::settlePan);
}

void HexBoardCanvasView::setChunkLimit(std::size_t vertices) { chunkLimit = std::max<std::size_t>(vertices, 3); }

void HexBoardCanvasView::settlePan() {
  settleRequested_ = true;
  update();
}

const BoardFrame& HexBoardCanvasView::paintFrame() {
  if (!painter_ || !inputs_) {
    frame_ = BoardFrame{};
    ++paintedFrames_;
    return frame_;
  }
  BoardFrameInputs inputs = inputs_();
  if (!inputs.camera || !inputs.entries) return frame_;  // keeps the previous hit shapes
  // A plain update() counts as a content change.
  bool rebuild = contentDirty_ || !(cameraOnly_ || clockTicked_);
  if (settleRequested_) {
    settleRequested_ = false;
    rebuild = anchor_.settle(*inputs.camera) || rebuild;
  } else {
    rebuild = anchor_.follow(*inputs.camera) || rebuild;
  }
  restartOrStop(settleTimer_, !anchor_.isSettled());
  ++paintedFrames_;
  cameraOnly_ = false;
  const bool ticked = std::exchange(clockTicked_, false);
  if (rebuild || ticked) {
    const BoardRect bounds = anchor_.paintBounds();
    inputs.camera = &anchor_.paintCamera();
    inputs.margin = -bounds.x;
    // A repaint starts from the list as drawn, so the frame before must
    // have reached the draw pass.
    lastFrameRepainted_ = !rebuild && repainter_ && drawnIsFrame_ && !listIsNew_ &&
                          repainter_(inputs, frame_, drawnList_);
    if (!lastFrameRepainted_) {
      contentDirty_ = false;
      frame_ = painter_(inputs);
      // Only a frame that moves with the clock is repainted after a tick:
      // a still one lets go of its projected tiles before it is drawn.
      if (!frame_.hasAmbientAnimation) frame_.retained.reset();
    }
    drawnIsFrame_ = false;
    listIsNew_ = true;
    lastFrameHadAmbientAnimation_ = frame_.hasAmbientAnimation;
  }
  hitShapesStale_ = true;
  return frame_;
}

const std::vector<ProjectedHexHitShape>& HexBoardCanvasView::cachedHitPolygons() const {
  // A settled board draws through no transform: its frame's shapes serve
  // as they are, without a copy of one per hex.
  if (anchor_.transform().isIdentity()) {
    hitShapesStale_ = true;
    if (!hitShapes_.empty()) hitShapes_ = {};
    return frame_.hitShapes;
  }
  if (hitShapesStale_) {
    hitShapesStale_ = false;
    hitShapes_ = transformedHitShapes(frame_.hitShapes, anchor_.transform());
  }
  return hitShapes_;
}

QSGNode* HexBoardCanvasView::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
  const std::uint64_t before = paintedFrames_;
  // New nodes (a new window or scene graph) need a list of their own.
  if (!old) contentDirty_ = true;
  paintFrame();
  auto* holder = old ? static_cast<BoardRootNode*>(old) : new BoardRootNode;
  if (!old) holder->appendChildNode(new QSGTransformNode);
  ++holder->frame;
  // No new frame: the nodes still show the last one.
  if (old && paintedFrames_ == before) return holder;
  auto* pan = static_cast<QSGTransformNode*>(holder->firstChild());
  const QMatrix4x4 matrix = planeMatrix(anchor_.transform());
  if (pan->matrix() != matrix) pan->setMatrix(matrix);
  // Only the camera moved: the built shapes stand.
  if (old && !listIsNew_) return holder;
  listIsNew_ = false;
  TessellatedBoard& board = holder->tessellated;
  // The list is kept to compare the next frame with (new nodes have none).
  retessellateDisplayList(frame_.displayList, old ? &drawnList_ : nullptr, frame_.kept, board);
  std::swap(drawnList_, frame_.displayList);
  frame_.displayList.clear();
  frame_.kept.clear();
  drawnIsFrame_ = true;
  // The same frame again: the uploaded geometry stands.
  if (old && board.unchanged) return holder;
  QSGNode* root = pan;

  // Reuse the children in order while their kind matches.
  QSGNode* child = root->firstChild();
  std::size_t frameVertices = 0;
  for (const TessellatedItem& item : board.items) {
    if (const auto* batch = std::get_if<BoardBatch>(&item)) frameVertices += batch->vertices.size();
  }
  const std::size_t groupLimit = mergeGroupLimit(frameVertices, chunkLimit);
  ChunkGroups groups(groupLimit);
  // The items stand where they stood when only some batches changed, and
  // their nodes' groups were counted with the same limit.
  const bool sameItems = old && board.changedItems.size() == board.items.size() &&
                         holder->chunkSizes.size() == board.items.size() && holder->groupLimit == groupLimit;
  holder->groupLimit = groupLimit;
  holder->chunkSizes.resize(board.items.size());
  for (std::size_t itemIndex = 0; itemIndex < board.items.size(); ++itemIndex) {
    const TessellatedItem& item = board.items[itemIndex];
    if (const auto* batch = std::get_if<BoardBatch>(&item)) {
      std::vector<std::uint32_t>& sizes = holder->chunkSizes[itemIndex];
      if (sameItems && !board.changedItems[itemIndex] && !sizes.empty()) {
        // Its nodes hold what they held; the groups count them as before.
        QSGNode* after = child;
        bool present = true;
        for (std::size_t k = 0; k < sizes.size() && present; ++k) {
          present = after && after->type() == QSGNode::GeometryNodeType;
          if (present) after = after->nextSibling();
        }
        if (present) {
          for (const std::uint32_t size : sizes) groups.groupOf(size);
          child = after;
          continue;
        }
      }
      sizes.clear();
      std::span<const BoardBatch> chunks(batch, 1);
      if (batch->vertices.size() > chunkLimit) {
        splitBatch(*batch, chunkLimit, holder->chunks);
        chunks = holder->chunks;
      }
      for (const BoardBatch& chunk : chunks) {
        auto* node =
            child && child->type() == QSGNode::GeometryNodeType ? static_cast<QSGGeometryNode*>(child) : nullptr;
        if (!node) {
          node = makeGeometryNode();
          if (child) {
            root->insertChildNodeBefore(node, child);
          } else {
            root->appendChildNode(node);
          }
        } else {
          child = child->nextSibling();
        }
        QSGGeometry* geometry = node->geometry();
        // Reallocating frees and maps the storage again: keep it when the size holds.
        const int count = static_cast<int>(chunk.vertices.size());
        const int indexCount = static_cast<int>(chunk.indices.size());
        const std::size_t vertexBytes = chunk.vertices.size() * sizeof(BoardVertex);
        const std::size_t indexBytes = chunk.indices.size() * sizeof(std::uint16_t);
        bool changed = geometry->vertexCount() != count || geometry->indexCount() != indexCount;
        if (changed) geometry->allocate(count, indexCount);
        // A chunk drawn the same as before is not uploaded again: a clock
        // tick changes a few of them. The tessellator's vertices are laid
        // out as the scene graph's.
        changed = changed || std::memcmp(geometry->vertexDataAsColoredPoint2D(), chunk.vertices.data(), vertexBytes) != 0 ||
                  std::memcmp(geometry->indexDataAsUShort(), chunk.indices.data(), indexBytes) != 0;
        if (changed) {
          std::memcpy(geometry->vertexDataAsColoredPoint2D(), chunk.vertices.data(), vertexBytes);
          std::memcpy(geometry->indexDataAsUShort(), chunk.indices.data(), indexBytes);
          node->markDirty(QSGNode::DirtyGeometry);
        }
        auto* material = static_cast<BoardChunkMaterial*>(node->material());
        sizes.push_back(static_cast<std::uint32_t>(chunk.vertices.size()));
        const int group = groups.groupOf(chunk.vertices.size());
        if (material->group != group) {
          material->group = group;
          node->markDirty(QSGNode::DirtyMaterial);
        }
      }
      continue;
    }
    holder->chunkSizes[itemIndex].clear();
    const auto& quad = std::get<BoardSpriteQuad>(item);
    QQuickWindow* w = window();
    if (!w) continue;
    const qint64 key = quad.sprite.cgImage.cacheKey();
    auto& entry = holder->textures[key];
    if (!entry.texture) entry.texture.reset(w->createTextureFromImage(quad.sprite.cgImage));
    entry.lastFrame = holder->frame;
    // Each sprite sits under an opacity node: the image node has no
    // opacity of its own.
    auto* faded = child && child->type() == QSGNode::OpacityNodeType ? static_cast<QSGOpacityNode*>(child) : nullptr;
    if (!faded) {
      faded = new QSGOpacityNode;
      faded->appendChildNode(w->createImageNode());
      if (child) {
        root->insertChildNodeBefore(faded, child);
      } else {
        root->appendChildNode(faded);
      }
    } else {
      child = child->nextSibling();
    }
    faded->setOpacity(quad.opacity);
    auto* node = static_cast<QSGImageNode*>(faded->firstChild());
    node->setTexture(entry.texture.get());
    node->setRect(QRectF(quad.rect.x, quad.rect.y, quad.rect.width, quad.rect.height));
    node->setFiltering(QSGTexture::Linear);
  }
  while (child) {
    QSGNode* next = child->nextSibling();
    root->removeChildNode(child);
    delete child;
    child = next;
  }
  std::erase_if(holder->textures,
                [holder](const auto& pair) { return holder->frame - pair.second.lastFrame > textureKeepFrames; });
  return holder;
}

}  // namespace tilora::app
