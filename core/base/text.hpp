#pragma once
// Unicode-correct text operations on UTF-8 strings, backed by ICU.
//
// Every function takes and returns UTF-8. Invalid UTF-8 input is handled
// leniently: each maximal malformed subsequence is treated as one U+FFFD (the
// Unicode "maximal subpart" practice), and texts
// returned are always well-formed. All functions are safe to call from several
// threads at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tilora::text {

// True for the characters that the trimming functions strip: Unicode white
// space (general category Zs, Zl, Zp), U+0009...U+000D and U+0085 (NEL).
// U+00A0, U+2003, U+3000, U+2028 and U+2029 qualify; U+200B ZERO WIDTH SPACE
// and U+FEFF (both Cf) do not.
bool isWhitespaceOrNewline(char32_t scalar);

// Removes leading and trailing white space and line breaks (full Unicode set),
// scalar by scalar like `trimmingCharacters(in: .whitespacesAndNewlines)`.
std::string trimmed(std::string_view text);

// Number of user-perceived characters (extended grapheme clusters):
// "e\u0301" counts 1, "\u2764\uFE0F" counts 1, a family emoji counts 1, a
// flag counts 1, "\r\n" counts 1.
std::size_t characterCount(std::string_view text);

// The first `count` user-perceived characters (whole grapheme clusters); the
// whole text when it has fewer.
std::string prefixCharacters(std::string_view text, std::size_t count);

// Full, locale-independent (root locale) case mapping: "ß" upper-cases to
// "SS", "İ" lower-cases to "i\u0307". The only context used is the
// language-independent Final_Sigma rule ("ΟΔΟΣ" lower-cases to "οδος").
std::string uppercased(std::string_view text);
std::string lowercased(std::string_view text);

// Canonical, case-insensitive equality (Unicode canonical caseless match,
// NFD(fold(NFD(x)))): "Straße" equals "STRASSE" and a precomposed "é" equals
// "e" + combining acute. Uses default (non-Turkic) folding: "İ" != "i".
bool caseInsensitiveEquals(std::string_view a, std::string_view b);

// Canonical equivalence without case folding (NFC forms compared).
bool canonicallyEquals(std::string_view a, std::string_view b);

// Locale-aware ordering for lists shown to the player (root collation,
// tertiary strength): "a" < "A" < "b" < "B", "e" < "é" < "f". Canonically
// equivalent texts compare equal, as do texts that differ only in completely
// ignorable characters. Digits are not compared numerically. Returns -1, 0
// or 1.
int localizedCompare(std::string_view a, std::string_view b);

// Case- and accent-insensitive containment used by search fields:
// does `haystack` contain `needle` ignoring case and diacritics? Matching is
// done at primary collation strength (root locale), so width variants and
// expansions also match ("ss" is found in "Straße", "lodz" in "Łódź"); a
// canonical caseless substring also always counts. An empty needle is
// contained in every text.
bool localizedContains(std::string_view haystack, std::string_view needle);

// Splits a UTF-8 string into Unicode scalar values and back. `fromScalars`
// writes U+FFFD for values that are not scalars (surrogates, > U+10FFFF).
std::u32string toScalars(std::string_view text);
std::string fromScalars(std::u32string_view scalars);

// Whether the text is well-formed UTF-8 (no overlong forms, surrogates or
// values above U+10FFFF).
bool isValidUTF8(std::string_view text);

// The pieces between the separators, empty pieces dropped: "a,,b" by ","
// gives "a" and "b", and a text without a piece gives none. `split` cuts at
// every occurrence of the whole separator, `splitAtAny` at each of the
// characters. Byte-wise, so separators are ASCII; the pieces view `text`.
std::vector<std::string_view> split(std::string_view text, std::string_view separator);
std::vector<std::string_view> splitAtAny(std::string_view text, std::string_view characters);

}  // namespace tilora::text
