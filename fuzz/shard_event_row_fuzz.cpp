// Fuzz target: a backend reply of shard_events rows, read as the client reads it.
#include "core/backend/supabase_shard_event_row.hpp"
#include "fuzz/backend_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  fuzz::readReply<SupabaseShardEventRow>(fuzz::text(data, size));
  return 0;
}
