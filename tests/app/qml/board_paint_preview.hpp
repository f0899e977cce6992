#pragma once
// Test scaffolding for the board's window test: a fixture board in one of a
// few scenarios (detail bands, layers, overlays) painted by the real frame
// painter into a board canvas, so the window test can screenshot each.
#include <QQuickItem>
#include <QString>
#include <memory>

#include "app/map/host/hex_board_canvas_view.hpp"
#include "core/engine/game_world_engine.hpp"
#include "tests/app/board/board_paint_fixture.hpp"

class BoardPaintPreview : public QQuickItem {
  Q_OBJECT
  Q_PROPERTY(QString scenario READ scenario WRITE setScenario NOTIFY scenarioChanged)
  Q_PROPERTY(int paintedTiles READ paintedTiles NOTIFY painted)
  Q_PROPERTY(int commandCount READ commandCount NOTIFY painted)

 public:
  explicit BoardPaintPreview(QQuickItem* parent = nullptr);

  QString scenario() const { return scenario_; }
  void setScenario(const QString& scenario);
  int paintedTiles() const { return static_cast<int>(canvas_->cachedHitPolygons().size()); }
  int commandCount() const { return commandCount_; }

 Q_SIGNALS:
  void scenarioChanged();
  void painted();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void build();

  QString scenario_;
  std::unique_ptr<tilora::GameWorldEngine> engine_;
  std::unique_ptr<tilora::app::testing::BoardPaintRig> rig_;
  std::optional<tilora::app::MapCameraProjection> camera_;
  tilora::app::HexBoardCanvasView* canvas_ = nullptr;
  int commandCount_ = 0;
};
