// Reporting the rows of a reply that could not be decoded.
#include "core/backend/supabase_reply_rows.hpp"

#include "core/backend/supabase_row_keys.hpp"
#include "core/backend/unreadable_row_tally.hpp"

#include <cstdio>
#include <mutex>

namespace tilora::supabase_rows {

namespace {

std::mutex sinkMutex;
// Callers must hold sinkMutex, as the returned reference is the shared function itself. Being a
// local static, it is built on first use, so there is no start-up order to mind.
UnreadableRowSink& installedSink() {
  static UnreadableRowSink sink;
  return sink;
}

std::string describeRow(std::string_view rowType, const UnreadableRow& row) {
  std::string text(rowType);
  text.append(" row [").append(std::to_string(row.index)).append("]");
  if (!row.identity.empty()) text.append(" (").append(row.identity).append(")");
  text.append(": ").append(row.error);
  return text;
}

}  // namespace

void setUnreadableRowSink(UnreadableRowSink sink) {
  std::lock_guard lock(sinkMutex);
  installedSink() = std::move(sink);
}

// The tally is raised before the lock is taken. The sink then runs with the mutex held, so calls
// never overlap, but a sink must not install another sink or report rows itself: the mutex is not
// recursive.
void reportUnreadableRows(std::string_view rowType, const std::vector<UnreadableRow>& rows) {
  detail::noteUnreadableRows(rows.size());
  std::lock_guard lock(sinkMutex);
  for (const auto& row : rows) {
    if (installedSink()) {
      installedSink()(rowType, row);
    } else {
      std::fprintf(stderr, "tilora: backend: left out an unreadable %s\n", describeRow(rowType, row).c_str());
    }
  }
}

// The checks for an empty list guard front(), which is undefined on an empty vector. A first bad
// row at index 3 gives the path "[3]".
IncompleteReplyError::IncompleteReplyError(std::string_view rowType, const std::vector<UnreadableRow>& rows)
    : JsonDecodingError("the reply held " + std::to_string(rows.size()) + " unreadable " + std::string(rowType) +
                            " row(s), the first: " + (rows.empty() ? std::string() : rows.front().error),
                        rows.empty() ? std::string() : "[" + std::to_string(rows.front().index) + "]") {}

// Counts brackets in a single pass without recursion, so a deep body costs no stack. "[[1],[2]]"
// reaches depth 2: it passes with limit 2 and is refused with limit 1.
bool nestsDeeperThan(std::string_view body, std::size_t limit) {
  std::size_t depth = 0;
  bool inText = false;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (inText) {
      if (c == '\\') {
        // Skips the escaped character, so that \" does not end the text and expose the brackets
        // after it to counting.
        ++i;
      } else if (c == '"') {
        inText = false;
      }
      continue;
    }
    switch (c) {
      case '"': inText = true; break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        // A stray closing bracket is ignored, since the unsigned depth would otherwise wrap round
        // to a huge value.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return false;
}

void refuseDeepReply(std::string_view body) {
  if (nestsDeeperThan(body, replyNestingLimit)) {
    throw JsonDecodingError("the reply nests deeper than " + std::to_string(replyNestingLimit) +
                            " levels, which no row does");
  }
}

Json parseReply(std::string_view body) {
  refuseDeepReply(body);
  return json::parse(body);
}

namespace detail {

UnreadableRow unreadableRow(std::size_t index, const Json& element, const JsonDecodingError& error) {
  UnreadableRow row;
  row.index = index;
  row.error = error.what();
  if (element.is_object()) {
    // The first key that gives a non-empty text or whole number wins: an "id" of null falls
    // through to "coord_id".
    for (const char* key : {row_keys::id, row_keys::coord_id}) {
      const auto it = element.find(key);
      if (it == element.end()) continue;
      if (it->is_string()) {
        row.identity = it->get<std::string>();
      } else if (it->is_number_integer()) {
        row.identity = it->dump();
      }
      if (!row.identity.empty()) break;
    }
  }
  return row;
}

std::optional<std::vector<ReplyElement>> elementsWithBrokenTexts(std::string_view body) {
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  JsonReader reader(body, JsonReader::BrokenTexts::replace);
  std::vector<ReplyElement> elements;
  bool broken = false;
  try {
    reader.beginArray();
    while (reader.nextElement()) {
      Json value = reader.readJson();
      // Taken after each element, so a broken text is charged to the row that held it.
      std::string brokenText = reader.takeBrokenText();
      broken |= !brokenText.empty();
      elements.push_back({std::move(value), std::move(brokenText)});
    }
    reader.finish();
  } catch (const JsonStreamFallback&) {
    return std::nullopt;
  }
  // Without a broken text the fault lies elsewhere; returning nothing makes decodeRows rethrow the
  // original parse error.
  if (!broken) return std::nullopt;
  return elements;
}

}  // namespace detail

}  // namespace tilora::supabase_rows
