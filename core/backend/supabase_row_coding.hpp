#pragma once
// What the row records of the backend tables share when they read and write
// their JSON objects: snake-case keys, for some rows a camel-case twin read
// when the snake-case key holds nothing, null read as absent, strict types,
// and timestamps as Postgres text.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/postgres_timestamp.hpp"
#include "core/base/date.hpp"
#include "core/base/json.hpp"

namespace tilora::supabase_row {

// The prefix of the error of a timestamp column whose text is unreadable.
inline constexpr std::string_view invalidTimestampMessage = json::invalidTimestampMessage;

// A column's value and the key it was found under.
struct Column {
  const Json* value = nullptr;
  std::string_view key;
};

// The value under `key`, or, when that key is absent or null and a twin is
// given, the value under `twin`. A present value of the wrong type is never
// passed over for the twin: the caller's decode fails on it.
inline Column find(const Json& object, std::string_view key, std::string_view twin = {}) {
  if (auto it = object.find(key); it != object.end() && !it->is_null()) return {&*it, key};
  if (!twin.empty()) {
    if (auto it = object.find(twin); it != object.end() && !it->is_null()) return {&*it, twin};
  }
  return {nullptr, key};
}

// Decodes a found value, naming its key in the error.
template <class T, class Decode>
T decodeColumn(const Column& column, Decode decode) {
  try {
    return decode(*column.value);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(column.key);
  }
}

// Optional column: nothing when neither key holds a value.
template <class T>
std::optional<T> read(const Json& object, std::string_view key, std::string_view twin = {}) {
  const Column column = find(object, key, twin);
  if (!column.value) return std::nullopt;
  return decodeColumn<T>(column, [](const Json& j) { return JsonCodec<T>::decode(j); });
}

// Column with a default for when neither key holds a value.
template <class T>
T readOr(const Json& object, std::string_view key, std::string_view twin, T fallback) {
  auto value = read<T>(object, key, twin);
  return value ? std::move(*value) : std::move(fallback);
}

// Required column: absent or null fails the row.
template <class T>
T require(const Json& object, std::string_view key, std::string_view twin = {}) {
  auto value = read<T>(object, key, twin);
  if (!value) throw JsonDecodingError("missing required key (absent or null)", std::string(key));
  return std::move(*value);
}

// A text[] column whose NULL elements (null in the JSON array) stand for
// nothing, such as a list of resources: they are left out, the texts kept in
// order. Any other element type fails.
std::vector<std::string> decodeTextsWithoutNulls(const Json& value);

inline std::optional<std::vector<std::string>> readTextsWithoutNulls(const Json& object, std::string_view key,
                                                                      std::string_view twin = {}) {
  const Column column = find(object, key, twin);
  if (!column.value) return std::nullopt;
  return decodeColumn<std::vector<std::string>>(column, decodeTextsWithoutNulls);
}

// A timestamp value: text that PostgresDateFormatterBox reads.
Date decodeTimestamp(const Json& value);

inline std::optional<Date> readTimestamp(const Json& object, std::string_view key, std::string_view twin = {}) {
  const Column column = find(object, key, twin);
  if (!column.value) return std::nullopt;
  return decodeColumn<Date>(column, decodeTimestamp);
}

// The written form of a timestamp column: ISO 8601 in whole seconds, UTC
// ("2024-03-05T14:07:09Z"). A date outside years 1 to 9999 is an encoding
// error: no reader would take its text back.
inline std::string encodeTimestamp(Date date) {
  if (!date.isInSupportedRange()) {
    throw JsonEncodingError("cannot write the timestamp " + std::to_string(date.secondsSinceReferenceDate) +
                            ": it is outside years 1 to 9999");
  }
  return formatISO8601(date, false);
}

inline void putTimestamp(Json& object, std::string_view key, const std::optional<Date>& date) {
  if (date) object[std::string(key)] = encodeTimestamp(*date);
}

}  // namespace tilora::supabase_row
