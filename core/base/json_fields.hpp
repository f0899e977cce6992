#pragma once
// Field tables: one description per record of its JSON keys, driving both the
// document coding (toJson/fromJson) and the streaming coding
// (writeJson/readJson), so every key is spelt once.
//
// A table is a struct beside the record's code:
//
//   struct CellFields {
//     using Record = Cell;                     // what is written
//     using Target = Cell;                     // what is read into (default: Record)
//     static constexpr std::string_view typeName = "Cell";
//     static constexpr auto fields = std::tuple{json_fields::required("q", &Cell::q),
//                                               json_fields::optional("note", &Cell::note)};
//     static Target blank();                   // optional: the starting value of a read
//     static Record finish(Target&& read);     // optional: checks and repairs after a read
//   };
//
// Presence rules, the same on both paths:
// - required: the key must be there (a null is decoded, so it fails unless the
//   member is optional); "missing required key" otherwise;
// - optional: a missing key or a null leaves the member as the target starts
//   it; a `std::optional` or `BoxedOptional` member is left out on write
//   when empty;
// - column (backend rows): like optional, but nothing under either key fails
//   with "missing required key (absent or null)".
// A twin key is read when the key itself holds nothing; it is written too only
// when the table says so. The document read goes through the fields in table
// order, so the first bad one names the error; the streaming read follows the
// text and, on any trouble, the entry points below hand the whole value to the
// document path, whose result and error are authoritative.
//
// The streaming writer puts keys in byte order, the order `Json` keeps.
#include <algorithm>
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/base/boxed_optional.hpp"
#include "core/base/json.hpp"
#include "core/base/json_stream.hpp"
#include "core/base/postgres_timestamp.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Streaming codecs: JsonStreamCodec<T>::write(JsonWriter&, const T&) and
// JsonStreamCodec<T>::read(JsonReader&) for everything JsonCodec codes.

template <class T, class = void>
struct JsonStreamCodec;

// A record that codes itself on the stream (usually through its table).
template <class T>
concept JsonStreamRecord = requires(const T& value, JsonWriter& w, JsonReader& r) {
  value.writeJson(w);
  { T::readJson(r) } -> std::same_as<T>;
};

template <>
struct JsonStreamCodec<bool> {
  static void write(JsonWriter& w, bool v) { w.boolean(v); }
  static bool read(JsonReader& r) { return r.readBool(); }
};

template <std::integral T>
  requires(!std::same_as<T, bool>)
struct JsonStreamCodec<T> {
  static void write(JsonWriter& w, T v) {
    if constexpr (std::is_signed_v<T>) {
      w.integer(static_cast<std::int64_t>(v));
    } else {
      w.unsignedInteger(static_cast<std::uint64_t>(v));
    }
  }
  static T read(JsonReader& r) { return r.readInteger<T>(); }
};

template <>
struct JsonStreamCodec<double> {
  static void write(JsonWriter& w, double v) { w.number(v); }
  static double read(JsonReader& r) { return r.readDouble(); }
};

template <>
struct JsonStreamCodec<std::string> {
  static void write(JsonWriter& w, const std::string& v) { w.string(v); }
  static std::string read(JsonReader& r) { return r.readString(); }
};

template <>
struct JsonStreamCodec<Date> {
  static void write(JsonWriter& w, Date v) {
    if (json::dateCoding() == JsonDateCoding::iso8601) {
      if (!std::isfinite(v.secondsSinceReferenceDate)) JsonReader::fail();
      w.string(formatISO8601(v, false));
    } else {
      w.number(v.secondsSinceReferenceDate);
    }
  }
  static Date read(JsonReader& r) {
    if (json::dateCoding() == JsonDateCoding::iso8601) {
      if (auto date = PostgresDateFormatterBox::shared().parse(r.readStringView())) return *date;
      JsonReader::fail();
    }
    return Date(r.readDouble());
  }
};

