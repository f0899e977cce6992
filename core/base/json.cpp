/*
 * Holds the non-template part of the JSON layer. Each reader here checks the JSON type first and
 * then the value, and reports a bad one as a JsonDecodingError carrying only the reason; the key
 * and container helpers that called it add the path on the way out. Dates also depend on a setting
 * kept per thread, which a scope object switches and restores. Text enters through parse and
 * leaves through dump, which turn the failures of the reader and of the library into this module's
 * own errors.
 */
#include "core/base/json.hpp"

#include <cmath>

#include "core/base/json_stream.hpp"
#include "core/base/postgres_timestamp.hpp"

namespace tilora {

// The base is built before the members, so the message copies both texts before they are moved
// from.
JsonDecodingError::JsonDecodingError(std::string reason, std::string path)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      reason_(std::move(reason)),
      path_(std::move(path)) {}

JsonDecodingError JsonDecodingError::prefixed(std::string_view component) const {
  // Built from the inside out: "q" prefixed with "coordinate" gives "coordinate.q", then "[3]"
  // gives "[3].coordinate.q", and "tiles" gives "tiles[3].coordinate.q", a bracket taking no dot
  // before it.
  std::string path(component);
  if (!path_.empty()) {
    if (path_.front() != '[') path += '.';
    path += path_;
  }
  return JsonDecodingError(reason_, std::move(path));
}

namespace json_detail {

// The library dumps a non-finite number as null, which would mislead in a message, hence the fixed
// text.
std::string describe(const Json& value) {
  // Only a number beyond the range of a double reads as an infinity.
  if (value.is_number_float() && !std::isfinite(value.get<double>())) return std::string(beyondDoubleText);
  std::string text = value.dump();
  // A dump of 61 bytes or more becomes 57 bytes and three dots, 60 in all.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

void typeMismatch(std::string_view expected, const Json& found) {
  throw JsonDecodingError("expected " + std::string(expected) + ", found " + std::string(found.type_name()) +
                          " " + describe(found));
}

// A key such as "abc" is reported as a wrong type showing the key, not as broken JSON. One such as
// "true" parses and is returned; decodeInteger then refuses it.
Json keyNumber(const std::string& key) {
  try {
    return json::parse(key);
  } catch (const JsonDecodingError&) {
    typeMismatch("an integer", Json(key));
  }
}

}  // namespace json_detail

namespace {
thread_local JsonDateCoding currentDateCoding = JsonDateCoding::referenceSeconds;
}  // namespace

namespace json {

JsonDateCoding dateCoding() { return currentDateCoding; }

// Keeping the previous coding lets scopes nest, and the destructor restores it when an exception
// leaves the scope too.
ScopedDateCoding::ScopedDateCoding(JsonDateCoding coding) : previous_(currentDateCoding) {
  currentDateCoding = coding;
}

ScopedDateCoding::~ScopedDateCoding() { currentDateCoding = previous_; }

Date decodePostgresTimestamp(const Json& value) {
  if (!value.is_string()) json_detail::typeMismatch("a timestamp text", value);
  const auto& text = value.get_ref<const std::string&>();
  if (auto date = PostgresDateFormatterBox::shared().parse(text)) return *date;
  std::string message(invalidTimestampMessage);
  message.append(text);
  throw JsonDecodingError(std::move(message));
}

}  // namespace json

Json JsonCodec<Date>::encode(Date v) {
  // Both forms keep to the span every reader takes.
  if (!v.isInSupportedRange()) {
    throw JsonEncodingError("cannot write the date " + std::to_string(v.secondsSinceReferenceDate) +
                            ": it is outside years 1 to 9999");
  }
  if (currentDateCoding == JsonDateCoding::iso8601) return formatISO8601(v, false);
  return JsonCodec<double>::encode(v.secondsSinceReferenceDate);
}

Date JsonCodec<Date>::decode(const Json& j) {
  if (currentDateCoding == JsonDateCoding::iso8601) return json::decodePostgresTimestamp(j);
  const Date date(JsonCodec<double>::decode(j));
  if (!date.isInSupportedRange()) {
    throw JsonDecodingError("the date " + json_detail::describe(j) + " is outside years 1 to 9999");
  }
  return date;
}

bool JsonCodec<bool>::decode(const Json& j) {
  if (!j.is_boolean()) json_detail::typeMismatch("a Boolean", j);
  return j.get<bool>();
}

Json JsonCodec<double>::encode(double v) {
  if (!std::isfinite(v)) throw JsonEncodingError("cannot write the non-finite number " + std::to_string(v));
  return v;
}

double JsonCodec<double>::decode(const Json& j) {
  if (!j.is_number()) json_detail::typeMismatch("a number", j);
  // Integers are converted as well, so 3 reads as 3.0. A text such as 1e999 passes the type check
  // as an infinity and fails below.
  const double value = j.get<double>();
  if (!std::isfinite(value)) throw JsonDecodingError("the number is beyond the range of a double");
  return value;
}

std::string JsonCodec<std::string>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  return j.get<std::string>();
}

UUID JsonCodec<UUID>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a UUID text", j);
  const auto& text = j.get_ref<const std::string&>();
  if (auto id = UUID::parse(text)) return *id;
  throw JsonDecodingError("\"" + text + "\" is not a UUID");
}

namespace json {

const Json& requireObject(const Json& j, std::string_view typeName) {
  if (!j.is_object()) {
    throw JsonDecodingError("expected an object for " + std::string(typeName) + ", found " +
                            std::string(j.type_name()));
  }
  return j;
}

Json parse(std::string_view text) {
  // A leading byte-order mark is passed over, as editors write one.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  JsonReader reader(text);
  try {
    Json value = reader.readJson();
    // Must follow readJson: it refuses anything but white space after the value.
    reader.finish();
    return value;
  } catch (const JsonStreamFallback&) {
    throw JsonDecodingError("the data is not valid JSON: " + reader.problemAtOffset());
  }
}

std::string dump(const Json& value) {
  try {
    return value.dump();
  } catch (const Json::type_error& e) {
    // The library throws this for a string that is not valid UTF-8.
    throw JsonEncodingError(std::string("cannot write JSON: ") + e.what());
  }
}

}  // namespace json

}  // namespace tilora
