// Fuzz target: a world snapshot from JSON text in both date forms (the local
// stores' numbers and the backend's timestamp text). Whatever reads must
// write back to the same form, and survive an engine restore and export:
// what the engine exports must write, read back and restore to the same.
#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

using namespace tilora;

void exercise(const Json& document, JsonDateCoding coding) {
  const json::ScopedDateCoding dates(coding);
  const auto snapshot = fuzz::decoded<GameWorldSnapshot>(document);
  if (!snapshot) return;
  fuzz::expectStableRoundTrip(*snapshot);

  static const ManualClock clock(Date(800'000'000));
  GameWorldEngine engine(false, 2, clock);
  engine.restore(*snapshot);
  const GameWorldSnapshot exported = engine.exportSnapshot(10.0, 20.0);
  fuzz::expectStableRoundTrip(exported);
  GameWorldEngine again(false, 2, clock);
  again.restore(exported);
  fuzz::check(again.exportSnapshot(10.0, 20.0) == exported, "an exported world restores differently",
              json::dump(exported.toJson()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto document = fuzz::parsed(fuzz::text(data, size));
  if (!document) return 0;
  exercise(*document, JsonDateCoding::referenceSeconds);
  exercise(*document, JsonDateCoding::iso8601);
  return 0;
}