template <>
struct JsonStreamCodec<UUID> {
  static void write(JsonWriter& w, const UUID& v) { w.string(v.uuidString()); }
  static UUID read(JsonReader& r) {
    if (auto id = UUID::parse(r.readStringView())) return *id;
    JsonReader::fail();
  }
};

template <>
struct JsonStreamCodec<Json> {
  static void write(JsonWriter& w, const Json& v) { w.json(v); }
  static Json read(JsonReader& r) { return r.readJson(); }
};

template <RawValueEnum E>
struct JsonStreamCodec<E> {
  static void write(JsonWriter& w, E v) { w.string(rawValue(v)); }
  static E read(JsonReader& r) {
    if (auto value = enumFromRawValue<E>(r.readStringView())) return *value;
    JsonReader::fail();
  }
};

template <JsonStreamRecord T>
struct JsonStreamCodec<T> {
  static void write(JsonWriter& w, const T& v) { v.writeJson(w); }
  static T read(JsonReader& r) { return T::readJson(r); }
};

// Records still coded by hand on documents go through a document per value.
template <JsonRecord T>
  requires(!JsonStreamRecord<T>)
struct JsonStreamCodec<T> {
  static void write(JsonWriter& w, const T& v) { w.json(v.toJson()); }
  static T read(JsonReader& r) { return T::fromJson(r.readJson()); }
};

template <class T>
struct JsonStreamCodec<std::optional<T>> {
  static void write(JsonWriter& w, const std::optional<T>& v) {
    if (v) {
      JsonStreamCodec<T>::write(w, *v);
    } else {
      w.null();
    }
  }
  static std::optional<T> read(JsonReader& r) {
    if (r.peekNull()) {
      r.readNull();
      return std::nullopt;
    }
    return JsonStreamCodec<T>::read(r);
  }
};

template <class T, class A>
struct JsonStreamCodec<std::vector<T, A>> {
  static void write(JsonWriter& w, const std::vector<T, A>& v) {
    w.beginArray();
    for (const auto& element : v) JsonStreamCodec<T>::write(w, element);
    w.endArray();
  }
  static std::vector<T, A> read(JsonReader& r) {
    std::vector<T, A> out;
    r.beginArray();
    while (r.nextElement()) out.push_back(JsonStreamCodec<T>::read(r));
    return out;
  }
};

template <class T, class C, class A>
struct JsonStreamCodec<std::set<T, C, A>> {
  static void write(JsonWriter& w, const std::set<T, C, A>& v) {
    w.beginArray();
    for (const auto& element : v) JsonStreamCodec<T>::write(w, element);
    w.endArray();
  }
  static std::set<T, C, A> read(JsonReader& r) {
    std::set<T, C, A> out;
    r.beginArray();
    while (r.nextElement()) out.insert(out.end(), JsonStreamCodec<T>::read(r));
    return out;
  }
};

template <class T>
struct JsonStreamCodec<BoxedSet<T>> {
  static void write(JsonWriter& w, const BoxedSet<T>& v) { JsonStreamCodec<std::set<T>>::write(w, v.items()); }
  static BoxedSet<T> read(JsonReader& r) { return JsonStreamCodec<std::set<T>>::read(r); }
};

namespace json_stream_detail {

// A JSON integer text, as the document parser reads one.
inline bool isIntegerText(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  if (i >= text.size()) return false;
  if (text[i] == '0') return i + 1 == text.size();
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

template <class K>
K readKey(std::string_view key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(key);
  } else if constexpr (RawValueEnum<K>) {
    if (auto value = enumFromRawValue<K>(key)) return *value;
    JsonReader::fail();
  } else {
    if (!isIntegerText(key)) JsonReader::fail();
    K value{};
    auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || ptr != key.data() + key.size()) JsonReader::fail();
    return value;
  }
}

}  // namespace json_stream_detail

template <class K, class V, class C, class A>
  requires(std::is_same_v<K, std::string> || std::is_integral_v<K> || RawValueEnum<K>)
