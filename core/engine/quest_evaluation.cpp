// Measuring the regional quests: after any rule that can move a quest
// forward, every open quest of the world-wide list is re-measured from the
// world as it now stands, for the acting player. Claiming the rewards is a
// separate rule.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

void GameWorldEngine::evaluateQuests(const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return;
  const PlayerState& player = playerIt->second;

  // Each measure is taken only when an open quest asks for it, from the
  // owner index's lists: no scan of the player's tiles.
  using Feature = OwnerIndexedTileMap::OwnedFeature;
  const auto listed = [&](Feature feature) -> std::int64_t {
    const std::vector<HexCoordinate>* list = tiles_.featureCoordinatesOf(forPlayer, feature);
    return list ? static_cast<std::int64_t>(list->size()) : 0;
  };

  for (RegionalQuest& quest : activeQuests_) {
    if (quest.isCompleted) continue;
    const std::string& id = quest.id();
    std::int64_t value = 0;
    if (id == "quest-exp-1") {
      const std::int64_t walked = player.activeStride ? player.activeStride->newlyDiscoveredTilesCount : 0;
      value = std::max(static_cast<std::int64_t>(player.discoveredCoordinates.size()), walked);
    } else if (id == "quest-exp-2") {
      // Landmark tiles are among the unusual-yield ones.
      const std::vector<HexCoordinate>* unusual = tiles_.featureCoordinatesOf(forPlayer, Feature::unusualYield);
      value = unusual && std::any_of(unusual->begin(), unusual->end(),
                                     [&](HexCoordinate c) { return tiles_.find(c)->landmark.has_value(); })
                  ? 1
                  : 0;
    } else if (id == "quest-bld-1") {
      value = listed(Feature::developedStructure) > 0 ? 1 : 0;
    } else if (id == "quest-bld-2") {
      value = listed(Feature::improvement);
    } else if (id == "quest-str-1") {
      // Any besieged tile of the whole map that is not the player's own; the
      // map keeps its besieged coordinates, so nothing is scanned.
      const std::set<HexCoordinate>& besieged = tiles_.besiegedCoordinates();
      value = std::any_of(besieged.begin(), besieged.end(),
                          [&](HexCoordinate c) { return tiles_.find(c)->ownership.ownerID() != forPlayer; })
                  ? 1
                  : 0;
    } else if (id == "quest-str-2") {
      value = listed(Feature::frontlineUnit) > 0 ? 1 : 0;
    } else {
      continue;
    }
    quest.updateProgress(value);
  }
}

}  // namespace tilora
