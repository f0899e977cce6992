/*
 * Pins down the Unicode behaviour of the text functions: white space, grapheme clusters, case
 * mapping, equality, collation, search, UTF-8 decoding and splitting. Most tests walk a table of
 * inputs and expected results, and stream the input or a name so that a failure identifies its
 * row. The tables also fix how the functions differ, for example which equalities ignore case and
 * which ignore accents. Later tests feed malformed bytes through the same functions and call them
 * from several threads, comparing with results computed beforehand on one thread.
 */
#include "core/base/text.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tilora::text {
namespace {

using namespace std::string_literals;

// Literals use \u escapes in ordinary string literals, which the compiler
// encodes as UTF-8 (GCC/Clang default; MSVC with /utf-8).
const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";  // 👨‍👩‍👧‍👦
// Two regional indicators, which segmentation pairs into one flag.
const std::string kFrance = "\U0001F1EB\U0001F1F7";                                       // 🇫🇷
// A heart followed by variation selector 16, so two scalars but one visible character.
const std::string kHeart = "\u2764\uFE0F";                                                // ❤️

TEST(TextTest, WhitespaceOrNewlineSet) {
  struct Case {
    // Holds any 32-bit value, so the table can include surrogates and numbers past U+10FFFF, for
    // which the function must return false.
    char32_t scalar;
    bool expected;
    const char* name;
  };
  // The expected set goes beyond ASCII but does not take in everything invisible: U+200B, U+FEFF
  // and U+180E are format characters and stay outside it.
  const Case cases[] = {
      {U' ', true, "SPACE"},
      {U'\t', true, "TAB"},
      {U'\n', true, "LF"},
      {0x0B, true, "VT"},
      {0x0C, true, "FF"},
      {U'\r', true, "CR"},
      {0x85, true, "NEL"},
      {0xA0, true, "NO-BREAK SPACE"},
      {0x1680, true, "OGHAM SPACE MARK"},
      {0x2003, true, "EM SPACE"},
      {0x202F, true, "NARROW NO-BREAK SPACE"},
      {0x205F, true, "MEDIUM MATHEMATICAL SPACE"},
      {0x3000, true, "IDEOGRAPHIC SPACE"},
      {0x2028, true, "LINE SEPARATOR"},
      {0x2029, true, "PARAGRAPH SEPARATOR"},
      {0x200B, false, "ZERO WIDTH SPACE (Cf)"},
      {0xFEFF, false, "BYTE ORDER MARK (Cf)"},
      {0x180E, false, "MONGOLIAN VOWEL SEPARATOR (Cf)"},
      {0x08, false, "BACKSPACE"},
      {0x1C, false, "FILE SEPARATOR (Cc, not in the set)"},
      {U'a', false, "LATIN SMALL LETTER A"},
      {0xFFFD, false, "REPLACEMENT CHARACTER"},
      {0xD800, false, "surrogate"},
      {0x110000, false, "beyond Unicode"},
      {0xFFFFFFFF, false, "all bits set"},
  };
  for (const Case& c : cases) {
    // Many of these characters are invisible when printed, so the name is what makes a failure
    // readable.
    EXPECT_EQ(isWhitespaceOrNewline(c.scalar), c.expected) << c.name;
  }
}

TEST(TextTest, Trimmed) {
  struct Case {
    // A std::string rather than a char pointer, so that the row with embedded NULs keeps its full
    // length of three bytes.
    std::string input;
    std::string expected;
  };
  // White space goes from both ends while inner runs stay untouched, so "  a b  " becomes "a b".
  // An input made up wholly of white space becomes empty.
  const Case cases[] = {
      {"", ""},
      {"   ", ""},
      {"abc", "abc"},
      {"  a b  ", "a b"},
      {"\t\r\n x \r\n", "x"},
      {"\u00A0name\u00A0", "name"},
      {"\u3000\u2003mixed\u2028\u2029\u0085", "mixed"},
      {"\u200Bzero width\u200B", "\u200Bzero width\u200B"},  // Cf stays.
      {"\uFEFFbom", "\uFEFFbom"},
      {" \u00A0inner \u3000 space\u00A0 ", "inner \u3000 space"},
      {" e\u0301 ", "e\u0301"},
      {" \u0301", "\u0301"},  // Scalar-wise: the combining mark is not white space.
      {" " + kFamily + " ", kFamily},
      {"\0a\0"s, "\0a\0"s},  // NUL is not white space.
  };
  for (const Case& c : cases) {
    EXPECT_EQ(trimmed(c.input), c.expected) << "input: " << c.input;
  }
}

// Counts what a reader sees as characters, not bytes or scalars. The family emoji is 25 bytes and
// seven scalars, yet counts as one.
TEST(TextTest, CharacterCountCountsGraphemeClusters) {
  struct Case {
    std::string text;
    std::size_t expected;
    const char* name;
  };
  // Regional indicators pair up from the left: with three in a row, the first two form a flag and
  // the third stands alone, giving 2. Order matters for line breaks too, since CR LF is one
  // cluster but LF CR is two.
  const Case cases[] = {
      {"", 0, "empty"},
      {"abc", 3, "ASCII"},
      {"caf\u00E9", 4, "precomposed e-acute"},
      {"cafe\u0301", 4, "combining acute"},
      {"e\u0301\u0323\u0308", 1, "stacked combining marks"},
      {"\u2764", 1, "heart without selector"},
      {kHeart, 1, "heart with VS16"},
      {"1\uFE0F\u20E3", 1, "keycap sequence"},
      {"\U0001F44D\U0001F3FD", 1, "skin tone modifier"},
      {kFamily, 1, "ZWJ family"},
      {kFamily + kFamily, 2, "two families"},
      {kFrance, 1, "flag"},
      {kFrance + "\U0001F1E9\U0001F1EA", 2, "two flags"},
      {"\U0001F1EB\U0001F1F7\U0001F1E9", 2, "flag and a lone regional indicator"},
      {"\u1100\u1161\u11A8", 1, "conjoining Hangul jamo L V T"},
      {"\uAC00\u11A8", 1, "Hangul LV syllable + T"},
      {"\r\n", 1, "CRLF"},
      {"\n\r", 2, "LF CR"},
      {"a\r\nb", 3, "text with CRLF"},
      {"\u0915\u094D\u0937", 1, "Devanagari conjunct (GB9c, ICU >= 72)"},
      {"\0\0"s, 2, "NULs"},
      {"\U0001F600", 1, "astral scalar"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(characterCount(c.text), c.expected) << c.name;
  }
}

TEST(TextTest, PrefixCharactersKeepsWholeClusters) {
  struct Case {
    std::string text;
    std::size_t count;
    std::string expected;
  };
  // The count is in clusters, so the result may hold more scalars than the number asked for: two
  // characters of "a\r\nb" are the three bytes "a\r\n". A count beyond the end returns the whole
  // text.
  const Case cases[] = {
      {"abc", 0, ""},
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"abc", 100, "abc"},
      {"", 5, ""},
      {"e\u0301tude", 1, "e\u0301"},
      {kFamily + "x", 1, kFamily},
      {kFrance + kFrance, 1, kFrance},
      {kHeart + "!", 1, kHeart},
      {"a\r\nb", 2, "a\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(prefixCharacters(c.text, c.count), c.expected) << c.text << " / " << c.count;
  }
}

TEST(TextTest, FullCaseMapping) {
  struct Case {
    std::string input;
    std::string upper;
    std::string lower;
  };
  // Full mapping can change the length, as when one sharp s becomes two letters, so a result
  // cannot be written over its input scalar by scalar. It also depends on context: a capital sigma
  // ending a word lowers to U+03C2, elsewhere to U+03C3.
  const Case cases[] = {
      {"", "", ""},
      {"Hello, World!", "HELLO, WORLD!", "hello, world!"},
      {"stra\u00DFe", "STRASSE", "stra\u00DFe"},                     // ß -> SS
      {"\u0130stanbul", "\u0130STANBUL", "i\u0307stanbul"},           // İ -> i + dot above
      {"i", "I", "i"},                                                // Root locale: no Turkish dotless i.
      {"\u0131", "I", "\u0131"},                                      // ı
      {"\uFB03", "FFI", "\uFB03"},                                    // ﬃ ligature
      {"\u0149", "\u02BCN", "\u0149"},                                // ŉ
      {"\u01F0", "J\u030C", "\u01F0"},                                // ǰ has no precomposed capital
      {"\u039F\u0394\u039F\u03A3", "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2"},  // final sigma
      {"\u03A3\u0391", "\u03A3\u0391", "\u03C3\u03B1"},               // non-final sigma
      {"\u0133", "\u0132", "\u0133"},                                 // ĳ
      {"\u00C9COLE", "\u00C9COLE", "\u00E9cole"},
      {"\u0434\u043E\u043C", "\u0414\u041E\u041C", "\u0434\u043E\u043C"},  // Cyrillic
      {"\uFF41", "\uFF21", "\uFF41"},                                 // fullwidth a
      {"\U00010428", "\U00010400", "\U00010428"},                     // Deseret (astral)
      {"a\0b"s, "A\0B"s, "a\0b"s},
      {kFamily, kFamily, kFamily},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(uppercased(c.input), c.upper) << c.input;
    // Lowercasing starts from the original input, not from the uppercase result. The round trip
    // would lose information: sharp s would come back as "ss".
    EXPECT_EQ(lowercased(c.input), c.lower) << c.input;
  }
}

TEST(TextTest, CaseInsensitiveEqualsAcrossNormalisationForms) {
  struct Case {
    std::string a;
    std::string b;
    bool expected;
  };
  // In the U+1FB4 row, NFD first moves the acute (class 230) ahead of U+0345 (class 240). Folding
  // then turns U+0345 into a plain iota. Folding first would leave the acute after the iota, where
  // reordering can no longer move it back to the alpha, and the two strings would differ.
  const Case cases[] = {
      {"", "", true},
      {"abc", "ABC", true},
      {"abc", "abd", false},
      {"abc", "abc ", false},
      {"Stra\u00DFe", "STRASSE", true},
      {"stra\u00DFe", "strasse", true},
      {"\u00E9", "e\u0301", true},        // NFC vs NFD
      {"\u00C9", "e\u0301", true},        // and different case
      {"\u00E9", "e", false},             // accents matter
      {"\u212B", "\u00E5", true},         // ANGSTROM SIGN vs å
      {"\u212A", "k", true},              // KELVIN SIGN
      {"\uFB01", "FI", true},             // ﬁ ligature folds to fi
      {"\u03A3", "\u03C2", true},         // Σ vs final ς
      {"\u1E9E", "ss", true},             // capital sharp s
      {"\u0130", "i", false},             // default folding: İ -> i + U+0307
      {"\u0130", "i\u0307", true},
      {"\u1FB4", "\u03B1\u0345\u0301", true},  // needs NFD before folding (canonical caseless match)
      {"a\u0323\u0301", "A\u0301\u0323", true},  // combining marks in either order
      {"\u0410", "A", false},             // Cyrillic A is not Latin A
      {"a\0b"s, "A\0B"s, true},
      {"a\0b"s, "a"s, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(caseInsensitiveEquals(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    // The swapped call checks symmetry, so normalising or folding just one side would be caught.
    EXPECT_EQ(caseInsensitiveEquals(c.b, c.a), c.expected) << c.b << " vs " << c.a;
  }
}

TEST(TextTest, CanonicallyEquals) {
  struct Case {
    std::string a;
    std::string b;
    bool expected;
  };
  // Marks of different combining classes may come in either order: the dot below (220) sorts
  // before the acute (230) in both strings. The ligature row is false here although
  // caseInsensitiveEquals accepts that ligature against "FI", because there it is folding that
  // expands it.
  const Case cases[] = {
      {"", "", true},
      {"caf\u00E9", "cafe\u0301", true},
      {"\u212B", "\u00C5", true},             // singleton decomposition
      {"\u1100\u1161", "\uAC00", true},       // Hangul composition
      {"a\u0323\u0301", "a\u0301\u0323", true},
      {"abc", "ABC", false},                  // no case folding
      {"\uFB01", "fi", false},                // compatibility, not canonical
      {"\u00E9", "e", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canonicallyEquals(c.a, c.b), c.expected) << c.a << " vs " << c.b;
  }
}

TEST(TextTest, LocalizedCompareOrdersLikeADictionary) {
  // Each entry must sort strictly before the next one.
  const std::vector<std::string> ordered = {
      "", "a", "A", "\u00E1", "b", "B", "c", "cote", "cot\u00E9", "c\u00F4te", "c\u00F4t\u00E9",
      "e", "E", "\u00E9", "f", "item 10", "item 2", "z", "Zebra", "z\u00E8bre",
  };
  // Comparing all pairs, not just neighbours, also checks that the order is transitive, that
  // swapping arguments flips the sign and that an entry equals itself.
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    for (std::size_t j = 0; j < ordered.size(); ++j) {
      // The result must be exactly -1, 0 or 1, not merely of the right sign. Base letters decide
      // first, then accents, then case, which is why "Zebra" precedes the accented "zèbre" on its
      // last letter. Digits compare one by one, so "item 10" comes before "item 2".
      const int expected = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(localizedCompare(ordered[i], ordered[j]), expected) << ordered[i] << " vs " << ordered[j];
    }
  }

  std::vector<std::string> shuffled = {"c", "B", "\u00E9", "a", "f", "E", "e"};
  // std::sort needs a strict weak ordering, hence "< 0" and not "<= 0". Plain byte order would
  // instead put "B" and "E" first and the accented letter last.
  std::sort(shuffled.begin(), shuffled.end(),
            [](const std::string& l, const std::string& r) { return localizedCompare(l, r) < 0; });
  EXPECT_EQ(shuffled, (std::vector<std::string>{"a", "B", "c", "e", "E", "\u00E9", "f"}));
}

TEST(TextTest, LocalizedCompareEqualities) {
  struct Case {
    std::string a;
    std::string b;
  };
  // A result of 0 does not mean identical bytes, so code that needs exact identity cannot rely on
  // this comparison.
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"caf\u00E9", "cafe\u0301"},  // canonically equivalent
      {"\u212B", "\u00C5"},
      {"a\u200Bb", "ab"},           // completely ignorable character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localizedCompare(c.a, c.b), 0) << c.a << " vs " << c.b;
  }
}

TEST(TextTest, LocalizedContainsIgnoresCaseAndDiacritics) {
  struct Case {
    std::string haystack;
    std::string needle;
    bool expected;
  };
  const Case cases[] = {
      {"Caf\u00E9 au lait", "cafe", true},
      {"Caf\u00E9 au lait", "CAF\u00C9", true},
      {"cafe\u0301", "caf\u00E9", true},  // NFD haystack, NFC needle
      {"caf\u00E9", "e", true},
      {"na\u00EFve", "NAIVE", true},
      {"\u00C5ngstr\u00F6m", "angstrom", true},
      {"\u0141\u00F3d\u017A", "lodz", true},  // Łódź: ł has no decomposition, collation handles it
      {"Stra\u00DFe", "ss", true},
      {"Strasse", "\u00DF", true},
      {"\uFF34\uFF4F\uFF4B\uFF59\uFF4F", "tokyo", true},  // fullwidth letters
      {"\u0391\u03B8\u03AE\u03BD\u03B1", "\u03B1\u03B8\u03B7\u03BD\u03B1", true},  // Αθήνα / αθηνα
      {"hello", "world", false},
      {"cafe", "caff", false},
      {"a", "abc", false},
      {"abc", "", true},   // the empty needle is everywhere
      {"", "", true},
      {"", "a", false},
      {"\u0301", "\u0301", true},  // needle without primary weight still finds itself
      {"a\u0301", "\u0301", true},
      {"abc", "\u0301", false},
      {"x\u200Dy", "\u200D", true},
      {"abc", "\u200B", false},
      {"Team " + kFamily, kFamily, true},
      {"Go " + kFrance + "!", kFrance, true},
      {"\u2764", kHeart, true},  // variation selector is ignorable at primary strength
  };
  for (const Case& c : cases) {
    EXPECT_EQ(localizedContains(c.haystack, c.needle), c.expected) << c.haystack << " / " << c.needle;
  }
}

TEST(TextTest, ScalarsRoundTrip) {
  // The s suffix keeps the embedded NUL and the "z" after it; a plain literal would stop at the
  // NUL.
  const std::string text = "a\u00E9\u20AC\U0001F600\0z"s;
  const std::u32string scalars = toScalars(text);
  EXPECT_EQ(scalars, (U"a\u00E9\u20AC\U0001F600\0z"s));
  EXPECT_EQ(fromScalars(scalars), text);
  EXPECT_EQ(toScalars(""), U"");
  EXPECT_EQ(fromScalars(U""), "");

  // Each of the four values that are not scalars becomes its own U+FFFD, so converting back does
  // not recover them.
  const std::u32string notScalars = {U'a', 0xD800, 0xDFFF, 0x110000, 0xFFFFFFFF, U'b'};
  EXPECT_EQ(fromScalars(notScalars), "a\uFFFD\uFFFD\uFFFD\uFFFDb");
}

TEST(TextTest, ValidatesAndRepairsUTF8) {
  struct Case {
    std::string bytes;
    bool valid;
    std::u32string scalars;  // Lenient decoding: one U+FFFD per maximal malformed subpart.
    const char* name;
  };
  // A sequence that starts correctly but is cut short gives one U+FFFD, as for E2 82. In E0 80 AF
  // the 80 may not follow E0, so each of the three bytes is replaced separately. Literals such as
  // "a\xFF" "b" are split because a hex escape would otherwise swallow the "b".
  const Case cases[] = {
      {"", true, U"", "empty"},
      {"abc", true, U"abc", "ASCII"},
      {"\xC3\xA9", true, U"\u00E9", "two bytes"},
      {"\xF4\x8F\xBF\xBF", true, U"\U0010FFFF", "largest scalar"},
      {"\xEF\xBF\xBD", true, U"\uFFFD", "literal U+FFFD"},
      {"\x80", false, U"\uFFFD", "lone continuation byte"},
      {"a\xFF" "b", false, U"a\uFFFDb", "0xFF"},
      {"\xC0\xAF", false, U"\uFFFD\uFFFD", "overlong slash"},
      {"\xE0\x80\xAF", false, U"\uFFFD\uFFFD\uFFFD", "overlong three bytes"},
      {"\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD", "encoded surrogate"},
      {"\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD", "above U+10FFFF"},
      {"\xF5\x80", false, U"\uFFFD\uFFFD", "invalid lead byte"},
      {"\xE2\x82", false, U"\uFFFD", "truncated at end"},
      {"\xE2\x82" "a", false, U"\uFFFDa", "truncated before ASCII"},
      {"\xF0\x9F\x98", false, U"\uFFFD", "truncated emoji"},
      {"\xC3\xC3\xA9", false, U"\uFFFD\u00E9", "lead byte followed by a sequence"},
  };
  for (const Case& c : cases) {
    // Validity has to be asked separately: a literal U+FFFD is valid, yet decodes to the same
    // scalar as a lone bad byte.
    EXPECT_EQ(isValidUTF8(c.bytes), c.valid) << c.name;
    EXPECT_EQ(toScalars(c.bytes), c.scalars) << c.name;
  }
}

TEST(TextTest, InvalidUTF8IsHandledLeniently) {
  const std::vector<std::string> malformed = {
      "\xFF", "\x80\x80", "\xC3", "a\xE2\x82", "\xED\xA0\x80", "\xF0\x9F\x98", " \xFE ", "\xC0\xAF" "abc",
      "e\xCC", "\xF8\x88\x80\x80\x80", std::string(64, '\xFF'),
  };
  for (const std::string& text : malformed) {
    // Prints the input with its unprintable bytes escaped, so that a failure in any check below
    // can be traced to its string.
    SCOPED_TRACE(testing::PrintToString(text));
    // Every result is well-formed, whatever the input.
    EXPECT_TRUE(isValidUTF8(trimmed(text)));
    EXPECT_TRUE(isValidUTF8(prefixCharacters(text, 2)));
    EXPECT_TRUE(isValidUTF8(uppercased(text)));
    EXPECT_TRUE(isValidUTF8(lowercased(text)));
    EXPECT_TRUE(isValidUTF8(fromScalars(toScalars(text))));
    // Bad bytes are replaced, not dropped, so a non-empty input never counts as zero characters.
    EXPECT_GE(characterCount(text), 1u);
    EXPECT_TRUE(caseInsensitiveEquals(text, text));
    EXPECT_TRUE(canonicallyEquals(text, text));
    EXPECT_EQ(localizedCompare(text, text), 0);
    EXPECT_TRUE(localizedContains(text, text));
    // The "y" is ASCII and cannot complete a truncated sequence such as "e\xCC", so the middle
    // decodes just as it does alone.
    EXPECT_TRUE(localizedContains("x" + text + "y", text));
  }

  // Bad bytes behave as U+FFFD throughout.
  EXPECT_EQ(trimmed(" a\xFF "), "a\uFFFD");
  EXPECT_EQ(uppercased("a\xFF" "b"), "A\uFFFDB");
  EXPECT_EQ(characterCount("\xFF\xFE"), 2u);
  // CC 81 is a valid U+0301 and joins the "e"; FF becomes a U+FFFD that forms the second cluster.
  EXPECT_EQ(characterCount("e\xCC\x81\xFF"), 2u);
  // Replacement makes different byte strings compare equal, so equality here says nothing about
  // the original bytes.
  EXPECT_TRUE(canonicallyEquals("\xFF", "\uFFFD"));
  EXPECT_TRUE(caseInsensitiveEquals("A\xFF", "a\uFFFD"));
  EXPECT_EQ(localizedCompare("\xFF", "\uFFFD"), 0);
  EXPECT_TRUE(localizedContains("abc\xFF", "\uFFFD"));
}

TEST(TextTest, ConcurrentCallsFromSeveralThreads) {
  // Each thread uses its own cached break iterator and collators; results must
  // match the single-threaded ones.
  const std::string text = "Caf\u00E9 " + kFamily + " " + kFrance + " stra\u00DFe";
  // The reference results are computed before any thread starts, and the threads merely read them.
  const std::size_t count = characterCount(text);
  const std::string upper = uppercased(text);
  // Atomic because eight threads may increment it at once. Threads count mismatches, and one
  // assertion afterwards reports the total.
  std::atomic<int> mismatches{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    // Captures locals by reference, which is sound because the threads are joined before those
    // locals go out of scope.
    threads.emplace_back([&] {
      for (int i = 0; i < 200; ++i) {
        if (characterCount(text) != count) ++mismatches;
        if (uppercased(text) != upper) ++mismatches;
        if (localizedCompare("a", "B") != -1 || localizedCompare("\u00E9", "f") != -1) ++mismatches;
        if (!localizedContains(text, "CAFE") || localizedContains(text, "tea")) ++mismatches;
        // Uppercasing has turned the sharp s into "SS", so this match depends on full case
        // folding.
        if (!caseInsensitiveEquals(text, upper)) ++mismatches;
      }
    });
  }
  // Joining first ensures that all increments are finished before the total is read.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches.load(), 0);
}

TEST(TextTest, SplitDropsEmptyPieces) {
  using Pieces = std::vector<std::string_view>;
  struct Case {
    std::string_view text;
    std::string_view separator;
    Pieces pieces;
  };
  // Leading, trailing and repeated separators leave no empty pieces: ",,a,,b," gives just "a" and
  // "b". An empty separator cuts nothing, so non-empty text comes back as one piece and empty text
  // as none.
  const Case cases[] = {
      {"a,b", ",", {"a", "b"}},
      {",,a,,b,", ",", {"a", "b"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"no separator", ",", {"no separator"}},
      {"p1<>p2", "<>", {"p1", "p2"}},
      // The whole separator: a lone "<" or ">" stays inside a piece.
      {"a<b<>c>d", "<>", {"a<b", "c>d"}},
      {"<><>x<>", "<>", {"x"}},
      {"a", "", {"a"}},
      {"", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(split(c.text, c.separator), c.pieces) << c.text << " by " << c.separator;
}

TEST(TextTest, SplitAtAnyCutsAtEachCharacter) {
  using Pieces = std::vector<std::string_view>;
  // Here the second argument is a set of characters, not one separator as in split. The colon is
  // not in it and stays inside its piece, and ";;" leaves an empty piece that is dropped.
  EXPECT_EQ(splitAtAny("1:2,3:4;;5:6", ",;"), (Pieces{"1:2", "3:4", "5:6"}));
  EXPECT_EQ(splitAtAny(";,", ",;"), Pieces{});
  EXPECT_EQ(splitAtAny("abc", ",;"), Pieces{"abc"});
  // Pieces view the text they came from.
  const std::string text = "x;y";
  // The last piece, "y", must point at offset 2 of the source. Because pieces own no characters,
  // the text has to outlive them.
  EXPECT_EQ(splitAtAny(text, ";").back().data(), text.data() + 2);
}

}  // namespace
}  // namespace tilora::text
