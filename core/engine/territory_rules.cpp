// Territory queries and first contact: the owned tiles that border a
// coordinate, distances to the territory, its wild frontier, whether a player
// can reach or capture a tile, and the one-way first contact with factions
// whose territory a claim comes close to.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Answers how a coordinate lies to a player's territory and records first contacts. Neighbour and
// distance queries read tiles already stored, while adjacentWildTiles first stores the missing
// neighbours of owned tiles. Reach and capture both put a walker on the target ahead of adjacency.
// First contact measures a claimed tile against a region's centre and radius and records at most
// one faction per call.
constexpr std::int64_t minimumSourceTileLR = 2;
constexpr std::int64_t underfootCaptureReserveLR = 1;

bool territoryOwnedBy(const HexTile& tile, const std::string& playerID) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned && owned->playerID == playerID;
}

// Null if the player is unknown, has no active stride or is on another tile. The pointer leads
// into the map passed in and lasts as long as that entry.
const PlayerState* walkerStandingOn(const std::map<std::string, PlayerState>& players, const std::string& playerID,
                                    HexCoordinate coordinate) {
  auto it = players.find(playerID);
  if (it == players.end() || !it->second.activeStride) return nullptr;
  return it->second.activeStride->currentTile == coordinate ? &it->second : nullptr;
}

// First contact reaches the region radius rounded up, plus one.
bool withinContactReach(HexCoordinate c, const GameWorldEngine::RegionCenterAndRadius& region) {
  // A radius of 2.3 rounds up to 3 and reaches 4, so a tile 4 steps from the centre makes contact
  // and one 5 steps away does not.
  return static_cast<double>(c.distance(region.center)) <= std::ceil(region.radius) + 1.0;
}

void sortByCoordinate(std::vector<HexTile>& tiles) {
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](const HexTile& a, const HexTile& b) { return a.coordinate() < b.coordinate(); });
}

}  // namespace

std::vector<HexTile> GameWorldEngine::adjacentOwnedTiles(const std::string& forPlayer, HexCoordinate to) const {
  // The six neighbours hold every owned tile at distance 1; none is generated.
  std::vector<HexTile> out;
  for (HexCoordinate n : to.neighbors()) {
    const HexTile* t = tiles_.find(n);
    if (t && territoryOwnedBy(*t, forPlayer)) out.push_back(*t);
  }
  // The `ownedTiles` order first, so that the stable sort leaves it for ties.
  sortByCoordinate(out);
  // Most LR first; at equal LR the sums differ by attack level alone, so the higher level leads.
  std::stable_sort(out.begin(), out.end(), [](const HexTile& a, const HexTile& b) {
    if (a.lr != b.lr) return a.lr > b.lr;
    return a.lr + a.attackLevel > b.lr + b.attackLevel;
  });
  return out;
}

// Empty for a player without tiles, and 0 when the coordinate itself is owned.
std::optional<std::int64_t> GameWorldEngine::minDistanceToOwned(HexCoordinate forCoordinate,
                                                                const std::string& playerID) const {
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(playerID);
  if (!owned || owned->empty()) return std::nullopt;
  std::int64_t best = forCoordinate.distance(owned->front());
  for (HexCoordinate c : *owned) {
    best = std::min(best, forCoordinate.distance(c));
    if (best == 0) break;
  }
  return best;
}

bool GameWorldEngine::isAdjacentToOwnedTile(HexCoordinate coordinate, const std::string& forPlayer) const {
  // The nearest owned tile is one step away: the coordinate itself is not
  // owned and a neighbour is.
  if (const HexTile* self = tiles_.find(coordinate); self && territoryOwnedBy(*self, forPlayer)) return false;
  for (HexCoordinate n : coordinate.neighbors()) {
    const HexTile* t = tiles_.find(n);
    if (t && territoryOwnedBy(*t, forPlayer)) return true;
  }
  return false;
}

std::vector<HexTile> GameWorldEngine::adjacentWildTiles(const std::string& forPlayer) {
  noteChange();
  std::vector<HexCoordinate> wild;
  // A copy, because storing tiles in the loop below may change the container that the index
  // belongs to.
  const std::vector<HexCoordinate> owned = [&] {
    const std::vector<HexCoordinate>* index = tiles_.coordinatesOwnedBy(forPlayer);
    return index ? *index : std::vector<HexCoordinate>();
  }();
  for (HexCoordinate c : owned) {
    for (HexCoordinate n : c.neighbors()) {
      // Must come before the lookup on the next line, whose result is used without a null test.
      ensureTileStored(n);
      if (tiles_.find(n)->ownership.isWild()) wild.push_back(n);
    }
  }
  // A wild tile that borders several owned ones is collected once for each. std::unique drops only
  // neighbouring duplicates, so the sort has to come first.
  std::sort(wild.begin(), wild.end());
  wild.erase(std::unique(wild.begin(), wild.end()), wild.end());
  std::vector<HexTile> out;
  out.reserve(wild.size());
  for (HexCoordinate c : wild) out.push_back(tile(c));
  return out;
}

