/*
 * Filters a display list by command kind, then by colour or shape, keeping paint order. The colour
 * and polygon queries build on the two that pick out fills and strokes. Results are pointers to
 * the list's commands, not copies, so the list must outlive them unchanged.
 */
#pragma once
// Questions tests ask of a display list: the fills and strokes it holds and
// those of a given colour.
#include <cmath>
#include <vector>

#include "app/board/board_display_list.hpp"

namespace tilora::app::testing {

// Each channel is compared by itself, alpha included, so the same tint at another opacity does not
// match.
inline bool closeColor(const BoardColor& a, const BoardColor& b, double tolerance = 1e-9) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

inline std::vector<const FillCommand*> fills(const BoardDisplayList& list) {
  std::vector<const FillCommand*> result;
  for (const auto& c : list.commands()) {
    if (const auto* f = std::get_if<FillCommand>(&c)) result.push_back(f);
  }
  return result;
}

inline std::vector<const StrokeCommand*> strokes(const BoardDisplayList& list) {
  std::vector<const StrokeCommand*> result;
  for (const auto& c : list.commands()) {
    if (const auto* s = std::get_if<StrokeCommand>(&c)) result.push_back(s);
  }
  return result;
}

inline std::vector<const FillCommand*> fillsOf(const BoardDisplayList& list, const BoardColor& color) {
  std::vector<const FillCommand*> result;
  for (const FillCommand* f : fills(list)) {
    // A fill's paint may also be a gradient; those are skipped, even when a stop has this colour.
    if (const auto* solid = std::get_if<BoardColor>(&f->paint); solid && closeColor(*solid, color)) result.push_back(f);
  }
  return result;
}

inline std::vector<const StrokeCommand*> strokesOf(const BoardDisplayList& list, const BoardColor& color) {
  std::vector<const StrokeCommand*> result;
  for (const StrokeCommand* s : strokes(list)) {
    if (closeColor(s->style.color, color)) result.push_back(s);
  }
  return result;
}

// Fills whose path is one polygon of `corners` points.
inline std::size_t polygonFills(const BoardDisplayList& list, std::size_t corners) {
  std::size_t n = 0;
  for (const FillCommand* f : fills(list)) {
    const auto& subs = f->path.subpaths();
    // A ring made of two hexagons has two subpaths and is not counted. Curves are stored
    // flattened, so one with exactly this many points is.
    if (subs.size() == 1 && subs[0].points.size() == corners) ++n;
  }
  return n;
}

}  // namespace tilora::app::testing
