/*
 * Tests Date, its ISO 8601 and Postgres text forms, the UTC day key, the civil time conversion and
 * the manual clock. A Date is a double counting seconds from the start of 2001 UTC, so much here
 * concerns rounding: writers round down to the millisecond or second, and what they write must
 * read back to the same text. Only years 1 to 9999 are supported; outside them writers throw
 * DateRangeError while parsers return an empty result.
 */
#include "core/base/date.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "core/base/postgres_timestamp.hpp"

namespace tilora {
namespace {

TEST(DateTest, ReferenceAndUnixTimeAreOffsetByTheEpochGap) {
  // 978307200 is the number of seconds from 1970-01-01 to 2001-01-01, both in UTC.
  EXPECT_EQ(Date(0).unixTime(), 978307200.0);
  EXPECT_EQ(Date::fromUnixTime(0).secondsSinceReferenceDate, -978307200.0);
  // A quarter second is exact in binary, so strict equality holds after the shift there and back.
  EXPECT_EQ(Date::fromUnixTime(1700000000.25).unixTime(), 1700000000.25);
}

TEST(DateTest, FormatsUTCWithMilliseconds) {
  struct Case {
    double reference;
    const char* withFraction;
    const char* withoutFraction;
  };
  // Rounding goes down, not toward zero: -0.5 is half a second before 2001 and without its
  // fraction becomes 23:59:59 of the day before, not 00:00:00.
  const Case cases[] = {
      {0.0, "2001-01-01T00:00:00.000Z", "2001-01-01T00:00:00Z"},
      {-0.5, "2000-12-31T23:59:59.500Z", "2000-12-31T23:59:59Z"},
      {Date::fromUnixTime(0).secondsSinceReferenceDate, "1970-01-01T00:00:00.000Z", "1970-01-01T00:00:00Z"},
      {Date::fromUnixTime(951782400.999).secondsSinceReferenceDate, "2000-02-29T00:00:00.999Z",
       "2000-02-29T00:00:00Z"},
      {Date::fromUnixTime(-1.0).secondsSinceReferenceDate, "1969-12-31T23:59:59.000Z", "1969-12-31T23:59:59Z"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatISO8601(Date(c.reference)), c.withFraction) << c.reference;
    EXPECT_EQ(formatISO8601(Date(c.reference), false), c.withoutFraction) << c.reference;
  }
}

TEST(DateTest, ParsedMillisecondsPrintBackUnchanged) {
  // 0.123 and friends are not exact in binary; printing must not drop a millisecond.
  for (const char* text : {"2024-05-06T07:08:09.123Z", "2024-05-06T07:08:09.001Z", "2031-12-31T23:59:59.999Z",
                           "1999-01-01T00:00:00.579Z"}) {
    auto date = parseISO8601(text);
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(formatISO8601(*date), text);
  }
}

TEST(DateTest, ParsesOffsetsAndFractions) {
  const Date base = *parseISO8601("2024-01-01T12:00:00Z");
  struct Case {
    const char* text;
    double secondsFromBase;
  };
  // Digits past the millisecond are cut, so .123456 reads as 0.123. Offsets are taken off to reach
  // UTC, with or without a colon: 07:30 at -0430 is 12:00.
  const Case cases[] = {
      {"2024-01-01T12:00:00.5Z", 0.5},
      {"2024-01-01T12:00:00.123456Z", 0.123},
      {"2024-01-01T14:00:00+02:00", 0},
      {"2024-01-01T07:30:00-0430", 0},
      {"2024-01-01T12:00:00+00:00", 0},
  };
  for (const auto& c : cases) {
    auto date = parseISO8601(c.text);
    ASSERT_TRUE(date) << c.text;
    EXPECT_NEAR(date->secondsSince(base), c.secondsFromBase, 1e-6) << c.text;
  }
}

TEST(DateTest, RefusesMalformedTexts) {
  // A time and an offset are required, the T must be a capital, a dot needs digits after it, and
  // nothing may follow the offset. Hour 24, second 60 and 29 February 2023 are refused rather than
  // carried over.
  for (const char* text : {"", "2024-01-01", "2024-01-01T12:00:00", "2024-13-01T00:00:00Z",
                           "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T12:60:00Z",
                           "2024-01-01T12:00:60Z", "2024-01-01T12:00:00.Z", "2024-01-01t12:00:00Z",
                           "2024-01-01T12:00:00Zjunk", "2024-01-01T12:00:00+2"}) {
    EXPECT_FALSE(parseISO8601(text)) << text;
  }
  EXPECT_TRUE(parseISO8601("2024-02-29T00:00:00Z"));
}

constexpr double firstInstant = Date::earliestSupportedReferenceSeconds;
// The end of the span is exclusive, so the last valid instant is the largest double below it.
const double lastInstant = std::nextafter(Date::supportedEndReferenceSeconds, 0.0);

TEST(DateTest, YearsOneTo9999AreTheSupportedSpan) {
  EXPECT_EQ(formatISO8601(Date(firstInstant)), "0001-01-01T00:00:00.000Z");
  // This instant lies about 0.00003 s before year 10000; rounding to the nearest millisecond would
  // print a year outside the span.
  EXPECT_EQ(formatISO8601(Date(lastInstant)), "9999-12-31T23:59:59.999Z");
  EXPECT_EQ(formatISO8601(Date(lastInstant), false), "9999-12-31T23:59:59Z");
  // Both neighbours of the span are tried. NaN compares false with everything, so a check that
  // merely looks for "too small" or "too large" would let it through.
  for (double outside : {std::nextafter(firstInstant, -1e300), Date::supportedEndReferenceSeconds, 1e300, -1e300,
                         std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(Date(outside).isInSupportedRange()) << outside;
    EXPECT_THROW(formatISO8601(Date(outside)), DateRangeError) << outside;
    EXPECT_THROW(formatISO8601(Date(outside), false), DateRangeError) << outside;
    EXPECT_THROW(utcDayKey(Date(outside)), DateRangeError) << outside;
  }
}

TEST(DateTest, ParsingRefusesInstantsOutsideTheSpan) {
  // The span applies after the offset: 00:00 at +00:01 falls a minute before year 1, and 23:30 at
  // -01:00 is already 00:30 in year 10000.
  for (const char* text : {"0000-01-01T00:00:00Z", "0000-12-31T23:59:59.999Z", "0001-01-01T00:00:00+00:01",
                           "9999-12-31T23:30:00-01:00"}) {
    EXPECT_FALSE(parseISO8601(text)) << text;
    EXPECT_FALSE(PostgresDateFormatterBox::shared().parse(text)) << text;
  }
  // The second text is exactly the first instant once its offset is removed, so the lower bound is
  // inclusive.
  for (const char* text : {"0001-01-01T00:00:00Z", "0001-01-01T00:30:00+00:30", "9999-12-31T23:59:59.999Z",
                           "9999-12-31T22:59:59-01:00"}) {
    EXPECT_TRUE(parseISO8601(text)) << text;
    EXPECT_TRUE(PostgresDateFormatterBox::shared().parse(text)) << text;
  }
}

TEST(DateTest, AFractionNeverCarriesIntoTheNextSecond) {
  // Near year 9999 a double cannot tell .999999 from the next second.
  const auto& box = PostgresDateFormatterBox::shared();
  for (const char* text : {"9999-12-31T23:59:59.999999Z", "9999-12-31 23:59:59.999999999+00",
                           "8000-06-30T12:00:00.9999999Z"}) {
    const auto date = box.parse(text);
    ASSERT_TRUE(date) << text;
    const std::string written = box.formatFractional(*date);
    // The first 19 characters are date and time. The input may have a space between them, so its
    // two parts are joined with T before comparing.
    EXPECT_EQ(written.substr(0, 19), std::string(text).substr(0, 10) + "T" + std::string(text).substr(11, 8))
        << text;
    EXPECT_EQ(written.substr(19), ".999Z") << text;
    // Reading the written text and writing it again must change nothing, or stored times would
    // drift.
    EXPECT_EQ(box.formatFractional(*box.parse(written)), written) << text;
  }
}

// Every text a writer makes reads back as a date that writes the same text,
// through both readers; and the text is the date rounded down.
void expectRoundTrip(Date date) {
  const auto& box = PostgresDateFormatterBox::shared();
  for (const bool fraction : {true, false}) {
    const std::string text = formatISO8601(date, fraction);
    const auto viaISO = parseISO8601(text);
    const auto viaPostgres = box.parse(text);
    // A failed ASSERT leaves just this helper, not the test that called it.
    ASSERT_TRUE(viaISO) << text;
    ASSERT_TRUE(viaPostgres) << text;
    EXPECT_EQ(formatISO8601(*viaISO, fraction), text);
    EXPECT_EQ(formatISO8601(*viaPostgres, fraction), text);
    // The written date may lie at most one step below the real one. For -0.5 without a fraction
    // the text means -1, and -1 <= -0.5 < 0 holds.
    const double step = fraction ? 0.001 : 1.0;
    // A double carries about 3e-5 s near year 9999; allow that much either way.
    EXPECT_LE(viaPostgres->secondsSinceReferenceDate, date.secondsSinceReferenceDate + 1e-4) << text;
    EXPECT_LT(date.secondsSinceReferenceDate, viaPostgres->secondsSinceReferenceDate + step + 1e-4) << text;
  }
}

TEST(DateTest, EveryWrittenDateRoundTrips) {
  // These sit at or just beside the ends of the span and the whole seconds, where rounding the
  // wrong way would change the printed second, day or year.
  for (double edge : {firstInstant, firstInstant + 0.0005, lastInstant, lastInstant - 0.001, 0.0, -0.0001, -1.0,
                      1e-9, 978307199.9995, -978307200.0}) {
    SCOPED_TRACE(edge);
    expectRoundTrip(Date(edge));
  }
  // A fixed seed makes a failing run repeatable.
  std::mt19937_64 random(20261219);
  std::uniform_real_distribution<double> anywhere(firstInstant, Date::supportedEndReferenceSeconds);
  // The cast cuts lastInstant to the last whole second, so adding up to 999 ms below stays inside
  // the span.
  std::uniform_int_distribution<std::int64_t> wholeSecond(static_cast<std::int64_t>(firstInstant),
                                                          static_cast<std::int64_t>(lastInstant));
  std::uniform_int_distribution<int> millisecond(0, 999);
  std::uniform_real_distribution<double> nearNow(-2e9, 2e9);
  for (int i = 0; i < 20000; ++i) {
    // Three kinds of date: any double in the span, whole milliseconds as the parsers produce them,
    // and dates within about 63 years of 2001, where doubles are much finer.
    const double picks[] = {anywhere(random),
                            static_cast<double>(wholeSecond(random)) + millisecond(random) / 1000.0,
                            nearNow(random)};
    for (const double pick : picks) {
      SCOPED_TRACE(pick);
      expectRoundTrip(Date(pick));
      // Stops at the first bad date instead of repeating the failure for thousands more.
      if (::testing::Test::HasFailure()) return;
    }
  }
}

TEST(DateTest, DayKeyFollowsUTC) {
  EXPECT_EQ(utcDayKey(*parseISO8601("2024-03-09T23:59:59+00:00")), "2024-03-09");
  // 23:30 at -01:00 is 00:30 UTC on the next day, and the key follows UTC.
  EXPECT_EQ(utcDayKey(*parseISO8601("2024-03-09T23:30:00-01:00")), "2024-03-10");
}

TEST(DateTest, CivilRoundTripAcrossCenturies) {
  // The first and last values are the opening second of year 1 and the closing second of 9999. All
  // are whole seconds, so the round trip can be compared exactly.
  for (double unix : {-62135596800.0, -2208988800.0, 0.0, 951868800.0, 4102444800.0, 253402300799.0}) {
    const Date date = Date::fromUnixTime(unix);
    EXPECT_EQ(dateFromCivilUTC(civilTimeUTC(date)), date) << unix;
  }
}

TEST(ManualClockTest, MovesOnlyWhenTold) {
  ManualClock clock(Date(100));
  EXPECT_EQ(clock.now(), Date(100));
  clock.advance(60.5);
  EXPECT_EQ(clock.now(), Date(160.5));
  // set() may move the clock backwards, here from 160.5 to 5.
  clock.set(Date(5));
  EXPECT_EQ(clock.now(), Date(5));
}

}  // namespace
}  // namespace tilora
