#include "core/base/text.hpp"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/stsearch.h>
#include <unicode/tblcoll.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace tilora::text {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kMaxScalar = 0x10FFFF;

bool isScalarValue(char32_t c) { return c <= kMaxScalar && (c < 0xD800 || c > 0xDFFF); }

// ---------------------------------------------------------------------------
// UTF-8 decoding and encoding.
//
// Decoding follows the Unicode "substitution of maximal subparts" practice
// (as ICU and WHATWG do): every maximal prefix
// of a well-formed sequence that cannot be completed becomes one U+FFFD, and
// a byte that cannot start any sequence becomes one U+FFFD.

struct Decoded {
  char32_t scalar;
  std::size_t length;  // Bytes consumed, >= 1.
  bool valid;
};

Decoded decodeAt(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) return {b0, 1, true};

  std::size_t trailing = 0;
  char32_t scalar = 0;
  unsigned char lower = 0x80, upper = 0xBF;  // Allowed range of the second byte (Table 3-7).
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    trailing = 1;
    scalar = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    trailing = 2;
    scalar = b0 & 0x0F;
    if (b0 == 0xE0) lower = 0xA0;  // No overlong forms.
    if (b0 == 0xED) upper = 0x9F;  // No surrogates.
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    trailing = 3;
    scalar = b0 & 0x07;
    if (b0 == 0xF0) lower = 0x90;  // No overlong forms.
    if (b0 == 0xF4) upper = 0x8F;  // Nothing above U+10FFFF.
  } else {
    return {kReplacementCharacter, 1, false};
  }

  std::size_t length = 1;
  for (std::size_t k = 0; k < trailing; ++k) {
    if (i + length >= s.size()) return {kReplacementCharacter, length, false};
    const auto b = static_cast<unsigned char>(s[i + length]);
    if (b < lower || b > upper) return {kReplacementCharacter, length, false};
    scalar = (scalar << 6) | (b & 0x3F);
    ++length;
    lower = 0x80;
    upper = 0xBF;
  }
  return {scalar, length, true};
}

void appendUTF8(std::string& out, char32_t c) {
  if (!isScalarValue(c)) c = kReplacementCharacter;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text itself when well-formed, otherwise a copy with every malformed
// sequence replaced by U+FFFD.
std::string repairedUTF8(std::string_view text) {
  if (isValidUTF8(text)) return std::string(text);
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    appendUTF8(out, d.scalar);
    i += d.length;
  }
  return out;
}

icu::UnicodeString toUnicode(std::string_view text) {
  // Capacity hint: UTF-16 never needs more code units than UTF-8 has bytes.
  icu::UnicodeString out(static_cast<int32_t>(std::min<std::size_t>(text.size(), INT32_MAX)), UChar32(0), 0);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    out.append(static_cast<UChar32>(d.scalar));
    i += d.length;
  }
  return out;
}

std::string toUTF8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);  // Unpaired surrogates (never produced here) would become U+FFFD.
  return out;
}

// ---------------------------------------------------------------------------
// Per-thread ICU service objects. BreakIterator, Collator and StringSearch
// keep mutable state, so each thread gets its own; Normalizer2 instances are
// immutable singletons owned by ICU and safe to share.

icu::BreakIterator* graphemeIterator() {
  thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) created.reset();
    return created;
  }();
  return iterator.get();
}

std::unique_ptr<icu::Collator> makeRootCollator(icu::Collator::ECollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !collator) return nullptr;
  collator->setStrength(strength);
  // Canonically equivalent texts (precomposed or not) must collate equally.
  collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

icu::Collator* sortingCollator() {
  thread_local const std::unique_ptr<icu::Collator> collator = makeRootCollator(icu::Collator::TERTIARY);
  return collator.get();
}

icu::RuleBasedCollator* searchCollator() {
  thread_local const std::unique_ptr<icu::Collator> collator = makeRootCollator(icu::Collator::PRIMARY);
  return dynamic_cast<icu::RuleBasedCollator*>(collator.get());
}

