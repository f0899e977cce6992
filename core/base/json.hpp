#pragma once
// JSON coding conventions of the stored and transmitted records.
//
// Records implement `Json toJson() const` and `static T fromJson(const Json&)`
// with the helpers below. The conventions they share:
// - optional values are left out on write; a missing key or null reads as absent;
// - reads are strict: a present value of the wrong type fails with a message that
//   names the key path (an integer key takes only a text that is exactly a
//   whole number in range: "3.0" but not 2.5 nor 1.000000000000000000001,
//   and never a float value of a document);
// - enumerations are written as their raw-value text (EnumTraits), with accepted
//   older aliases on read;
// - enumerations with payloads are an object with a single key, the case name;
// - dictionaries keyed by a record are one array alternating key and value;
// - dates are the number of seconds since 2001-01-01T00:00:00Z;
// - non-finite doubles are refused on write rather than written as null.
//
// `Json` keeps object keys sorted, which makes every written document
// deterministic; `OrderedJson` keeps insertion order for wire forms that need it.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/boxed_set.hpp"
#include "core/base/date.hpp"
#include "core/base/uuid.hpp"

namespace tilora {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A value could not be read. `path()` names where ("tiles[3].coordinate.q").
class JsonDecodingError : public std::runtime_error {
 public:
  explicit JsonDecodingError(std::string reason, std::string path = {});
  const std::string& reason() const { return reason_; }
  const std::string& path() const { return path_; }
  // The same error with `component` put in front of its path.
  JsonDecodingError prefixed(std::string_view component) const;

 private:
  std::string reason_;
  std::string path_;
};

// A value cannot be written (for example a non-finite double).
class JsonEncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Raw-value enumerations.

template <class E>
struct RawValueCase {
  E value;
  std::string_view raw;
};

// Specialise for each enumeration stored as text:
//   template <> struct EnumTraits<TerrainBiome> {
//     static constexpr std::string_view typeName = "TerrainBiome";
//     static constexpr RawValueCase<TerrainBiome> cases[] = {...};     // in declaration order
//     static constexpr RawValueCase<TerrainBiome> aliases[] = {...};   // optional: older names
//   };
template <class E>
struct EnumTraits;

template <class E>
concept RawValueEnum = std::is_enum_v<E> && requires {
  EnumTraits<E>::cases;
  EnumTraits<E>::typeName;
};

template <class E>
concept HasEnumAliases = RawValueEnum<E> && requires { EnumTraits<E>::aliases; };

template <RawValueEnum E>
constexpr std::string_view rawValue(E value) {
  for (const auto& c : EnumTraits<E>::cases) {
    if (c.value == value) return c.raw;
  }
  return {};
}

// The case with this raw value (or an accepted alias); nothing otherwise.
template <RawValueEnum E>
constexpr std::optional<E> enumFromRawValue(std::string_view raw) {
  for (const auto& c : EnumTraits<E>::cases) {
    if (c.raw == raw) return c.value;
  }
  if constexpr (HasEnumAliases<E>) {
    for (const auto& c : EnumTraits<E>::aliases) {
      if (c.raw == raw) return c.value;
    }
  }
  return std::nullopt;
}

// Every case, in declaration order.
template <RawValueEnum E>
std::vector<E> allCases() {
  std::vector<E> out;
  for (const auto& c : EnumTraits<E>::cases) out.push_back(c.value);
  return out;
}

// ---------------------------------------------------------------------------
// Codecs. JsonCodec<T>::encode / decode exist for the primitive types, dates,
// UUIDs, containers, raw-value enumerations and every record with
// toJson/fromJson.

template <class T, class = void>
struct JsonCodec;

template <class T>
concept JsonRecord = requires(const T& value, const Json& j) {
  { value.toJson() } -> std::convertible_to<Json>;
  { T::fromJson(j) } -> std::same_as<T>;
};

namespace json_detail {
// How messages show a number too large for a double (held as an infinity).
inline constexpr std::string_view beyondDoubleText = "(a number beyond the range of a double)";
[[noreturn]] void typeMismatch(std::string_view expected, const Json& found);
std::string describe(const Json& value);
template <class T>
T decodeInteger(const Json& j);
// An object key read as the number it spells, parsed as json::parse does.
Json keyNumber(const std::string& key);
}  // namespace json_detail

template <>
struct JsonCodec<bool> {
  static Json encode(bool v) { return v; }
  static bool decode(const Json& j);
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct JsonCodec<T> {
  static Json encode(T v) { return v; }
  static T decode(const Json& j) { return json_detail::decodeInteger<T>(j); }
};

template <>
struct JsonCodec<double> {
  static Json encode(double v);
  static double decode(const Json& j);
};

template <>
struct JsonCodec<std::string> {
  static Json encode(const std::string& v) { return v; }
  static std::string decode(const Json& j);
};

// How dates are written and read on this thread. Local stores keep the
// 2001-based number; worlds sent to the backend carry dates as ISO 8601 text
// (whole seconds, UTC) and come back as Postgres timestamp text.
enum class JsonDateCoding { referenceSeconds, iso8601 };

namespace json {

JsonDateCoding dateCoding();

// Switches this thread's date coding until the end of the scope.
class ScopedDateCoding {
 public:
  explicit ScopedDateCoding(JsonDateCoding coding);
  ~ScopedDateCoding();
  ScopedDateCoding(const ScopedDateCoding&) = delete;
  ScopedDateCoding& operator=(const ScopedDateCoding&) = delete;

