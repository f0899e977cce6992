// The Synth Workshop setting: which tactical resources the home-base
// workshop supplies, as many as its tier has slots.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

void GameWorldEngine::configureSynthWorkshop(const std::vector<TacticalResourceType>& resources,
                                             const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const std::vector<HexTile> owned = ownedTiles(forPlayer);
  const auto home = std::find_if(owned.begin(), owned.end(), [](const HexTile& t) { return t.isHomeBase; });
  // The refusal names the recorded home base, not the tile found; a siege
  // does not stop a new setting, it only stops the supply.
  if (home == owned.end() || home->baseImprovement != HomeBaseImprovement::synthWorkshop) {
    throw GameEngineError(GameEngineError::NoStructurePresent{playerIt->second.homeBaseCoordinate});
  }
  const std::size_t capacity = synthWorkshopCapacity(*home);

  std::vector<TacticalResourceType> chosen;
  for (TacticalResourceType resource : resources) {
    if (chosen.size() >= capacity) break;
    if (std::find(chosen.begin(), chosen.end(), resource) == chosen.end()) chosen.push_back(resource);
  }

  PlayerState& player = playerIt->second;
  player.synthResources = chosen;

  std::string message = "🔧 ";
  message.append(player.displayName).append(" tuned Synth Workshop to supply: ");
  if (chosen.empty()) {
    message.append("None");
  } else {
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      if (i > 0) message.append(", ");
      message.append(rawValue(chosen[i]));
    }
  }
  message.append(".");
  const HexCoordinate at = home->coordinate();
  emitShardEvent(at.shardID(), at, std::move(message));
}

std::size_t GameWorldEngine::synthWorkshopCapacity(const HexTile& home) { return home.structureTier >= 2 ? 2 : 1; }

std::vector<TacticalResourceType> GameWorldEngine::synthWorkshopChoiceToggling(TacticalResourceType resource,
                                                                               const std::string& forPlayer) const {
  const auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return {};
  std::vector<TacticalResourceType> chosen = playerIt->second.synthResources;
  if (const auto it = std::find(chosen.begin(), chosen.end(), resource); it != chosen.end()) {
    chosen.erase(it);
    return chosen;
  }
  // The setting keeps the first choices that fit, so the new one goes last
  // and the oldest make room for it. A siege does not shrink the workshop.
  const HexTile* home = findOwnedTile(forPlayer, [](const HexTile& t) { return t.isHomeBase; });
  const std::size_t capacity = home ? synthWorkshopCapacity(*home) : 1;
  while (!chosen.empty() && chosen.size() >= capacity) chosen.erase(chosen.begin());
  chosen.push_back(resource);
  return chosen;
}

}  // namespace tilora
