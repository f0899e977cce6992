#pragma once
// What the fuzz targets share: the input as text, a check that stops the run
// (libFuzzer keeps the input that broke it) and the round trips the decoders
// promise. A decoder may refuse an input only with JsonDecodingError; any
// other exception escapes the target and is reported as a crash.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/json.hpp"

namespace tilora::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

[[noreturn]] inline void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void check(bool condition, const char* what, std::string_view detail = {}) {
  if (!condition) fail(what, detail);
}

// The input as JSON; nothing when it is no JSON document.
inline std::optional<Json> parsed(std::string_view input) {
  try {
    return json::parse(input);
  } catch (const JsonDecodingError&) {
    return std::nullopt;
  }
}

// The record, or nothing when the decoder refuses it.
template <class T>
std::optional<T> decoded(const Json& j) {
  try {
    return T::fromJson(j);
  } catch (const JsonDecodingError&) {
    return std::nullopt;
  }
}

// What a decoded record writes must read back and write the same again:
// the stored form is a fixed point after one reading. A record that reads
// but cannot be written back is a fault as well (it could never be saved).
template <class T>
void expectStableRoundTrip(const T& value) {
  Json first;
  try {
    first = value.toJson();
  } catch (const JsonEncodingError& e) {
    fail("a decoded record cannot be written back", e.what());
  }
  const std::string text = json::dump(first);
  std::optional<T> again;
  try {
    again = T::fromJson(json::parse(text));
  } catch (const JsonDecodingError& e) {
    fail("a written record does not read back", std::string(e.what()) + "\n" + text);
  }
  const Json second = again->toJson();
  check(second == first, "a written record reads back differently", text + "\n" + json::dump(second));
}

}  // namespace tilora::fuzz
