#pragma once
// Renderer-independent state of direct commands on the hex board (which tile
// is inspected or armed, drags, ranged aiming, quick pour, map pans) and the
// plane geometry of the board's hit tests.
#include <optional>
#include <variant>
#include <vector>

#include "core/model/hex_coordinate.hpp"

namespace tilora {

// A point of the board plane, in the caller's board or screen space.
struct HexPoint2D {
  double x = 0;
  double y = 0;
  bool operator==(const HexPoint2D&) const = default;
};

namespace hexGestureCorePhase {
struct Idle {
  bool operator==(const Idle&) const = default;
};
struct Inspecting {
  HexCoordinate coordinate;
  bool operator==(const Inspecting&) const = default;
};
struct CommandReady {
  HexCoordinate source;
  bool operator==(const CommandReady&) const = default;
};
// `target` is the tile under the pointer, when there is one.
struct SlingshotDrag {
  HexCoordinate source;
  std::optional<HexCoordinate> target;
  HexPoint2D point;
  bool operator==(const SlingshotDrag&) const = default;
};
struct RangedTargeting {
  HexCoordinate source;
  bool operator==(const RangedTargeting&) const = default;
};
struct QuickPour {
  bool operator==(const QuickPour&) const = default;
};
struct MapPanning {
  bool operator==(const MapPanning&) const = default;
};
}  // namespace hexGestureCorePhase

using HexGestureCorePhase =
    std::variant<hexGestureCorePhase::Idle, hexGestureCorePhase::Inspecting, hexGestureCorePhase::CommandReady,
                 hexGestureCorePhase::SlingshotDrag, hexGestureCorePhase::RangedTargeting,
                 hexGestureCorePhase::QuickPour, hexGestureCorePhase::MapPanning>;

// Every operation is total: one that does not apply to the current phase
// leaves the record as it is (or clears only what it documents).
struct DirectCommandStateCore {
  HexGestureCorePhase phase;
  // Outlives a ranged-targeting phase (for example during a pan).
  std::optional<HexCoordinate> rangedTargetingSource;
  // Where a map pan returns to.
  std::optional<HexGestureCorePhase> phaseBeforePan;

  explicit DirectCommandStateCore(HexGestureCorePhase initialPhase = hexGestureCorePhase::Idle{});

  bool isMapScrollLocked() const;
  bool isQuickPourActive() const;
  bool isRangedTargetingActive() const { return rangedTargetingSource.has_value(); }
  // The source of commandReady or slingshotDrag only.
  std::optional<HexCoordinate> commandSourceCoordinate() const;
  // The tile of inspecting, or the source of commandReady, slingshotDrag or
  // rangedTargeting.
  std::optional<HexCoordinate> activeCoordinate() const;

  void enterInspecting(HexCoordinate tile);
  void enterCommandReady(HexCoordinate source);
  // Returns whether quick pour is active afterwards.
  bool toggleQuickPour(bool hasReserveLR);
  void exitQuickPour();
  void enterRangedTargeting(HexCoordinate source);
  void exitRangedTargeting(bool canCommandSource);
  // Brings the core in line with a ranged source held outside it; a source
  // that arrives during a pan takes effect when the pan ends.
  void syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand);
  void beginSlingshotDrag(HexCoordinate source, HexPoint2D point);
  void updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D point);
  void endGesture();
  // Never interrupts a slingshot drag.
  void beginMapPan();
  void resetToIdle();
  void setDownToIdle() { resetToIdle(); }

  bool operator==(const DirectCommandStateCore&) const = default;
};

// Polygon helpers over ordered vertex lists; the closing edge from the last
// vertex back to the first is implied.
struct HexPolygon2D {
  HexPolygon2D() = delete;

  // Monotone chain; points on a hull edge are dropped. Starts at the
  // smallest point by (x, y) and runs counter-clockwise with y growing upwards.
  static std::vector<HexPoint2D> convexHull(const std::vector<HexPoint2D>& points);
  // Even-odd rule; fewer than three vertices contain nothing.
  static bool contains(HexPoint2D point, const std::vector<HexPoint2D>& polygon);
  // Infinite for an empty polygon.
  static double distanceToBoundary(HexPoint2D point, const std::vector<HexPoint2D>& polygon);
  // Inside, or within `touchSlop` of the boundary when the slop is positive.
  static bool contains(HexPoint2D point, const std::vector<HexPoint2D>& polygon, double touchSlop);
};

}  // namespace tilora
