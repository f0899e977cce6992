// Fuzz target: Postgres timestamp text. Whatever reads must write, in both
// written forms, text that reads back and writes the same again.
#include "core/base/date.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  const auto& box = PostgresDateFormatterBox::shared();
  const auto date = box.parse(fuzz::text(data, size));
  if (!date) return 0;
  fuzz::check(date->isInSupportedRange(), "a timestamp outside years 1 to 9999 was read");
  for (const bool fraction : {true, false}) {
    const std::string written = formatISO8601(*date, fraction);
    const auto again = box.parse(written);
    fuzz::check(again.has_value(), "a written timestamp does not read back", written);
    fuzz::check(formatISO8601(*again, fraction) == written, "a written timestamp reads back differently", written);
    fuzz::check(parseISO8601(written).has_value(), "a written timestamp is no ISO 8601 text", written);
  }
  return 0;
}
