// Fuzz target: the realtime feed's poll reply (shard_events rows). Each row
// that reads becomes a shard event, and the poll cursor's next lower bound,
// the newest creation time as millisecond text, must read back.
#include <algorithm>

#include "core/backend/supabase_shard_event_row.hpp"
#include "core/backend/supabase_transport.hpp"
#include "core/base/postgres_timestamp.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  std::vector<SupabaseShardEventRow> rows;
  try {
    rows = supabase_rows::decodeRows<SupabaseShardEventRow>(fuzz::text(data, size)).rows;
  } catch (const JsonDecodingError&) {
    return 0;
  }
  const auto& box = PostgresDateFormatterBox::shared();
  Date since = Date(0);
  for (const auto& row : rows) {
    (void)row.toRegionShardEvent();
    since = std::max(since, row.createdAt());
  }
  const std::string sinceText = box.formatFractional(since);
  fuzz::check(box.parse(sinceText).has_value(), "the poll's lower bound does not read back", sinceText);
  return 0;
}
