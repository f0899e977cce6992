#pragma once
// Reading a reply body that holds an array of table rows. A row that cannot
// be decoded fails alone: the others are kept, the failure is reported, and
// callers that ask whether a row exists are told the reply was incomplete,
// so an unreadable row never reads as a row the server does not have.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/base/json.hpp"
#include "core/base/json_fields.hpp"

namespace tilora::supabase_rows {

// One row of a reply that could not be decoded.
struct UnreadableRow {
  std::size_t index = 0;
  // The row's "id" or "coord_id" when it has one as text or number; empty otherwise.
  std::string identity;
  // The decoding error, with its key path.
  std::string error;
};

template <class T>
struct DecodedRows {
  std::vector<T> rows;
  std::vector<UnreadableRow> unreadable;
  bool complete() const { return unreadable.empty(); }
};

// No row of any table nests deeper than this; a reply that does is refused
// before any of it is built (a deep reply would cost memory out of all
// proportion to its size, and keep it).
inline constexpr std::size_t replyNestingLimit = 64;
// True when `body` opens more than `limit` arrays or objects inside one
// another (texts are passed over; the body need not be valid JSON).
bool nestsDeeperThan(std::string_view body, std::size_t limit);
// Throws JsonDecodingError for a body that nests deeper than the limit.
void refuseDeepReply(std::string_view body);
// json::parse of a reply body, after refuseDeepReply.
Json parseReply(std::string_view body);

// Where unreadable rows are reported: standard error unless a test or the
// application installs its own sink (thread-safe; an empty function restores
// the default).
using UnreadableRowSink = std::function<void(std::string_view rowType, const UnreadableRow& row)>;
void setUnreadableRowSink(UnreadableRowSink sink);
void reportUnreadableRows(std::string_view rowType, const std::vector<UnreadableRow>& rows);

// A reply held a row that could not be decoded, so it cannot say whether a
// row is missing. Its path is the first unreadable row's index.
class IncompleteReplyError : public JsonDecodingError {
 public:
  IncompleteReplyError(std::string_view rowType, const std::vector<UnreadableRow>& rows);
};

namespace detail {
UnreadableRow unreadableRow(std::size_t index, const Json& element, const JsonDecodingError& error);

// One element of a reply that is no JSON only because texts in some rows
// hold what no text can (a lone surrogate, which Postgres's json type keeps,
// or bytes that are not UTF-8): the element with such texts replaced, and
// what made it unreadable (empty when nothing did).
struct ReplyElement {
  Json value;
  std::string brokenText;
};
// The elements of such a reply; nothing when the body is no JSON array for
// any other reason, or holds no broken text.
std::optional<std::vector<ReplyElement>> elementsWithBrokenTexts(std::string_view body);
}  // namespace detail

// The rows of a reply body holding a JSON array. A body that is not JSON or
// not an array fails as a whole; each row is decoded on its own, and a row
// with a text no string holds is unreadable alone.
template <class T>
DecodedRows<T> decodeRows(std::string_view body) {
  refuseDeepReply(body);
  DecodedRows<T> out;
  if constexpr (JsonStreamRecord<T>) {
    // The streaming read of the whole reply; on any trouble every row is
    // read again through the document path, which decides.
    try {
      JsonReader reader(body);
      reader.beginArray();
      while (reader.nextElement()) out.rows.push_back(T::readJson(reader));
      reader.finish();
      return out;
    } catch (const JsonStreamFallback&) {
    } catch (const JsonDecodingError&) {
    }
    out.rows.clear();
  }
  const auto decodeElement = [&](std::size_t index, const Json& element) {
    try {
      out.rows.push_back(T::fromJson(element));
    } catch (const JsonDecodingError& e) {
      out.unreadable.push_back(detail::unreadableRow(index, element, e));
    }
  };
  Json parsed;
  try {
    parsed = parseReply(body);
  } catch (const JsonDecodingError&) {
    auto elements = detail::elementsWithBrokenTexts(body);
    if (!elements) throw;
    for (std::size_t index = 0; index < elements->size(); ++index) {
      const auto& element = (*elements)[index];
      if (element.brokenText.empty()) {
        decodeElement(index, element.value);
      } else {
        out.unreadable.push_back(detail::unreadableRow(
            index, element.value, JsonDecodingError("the row is not valid JSON: " + element.brokenText)));
      }
    }
    return out;
  }
  if (!parsed.is_array()) {
    throw JsonDecodingError("expected an array of rows, found " + std::string(parsed.type_name()));
  }
  out.rows.reserve(parsed.size());
  std::size_t index = 0;
  for (const auto& element : parsed) decodeElement(index++, element);
  return out;
}

// The readable rows of a reply; unreadable ones are reported under `rowType`
// and left out. Not for asking whether a row exists: see decodeRows.
template <class T>
std::vector<T> decodeArray(std::string_view body, std::string_view rowType = "table") {
  DecodedRows<T> decoded = decodeRows<T>(body);
  if (!decoded.complete()) reportUnreadableRows(rowType, decoded.unreadable);
  return std::move(decoded.rows);
}

// The rows of a reply that answers whether a row exists (a read by id): an
// unreadable row is reported and fails the read with IncompleteReplyError,
// since the row asked for may be the one that could not be read.
template <class T>
std::vector<T> decodeLookup(std::string_view body, std::string_view rowType) {
  DecodedRows<T> decoded = decodeRows<T>(body);
  if (!decoded.complete()) {
    reportUnreadableRows(rowType, decoded.unreadable);
    throw IncompleteReplyError(rowType, decoded.unreadable);
  }
  return std::move(decoded.rows);
}

}  // namespace tilora::supabase_rows