 private:
  JsonDateCoding previous_;
};

inline constexpr std::string_view invalidTimestampMessage = "Invalid Postgres ISO-8601 timestamp: ";

// A timestamp text as Postgres writes it; anything else fails with
// "Invalid Postgres ISO-8601 timestamp: <text>" (or a type mismatch).
Date decodePostgresTimestamp(const Json& value);

}  // namespace json

template <>
struct JsonCodec<Date> {
  static Json encode(Date v);
  static Date decode(const Json& j);
};

template <>
struct JsonCodec<UUID> {
  static Json encode(const UUID& v) { return v.uuidString(); }
  static UUID decode(const Json& j);
};

template <>
struct JsonCodec<Json> {
  static Json encode(const Json& v) { return v; }
  static Json decode(const Json& j) { return j; }
};

template <RawValueEnum E>
struct JsonCodec<E> {
  static Json encode(E v) { return std::string(rawValue(v)); }
  static E decode(const Json& j) {
    if (!j.is_string()) json_detail::typeMismatch("a text", j);
    const auto& text = j.get_ref<const std::string&>();
    if (auto value = enumFromRawValue<E>(text)) return *value;
    throw JsonDecodingError("cannot initialize " + std::string(EnumTraits<E>::typeName) +
                            " from invalid value \"" + text + "\"");
  }
};

template <JsonRecord T>
struct JsonCodec<T> {
  static Json encode(const T& v) { return v.toJson(); }
  static T decode(const Json& j) { return T::fromJson(j); }
};

template <class T>
struct JsonCodec<std::optional<T>> {
  static Json encode(const std::optional<T>& v) { return v ? JsonCodec<T>::encode(*v) : Json(nullptr); }
  static std::optional<T> decode(const Json& j) {
    if (j.is_null()) return std::nullopt;
    return JsonCodec<T>::decode(j);
  }
};

namespace json_detail {
template <class Container, class T>
Json encodeSequence(const Container& values) {
  Json out = Json::array();
  for (const auto& v : values) out.push_back(JsonCodec<T>::encode(v));
  return out;
}
template <class T, class Insert>
void decodeSequence(const Json& j, Insert insert) {
  if (!j.is_array()) typeMismatch("an array", j);
  std::size_t index = 0;
  for (const auto& element : j) {
    try {
      insert(JsonCodec<T>::decode(element));
    } catch (const JsonDecodingError& e) {
      throw e.prefixed("[" + std::to_string(index) + "]");
    }
    ++index;
  }
}
template <class K>
std::string encodeKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (RawValueEnum<K>) {
    return std::string(rawValue(key));
  } else {
    static_assert(std::is_integral_v<K>, "object keys must be texts, integers or raw-value enumerations");
    return std::to_string(key);
  }
}
template <class K>
K decodeKey(const std::string& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (RawValueEnum<K>) {
    return JsonCodec<K>::decode(Json(key));
  } else {
    return decodeInteger<K>(keyNumber(key));
  }
}
}  // namespace json_detail

template <class T, class A>
struct JsonCodec<std::vector<T, A>> {
  static Json encode(const std::vector<T, A>& v) { return json_detail::encodeSequence<std::vector<T, A>, T>(v); }
  static std::vector<T, A> decode(const Json& j) {
    std::vector<T, A> out;
    if (j.is_array()) out.reserve(j.size());
    json_detail::decodeSequence<T>(j, [&](T&& v) { out.push_back(std::move(v)); });
    return out;
  }
};

template <class T, class C, class A>
struct JsonCodec<std::set<T, C, A>> {
  static Json encode(const std::set<T, C, A>& v) { return json_detail::encodeSequence<std::set<T, C, A>, T>(v); }
  static std::set<T, C, A> decode(const Json& j) {
    std::set<T, C, A> out;
    json_detail::decodeSequence<T>(j, [&](T&& v) { out.insert(std::move(v)); });
    return out;
  }
};

template <class T>
struct JsonCodec<BoxedSet<T>> {
  static Json encode(const BoxedSet<T>& v) { return JsonCodec<std::set<T>>::encode(v.items()); }
  static BoxedSet<T> decode(const Json& j) { return JsonCodec<std::set<T>>::decode(j); }
};

// Text-, integer- or enumeration-keyed dictionaries are JSON objects.
template <class K, class V, class C, class A>
  requires(std::is_same_v<K, std::string> || std::is_integral_v<K> || RawValueEnum<K>)
struct JsonCodec<std::map<K, V, C, A>> {
  static Json encode(const std::map<K, V, C, A>& m) {
    Json out = Json::object();
    for (const auto& [k, v] : m) out[json_detail::encodeKey(k)] = JsonCodec<V>::encode(v);
    return out;
  }
  static std::map<K, V, C, A> decode(const Json& j) {
    if (!j.is_object()) json_detail::typeMismatch("an object", j);
    std::map<K, V, C, A> out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      try {
        out.emplace(json_detail::decodeKey<K>(it.key()), JsonCodec<V>::decode(it.value()));
      } catch (const JsonDecodingError& e) {
        throw e.prefixed(it.key());
      }
    }
    return out;
  }
};

