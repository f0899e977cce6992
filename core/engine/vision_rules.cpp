// Vision and discovery: how far a player sees, how claims and walks mark
// tiles as discovered, the visible map the interface draws, and the terrain
// the real map's geography writes into tiles.
#include <algorithm>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate_bitmap.hpp"

namespace tilora {

namespace {

// Extra sight of a home base holding a scout guild, below tier 3 and from it.
constexpr std::int64_t scoutGuildVisionBonus = 1;
constexpr std::int64_t scoutGuildTier3VisionBonus = 2;

bool walksWithExplorerSight(const std::optional<PlaystyleMasteryState>& mastery) {
  return mastery && mastery->playstyle == Playstyle::explorer && mastery->tier >= 3;
}

}  // namespace

std::int64_t GameWorldEngine::effectiveVisionRadius(const std::string& forPlayer,
                                                    std::optional<std::int64_t> baseRadius) const {
  const std::int64_t radius = baseRadius.value_or(visionRadius_);
  if (forPlayer != localPlayerID) return radius;
  auto it = players_.find(forPlayer);
  if (it != players_.end() && it->second.activeStride && walksWithExplorerSight(playstyleMastery_)) return radius + 1;
  return radius;
}

void GameWorldEngine::revealVisionRadius(HexCoordinate around, const std::string& forPlayer) {
  noteChange();
  const std::int64_t radius = effectiveVisionRadius(forPlayer);
  if (radius < 0) return;
  for (HexCoordinate cell : around.hexesWithin(radius)) {
    // A tile the player has seen already is left unwritten, shared storage
    // and all.
    if (const HexTile* stored = tiles_.find(cell); stored && stored->discoveredByPlayerIDs.contains(forPlayer)) {
      continue;
    }
    withMutableTile(cell, [&](HexTile& t) { t.discoveredByPlayerIDs.insert(forPlayer); });
  }
}

std::vector<HexCoordinate> GameWorldEngine::discoveredCoordinates(const std::string& forPlayer,
                                                                  std::optional<std::int64_t> visionRadius) const {
  if (!hasPlacedHomeBase_) return {};
  const std::int64_t radius = effectiveVisionRadius(forPlayer, visionRadius);

  // Neighbouring tiles' sight overlaps about radius-fold: each cell is
  // marked once in a bitmap instead of being gathered with its repeats.
  HexCoordinateBitmap seen;

  // Own territory, wider around a home base with a scout guild.
  if (const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forPlayer)) {
    for (HexCoordinate c : *owned) {
      const HexTile& t = *tiles_.find(c);
      std::int64_t reach = radius;
      if (t.isHomeBase && t.baseImprovement == HomeBaseImprovement::scoutGuild) {
        reach += t.structureTier >= 3 ? scoutGuildTier3VisionBonus : scoutGuildVisionBonus;
      }
      seen.insertWithin(c, reach);
    }
  }

  // Coalition allies share their territory's sight and their memory.
  for (const std::string& factionID : knownRelationFactions_) {
    if (diplomaticRelation(std::string(localPlayerID), factionID) != DiplomaticRelation::coalitionAlly) continue;
    if (const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(factionID)) {
      for (HexCoordinate c : *owned) seen.insertWithin(c, radius);
    }
    if (auto it = players_.find(factionID); it != players_.end()) seen.insertAll(it->second.discoveredCoordinates);
  }

  // The player's own memory and walk.
  if (auto it = players_.find(forPlayer); it != players_.end()) {
    const PlayerState& player = it->second;
    seen.insertAll(player.discoveredCoordinates);
    seen.insertAll(player.footstepVisitedCoordinates);
    if (player.activeStride) {
      const StrideSession& stride = *player.activeStride;
      seen.insertAll(stride.pathCoordinates);
      if (forPlayer == localPlayerID && walksWithExplorerSight(playstyleMastery_)) {
        seen.insertWithin(stride.currentTile, radius);
      }
    }
  }

  // Human territory is always in sight (an owner without a record counts
  // as human).
  tiles_.forEachOwner([&](const std::string& ownerID, const std::vector<HexCoordinate>& coordinates) {
    if (aiFactions_.contains(ownerID)) return;
    if (auto it = players_.find(ownerID); it != players_.end() && it->second.isAI) return;
    seen.insertAll(coordinates);
  });

  // A raider seen anywhere is seen everywhere. Only stored tiles count: a
  // raider is in sight when one of the tiles the owner index gives it is.
  std::vector<const std::vector<HexCoordinate>*> raiders;
  tiles_.forEachOwner([&](const std::string& ownerID, const std::vector<HexCoordinate>& coordinates) {
    if (!isRaiderFaction(ownerID)) return;
    if (std::any_of(coordinates.begin(), coordinates.end(), [&](HexCoordinate c) { return seen.contains(c); })) {
      raiders.push_back(&coordinates);
    }
  });
  for (const std::vector<HexCoordinate>* owned : raiders) seen.insertAll(*owned);

  return seen.sortedCoordinates();
}

// The rules' look-up stores the tiles at the edge of sight it generates.
std::vector<HexTile> GameWorldEngine::discoveredTiles(const std::string& forPlayer,
                                                      std::optional<std::int64_t> visionRadius) {
  const std::vector<HexCoordinate> seen = discoveredCoordinates(forPlayer, visionRadius);
  std::vector<HexTile> out;
  // Look every coordinate up, generating the tiles never seen.
  out.reserve(seen.size());
  for (HexCoordinate c : seen) {
    ensureTileStored(c);
    out.push_back(*tiles_.find(c));
  }
  return out;
}

std::vector<HexTile> GameWorldEngine::discoveredTiles(const std::string& forPlayer,
                                                      std::optional<std::int64_t> visionRadius) const {
  const std::vector<HexCoordinate> seen = discoveredCoordinates(forPlayer, visionRadius);
  std::vector<HexTile> out;
  out.reserve(seen.size());
  for (HexCoordinate c : seen) out.push_back(tile(c));
  return out;
}

void GameWorldEngine::updateTileGeographyBiome(HexCoordinate at, TerrainBiome biome,
                                               std::optional<HexCoordinate> globalSeedCoordinate,
                                               bool allowOwnedMutation) {
  noteChange();
  HexTile t = tile(at);
  const std::optional<std::string> owner = t.ownership.ownerID();
  if (owner && !allowOwnedMutation) return;
  const TerrainBiome previousBiome = t.biome;
  const ResourceBundle previousResources = t.naturalResources;
  t.applyClassifiedBiome(biome, globalSeedCoordinate);
  if (t.biome == previousBiome && t.naturalResources == previousResources) return;
  const ResourceBundle newResources = t.naturalResources;
  setTile(std::move(t));
  if (owner) {
    ResourceBundle& totals = playerResources_[*owner];
    totals.subtract(previousResources);
    totals.add(newResources);
  }
}

void GameWorldEngine::lockPreviewTileTerrain(HexCoordinate at, TerrainBiome biome,
                                             const ResourceBundle& naturalResources) {
  noteChange();
  ensureTileStored(at);
  ResourceBundle previousResources;
  std::optional<std::string> owner;
  tiles_.modify(at, [&](HexTile& t) {
    previousResources = t.naturalResources;
    owner = t.ownership.ownerID();
    t.biome = biome;
    t.naturalResources = naturalResources;
  });
  if (owner) {
    ResourceBundle& totals = playerResources_[*owner];
    totals.subtract(previousResources);
    totals.add(naturalResources);
  }
}

}  // namespace tilora
