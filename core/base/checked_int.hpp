#pragma once
// 64-bit integer sums that cannot overflow. Amounts taken from commands may
// sit anywhere in the 64-bit range, so rules that add them to a stock or
// report a sum in a message use these instead of `+`.
#include <cstdint>
#include <limits>

namespace tilora {

// Whether a + b fits a signed 64-bit integer.
constexpr bool additionFits(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  return !__builtin_add_overflow(a, b, &sum);
}

// a + b, held at the nearest limit when it does not fit.
constexpr std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace tilora
