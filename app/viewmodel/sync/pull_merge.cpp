// The merge step of a shard pull.
#include "app/viewmodel/sync/pull_merge.hpp"

#include <QtConcurrent/QtConcurrent>

#include "app/viewmodel/sync/action_canonicalisation.hpp"

namespace tilora::app {

PullMergeResult mergeConvertedPull(GameWorldEngine& engine, ConvertedPull&& pull, PullMergeInputs inputs,
                                   AuthoritativeFingerprint& fingerprint) {
  PullMergeResult result;
  result.before = fingerprint.compute(engine);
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
  state.isCoordinateInSyncedShards = [synced = std::move(inputs.syncedShards), anchor = inputs.anchor](HexCoordinate c) {
    return synced.contains(toCanonicalHex(c, anchor).shardID());
  };
  engine.reconcileAuthoritativeShardState(state);
  // Freeing tens of thousands of tiles takes milliseconds: not on this thread.
  (void)QtConcurrent::run([tiles = std::move(state.remoteTiles)]() mutable { tiles.clear(); });

  const std::string local(GameWorldEngine::localPlayerID);
  if (auto it = engine.players().find(local); it != engine.players().end()) {
    std::set<HexCoordinate> seen;
    for (const HexTile& tile : engine.ownedTiles(local)) {
      for (HexCoordinate near : tile.coordinate().hexesWithin(engine.visionRadius())) {
        if (!it->second.discoveredCoordinates.contains(near)) seen.insert(near);
      }
    }
    if (!seen.empty()) {
      PlayerState player = it->second;
      player.discoveredCoordinates.insert(seen.begin(), seen.end());
      engine.registerPlayer(std::move(player));
    }
  }
  result.after = fingerprint.compute(engine);
  return result;
}

}  // namespace tilora::app
