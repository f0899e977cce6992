#pragma once
// Timestamp text of the hosted Postgres backend. Postgres and its REST layer
// send `timestamptz` columns in several shapes ("T" or a blank between date
// and time, any number of fraction digits, "Z", "+HH", "+HHMM", "+HH:MM" or no
// zone at all); the box reads all of them and writes the one form the online
// operations stamp their times with.
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"

namespace tilora {

class PostgresDateFormatterBox {
 public:
  // The one program-wide instance.
  static const PostgresDateFormatterBox& shared();

  // Reads "YYYY-MM-DD", "T" or a blank, "HH:MM:SS", an optional fraction of
  // one or more digits (cut, not rounded, to nine) and an optional zone: "Z",
  // "z", or a sign with two hour digits and optionally two minute digits,
  // with or without a colon between. No zone means UTC. White space around
  // the text is ignored. Nothing for any other text, and for an instant
  // outside years 1 to 9999 once the offset is applied; never throws.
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
