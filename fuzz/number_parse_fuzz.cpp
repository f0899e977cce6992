// Fuzz target: the strict number parsers. A number that reads writes text
// that reads back as the same number.
#include <cmath>

#include "core/base/number_format.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  const std::string_view input = fuzz::text(data, size);
  if (const auto value = parseInteger(input)) {
    const std::string written = formatInteger(*value);
    fuzz::check(parseInteger(written) == value, "a written integer reads back differently", written);
  }
  if (const auto value = parseDouble(input)) {
    const std::string written = formatDouble(*value);
    const auto again = parseDouble(written);
    fuzz::check(again.has_value(), "a written number does not read back", written);
    if (!std::isnan(*value)) {
      fuzz::check(*again == *value, "a written number reads back differently", written);
    }
    for (int decimals : {0, 2, 6}) (void)formatFixed(*value, decimals);
  }
  return 0;
}
