#pragma once
// The per-frame display list of the board: what the painters draw, in canvas
// points with y growing downwards. Painters append commands (fills, strokes,
// sprites, save/restore of the opacity); the canvas tessellates the list into
// scene-graph geometry. Tests assert on the list rather than on pixels.
//
// Paths are stored flattened: curves and arcs become polylines when they are
// added, so the tessellator only ever sees straight segments.
#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "app/board/badge_sprite.hpp"
#include "app/animation/hex_board_animation_engine.hpp"
#include "core/clientmodels/board_gesture.hpp"

namespace tilora::app {

struct BoardRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  BoardRect insetBy(double dx, double dy) const { return {x + dx, y + dy, width - 2 * dx, height - 2 * dy}; }
  bool contains(HexPoint2D p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  bool operator==(const BoardRect&) const = default;
};

struct BoardSubpathView;

// A subpath as a value of its own (dash pieces, test fixtures).
struct BoardSubpath {
  std::vector<HexPoint2D> points{};
  bool closed = false;
  bool operator==(const BoardSubpath&) const = default;
  operator BoardSubpathView() const;
};

// A subpath of a path: its points lie in the path's own store.
struct BoardSubpathView {
  std::span<const HexPoint2D> points{};
  bool closed = false;
};

inline BoardSubpath::operator BoardSubpathView() const { return {points, closed}; }

// Paths keep all their points in one store, with small shapes (a hexagon,
// a wall quad) held inline: a frame adds tens of thousands of them, and a
// heap block each showed up first in profiles. Six inline points keep a
// command small enough to move cheaply.
class BoardPath {
  struct Span {
    std::uint32_t start = 0;
    std::uint32_t count = 0;
    bool closed = false;
    bool operator==(const Span&) const = default;
  };

 public:
  // The subpaths in order, as views into the path.
  class Subpaths {
   public:
    class iterator {
     public:
      using value_type = BoardSubpathView;
      using difference_type = std::ptrdiff_t;
      iterator() = default;
      iterator(const BoardPath* path, std::size_t index) : path_(path), index_(index) {}
      BoardSubpathView operator*() const { return path_->subpathAt(index_); }
      iterator& operator++() {
        ++index_;
        return *this;
      }
      iterator operator++(int) {
        iterator old = *this;
        ++index_;
        return old;
      }
      bool operator==(const iterator& other) const { return index_ == other.index_; }

     private:
      const BoardPath* path_ = nullptr;
      std::size_t index_ = 0;
    };
    explicit Subpaths(const BoardPath& path) : path_(&path) {}
    std::size_t size() const { return path_->spans_.size(); }
    bool empty() const { return path_->spans_.empty(); }
    BoardSubpathView operator[](std::size_t i) const { return path_->subpathAt(i); }
    BoardSubpathView front() const { return path_->subpathAt(0); }
    BoardSubpathView back() const { return path_->subpathAt(size() - 1); }
    iterator begin() const { return {path_, 0}; }
    iterator end() const { return {path_, size()}; }

   private:
    const BoardPath* path_;
  };

  void moveTo(HexPoint2D p);
  // Starts a subpath at `p` when there is none.
  void lineTo(HexPoint2D p);
  void quadTo(HexPoint2D control, HexPoint2D end);
  void cubicTo(HexPoint2D control1, HexPoint2D control2, HexPoint2D end);
  // Angles in radians, measured with y downwards (so growing angles turn
  // clockwise on screen). Continues the current subpath with a line to the
  // arc's start, as a drawing context does.
  void addArc(HexPoint2D center, double radius, double startAngle, double endAngle, bool clockwise);
  void closeSubpath();
  // One open two-point subpath: a move to `from` and a line to `to`.
  void addLine(HexPoint2D from, HexPoint2D to);
  void reserve(std::size_t subpathCount) { spans_.reserve(subpathCount); }
  // One closed subpath through the points; nothing for an empty list.
  void addPolygon(std::span<const HexPoint2D> points);
  void addPolygon(std::initializer_list<HexPoint2D> points) { addPolygon(std::span(points.begin(), points.size())); }
  void addEllipse(HexPoint2D center, double radiusX, double radiusY);
  void addCircle(HexPoint2D center, double radius) { addEllipse(center, radius, radius); }
  void addRect(const BoardRect& rect);
  void addRoundedRect(const BoardRect& rect, double cornerRadius);

  Subpaths subpaths() const { return Subpaths(*this); }
  std::size_t pointCount() const { return points_.size(); }
  bool isEmpty() const { return spans_.empty(); }
  bool operator==(const BoardPath& other) const {
    return spans_.size() == other.spans_.size() && points_.size() == other.points_.size() &&
           std::equal(spans_.begin(), spans_.end(), other.spans_.begin()) &&
           std::equal(points_.begin(), points_.end(), other.points_.begin());
  }

