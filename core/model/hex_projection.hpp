#pragma once
// Hex sizes of the grid laid over the map. The projection itself (cell centres,
// outlines, position to cell, the global grid) is on `HexCoordinate`.
#include <cstdint>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora {

enum class HexGridScalePreset { canonical, micro, standard, macro };

template <>
struct EnumTraits<HexGridScalePreset> {
  static constexpr std::string_view typeName = "HexGridScalePreset";
  static constexpr RawValueCase<HexGridScalePreset> cases[] = {
      {HexGridScalePreset::canonical, "canonical"},
      {HexGridScalePreset::micro, "micro"},
      {HexGridScalePreset::standard, "standard"},
      {HexGridScalePreset::macro, "macro"},
  };
};

// The raw value.
std::string_view id(HexGridScalePreset preset);
// Distance from a cell's centre to each corner; the flat-to-flat width is
// sqrt(3) times it.
double circumradiusMeters(HexGridScalePreset preset);
std::string_view displayName(HexGridScalePreset preset);
std::string_view description(HexGridScalePreset preset);

// How a stack of power is drawn: the number of raised tiers and the height
// factor, which grows linearly to 5 and then flattens.
struct HexVisualTiers {
  std::int64_t tiers = 1;
  double heightFactor = 1.0;
  bool operator==(const HexVisualTiers&) const = default;
};

}  // namespace tilora
