#pragma once
// Timestamp text of the hosted Postgres backend. Postgres and its REST layer
// send `timestamptz` columns in several shapes ("T" or a blank between date
// and time, any number of fraction digits, "Z", "+HH", "+HHMM", "+HH:MM",
// "+HH:MM:SS" or no zone at all, " BC" after the years before year 1, five
// year digits after 9999); the box reads all of them and writes the one form
// the online operations stamp their times with.
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"

namespace tilora {

class PostgresDateFormatterBox {
 public:
  // The one program-wide instance.
  static const PostgresDateFormatterBox& shared();

  // Reads "YYYY-MM-DD" (four to six year digits), "T" or a blank,
  // "HH:MM:SS", an optional fraction of one or more digits (cut, not
  // rounded, to nine), an optional zone: "Z", "z", or a sign with two hour
  // digits, optionally two minute digits and then two second digits, with
  // colons between all or none of them; and an optional " BC". No zone means
  // UTC. White space around the text is ignored. Nothing for any other text
  // ("infinity" among them), and for an instant outside years 1 to 9999 UTC
  // once the offset is applied, so every such instant reads in each shape
  // Postgres renders it, whatever the session's time zone; never throws.
  std::optional<Date> parse(std::string_view text) const;

  // "2024-03-05T14:07:09.123Z": UTC with exactly three fraction digits.
  // Throws DateRangeError outside years 1 to 9999.
  std::string formatFractional(Date date) const;

  PostgresDateFormatterBox(const PostgresDateFormatterBox&) = delete;
  PostgresDateFormatterBox& operator=(const PostgresDateFormatterBox&) = delete;

 private:
  PostgresDateFormatterBox() = default;
};

}  // namespace tilora
