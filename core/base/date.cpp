/*
 * Converts between second counts and UTC calendar fields, writes and reads the ISO 8601 texts
 * built on them, and supplies the clocks. Both formatters go through civilTimeUTC, which rejects
 * dates outside the supported range, and the parser goes back through dateFromCivilUTC. The two
 * directions share one day count with years that start in March, so the constants in daysFromCivil
 * and civilTimeUTC must stay in step.
 */
#include "core/base/date.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tilora {

namespace {

// Rounds toward negative infinity, where plain division rounds toward zero. One second before the
// epoch, floorDiv(-1, 86400) is -1, which leaves second 86399 of the previous day instead of a
// negative time.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Moves pos and sets out only when all count digits are there. Callers ask for at most four
// digits, so the int cannot overflow.
bool readDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
  if (pos + count > text.size()) return false;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    char c = text[pos + i];
    if (!isDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool expect(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

// The month must already be 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(std::int64_t year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

// Reports the raw number, because such a date has no calendar form: formatting it would throw
// again.
DateRangeError::DateRangeError(Date date)
    : std::out_of_range("the date " + std::to_string(date.secondsSinceReferenceDate) +
                        " (seconds since 2001) is outside years 1 to 9999") {}

// Howard Hinnant's civil-from-days algorithms.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // January and February count as the end of the previous year, which puts the leap day last.
  // 1970-01-01 becomes year 1969, month index 10, day 306 of the year: 4 * 146097 + 135080 -
  // 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = floorDiv(year, 400);
  const std::int64_t yoe = year - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  // The fraction gives the days before each month counted from March: 0, 31, 61, 92 and so on.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

CivilTime civilTimeUTC(Date date) {
  // Comes first because it also stops NaN and infinities, which must not reach the integer casts
  // below.
  if (!date.isInSupportedRange()) throw DateRangeError(date);
  // Whole seconds and the fraction apart, so that the fraction can never
  // carry into the next second (or year). The subtraction is exact.
  const double value = date.secondsSinceReferenceDate;
  // Floor keeps the fraction non-negative before 2001 too: -0.25 splits into -1 and 0.75, which
  // prints as 23:59:59.750.
  const double whole = std::floor(value);
  const double fraction = value - whole;
  // Whole milliseconds, rounded down. The tolerance (a microsecond, or the
  // spacing of doubles at this size, twice, when that is wider) keeps a value such
  // as x.123, stored as x.12299999..., from printing as x.122.
  const double spacing = std::nextafter(std::fabs(value), std::numeric_limits<double>::infinity()) - std::fabs(value);
  const double tolerance = std::max(1e-6, 2 * spacing);
  // The tolerance can lift a fraction such as 0.9999995 to 1000 milliseconds; the clamp holds it
  // at 999.
  const int millis = std::clamp(static_cast<int>(std::floor((fraction + tolerance) * 1000.0)), 0, 999);
  const std::int64_t seconds = static_cast<std::int64_t>(whole) + static_cast<std::int64_t>(Date::unixEpochOffset);
  const std::int64_t days = floorDiv(seconds, 86400);
  const std::int64_t secondOfDay = seconds - days * 86400;

  const std::int64_t z = days + 719468;
  const std::int64_t era = floorDiv(z, 146097);
  const std::int64_t doe = z - era * 146097;
  // The corrections take out leap days before dividing. On the last day of an era, 146096 - 100 +
  // 4 - 1 = 145999 gives year 399; without the final term it would give 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);

  CivilTime civil;
  civil.year = year;
  civil.month = month;
  civil.day = day;
  civil.hour = static_cast<int>(secondOfDay / 3600);
  civil.minute = static_cast<int>((secondOfDay % 3600) / 60);
  civil.second = static_cast<int>(secondOfDay % 60);
  civil.millisecond = static_cast<int>(millis);
  return civil;
}

Date dateFromCivilUTC(const CivilTime& c) {
  // Whole seconds are summed as integers, so only the milliseconds bring in a fraction.
  const std::int64_t days = daysFromCivil(c.year, c.month, c.day);
  const double unix = static_cast<double>(days * 86400 + c.hour * 3600 + c.minute * 60 + c.second) +
                      c.millisecond / 1000.0;
  return Date::fromUnixTime(unix);
}

// Zero padding makes the keys sort as text in date order. Throws DateRangeError through
// civilTimeUTC.
std::string utcDayKey(Date date) {
  const CivilTime c = civilTimeUTC(date);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", static_cast<long long>(c.year), c.month, c.day);
  return buffer;
}

std::string formatISO8601(Date date, bool withFractionalSeconds) {
  const CivilTime c = civilTimeUTC(date);
  char buffer[64];
  if (withFractionalSeconds) {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d.%03dZ", static_cast<long long>(c.year),
                  c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
  } else {
    // Drops the milliseconds without rounding, so 09.999 prints as 09.
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02dZ", static_cast<long long>(c.year), c.month,
                  c.day, c.hour, c.minute, c.second);
  }
  return buffer;
}

std::optional<Date> parseISO8601(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!readDigits(text, pos, 4, year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, month) ||
      !expect(text, pos, '-') || !readDigits(text, pos, 2, day) || !expect(text, pos, 'T') ||
      !readDigits(text, pos, 2, hour) || !expect(text, pos, ':') || !readDigits(text, pos, 2, minute) ||
      !expect(text, pos, ':') || !readDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  // The month test must precede daysInMonth, which relies on it. A leap second, written as 60, is
  // refused.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
      second > 59) {
    return std::nullopt;
  }
  int millis = 0;
  if (expect(text, pos, '.')) {
    std::size_t digits = 0;
    int scale = 100;
    while (pos < text.size() && isDigit(text[pos])) {
      // Digits past the third are consumed but ignored: ".5" gives 500 and ".1239" gives 123.
      if (digits < 3) millis += (text[pos] - '0') * scale, scale /= 10;
      ++digits;
      ++pos;
    }
    if (digits == 0) return std::nullopt;
  }
  int offsetSeconds = 0;
  if (expect(text, pos, 'Z')) {
    // UTC
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    const int sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    int offHours = 0, offMinutes = 0;
    if (!readDigits(text, pos, 2, offHours)) return std::nullopt;
    // The result is ignored because the colon is optional; expect leaves pos alone when it is
    // absent.
    expect(text, pos, ':');
    if (!readDigits(text, pos, 2, offMinutes)) return std::nullopt;
    if (offHours > 23 || offMinutes > 59) return std::nullopt;
    offsetSeconds = sign * (offHours * 3600 + offMinutes * 60);
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;

  CivilTime civil{year, month, day, hour, minute, second, millis};
  // Local time is ahead of UTC for a positive offset, so the offset is subtracted: 07:00+05:30
  // becomes 01:30Z.
  const Date date = dateFromCivilUTC(civil).addingSeconds(-offsetSeconds);
  // Checked only after the offset, since that can cross the limit either way:
  // 0000-12-31T23:30:00-01:00 is accepted as 00:30 on the first day of year 1.
  if (!date.isInSupportedRange()) return std::nullopt;
  return date;
}

Date SystemClock::now() const {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
  return Date::fromUnixTime(duration<double>(since).count());
}

Date ManualClock::now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void ManualClock::set(Date date) {
  std::lock_guard lock(mutex_);
  now_ = date;
}

void ManualClock::advance(double seconds) {
  std::lock_guard lock(mutex_);
  // Read and write share one lock, so concurrent advances all count.
  now_ = now_.addingSeconds(seconds);
}

const Clock& systemClock() {
  // Built on first call, which the language makes thread-safe, and shared by later callers.
  static const SystemClock clock;
  return clock;
}

}  // namespace tilora
