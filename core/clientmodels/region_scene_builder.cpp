/*
 * Turns the world into one scene: it collects the local player's tiles, picks the coordinates
 * around them worth showing, and makes snapshots of both, placed relative to a shared anchor. The
 * own set is built first because the anchor, the frontier contacts and the search for surroundings
 * all test against it. Fog is then grown around the union of both groups, and the camera is framed
 * from the finished snapshots. Coordinates are sorted by r then q before snapshots are made, so
 * the output order does not depend on hash-set iteration.
 */
#include "core/clientmodels/region_scene_builder.hpp"

#include <algorithm>
#include <unordered_set>

#include "core/clientmodels/region_fog.hpp"

namespace tilora {

// ---------------------------------------------------------------------------
// Map reader.

const HexTile* MyRegionMapWorldReader::tile(const HexCoordinate& coordinate) const {
  // The returned pointer leads into the caller's map, which the reader only references, so it is
  // valid no longer than that entry.
  auto it = tiles_.find(coordinate);
  return it == tiles_.end() ? nullptr : &it->second;
}

const PlayerState* MyRegionMapWorldReader::player(const std::string& playerID) const {
  auto it = players_.find(playerID);
  return it == players_.end() ? nullptr : &it->second;
}

std::vector<HexCoordinate> MyRegionMapWorldReader::ownedCoordinates(const std::string& playerID) const {
  std::vector<HexCoordinate> out;
  // Results come in the map's key order; build() sorts them again and does not rely on it.
  for (const auto& [coordinate, tile] : tiles_) {
    if (const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
        owned != nullptr && owned->playerID == playerID) {
      out.push_back(coordinate);
    }
  }
  return out;
}

void MyRegionMapWorldReader::forEachTile(const std::function<void(const HexTile&)>& visit) const {
  for (const auto& entry : tiles_) visit(entry.second);
}

// ---------------------------------------------------------------------------
// Builder.

namespace {

constexpr std::string_view kFallbackFactionColor = "#1EA7D6";
constexpr std::string_view kUnknownFactionName = "Rival";
// Equal to MyRegionFogCloudBuilder::defaultRingCount but a separate constant, so changing one
// leaves the other as it was.
constexpr std::int64_t kFogRingCount = 4;

bool sceneRowThenColumn(const HexCoordinate& a, const HexCoordinate& b) {
  if (a.r != b.r) return a.r < b.r;
  return a.q < b.q;
}

// Null for each ownership state other than Owned. The pointer leads into the tile and must not
// outlive it.
const std::string* sceneOwnerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned == nullptr ? nullptr : &owned->playerID;
}

// The biome profile's decoration seed: it depends on the coordinate alone.
std::uint64_t decorationSeed(HexCoordinate c) {
  // The multipliers differ from those in the fog's coordinateSeed, so a cell's decoration and its
  // fog do not share a hash.
  return splitMix64Finalizer((static_cast<std::uint64_t>(c.q) * 0x517CC1B727220A95ull) ^
                             (static_cast<std::uint64_t>(c.r) * 0x9E3779B97F4A7C15ull));
}

// Height offset used for own tiles other than the home base. The values run from -0.035 to 0.03,
// so the home base's 0.06 stands above each of them.
float biomeLift(TerrainBiome biome) {
  switch (biome) {
    case TerrainBiome::forestAndJungle:
      return 0.02f;
    case TerrainBiome::lakeAndRiver:
      return -0.035f;
    case TerrainBiome::cobblestone:
      return 0.03f;
    case TerrainBiome::beach:
      return -0.02f;
    case TerrainBiome::swamp:
      return -0.025f;
    case TerrainBiome::grassland:
      return 0.01f;
    case TerrainBiome::desert:
      return 0.015f;
  }
  return 0;
}

// Three friendly relations collapse into ally. Raider cannot result from here, because the caller
// tests the faction id first. The return after the switch serves a value outside the enumerators.
MyRegionFrontierKind frontierKind(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral:
      return MyRegionFrontierKind::rivalNeutral;
    case DiplomaticRelation::hostile:
      return MyRegionFrontierKind::rivalAtWar;
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner:
    case DiplomaticRelation::coalitionAlly:
      return MyRegionFrontierKind::ally;
  }
  return MyRegionFrontierKind::rivalNeutral;
}

