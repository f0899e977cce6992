#include "core/base/foreign_text.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/base/text.hpp"

namespace tilora::text {
namespace {

std::string repeated(std::string_view piece, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

struct CleaningCase {
  std::string input;
  std::string expected;
};

TEST(ForeignTextTest, CleansControlsAndDirectionalCharacters) {
  const CleaningCase cases[] = {
      // Overrides, embeddings, isolates and marks are removed.
      {"Admin\u202Eevil\u202Cx", "Adminevilx"},
      {"\u2066Admin\u2069 says \u202Dhi\u202C\u200E\u200F\u061C", "Admin says hi"},
      // Line breaks and tabs keep the text on one line.
      {"one\r\ntwo\tthree\u2028four\u0085five", "one two three four five"},
      {"\n\n  padded \r\n", "padded"},
      // Other controls and noncharacters show as the replacement character.
      {"a\x1B[31mb\x07"
       "c\x08"
       "d\x7F",
       "a\uFFFD[31mb\uFFFDc\uFFFDd\uFFFD"},
      {"x\uFFFFy\uFDD0z\U0001FFFE", "x\uFFFDy\uFFFDz\uFFFD"},
      {std::string("nul\0byte", 8), "nul\uFFFDbyte"},
      // Malformed UTF-8 (a lone surrogate, a cut sequence) reads as U+FFFD.
      {"a\xED\xA0\x80"
       "b\xF0\x9F",
       "a\uFFFD\uFFFD\uFFFDb\uFFFD"},
      // What is already clean stays as it is.
      {"José-Luis_3 👨‍👩‍👧‍👦 مرحبا", "José-Luis_3 👨‍👩‍👧‍👦 مرحبا"},
      {"e\u0301\u0301 zero\u200Bwidth", "e\u0301\u0301 zero\u200Bwidth"},
      {"", ""},
      {"\u202E\u202C", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cleanedForeignText(cases[i].input, 40), cases[i].expected);
  }
}

TEST(ForeignTextTest, BoundsAtClusterBoundariesWithAnEllipsis) {
  EXPECT_EQ(cleanedForeignText("abcdef", 6), "abcdef");
  EXPECT_EQ(cleanedForeignText("abcdefg", 6), "abcde…");
  EXPECT_EQ(cleanedForeignText("abcdefg", 1), "…");
  EXPECT_EQ(cleanedForeignText("abcdefg", 0), "");
  // Trailing white space before the cut goes; white space past the end of
  // the text is no reason to cut.
  EXPECT_EQ(cleanedForeignText("abc   defg", 5), "abc…");
  EXPECT_EQ(cleanedForeignText("abc" + repeated(" ", 500), 5), "abc");
  // Emoji outside the BMP (surrogate pairs in UTF-16), ZWJ sequences, flags
  // and combining marks are kept whole or not at all.
  const std::string family = "👨‍👩‍👧‍👦";
  EXPECT_EQ(cleanedForeignText(repeated(family, 5), 3), family + family + "…");
  EXPECT_EQ(cleanedForeignText(repeated("🇫🇷", 4), 3), "🇫🇷🇫🇷…");
  EXPECT_EQ(cleanedForeignText(repeated("e\u0301", 10), 4), "e\u0301e\u0301e\u0301…");
  for (const std::string& piece : {std::string("😀"), family, std::string("a\u0308\u0323")}) {
    const std::string cut = cleanedForeignText(repeated(piece, 1000), 20);
    EXPECT_TRUE(isValidUTF8(cut));
    EXPECT_EQ(characterCount(cut), 20u);
    EXPECT_EQ(cut, repeated(piece, 19) + "…");
  }
}

TEST(ForeignTextTest, HugeInputsComeBackSmall) {
  // A hundred thousand letters, fifty thousand emoji, one letter under a
  // hundred thousand marks, and overrides between every letter.
  const std::string name = repeated("A", 100000);
  EXPECT_EQ(cleanedForeignText(name, 20), repeated("A", 19) + "…");
  const std::string emoji = repeated("😀", 50000);
  EXPECT_EQ(cleanedForeignMessage(emoji), repeated("😀", foreignMessageMaxCharacters - 1) + "…");
  const std::string zalgo = "ok " + std::string("e") + repeated("\u0301", 100000);
  EXPECT_EQ(cleanedForeignMessage(zalgo), "ok…");
  const std::string hidden = repeated("a\u202E", 50000);
  EXPECT_EQ(cleanedForeignText(hidden, 10), repeated("a", 9) + "…");
  EXPECT_LE(cleanedForeignMessage(repeated("x\n", 1000000)).size(), 4 * foreignMessageMaxCharacters);
}

// Texts pieced together from what makes cutting and cleaning hard: every
// result is well-formed, within its bound, free of directional and control
// characters, and cleaning it again changes nothing.
TEST(ForeignTextTest, AnyMixOfHardPiecesComesOutCleanBoundedAndStable) {
  const std::string_view pieces[] = {
      "a",
      " ",
      "\u00E9",
      "e\u0301",
      "\u0301",
      "😀",
      "👨‍👩‍👧‍👦",
      "\u200D",
      "🇫🇷",
      "\U0001F3FB",
      "\u0645\u0631",
      "\u202E",
      "\u2066",
      "\u2069",
      "\u200F",
      "\r\n",
      "\t",
      "\x1B",
      "\x00",
      "\u0085",
      "\u2028",
      "\uFFFF",
      "\xED\xA0\x80",
      "\xF0\x9F",
      "\xFF",
      "\u0600",
      "\u3000",
      "\u2026",
  };
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string input;
    const std::size_t length = random() % 200;
    for (std::size_t i = 0; i < length; ++i) {
      const std::string_view piece = pieces[random() % std::size(pieces)];
      input += random() % 8 == 0 ? std::string(10, piece.empty() ? 'a' : piece[0]) : std::string(piece);
    }
    const std::size_t bound = 1 + random() % 30;
    const std::string out = cleanedForeignText(input, bound);
    SCOPED_TRACE(::testing::PrintToString(input));
    ASSERT_TRUE(isValidUTF8(out));
    ASSERT_LE(characterCount(out), bound);
    for (const char32_t c : toScalars(out)) {
      ASSERT_FALSE((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F ||
                   c == 0x061C)
          << static_cast<std::uint32_t>(c);
      ASSERT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFF) << static_cast<std::uint32_t>(c);
    }
    ASSERT_EQ(cleanedForeignText(out, bound), out);
  }
}

}  // namespace
}  // namespace tilora::text