struct JsonStreamCodec<std::map<K, V, C, A>> {
  static void write(JsonWriter& w, const std::map<K, V, C, A>& m) {
    w.beginObject();
    if constexpr (std::is_same_v<K, std::string> && std::is_same_v<C, std::less<K>>) {
      // Text keys already come in byte order.
      for (const auto& [k, v] : m) {
        w.key(k);
        JsonStreamCodec<V>::write(w, v);
      }
    } else {
      std::vector<std::pair<std::string, const V*>> entries;
      entries.reserve(m.size());
      for (const auto& [k, v] : m) entries.emplace_back(json_detail::encodeKey(k), &v);
      std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      for (const auto& [k, v] : entries) {
        w.key(k);
        JsonStreamCodec<V>::write(w, *v);
      }
    }
    w.endObject();
  }
  static std::map<K, V, C, A> read(JsonReader& r) {
    std::map<K, V, C, A> out;
    r.beginObject();
    std::string_view key;
    while (r.nextKey(key)) {
      K k = json_stream_detail::readKey<K>(key);
      // Two texts for one key: the document path knows which one wins.
      if (out.contains(k)) JsonReader::fail();
      out.emplace_hint(out.end(), std::move(k), JsonStreamCodec<V>::read(r));
    }
    return out;
  }
};

// ---------------------------------------------------------------------------
// Codings: how a field's value is written and read. The default is the value
// type's own codec.

namespace json_fields {

struct DefaultCoding {
  template <class T>
  static Json encode(const T& v) {
    return JsonCodec<T>::encode(v);
  }
  template <class T>
  static T decode(const Json& j) {
    return JsonCodec<T>::decode(j);
  }
  template <class T>
  static void write(JsonWriter& w, const T& v) {
    JsonStreamCodec<T>::write(w, v);
  }
  template <class T>
  static T read(JsonReader& r) {
    return JsonStreamCodec<T>::read(r);
  }
};

// Dictionaries keyed by a record: one array alternating keys and values.
struct AlternatingCoding {
  template <class Map>
  static Json encode(const Map& m) {
    return json::encodeAlternating(m);
  }
  template <class Map>
  static Map decode(const Json& j) {
    return json::decodeAlternating<Map>(j);
  }
  template <class Map>
  static void write(JsonWriter& w, const Map& m) {
    w.beginArray();
    for (const auto& [k, v] : m) {
      JsonStreamCodec<typename Map::key_type>::write(w, k);
      JsonStreamCodec<typename Map::mapped_type>::write(w, v);
    }
    w.endArray();
  }
  template <class Map>
  static Map read(JsonReader& r) {
    Map out;
    r.beginArray();
    while (r.nextElement()) {
      auto key = JsonStreamCodec<typename Map::key_type>::read(r);
      if (!r.nextElement()) JsonReader::fail();
      // Later pairs replace earlier ones, as on the document path.
      out.insert_or_assign(std::move(key), JsonStreamCodec<typename Map::mapped_type>::read(r));
    }
    return out;
  }
};

// A value shared between copies of a record and never null: written as the
// value (an empty one when null), read into a fresh box.
struct SharedCoding {
  template <class P>
  static Json encode(const P& p) {
    using T = typename P::element_type;
    return p ? JsonCodec<T>::encode(*p) : JsonCodec<T>::encode(T());
  }
  template <class P>
  static P decode(const Json& j) {
    using T = typename P::element_type;
    return std::make_shared<T>(JsonCodec<T>::decode(j));
  }
  template <class P>
  static void write(JsonWriter& w, const P& p) {
    using T = typename P::element_type;
    if (p) {
      JsonStreamCodec<T>::write(w, *p);
    } else {
      JsonStreamCodec<T>::write(w, T());
    }
  }
  template <class P>
  static P read(JsonReader& r) {
    using T = typename P::element_type;
    return std::make_shared<T>(JsonStreamCodec<T>::read(r));
  }
};

// ---------------------------------------------------------------------------
// Fields.

enum class Presence { required, optional, column };

template <class Get, class Member, class Coding = DefaultCoding>
struct Field {
  using CodingType = Coding;
  std::string_view key;
  Presence presence;
  Get get;        // how the written record gives the value
  Member member;  // where a read puts it
  std::string_view twin{};
  bool writesTwin = false;

