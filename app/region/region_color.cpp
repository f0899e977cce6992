// Parsing of the region scene's colour texts.
#include "app/region/region_color.hpp"

#include <limits>

namespace tilora::app {
namespace {

// Bytes of multi-byte characters count as letters, so only ASCII
// punctuation and spaces are trimmed.
bool isAlphanumeric(unsigned char c) {
  return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The result is a view into the caller's text, which must outlive it. "#A1B2C3 " gives "A1B2C3".
std::string_view MyRegionColorHelper::trimmedToAlphanumerics(std::string_view text) {
  while (!text.empty() && !isAlphanumeric(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && !isAlphanumeric(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::uint64_t MyRegionColorHelper::scanHex(std::string_view text) {
  // The prefix goes only when a hex digit follows it; "0xZ" is read from its leading 0 and gives
  // 0.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && hexDigit(text[2]) >= 0)
    text.remove_prefix(2);
  std::uint64_t value = 0;
  for (char c : text) {
    const int d = hexDigit(c);
    if (d < 0) break;
    // Tested before the shift, which would otherwise push the top digit out: sixteen F digits
    // still fit, a seventeenth saturates.
    if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::numeric_limits<std::uint64_t>::max();
    value = (value << 4) | static_cast<std::uint64_t>(d);
  }
  return value;
}

std::size_t MyRegionColorHelper::characterCount(std::string_view text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

Rgba MyRegionColorHelper::color(std::string_view hex, float alpha) {
  const auto trimmed = trimmedToAlphanumerics(hex);
  const auto length = characterCount(trimmed);
  if (length != 6 && length != 8) return {0.5f, 0.6f, 0.7f, alpha};
  const auto value = scanHex(trimmed);
  // The shifts 16, 8 and 0 leave out the top byte of eight digits, so "80FF0000" is pure red.
  // Scanning stops at a non-hex character: "12GGGG" passes the length test and reads as 0x12.
  const auto channel = [&](int shift) { return static_cast<float>((value >> shift) & 0xFF) / 255.0f; };
  return {channel(16), channel(8), channel(0), alpha};
}

}  // namespace tilora::app
