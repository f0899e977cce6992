// Fuzz target: ISO 8601 date text. Whatever reads must write text that reads
// back (here and in the Postgres reader) and writes the same again.
#include "core/base/date.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  const auto date = parseISO8601(fuzz::text(data, size));
  if (!date) return 0;
  fuzz::check(date->isInSupportedRange(), "a date outside years 1 to 9999 was read");
  for (const bool fraction : {true, false}) {
    const std::string written = formatISO8601(*date, fraction);
    const auto again = parseISO8601(written);
    fuzz::check(again.has_value(), "a written date does not read back", written);
    fuzz::check(formatISO8601(*again, fraction) == written, "a written date reads back differently", written);
    fuzz::check(PostgresDateFormatterBox::shared().parse(written).has_value(),
                "a written date is no Postgres timestamp", written);
  }
  const std::string day = utcDayKey(*date);
  fuzz::check(day.size() == 10, "a day key is not YYYY-MM-DD", day);
  return 0;
}