  // Read `name` when the key holds nothing; never written.
  constexpr Field orTwin(std::string_view name) const {
    Field f = *this;
    f.twin = name;
    return f;
  }
  // Like orTwin, and the value is written under both keys.
  constexpr Field alsoAs(std::string_view name) const {
    Field f = orTwin(name);
    f.writesTwin = true;
    return f;
  }
  template <class OtherCoding>
  constexpr Field<Get, Member, OtherCoding> codedAs() const {
    return {key, presence, get, member, twin, writesTwin};
  }
};

template <class Member>
constexpr Field<Member, Member> required(std::string_view key, Member member) {
  return {key, Presence::required, member, member};
}
template <class Member>
constexpr Field<Member, Member> optional(std::string_view key, Member member) {
  return {key, Presence::optional, member, member};
}
template <class Member>
constexpr Field<Member, Member> column(std::string_view key, Member member) {
  return {key, Presence::column, member, member};
}
// Written from `get` (a member or accessor of the record), read into `member`
// of a separate read target.
template <class Get, class Member>
constexpr Field<Get, Member> required(std::string_view key, Get get, Member member) {
  return {key, Presence::required, get, member};
}
template <class Get, class Member>
constexpr Field<Get, Member> optional(std::string_view key, Get get, Member member) {
  return {key, Presence::optional, get, member};
}
template <class Get, class Member>
constexpr Field<Get, Member> column(std::string_view key, Get get, Member member) {
  return {key, Presence::column, get, member};
}

namespace detail {

template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStdOptional<BoxedOptional<T>> : std::true_type {};

template <class MemberPtr>
struct MemberType;
template <class C, class T>
struct MemberType<T C::*> {
  using type = T;
};

template <class Table, class = void>
struct TargetOf {
  using type = typename Table::Record;
};
template <class Table>
struct TargetOf<Table, std::void_t<typename Table::Target>> {
  using type = typename Table::Target;
};

template <class Table>
using Target = typename TargetOf<Table>::type;

template <class Table>
constexpr std::size_t fieldCount = std::tuple_size_v<std::decay_t<decltype(Table::fields)>>;

template <class Table>
Target<Table> blank() {
  if constexpr (requires { Table::blank(); }) {
    return Table::blank();
  } else {
    return Target<Table>{};
  }
}

// `reader` is the streaming reader of the record, none on the document path.
template <class Table>
typename Table::Record finish(Target<Table>&& target, const JsonReader* reader) {
  if constexpr (requires { Table::finish(std::move(target), reader); }) {
    return Table::finish(std::move(target), reader);
  } else if constexpr (requires { Table::finish(std::move(target)); }) {
    return Table::finish(std::move(target));
  } else {
    (void)reader;
    return std::move(target);
  }
}

// One written key: which field, and whether under its twin.
struct WrittenKey {
  std::string_view key;
  std::size_t field = 0;
  bool twin = false;
};

template <class Table>
constexpr auto writtenKeys() {
  constexpr std::size_t n = fieldCount<Table>;
  std::array<WrittenKey, 2 * n> keys{};
  std::size_t count = 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((keys[count++] = WrittenKey{std::get<I>(Table::fields).key, I, false}), ...);
    ((std::get<I>(Table::fields).writesTwin ? (keys[count++] = WrittenKey{std::get<I>(Table::fields).twin, I, true},
                                               0)
                                             : 0),
     ...);
  }(std::make_index_sequence<n>{});
  // A key that is also another field's twin reads as its own field first.
  std::sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(count), [](const WrittenKey& a, const WrittenKey& b) {
    return a.key != b.key ? a.key < b.key : (!a.twin && b.twin);
  });
  return std::pair{keys, count};
}

