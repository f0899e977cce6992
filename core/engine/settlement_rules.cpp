// Settlement, relocation and respawn: a further hub on a wild tile, moving the
// home base, and a fresh start for a player who has lost every tile.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

const PlayerState& requirePlayer(const std::map<std::string, PlayerState>& players, const std::string& playerID) {
  auto it = players.find(playerID);
  if (it == players.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  return it->second;
}

}  // namespace

void GameWorldEngine::foundSettlerHub(const std::string& playerID, HexCoordinate target) {
  noteChange();
  const PlayerState& player = requirePlayer(players_, playerID);
  const HexTile site = tile(target);
  if (!site.ownership.isWild()) throw GameEngineError(GameEngineError::SettlerTargetMustBeWild{});
  if (player.lrBalance < settlerReserveLRCost) {
    throw GameEngineError(GameEngineError::InsufficientLR{settlerReserveLRCost, player.lrBalance});
  }
  ResourceBundle bundle = resources(playerID);
  if (!bundle.canAfford(settlerResourceCost())) {
    throw GameEngineError(GameEngineError::InsufficientResources{settlerResourceCost().summaryText()});
  }

  players_.at(playerID).lrBalance -= settlerReserveLRCost;
  bundle.subtract(settlerResourceCost());
  // A second home-base tile; the recorded home base stays where it was.
  const ResourceBundle natural = withMutableTile(target, [&](HexTile& t) {
    t.ownership = TileOwnership::owned(playerID);
    t.lr = 1;
    t.isHomeBase = true;
    t.discoveredByPlayerIDs.insert(playerID);
    return t.naturalResources;
  });
  bundle.add(natural);
  setPlayerResources(playerID, std::move(bundle));
  revealVisionRadius(target, playerID);
  subscribedShards_.insert(target.shardID());
  evaluateQuests(playerID);

  std::string message = "🏛️ Settler expedition founded a new Settlement Hub at ";
  message.append(target.description()).append(" (1 LR)! Expansion borders established.");
  emitShardEvent(target.shardID(), target, std::move(message));
}

void GameWorldEngine::comebackRespawn(const std::string& playerID, HexCoordinate target) {
  noteChange();
  const PlayerState& player = requirePlayer(players_, playerID);
  if (!isPlayerWipedOut(playerID)) throw GameEngineError(GameEngineError::NotWipedOut{});
  if (!tile(target).ownership.isWild()) throw GameEngineError(GameEngineError::SettlerTargetMustBeWild{});
  const std::int64_t distance = player.homeBaseCoordinate.distance(target);
  if (distance <= 4) throw GameEngineError(GameEngineError::RespawnMustBeAtLeastFiveHexesAway{distance});
  applyRespawnBase(playerID, target, "Comeback Respawn");
}

void GameWorldEngine::respawnWipedPlayer(const std::string& playerID, HexCoordinate at) {
  noteChange();
  requirePlayer(players_, playerID);
  if (!isPlayerWipedOut(playerID)) throw GameEngineError(GameEngineError::NotWipedOut{});
  if (!tile(at).ownership.isWild()) throw GameEngineError(GameEngineError::SettlerTargetMustBeWild{});
  applyRespawnBase(playerID, at, "Multiplayer Respawn");
}

void GameWorldEngine::applyRespawnBase(const std::string& playerID, HexCoordinate target, std::string_view logPrefix) {
  noteChange();
  requirePlayer(players_, playerID);
  const ResourceBundle natural = withMutableTile(target, [&](HexTile& t) {
    t.ownership = TileOwnership::owned(playerID);
    t.lr = 1;
    t.isHomeBase = true;
    t.starterShieldTurns = respawnStarterShieldTurns;
    t.discoveredByPlayerIDs.insert(playerID);
    return t.naturalResources;
  });
  PlayerState& player = players_.at(playerID);
  player.homeBaseCoordinate = target;
  player.hasPlacedBase = true;
  player.lrBalance += respawnStarterReserveLR;
  const std::string name = player.displayName;
  playerResources_[playerID].add(natural);
  revealVisionRadius(target, playerID);
  subscribedShards_.insert(target.shardID());

  std::string message = "🛡️ ";
  message.append(name).append(" executed a ").append(logPrefix).append(" at ").append(target.description());
  message.append(" (1 LR + 5 Reserve LR + 60m Starter Shield)!");
  emitShardEvent(target.shardID(), target, std::move(message));
}

void GameWorldEngine::relocateHomeBase(const std::string& playerID, HexCoordinate newCoordinate, bool isPrivacySafe) {
  noteChange();
  const PlayerState& player = requirePlayer(players_, playerID);
  const HexCoordinate old = player.homeBaseCoordinate;
  // The same coordinate only switches the privacy flag and touches no tile.
  if (newCoordinate != old) {
    // Only onto a tile the player holds already: a home base that lands on
    // a wild or a rival's tile would take it without a claim or a fight.
    // Distance and cooldown stay the callers' call.
    const HexTile* target = tiles_.find(newCoordinate);
    if (!target || target->ownership.ownerID() != playerID) {
      throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
    }
    // Only the home-base flag moves. Both tiles keep their power, levels and
    // contents, and the new home's resources are counted already.
    withMutableTile(newCoordinate, [&](HexTile& t) { t.isHomeBase = true; });
    const HexTile* former = tiles_.find(old);
    if (former && former->ownership.ownerID() == playerID) {
      withMutableTile(old, [](HexTile& t) { t.isHomeBase = false; });
      // Without the flag its building no longer counts towards its capacity:
      // what no longer fits goes to the reserve rather than being lost.
      former = tiles_.find(old);
      const std::int64_t cap = tileCapacity(*former, playerID);
      if (former->lr > cap) {
        players_.at(playerID).lrBalance += former->lr - cap;
        withMutableTile(old, [cap](HexTile& t) { t.lr = cap; });
      }
    }
  }
  PlayerState& record = players_.at(playerID);
  record.homeBaseCoordinate = newCoordinate;
  record.isPrivacySafeHomeBase = isPrivacySafe;
  record.hasPlacedBase = true;
  record.discoveredCoordinates.insert(newCoordinate);

  std::string message = "🔒 Home Base set to ";
  message.append(newCoordinate.description()).append(" (Privacy-Safe Mode: ");
  message.append(isPrivacySafe ? "ON" : "OFF").append(").");
  emitShardEvent(newCoordinate.shardID(), newCoordinate, std::move(message));
}

bool GameWorldEngine::isPlayerWipedOut(const std::string& playerID) const { return ownedTileCount(playerID) == 0; }

std::optional<GameWorldEngine::RegionCenterAndRadius> GameWorldEngine::regionCenterAndRadius(
    const std::string& forPlayer) const {
  // Only the places are read, from the owner index, in its q-then-r order.
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forPlayer);
  if (!owned || owned->empty()) return std::nullopt;
  double sumQ = 0;
  double sumR = 0;
  for (const HexCoordinate c : *owned) {
    sumQ += static_cast<double>(c.q);
    sumR += static_cast<double>(c.r);
  }
  const auto count = static_cast<double>(owned->size());
  // std::round takes halves away from zero.
  const HexCoordinate center(static_cast<std::int64_t>(std::round(sumQ / count)),
                             static_cast<std::int64_t>(std::round(sumR / count)));
  double sumDistance = 0;
  for (const HexCoordinate c : *owned) sumDistance += static_cast<double>(center.distance(c));
  return RegionCenterAndRadius{center, std::max(sumDistance / count + 1.5, 2.0)};
}

}  // namespace tilora
