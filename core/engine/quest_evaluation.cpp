// Measuring the quests: after any rule that can move a quest forward, every
// open quest of the world-wide list is re-measured from the world as it now
// stands, for the acting player, and for the local player its open starter
// quests too. Claiming the rewards is a separate rule.
#include <algorithm>
#include <cmath>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

void GameWorldEngine::evaluateQuests(const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return;
  const PlayerState& player = playerIt->second;
  if (forPlayer == localPlayerID) measureStarterQuests(player);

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

void GameWorldEngine::measureStarterQuests(const PlayerState& player) {
  std::vector<StarterQuest>& quests = onboardingState_.starterQuests;
  if (std::all_of(quests.begin(), quests.end(), [](const StarterQuest& q) { return q.isCompleted; })) return;
  const std::string& id = player.id();
  const auto sizeOf = [](const std::vector<HexCoordinate>* list) {
    return list ? static_cast<std::int64_t>(list->size()) : 0;
  };
  // Tiles won beyond the Home Base.
  const std::int64_t claimed =
      std::max<std::int64_t>(sizeOf(tiles_.coordinatesOwnedBy(id)) - sizeOf(tiles_.homeBaseCoordinatesOf(id)), 0);
  // Hexes discovered beyond what the Home Base sees where it stands.
  const auto discoveredBeyondHome = [&]() -> std::int64_t {
    if (!tiles_.homeBaseCoordinatesOf(id)) return 0;
    std::int64_t inView = 0;
    for (HexCoordinate c : player.homeBaseCoordinate.hexesWithin(visionRadius_)) {
      if (player.discoveredCoordinates.contains(c)) ++inView;
    }
    return static_cast<std::int64_t>(player.discoveredCoordinates.size()) - inView;
  };
  const std::optional<StrideSession>& walk = player.activeStride;
  const auto anyOwned = [&](const std::vector<HexCoordinate>* list, auto&& test) {
    return list && std::any_of(list->begin(), list->end(), [&](HexCoordinate c) { return test(*tiles_.find(c)); });
  };

  for (StarterQuest& quest : quests) {
    if (quest.isCompleted) continue;
    const std::string& questID = quest.id();
    std::int64_t value = 0;
    if (questID == "starter-exp-1") {
      value = walk ? 1 : discoveredBeyondHome();
    } else if (questID == "starter-exp-2") {
      value = std::max(discoveredBeyondHome(), walk ? walk->newlyDiscoveredTilesCount : 0);
    } else if (questID == "starter-exp-3") {
      // A foothold claim completes it where it happens; here the walk's length.
      constexpr double trailMeters = 250;
      const double stepMeters = std::sqrt(3.0) * HexCoordinate::hexRadiusMeters();
      const double walked = walk && !walk->pathCoordinates.empty()
                                ? static_cast<double>(walk->pathCoordinates.size() - 1) * stepMeters
                                : 0;
      value = walked >= trailMeters ? 1 : 0;
    } else if (questID == "starter-bld-1" || questID == "starter-str-1") {
      value = claimed;
    } else if (questID == "starter-bld-2") {
      value = sizeOf(tiles_.featureCoordinatesOf(id, OwnerIndexedTileMap::OwnedFeature::improvement));
    } else if (questID == "starter-bld-3") {
      value = anyOwned(tiles_.coordinatesOwnedBy(id), [](const HexTile& t) { return t.lr >= 3; }) ? 1 : 0;
    } else if (questID == "starter-str-2") {
      value = anyOwned(tiles_.borderCoordinatesOf(id), [](const HexTile& t) { return !t.isHomeBase && t.lr >= 2; })
                  ? 1
                  : 0;
    } else if (questID == "starter-str-3") {
      value = encounteredFactionIDs_.empty() ? 0 : 1;
    } else {
      continue;
    }
    quest.updateProgress(value);
  }
}

}  // namespace tilora
