/*
 * Builds the starting world of a sandbox game for one of three island presets. Wild tiles are laid
 * first, with biomes picked by a coordinate hash and the preset; the player's Home Base and three
 * developed neighbours are then written over them. Only tacticalRing adds an opponent, a hostile
 * raider camp. The result pairs the snapshot with a session record and the faction map, and apart
 * from the clock's timestamp it depends only on the arguments.
 */
#include "core/modes/solo_sandbox_scenario_builder.hpp"

#include <cstdint>
#include <set>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resource_node.hpp"
#include "core/modes/scenario_anchor.hpp"
#include "core/modes/scenario_world_parts.hpp"

namespace tilora::SoloSandboxScenarioBuilder {

namespace {

const std::string localID(GameWorldEngine::localPlayerID);

// Biome and resource node both follow from the coordinate, so a preset gives the same island each
// time. The local player is listed as discoverer, which leaves nothing on the island hidden from
// them.
HexTile islandTile(HexCoordinate at, SoloSandboxPreset preset) {
  return HexTile(at, TileOwnership::wild(), sandboxBiome(at, preset), ResourceBundle::zero(), 0, 0, 0, std::nullopt,
                 std::nullopt, 1, false, {localID}, 0, 0.0, false, 0, 0, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, RegionalResourcePlacement::resourceNode(at));
}

// One tile the player owns from the start, placed relative to the Home Base; an empty improvement
// means the resource is there but nothing is built on it.
struct DevelopedNeighbour {
  HexCoordinate offset;
  TacticalResourceType node;
  std::optional<RegionalImprovement> improvement;
};

// Added to the start coordinate: from (-2, 1) they land on (-1, 1), (-2, 0) and (-3, 2). Each
// offset is one step from the base, so the starting territory is connected.
constexpr DevelopedNeighbour developedNeighbours[] = {
    {HexCoordinate(1, 0), TacticalResourceType::timber, RegionalImprovement::market},
    {HexCoordinate(0, -1), TacticalResourceType::hides, RegionalImprovement::spring},
    {HexCoordinate(-1, 1), TacticalResourceType::ore, std::nullopt},
};

}  // namespace

// tacticalRing moves the player off the centre; the other presets start right on it.
HexCoordinate playerStartCoordinate(SoloSandboxPreset preset) {
  return preset == SoloSandboxPreset::tacticalRing ? HexCoordinate(-2, 1) : HexCoordinate(0, 0);
}

// The hash gives a digit from 0 to 9 for each hex, and the preset decides what it means. The
// centre is grassland whatever the digit.
TerrainBiome sandboxBiome(HexCoordinate at, SoloSandboxPreset preset) {
  if (at == centerCoordinate) return TerrainBiome::grassland;
  const bool outerRing = at.distance(centerCoordinate) == arenaRadius;
  const std::uint64_t k = scenarioTileHash(at) % 10;
  switch (preset) {
    case SoloSandboxPreset::meadowIsle:
      // Must come before the forest rule, which covers the same digits 0-2: on the shore they
      // become beach, further in forest. Digits 3-9 mean the same in both places.
      if (outerRing && k < 3) return TerrainBiome::beach;
      if (k <= 2) return TerrainBiome::forestAndJungle;
      if (k == 3) return TerrainBiome::lakeAndRiver;
      if (k == 4) return TerrainBiome::cobblestone;
      return TerrainBiome::grassland;
    case SoloSandboxPreset::archipelago:
      // The shore never reaches the rules below: digits 0-4 are beach and 5-9 water, so it holds
      // no grassland.
      if (outerRing) return k < 5 ? TerrainBiome::beach : TerrainBiome::lakeAndRiver;
      if (k <= 1) return TerrainBiome::lakeAndRiver;
      if (k <= 3) return TerrainBiome::beach;
      if (k == 4) return TerrainBiome::forestAndJungle;
      if (k == 5) return TerrainBiome::swamp;
      return TerrainBiome::grassland;
    // The shore gets no special treatment here; digits 6-9 are grassland anywhere on the island.
    case SoloSandboxPreset::tacticalRing:
      if (k <= 1) return TerrainBiome::forestAndJungle;
      if (k == 2) return TerrainBiome::cobblestone;
      if (k == 3) return TerrainBiome::desert;
      if (k == 4) return TerrainBiome::beach;
      if (k == 5) return TerrainBiome::lakeAndRiver;
      return TerrainBiome::grassland;
  }
  return TerrainBiome::grassland;
}

SoloSandboxScenario buildSandboxSnapshot(SoloSandboxPreset preset, const std::string& playerDisplayName,
                                         const std::string& factionColorHex, const Clock& clock) {
  const auto islandHexes = centerCoordinate.hexesWithin(arenaRadius);
  const std::set<HexCoordinate> island(islandHexes.begin(), islandHexes.end());
  const GeoCoordinate anchor = scenarioAnchorCoordinate();

  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = true;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  for (const HexCoordinate c : islandHexes) snapshot.tiles.set(islandTile(c, preset));

  const HexCoordinate start = playerStartCoordinate(preset);
  {
    const HexTile* laid = snapshot.tiles.find(start);
    // A copy is changed and stored again, so the laid tile's resource node is kept. The biome is
    // set outright because the hash may have put something else there.
    HexTile home = laid ? *laid : HexTile::generateWildTile(start);
    home.ownership = TileOwnership::owned(localID);
    home.biome = TerrainBiome::grassland;
    home.lr = 6;
    home.isHomeBase = true;
    home.discoveredByPlayerIDs = {localID};
    snapshot.tiles.set(std::move(home));
  }
  for (const DevelopedNeighbour& neighbour : developedNeighbours) {
    const HexCoordinate at(start.q + neighbour.offset.q, start.r + neighbour.offset.r);
    const HexTile* laid = snapshot.tiles.find(at);
    // A neighbour that was not laid is skipped rather than generated, so the player never owns
    // land off the island.
    if (!laid) continue;
    HexTile tile = *laid;
    tile.ownership = TileOwnership::owned(localID);
    tile.lr = 5;
    tile.discoveredByPlayerIDs = {localID};
    // Replaces the node derived from the coordinate, so the three starting resources are the same
    // on each preset. The biome stays as the hash chose it.
    tile.resourceNode = RegionalResourceNode::tactical(neighbour.node);
    tile.improvement = neighbour.improvement;
    snapshot.tiles.set(std::move(tile));
  }

  std::string name = text::trimmed(playerDisplayName);
  if (name.empty()) name = "Commander";
  const std::string color = factionColorHex.empty() ? std::string("#00E5FF") : factionColorHex;
  // The reserve of 90 lies above the session's auto refill minimum of 60, so a top-up is due only
  // once more than 30 has been spent.
  snapshot.players.insert_or_assign(localID, scenarioPlayer(localID, std::move(name), color, false, 90, start, island));
  snapshot.playerResources.insert_or_assign(localID, ResourceBundle::zero());

  std::map<std::string, AIFaction> factions;
  // The other presets skip this block and return an empty faction map, with the local player alone
  // in the world.
  if (preset == SoloSandboxPreset::tacticalRing) {
    const std::string raiderID(sparringRaiderID);
    // Runs after the player's tiles are placed, so the camp would overwrite one of them if the
    // coordinates ever met.
    const HexTile* laid = snapshot.tiles.find(sparringRaiderCoordinate);
    HexTile camp = laid ? *laid : HexTile::generateWildTile(sparringRaiderCoordinate);
    camp.ownership = TileOwnership::owned(raiderID);
    camp.biome = TerrainBiome::cobblestone;
    camp.lr = 4;
    camp.isHomeBase = true;
    camp.discoveredByPlayerIDs = {localID};
    snapshot.tiles.set(std::move(camp));

    snapshot.players.insert_or_assign(raiderID, scenarioPlayer(raiderID, "Sparring Raiders", "#E63946", true, 6,
                                                             sparringRaiderCoordinate, island));
    snapshot.playerResources.insert_or_assign(raiderID, ResourceBundle::zero());
    factions.insert_or_assign(raiderID, AIFaction(raiderID, "Sparring Raiders", AIArchetype::ambitiousConqueror,
                                                  "#E63946", sparringRaiderCoordinate));
    // Hostility is recorded under the raider's ID and under the pair key; change both together.
    snapshot.diplomaticRelations.insert_or_assign(raiderID, DiplomaticRelation::hostile);
    snapshot.pairwiseDiplomaticRelations.insert_or_assign(GameWorldEngine::relationPairKey(localID, raiderID),
                                                          DiplomaticRelation::hostile);
  }

  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = clock.now();
  for (const HexCoordinate c : islandHexes) snapshot.subscribedShards.insert(c.shardID());
  snapshot.filteredOutOfShardEventsCount = 0;
  // This has to be a copy, since the map itself is moved into the result below.
  snapshot.aiFactions = factions;
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();

  // The session starts on turn 1, like the snapshot, with the play tool chosen and auto refill on.
  SoloSandboxSession session(preset, arenaRadius, static_cast<std::int64_t>(islandHexes.size()), 1,
                             SoloSandboxTool::play, TerrainBiome::grassland, true);
  return SoloSandboxScenario{std::move(snapshot), std::move(session), std::move(factions)};
}

}  // namespace tilora::SoloSandboxScenarioBuilder
