/*
 * Builds the two snapshots the tutorial starts from. Both public builders go through
 * tutorialWorld, which sets the anchor, the two players, their hostility and the turn data. The
 * unplaced world stops there, while buildSandboxSnapshot first collects the discovered coordinates
 * and afterwards lays the tiles from the fixed table. The coordinates in that table, the constants
 * in the header and the checks in the tutorial session describe one layout and have to change
 * together.
 */
#include "core/modes/interactive_tutorial_scenario_builder.hpp"

#include <array>
#include <set>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resource_node.hpp"

namespace tilora::InteractiveTutorialScenarioBuilder {

namespace {

// The tutorial session looks the player up by the same engine constant, so the snapshot and the
// session agree on who is local.
const std::string tutorialSetupLocalID(GameWorldEngine::localPlayerID);

// One row of the layout. raiderOwned is false for the home tile as well, whose owner is decided by
// its coordinate when the tiles are built.
struct TutorialTile {
  HexCoordinate coordinate;
  TerrainBiome biome;
  bool raiderOwned;
  std::int64_t lr;
};

// The Home Base (owned by the player, Home Base flag) comes first; every
// other tile is wild unless held by the raider.
constexpr std::array<TutorialTile, 15> tutorialTiles = {{
    {HexCoordinate(0, 0), TerrainBiome::grassland, false, 1},
    {HexCoordinate(1, 0), TerrainBiome::forestAndJungle, false, 0},
    {HexCoordinate(0, 1), TerrainBiome::cobblestone, false, 0},
    {HexCoordinate(-1, 1), TerrainBiome::beach, false, 0},
    {HexCoordinate(-1, 0), TerrainBiome::beach, false, 0},
    {HexCoordinate(0, -1), TerrainBiome::grassland, false, 0},
    {HexCoordinate(1, -1), TerrainBiome::forestAndJungle, false, 0},
    {HexCoordinate(2, 0), TerrainBiome::desert, true, 2},
    {HexCoordinate(2, -1), TerrainBiome::grassland, false, 0},
    {HexCoordinate(1, 1), TerrainBiome::cobblestone, false, 0},
    {HexCoordinate(2, 1), TerrainBiome::forestAndJungle, false, 0},
    {HexCoordinate(3, 0), TerrainBiome::grassland, false, 0},
    {HexCoordinate(3, -1), TerrainBiome::beach, false, 0},
    {HexCoordinate(3, 1), TerrainBiome::swamp, false, 0},
    {HexCoordinate(4, 0), TerrainBiome::desert, true, 2},
}};

// Three tiles get a fixed resource so that the lesson doesn't depend on placement; the rest, the
// distant raider's tile included, follow the normal rule and may have none. The choice goes by
// coordinate and not by biome: (1, 0) holds timber even when an override turns it into desert.
std::optional<RegionalResourceNode> tutorialResourceNode(HexCoordinate at) {
  if (at == homeCoordinate) return RegionalResourceNode::tactical(TacticalResourceType::hides);
  if (at == firstWildCoordinate) return RegionalResourceNode::tactical(TacticalResourceType::timber);
  if (at == borderRaiderCoordinate) return RegionalResourceNode::tactical(TacticalResourceType::ore);
  return RegionalResourcePlacement::resourceNode(at);
}

// Both worlds share everything but the tiles and the placement flags.
GameWorldSnapshot tutorialWorld(const std::string& playerDisplayName, const std::string& factionColorHex,
                                std::optional<GeoCoordinate> anchorCoordinate, bool placed,
                                std::set<HexCoordinate> discovered, const Clock& clock) {
  // The default point is snapped just like a given one, so the stored anchor is a hex centre in
  // both cases.
  const GeoCoordinate anchor =
      snappedAnchor(anchorCoordinate.value_or(GeoCoordinate{defaultAnchorLatitude, defaultAnchorLongitude}));
  const std::string raiderID(raiderFactionID);

  std::string name = text::trimmed(playerDisplayName);
  if (name.empty()) name = "Player";

  GameWorldSnapshot snapshot;
  // This flag and the player's hasPlacedBase below are both set from the one argument, so they
  // can't disagree. homeBaseCoordinate is filled in either way and therefore doesn't show whether
  // a base has been placed.
  snapshot.hasPlacedHomeBase = placed;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  snapshot.players.insert_or_assign(tutorialSetupLocalID, PlayerState({.id = tutorialSetupLocalID,
                                                                       .displayName = std::move(name),
                                                                       .factionColorHex = factionColorHex,
                                                                       .lrBalance = 24,
                                                                       .homeBaseCoordinate = homeCoordinate,
                                                                       .discoveredCoordinates = std::move(discovered),
                                                                       .hasPlacedBase = placed}));
  // The raider exists in both worlds, but the tile at its home coordinate is laid only in the
  // placed one, so before placement code can't count on finding it.
  snapshot.players.insert_or_assign(raiderID, PlayerState({.id = raiderID,
                                                           .displayName = "Ironfang Raiders",
                                                           .factionColorHex = "#DC2626",
                                                           .isAI = true,
                                                           .homeBaseCoordinate = distantRaiderCoordinate}));
  // Only the local player gets a resource entry here; the raider has none.
  snapshot.playerResources.insert_or_assign(tutorialSetupLocalID, ResourceBundle::zero());
  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = clock.now();
  snapshot.subscribedShards = {homeCoordinate.shardID()};
  snapshot.filteredOutOfShardEventsCount = 0;
  // The hostility is recorded twice, once under the raider's id alone and once under the key for
  // the pair. A change to one needs the same change to the other.
  snapshot.diplomaticRelations.insert_or_assign(raiderID, DiplomaticRelation::hostile);
  snapshot.pairwiseDiplomaticRelations.insert_or_assign(
      GameWorldEngine::relationPairKey(tutorialSetupLocalID, raiderID), DiplomaticRelation::hostile);
  // Each call creates its own manager, so two worlds built here don't start out sharing one.
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();
  return snapshot;
}

}  // namespace

GeoCoordinate snappedAnchor(GeoCoordinate point) { return HexCoordinate::snapToGlobalGrid(point); }

GeoCoordinate snappedAnchorCoordinate() {
  return snappedAnchor(GeoCoordinate{defaultAnchorLatitude, defaultAnchorLongitude});
}

GameWorldSnapshot buildUnplacedSandboxSnapshot(const std::string& playerDisplayName,
                                               const std::string& factionColorHex,
                                               std::optional<GeoCoordinate> anchorCoordinate, const Clock& clock) {
  // The empty set means that no coordinate counts as discovered until the base is placed.
  return tutorialWorld(playerDisplayName, factionColorHex, anchorCoordinate, false, {}, clock);
}

GameWorldSnapshot buildSandboxSnapshot(const std::string& playerDisplayName, const std::string& factionColorHex,
                                       std::optional<GeoCoordinate> anchorCoordinate,
                                       std::optional<TerrainBiome> homeBiomeOverride,
                                       const std::map<HexCoordinate, TerrainBiome>& nearbyBiomeOverrides,
                                       const Clock& clock) {
  // The set is gathered before the world is built because tutorialWorld moves it into the player's
  // state. It holds all fifteen coordinates, so the raider's tiles are known from the start.
  std::set<HexCoordinate> discovered;
  for (const TutorialTile& entry : tutorialTiles) discovered.insert(entry.coordinate);
  GameWorldSnapshot snapshot =
      tutorialWorld(playerDisplayName, factionColorHex, anchorCoordinate, true, std::move(discovered), clock);

  const std::string raiderID(raiderFactionID);
  for (const TutorialTile& entry : tutorialTiles) {
    const HexCoordinate c = entry.coordinate;
    const bool isHome = c == homeCoordinate;
    TerrainBiome biome = entry.biome;
    // The lookup runs from the layout to the overrides, so an entry outside the layout is simply
    // not visited. An override changes the biome alone: swamp for (0, 1) replaces cobblestone
    // there, while the tile stays wild.
    if (isHome) {
      biome = homeBiomeOverride.value_or(biome);
    } else if (const auto found = nearbyBiomeOverrides.find(c); found != nearbyBiomeOverrides.end()) {
      biome = found->second;
    }
    // Home has to be tested first: its row isn't marked as raider owned, so it would otherwise
    // come out wild.
    TileOwnership ownership = isHome              ? TileOwnership::owned(tutorialSetupLocalID)
                              : entry.raiderOwned ? TileOwnership::owned(raiderID)
                                                  : TileOwnership::wild();
    // The natural resources are set to zero instead of being drawn from the coordinate hash, so
    // changing a biome doesn't bring in random amounts. The player's id is passed for the raider's
    // tiles too, whereas the home flag and the value 3 go to the home tile alone.
    snapshot.tiles.set(HexTile(c, std::move(ownership), biome, ResourceBundle::zero(), entry.lr, 0, 0, std::nullopt,
                               std::nullopt, 1, isHome, {tutorialSetupLocalID}, isHome ? 3 : 0, 0.0, false, 0, 0,
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt, tutorialResourceNode(c)));
  }
  return snapshot;
}

}  // namespace tilora::InteractiveTutorialScenarioBuilder