// Must group relations the same way as frontierKind, or a border contact and the neighbouring tile
// it points at would disagree about the same faction.
MyRegionTileAffiliation affiliation(DiplomaticRelation relation) {
  switch (relation) {
    case DiplomaticRelation::neutral:
      return MyRegionTileAffiliation::rivalNeutral;
    case DiplomaticRelation::hostile:
      return MyRegionTileAffiliation::rivalAtWar;
    case DiplomaticRelation::pact:
    case DiplomaticRelation::tradePartner:
    case DiplomaticRelation::coalitionAlly:
      return MyRegionTileAffiliation::ally;
  }
  return MyRegionTileAffiliation::rivalNeutral;
}

// What a coordinate without a tile record shows: untouched wild grassland.
HexTile placeholderTile(HexCoordinate at) {
  return HexTile(at, TileOwnership::wild(), TerrainBiome::grassland, ResourceBundle::zero(), 0, 0, 0, std::nullopt,
                 std::nullopt, 1, false, {}, 0, 0.0, false, 0, 0, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt);
}

// The fields every tile snapshot copies from its tile.
MyRegionTileSnapshot baseSnapshot(const HexTile& tile, HexCoordinate anchor,
                                  const MyRegionSceneSnapshotBuilder::MaxLRLookup& maxLRLookup,
                                  const std::optional<HexCoordinate>& selectedCoordinate) {
  // Height, elevation, affiliation, owner colour, command and ranged flags are left at their
  // defaults; both callers in build() have to fill them in.
  MyRegionTileSnapshot s;
  const HexCoordinate c = tile.coordinate();
  s.coordinate = c;
  s.localQ = c.q - anchor.q;
  s.localR = c.r - anchor.r;
  const auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(s.localQ, s.localR);
  s.worldX = x;
  s.worldZ = z;
  s.biome = tile.biome;
  s.lr = tile.lr;
  s.maxLR = maxLRLookup(tile);
  s.improvement = tile.improvement;
  s.combatUnit = tile.combatUnit;
  s.structureTier = tile.structureTier;
  s.isHomeBase = tile.isHomeBase;
  s.isUnderSiege = tile.isUnderSiege;
  s.isProtected = tile.starterShieldTurns > 0;
  // An empty optional never equals a coordinate, so without a selection no tile is marked.
  s.isSelected = selectedCoordinate == c;
  s.seed = decorationSeed(c);
  s.resourceNode = tile.resourceNode;
  s.hasLandmark = tile.landmark.has_value();
  return s;
}

// Picks the origin of the local coordinates by falling back step by step: an own tile marked as
// home base, the recorded home if it is still owned, the mean of the own tiles, the recorded home
// even when lost, then (0, 0).
HexCoordinate anchorCoordinate(const std::vector<const HexTile*>& ownTiles,
                               const std::unordered_set<HexCoordinate>& ownSet, const PlayerState* localPlayer) {
  // The tiles arrive sorted, so if several were marked as home base, the first by r then q would
  // win.
  for (const HexTile* tile : ownTiles) {
    if (tile->isHomeBase) return tile->coordinate();
  }
  if (localPlayer != nullptr && ownSet.contains(localPlayer->homeBaseCoordinate)) {
    return localPlayer->homeBaseCoordinate;
  }
  if (!ownTiles.empty()) {
    std::int64_t sumQ = 0, sumR = 0;
    for (const HexTile* tile : ownTiles) {
      sumQ += tile->coordinate().q;
      sumR += tile->coordinate().r;
    }
    // Integer division truncates toward zero.
    const auto count = static_cast<std::int64_t>(ownTiles.size());
    // The count is signed because dividing by an unsigned size would turn a negative sum into a
    // huge number. Tiles (0, 0) and (3, 1) give (1, 0), which need not be an own tile.
    return {sumQ / count, sumR / count};
  }
  if (localPlayer != nullptr) return localPlayer->homeBaseCoordinate;
  return {0, 0};
}

}  // namespace

bool MyRegionSceneSnapshotBuilder::isRaiderFactionID(std::string_view playerID) {
  // The match is case-sensitive and includes the trailing separator. build() runs this test before
  // the relation lookup, so raider ids are never passed to it.
  return playerID.starts_with("raider-horde-") || playerID.starts_with("ai_raider_");
}

