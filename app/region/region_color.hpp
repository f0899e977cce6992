#pragma once
// Colour texts of the region scene ("#RRGGBB", or eight digits of which the
// first two are ignored) turned into colours. The scene's other parsers (the
// fog's, the faction presets') have their own fallbacks and stay separate.
#include <cstdint>
#include <string_view>

#include "app/region/region_math.hpp"

namespace tilora::app {

struct MyRegionColorHelper {
  MyRegionColorHelper() = delete;

  // Any other length than 6 or 8 (after trimming) gives (0.5, 0.6, 0.7).
  static Rgba color(std::string_view hex, float alpha);

  // Shared by the scene's parsers: the text without the characters that are
  // neither letters nor digits at its ends, and its leading hexadecimal
  // number (0 when it has none; saturating).
  static std::string_view trimmedToAlphanumerics(std::string_view text);
  static std::uint64_t scanHex(std::string_view text);
  // Characters (UTF-8 code points) in a text.
  static std::size_t characterCount(std::string_view text);
};

}  // namespace tilora::app