namespace json {

// Encodes any codable value.
template <class T>
Json encode(const T& value) {
  return JsonCodec<T>::encode(value);
}

// Decodes any codable value.
template <class T>
T decode(const Json& j) {
  return JsonCodec<T>::decode(j);
}

// Fails unless `j` is an object; `typeName` goes into the message.
const Json& requireObject(const Json& j, std::string_view typeName);

// Strict read of a required key.
template <class T>
T require(const Json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end()) throw JsonDecodingError("missing required key", std::string(key));
  try {
    return JsonCodec<T>::decode(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(key);
  }
}

// Optional key: missing or null reads as absent; a wrong type still fails.
template <class T>
std::optional<T> optional(const Json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return std::nullopt;
  try {
    return JsonCodec<T>::decode(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(key);
  }
}

// Tolerant read: missing or null gives `fallback`; a wrong type still fails.
template <class T>
T valueOr(const Json& object, std::string_view key, T fallback) {
  auto value = optional<T>(object, key);
  return value ? std::move(*value) : std::move(fallback);
}

// Lenient read: anything that cannot be read as T gives `fallback`.
template <class T>
T valueOrIfInvalid(const Json& object, std::string_view key, T fallback) {
  try {
    return valueOr<T>(object, key, std::move(fallback));
  } catch (const JsonDecodingError&) {
    return fallback;
  }
}

// Writes `value` under `key`; an absent optional leaves the key out.
template <class T>
void put(Json& object, std::string_view key, const T& value) {
  object[std::string(key)] = JsonCodec<T>::encode(value);
}

template <class T>
void put(Json& object, std::string_view key, const std::optional<T>& value) {
  if (value) object[std::string(key)] = JsonCodec<T>::encode(*value);
}

// Dictionary keyed by a record: one array [key1, value1, key2, value2, ...].
template <class Map>
Json encodeAlternating(const Map& map) {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;
  Json out = Json::array();
  for (const auto& [k, v] : map) {
    out.push_back(JsonCodec<K>::encode(k));
    out.push_back(JsonCodec<V>::encode(v));
  }
  return out;
}

template <class Map>
Map decodeAlternating(const Json& j) {
  using K = typename Map::key_type;
  using V = typename Map::mapped_type;
  if (!j.is_array()) json_detail::typeMismatch("an array alternating keys and values", j);
  if (j.size() % 2 != 0) throw JsonDecodingError("a dictionary array must hold an even number of elements");
  Map out;
  for (std::size_t i = 0; i < j.size(); i += 2) {
    try {
      K key = JsonCodec<K>::decode(j[i]);
      try {
        out.insert_or_assign(std::move(key), JsonCodec<V>::decode(j[i + 1]));
      } catch (const JsonDecodingError& e) {
        throw e.prefixed("[" + std::to_string(i + 1) + "]");
      }
    } catch (const JsonDecodingError& e) {
      if (!e.path().empty() && e.path().front() == '[') throw;
      throw e.prefixed("[" + std::to_string(i) + "]");
    }
  }
  return out;
}

template <class Map>
void putAlternating(Json& object, std::string_view key, const Map& map) {
  object[std::string(key)] = encodeAlternating(map);
}

template <class Map>
Map requireAlternating(const Json& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end()) throw JsonDecodingError("missing required key", std::string(key));
  try {
    return decodeAlternating<Map>(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(key);
  }
}

template <class Map>
Map alternatingOr(const Json& object, std::string_view key, Map fallback = {}) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  try {
    return decodeAlternating<Map>(*it);
  } catch (const JsonDecodingError& e) {
    throw e.prefixed(key);
  }
}

// The message of a keyed enumeration whose object does not name exactly one case.
inline constexpr std::string_view invalidNumberOfKeysMessage = "Invalid number of keys found, expected one.";

// Enumerations with payloads held as std::variant<Case...>. Every case type has
// `static constexpr std::string_view caseName` and, when it carries fields,
// toJson/fromJson for the object of its fields; a case without them is `{}`.
template <class T>
Json encodeCasePayload(const T& value) {
  if constexpr (requires { value.toJson(); }) {
    return value.toJson();
  } else {
    return Json::object();
  }
}

template <class T>
T decodeCasePayload(const Json& j) {
  if constexpr (requires { T::fromJson(j); }) {
    return T::fromJson(j);
  } else {
    if (!j.is_object()) json_detail::typeMismatch("an object", j);
    return T{};
  }
}

template <class Variant>
std::string_view caseName(const Variant& value) {
  return std::visit([](const auto& c) { return std::decay_t<decltype(c)>::caseName; }, value);
}

template <class Variant>
Json encodeTagged(const Variant& value) {
  return std::visit(
      [](const auto& c) {
        Json out = Json::object();
        out[std::string(std::decay_t<decltype(c)>::caseName)] = encodeCasePayload(c);
        return out;
      },
      value);
}

namespace detail {
template <class Variant, std::size_t I = 0>
bool decodeCaseAt(std::string_view name, const Json& payload, std::optional<Variant>& out) {
  if constexpr (I == std::variant_size_v<Variant>) {
    return false;
  } else {
    using Case = std::variant_alternative_t<I, Variant>;
    if (Case::caseName == name) {
      try {
        out.emplace(std::in_place_index<I>, decodeCasePayload<Case>(payload));
      } catch (const JsonDecodingError& e) {
        throw e.prefixed(name);
      }
      return true;
    }
    return decodeCaseAt<Variant, I + 1>(name, payload, out);
  }
}

template <class Variant, std::size_t I = 0>
bool isCaseName(std::string_view name) {
  if constexpr (I == std::variant_size_v<Variant>) {
    return false;
  } else {
    return std::variant_alternative_t<I, Variant>::caseName == name || isCaseName<Variant, I + 1>(name);
  }
}
}  // namespace detail

// Reads a single-key object; keys that name no case are ignored, and anything
// but exactly one recognised key fails with invalidNumberOfKeysMessage.
template <class Variant>
Variant decodeTagged(const Json& j) {
  if (!j.is_object()) json_detail::typeMismatch("an object", j);
  const Json* payload = nullptr;
  std::string_view name;
  std::size_t recognised = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (detail::isCaseName<Variant>(it.key())) {
      ++recognised;
      name = it.key();
      payload = &it.value();
    }
  }
  if (recognised != 1) throw JsonDecodingError(std::string(invalidNumberOfKeysMessage));
  std::optional<Variant> out;
  detail::decodeCaseAt<Variant>(name, *payload, out);
  return std::move(*out);
}