template <class Table>
inline constexpr auto writeOrder = writtenKeys<Table>();

// A key the reader can match in the text as it stands.
constexpr bool isPlainKey(std::string_view key) {
  for (char c : key) {
    if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

template <class F, class R>
decltype(auto) valueOf(const F& f, const R& record) {
  return std::invoke(f.get, record);
}

template <class Coding, class F, class R>
void writeKey(JsonWriter& w, std::string_view key, const F& f, const R& record) {
  const auto& value = valueOf(f, record);
  using V = std::decay_t<decltype(value)>;
  if constexpr (IsStdOptional<V>::value) {
    if (!value) return;
    w.key(key);
    Coding::template write<typename V::value_type>(w, *value);
  } else {
    w.key(key);
    Coding::template write<V>(w, value);
  }
}

template <class Coding, class F, class R>
void putKey(Json& j, std::string_view key, const F& f, const R& record) {
  const auto& value = valueOf(f, record);
  using V = std::decay_t<decltype(value)>;
  if constexpr (IsStdOptional<V>::value) {
    if (value) j[std::string(key)] = Coding::template encode<typename V::value_type>(*value);
  } else {
    j[std::string(key)] = Coding::template encode<V>(value);
  }
}

template <class Get, class Member, class Coding, class R>
void putField(Json& j, const Field<Get, Member, Coding>& f, const R& record) {
  putKey<Coding>(j, f.key, f, record);
  if (f.writesTwin) putKey<Coding>(j, f.twin, f, record);
}

template <class Get, class Member, class Coding, class T>
void readDocumentField(const Json& j, const Field<Get, Member, Coding>& f, T& target) {
  using M = typename MemberType<Member>::type;
  const auto decodeUnder = [&](const Json& value, std::string_view key) {
    try {
      target.*(f.member) = Coding::template decode<M>(value);
    } catch (const JsonDecodingError& e) {
      throw e.prefixed(key);
    }
  };
  if (f.presence == Presence::required) {
    auto it = j.find(f.key);
    if (it == j.end()) throw JsonDecodingError("missing required key", std::string(f.key));
    decodeUnder(*it, f.key);
    return;
  }
  if (auto it = j.find(f.key); it != j.end() && !it->is_null()) return decodeUnder(*it, f.key);
  if (!f.twin.empty()) {
    if (auto it = j.find(f.twin); it != j.end() && !it->is_null()) return decodeUnder(*it, f.twin);
  }
  if (f.presence == Presence::column) {
    throw JsonDecodingError("missing required key (absent or null)", std::string(f.key));
  }
}

// Reads the value under a key of field I into the target (streaming).
template <class Table, std::size_t I>
void readStreamField(JsonReader& r, Target<Table>& target, bool underTwin, std::uint64_t& seen,
                     std::uint64_t& twinSeen) {
  constexpr auto f = std::get<I>(Table::fields);
  using Coding = typename std::decay_t<decltype(f)>::CodingType;
  using M = typename MemberType<decltype(f.member)>::type;
  constexpr std::uint64_t bit = std::uint64_t{1} << I;
  if (underTwin && (seen & bit)) {
    // The key itself holds a value: the twin is not read.
    r.skipValue();
    return;
  }
  if (f.presence != Presence::required && r.peekNull()) {
    r.readNull();
    // A null after a value under the same key: rare enough to leave to the
    // document path.
    if ((underTwin ? twinSeen : seen) & bit) JsonReader::fail();
    return;
  }
  target.*(f.member) = Coding::template read<M>(r);
  (underTwin ? twinSeen : seen) |= bit;
}

// The reader of the K-th written key, for a read that follows the written order.
template <class Table, std::size_t K>
void readWrittenKey(JsonReader& r, Target<Table>& target, std::uint64_t& seen, std::uint64_t& twinSeen) {
  constexpr WrittenKey entry = writeOrder<Table>.first[K];
  readStreamField<Table, entry.field>(r, target, entry.twin, seen, twinSeen);
}

template <class Table>
inline constexpr auto writtenKeyNames = [] {
  std::array<std::string_view, writeOrder<Table>.second> names{};
  for (std::size_t k = 0; k < names.size(); ++k) names[k] = writeOrder<Table>.first[k].key;
  return names;
}();

template <class Table>
using WrittenKeyReader = void (*)(JsonReader&, Target<Table>&, std::uint64_t&, std::uint64_t&);

template <class Table>
inline constexpr auto writtenKeyReaders = []<std::size_t... K>(std::index_sequence<K...>) {
  return std::array<WrittenKeyReader<Table>, sizeof...(K)>{&readWrittenKey<Table, K>...};
}(std::make_index_sequence<writeOrder<Table>.second>{});

}  // namespace detail

// ---------------------------------------------------------------------------
// Table-driven coding of one record.

template <class Table>
Json toJson(const typename Table::Record& record) {
  Json j = Json::object();
  std::apply([&](const auto&... f) { (detail::putField(j, f, record), ...); }, Table::fields);
  return j;
}

template <class Table>
typename Table::Record fromJson(const Json& j) {
  json::requireObject(j, Table::typeName);
  auto target = detail::blank<Table>();
  std::apply([&](const auto&... f) { (detail::readDocumentField(j, f, target), ...); }, Table::fields);
  return detail::finish<Table>(std::move(target), nullptr);
}

template <class Table>
void write(JsonWriter& w, const typename Table::Record& record) {
  constexpr auto& order = detail::writeOrder<Table>;
  w.beginObject();
  [&]<std::size_t... K>(std::index_sequence<K...>) {
    (
        [&] {
          if constexpr (K < order.second) {
            constexpr detail::WrittenKey entry = order.first[K];
            constexpr auto f = std::get<entry.field>(Table::fields);
            using F = std::decay_t<decltype(f)>;
            detail::writeKey<typename F::CodingType>(w, entry.key, f, record);
          }
        }(),
        ...);
  }(std::make_index_sequence<order.first.size()>{});
  w.endObject();
}

template <class Table>
typename Table::Record read(JsonReader& r) {
  constexpr std::size_t n = detail::fieldCount<Table>;
  static_assert(n <= 64, "a table holds at most 64 fields");
  auto target = detail::blank<Table>();
  std::uint64_t seen = 0;
  std::uint64_t twinSeen = 0;
  constexpr auto& order = detail::writeOrder<Table>;
  constexpr std::size_t written = order.second;
  static_assert([] {
    for (std::size_t k = 0; k < written; ++k) {
      if (!detail::isPlainKey(order.first[k].key)) return false;
    }
    return true;
  }(), "a table's keys are plain text");
  r.beginObject();
  std::string_view key;
  // A text this program wrote has its keys in the written order: each key
  // is first taken for the one after the last, and read without a search.
  // Keys left out (optional ones without a value) are passed over the same way.
  std::size_t next = 0;
  std::size_t which = 0;
  while (r.nextKey(key, detail::writtenKeyNames<Table>.data() + next, written - next, which)) {
    if (which < written - next) {
      next += which;
      detail::writtenKeyReaders<Table>[next](r, target, seen, twinSeen);
      ++next;
      continue;
    }
    // Most often a key left out before this one: search on from the last.
    std::size_t k = next < written ? next : 0;
    for (std::size_t tried = 0; tried < written; ++tried, k = k + 1 < written ? k + 1 : 0) {
      if (order.first[k].key == key) break;
    }
    if (written > 0 && order.first[k].key == key) {
      detail::writtenKeyReaders<Table>[k](r, target, seen, twinSeen);
      next = k + 1;
      continue;
    }
    // Keys only read (twins never written) or unknown.
    const bool known = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return ((key == std::get<I>(Table::fields).key
                   ? (detail::readStreamField<Table, I>(r, target, false, seen, twinSeen), true)
                   : false) ||
              ...) ||
             ((!std::get<I>(Table::fields).twin.empty() && key == std::get<I>(Table::fields).twin
                   ? (detail::readStreamField<Table, I>(r, target, true, seen, twinSeen), true)
                   : false) ||
              ...);
    }(std::make_index_sequence<n>{});
    if (!known) r.skipValue();
  }
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (
        [&] {
          constexpr auto f = std::get<I>(Table::fields);
          constexpr std::uint64_t bit = std::uint64_t{1} << I;
          if (f.presence == Presence::required && !(seen & bit)) JsonReader::fail();
          if (f.presence == Presence::column && !((seen | twinSeen) & bit)) JsonReader::fail();
        }(),
        ...);
  }(std::make_index_sequence<n>{});
  return detail::finish<Table>(std::move(target), &r);
}

}  // namespace json_fields