MyRegionSceneSnapshot MyRegionSceneSnapshotBuilder::build(
    const std::map<HexCoordinate, HexTile>& tiles, const std::map<std::string, PlayerState>& players,
    const std::string& localPlayerID, std::optional<HexCoordinate> selectedCoordinate,
    std::optional<HexCoordinate> commandReadyCoordinate, std::optional<HexCoordinate> rangedSourceCoordinate,
    const std::set<HexCoordinate>& rangedTargetCoordinates, std::optional<RangedAttackKind> rangedTargetingKind,
    std::int64_t frontierVisionRadius, bool includeAllArenaTiles, bool restrictToExistingTiles,
    const RelationLookup& relationLookup, const MaxLRLookup& maxLRLookup) {
  // The reader holds references to the two maps and lives for this call only.
  const MyRegionMapWorldReader reader(tiles, players);
  return build(reader, localPlayerID, selectedCoordinate, commandReadyCoordinate, rangedSourceCoordinate,
               rangedTargetCoordinates, rangedTargetingKind, frontierVisionRadius, includeAllArenaTiles,
               restrictToExistingTiles, relationLookup, maxLRLookup);
}

MyRegionSceneSnapshot MyRegionSceneSnapshotBuilder::build(
    const MyRegionWorldReader& world, const std::string& localPlayerID,
    std::optional<HexCoordinate> selectedCoordinate, std::optional<HexCoordinate> commandReadyCoordinate,
    std::optional<HexCoordinate> rangedSourceCoordinate, const std::set<HexCoordinate>& rangedTargetCoordinates,
    std::optional<RangedAttackKind> rangedTargetingKind, std::int64_t frontierVisionRadius, bool includeAllArenaTiles,
    bool restrictToExistingTiles, const RelationLookup& relationLookup, const MaxLRLookup& maxLRLookup) {
  // Own tiles, sorted by r then q.
  std::vector<HexCoordinate> ownCoordinates = world.ownedCoordinates(localPlayerID);
  // std::unique removes only neighbouring duplicates, so the sort must come first. A coordinate
  // left in twice would produce two snapshots of one tile.
  std::sort(ownCoordinates.begin(), ownCoordinates.end(), sceneRowThenColumn);
  ownCoordinates.erase(std::unique(ownCoordinates.begin(), ownCoordinates.end()), ownCoordinates.end());
  // These pointers are used until the surrounding search is done, so a reader must return pointers
  // that survive later tile() calls within the build.
  std::vector<const HexTile*> ownTiles;
  ownTiles.reserve(ownCoordinates.size());
  std::unordered_set<HexCoordinate> ownSet;
  ownSet.reserve(ownCoordinates.size());
  for (const HexCoordinate& c : ownCoordinates) {
    const HexTile* tile = world.tile(c);
    if (tile == nullptr) continue;
    // The tile record has the last word on ownership: an entry from an outdated list is dropped
    // here, before it can affect the anchor or the borders.
    const std::string* owner = sceneOwnerOf(*tile);
    if (owner == nullptr || *owner != localPlayerID) continue;
    ownTiles.push_back(tile);
    ownSet.insert(c);
  }

  // 2-3. Colour and anchor.
  const PlayerState* localPlayer = world.player(localPlayerID);
  const std::string factionColor = localPlayer != nullptr ? localPlayer->factionColorHex
                                                          : std::string(kFallbackFactionColor);
  const HexCoordinate anchor = anchorCoordinate(ownTiles, ownSet, localPlayer);

  const auto& directions = HexCoordinate::directions();

  // Own tile snapshots.
  std::vector<MyRegionTileSnapshot> ownSnapshots;
  ownSnapshots.reserve(ownTiles.size());
  for (const HexTile* tile : ownTiles) {
    const HexCoordinate c = tile->coordinate();
    MyRegionTileSnapshot s = baseSnapshot(*tile, anchor, maxLRLookup, selectedCoordinate);
    // The remainder 0 to 4 is centred by subtracting 2, giving steps from -0.024 to 0.024. On
    // grassland a remainder of 4 yields 0.024 + 0.01 = 0.034. The seed depends on the coordinate,
    // so a tile keeps its height from build to build.
    const auto jitter = static_cast<float>(s.seed % 5);
    const float lift = tile->isHomeBase ? 0.06f : biomeLift(tile->biome);
    s.worldY = (jitter - 2) * 0.012f + lift;
    s.lrElevation = MyRegionTileSnapshot::dioramaElevation(tile->lr);
    s.isCommandReady = commandReadyCoordinate == c;
    s.isRangedSource = rangedSourceCoordinate == c;
    s.isRangedTarget = false;
    // The kind is attached to the source here and to the targets further down; other tiles leave
    // it empty.
    if (s.isRangedSource) s.rangedTargetingKind = rangedTargetingKind;
    s.affiliation = MyRegionTileAffiliation::owned;
    s.ownerFactionColorHex = factionColor;
    // One contact is added for each foreign neighbour, in direction order, so a rival touching two
    // sides appears twice.
    for (std::size_t k = 0; k < directions.size(); ++k) {
      const HexCoordinate n{c.q + directions[k].dq, c.r + directions[k].dr};
      if (ownSet.contains(n)) continue;
      const HexTile* neighbour = world.tile(n);
      if (neighbour == nullptr) continue;
      const std::string* owner = sceneOwnerOf(*neighbour);
      // Unowned land is no frontier. The second test covers a tile that belongs to the local
      // player but was absent from the reader's list, which would otherwise count as a rival.
      if (owner == nullptr || *owner == localPlayerID) continue;
      MyRegionFrontierContact contact;
      contact.directionIndex = static_cast<std::int64_t>(k);
      contact.neighborCoordinate = n;
      contact.neighborLR = neighbour->lr;
      const PlayerState* ownerRecord = world.player(*owner);
      contact.factionName = ownerRecord != nullptr ? ownerRecord->displayName : std::string(kUnknownFactionName);
      contact.kind = isRaiderFactionID(*owner) ? MyRegionFrontierKind::raider
                                               : frontierKind(relationLookup(localPlayerID, *owner));
      s.frontierContacts.push_back(std::move(contact));
    }
    ownSnapshots.push_back(std::move(s));
  }

  // Surrounding coordinates.
  std::unordered_set<HexCoordinate> surrounding;
  if (includeAllArenaTiles) {
    // In this mode the coordinates come from existing records alone; vision radius, ranged targets
    // and the restriction flag play no part in choosing them.
    world.forEachTile([&](const HexTile& tile) {
      if (!ownSet.contains(tile.coordinate())) surrounding.insert(tile.coordinate());
    });
  } else {
    for (const HexTile* tile : ownTiles) {
      const HexCoordinate c = tile->coordinate();
      bool isBorder = false;
      for (const auto& d : directions) {
        const HexCoordinate n{c.q + d.dq, c.r + d.dr};
        if (ownSet.contains(n)) continue;
        // Set before the checks that skip a neighbour: a tile whose neighbours are already
        // collected or have no record is still a border tile and must run the vision search.
        isBorder = true;
        if (surrounding.contains(n)) continue;
        if (restrictToExistingTiles && world.tile(n) == nullptr) continue;
        surrounding.insert(n);
      }
      // Tiles of other players and landmarks in sight; other wild tiles
      // beyond the neighbours stay hidden. Looking from border tiles alone finds them all: the hex
      // line from any own tile to a foreign tile in range leaves the own set
      // at a border tile that is no farther from it.
      if (frontierVisionRadius >= 2 && isBorder) {
        const std::int64_t radius = frontierVisionRadius;
        for (std::int64_t dq = -radius; dq <= radius; ++dq) {
          // These bounds cut the square of offsets down to a hexagon by keeping -dq - dr within
          // the radius too. With radius 2 and dq = 1, dr runs from -2 to 1; over each dq this
          // visits 19 cells.
          const std::int64_t low = std::max(-radius, -dq - radius);
          const std::int64_t high = std::min(radius, -dq + radius);
          for (std::int64_t dr = low; dr <= high; ++dr) {
            const HexCoordinate h{c.q + dq, c.r + dr};
            // Hexagons of adjacent border tiles overlap widely, so cells already settled are
            // skipped before the world is asked.
            if (ownSet.contains(h) || surrounding.contains(h)) continue;
            const HexTile* inSight = world.tile(h);
            if (inSight != nullptr && (sceneOwnerOf(*inSight) != nullptr || inSight->landmark)) surrounding.insert(h);
          }
        }
      }
    }
    // Ranged targets are added even when they lie beyond the vision radius, so that there is a
    // tile to carry the target mark.
    for (const HexCoordinate& target : rangedTargetCoordinates) {
      if (ownSet.contains(target)) continue;
      if (restrictToExistingTiles && world.tile(target) == nullptr) continue;
      surrounding.insert(target);
    }
  }
  std::vector<HexCoordinate> surroundingSorted(surrounding.begin(), surrounding.end());
  // The hash set yields its cells in an unspecified order; sorting makes the list repeatable.
  std::sort(surroundingSorted.begin(), surroundingSorted.end(), sceneRowThenColumn);

  // Surrounding tile snapshots.
  std::vector<MyRegionTileSnapshot> surroundingSnapshots;
  surroundingSnapshots.reserve(surroundingSorted.size());
  for (const HexCoordinate& c : surroundingSorted) {
    const HexTile* record = world.tile(c);
    std::optional<HexTile> placeholder;
    if (record == nullptr) record = &placeholder.emplace(placeholderTile(c));
    MyRegionTileSnapshot s = baseSnapshot(*record, anchor, maxLRLookup, selectedCoordinate);
    if (const std::string* owner = sceneOwnerOf(*record)) {
      // An owner without a player record leaves the colour empty for the fallback below.
      if (const PlayerState* ownerRecord = world.player(*owner)) s.ownerFactionColorHex = ownerRecord->factionColorHex;
      s.affiliation = isRaiderFactionID(*owner) ? MyRegionTileAffiliation::raider
                                                : affiliation(relationLookup(localPlayerID, *owner));
      s.lrElevation = MyRegionTileSnapshot::dioramaElevation(record->lr);
      // Surrounding tiles sit at fixed heights, without the seed jitter of own tiles.
      s.worldY = -0.015f;
    } else {
      s.affiliation = MyRegionTileAffiliation::wild;
      // Wild land is drawn flat whatever its lr; the snapshot still carries the lr value itself.
      s.lrElevation = 0;
      s.worldY = -0.035f;
    }
    if (!s.ownerFactionColorHex) {
      // accentColorHex is empty only for the owned affiliation, which this loop does not assign,
      // so each surrounding tile ends up with a colour.
      if (auto accent = accentColorHex(s.affiliation)) s.ownerFactionColorHex = std::string(*accent);
    }
    s.isRangedTarget = rangedTargetCoordinates.contains(c);
    if (s.isRangedTarget) s.rangedTargetingKind = rangedTargetingKind;
    s.isCommandReady = false;
    s.isRangedSource = false;
    surroundingSnapshots.push_back(std::move(s));
  }

  // Fog around everything shown.
  std::set<HexCoordinate> revealed;
  // Fog must start outside own and surrounding tiles alike, so both go into the revealed set.
  for (const auto& s : ownSnapshots) revealed.insert(s.coordinate);
  revealed.insert(surroundingSorted.begin(), surroundingSorted.end());

  MyRegionSceneSnapshot snapshot;
  snapshot.localPlayerID = localPlayerID;
  snapshot.factionColorHex = factionColor;
  snapshot.anchorCoordinate = anchor;
  // Uses the same anchor as the snapshots, so fog and tiles share one origin.
  snapshot.fogCloudTiles = MyRegionFogCloudBuilder::build(revealed, anchor, kFogRingCount, true);

  // Camera.
  if (includeAllArenaTiles) {
    // The framing needs both groups in a single list, so they are copied; the originals are still
    // needed for the result.
    std::vector<MyRegionTileSnapshot> framed;
    framed.reserve(ownSnapshots.size() + surroundingSnapshots.size());
    framed.insert(framed.end(), ownSnapshots.begin(), ownSnapshots.end());
    framed.insert(framed.end(), surroundingSnapshots.begin(), surroundingSnapshots.end());
    snapshot.cameraFraming = MyRegionCameraFraming::compute(framed);
  } else {
    // Distant tiles in sight do not pull the camera away from the realm. With no own tiles,
    // compute() returns its fixed framing.
    snapshot.cameraFraming = MyRegionCameraFraming::compute(ownSnapshots);
  }

  // The moves come last because fog and camera read these vectors above.
  snapshot.tiles = std::move(ownSnapshots);
  snapshot.surroundingTiles = std::move(surroundingSnapshots);
  return snapshot;
}

}  // namespace tilora