// Text parsing and writing with this module's error types. Only white space
// may follow the value. A number no double holds is kept as an infinity, so
// that it fails whoever reads it as a number and nobody else; a text that is
// exactly a whole number within 64 bits ("3.0", "1e3", "9007199254740993.0")
// is kept as that integer.
Json parse(std::string_view text);
std::string dump(const Json& value);

}  // namespace json

// ---------------------------------------------------------------------------
// Template implementation.

namespace json_detail {
template <class T>
T decodeInteger(const Json& j) {
  using Limits = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto v = j.get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(Limits::max())) return static_cast<T>(v);
  } else if (j.is_number_integer()) {
    auto v = j.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
      if (v >= static_cast<std::int64_t>(Limits::min()) && v <= static_cast<std::int64_t>(Limits::max()))
        return static_cast<T>(v);
    } else {
      if (v >= 0 && static_cast<std::uint64_t>(v) <= static_cast<std::uint64_t>(Limits::max()))
        return static_cast<T>(v);
    }
  } else if (j.is_number_float()) {
    // json::parse keeps a text that is exactly a whole number ("3.0", "1e3")
    // as an integer, so a float is none: a double whole here is the rounding
    // of a text that is not ("1.000000000000000000001"), or beyond 64 bits.
    const double v = j.get<double>();
    if (!std::isfinite(v)) throw JsonDecodingError("the number is beyond the range of a double");
    constexpr double twoToThe63 = 9223372036854775808.0;
    if (std::trunc(v) == v && std::fabs(v) < twoToThe63) {
      throw JsonDecodingError("the number is not a whole number, though a double rounds it to " + describe(j));
    }
  } else {
    typeMismatch("an integer", j);
  }
  throw JsonDecodingError("the number " + describe(j) + " is not an integer that fits");
}
}  // namespace json_detail

}  // namespace tilora
