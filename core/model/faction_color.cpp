/*
 * Turns loosely written colour texts into "#RRGGBB" form and RGB components, and decides which
 * colours players and rivals may show. Most operations start from normalizeHex, so differences in
 * case, a missing "#" or surrounding spaces do not affect comparisons. Unusable text becomes the
 * default colour rather than an error. Distances are measured in CIELAB, and distinctColorHex uses
 * them to search the region palette. The palettes are built on first use and shared afterwards.
 */
#include "core/model/faction_color.hpp"

#include <unicode/uchar.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "core/base/random.hpp"
#include "core/base/text.hpp"

namespace tilora {
namespace {

bool isAlphanumeric(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// Strips everything but letters, marks and digits from both ends, so "#",
// spaces and stray punctuation around a colour do not count.
std::string trimToAlphanumerics(std::string_view text) {
  const std::u32string scalars = text::toScalars(text);
  std::size_t begin = 0;
  std::size_t end = scalars.size();
  while (begin < end && !isAlphanumeric(scalars[begin])) ++begin;
  while (end > begin && !isAlphanumeric(scalars[end - 1])) --end;
  // Text without a single alphanumeric scalar leaves both ends at the same position and gives an
  // empty string.
  return text::fromScalars(std::u32string_view(scalars).substr(begin, end - begin));
}

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads an optional 0x prefix and then the longest run of hex digits from
// the start; nothing when no digit can be read.
std::optional<std::uint64_t> scanHexPrefix(std::string_view text) {
  std::size_t pos = 0;
  // The prefix is skipped only when a hex digit follows it. "0xFF" reads as 255, while "0x" alone
  // reads its "0" and stops at the "x".
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigitValue(text[2]) >= 0) {
    pos = 2;
  }
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = hexDigitValue(text[pos]);
    if (digit < 0) break;
    // Above this limit a shift by four bits would lose the top digit. Once saturated, the value
    // stays above the limit, so later digits leave it unchanged. The six characters that
    // rgbComponents passes need at most 24 bits.
    if (value > (UINT64_MAX >> 4)) {
      value = UINT64_MAX;  // Saturate, as the platform scanner does.
    } else {
      value = (value << 4) | static_cast<std::uint64_t>(digit);
    }
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  return value;
}

// Written as normalizeHex writes its result, upper-case with "#", because the comparison is exact.
constexpr std::array<std::string_view, 4> reservedHostileHexes = {"#E63946", "#EF4444", "#DC2626", "#FF0000"};

}  // namespace

FactionColorPreset::FactionColorPreset(std::string id, std::string name, std::string_view hex)
    : id_(std::move(id)), name_(std::move(name)), hex_(text::uppercased(hex)) {
  // The components come from the parsed colour and fall back to the default for an unusable text,
  // while hex_ keeps the given text apart from its case. Palette entries should therefore be full
  // "#RRGGBB" texts.
  const RGBComponents c = rgbComponents(hex);
  r_ = c.r;
  g_ = c.g;
  b_ = c.b;
}

std::string FactionColorPreset::normalizeHex(std::string_view hex) {
  const std::string cleaned = text::uppercased(trimToAlphanumerics(hex));
  // Short and eight-digit forms are not converted: " ff8800" becomes "#FF8800", but "#fff" gives
  // the default colour.
  if (text::characterCount(cleaned) == 6) return "#" + cleaned;
  return std::string(defaultHex);
}

RGBComponents FactionColorPreset::rgbComponents(std::string_view hex) {
  const std::string cleaned = trimToAlphanumerics(hex);
  if (text::characterCount(cleaned) != 6) return defaultComponents;
  const auto value = scanHexPrefix(cleaned);
  if (!value) return defaultComponents;
  // Takes red, green and blue from the high byte down. "#F97316" holds 249, 115 and 22, giving
  // about 0.976, 0.451 and 0.086.
  return {static_cast<double>((*value >> 16) & 0xFF) / 255.0, static_cast<double>((*value >> 8) & 0xFF) / 255.0,
          static_cast<double>(*value & 0xFF) / 255.0};
}

bool FactionColorPreset::isReservedHostileColor(std::string_view hex) {
  const std::string normalized = normalizeHex(hex);
  for (auto reserved : reservedHostileHexes) {
    if (normalized == reserved) return true;
  }
  const RGBComponents c = rgbComponents(normalized);
  // Catches reds near the listed ones. "#F03030", about 0.94, 0.19 and 0.19, is reserved; the
  // palette's "#F97316" escapes by its green of 0.45 and "#EC4899" by its blue of 0.6.
  return c.r > 0.8 && c.g < 0.34 && c.b < 0.38;
}

std::string FactionColorPreset::sanitizedPlayerColorHex(const std::optional<std::string>& hex) {
  if (!hex) return std::string(defaultHex);
  std::string normalized = normalizeHex(*hex);
  if (text::characterCount(normalized) == 7 && !isReservedHostileColor(normalized)) return normalized;
  return std::string(defaultHex);
}

std::optional<std::string> FactionColorPreset::resolvedRivalColorHex(const std::optional<std::string>& ownerColorHex,
                                                                     std::string_view localColorHex, bool isHostile) {
  // Hostility is decided first, so the crimson is used even when the owner has no colour.
  if (isHostile) return std::string(reservedHostileCrimsonHex);
  if (!ownerColorHex) return std::nullopt;
  std::string owner = normalizeHex(*ownerColorHex);
  // Both sides are normalised before they are compared, so "00e5ff" and "#00E5FF" count as the
  // same colour.
  if (isReservedHostileColor(owner) || owner == normalizeHex(localColorHex)) return std::nullopt;
  return owner;
}

namespace {

// A colour in CIELAB: l is lightness, from 0 for black to 100 for white, a runs from green to red
// and b from blue to yellow.
struct Lab {
  double l = 0, a = 0, b = 0;
};

Lab labOf(std::string_view hex) {
  const auto c = FactionColorPreset::rgbComponents(FactionColorPreset::normalizeHex(hex));
  // Undoes the sRGB transfer curve, since the matrix below applies to linear light only.
  const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  // Converts linear RGB to XYZ relative to the D65 white point. The y row already sums to 1, so it
  // needs no divisor.
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  // Uses a cube root, with a straight segment near black where the root would be too steep. For
  // white f(y) is 1, so l is 116 - 16 = 100.
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

double FactionColorPreset::perceptualDistance(std::string_view hexA, std::string_view hexB) {
  const Lab p = labOf(hexA), q = labOf(hexB);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

std::string FactionColorPreset::distinctColorHex(std::string_view hex, std::string_view awayFromHex) {
  const FactionColorPreset* best = nullptr;
  double bestDistance = 0;
  for (const FactionColorPreset& preset : curatedRegionColors()) {
    // Distance from awayFromHex only filters; the distance from hex then ranks what is left. A
    // palette colour passed as hex comes back unchanged if it lies far enough away.
    if (perceptualDistance(preset.hex(), awayFromHex) < distinctFactionColorDistance) continue;
    const double d = perceptualDistance(preset.hex(), hex);
    // The strict comparison keeps the earlier palette entry on a tie, so the palette's order can
    // matter. The pointer stays valid after the loop because the palette is a static vector.
    if (!best || d < bestDistance) best = &preset, bestDistance = d;
  }
  // Every palette colour is far from some other one, so one is always found.
  return best ? best->hex() : std::string(defaultHex);
}

const std::vector<FactionColorPreset>& FactionColorPreset::curatedRegionColors() {
  static const std::vector<FactionColorPreset> presets = {
      {"cyan", "Electric Cyan", "#00E5FF"},     {"sky", "Sky Glacier", "#38BDF8"},
      {"azure", "Cobalt Azure", "#3B82F6"},     {"indigo", "Indigo Dusk", "#6366F1"},
      {"violet", "Royal Violet", "#8B5CF6"},    {"orchid", "Orchid Lavender", "#C084FC"},
      {"magenta", "Magenta Pulse", "#EC4899"},  {"orange", "Solar Amber", "#F97316"},
      {"amber", "Sovereign Gold", "#F59E0B"},   {"sunburst", "Sunburst Yellow", "#FACC15"},
      {"lime", "Lime Meadow", "#84CC16"},       {"emerald", "Emerald", "#10B981"},
      {"teal", "Mint Teal", "#14B8A6"},         {"silver", "Silver Frost", "#CBD5E1"},
  };
  return presets;
}

// Repeats twelve of the fourteen region colours under its own ids and names; indigo and orchid
// have no avatar entry.
const std::vector<FactionColorPreset>& FactionColorPreset::curatedAvatarColorways() {
  static const std::vector<FactionColorPreset> presets = {
      {"avatar-cyan", "Arctic Cyan", "#00E5FF"},         {"avatar-sky", "Sky Glacier", "#38BDF8"},
      {"avatar-cobalt", "Cobalt Vanguard", "#3B82F6"},   {"avatar-violet", "Violet Nova", "#8B5CF6"},
      {"avatar-magenta", "Neon Magenta", "#EC4899"},     {"avatar-orange", "Solar Ember", "#F97316"},
      {"avatar-gold", "Solar Gold", "#F59E0B"},          {"avatar-sunburst", "Sunburst Yellow", "#FACC15"},
      {"avatar-lime", "Lime Meadow", "#84CC16"},         {"avatar-emerald", "Emerald Ranger", "#10B981"},
      {"avatar-teal", "Mint Teal", "#14B8A6"},           {"avatar-silver", "Silver Frost", "#CBD5E1"},
  };
  return presets;
}

}  // namespace tilora

std::size_t std::hash<tilora::FactionColorPreset>::operator()(const tilora::FactionColorPreset& p) const noexcept {
  std::hash<std::string> text;
  std::hash<double> number;
  // Mixes in the same six fields that the defaulted equality compares, so equal presets hash
  // alike. Scrambling after each field makes the order of the fields count.
  std::uint64_t h = text(p.id());
  for (std::uint64_t part : {static_cast<std::uint64_t>(text(p.name())), static_cast<std::uint64_t>(text(p.hex())),
                             static_cast<std::uint64_t>(number(p.r())), static_cast<std::uint64_t>(number(p.g())),
                             static_cast<std::uint64_t>(number(p.b()))}) {
    h = tilora::splitMix64(h ^ part);
  }
  return static_cast<std::size_t>(h);
}
