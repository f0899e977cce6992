#include "core/base/date.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

TEST(DateTest, ReferenceAndUnixTimeAreOffsetByTheEpochGap) {
  EXPECT_EQ(Date(0).unixTime(), 978307200.0);
  EXPECT_EQ(Date::fromUnixTime(0).secondsSinceReferenceDate, -978307200.0);
  EXPECT_EQ(Date::fromUnixTime(1700000000.25).unixTime(), 1700000000.25);
}

TEST(DateTest, FormatsUTCWithMilliseconds) {
  struct Case {
    double reference;
    const char* withFraction;
    const char* withoutFraction;
  };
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
  for (const char* text : {"", "2024-01-01", "2024-01-01T12:00:00", "2024-13-01T00:00:00Z",
                           "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T12:60:00Z",
                           "2024-01-01T12:00:60Z", "2024-01-01T12:00:00.Z", "2024-01-01t12:00:00Z",
                           "2024-01-01T12:00:00Zjunk", "2024-01-01T12:00:00+2"}) {
    EXPECT_FALSE(parseISO8601(text)) << text;
  }
  EXPECT_TRUE(parseISO8601("2024-02-29T00:00:00Z"));
}

TEST(DateTest, DayKeyFollowsUTC) {
  EXPECT_EQ(utcDayKey(*parseISO8601("2024-03-09T23:59:59+00:00")), "2024-03-09");
  EXPECT_EQ(utcDayKey(*parseISO8601("2024-03-09T23:30:00-01:00")), "2024-03-10");
}

TEST(DateTest, CivilRoundTripAcrossCenturies) {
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
  clock.set(Date(5));
  EXPECT_EQ(clock.now(), Date(5));
}

}  // namespace
}  // namespace tilora
