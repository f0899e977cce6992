#pragma once
// The drawing surface of the marker, effect, figure and token painters: a
// pen with a state stack (transform, alpha, shadow) that turns each fill,
// stroke and sprite into one vector command in canvas points and hands it
// to a sink. The painters build their shapes as QPainterPaths (pure
// geometry) and never touch a QPainter; the sink is the frame's display
// list, or a recorder in tests.
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QTransform>
#include <array>
#include <optional>
#include <vector>

#include "app/animation/hex_board_animation_engine.hpp"

namespace tilora::app {

enum class PenCap { butt, round };
enum class PenJoin { miter, round };

struct PenStroke {
  double width = 1;
  PenCap cap = PenCap::butt;
  PenJoin join = PenJoin::miter;
  std::vector<double> dash;  // on, off, ...; empty for a solid line
  double dashPhase = 0;
  bool operator==(const PenStroke&) const = default;
};

inline PenStroke solidStroke(double width, PenCap cap = PenCap::butt, PenJoin join = PenJoin::miter) {
  return PenStroke{width, cap, join, {}, 0};
}

// A soft glow under a command (zero offset, blurred by `blur` points).
struct PenShadow {
  double blur = 0;
  BoardColor color;
  bool operator==(const PenShadow&) const = default;
};

struct VectorFill {
  QPainterPath path;  // canvas points
  BoardColor color;   // the state's alpha already applied
  Qt::FillRule rule = Qt::WindingFill;
  std::optional<PenShadow> shadow;
};

struct VectorStroke {
  QPainterPath path;
  BoardColor color;
  PenStroke style;  // width in canvas points
  std::optional<PenShadow> shadow;
};

struct VectorSprite {
  QImage image;
  // Where the image lands in canvas points: the corners of its rectangle
  // after the pen's transform, top-left, top-right, bottom-right,
  // bottom-left. The image's top row is at the first two.
  std::array<QPointF, 4> quad;
  double alpha = 1;
};

class VectorSink {
 public:
  virtual ~VectorSink() = default;
  virtual void fill(VectorFill command) = 0;
  virtual void stroke(VectorStroke command) = 0;
  virtual void sprite(VectorSprite command) = 0;
};

// Keeps every command in order; the painters' tests read it.
class RecordingSink final : public VectorSink {
 public:
  void fill(VectorFill c) override { fills.push_back(c), order.push_back(Kind::fill); }
  void stroke(VectorStroke c) override { strokes.push_back(c), order.push_back(Kind::stroke); }
  void sprite(VectorSprite c) override { sprites.push_back(c), order.push_back(Kind::sprite); }
  bool empty() const { return order.empty(); }
  void clear() { fills.clear(), strokes.clear(), sprites.clear(), order.clear(); }

  enum class Kind { fill, stroke, sprite };
  std::vector<VectorFill> fills;
  std::vector<VectorStroke> strokes;
  std::vector<VectorSprite> sprites;
  std::vector<Kind> order;
};

class VectorPen {
 public:
  explicit VectorPen(VectorSink& sink) : sink_(&sink) {}

  // save/restore bracket the transform, alpha and shadow.
  void save() { stack_.push_back(state_); }
  void restore() {
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
  }
  std::size_t depth() const { return stack_.size(); }

  void translate(double dx, double dy) { state_.transform = QTransform::fromTranslate(dx, dy) * state_.transform; }
  void scale(double sx, double sy) { state_.transform = QTransform::fromScale(sx, sy) * state_.transform; }
  void rotate(double radians);
  const QTransform& transform() const { return state_.transform; }

  void setAlpha(double alpha) { state_.alpha = alpha; }
  double alpha() const { return state_.alpha; }
  void setShadow(double blur, BoardColor color) { state_.shadow = PenShadow{blur, color}; }
  void clearShadow() { state_.shadow.reset(); }

  // Non-zero winding unless told otherwise.
  void fill(const QPainterPath& path, BoardColor color, Qt::FillRule rule = Qt::WindingFill);
  void stroke(const QPainterPath& path, BoardColor color, const PenStroke& style);
  // Draws `image` upright into `rect` (user space, y down).
  void sprite(const QImage& image, const QRectF& rect, double alpha = 1);

  // Path helpers.
  static QPainterPath polygon(const std::vector<QPointF>& points, bool close = true);
  static QPainterPath ellipse(const QRectF& box);
  static QPainterPath circle(QPointF center, double radius);
  static QPainterPath line(QPointF from, QPointF to);

 private:
  struct State {
    QTransform transform;
    double alpha = 1;
    std::optional<PenShadow> shadow;
  };
  BoardColor withAlpha(BoardColor c) const {
    c.alpha *= state_.alpha;
    return c;
  }
  double lineScale() const;

  VectorSink* sink_;
  State state_;
  std::vector<State> stack_;
};

// Colour helpers of the painters.
inline BoardColor rgba(double r, double g, double b, double a = 1) { return BoardColor{r, g, b, a}; }
inline BoardColor hexColor(std::string_view hex, double alpha) {
  return HexBoardAnimationEngine::colorFromHex(hex, alpha);
}

}  // namespace tilora::app
