// SVG path data to painter paths; see symbol_paths.hpp.
#include "app/ui/symbol_paths.hpp"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "app/ui/shapes.hpp"

namespace tilora::app {
namespace {

// Turns SVG path data into a QPainterPath and keeps one parsed path per symbol name. The tokenizer
// walks the string with a single cursor; parseSvgPathData pulls a command and then its numbers
// from it, tracking the current point and the start of the subpath. Arcs go through appendArc,
// which adds line pieces and leaves it to the parser to advance the current point.
// symbolPainterPath looks up the data by name and caches the result behind a mutex. The tokenizer
// only references its string, so the string must outlive it.
class PathTokens {
 public:
  explicit PathTokens(const QString& data) : s_(data) {}

  void skipSeparators() {
    while (i_ < s_.size() && (s_[i_].isSpace() || s_[i_] == u',')) ++i_;
  }
  bool atEnd() {
    skipSeparators();
    return i_ >= s_.size();
  }
  std::optional<QChar> command() {
    skipSeparators();
    // e and E belong to number exponents, so they are not accepted as commands.
    if (i_ < s_.size() && s_[i_].isLetter() && s_[i_] != u'e' && s_[i_] != u'E') return s_[i_++];
    return std::nullopt;
  }
  bool nextIsNumber() {
    skipSeparators();
    if (i_ >= s_.size()) return false;
    const QChar c = s_[i_];
    return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
  }
  // Reads one number without needing a separator after it: a second dot or a sign ends it, so
  // "1.5.5-2" gives 1.5, .5 and -2. With no digits the cursor goes back to where the number began.
  std::optional<double> number() {
    skipSeparators();
    const qsizetype start = i_;
    if (i_ < s_.size() && (s_[i_] == u'-' || s_[i_] == u'+')) ++i_;
    bool dot = false, digits = false;
    while (i_ < s_.size() && (s_[i_].isDigit() || (!dot && s_[i_] == u'.'))) {
      if (s_[i_] == u'.') dot = true; else digits = true;
      ++i_;
    }
    if (digits && i_ < s_.size() && (s_[i_] == u'e' || s_[i_] == u'E')) {
      ++i_;
      if (i_ < s_.size() && (s_[i_] == u'-' || s_[i_] == u'+')) ++i_;
      while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
    }
    if (!digits) {
      i_ = start;
      return std::nullopt;
    }
    bool ok = false;
    const double v = s_.mid(start, i_ - start).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
  }

 private:
  const QString& s_;
  qsizetype i_ = 0;
};

// The elliptical arc of SVG from the current point to `to`, as line pieces
// fine enough for a 3× raster.
void appendArc(QPainterPath& path, QPointF from, double rx, double ry, double rotationDeg, bool largeArc, bool sweep,
               QPointF to) {
  if (from == to) return;
  rx = std::abs(rx);
  ry = std::abs(ry);
  // A zero radius has no ellipse, and the divisions below need both radii nonzero, so the arc
  // becomes a straight line.
  if (rx == 0 || ry == 0) {
    path.lineTo(to);
    return;
  }
  const double phi = rotationDeg * std::numbers::pi / 180;
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
  const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
  const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Radii too small to span the two points grow by a common factor until they just reach. From
  // (0,0) to (10,0) with both radii 3, lambda is 25/9, so both become 5.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // After such growth num is about zero and rounding can make it negative; the max keeps the
  // square root real.
  double coef = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
  // Two centres fit the same ends and radii, and the flags choose one. From (10,0) to (0,10) with
  // radii 10, sweep alone gives centre (0,0); equal flags give (10,10).
  if (largeArc == sweep) coef = -coef;
  const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // atan2 gives the turn within half a circle either way, so a full turn is added or removed where
  // its sign disagrees with the sweep flag.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  // One piece per 7.5 degrees at most, and at least four: a quarter circle takes about 12.
  const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 24))));
  for (int k = 1; k <= steps; ++k) {
    const double t = theta1 + delta * k / steps;
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    // The last piece ends on the exact target, so rounding leaves no gap before the next segment.
    path.lineTo(k == steps ? to : QPointF(cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy));
  }
}

}  // namespace

QPainterPath parseSvgPathData(const QString& data) {
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  PathTokens tokens(data);
  QPointF current, subpathStart;
  QChar cmd;
  while (!tokens.atEnd()) {
    if (auto c = tokens.command()) {
      cmd = *c;
    } else if (cmd.isNull() || !tokens.nextIsNumber()) {
      break;  // data that is neither a command nor a number
    }
    const bool rel = cmd.isLower();
    const QChar op = cmd.toUpper();
    // A copy taken before current moves: C and Q set current first and still resolve their control
    // points against the old position.
    const QPointF base = rel ? current : QPointF();
    auto pt = [&](double x, double y) { return QPointF(x, y) + base; };
    bool ok = true;
    auto take = [&](int n, double* out) {
      for (int k = 0; k < n; ++k) {
        auto v = tokens.number();
        if (!v) return ok = false;
        out[k] = *v;
      }
      return true;
    };
    double v[7];
    if (op == u'Z') {
      path.closeSubpath();
      current = subpathStart;
      continue;
    } else if (op == u'M') {
      if (!take(2, v)) break;
      current = subpathStart = pt(v[0], v[1]);
      path.moveTo(current);
      // Numbers without a new command reuse cmd, so "m 1 1 2 2" moves to (1,1) and draws a line to
      // (3,3).
      cmd = rel ? QChar(u'l') : QChar(u'L');  // further pairs are lines
    } else if (op == u'L') {
      if (!take(2, v)) break;
      current = pt(v[0], v[1]);
      path.lineTo(current);
    } else if (op == u'H') {
      if (!take(1, v)) break;
      current = QPointF(rel ? current.x() + v[0] : v[0], current.y());
      path.lineTo(current);
    } else if (op == u'V') {
      if (!take(1, v)) break;
      current = QPointF(current.x(), rel ? current.y() + v[0] : v[0]);
      path.lineTo(current);
    } else if (op == u'C') {
      if (!take(6, v)) break;
      current = pt(v[4], v[5]);
      path.cubicTo(pt(v[0], v[1]), pt(v[2], v[3]), current);
    } else if (op == u'Q') {
      if (!take(4, v)) break;
      current = pt(v[2], v[3]);
      path.quadTo(pt(v[0], v[1]), current);
    } else if (op == u'A') {
      if (!take(7, v)) break;
      const QPointF to = pt(v[5], v[6]);
      appendArc(path, current, v[0], v[1], v[2], v[3] != 0, v[4] != 0, to);
      current = to;
    } else {
      break;  // a command we do not draw
    }
    if (!ok) break;
  }
  return path;
}

QPainterPath symbolPainterPath(const QString& name) {
  static QMutex mutex;
  static QHash<QString, QPainterPath> cache;
  // Held during parsing too, so threads asking for the same new name parse it once. The returned
  // copy is made before the lock is released.
  QMutexLocker lock(&mutex);
  if (auto it = cache.constFind(name); it != cache.constEnd()) return *it;
  QPainterPath path = parseSvgPathData(symbolPathData(name));
  cache.insert(name, path);
  return path;
}

}  // namespace tilora::app