// ---------------------------------------------------------------------------
// Enumerations with payloads (see json::encodeTagged): a single-key object.

namespace json_fields {

template <class Variant>
void writeTagged(JsonWriter& w, const Variant& value) {
  std::visit(
      [&](const auto& c) {
        using Case = std::decay_t<decltype(c)>;
        w.beginObject();
        w.key(Case::caseName);
        if constexpr (JsonStreamRecord<Case> || JsonRecord<Case>) {
          JsonStreamCodec<Case>::write(w, c);
        } else {
          w.beginObject();
          w.endObject();
        }
        w.endObject();
      },
      value);
}

namespace detail {
template <class Variant, std::size_t I = 0>
bool readCase(std::string_view name, JsonReader& r, std::optional<Variant>& out) {
  if constexpr (I == std::variant_size_v<Variant>) {
    return false;
  } else {
    using Case = std::variant_alternative_t<I, Variant>;
    if (Case::caseName != name) return readCase<Variant, I + 1>(name, r, out);
    // A second recognised key fails the value on the document path.
    if (out) JsonReader::fail();
    if constexpr (JsonStreamRecord<Case> || JsonRecord<Case>) {
      out.emplace(std::in_place_index<I>, JsonStreamCodec<Case>::read(r));
    } else {
      if (r.peek() != JsonReader::Kind::object) JsonReader::fail();
      r.skipValue();
      out.emplace(std::in_place_index<I>);
    }
    return true;
  }
}
}  // namespace detail

template <class Variant>
Variant readTagged(JsonReader& r) {
  std::optional<Variant> out;
  r.beginObject();
  std::string_view key;
  while (r.nextKey(key)) {
    if (!detail::readCase<Variant>(key, r, out)) r.skipValue();
  }
  if (!out) JsonReader::fail();
  return std::move(*out);
}

}  // namespace json_fields

