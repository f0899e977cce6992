/*
 * Fixes which timestamp texts the Postgres parser accepts and which instant each one means. A
 * large table compares accepted texts with Unix seconds and expects nothing for the rest; further
 * tests compare spellings of one instant exactly and take formatted text back through the parser.
 * They share one formatter through box().
 */
#include "core/base/postgres_timestamp.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tilora {
namespace {

const PostgresDateFormatterBox& box() { return PostgresDateFormatterBox::shared(); }

// Most accepted spellings in the table below denote this one instant, so a wrong offset or
// separator rule shows up as a difference from it.
constexpr double newYear2024 = 1704067200;  // 2024-01-01T00:00:00Z, Unix seconds

struct ParseCase {
  const char* text;
  std::optional<double> unixSeconds;  // nothing: the text is refused
};

TEST(PostgresTimestampTest, ParsesExactlyTheDocumentedForms) {
  // An offset is subtracted from the local clock: 19:00 on 31 December at -05 is midnight UTC on 1
  // January. The same step decides the limits. 16:00 at -08 on the last day of 1 BC is the first
  // instant of year 1 and is accepted, while 15:59:59 is a second too early. Likewise 13:59:59+14
  // in year 10000 is still the last second of 9999, and 14:00:00+14 is not.
  const std::vector<ParseCase> cases = {
      // Separators and zones that all mean midnight UTC.
      {"2024-01-01T00:00:00Z", newYear2024},
      {"2024-01-01T00:00:00z", newYear2024},
      {"2024-01-01T00:00:00+00:00", newYear2024},
      {"2024-01-01T00:00:00-0000", newYear2024},
      {"2024-01-01T00:00:00", newYear2024},
      {"2024-01-01 00:00:00Z", newYear2024},
      {"2024-01-01 00:00:00+00", newYear2024},
      {"2024-01-01 00:00:00", newYear2024},
      {"  2024-01-01T00:00:00Z\n", newYear2024},
      {"\t2024-01-01 00:00:00\r\n", newYear2024},
      {"\u00A02024-01-01T00:00:00Z\u2003", newYear2024},  // Unicode blanks around are trimmed
      // Offsets in every accepted spelling.
      {"2024-01-01T05:30:00+05:30", newYear2024},
      {"2024-01-01T05:30:00+0530", newYear2024},
      {"2023-12-31T19:00:00-05", newYear2024},
      {"2024-01-01T23:59:00+23:59", newYear2024},
      {"2024-01-01T05:30:00+05:30:00", newYear2024},
      {"2024-01-01T05:30:00+053000", newYear2024},
      // What Postgres writes for old dates in named zones (local mean time,
      // offsets with seconds), for year 1 west of UTC (" BC") and for the
      // end of 9999 east of UTC (year 10000).
      {"0308-12-08 00:42:58.5-07:52:58", -52418157844 + 0.5},
      {"0308-12-08T00:42:58.5-07:52:58", -52418157844 + 0.5},
      {"1850-01-01 05:53:28+05:53:28", -3786825600},
      {"1850-01-01T00:53:28+00:53:28", -3786825600},
      {"1850-01-01T05:53:28+05:53:28", -3786825600},
      {"1849-12-31 13:30:40-10:29:20", -3786825600},
      {"0001-12-31 16:00:00-08 BC", -62135596800},
      {"0001-12-31T16:07:02-07:52:58 BC", -62135596800},
      {"10000-01-01 13:59:59+14", 253402300799},
      {"10000-01-01T13:59:59+14:00", 253402300799},
      // Fractions: any length, cut after nine digits.
      {"2024-01-01T00:00:00.5Z", newYear2024 + 0.5},
      {"2024-01-01T00:00:00.123456789Z", newYear2024 + 0.123456789},
      {"2024-01-01T00:00:00.12345678999Z", newYear2024 + 0.123456789},
      {"2024-03-05 14:07:09.12345678+05:30", 1709627829 + 0.12345678},
      {"2024-03-05T14:07:09", 1709647629},
      // Calendar limits.
      {"2024-02-29T12:00:00Z", 1709208000},
      {"2000-02-29T00:00:00Z", 951782400},
      {"0001-01-01T00:00:00Z", -62135596800},
      {"9999-12-31T23:59:59Z", 253402300799},
      {"1969-12-31T23:59:59Z", -1},
      // Refused: calendar and clock ranges.
      {"2023-02-29T12:00:00Z", std::nullopt},
      {"1900-02-29T12:00:00Z", std::nullopt},
      {"2024-04-31T00:00:00Z", std::nullopt},
      {"2024-13-01T00:00:00Z", std::nullopt},
      {"2024-00-10T00:00:00Z", std::nullopt},
      {"2024-01-00T00:00:00Z", std::nullopt},
      {"2024-01-32T00:00:00Z", std::nullopt},
      {"2024-01-01T24:00:00Z", std::nullopt},
      {"2024-01-01T00:60:00Z", std::nullopt},
      {"2024-01-01T23:59:60Z", std::nullopt},
      {"0000-01-01T00:00:00Z", std::nullopt},
      {"2024-01-01T00:00:00+24:00", std::nullopt},
      {"2024-01-01T00:00:00+05:60", std::nullopt},
      {"2024-01-01T00:00:00+05:30:60", std::nullopt},
      // Refused: Postgres's unbounded values and instants outside years 1
      // to 9999 UTC, in whatever shape.
      {"infinity", std::nullopt},
      {"-infinity", std::nullopt},
      {"0001-12-31 15:59:59-08 BC", std::nullopt},
      {"0001-01-01 00:00:00+00 BC", std::nullopt},
      {"0001-01-01 00:00:00 BC", std::nullopt},
      {"10000-01-01 14:00:00+14", std::nullopt},
      {"10000-01-01T00:00:00Z", std::nullopt},
      {"294276-01-01 00:00:00+00", std::nullopt},
      // Refused: shape.
      {"2024-01-01t00:00:00Z", std::nullopt},
      {"2024-01-01T00:00:00.Z", std::nullopt},
      {"2024-01-01T00:00:00.", std::nullopt},
      {"2024-1-01T00:00:00Z", std::nullopt},
      {"2024-01-01T00:00Z", std::nullopt},
      {"2024-01-01T0:00:00Z", std::nullopt},
      {"24-01-01T00:00:00Z", std::nullopt},
      {"12024-01-01T00:00:00Z", std::nullopt},
      {"1000000-01-01 00:00:00+00", std::nullopt},
      {"2024-01-01 00:00:00+00 bc", std::nullopt},
      {"2024-01-01 00:00:00+00 AD", std::nullopt},
      {"2024-01-01 00:00:00+00  BC", std::nullopt},
      {"2024-01-01 00:00:00+00BC", std::nullopt},
      {"2024-01-01T00:00:00+05:3000", std::nullopt},
      {"2024-01-01T00:00:00+0530:00", std::nullopt},
      {"2024-01-01", std::nullopt},
      {"2024-01-01T00:00:00+5", std::nullopt},
      {"2024-01-01T00:00:00+05:", std::nullopt},
      {"2024-01-01T00:00:00+05:3", std::nullopt},
      {"2024-01-01T00:00:00+053", std::nullopt},
      {"2024-01-01T00:00:00ZZ", std::nullopt},
      {"2024-01-01T00:00:00Z ago", std::nullopt},
      {"2024-01-01T00:00:00 UTC", std::nullopt},
      {"2024-01-01T00:00:00GMT", std::nullopt},
      {"2024-01-01TT00:00:00Z", std::nullopt},
      {"2024-01-01  00:00:00Z", std::nullopt},
      {"2024/01/01T00:00:00Z", std::nullopt},
      // Refused: anything outside ASCII inside the text.
      {"2024-01-01T00:00:00\u221205:00", std::nullopt},  // minus sign
      {"\uFF12\uFF10\uFF12\uFF14-01-01T00:00:00Z", std::nullopt},  // full-width digits
      {"2024-01-01T00:00:00\u00A0Z", std::nullopt},
      {"2024-01-01\u2003T00:00:00Z", std::nullopt},
      {"2024-01-01T00:00:00Z\xFF", std::nullopt},  // not UTF-8 at all
      // Refused: empty.
      {"", std::nullopt},
      {"   \n\t", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto parsed = box().parse(c.text);
    if (!c.unixSeconds) {
      EXPECT_EQ(parsed, std::nullopt) << c.text;
      // A refused text has no value to look at, so the checks below must be skipped.
      continue;
    }
    // Has to be an ASSERT, because the next line dereferences the result. A text wrongly refused
    // therefore ends the whole table, not just its own row.
    ASSERT_TRUE(parsed.has_value()) << c.text;
    // Doubles of this size lie more than 1e-7 apart, so nine-digit fractions cannot be met
    // exactly; the tolerance allows for that and still catches a wrong millisecond.
    EXPECT_NEAR(parsed->unixTime(), *c.unixSeconds, 1e-6) << c.text;
  }
}

TEST(PostgresTimestampTest, SameInstantWhateverTheSpelling) {
  const auto reference = box().parse("2024-01-01T00:00:00Z");
  ASSERT_TRUE(reference);
  // Unlike the table, this compares without tolerance: different spellings must give the identical
  // Date. The long run of zeros checks that a fraction beyond nine digits adds nothing.
  for (const char* text : {"2024-01-01 00:00:00z", "2024-01-01T05:30:00+05:30", "2023-12-31T19:00:00-05",
                           "2024-01-01T00:00:00.000000000000"}) {
    EXPECT_EQ(box().parse(text), reference) << text;
  }
  // Digits past the ninth change nothing.
  EXPECT_EQ(box().parse("2024-01-01T00:00:00.12345678901Z"), box().parse("2024-01-01T00:00:00.123456789Z"));
  // The ninth digit counts where a double can hold it (near the reference date).
  EXPECT_EQ(box().parse("2001-01-01T00:00:00.000000001Z"), Date(1e-9));
  // Rounding at the tenth digit would give 2e-9; cutting leaves 1e-9. Times next to the reference
  // date are small numbers, so a double can tell these two apart.
  EXPECT_EQ(box().parse("2001-01-01T00:00:00.0000000019Z"), Date(1e-9));
}

TEST(PostgresTimestampTest, FormatsUtcWithThreeFractionDigitsAndReadsItBack) {
  // Half a second is exact in binary and fits in three digits, so the text can lead back to an
  // equal Date. A finer fraction would be lost in formatting.
  const Date instant = Date::fromUnixTime(1709647629.5);
  const std::string text = box().formatFractional(instant);
  EXPECT_EQ(text, "2024-03-05T14:07:09.500Z");
  EXPECT_EQ(box().parse(text), instant);
  // The three fraction digits are written even when they are zero, so the text keeps a constant
  // width.
  EXPECT_EQ(box().formatFractional(Date::fromUnixTime(newYear2024)), "2024-01-01T00:00:00.000Z");
}

}  // namespace
}  // namespace tilora
