// The merge step of a shard pull.
#include "app/viewmodel/sync/pull_merge.hpp"

#include <memory>
#include <type_traits>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/backend_tasks.hpp"

namespace tilora::app {

namespace {

// Freeing tens of thousands of tiles takes milliseconds: not on this thread.
// They travel through the worker queue's lock, like every job.
template <class T>
void freeOnWorker(T&& doomed) {
  // The move into the shared pointer runs on the calling thread and costs little for a vector; the
  // elements die at reset() inside the job.
  detail::runOnWorker([doomed = std::make_shared<std::decay_t<T>>(std::move(doomed))]() mutable { doomed.reset(); });
}

}  // namespace

std::uint64_t PullMemory::remember(const ConvertedPull& pull) {
  std::lock_guard lock(mutex_);
  // Serials start at 1 and rise only when the records differ, so an equal serial means equal
  // records.
  if (last_ && *last_ == pull) return serial_;
  last_ = pull;
  return ++serial_;
}

PullMergeResult mergeConvertedPull(GameWorldEngine& engine, ConvertedPull&& pull, PullMergeInputs inputs,
                                   AuthoritativeFingerprint& fingerprint, LastPullMerge& last) {
  PullMergeResult result;
  result.before = fingerprint.compute(engine);
  // Empty last inputs never equal these, so a first merge always runs, as does one with another
  // anchor or protected set. On a skip, last stays as it is and still describes the world.
  if (inputs.pullSerial && last.inputs == inputs && last.after == result.before) {
    result.after = result.before;
    result.skipped = true;
    freeOnWorker(std::move(pull.tiles));
    return result;
  }
  std::optional<PullMergeInputs> taken;
  // Copied before the moves below empty the sets. Without a serial it stays empty, and so the next
  // merge cannot skip either.
  if (inputs.pullSerial) taken = inputs;
  GameWorldEngine::AuthoritativeShardState state;
  state.remoteTiles = std::move(pull.tiles);
  state.remotePlayers = std::move(pull.players);
  state.remotePlayerResources = std::move(pull.playerResources);
  state.remoteDiplomacy = std::move(pull.localRelations);
  state.remotePairwiseDiplomacy = std::move(pull.pairwiseRelations);
  state.remoteTradeRoutes = std::move(pull.tradeRoutes);
  state.remoteAlliedLoans = std::move(pull.troopLoans);
  state.remoteTileTradeOffers = std::move(pull.tileTradeOffers);
  state.sharedTurn = pull.sharedTurn;
  state.sharedLastTurnAt = pull.sharedLastTurnAt;
  state.alignSharedTurnClockOnly = inputs.alignSharedTurnClockOnly;
  state.allowRemovingMissingLocalOwnedTiles = inputs.allowRemovingMissingLocalOwnedTiles;
  state.protectedCoordinates = std::move(inputs.protectedCoordinates);
  // Shard ids are canonical but the engine asks with local coordinates, hence the conversion for
  // each question.
  state.isCoordinateInSyncedShards = [synced = std::move(inputs.syncedShards), anchor = inputs.anchor](HexCoordinate c) {
    return synced.contains(toCanonicalHex(c, anchor).shardID());
  };
  engine.reconcileAuthoritativeShardState(state);
  freeOnWorker(std::move(state.remoteTiles));

  const std::string local(GameWorldEngine::localPlayerID);
  if (auto it = engine.players().find(local); it != engine.players().end()) {
    std::set<HexCoordinate> seen;
    for (const HexTile& tile : engine.ownedTiles(local)) {
      for (HexCoordinate near : tile.coordinate().hexesWithin(engine.visionRadius())) {
        if (!it->second.discoveredCoordinates.contains(near)) seen.insert(near);
      }
    }
    // With nothing newly seen, the player is neither copied nor registered again.
    if (!seen.empty()) {
      PlayerState player = it->second;
      player.discoveredCoordinates.insert(seen.begin(), seen.end());
      engine.registerPlayer(std::move(player));
    }
  }
  // Taken after the vision step, so the next pull's fingerprint is compared with the world as this
  // function finally left it.
  result.after = fingerprint.compute(engine);
  last.inputs = std::move(taken);
  last.after = result.after;
  return result;
}

}  // namespace tilora::app
