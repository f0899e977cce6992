#pragma once
// The GUI-thread heart of a shard pull: the fingerprint before, the engine's
// reconciliation of the converted records, the local player's widened
// vision, and the fingerprint after; for the records merged last time into
// an untouched world, only the fingerprint. Everything else of the pull
// (reads, decoding, conversion, the comparison with the last pull's records)
// has already run on a worker.
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>

#include "app/viewmodel/sync/authoritative_fingerprint.hpp"
#include "app/viewmodel/sync/pull_row_conversion.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora::app {

struct PullMergeInputs {
  bool alignSharedTurnClockOnly = false;
  bool allowRemovingMissingLocalOwnedTiles = false;
  std::set<HexCoordinate> protectedCoordinates;
  // Canonical shards the tiles read covered; tiles elsewhere are never
  // removed for missing from the pull.
  std::set<HexShardID> syncedShards;
  GeoCoordinate anchor;
  // The serial of the pulled records (see PullMemory); none never skips.
  std::optional<std::uint64_t> pullSerial;
  bool operator==(const PullMergeInputs&) const = default;
};

// The last pull's records, for the worker's side of the pull only: each
// pull's job asks it under its lock, the GUI thread never reads it. A pull
// equal to the one before keeps that one's serial; any other gets a new one.
class PullMemory {
 public:
  std::uint64_t remember(const ConvertedPull& pull);

 private:
  std::mutex mutex_;
  std::optional<ConvertedPull> last_;
  std::uint64_t serial_ = 0;
};

// What the last merge took in and left behind. The same records merged
// again, with the same inputs, into a world whose fingerprint is still the
// one that merge left, would change nothing: the merge is skipped.
struct LastPullMerge {
  std::optional<PullMergeInputs> inputs;
  std::uint64_t after = 0;
};

struct PullMergeResult {
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  bool fingerprintChanged() const { return before != after; }
  // Nothing was reconciled: the pull and the world were as last time.
  bool skipped = false;
};

PullMergeResult mergeConvertedPull(GameWorldEngine& engine, ConvertedPull&& pull, PullMergeInputs inputs,
                                   AuthoritativeFingerprint& fingerprint, LastPullMerge& last);

}  // namespace tilora::app
