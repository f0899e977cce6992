#pragma once
// Texts that come from the server or from other players, made safe to keep
// and to draw before anything stores or shows them. A hostile peer can send
// a name of any length, directional overrides that reorder the text around
// it on screen, and control characters that draw as glyphs or break lines.
//
// Cleaning, scalar by scalar (malformed UTF-8 reads as U+FFFD):
// - the directional formatting characters (U+202A...U+202E, U+2066...U+2069,
//   U+200E, U+200F, U+061C) are removed, so no foreign text can reorder
//   the text it is shown beside;
// - tab, line feed, vertical tab, form feed, carriage return, U+0085 and the
//   line and paragraph separators become one space (a run of them one space
//   only), so a foreign text stays on its line;
// - every other control character (U+0000...U+001F, U+007F...U+009F) and
//   every noncharacter (U+FDD0...U+FDEF, U+xxFFFE, U+xxFFFF) becomes U+FFFD;
// - white space at both ends is trimmed.
// Then the text is bounded: when it holds more than `maxCharacters`
// user-perceived characters (extended grapheme clusters, ICU), it is cut at
// a cluster boundary to `maxCharacters` - 1 of them followed by "…", so the
// result never holds more than `maxCharacters` characters and never splits a
// surrogate pair, an emoji sequence or a letter from its combining marks.
// A cluster is also limited in size: an oversized one (hundreds of stacked
// marks) ends the text there, with the ellipsis. Memory and the Unicode
// work depend on `maxCharacters` only; past that, the rest of a long input is
// only scanned for anything visible.
#include <cstddef>
#include <string>
#include <string_view>

namespace tilora::text {

// The mark a cut text ends with.
inline constexpr std::string_view foreignTextEllipsis = "\u2026";

// The most characters kept of one message from the server or another player
// (an event's line, a status text, a server's error reply).
inline constexpr std::size_t foreignMessageMaxCharacters = 280;

// The cleaned and bounded text (see above); empty for `maxCharacters` 0.
std::string cleanedForeignText(std::string_view text, std::size_t maxCharacters);

// A message from the server or another player: `cleanedForeignText` bounded
// to `foreignMessageMaxCharacters`.
std::string cleanedForeignMessage(std::string_view text);

}  // namespace tilora::text