std::vector<HexTile> GameWorldEngine::ownedAndAdjacentWildTiles(const std::string& forPlayer) {
  noteChange();
  if (!hasPlacedHomeBase_) return {};
  std::vector<HexTile> out = ownedTiles(forPlayer);
  std::vector<HexTile> frontier = adjacentWildTiles(forPlayer);
  // One list is owned and the other wild, so no tile appears twice and merging needs no second
  // clean-up.
  out.insert(out.end(), std::make_move_iterator(frontier.begin()), std::make_move_iterator(frontier.end()));
  sortByCoordinate(out);
  return out;
}

bool GameWorldEngine::canPlayerReach(const std::string& playerID, HexCoordinate target) const {
  if (walkerStandingOn(players_, playerID, target)) return true;
  return !adjacentOwnedTiles(playerID, target).empty();
}

bool GameWorldEngine::canPlayerCaptureFromAdjacentTile(const std::string& playerID, HexCoordinate target,
                                                       std::optional<HexCoordinate> preferredSource) {
  noteChange();
  if (const PlayerState* walker = walkerStandingOn(players_, playerID, target)) {
    // Underfoot, the player's own balance counts in place of the LR on a neighbouring tile, and 1
    // is enough.
    return walker->lrBalance >= underfootCaptureReserveLR;
  }
  if (!preferredSource) {
    const std::vector<HexTile> adjacent = adjacentOwnedTiles(playerID, target);
    return std::any_of(adjacent.begin(), adjacent.end(),
                       [](const HexTile& t) { return t.lr >= minimumSourceTileLR; });
  }
  // A named source is judged alone: if it is not owned, not adjacent or holds less than 2 LR, the
  // answer is false even when another neighbour would do.
  const HexTile source = tile(*preferredSource);
  return territoryOwnedBy(source, playerID) && preferredSource->distance(target) == 1 &&
         source.lr >= minimumSourceTileLR;
}

void GameWorldEngine::evaluateFirstContactProximity(HexCoordinate claimedTile, const std::string& byPlayerID) {
  noteChange();
  const auto meet = [&](const std::string& factionID, const std::string& displayName, HexCoordinate at) {
    encounteredFactionIDs_.insert(factionID);
    latestFirstContactRival_ = FirstContactRival{factionID, displayName, at};
    // The insert reports true just for a faction not known before, so repeated contact does not
    // mark the relations as changed.
    if (knownRelationFactions_.insert(factionID).second) relationPairs_.noteChange();
  };

  if (byPlayerID == localPlayerID) {
    // Goes through the players in id order and stops at the first new faction within reach. If one
    // claim comes near two of them, the second has to wait for a later claim.
    for (const auto& [id, player] : players_) {
      if (id == localPlayerID || encounteredFactionIDs_.contains(id)) continue;
      // A player without tiles has no region and is skipped.
      if (!tiles_.coordinatesOwnedBy(id)) continue;
      const std::optional<RegionCenterAndRadius> region = regionCenterAndRadius(id);
      if (!region || !withinContactReach(claimedTile, *region)) continue;
      meet(id, player.displayName, region->center);
      return;
    }
    return;
  }

  if (encounteredFactionIDs_.contains(byPlayerID)) return;
  auto claimer = players_.find(byPlayerID);
  if (claimer == players_.end()) return;
  // A rival's claim is measured against the local player's region, the reverse of the case above;
  // without such a region there is no contact.
  const std::optional<RegionCenterAndRadius> localRegion = regionCenterAndRadius(std::string(localPlayerID));
  if (!localRegion || !withinContactReach(claimedTile, *localRegion)) return;
  const std::optional<RegionCenterAndRadius> claimerRegion = regionCenterAndRadius(byPlayerID);
  // The meeting place is the centre of the rival's region, or the claimed tile if it has none.
  meet(byPlayerID, claimer->second.displayName, claimerRegion ? claimerRegion->center : claimedTile);
}

}  // namespace tilora
