/*
 * Decodes text arrays and timestamps for the row readers, as plain functions that decodeColumn can
 * call.
 */
#include "core/backend/supabase_row_coding.hpp"

namespace tilora::supabase_row {

std::vector<std::string> decodeTextsWithoutNulls(const Json& value) {
  if (!value.is_array()) json_detail::typeMismatch("an array", value);
  std::vector<std::string> texts;
  texts.reserve(value.size());
  // Counts nulls too, so an error names the place in the received array: ["a", null, 5] fails at
  // "[2]".
  std::size_t index = 0;
  for (const Json& element : value) {
    if (!element.is_null()) {
      try {
        texts.push_back(json::decode<std::string>(element));
      } catch (const JsonDecodingError& e) {
        throw e.prefixed("[" + std::to_string(index) + "]");
      }
    }
    ++index;
  }
  return texts;
}

Date decodeTimestamp(const Json& value) { return json::decodePostgresTimestamp(value); }

}  // namespace tilora::supabase_row
