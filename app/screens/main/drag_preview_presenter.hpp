#pragma once
// The read-out of a board drag from one of the player's own tiles: what
// releasing over the hex under the pointer would do (move power, capture,
// attack with the odds, fire a ranged unit, or cancel), and where the pill
// floats so that it stays on screen above the pointer.
#include <QObject>
#include <QPointF>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "app/screens/main/hud_presenter.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

struct DragPreview {
  enum class Kind { cancel, ranged, rival, own, wild };
  Kind kind = Kind::cancel;
  std::string symbol;
  // A palette role name, or a "#RRGGBB" colour.
  std::string accent;
  std::string text;
  // A palette role name, or "white".
  std::string textColor = "white";
  bool operator==(const DragPreview&) const = default;
};

// None when the drag does not start on a tile of the local player. The
// engine is only read: hexes without a stored tile count as no tile.
// `ranged` is the source's direct ranged unit and its targets, if any.
std::optional<DragPreview> dragPreview(const GameWorldEngine& engine, std::optional<HexCoordinate> source,
                                       std::optional<HexCoordinate> target,
                                       const std::optional<DirectRangedSpec>& ranged);

struct DragPillPlacement {
  double maxWidth = 160;
  QPointF centre;
  bool operator==(const DragPillPlacement&) const = default;
};
// In the screen's points, from its size and the pointer.
DragPillPlacement dragPillPlacement(double width, double height, QPointF pointer);

class DragPreviewPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY changed)
  Q_PROPERTY(bool isCancel READ isCancel NOTIFY changed)
  Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
  Q_PROPERTY(QString accent READ accent NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(QString textColor READ textColor NOTIFY changed)
  Q_PROPERTY(QPointF pointer READ pointer NOTIFY changed)

 public:
  explicit DragPreviewPresenter(QObject* parent = nullptr);

  bool shown() const { return preview_.has_value(); }
  bool isCancel() const { return preview_ && preview_->kind == DragPreview::Kind::cancel; }
  QString symbol() const { return preview_ ? QString::fromStdString(preview_->symbol) : QString(); }
  QString accent() const { return preview_ ? QString::fromStdString(preview_->accent) : QString(); }
  QString text() const { return preview_ ? QString::fromStdString(preview_->text) : QString(); }
  QString textColor() const { return preview_ ? QString::fromStdString(preview_->textColor) : QString(); }
  QPointF pointer() const { return pointer_; }

  // {maxWidth, x, y}: the width limit and the pill's centre.
  Q_INVOKABLE QVariantMap placement(double width, double height) const;

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  std::optional<DragPreview> preview_;
  QPointF pointer_;
};

}  // namespace tilora::app
