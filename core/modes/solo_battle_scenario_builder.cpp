/*
 * Builds the starting world of a solo battle in memory and hands it back with a fresh session
 * record and the rival factions. The island is first laid as wild tiles whose biome comes from a
 * coordinate hash, then Home Bases are stamped over some of them, the local player's first and
 * then one per rival. The starting strengths come from the difficulty functions declared with the
 * session, so balance changes belong there and positions belong here. Nothing is kept between
 * calls.
 */
#include "core/modes/solo_battle_scenario_builder.hpp"

#include <array>
#include <set>
#include <string_view>
#include <vector>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/resource_node.hpp"
#include "core/modes/scenario_anchor.hpp"
#include "core/modes/scenario_world_parts.hpp"

namespace tilora::SoloBattleScenarioBuilder {

namespace {

// The text fields are views so that the table can be constexpr; buildBattleSnapshot turns them
// into owned strings before storing them.
struct RivalPreset {
  std::string_view id;
  std::string_view name;
  std::string_view colorHex;
  AIArchetype archetype;
  HexCoordinate home;
};

// Order matters: a battle takes the first rivalCount entries, so casual meets only the
// ambitiousConqueror and intense meets all three. The homes must stay distinct from each other and
// from playerStartCoordinate, because a later claim on the same hex would overwrite the earlier
// one.
constexpr std::array<RivalPreset, 3> rivalPresets = {{
    {"solo-rival-solaris", "Solaris Guild", "#F59E0B", AIArchetype::ambitiousConqueror, {2, -1}},
    {"solo-rival-verdant", "Verdant Pact", "#10B981", AIArchetype::defensiveHermit, {1, 2}},
    {"solo-rival-crimson", "Crimson Syndicate", "#EF4444", AIArchetype::pragmaticMerchant, {-1, -2}},
}};

const std::string battleSetupLocalID(GameWorldEngine::localPlayerID);

// The hash depends on the coordinate alone, so a hex has the same biome in each battle. On the
// outer ring, remainders 0-1 give beach, 2 water, 3-4 forest and 5-9 grassland; hexes further in
// pass their remainder to the shared inland table.
TerrainBiome skirmishBiome(HexCoordinate c) {
  if (c == centerCoordinate) return TerrainBiome::cobblestone;
  const std::uint64_t m = scenarioTileHash(c) % 10;
  if (c.distance(centerCoordinate) == arenaRadius) {
    if (m <= 1) return TerrainBiome::beach;
    if (m == 2) return TerrainBiome::lakeAndRiver;
    if (m <= 4) return TerrainBiome::forestAndJungle;
    return TerrainBiome::grassland;
  }
  return inlandScenarioBiome(m);
}

}  // namespace

SoloBattleScenario buildBattleSnapshot(SoloBattleDifficulty difficulty, const std::string& playerDisplayName,
                                       const std::string& factionColorHex, const Clock& clock) {
  const std::vector<HexCoordinate> islandList = centerCoordinate.hexesWithin(arenaRadius);
  const std::set<HexCoordinate> island(islandList.begin(), islandList.end());
  const GeoCoordinate anchor = scenarioAnchorCoordinate();

  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = true;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  // The local player is entered as a discoverer of each tile, so the whole island starts out
  // explored for them.
  for (const HexCoordinate c : islandList) {
    snapshot.tiles.set(HexTile(c, TileOwnership::wild(), skirmishBiome(c), ResourceBundle::zero(), 0, 0, 0,
                               std::nullopt, std::nullopt, 1, false, {battleSetupLocalID}, 0, 0.0, false, 0, 0,
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               RegionalResourcePlacement::resourceNode(c)));
  }

  // Works on a copy of the laid tile and writes it back, so whatever is not assigned here, such as
  // the resource node, survives the claim. A hex that was never laid gets a generated wild tile
  // instead, which means the island loop has to run first.
  const auto claimHome = [&](HexCoordinate at, const std::string& owner, TerrainBiome biome, std::int64_t lr,
                             std::int64_t shieldTurns, std::set<std::string> discoverers) {
    const HexTile* laid = snapshot.tiles.find(at);
    HexTile tile = laid ? *laid : HexTile::generateWildTile(at);
    tile.ownership = TileOwnership::owned(owner);
    tile.biome = biome;
    tile.lr = lr;
    tile.isHomeBase = true;
    tile.starterShieldTurns = shieldTurns;
    tile.discoveredByPlayerIDs = std::move(discoverers);
    snapshot.tiles.set(std::move(tile));
  };

  claimHome(playerStartCoordinate, battleSetupLocalID, TerrainBiome::grassland, 4, 3, {battleSetupLocalID});
  std::string name = text::trimmed(playerDisplayName);
  if (name.empty()) name = "Commander";
  const std::string color = factionColorHex.empty() ? std::string("#00E5FF") : factionColorHex;
  snapshot.players.insert_or_assign(battleSetupLocalID,
                                    scenarioPlayer(battleSetupLocalID, std::move(name), color, false,
                                                   playerStartingReserveLR(difficulty), playerStartCoordinate, island));
  snapshot.playerResources.insert_or_assign(battleSetupLocalID, ResourceBundle::zero());

  std::vector<std::string> rivalIDs;
  std::map<std::string, AIFaction> factions;
  const auto count = static_cast<std::size_t>(rivalCount(difficulty));
  // The second bound keeps the index inside the table should rivalCount ever exceed the number of
  // presets.
  for (std::size_t i = 0; i < count && i < rivalPresets.size(); ++i) {
    const RivalPreset& preset = rivalPresets[i];
    const std::string id(preset.id);
    claimHome(preset.home, id, TerrainBiome::cobblestone, rivalStartingHomeLR(difficulty), 2, {battleSetupLocalID, id});
    snapshot.players.insert_or_assign(id, scenarioPlayer(id, std::string(preset.name), std::string(preset.colorHex), true,
                                                     rivalStartingReserveLR(difficulty), preset.home, island));
    snapshot.playerResources.insert_or_assign(id, ResourceBundle::zero());
    factions.insert_or_assign(
        id, AIFaction(id, std::string(preset.name), preset.archetype, std::string(preset.colorHex), preset.home));
    // Only the conqueror on intense starts out hostile; on casual and standard the same rival
    // begins neutral, as the other two do on intense.
    const DiplomaticRelation relation =
        preset.archetype == AIArchetype::ambitiousConqueror && difficulty == SoloBattleDifficulty::intense
            ? DiplomaticRelation::hostile
            : DiplomaticRelation::neutral;
    // The relation is stored twice, under the rival's ID and under the pair key, and both entries
    // must agree.
    snapshot.diplomaticRelations.insert_or_assign(id, relation);
    snapshot.pairwiseDiplomaticRelations.insert_or_assign(GameWorldEngine::relationPairKey(battleSetupLocalID, id),
                                                          relation);
    rivalIDs.push_back(id);
  }

  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = clock.now();
  for (const HexCoordinate c : islandList) snapshot.subscribedShards.insert(c.shardID());
  snapshot.filteredOutOfShardEventsCount = 0;
  // Copied, not moved, because the same map is moved into the returned scenario below.
  snapshot.aiFactions = factions;
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();

  // The size is the real hex count, on which the domination target rests: a full radius-4 island
  // has 1 + 3 x 4 x 5 = 61 hexes. rivalIDs is given away here and must not be read afterwards.
  SoloBattleSession session(difficulty, arenaRadius, static_cast<std::int64_t>(islandList.size()),
                            std::move(rivalIDs), 1);
  return SoloBattleScenario{std::move(snapshot), std::move(session), std::move(factions)};
}

}  // namespace tilora::SoloBattleScenarioBuilder
