#pragma once
// The GUI-thread heart of a shard pull: the fingerprint before, the engine's
// reconciliation of the converted records, the local player's widened
// vision, and the fingerprint after. Everything else of the pull (reads,
// decoding, conversion) has already run on a worker.
#include <cstdint>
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
};

struct PullMergeResult {
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  bool fingerprintChanged() const { return before != after; }
};

PullMergeResult mergeConvertedPull(GameWorldEngine& engine, ConvertedPull&& pull, PullMergeInputs inputs,
                                   AuthoritativeFingerprint& fingerprint);

}  // namespace tilora::app