// ---------------------------------------------------------------------------
// Text entry points: the streaming path, and the document path whenever the
// streaming one gives up, so results and errors are those of
// json::dump(json::encode(value)) and json::decode<T>(json::parse(text)).

namespace json {

// The streaming path alone: nothing when it gives up (callers with their own
// error handling on the document path then take that path).
template <class T>
std::optional<std::string> tryEncodeText(const T& value) {
  std::string out;
  try {
    JsonWriter writer(out);
    JsonStreamCodec<T>::write(writer, value);
    return out;
  } catch (const JsonStreamFallback&) {
  } catch (const JsonEncodingError&) {
  }
  return std::nullopt;
}

template <class T>
std::optional<T> tryDecodeText(std::string_view text) {
  try {
    JsonReader reader(text);
    T value = JsonStreamCodec<T>::read(reader);
    reader.finish();
    return value;
  } catch (const JsonStreamFallback&) {
  } catch (const JsonDecodingError&) {
  }
  return std::nullopt;
}

template <class T>
std::string encodeText(const T& value) {
  if (auto text = tryEncodeText(value)) return std::move(*text);
  return dump(JsonCodec<T>::encode(value));
}

template <class T>
T decodeText(std::string_view text) {
  if (auto value = tryDecodeText<T>(text)) return std::move(*value);
  return JsonCodec<T>::decode(parse(text));
}

}  // namespace json

}  // namespace tilora
