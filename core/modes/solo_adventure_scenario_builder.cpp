/*
 * Builds a chapter's starting world from fixed seed tables and returns it with the matching
 * session and faction map. buildChapterSnapshot first lays a wild tile on each island hex, then
 * edits those tiles in layers: landmarks, resources, the local base, then the enemies, so a later
 * layer overwrites what it shares with an earlier one. The tiles have to be laid before the edits,
 * because landmark, resource and outpost edits skip a hex that has no tile. Enemy ids gathered
 * along the way go to the session, which uses them to look up who still holds a base.
 */
#include "core/modes/solo_adventure_scenario_builder.hpp"

#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/landmark.hpp"
#include "core/model/resource_node.hpp"
#include "core/modes/scenario_anchor.hpp"
#include "core/modes/scenario_world_parts.hpp"

namespace tilora::SoloAdventureScenarioBuilder {

namespace {

using C = SoloAdventureChapter;
using U = CombatUnitType;

// One enemy's starting position. The text views point at string literals, so they stay valid for
// the whole run; the builder copies them into strings when it fills the snapshot. The id doubles
// as tile owner, player key and faction key, so it must be unique within a chapter.
struct EnemySeed {
  std::string_view id;
  std::string_view name;
  std::string_view colorHex;
  AIArchetype archetype;
  HexCoordinate home;
  std::int64_t homeLR;
  std::int64_t reserveLR;
  std::int64_t shieldTurns;
  std::optional<CombatUnitState> unit;
  std::optional<HexCoordinate> outpost;
};

struct LandmarkSeed {
  HexCoordinate coordinate;
  std::string_view name;
  LandmarkCategory category;
};

struct ResourceSeed {
  HexCoordinate coordinate;
  RegionalResourceNode node;
};

// Names the local player as tile owner, discoverer and map key. The session looks up owned tiles
// under the same engine constant; with a different id here it would find no base and report a
// defeat.
const std::string adventureSetupLocalID(GameWorldEngine::localPlayerID);

// The tables are built once, on the first call, and returned by reference. Row order becomes the
// order of the session's enemy ids. Coordinates are fixed, so each must lie inside the chapter's
// arenaRadius: (2, 2) is 4 steps from the centre, which fits the radius 5 of c4 and c5 but would
// be off the radius 3 island of c1.
const std::vector<EnemySeed>& enemySeeds(C chapter) {
  static const std::vector<EnemySeed> c1 = {
      {"raider-horde-adv_c1_ironjaw", "Ironjaw Raiders", "#E63946", AIArchetype::ambitiousConqueror, {2, -1}, 3, 4, 0,
       std::nullopt, std::nullopt},
  };
  static const std::vector<EnemySeed> c2 = {
      {"raider-horde-adv_c2_ironjaw", "Ironjaw Raiders", "#E63946", AIArchetype::ambitiousConqueror, {2, -1}, 3, 5, 0,
       std::nullopt, std::nullopt},
      {"raider-horde-adv_c2_ashfall", "Ashfall Raiders", "#F97316", AIArchetype::defensiveHermit, {1, 2}, 3, 5, 0,
       std::nullopt, std::nullopt},
  };
  static const std::vector<EnemySeed> c3 = {
      {"raider-horde-adv_c3_emberfang", "Emberfang Raiders", "#E63946", AIArchetype::ambitiousConqueror, {2, -2}, 4,
       6, 1, CombatUnitState(U::archer, 1), HexCoordinate(1, -2)},
      {"raider-horde-adv_c3_dreadcrest", "Dreadcrest Raiders", "#F97316", AIArchetype::pragmaticMerchant, {2, 1}, 4,
       6, 1, CombatUnitState(U::vanguard, 1), std::nullopt},
  };
  static const std::vector<EnemySeed> c4 = {
      {"raider-horde-adv_c4_ironjaw", "Ironjaw Raiders", "#E63946", AIArchetype::ambitiousConqueror, {3, -2}, 5, 7, 1,
       CombatUnitState(U::vanguard, 1), HexCoordinate(2, -2)},
      {"raider-horde-adv_c4_ashfall", "Ashfall Raiders", "#F97316", AIArchetype::defensiveHermit, {2, 2}, 5, 7, 1,
       CombatUnitState(U::archer, 1), std::nullopt},
      {"raider-horde-adv_c4_cinderclaw", "Cinderclaw Raiders", "#EF4444", AIArchetype::pragmaticMerchant, {-1, -3}, 4,
       7, 1, CombatUnitState(U::siphon, 1), std::nullopt},
  };
  static const std::vector<EnemySeed> c5 = {
      {"solo-adv-solaris", "Solaris Guild", "#F59E0B", AIArchetype::ambitiousConqueror, {3, -2}, 6, 10, 1,
       CombatUnitState(U::beam, 2), HexCoordinate(2, -1)},
      {"raider-horde-adv_c5_emberfang", "Emberfang Raiders", "#E63946", AIArchetype::ambitiousConqueror, {2, 2}, 5, 8,
       1, CombatUnitState(U::vanguard, 2), HexCoordinate(1, 2)},
      {"raider-horde-adv_c5_dreadcrest", "Dreadcrest Raiders", "#EF4444", AIArchetype::defensiveHermit, {-1, -3}, 5,
       8, 1, CombatUnitState(U::artillery, 1), std::nullopt},
  };
  switch (chapter) {
    case C::sunlitOutskirts: return c1;
    case C::twinCrossings: return c2;
    case C::timberRidge: return c3;
    case C::threeFrontiers: return c4;
    case C::crownOfTheIsles: return c5;
  }
  return c1;
}

// Used twice: to place landmarks on tiles and, in chapter 2, to list those the session requires,
// so map and goal share their coordinates.
std::vector<LandmarkSeed> landmarkSeeds(C chapter) {
  switch (chapter) {
    case C::sunlitOutskirts: return {{{0, 0}, "Sunlit Commons", LandmarkCategory::publicPark}};
    case C::twinCrossings: return {{{0, 0}, "Twin Crossings Plaza", LandmarkCategory::historicPlaza}};
    case C::timberRidge: return {{{0, -1}, "Ridge Lookout", LandmarkCategory::civicMonument}};
    case C::threeFrontiers:
    case C::crownOfTheIsles:
      return {{{0, 0}, "Isle Agora", LandmarkCategory::culturalCenter},
              {{-1, -1}, "Harbor Promenade", LandmarkCategory::publicPark}};
  }
  return {};
}

// Tactical nodes are placed relative to the base, so they follow it if it moves; the premium nodes
// sit at fixed hexes. In timberRidge the base is (-2, 1), which puts timber at (-1, 0) and ore at
// (-2, 0).
std::vector<ResourceSeed> guaranteedResources(C chapter, HexCoordinate playerHome) {
  const std::int64_t hq = playerHome.q;
  const std::int64_t hr = playerHome.r;
  using T = TacticalResourceType;
  using P = PremiumResourceType;
  switch (chapter) {
    case C::sunlitOutskirts:
    case C::twinCrossings: return {{{hq, hr - 1}, RegionalResourceNode::tactical(T::timber)}};
    case C::timberRidge:
      return {{{hq + 1, hr - 1}, RegionalResourceNode::tactical(T::timber)},
              {{hq, hr - 1}, RegionalResourceNode::tactical(T::ore)},
              {{1, 1}, RegionalResourceNode::premium(P::gems)}};
    case C::threeFrontiers:
    case C::crownOfTheIsles:
      return {{{hq + 1, hr - 1}, RegionalResourceNode::tactical(T::timber)},
              {{hq, hr - 1}, RegionalResourceNode::tactical(T::hides)},
              {{hq - 1, hr + 1}, RegionalResourceNode::tactical(T::ore)},
              {{1, -1}, RegionalResourceNode::premium(P::gold)}};
  }
  return {};
}

TerrainBiome campaignBiome(HexCoordinate c, C chapter) {
  if (c == centerCoordinate) return TerrainBiome::grassland;
  // Mixing in the chapter number lets the same hex differ between chapters, yet rebuilding a
  // chapter repeats its terrain. The result is 0 to 9.
  const std::uint64_t m = scenarioTileHash(c, number(chapter)) % 10;
  // The outermost ring has its own split: 0 to 2 give beach, 3 gives lakeAndRiver, 4 to 9 give
  // grassland. Other hexes pass m on to the inland rule.
  if (c.distance(centerCoordinate) == arenaRadius(chapter)) {
    if (m <= 2) return TerrainBiome::beach;
    if (m == 3) return TerrainBiome::lakeAndRiver;
    return TerrainBiome::grassland;
  }
  return inlandScenarioBiome(m);
}

}  // namespace

HexCoordinate playerStartCoordinate(SoloAdventureChapter forChapter) {
  switch (forChapter) {
    case C::sunlitOutskirts: return {-1, 1};
    case C::twinCrossings:
    case C::timberRidge: return {-2, 1};
    case C::threeFrontiers:
    case C::crownOfTheIsles: return {-3, 2};
  }
  return {-1, 1};
}

SoloAdventureScenario buildChapterSnapshot(SoloAdventureChapter chapter, const std::string& playerDisplayName,
                                           const std::string& factionColorHex, const Clock& clock) {
  // A radius r gives 1 + 3r(r + 1) hexes: 37, 61 or 91 here. The list serves for laying tiles and
  // for the session's arena size, the set for the players built below.
  const std::vector<HexCoordinate> islandList = centerCoordinate.hexesWithin(arenaRadius(chapter));
  const std::set<HexCoordinate> island(islandList.begin(), islandList.end());
  const HexCoordinate h = playerStartCoordinate(chapter);
  const GeoCoordinate anchor = scenarioAnchorCoordinate();

  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = true;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  for (const HexCoordinate c : islandList) {
    snapshot.tiles.set(HexTile(c, TileOwnership::wild(), campaignBiome(c, chapter), ResourceBundle::zero(), 0, 0, 0,
                               std::nullopt, std::nullopt, 1, false, {adventureSetupLocalID}, 0, 0.0, false, 0, 0,
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                               RegionalResourcePlacement::resourceNode(c)));
  }

  // Changes the laid-out tile at `c`; with `orGenerate` a hex off the island
  // gets a generated wild tile first, otherwise it is skipped.
  const auto change = [&](HexCoordinate c, bool orGenerate, const auto& edit) {
    const HexTile* laid = snapshot.tiles.find(c);
    if (!laid && !orGenerate) return;
    // Works on a copy and stores it back whole, so fields that edit leaves alone keep their
    // laid-out values.
    HexTile tile = laid ? *laid : HexTile::generateWildTile(c);
    edit(tile);
    snapshot.tiles.set(std::move(tile));
  };

  for (const LandmarkSeed& seed : landmarkSeeds(chapter)) {
    change(seed.coordinate, false, [&](HexTile& t) {
      t.landmark = LandmarkInfo(std::string(seed.name), seed.category, "+2 LR per turn", 2);
      // Only the centre is sure to be grassland from campaignBiome; the landmarks at (0, -1) and
      // (-1, -1) need it set.
      t.biome = TerrainBiome::grassland;
    });
  }
  for (const ResourceSeed& seed : guaranteedResources(chapter, h)) {
    change(seed.coordinate, false, [&](HexTile& t) { t.resourceNode = seed.node; });
  }

  // The base is generated if its hex was not laid, because the session declares a defeat when the
  // local player owns no Home Base tile.
  change(h, true, [&](HexTile& t) {
    t.ownership = TileOwnership::owned(adventureSetupLocalID);
    t.biome = TerrainBiome::grassland;
    t.lr = 4;
    t.isHomeBase = true;
    t.starterShieldTurns = 3;
    t.discoveredByPlayerIDs = {adventureSetupLocalID};
    if (chapter == C::timberRidge || chapter == C::threeFrontiers) t.combatUnit = CombatUnitState(U::vanguard, 1);
    if (chapter == C::crownOfTheIsles) t.combatUnit = CombatUnitState(U::vanguard, 2);
    if (chapter == C::threeFrontiers || chapter == C::crownOfTheIsles) {
      t.baseImprovement = HomeBaseImprovement::townHall;
    }
  });
  // The last two chapters start with a second tile at (-2, 2), one step from the base at (-3, 2).
  // It is not a Home Base, so losing it is no defeat, but it counts as an owned hex.
  if (chapter == C::threeFrontiers || chapter == C::crownOfTheIsles) {
    change(HexCoordinate(h.q + 1, h.r), false, [&](HexTile& t) {
      t.ownership = TileOwnership::owned(adventureSetupLocalID);
      t.lr = 3;
      t.improvement = chapter == C::threeFrontiers ? RegionalImprovement::market : RegionalImprovement::spring;
      if (chapter == C::crownOfTheIsles) t.combatUnit = CombatUnitState(U::archer, 1);
      t.discoveredByPlayerIDs = {adventureSetupLocalID};
    });
  }

  std::string name = text::trimmed(playerDisplayName);
  if (name.empty()) name = "Commander";
  const std::string color = factionColorHex.empty() ? std::string("#00E5FF") : factionColorHex;
  snapshot.players.insert_or_assign(
      adventureSetupLocalID,
      scenarioPlayer(adventureSetupLocalID, std::move(name), color, false, startingReserveLR(chapter), h, island));
  snapshot.playerResources.insert_or_assign(adventureSetupLocalID, ResourceBundle::zero());

  std::vector<std::string> enemyIDs;
  std::map<std::string, AIFaction> factions;
  for (const EnemySeed& seed : enemySeeds(chapter)) {
    const std::string id(seed.id);
    change(seed.home, true, [&](HexTile& t) {
      t.ownership = TileOwnership::owned(id);
      t.biome = TerrainBiome::cobblestone;
      t.lr = seed.homeLR;
      t.isHomeBase = true;
      t.starterShieldTurns = seed.shieldTurns;
      t.combatUnit = seed.unit;
      // The discoverers are replaced, not added to, so the local id is listed again to keep the
      // camp known to the player.
      t.discoveredByPlayerIDs = {adventureSetupLocalID, id};
    });
    if (seed.outpost) {
      change(*seed.outpost, false, [&](HexTile& t) {
        t.ownership = TileOwnership::owned(id);
        // One below the base, but at least 2: a base with 6 gets an outpost with 5.
        t.lr = std::max<std::int64_t>(2, seed.homeLR - 1);
        t.discoveredByPlayerIDs = {adventureSetupLocalID, id};
      });
    }
    snapshot.players.insert_or_assign(id, scenarioPlayer(id, std::string(seed.name), std::string(seed.colorHex), true,
                                                     seed.reserveLR, seed.home, island));
    snapshot.playerResources.insert_or_assign(id, ResourceBundle::zero());
    factions.insert_or_assign(
        id, AIFaction(id, std::string(seed.name), seed.archetype, std::string(seed.colorHex), seed.home));
    snapshot.diplomaticRelations.insert_or_assign(id, DiplomaticRelation::hostile);
    snapshot.pairwiseDiplomaticRelations.insert_or_assign(GameWorldEngine::relationPairKey(adventureSetupLocalID, id),
                                                          DiplomaticRelation::hostile);
    enemyIDs.push_back(id);
  }

  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = clock.now();
  for (const HexCoordinate c : islandList) snapshot.subscribedShards.insert(c.shardID());
  snapshot.filteredOutOfShardEventsCount = 0;
  // Copied, since the same map is moved into the returned scenario at the end.
  snapshot.aiFactions = factions;
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();

  std::vector<HexCoordinate> requiredLandmarks;
  // Other chapters have landmarks too, but holding them is not part of their goal.
  if (chapter == C::twinCrossings) {
    for (const LandmarkSeed& seed : landmarkSeeds(chapter)) requiredLandmarks.push_back(seed.coordinate);
  }
  // The arena size is the real tile count, which the 55% goal is measured against: 91 tiles in
  // chapter 5. The 12 and 0.55 also appear in the chapter texts and have to match them.
  SoloAdventureSession session(chapter, static_cast<std::int64_t>(islandList.size()), std::move(enemyIDs),
                               std::move(requiredLandmarks),
                               chapter == C::timberRidge ? std::optional<std::int64_t>(12) : std::nullopt,
                               chapter == C::crownOfTheIsles ? std::optional<double>(0.55) : std::nullopt, 1);
  return SoloAdventureScenario{std::move(snapshot), std::move(session), std::move(factions)};
}

}  // namespace tilora::SoloAdventureScenarioBuilder