 private:
  HexPoint2D current() const;
  BoardSubpathView subpathAt(std::size_t i) const {
    const Span& s = spans_[i];
    return {std::span<const HexPoint2D>(points_.data() + s.start, s.count), s.closed};
  }
  boost::container::small_vector<HexPoint2D, 6> points_;
  boost::container::small_vector<Span, 2> spans_;
};

enum class FillRule { nonZero, evenOdd };
enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct GradientStop {
  double location = 0;
  BoardColor color{};
  bool operator==(const GradientStop&) const = default;
};

struct LinearGradient {
  HexPoint2D start{};
  HexPoint2D end{};
  std::vector<GradientStop> stops{};
  bool operator==(const LinearGradient&) const = default;
};

// Circles of radius 0 at the centre out to `radius`.
struct RadialGradient {
  HexPoint2D center{};
  double radius = 0;
  std::vector<GradientStop> stops{};
  bool operator==(const RadialGradient&) const = default;
};

using FillPaint = std::variant<BoardColor, LinearGradient, RadialGradient>;

// The colour of a gradient at a location 0...1 (clamped), linear between stops.
BoardColor gradientColorAt(const std::vector<GradientStop>& stops, double location);

struct StrokeStyle {
  BoardColor color{};
  double width = 1;
  // On and off lengths in points; empty for a solid line.
  std::vector<double> dashes{};
  double dashPhase = 0;
  LineCap cap = LineCap::butt;
  LineJoin join = LineJoin::miter;
  double miterLimit = 10;
  bool operator==(const StrokeStyle&) const = default;
};

struct FillCommand {
  BoardPath path{};
  FillPaint paint{};
  FillRule rule = FillRule::nonZero;
};

struct StrokeCommand {
  BoardPath path{};
  StrokeStyle style{};
};

struct SpriteCommand {
  BadgeSprite sprite{};
  BoardRect rect{};
  double opacity = 1;
};

// Opens a group whose drawing is multiplied by `alpha`.
struct SaveCommand {
  double alpha = 1;
};

struct RestoreCommand {};

using DisplayCommand = std::variant<FillCommand, StrokeCommand, SpriteCommand, SaveCommand, RestoreCommand>;

// Commands a list took over from the one before it, unchanged: `count` of
// them from `begin` on, which were there from `from` on.
struct KeptCommandRun {
  std::size_t begin = 0;
  std::size_t from = 0;
  std::size_t count = 0;
  bool operator==(const KeptCommandRun&) const = default;
};

class BoardDisplayList {
 public:
  void save(double alpha = 1);
  // A restore without a save is ignored.
  void restore();
  void fill(BoardPath path, FillPaint paint, FillRule rule = FillRule::nonZero);
  void fillPolygon(std::span<const HexPoint2D> points, FillPaint paint);
  void fillPolygon(std::initializer_list<HexPoint2D> points, FillPaint paint) {
    fillPolygon(std::span(points.begin(), points.size()), std::move(paint));
  }
  void stroke(BoardPath path, StrokeStyle style);
  void strokePolygon(std::span<const HexPoint2D> points, StrokeStyle style);
  void strokePolygon(std::initializer_list<HexPoint2D> points, StrokeStyle style) {
    strokePolygon(std::span(points.begin(), points.size()), std::move(style));
  }
  void strokeLine(HexPoint2D from, HexPoint2D to, StrokeStyle style);
  // Draws an image into `rect` (upright: y down, as the canvas is).
  void drawSprite(const BadgeSprite& sprite, BoardRect rect, double opacity = 1);

  const std::vector<DisplayCommand>& commands() const { return commands_; }
  std::size_t size() const { return commands_.size(); }
  // Moves `count` commands of `other` from `from` on to the end of this list
  // (a run a repainted frame takes over unchanged); they stay in `other` as
  // emptied commands, so its indices hold.
  void takeFrom(BoardDisplayList& other, std::size_t from, std::size_t count);
  // Moves all of `other`'s commands over this list's from `at` on (as many
  // as `other` holds, which must fit; both runs balance their saves).
  void replace(std::size_t at, BoardDisplayList& other);
  // Drops the commands from `count` on.
  void truncate(std::size_t count);
  int openSaves() const { return depth_; }
  void clear();
  void reserve(std::size_t count) { commands_.reserve(count); }

 private:
  std::vector<DisplayCommand> commands_;
  int depth_ = 0;
};

// Opens a save on construction and closes it on every path out.
class ScopedBoardSave {
 public:
  explicit ScopedBoardSave(BoardDisplayList& list, double alpha = 1) : list_(list) { list_.save(alpha); }
  ~ScopedBoardSave() { list_.restore(); }
  ScopedBoardSave(const ScopedBoardSave&) = delete;
  ScopedBoardSave& operator=(const ScopedBoardSave&) = delete;

 private:
  BoardDisplayList& list_;
};

}  // namespace tilora::app
