/*
 * Pins down the text form of numbers and its inverse: integers as plain decimals, doubles as the
 * shortest text that reads back to the same value, and parsers that take a whole string or
 * nothing.
 */
#include "core/base/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace tilora {
namespace {

TEST(NumberFormatTest, IntegersArePlainDecimals) {
  EXPECT_EQ(formatInteger(0), "0");
  EXPECT_EQ(formatInteger(-1234567), "-1234567");
  EXPECT_EQ(formatInteger(INT64_MIN), "-9223372036854775808");
}

TEST(NumberFormatTest, DoublesUseShortestRoundTripText) {
  struct Case {
    double value;
    const char* text;
  };
  // Whole values keep a ".0" so that they still look like doubles. The exponent form starts below
  // 0.0001 (0.00001 gives "1e-05") and at 1e16, while the sixteen-digit 1234567890123456.0 stays
  // plain.
  const Case cases[] = {
      {0.0, "0.0"},          {-0.0, "-0.0"},           {3.0, "3.0"},
      {0.1, "0.1"},          {1.5, "1.5"},             {-2.25, "-2.25"},
      {100.0, "100.0"},      {0.0001, "0.0001"},       {0.00001, "1e-05"},
      {1.5e-7, "1.5e-07"},   {1e16, "1e+16"},          {1234567890123456.0, "1234567890123456.0"},
      {1.25e20, "1.25e+20"}, {0.1 + 0.2, "0.30000000000000004"},
      {5e-324, "5e-324"},    {1.7976931348623157e308, "1.7976931348623157e+308"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDouble(c.value), c.text);
  EXPECT_EQ(formatDouble(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(formatDouble(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(NumberFormatTest, DoubleTextReadsBackExactly) {
  for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-9, 6.02214076e23, 123.456}) {
    auto parsed = parseDouble(formatDouble(v));
    ASSERT_TRUE(parsed);
    // Exact equality is intended, since shortest text must still identify one double.
    EXPECT_EQ(*parsed, v);
  }
}

TEST(NumberFormatTest, FixedDecimals) {
  EXPECT_EQ(formatFixed(1.0, 2), "1.00");
  // 2.5 lies exactly between 2 and 3 and goes to the even neighbour, so "3" would be wrong here.
  EXPECT_EQ(formatFixed(2.5, 0), "2");
  EXPECT_EQ(formatFixed(-0.126, 2), "-0.13");
}

TEST(NumberFormatTest, StrictIntegerParse) {
  EXPECT_EQ(parseInteger("-12"), -12);
  EXPECT_EQ(parseInteger("9223372036854775807"), INT64_MAX);
  // No blanks, plus sign, fraction or trailing text is skipped, and the last entry is one past
  // INT64_MAX.
  for (const char* bad : {"", "+1", "1.0", "12abc", " 1", "9223372036854775808"}) {
    EXPECT_FALSE(parseInteger(bad)) << bad;
  }
  EXPECT_FALSE(parseDouble("1.5x"));
}

TEST(NumberFormatTest, IntegerParseAllowingOneLeadingPlus) {
  // Exactly one plus is dropped before the plain parse, so "++12" still fails on its second plus.
  const std::vector<std::pair<const char*, std::optional<std::int64_t>>> cases = {
      {"12", 12},
      {"+12", 12},
      {"-12", -12},
      {"+0", 0},
      {"+9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      // The sign after the plus is read by the plain parse, as it always was.
      {"+-12", -12},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"++12", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"1.0", std::nullopt},
      {"12abc", std::nullopt},
      {"9223372036854775808", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parseIntegerAllowingPlus(text), expected) << text;
}

}  // namespace
}  // namespace tilora
