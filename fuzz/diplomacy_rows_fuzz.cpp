// Fuzz target: a backend reply of diplomatic relation, trade route, troop loan or
// tile trade offer rows (the first byte picks which), read as the client reads it.
#include "core/backend/supabase_diplomacy_rows.hpp"
#include "fuzz/backend_reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  fuzz::readReplyOfOne<
      SupabaseDiplomaticRelationRow, SupabaseTradeRouteRow, SupabaseAlliedTroopLoanRow, SupabaseTileTradeOfferRow>(data, size);
  return 0;
}
