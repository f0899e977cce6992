/*
 * Turns an era definition into a ready arena and a session already measured on it. The wild tiles
 * are laid first, each with a biome hashed from the era's seed; home bases for the player and the
 * raider camps are then claimed on top of them. Relations, the log entry and the factions follow.
 * Scoring comes last, on a private engine restored from the snapshot, so whatever should count in
 * the first score must be in the snapshot by then.
 */
#include "core/modes/seasonal_era_scenario_builder.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/landmark.hpp"
#include "core/modes/scenario_world_parts.hpp"
#include "core/model/resource_node.hpp"
#include "core/modes/scenario_anchor.hpp"

namespace tilora::SeasonalEraScenarioBuilder {

namespace {

struct EraRaiderPreset {
  std::string_view id;
  std::string_view name;
  HexCoordinate coord;
  std::int64_t hexLR;
};

// The ids serve as tile owners and as keys of the player, resource, faction and relation maps, so
// they must stay distinct: a repeated id would replace the earlier camp's entries. No camp shares
// a hex with a landmark or the player's start.
constexpr std::array<EraRaiderPreset, 3> raiderPresets = {{
    {"era-raider-east", "East Reef Raiders", {4, -2}, 4},
    {"era-raider-west", "West Tide Raiders", {-4, 2}, 4},
    {"era-raider-south", "South Shoal Raiders", {1, 3}, 3},
}};

constexpr std::string_view raiderColorHex = "#EF4444";

const std::string eraLocalID(GameWorldEngine::localPlayerID);

// Both the biome choice and the tile layout ask this function, which keeps a landmark and its
// grassland on the same hex. The "+2" in the text and the number passed after it are separate
// literals, so change them together.
std::optional<LandmarkInfo> landmarkAt(HexCoordinate c) {
  const auto make = [](std::string name, LandmarkCategory category) {
    return LandmarkInfo(std::move(name), category, "+2 LR base yield (boosted by Era rules).", 2);
  };
  if (c == HexCoordinate(0, -2)) return make("Sunlit Plaza", LandmarkCategory::historicPlaza);
  if (c == HexCoordinate(-2, 2)) return make("Harbor Fountain", LandmarkCategory::civicMonument);
  if (c == HexCoordinate(2, 0)) return make("Botanical Park", LandmarkCategory::publicPark);
  return std::nullopt;
}

bool isCoastal(const SeasonalEraDefinition& era) {
  return std::find(era.twists.begin(), era.twists.end(), SeasonalRuleTwistKind::coastalFrontier) != era.twists.end();
}

// |q x 73856093 ^ seed x 83492791 ^ r x 19349663| with wrapping products; the
// magnitude is taken unsigned, so the one value without a signed absolute
// value (-2^63) reads as 2^63.
std::uint64_t seededHash(HexCoordinate c, std::int64_t seed) {
  // The casts come before the products because signed overflow would be undefined, while unsigned
  // products wrap. With seed 0, (1, 0) gives 73856093 and (-1, 0) gives its negative, which the
  // next step turns back into 73856093, so both hexes get the same hash.
  const std::uint64_t mixed = (static_cast<std::uint64_t>(c.q) * 73'856'093ULL) ^
                              (static_cast<std::uint64_t>(seed) * 83'492'791ULL) ^
                              (static_cast<std::uint64_t>(c.r) * 19'349'663ULL);
  return static_cast<std::int64_t>(mixed) < 0 ? 0 - mixed : mixed;
}

}  // namespace

TerrainBiome arenaBiome(const SeasonalEraDefinition& era, HexCoordinate at) {
  // Tested before any hashing, so no seed or twist can change these hexes.
  if (landmarkAt(at) || at == playerStartCoordinate) return TerrainBiome::grassland;
  const std::uint64_t h = seededHash(at, era.arenaSeed);
  const bool coastal = isCoastal(era);
  // The rim rule replaces the general table below. With seed 0, hex (5, 0) hashes to 369280465:
  // under the coastal twist the remainder by 3 is 1, a beach; without it the remainder by 7 is 1,
  // grassland.
  if (coastal && at.distance(HexCoordinate(0, 0)) >= arenaRadius) {
    return h % 3 != 0 ? TerrainBiome::beach : TerrainBiome::lakeAndRiver;
  }
  // Without the coastal twist grassland takes three of the seven remainders (0, 1 and 6), forest
  // two, cobblestone and desert one each. With it, 5 and 6 become beach and swamp, leaving
  // grassland two.
  switch (h % 7) {
    case 0:
    case 1: return TerrainBiome::grassland;
    case 2:
    case 3: return TerrainBiome::forestAndJungle;
    case 4: return TerrainBiome::cobblestone;
    case 5: return coastal ? TerrainBiome::beach : TerrainBiome::desert;
    default: return coastal ? TerrainBiome::swamp : TerrainBiome::grassland;
  }
}

SeasonalEraScenario buildEraSnapshot(const SeasonalEraDefinition& era, const std::string& playerDisplayName,
                                     const std::string& factionColorHex, bool isSyncedToServer, const Clock& clock,
                                     RandomSource& random) {
  // Read once, so the turn timestamp and the log entry carry the same instant.
  const Date now = clock.now();
  const GeoCoordinate anchor = scenarioAnchorCoordinate();

  GameWorldSnapshot snapshot;
  snapshot.hasPlacedHomeBase = true;
  snapshot.anchorLatitude = anchor.latitude;
  snapshot.anchorLongitude = anchor.longitude;
  for (const HexCoordinate c : HexCoordinate(0, 0).hexesWithin(arenaRadius)) {
    snapshot.tiles.set(HexTile(c, TileOwnership::wild(), arenaBiome(era, c), ResourceBundle::zero(), 0, 0, 0,
                               std::nullopt, std::nullopt, 1, false, {eraLocalID}, 0, 0.0, false, 0, 0, landmarkAt(c),
                               std::nullopt, std::nullopt, std::nullopt, RegionalResourcePlacement::resourceNode(c)));
  }

  // Edits a copy of the tile already laid and stores it back, so fields not assigned here, such as
  // the landmark, survive. A hex that was never laid starts from a generated wild tile. Without
  // shield turns the tile keeps the value it had.
  const auto claim = [&](HexCoordinate at, const std::string& owner, TerrainBiome biome, std::int64_t lr,
                         std::optional<std::int64_t> shieldTurns) {
    const HexTile* laid = snapshot.tiles.find(at);
    HexTile tile = laid ? *laid : HexTile::generateWildTile(at);
    tile.ownership = TileOwnership::owned(owner);
    tile.biome = biome;
    tile.lr = lr;
    tile.isHomeBase = true;
    if (shieldTurns) tile.starterShieldTurns = *shieldTurns;
    // Lists the local player even when the owner is a raider, so the camps start out discovered.
    tile.discoveredByPlayerIDs = {eraLocalID};
    snapshot.tiles.set(std::move(tile));
  };

  claim(playerStartCoordinate, eraLocalID, TerrainBiome::grassland, 4, 3);
  snapshot.players.insert_or_assign(eraLocalID, scenarioPlayer(eraLocalID, playerDisplayName, factionColorHex, false,
                                                       era.modifiers.startingReserveLR, playerStartCoordinate));
  snapshot.playerResources.insert_or_assign(eraLocalID, ResourceBundle::zero());

  std::vector<std::string> raiderIDs;
  std::map<std::string, AIFaction> factions;
  // Each camp is entered under one id in every table. The ids are also collected in preset order,
  // because the session later counts a raider as cleared by looking up the tiles of exactly these
  // ids.
  for (const auto& preset : raiderPresets) {
    const std::string id(preset.id);
    const std::string name(preset.name);
    const std::string color(raiderColorHex);
    claim(preset.coord, id, TerrainBiome::cobblestone, preset.hexLR, std::nullopt);
    snapshot.players.insert_or_assign(id, scenarioPlayer(id, name, color, true, 6, preset.coord));
    snapshot.playerResources.insert_or_assign(id, ResourceBundle::zero());
    factions.insert_or_assign(id, AIFaction(id, name, AIArchetype::raiderHorde, color, preset.coord));
    // Hostility is recorded twice, by raider id and by the pair key with the local player; a
    // change to one has to be made in the other.
    snapshot.diplomaticRelations.insert_or_assign(id, DiplomaticRelation::hostile);
    snapshot.pairwiseDiplomaticRelations.insert_or_assign(GameWorldEngine::relationPairKey(eraLocalID, id),
                                                          DiplomaticRelation::hostile);
    raiderIDs.push_back(id);
  }

  const HexShardID shard = playerStartCoordinate.shardID();
  std::string entry = "Entered ";
  entry.append(era.title).append(": ");
  // The separator goes before every badge but the first: two twists read "Entered Title: A · B".
  // An era without twists leaves just the title and the colon.
  for (std::size_t i = 0; i < era.twists.size(); ++i) {
    if (i > 0) entry.append(" \u00B7 ");
    entry.append(shortBadge(era.twists[i]));
  }
  snapshot.currentTurn = 1;
  snapshot.lastTurnTimestamp = now;
  snapshot.subscribedShards = {shard};
  snapshot.shardEventLog.emplace_back(UUID::random(random), now, shard, playerStartCoordinate, std::move(entry),
                                      std::nullopt, std::nullopt);
  snapshot.filteredOutOfShardEventsCount = 0;
  // Copied, not moved, because the same map is handed out in the result below.
  snapshot.aiFactions = factions;
  snapshot.streamingYieldManager = std::make_shared<StreamingYieldManager>();

  // Starts on turn 1 with nothing cleared and no rank; the score of 0 lasts only until the
  // evaluation below.
  SeasonalEraSession session(era, 1, 0, raiderIDs, 0, std::nullopt, isSyncedToServer);

  // Score the fresh arena on a private engine under the era's rules.
  GameWorldEngine scoring(false, GameWorldEngine::defaultVisionRadius, clock);
  // Set on both sides of restore: the first assignment covers anything restore computes, the
  // second makes sure the era's values are in force for scoring, whatever restore leaves in the
  // engine.
  scoring.seasonalRuleModifiers() = era.modifiers;
  scoring.restore(snapshot);
  scoring.seasonalRuleModifiers() = era.modifiers;
  // The returned metrics can be dropped because the session stores the score and cleared count
  // itself. This must run before the session is moved into the result.
  session.evaluateMetrics(scoring);

  return SeasonalEraScenario{std::move(snapshot), std::move(session), std::move(factions)};
}

}  // namespace tilora::SeasonalEraScenarioBuilder
