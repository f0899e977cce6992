#include "core/base/postgres_timestamp.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/text.hpp"

namespace tilora {
namespace {

bool isAsciiBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool isStampDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` ASCII digits at `pos`.
bool readStampDigits(std::string_view text, std::size_t& pos, std::size_t count, int& out) {
  if (text.size() - pos < count) return false;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!isStampDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  pos += count;
  out = value;
  return true;
}

bool consume(std::string_view text, std::size_t& pos, char c) {
  if (pos < text.size() && text[pos] == c) {
    ++pos;
    return true;
  }
  return false;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int stampDaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Blank-trimmed view of an all-ASCII text; other texts are trimmed of the
// full Unicode white-space set into `storage`.
std::string_view trimmedText(std::string_view text, std::string& storage) {
  bool ascii = true;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (!ascii) {
    storage = text::trimmed(text);
    return storage;
  }
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isAsciiBlank(text[begin])) ++begin;
  while (end > begin && isAsciiBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

constexpr std::int64_t secondsFrom1970To2001 = 978307200;

}  // namespace

const PostgresDateFormatterBox& PostgresDateFormatterBox::shared() {
  static const PostgresDateFormatterBox box;
  return box;
}

std::optional<Date> PostgresDateFormatterBox::parse(std::string_view raw) const {
  std::string storage;
  const std::string_view text = trimmedText(raw, storage);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
  }

  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  // Four digits, or more for the hours east of UTC that are already year
  // 10000 on the local calendar ("10000-01-01 13:59:59+14").
  const std::size_t yearStart = pos;
  while (pos < text.size() && isStampDigit(text[pos]) && pos - yearStart < 6) {
    year = year * 10 + (text[pos] - '0');
    ++pos;
  }
  if (pos - yearStart < 4) return std::nullopt;
  if (!consume(text, pos, '-') || !readStampDigits(text, pos, 2, month) || !consume(text, pos, '-') ||
      !readStampDigits(text, pos, 2, day)) {
    return std::nullopt;
  }
  if (!consume(text, pos, 'T') && !consume(text, pos, ' ')) return std::nullopt;
  if (!readStampDigits(text, pos, 2, hour) || !consume(text, pos, ':') || !readStampDigits(text, pos, 2, minute) ||
      !consume(text, pos, ':') || !readStampDigits(text, pos, 2, second)) {
    return std::nullopt;
  }

  // Up to nine fraction digits count; the rest are dropped, not rounded.
  std::int64_t fractionDigits = 0;
  std::int64_t fractionScale = 1;
  if (consume(text, pos, '.')) {
    const std::size_t start = pos;
    while (pos < text.size() && isStampDigit(text[pos])) {
      if (pos - start < 9) {
        fractionDigits = fractionDigits * 10 + (text[pos] - '0');
        fractionScale *= 10;
      }
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }

  int sign = 0;
  int offsetHours = 0, offsetMinutes = 0, offsetSecondsPart = 0;
  if (consume(text, pos, 'Z') || consume(text, pos, 'z')) {
    // UTC.
  } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    sign = text[pos] == '-' ? -1 : 1;
    ++pos;
    if (!readStampDigits(text, pos, 2, offsetHours)) return std::nullopt;
    // Minutes and then seconds, each with or without a colon, as long as
    // both use the same form: zones of the old local mean times carry
    // seconds ("-07:52:58").
    const bool colons = pos < text.size() && text[pos] == ':';
    for (int* part : {&offsetMinutes, &offsetSecondsPart}) {
      if (pos == text.size() || text[pos] == ' ') break;
      if (colons && !consume(text, pos, ':')) return std::nullopt;
      if (!readStampDigits(text, pos, 2, *part)) return std::nullopt;
    }
  }
  // Postgres marks the years before year 1 with " BC" (year 1 BC is year 0).
  bool beforeCommonEra = false;
  if (text.substr(pos) == " BC") {
    beforeCommonEra = true;
    pos = text.size();
  }
  if (pos != text.size()) return std::nullopt;

  if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  const int calendarYear = beforeCommonEra ? 1 - year : year;
  if (day > stampDaysInMonth(calendarYear, month)) return std::nullopt;
  if (sign != 0 && (offsetHours > 23 || offsetMinutes > 59 || offsetSecondsPart > 59)) return std::nullopt;

  const std::int64_t offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60 + offsetSecondsPart);
  const std::int64_t unixSeconds =
      daysFromCivil(calendarYear, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
  // Whole seconds first, so the fraction is the only inexact part.
  const double fraction = static_cast<double>(fractionDigits) / static_cast<double>(fractionScale);
  const double whole = static_cast<double>(unixSeconds - secondsFrom1970To2001);
  double seconds = whole + fraction;
  // Far from 2001 a fraction such as .999999 rounds up to the next whole
  // second; keep it inside its own second (and "9999-12-31T23:59:59.999999"
  // inside year 9999).
  if (seconds >= whole + 1.0) seconds = std::nextafter(whole + 1.0, whole);
  const Date date(seconds);
  if (!date.isInSupportedRange()) return std::nullopt;
  return date;
}

std::string PostgresDateFormatterBox::formatFractional(Date date) const { return formatISO8601(date, true); }

}  // namespace tilora
