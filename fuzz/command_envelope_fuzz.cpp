// Fuzz target: a command envelope from JSON text, and the written form of
// whatever reads must read back the same.
#include "core/commands/game_command_envelope.hpp"
#include "fuzz/fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tilora;
  const auto document = fuzz::parsed(fuzz::text(data, size));
  if (!document) return 0;
  if (const auto value = fuzz::decoded<GameCommandEnvelope>(*document)) fuzz::expectStableRoundTrip(*value);
  return 0;
}
