#include "core/base/foreign_text.hpp"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/text.hpp"

namespace tilora::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSpace = 0x20;

// How many scalars are read per character kept: room for emoji sequences
// and a few combining marks, while a megabyte of text costs no more than a
// short one.
constexpr std::size_t kScalarsPerCharacter = 8;
// The largest cluster kept, in UTF-16 units: a family emoji with skin tones
// takes 19 and a subdivision flag 14.
constexpr int32_t kMaxClusterUnits = 32;

enum class Kind { keep, drop, space, replace };

Kind classify(char32_t c) {
  switch (c) {
    case 0x061C:
    case 0x200E:
    case 0x200F:
      return Kind::drop;
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029:
      return Kind::space;
    default:
      break;
  }
  if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return Kind::drop;
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return Kind::replace;
  if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) return Kind::replace;
  return Kind::keep;
}

// The next scalar from `i` on, U+FFFD for each maximal ill-formed subpart.
char32_t nextScalar(std::string_view text, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t length = text.size();
  UChar32 c = 0;
  U8_NEXT(bytes, i, length, c);
  return c < 0 ? kReplacement : static_cast<char32_t>(c);
}

icu::BreakIterator* graphemes() {
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return iterator.get();
}

// Removes white space at the end of a UTF-16 text.
void trimTrailing(icu::UnicodeString& units) {
  while (!units.isEmpty()) {
    const int32_t last = units.moveIndex32(units.length(), -1);
    if (!isWhitespaceOrNewline(static_cast<char32_t>(units.char32At(last)))) return;
    units.truncate(last);
  }
}

std::string foreignToUTF8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::string cleanedForeignText(std::string_view text, std::size_t maxCharacters) {
  if (maxCharacters == 0) return {};
  const std::size_t cap = maxCharacters * kScalarsPerCharacter + kScalarsPerCharacter;
  icu::UnicodeString units;
  std::size_t scalars = 0;
  bool lastWasControlSpace = false;
  std::size_t i = 0;
  while (i < text.size() && scalars < cap) {
    char32_t c = nextScalar(text, i);
    const Kind kind = classify(c);
    if (kind == Kind::drop) continue;
    if (kind == Kind::space) {
      if (lastWasControlSpace) continue;
      c = kSpace;
    } else if (kind == Kind::replace) {
      c = kReplacement;
    }
    lastWasControlSpace = kind == Kind::space;
    if (scalars == 0 && isWhitespaceOrNewline(c)) continue;
    units.append(static_cast<UChar32>(c));
    ++scalars;
  }
  // Past the cap, only whether anything visible follows matters.
  bool cutShort = false;
  while (i < text.size() && !cutShort) {
    const char32_t c = nextScalar(text, i);
    const Kind kind = classify(c);
    cutShort = kind == Kind::replace || (kind == Kind::keep && !isWhitespaceOrNewline(c));
  }
  if (!cutShort) trimTrailing(units);

  // The ends of the clusters that may be kept whole.
  std::vector<int32_t> ends;
  bool oversized = false;
  if (icu::BreakIterator* iterator = graphemes()) {
    iterator->setText(units);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
      // The last cluster before a cap may continue past it: never kept.
      if (cutShort && end == units.length()) break;
      if (end - start > kMaxClusterUnits) {
        oversized = true;
        break;
      }
      ends.push_back(end);
      if (ends.size() > maxCharacters) break;
      start = end;
    }
    // Drop the iterator's reference to `units`, which is about to go away.
    static const icu::UnicodeString kEmpty;
    iterator->setText(kEmpty);
  } else {
    for (int32_t k = 0; k < units.length();) {
      k = units.moveIndex32(k, 1);
      if (cutShort && k == units.length()) break;
      ends.push_back(k);
      if (ends.size() > maxCharacters) break;
    }
  }
  if (!cutShort && !oversized && ends.size() <= maxCharacters) return foreignToUTF8(units);

  const std::size_t kept = std::min(ends.size(), maxCharacters - 1);
  icu::UnicodeString head;
  if (kept > 0) {
    head.setTo(units, 0, ends[kept - 1]);
    trimTrailing(head);
  }
  std::string out = foreignToUTF8(head);
  out += foreignTextEllipsis;
  return out;
}

std::string cleanedForeignMessage(std::string_view text) {
  return cleanedForeignText(text, foreignMessageMaxCharacters);
}

}  // namespace tilora::text
