#pragma once
// Number texts as the game prints and stores them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tilora {

// Plain decimal, no grouping: -1234 -> "-1234".
std::string formatInteger(std::int64_t value);

// The shortest text that reads back as the same double, laid out the way the
// game's original number printing does:
// - integral values keep one decimal: 3.0 -> "3.0", -0.0 -> "-0.0";
// - plain notation when 1e-4 <= |x| < 1e16: 0.1 -> "0.1", 0.0001 -> "0.0001";
// - otherwise scientific with a signed, at least two-digit exponent:
//   1e16 -> "1e+16", 0.00001 -> "1e-05", 1.5e-7 -> "1.5e-07";
// - "nan", "inf" and "-inf" for the non-finite values.
std::string formatDouble(double value);

// Fixed number of decimals, rounded half to even on the binary value
// (printf semantics): formatFixed(2.5, 0) -> "2", formatFixed(0.125, 2) -> "0.12".
std::string formatFixed(double value, int decimals);

// Strict parse of a whole decimal integer text ("-12"); nothing for "", "1.0",
// "12abc", or values out of range.
std::optional<std::int64_t> parseInteger(std::string_view text);
// The same after dropping one leading '+' ("+12" -> 12, "++12" -> nothing),
// as command fields and stored coordinate keys have always been read.
std::optional<std::int64_t> parseIntegerAllowingPlus(std::string_view text);
// Strict parse of a decimal floating-point text; nothing for trailing garbage.
std::optional<double> parseDouble(std::string_view text);

}  // namespace tilora
