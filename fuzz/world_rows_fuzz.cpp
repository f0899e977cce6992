// Fuzz target: a backend reply of world shard, raider camp or raider patrol rows
// (the first byte picks which), read as the client reads it.
#include "core/backend/supabase_world_rows.hpp"
#include "fuzz/backend_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  fuzz::readReplyOfOne<
      SupabaseWorldShardRow, SupabaseRaiderCampRow, SupabaseRaiderPatrolRow>(data, size);
  return 0;
}
