/*
 * Lets a test walk from a model's root to a named node and read its shape without testing pointers
 * itself. A failed look-up records a non-fatal gtest failure and returns an empty static object,
 * so the reference stays valid and the test body runs on to its other checks.
 */
#pragma once
// Small look-ups over model trees shared by the region model tests.
#include <gtest/gtest.h>

#include <string>

#include "app/region/models/region_model_node.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::region::testing {

inline MyRegionThemePalette sunlitPalette() {
  return MyRegionThemePalette::palette(MyRegionThemeStyle::sunlit, FloatingIslandThemePreset::defaultTheme);
}
inline MyRegionThemePalette tacticalPalette() {
  return MyRegionThemePalette::palette(MyRegionThemeStyle::tactical, FloatingIslandThemePreset::defaultTheme);
}

inline const RegionModelNode& child(const RegionModelNode& node, const std::string& name) {
  const auto* hit = node.find(name);
  if (!hit) {
    ADD_FAILURE() << "no node " << name << " under " << node.name;
    static const RegionModelNode empty;
    return empty;
  }
  return *hit;
}

template <typename Shape>
const Shape& shapeOf(const RegionModelNode& node) {
  static const Shape empty{};
  if (!node.shape || !std::holds_alternative<Shape>(*node.shape)) {
    ADD_FAILURE() << node.name << " has another shape";
    return empty;
  }
  return std::get<Shape>(*node.shape);
}

inline std::size_t countNamedPrefix(const RegionModelNode& node, const std::string& prefix) {
  // rfind from position 0 can match only at the start, so "wall" counts "wall_1" but not
  // "outer_wall".
  std::size_t count = node.name.rfind(prefix, 0) == 0 ? 1 : 0;
  for (const auto& c : node.children) count += countNamedPrefix(c, prefix);
  return count;
}

}  // namespace tilora::region::testing
