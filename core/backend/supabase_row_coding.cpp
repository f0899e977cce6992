#include "core/backend/supabase_row_coding.hpp"

namespace tilora::supabase_row {

Date decodeTimestamp(const Json& value) { return json::decodePostgresTimestamp(value); }

}  // namespace tilora::supabase_row
