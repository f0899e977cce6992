#pragma once
// Values put into the REST layer's filter syntax. Inside a list filter
// ("in.(a,b)") a comma, a parenthesis or a quote in an id written by another
// client would change the list, so every listed value is quoted: wrapped in
// double quotes, with a backslash before each double quote and backslash.
// (The whole query value is percent-encoded as well, so no value can reach
// another query parameter.)
#include <string>
#include <string_view>
#include <vector>

namespace tilora::postgrest {

inline std::string quoted(std::string_view value) {
  std::string out = "\"";
  for (const char c : value) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

// "in.(" + the quoted values joined by commas + ")".
inline std::string inList(const std::vector<std::string>& values) {
  std::string out = "in.(";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.append(postgrest::quoted(values[i]));
  }
  out.push_back(')');
  return out;
}

}  // namespace tilora::postgrest
