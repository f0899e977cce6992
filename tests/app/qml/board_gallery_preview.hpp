#pragma once
// Test scaffolding for the window test of the board's tokens, markers,
// overlays and effects: a board canvas whose frame is a small board of flat
// hexes with one figure per tile, built by the real painters into the
// display list and drawn by the canvas's scene-graph path.
#include <QString>

#include "app/map/host/hex_board_canvas_view.hpp"

class BoardGalleryPreview : public tilora::app::HexBoardCanvasView {
  Q_OBJECT
  // "tokens", "markers", "overlays", "effects" or "figures".
  Q_PROPERTY(QString scene READ scene WRITE setScene NOTIFY sceneChanged)
  // Display-list commands of the last frame.
  Q_PROPERTY(int commandCount READ commandCount NOTIFY sceneChanged)

 public:
  explicit BoardGalleryPreview(QQuickItem* parent = nullptr);
  QString scene() const { return scene_; }
  void setScene(const QString& scene);
  int commandCount() const { return commandCount_; }

 Q_SIGNALS:
  void sceneChanged();

 private:
  QString scene_;
  int commandCount_ = 0;
};
