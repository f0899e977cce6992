// The pen-to-display-list bridge; see display_list_sink.hpp.
#include "app/board/display_list_sink.hpp"

namespace tilora::app {
namespace {

// Any cap other than round is drawn as butt; joinOf likewise turns any join other than round into
// a miter.
LineCap capOf(PenCap c) { return c == PenCap::round ? LineCap::round : LineCap::butt; }
LineJoin joinOf(PenJoin j) { return j == PenJoin::round ? LineJoin::round : LineJoin::miter; }

// Scales the existing alpha instead of replacing it: alpha 0.5 with factor 0.3 gives 0.15.
BoardColor faded(BoardColor c, double factor) {
  c.alpha *= factor;
  return c;
}

}  // namespace

std::vector<QPointF> toQPoints(const std::vector<HexPoint2D>& points) {
  std::vector<QPointF> out;
  out.reserve(points.size());
  for (const HexPoint2D& p : points) out.push_back(toQPoint(p));
  return out;
}

BoardPath DisplayListSink::toBoardPath(const QPainterPath& path) {
  BoardPath out;
  QPointF start, last;
  int pointsInSubpath = 0;
  // Runs at each move and once after the loop, as the last subpath has no move behind it. The
  // count starts at 0, so the first move closes nothing. QPointF's == is approximate, so an end
  // that nearly meets the start closes too.
  auto finish = [&] {
    if (pointsInSubpath > 2 && last == start) out.closeSubpath();
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        finish();
        start = last = QPointF(e.x, e.y);
        pointsInSubpath = 1;
        out.moveTo({e.x, e.y});
        break;
      case QPainterPath::LineToElement:
        last = QPointF(e.x, e.y);
        // For move A, lines B, C, A the count reaches 4 and the last line is dropped, leaving A,
        // B, C and a close.
        ++pointsInSubpath;
        // The closing segment back to the start is the close itself.
        if (!(last == start && pointsInSubpath > 2 &&
              (i + 1 == path.elementCount() || path.elementAt(i + 1).isMoveTo()))) {
          out.lineTo({e.x, e.y});
        }
        break;
      case QPainterPath::CurveToElement: {
        const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
        out.cubicTo({e.x, e.y}, {c2.x, c2.y}, {end.x, end.y});
        last = QPointF(end.x, end.y);
        pointsInSubpath += 3;
        // Qt stores a cubic as three elements; the two data elements were read above, so they are
        // skipped here.
        i += 2;
        break;
      }
      case QPainterPath::CurveToDataElement: break;
    }
  }
  finish();
  return out;
}

void DisplayListSink::fill(VectorFill c) {
  BoardPath path = toBoardPath(c.path);
  if (c.shadow) {
    // Must precede the fill, which then covers the stroke's inner half: a blur of 8 shows 4
    // outside the outline.
    list_.stroke(path, StrokeStyle{faded(c.shadow->color, 0.3), c.shadow->blur, {}, 0, LineCap::round, LineJoin::round, 10});
  }
  list_.fill(std::move(path), c.color, c.rule == Qt::OddEvenFill ? FillRule::evenOdd : FillRule::nonZero);
}

void DisplayListSink::stroke(VectorStroke c) {
  BoardPath path = toBoardPath(c.path);
  const StrokeStyle style{c.color, c.style.width, c.style.dash, c.style.dashPhase, capOf(c.style.cap),
                          joinOf(c.style.join), 10};
  if (c.shadow) {
    StrokeStyle glow = style;
    glow.color = faded(c.shadow->color, 0.35);
    // Widens by half the blur per side: width 2 with blur 6 gives 8. The dashes stay those of the
    // line.
    glow.width += c.shadow->blur;
    glow.cap = LineCap::round;
    list_.stroke(path, glow);
  }
  list_.stroke(std::move(path), style);
}

void DisplayListSink::sprite(VectorSprite c) {
  // Corners 0 and 2 are taken as top left and bottom right.
  const QRectF r(c.quad[0], c.quad[2]);
  list_.drawSprite(BadgeSprite{c.image, r.size(), 0.5}, BoardRect{r.x(), r.y(), r.width(), r.height()}, c.alpha);
}

}  // namespace tilora::app
