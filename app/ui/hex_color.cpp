// Colour text parsing; see hex_color.hpp.
#include "app/ui/hex_color.hpp"

#include <QTextBoundaryFinder>
#include <cstdint>

namespace tilora::app {
namespace {

// Marks are kept so that an accent stored as its own combining character stays with its letter
// when the end is trimmed.
bool isKept(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Works on UTF-16 code units; a surrogate pair is kept or dropped whole.
QString trimToLettersAndDigits(const QString& text) {
  auto keptAt = [&](qsizetype i) {
    const QChar c = text.at(i);
    if (c.isSurrogate()) {
      const qsizetype hi = c.isHighSurrogate() ? i : i - 1;
      // A half at the text's edge with no partner is dropped, which also keeps the two reads below
      // within bounds.
      if (hi < 0 || hi + 1 >= text.size()) return false;
      const char32_t code = QChar::surrogateToUcs4(text.at(hi), text.at(hi + 1));
      return QChar::isLetterOrNumber(code) || QChar::isMark(code);
    }
    return isKept(c);
  };
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && !keptAt(begin)) ++begin;
  while (end > begin && !keptAt(end - 1)) --end;
  return text.mid(begin, end - begin);
}

qsizetype graphemeCount(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() != -1) ++count;
  return text.isEmpty() ? 0 : count;
}

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

// Reads digits up to the first character that is not one, so "12345G" gives 0x12345 and text that
// starts with no hex digit gives 0.
std::uint64_t scanHexPrefix(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  if (i + 1 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) i += 2;
  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = hexDigit(text.at(i));
    if (digit < 0) break;
    // With any of the top four bits set, the next shift would lose them. It takes more than 16
    // digits to get here, a length parseHexColor answers with its default colour.
    if (value > (UINT64_MAX >> 4)) return UINT64_MAX;  // saturate like the platform scanner
    value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

// Length alone picks the form, so "GGGGGG" comes out opaque black and not the default cyan: six
// characters, value 0.
Rgba8 parseHexColor(const QString& text) {
  const QString trimmed = trimToLettersAndDigits(text);
  const std::uint64_t v = scanHexPrefix(trimmed);
  auto byte = [&](int shift) { return static_cast<int>((v >> shift) & 0xFF); };
  switch (graphemeCount(trimmed)) {
    case 8:
      return {byte(16), byte(8), byte(0), byte(24)};
    case 6:
      return {byte(16), byte(8), byte(0), 255};
    case 3:
      // Times 17 doubles the digit: "F80" gives 15, 8 and 0, hence 255, 136 and 0, the same as
      // "FF8800".
      return {static_cast<int>((v >> 8) & 0xF) * 17, static_cast<int>((v >> 4) & 0xF) * 17,
              static_cast<int>(v & 0xF) * 17, 255};
    default:
      return {0, 229, 255, 255};
  }
}

QColor colorFromHex(const QString& text) {
  const Rgba8 c = parseHexColor(text);
  return QColor::fromRgbF(c.red / 255.0f, c.green / 255.0f, c.blue / 255.0f, c.alpha / 255.0f);
}

}  // namespace tilora::app
