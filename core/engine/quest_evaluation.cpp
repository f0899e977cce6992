// Measuring the regional quests: after any rule that can move a quest
// forward, every open quest of the world-wide list is re-measured from the
// world as it now stands, for the acting player. Claiming the rewards is a
// separate rule.
#include <algorithm>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

bool isFrontlineUnit(CombatUnitType type) {
  return type == CombatUnitType::siphon || type == CombatUnitType::beam || type == CombatUnitType::artillery;
}

}  // namespace

void GameWorldEngine::evaluateQuests(const std::string& forPlayer) {
  noteChange();
  auto playerIt = players_.find(forPlayer);
  if (playerIt == players_.end()) return;
  const PlayerState& player = playerIt->second;

  // Each measure is taken only when an open quest asks for it; the player's
  // tiles are read in place, and only for a quest about them.
  std::vector<const HexTile*> owned;
  bool ownedRead = false;
  const auto ownedTiles = [&]() -> const std::vector<const HexTile*>& {
    if (ownedRead) return owned;
    ownedRead = true;
    if (const std::vector<HexCoordinate>* coordinates = tiles_.coordinatesOwnedBy(forPlayer)) {
      owned.reserve(coordinates->size());
      for (HexCoordinate c : *coordinates) owned.push_back(tiles_.find(c));
    }
    return owned;
  };
  const auto anyOwned = [&](auto&& predicate) {
    return std::any_of(ownedTiles().begin(), ownedTiles().end(), [&](const HexTile* t) { return predicate(*t); });
  };

  for (RegionalQuest& quest : activeQuests_) {
    if (quest.isCompleted) continue;
    const std::string& id = quest.id();
    std::int64_t value = 0;
    if (id == "quest-exp-1") {
      const std::int64_t walked = player.activeStride ? player.activeStride->newlyDiscoveredTilesCount : 0;
      value = std::max(static_cast<std::int64_t>(player.discoveredCoordinates.size()), walked);
    } else if (id == "quest-exp-2") {
      value = anyOwned([](const HexTile& t) { return t.landmark.has_value(); }) ? 1 : 0;
    } else if (id == "quest-bld-1") {
      value = anyOwned([](const HexTile& t) { return t.structureTier >= 2; }) ? 1 : 0;
    } else if (id == "quest-bld-2") {
      value = std::count_if(ownedTiles().begin(), ownedTiles().end(),
                            [](const HexTile* t) { return t->improvement.has_value(); });
    } else if (id == "quest-str-1") {
      // Any besieged tile of the whole map that is not the player's own; the
      // map keeps its besieged coordinates, so nothing is scanned.
      const std::set<HexCoordinate>& besieged = tiles_.besiegedCoordinates();
      value = std::any_of(besieged.begin(), besieged.end(),
                          [&](HexCoordinate c) { return tiles_.find(c)->ownership.ownerID() != forPlayer; })
                  ? 1
                  : 0;
    } else if (id == "quest-str-2") {
      value = anyOwned([](const HexTile& t) { return t.combatUnit && isFrontlineUnit(t.combatUnit->type); }) ? 1 : 0;
    } else {
      continue;
    }
    quest.updateProgress(value);
  }
}

}  // namespace tilora
