// Fuzz target: a backend reply of seasonal era, entry, award or snapshot-only rows
// (the first byte picks which), read as the client reads it.
#include "core/backend/supabase_era_rows.hpp"
#include "fuzz/backend_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  fuzz::readReplyOfOne<
      SeasonalEraRow, SeasonalEraEntryRow, SeasonalEraAwardRow, SeasonalEraSnapshotOnlyRow>(data, size);
  return 0;
}
