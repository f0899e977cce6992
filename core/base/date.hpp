#pragma once
// Points in time and clocks.
//
// A Date is seconds since 2001-01-01T00:00:00Z held as a double, the form the
// stored JSON records use, so a value read from a save file writes back
// exactly the same number.
//
// Dates are read and written only within years 1 to 9999: the calendar
// texts have four year digits, and the readers refuse anything else, so a
// writer that let a wider date through would make text no reader takes.
#include <compare>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tilora {

struct Date {
  // Seconds from 1970-01-01 to 2001-01-01.
  static constexpr double unixEpochOffset = 978307200.0;

  double secondsSinceReferenceDate = 0.0;

  constexpr Date() = default;
  constexpr explicit Date(double referenceSeconds) : secondsSinceReferenceDate(referenceSeconds) {}

  static constexpr Date fromUnixTime(double unixSeconds) { return Date(unixSeconds - unixEpochOffset); }
  constexpr double unixTime() const { return secondsSinceReferenceDate + unixEpochOffset; }

  constexpr Date addingSeconds(double seconds) const { return Date(secondsSinceReferenceDate + seconds); }
  // Seconds from `other` to this date (positive when this date is later).
  constexpr double secondsSince(Date other) const {
    return secondsSinceReferenceDate - other.secondsSinceReferenceDate;
  }

  static constexpr Date distantPast() { return Date(-63114076800.0); }
  static constexpr Date distantFuture() { return Date(63113904000.0); }

  // 0001-01-01T00:00:00Z, the first supported instant.
  static constexpr double earliestSupportedReferenceSeconds = -63113904000.0;
  // 10000-01-01T00:00:00Z, the first instant past the supported span.
  static constexpr double supportedEndReferenceSeconds = 252423993600.0;

  // Within years 1 to 9999 (false for NaN and infinities).
  constexpr bool isInSupportedRange() const {
    return secondsSinceReferenceDate >= earliestSupportedReferenceSeconds &&
           secondsSinceReferenceDate < supportedEndReferenceSeconds;
  }

  constexpr auto operator<=>(const Date&) const = default;
};

// UTC calendar fields of a date.
struct CivilTime {
  std::int64_t year = 2001;
  int month = 1;   // 1...12
  int day = 1;     // 1...31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// A date outside years 1 to 9999 where a calendar form is needed.
class DateRangeError : public std::out_of_range {
 public:
  explicit DateRangeError(Date date);
};

// Throws DateRangeError outside years 1 to 9999.
CivilTime civilTimeUTC(Date date);
// Inverse of civilTimeUTC for valid fields (no range checks beyond arithmetic).
Date dateFromCivilUTC(const CivilTime& civil);
// Days since 1970-01-01 of a proleptic Gregorian date (negative before).
std::int64_t daysFromCivil(std::int64_t year, int month, int day);
// The UTC calendar day key "YYYY-MM-DD" of a date.
std::string utcDayKey(Date date);

// "2024-03-05T07:08:09.123Z" (milliseconds, rounded down, never carried into
// the next second) or, without fractional seconds, "2024-03-05T07:08:09Z".
// Throws DateRangeError outside years 1 to 9999; every text it writes reads
// back (parseISO8601, the Postgres reader) as a date that writes the same text.
std::string formatISO8601(Date date, bool withFractionalSeconds = true);
// Reads "YYYY-MM-DDTHH:MM:SS[.fraction](Z|+HH:MM|-HH:MM|+HHMM|-HHMM)".
// The fraction is kept to millisecond precision; anything else, and any
// instant outside years 1 to 9999 (after the offset), is refused.
std::optional<Date> parseISO8601(std::string_view text);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual Date now() const = 0;
};

class SystemClock final : public Clock {
 public:
  Date now() const override;
};

// A clock that only moves when told to; for tests.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Date start = Date()) : now_(start) {}
  Date now() const override;
  void set(Date date);
  void advance(double seconds);

 private:
  mutable std::mutex mutex_;
  Date now_;
};

// The process-wide system clock.
const Clock& systemClock();

}  // namespace tilora
