#pragma once
// The board canvas: a transparent scene-graph item over the map that draws
// the frame painter's display list and keeps the last frame's hit shapes.
// While the map pans, the frame is painted with the pan anchor's camera, so
// an unchanged board keeps its list and only the transform it is drawn
// through moves (a frame asked for by the camera alone is not painted at
// all); a short pause after the last move paints it exactly again. A
// frame asked for by a tick of the ambient clock alone is repainted from
// the last one: only the shapes that read the clock are painted and
// tessellated again, and only the scene-graph chunks whose vertices
// changed are uploaded.
// Mouse input passes through to the map surface below. Until a painter is
// installed it draws nothing.
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "app/board/board_frame.hpp"
#include "app/map/host/board_pan_anchor.hpp"

namespace tilora::app {

class HexBoardCanvasView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the map surface")

 public:
  explicit HexBoardCanvasView(QQuickItem* parent = nullptr);

  void setPainter(BoardFramePainter painter) { painter_ = std::move(painter); }
  // Without one, a clock tick paints the whole frame.
  void setRepainter(BoardFrameRepainter repainter) { repainter_ = std::move(repainter); }
  // Asks the inputs at the next draw pass.
  void setInputsProvider(std::function<BoardFrameInputs()> provider) { inputs_ = std::move(provider); }

  // The painted frame's hit shapes through the pan transform, worked out
  // when first asked for after a frame rather than on every frame.
  const std::vector<ProjectedHexHitShape>& cachedHitPolygons() const;
  // True at creation, so the first frame tick after start-up redraws.
  bool lastFrameHadAmbientAnimation() const { return lastFrameHadAmbientAnimation_; }
  // Paints one frame now (the draw pass calls it too); tests read its list.
  const BoardFrame& paintFrame();
  // How many frames were painted so far.
  std::uint64_t paintedFrameCount() const { return paintedFrames_; }
  // A redraw for the board's own reasons (tiles, tweens, settings), as a
  // plain update() is too.
  void requestContentRedraw() {
    contentDirty_ = true;
    update();
  }
  // A redraw for a camera move alone: the built shapes may serve.
  void requestCameraRedraw() {
    cameraOnly_ = true;
    update();
  }
  // A redraw for a tick of the ambient clock alone: nothing but the phases
  // the painters read changed since the last frame.
  void requestClockRedraw() {
    clockTicked_ = true;
    update();
  }
  // The last frame was repainted after a clock tick rather than painted whole.
  bool lastFrameWasRepainted() const { return lastFrameRepainted_; }
  // From the painted list's canvas to the view's.
  const BoardPlaneTransform& panTransform() const { return anchor_.transform(); }
  // The next frame is painted with the current camera and the exact view.
  void settlePan();
  // Times the pause after the last move; a test settles by hand instead.
  QTimer& settleTimer() { return settleTimer_; }
  // The most vertices one scene-graph node holds (batch_chunks.hpp); the
  // soak benchmark sets it past every batch to compare with whole batches.
  static void setChunkLimit(std::size_t vertices);

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  BoardFramePainter painter_;
  BoardFrameRepainter repainter_;
  std::function<BoardFrameInputs()> inputs_;
  BoardFrame frame_;
  // Counts the frames painted, so the draw pass knows a new one from the last.
  std::uint64_t paintedFrames_ = 0;
  mutable std::vector<ProjectedHexHitShape> hitShapes_;
  mutable bool hitShapesStale_ = false;
  BoardPanAnchor anchor_;
  bool settleRequested_ = false;
  bool contentDirty_ = true;
  // Only camera moves asked for a frame since the last one painted.
  bool cameraOnly_ = false;
  // A clock tick asked for a frame since the last one painted.
  bool clockTicked_ = false;
  bool lastFrameRepainted_ = false;
  // The list last tessellated (the previous frame's, to compare with and
  // to repaint from), and whether it is `frame_`'s as drawn.
  BoardDisplayList drawnList_;
  bool drawnIsFrame_ = false;
  // The list in `frame_` is not yet handed to the draw pass.
  bool listIsNew_ = false;
  QTimer settleTimer_;
  bool lastFrameHadAmbientAnimation_ = true;
};

}  // namespace tilora::app
