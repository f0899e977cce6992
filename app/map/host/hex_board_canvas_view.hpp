#pragma once
// The board canvas: a transparent scene-graph item over the map that draws
// the frame painter's display list and keeps the last frame's hit shapes.
// Mouse input passes through to the map surface below. Until a painter is
// installed it draws nothing.
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <functional>

#include "app/map/host/board_display_list.hpp"

namespace tilora::app {

class HexBoardCanvasView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the map surface")

 public:
  explicit HexBoardCanvasView(QQuickItem* parent = nullptr);

  void setPainter(BoardFramePainter painter) { painter_ = std::move(painter); }
  // Asks the inputs at the next draw pass.
  void setInputsProvider(std::function<BoardFrameInputs()> provider) { inputs_ = std::move(provider); }

  const std::vector<ProjectedHexHitShape>& cachedHitPolygons() const { return hitShapes_; }
  // True at creation, so the first frame tick after start-up redraws.
  bool lastFrameHadAmbientAnimation() const { return lastFrameHadAmbientAnimation_; }
  // Paints one frame now (the draw pass calls it too); tests read its list.
  const BoardFrame& paintFrame();

 protected:
  QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

 private:
  BoardFramePainter painter_;
  std::function<BoardFrameInputs()> inputs_;
  BoardFrame frame_;
  // Counts the frames painted, so the draw pass knows a new one from the last.
  std::uint64_t paintedFrames_ = 0;
  std::vector<ProjectedHexHitShape> hitShapes_;
  bool lastFrameHadAmbientAnimation_ = true;
};

}  // namespace tilora::app
