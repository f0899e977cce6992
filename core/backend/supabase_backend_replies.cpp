/*
 * Sorts failed HTTP replies into causes a caller can react to, testing the status first and then
 * searching the body for error codes or phrases. The causes overlap: a 404 counts as both a
 * missing table and a missing procedure, whatever its body says.
 */
#include "core/backend/supabase_backend_replies.hpp"

#include "core/backend/supabase_row_keys.hpp"
#include "core/base/text.hpp"

namespace tilora::supabase_replies {

namespace {
bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}
bool hasStatus(const HTTPResponse& response, int status) {
  return response.statusCode && *response.statusCode == status;
}
}  // namespace

std::string lowercasedBody(const HTTPResponse& response) {
  // A body that is not valid UTF-8 becomes empty, so no marker is found and a 400 matches none of
  // the checks.
  if (!text::isValidUTF8(response.body)) return {};
  return text::lowercased(response.body);
}

bool isMissingTableReply(const HTTPResponse& response) {
  if (hasStatus(response, 404)) return true;
  if (!hasStatus(response, 400)) return false;
  const std::string body = lowercasedBody(response);
  // Markers must be written in lower case because the body is lowered first; "42P01" would never
  // match.
  return contains(body, "42p01") || contains(body, "pgrst205");
}

bool isMissingProcedureReply(const HTTPResponse& response) {
  if (hasStatus(response, 404)) return true;
  if (!hasStatus(response, 400)) return false;
  const std::string body = lowercasedBody(response);
  return contains(body, "pgrst202") || contains(body, "42883") || contains(body, "42p01") ||
         contains(body, "pgrst205");
}

bool isUnknownColumnReply(const HTTPResponse& response) {
  if (!hasStatus(response, 400)) return false;
  const std::string body = lowercasedBody(response);
  return contains(body, "pgrst204") || contains(body, "42703");
}

bool isMissingTableForDelete(const HTTPResponse& response) {
  if (hasStatus(response, 404)) return true;
  if (!hasStatus(response, 400)) return false;
  const std::string body = lowercasedBody(response);
  // Plain wording is accepted as well as codes, so this matches more replies than
  // isMissingTableReply.
  return contains(body, "42p01") || contains(body, "pgrst205") || contains(body, "does not exist") ||
         contains(body, "could not find the table");
}

bool isDisplayNameUniqueViolation(const HTTPResponse& response) {
  if (!hasStatus(response, 409) && !hasStatus(response, 400)) return false;
  const std::string body = lowercasedBody(response);
  // 23505 is PostgreSQL's code for a unique violation and decides alone, while the general phrase
  // "duplicate key" counts only with the column name in the same body.
  return contains(body, "23505") || contains(body, "idx_players_unique_username_ci") ||
         (contains(body, "duplicate key") && contains(body, row_keys::username));
}

}  // namespace tilora::supabase_replies