const icu::Normalizer2* nfd() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

const icu::Normalizer2* nfc() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
  return U_SUCCESS(status) ? normalizer : nullptr;
}

icu::UnicodeString normalized(const icu::Normalizer2* normalizer, const icu::UnicodeString& text) {
  if (!normalizer) return text;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString out = normalizer->normalize(text, status);
  return U_SUCCESS(status) ? out : text;
}

// Canonical caseless form (Unicode D145): NFD(toCasefold(NFD(X))). The inner
// NFD matters for texts such as "\u03B1\u0345\u0301" whose folding would
// otherwise differ from that of its canonical equivalent U+1FB4.
icu::UnicodeString canonicalCaselessKey(std::string_view text) {
  const icu::Normalizer2* decomposition = nfd();
  icu::UnicodeString key = normalized(decomposition, toUnicode(text));
  key.foldCase(U_FOLD_CASE_DEFAULT);
  return normalized(decomposition, key);
}

using CaseMapping = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

std::string mapCase(std::string_view text, CaseMapping mapping) {
  const icu::UnicodeString source = toUnicode(text);
  std::u16string mapped(static_cast<std::size_t>(source.length()), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  // "" selects the root locale: language-independent mappings only (no
  // Turkish dotless i, no Lithuanian dot handling), whatever the process locale.
  int32_t length = mapping(mapped.data(), static_cast<int32_t>(mapped.size()), source.getBuffer(), source.length(),
                           "", &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {  // Full mappings can lengthen the text ("ß" -> "SS").
    mapped.assign(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    length = mapping(mapped.data(), static_cast<int32_t>(mapped.size()), source.getBuffer(), source.length(), "",
                     &status);
  }
  if (U_FAILURE(status)) return toUTF8(source);
  return toUTF8(icu::UnicodeString(false, mapped.data(), length));
}

// Calls `visit(end)` with the UTF-16 offset at which each extended grapheme
// cluster ends, in order, until `visit` returns false.
template <typename Visit>
void forEachGraphemeEnd(const icu::UnicodeString& text, Visit&& visit) {
  if (text.isEmpty()) return;
  icu::BreakIterator* iterator = graphemeIterator();
  if (!iterator) {  // No break data: fall back to one character per scalar.
    for (int32_t i = 0; i < text.length();) {
      i = text.moveIndex32(i, 1);
      if (!visit(i)) return;
    }
    return;
  }
  iterator->setText(text);
  iterator->first();
  for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next()) {
    if (!visit(end)) break;
  }
  // Drop the iterator's reference to `text`, which is about to go away.
  static const icu::UnicodeString kEmpty;
  iterator->setText(kEmpty);
}

}  // namespace

bool isWhitespaceOrNewline(char32_t scalar) {
  if ((scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85) return true;
  if (scalar > kMaxScalar) return false;
  switch (u_charType(static_cast<UChar32>(scalar))) {
    case U_SPACE_SEPARATOR:      // Zs
    case U_LINE_SEPARATOR:       // Zl
    case U_PARAGRAPH_SEPARATOR:  // Zp
      return true;
    default:
      return false;
  }
}

std::string trimmed(std::string_view text) {
  std::size_t begin = text.size();  // Start of the first kept scalar.
  std::size_t end = 0;              // End of the last kept scalar.
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (!isWhitespaceOrNewline(d.scalar)) {
      if (begin == text.size()) begin = i;
      end = i + d.length;
    }
    i += d.length;
  }
  if (begin >= end) return {};
  return repairedUTF8(text.substr(begin, end - begin));
}

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  forEachGraphemeEnd(toUnicode(text), [&](int32_t) {
    ++count;
    return true;
  });
  return count;
}

