// The raider step of a turn, the feed entry of a raider's border raid, and
// the look-ups for raider land, camps and patrols.
#include <algorithm>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

std::vector<AIFaction> GameWorldEngine::processRaidersTick(Date now) {
  noteChange();
  // On a server-authoritative client the server spawns and removes raiders;
  // its camps and patrols arrive with the shard state.
  if (!hasPlacedHomeBase_ || isAuthoritativeMultiplayerClient_) return {};

  // Local play keeps no camp or patrol records: those mirror a server.
  raiderCamps_.clear();
  raiderPatrols_.clear();

  // Raiders left without land go, without bounty or feed entry; their peak
  // counts stay. Collected first, in id order, since removal edits the map.
  std::vector<std::string> landless;
  for (const auto& [id, faction] : aiFactions_) {
    if (faction.archetype != AIArchetype::raiderHorde) continue;
    const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(id);
    if (!owned || owned->empty()) landless.push_back(id);
  }
  for (const std::string& id : landless) removeFactionState(id);

  return spawnBalancedRaiderFactionsIfNeeded(now);
}

void GameWorldEngine::recordRaiderAttackEvent(const std::string& raiderName, HexCoordinate coordinate,
                                              const std::string& victimID, std::int64_t lrDelta, bool wasCaptured,
                                              Date now) {
  noteChange();
  std::string message;
  if (wasCaptured) {
    message = "\U0001F3F4\u200D\u2620\uFE0F ";
    message.append(raiderName).append(" captured a border tile!");
  } else {
    message = "\U0001F525 ";
    message.append(raiderName).append(" raided a border tile (").append(std::to_string(lrDelta)).append(" LR)!");
  }
  recordRaiderIncursion(RaiderIncursionKind::borderRaid, coordinate, victimID, lrDelta, std::move(message),
                        "raiderBorderRaid", now);
}

bool GameWorldEngine::hasRaiderPresence(HexCoordinate at) const {
  const HexTile* tile = tiles_.find(at);
  if (!tile) return false;
  const std::optional<std::string> owner = tile->ownership.ownerID();
  return owner && isRaiderFaction(*owner);
}

std::optional<RaiderCamp> GameWorldEngine::raiderCamp(HexCoordinate at) const {
  const auto found = std::find_if(raiderCamps_.begin(), raiderCamps_.end(),
                                  [at](const RaiderCamp& camp) { return camp.isActive && camp.coordinate == at; });
  if (found == raiderCamps_.end()) return std::nullopt;
  return *found;
}

std::optional<RaiderPatrol> GameWorldEngine::raiderPatrol(HexCoordinate at) const {
  const auto found = std::find_if(raiderPatrols_.begin(), raiderPatrols_.end(),
                                  [at](const RaiderPatrol& patrol) { return patrol.coordinate == at; });
  if (found == raiderPatrols_.end()) return std::nullopt;
  return *found;
}

void GameWorldEngine::replaceRaiderShardState(std::vector<RaiderCamp> camps, std::vector<RaiderPatrol> patrols) {
  noteChange();
  raiderCamps_ = std::move(camps);
  raiderPatrols_ = std::move(patrols);
}

}  // namespace tilora
