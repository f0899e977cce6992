// Fuzz target: a backend reply of players rows, read as the client reads it.
#include "core/backend/supabase_player_row.hpp"
#include "fuzz/backend_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  fuzz::readReply<SupabasePlayerRow>(fuzz::text(data, size));
  return 0;
}