std::string prefixCharacters(std::string_view text, std::size_t count) {
  if (count == 0) return {};
  const icu::UnicodeString unicode = toUnicode(text);
  int32_t prefixEnd = 0;
  std::size_t seen = 0;
  forEachGraphemeEnd(unicode, [&](int32_t end) {
    prefixEnd = end;
    return ++seen < count;
  });
  return toUTF8(icu::UnicodeString(unicode, 0, prefixEnd));
}

std::string uppercased(std::string_view text) { return mapCase(text, &u_strToUpper); }

std::string lowercased(std::string_view text) { return mapCase(text, &u_strToLower); }

bool caseInsensitiveEquals(std::string_view a, std::string_view b) {
  if (a == b) return true;
  return canonicalCaselessKey(a) == canonicalCaselessKey(b);
}

bool canonicallyEquals(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const icu::Normalizer2* composition = nfc();
  return normalized(composition, toUnicode(a)) == normalized(composition, toUnicode(b));
}

int localizedCompare(std::string_view a, std::string_view b) {
  const icu::UnicodeString left = toUnicode(a), right = toUnicode(b);
  if (icu::Collator* collator = sortingCollator()) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator->compare(left, right, status);
    if (U_SUCCESS(status)) return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
  }
  const int8_t order = left.compareCodePointOrder(right);  // Fallback without collation data.
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool localizedContains(std::string_view haystack, std::string_view needle) {
  if (needle.empty()) return true;
  if (haystack.empty()) return false;
  // Canonical caseless containment is a subset of the answer and cheap; it
  // also covers needles that the collation search below cannot find: those
  // without any primary weight (only combining marks or ignorable format
  // characters) and those starting inside a grapheme cluster (e.g. with a
  // combining mark), which StringSearch never matches, not even in themselves.
  if (canonicalCaselessKey(haystack).indexOf(canonicalCaselessKey(needle)) >= 0) return true;
  icu::RuleBasedCollator* collator = searchCollator();
  if (!collator) return false;
  const icu::UnicodeString text = toUnicode(haystack), pattern = toUnicode(needle);
  UErrorCode status = U_ZERO_ERROR;
  if (collator->compare(pattern, icu::UnicodeString(), status) == UCOL_EQUAL || U_FAILURE(status)) return false;
  // Primary strength compares base letters only, so case, diacritics and
  // width variants are ignored ("cafe" matches "CAFÉ", "ss" matches "ß",
  // "lodz" matches "Łódź").
  icu::StringSearch search(pattern, text, collator, nullptr, status);
  if (U_FAILURE(status)) return false;
  const int32_t position = search.first(status);
  return U_SUCCESS(status) && position != USEARCH_DONE;
}

std::u32string toScalars(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    out += d.scalar;
    i += d.length;
  }
  return out;
}

std::string fromScalars(std::u32string_view scalars) {
  std::string out;
  out.reserve(scalars.size());
  for (char32_t c : scalars) appendUTF8(out, c);
  return out;
}

bool isValidUTF8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decodeAt(text, i);
    if (!d.valid) return false;
    i += d.length;
  }
  return true;
}

namespace {

// Cuts where `find` points in the rest of the text, skipping the separator.
template <class Find>
std::vector<std::string_view> splitWith(std::string_view text, std::size_t separatorWidth, Find find) {
  std::vector<std::string_view> pieces;
  while (true) {
    const std::size_t at = find(text);
    const std::string_view piece = text.substr(0, at);
    if (!piece.empty()) pieces.push_back(piece);
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + separatorWidth);
  }
  return pieces;
}

}  // namespace

std::vector<std::string_view> split(std::string_view text, std::string_view separator) {
  if (separator.empty()) {
    if (text.empty()) return {};
    return {text};
  }
  return splitWith(text, separator.size(), [separator](std::string_view rest) { return rest.find(separator); });
}

std::vector<std::string_view> splitAtAny(std::string_view text, std::string_view characters) {
  return splitWith(text, 1, [characters](std::string_view rest) { return rest.find_first_of(characters); });
}

}  // namespace tilora::text
