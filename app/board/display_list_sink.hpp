#pragma once
// Hands the vector pen's commands to the frame's display list, and converts
// between the display list's points and the pen's. The list has no blurred
// shadows: a glow is laid under its command as a wider, fainter stroke.
#include <QPointF>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "app/board/vector_pen.hpp"

namespace tilora::app {

class DisplayListSink final : public VectorSink {
 public:
  explicit DisplayListSink(BoardDisplayList& list) : list_(list) {}
  void fill(VectorFill command) override;
  void stroke(VectorStroke command) override;
  void sprite(VectorSprite command) override;

  // Curves are handed on as curves; the list flattens them. A subpath that
  // ends where it started is closed.
  static BoardPath toBoardPath(const QPainterPath& path);

 private:
  BoardDisplayList& list_;
};

inline QPointF toQPoint(HexPoint2D p) { return {p.x, p.y}; }
inline HexPoint2D toHexPoint(QPointF p) { return {p.x(), p.y()}; }
std::vector<QPointF> toQPoints(const std::vector<HexPoint2D>& points);

}  // namespace tilora::app
