#pragma once
// How the backend client reads particular refusals of the REST layer.
// Internal to the backend client.
#include <string>
#include <string_view>

#include "core/backend/supabase_transport.hpp"

namespace tilora::supabase_replies {

// The reply body lower-cased (empty when it is not UTF-8).
std::string lowercasedBody(const HTTPResponse& response);

// The table (or procedure) is not installed: HTTP 404, or HTTP 400 whose body
// carries the undefined-table code "42P01" or the REST layer's "PGRST205".
// Any other 400 (a bad filter, a bad column) is a real error.
bool isMissingTableReply(const HTTPResponse& response);

// A missing remote procedure: 404, or 400 naming the REST layer's unknown
// function ("PGRST202") or Postgres' undefined function ("42883"), or a
// missing table behind it.
bool isMissingProcedureReply(const HTTPResponse& response);

// A 400 that names a column the table does not have ("PGRST204", "42703").
bool isUnknownColumnReply(const HTTPResponse& response);

// The deletes of the reset: 404, or 400 with "42p01", "pgrst205",
// "does not exist" or "could not find the table".
bool isMissingTableForDelete(const HTTPResponse& response);

// A refused display name: 409 or 400 whose body mentions "23505", the
// backend's unique index on usernames, or both "duplicate key" and "username".
bool isDisplayNameUniqueViolation(const HTTPResponse& response);

}  // namespace tilora::supabase_replies
