/*
 * Turns numbers into text and text back into numbers without keeping any state. The double
 * formatter takes the shortest round-trip digits from std::to_chars, splits them into sign, digits
 * and exponent, and lays them out again in plain or scientific form. The parsers report failure as
 * an empty optional and accept a text only when std::from_chars consumes all of it.
 */
#include "core/base/number_format.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace tilora {

std::string formatInteger(std::int64_t value) { return std::to_string(value); }

std::string formatDouble(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  // Shortest round-trip digits in scientific form: "d.ddde±x".
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string sci(buffer, result.ptr);
  const auto ePos = sci.find('e');
  std::string mantissa = sci.substr(0, ePos);
  const int exponent = std::stoi(sci.substr(ePos + 1));

  // The sign comes from the text, not from value < 0, so -0.0 keeps its minus.
  bool negative = false;
  if (!mantissa.empty() && mantissa.front() == '-') {
    negative = true;
    mantissa.erase(0, 1);
  }
  std::string digits;
  for (char c : mantissa) {
    if (c != '.') digits.push_back(c);
  }

  std::string out;
  if (negative) out.push_back('-');
  const double magnitude = std::fabs(value);
  if (magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16)) {
    if (magnitude == 0.0) {
      out += "0.0";
    } else if (exponent >= 0) {
      // 1200.0 has digits "12" and exponent 3, so two zeros are padded: "1200.0"; 123.45 is split
      // after three digits.
      const auto intDigits = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= intDigits) {
        out.append(digits).append(intDigits - digits.size(), '0').append(".0");
      } else {
        out.append(digits, 0, intDigits).append(".").append(digits, intDigits);
      }
    } else {
      // 0.00012 has exponent -4, so three zeros precede "12".
      out.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
    }
    return out;
  }

  out.append(digits, 0, 1);
  if (digits.size() > 1) out.append(".").append(digits, 1);
  char exp[16];
  std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

std::string formatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  // The largest double has 309 integer digits, so 200 decimals still fit.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

std::optional<std::int64_t> parseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.data();
  if (*begin == '+') return std::nullopt;
  std::int64_t value = 0;
  auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
  // from_chars stops at "12abc"'s 'a' without an error; only the pointer test refuses it.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> parseIntegerAllowingPlus(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  return parseInteger(text);
}

std::optional<double> parseDouble(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0;
  // This also accepts "nan" and "inf", so callers needing a finite number must check.
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tilora
