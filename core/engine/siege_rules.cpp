// Sieges and encircled pockets, stewardship decay, and turning tiles back
// to wild.
//
// Pockets come from a breadth-first search over each owner's tiles plus the
// ring tiles examined, so the wild part of a large stored map costs nothing;
// an owner whose territory and alliances are as at its last search keeps
// that search's answer. A realm that was one connected group and stays one
// (told from the tiles that changed hands alone) is not walked when its ring
// breaks beside its first tile, the first place the walk would look. The
// groups of a walk are kept: the next one walks again only the groups a
// tile touched since lies in, and the tiles outside every kept group.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// The tile map's storage geometry: 16-cell blocks, four blocks per region.
constexpr std::int64_t mapBlockSpan = 16;
constexpr std::int64_t mapRegionSpan = 64;

constexpr std::int64_t siegeFloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Sorts coordinates into the order in which the tile map iterates them
// (region, then block, then coordinate), so the siege lines come out in the
// order a scan of the whole map would write them.
auto mapOrderKey(HexCoordinate c) {
  return std::make_tuple(siegeFloorDiv(c.q, mapRegionSpan), siegeFloorDiv(c.r, mapRegionSpan),
                         siegeFloorDiv(c.q, mapBlockSpan), siegeFloorDiv(c.r, mapBlockSpan), c.q, c.r);
}

const std::string* siegeOwnerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

// Where a coordinate sits in one owner's sorted tile list. A compact realm
// gets a dense grid over its bounding box (one array read per look-up); a
// sprawling one gets a grid of 16x16-cell pieces where it holds tiles,
// found by binary search and mostly the same piece as the look-up before.
class OwnedTileLookup {
 public:
  OwnedTileLookup(const std::vector<HexCoordinate>& owned, std::vector<std::int32_t>& grid)
      : owned_(owned), grid_(grid) {
    grid_.clear();
    if (owned.empty() || owned.size() > maxGridTiles) return;
    minQ_ = owned.front().q;
    std::int64_t minR = owned.front().r, maxR = owned.front().r;
    for (const HexCoordinate c : owned) {
      minR = std::min(minR, c.r);
      maxR = std::max(maxR, c.r);
    }
    minR_ = minR;
    // Unsigned differences: exact for any two int64 values in order.
    const std::uint64_t width = offset(owned.back().q, minQ_) + 1;
    const std::uint64_t height = offset(maxR, minR_) + 1;
    // Raider hordes straggle: a grid well sparser than the realm still costs
    // far less to fill than binary searches cost over the search.
    const std::uint64_t limit = 32 * static_cast<std::uint64_t>(owned.size()) + 4096;
    if (width == 0 || height == 0 || width > limit || height > limit || width * height > limit) {
      fillPieces();
      return;
    }
    width_ = width;
    height_ = height;
    grid_.assign(width * height, -1);
    for (std::size_t i = 0; i < owned.size(); ++i) {
      grid_[offset(owned[i].q, minQ_) * height_ + offset(owned[i].r, minR_)] = static_cast<std::int32_t>(i);
    }
  }

  // The index in the list, or -1 when the owner does not hold it.
  std::ptrdiff_t indexOf(HexCoordinate c) const {
    if (width_ != 0) {
      const std::uint64_t dq = offset(c.q, minQ_);
      const std::uint64_t dr = offset(c.r, minR_);
      return dq < width_ && dr < height_ ? grid_[dq * height_ + dr] : -1;
    }
    const Piece piece{c.q >> pieceShift, c.r >> pieceShift};
    if (!(lastPiece_ < pieces_.size() && pieces_[lastPiece_] == piece)) {
      const auto it = std::lower_bound(pieces_.begin(), pieces_.end(), piece);
      if (it == pieces_.end() || *it != piece) return -1;
      lastPiece_ = static_cast<std::size_t>(it - pieces_.begin());
    }
    return grid_[lastPiece_ * pieceCells + cellOf(c)];
  }

 private:
  static constexpr std::size_t maxGridTiles = 1u << 28;
  static constexpr int pieceShift = 4;
  static constexpr std::int64_t pieceSpan = std::int64_t{1} << pieceShift;
  static constexpr std::size_t pieceCells = pieceSpan * pieceSpan;
  struct Piece {
    std::int64_t q = 0;
    std::int64_t r = 0;
    auto operator<=>(const Piece&) const = default;
  };
  static std::uint64_t offset(std::int64_t value, std::int64_t from) {
    return static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(from);
  }
  static std::size_t cellOf(HexCoordinate c) {
    return static_cast<std::size_t>((c.q & (pieceSpan - 1)) * pieceSpan + (c.r & (pieceSpan - 1)));
  }

  void fillPieces() {
    pieces_.reserve(owned_.size());
    for (const HexCoordinate c : owned_) pieces_.push_back({c.q >> pieceShift, c.r >> pieceShift});
    std::sort(pieces_.begin(), pieces_.end());
    pieces_.erase(std::unique(pieces_.begin(), pieces_.end()), pieces_.end());
    grid_.assign(pieces_.size() * pieceCells, -1);
    for (std::size_t i = 0; i < owned_.size(); ++i) {
      const HexCoordinate c = owned_[i];
      const Piece piece{c.q >> pieceShift, c.r >> pieceShift};
      const auto at = static_cast<std::size_t>(std::lower_bound(pieces_.begin(), pieces_.end(), piece) - pieces_.begin());
      grid_[at * pieceCells + cellOf(c)] = static_cast<std::int32_t>(i);
    }
  }

  const std::vector<HexCoordinate>& owned_;
  std::vector<std::int32_t>& grid_;
  std::vector<Piece> pieces_;  // sorted; piece k owns grid cells k * pieceCells on
  mutable std::size_t lastPiece_ = 0;
  std::int64_t minQ_ = 0;
  std::int64_t minR_ = 0;
  std::uint64_t width_ = 0;
  std::uint64_t height_ = 0;
};

std::string lineAbout(std::string_view prefix, HexCoordinate at, std::string_view suffix) {
  std::string line(prefix);
  line.append(at.description());
  line.append(suffix);
  return line;
}

}  // namespace

std::set<HexCoordinate> GameWorldEngine::detectEncircledPockets() {
  noteChange();
  // Owners in id order and coordinates in index order keep the choice of
  // which missing ring tile gets generated the same from call to call.
  std::vector<std::string> owners;
  tiles_.forEachOwner(
      [&](const std::string& ownerID, const std::vector<HexCoordinate>&) { owners.push_back(ownerID); });
  std::sort(owners.begin(), owners.end());
  // Searches of owners gone are dropped; one coming back is searched anew,
  // since taking tiles moves its mark on.
  std::erase_if(pocketSearches_, [&owners](const auto& entry) {
    return !std::binary_search(owners.begin(), owners.end(), entry.first);
  });

  std::vector<HexCoordinate> pocketTiles;
  std::vector<HexCoordinate> component;  // also the queue: taken from `head` on
  std::vector<char> visited;
  std::vector<std::int32_t> grid;

  tiles_.dropHandChangesOfOwnersWithoutTiles();
  for (const std::string& owner : owners) {
    // Read before the search: a ring tile it generates moves the mark on.
    const OwnerIndexedTileMap::TerritoryMark mark = tiles_.territoryMark(owner);
    OwnerIndexedTileMap::HandChanges changes = tiles_.takeHandChanges(owner);
    OwnerIndexedTileMap::HandChanges touches = tiles_.takeTerritoryTouches(owner);
    OwnerPocketSearch& search = pocketSearches_[owner];
    const bool alliancesHeld =
        search.done && std::all_of(search.alliedWith.begin(), search.alliedWith.end(), [&](const auto& entry) {
          return isAllied(owner, entry.first) == entry.second;
        });
    const bool settled = alliancesHeld && search.mark == mark;
    if (!settled) {
      const bool connected = search.done && search.connected && search.mark.rebuild == mark.rebuild &&
                             changes.complete && staysConnected(owner, std::move(changes.coordinates));
      // The kept groups stand while the relations they were judged under
      // hold and every touch since is known.
      const bool partly = alliancesHeld && !search.groupTiles.empty() && search.mark.rebuild == mark.rebuild &&
                          touches.complete;
      search.done = true;
      search.mark = mark;
      std::vector<std::pair<std::string, bool>> keptAlliances = std::move(search.alliedWith);
      search.alliedWith.clear();
      search.pocketTiles.clear();
      if (connected && ringBreaksBesideFirstTile(owner, search)) {
        search.groupTiles.clear();
        search.groupOf.clear();
        search.groupEnclosed.clear();
      } else {
        search.alliedWith.clear();
        if (partly) search.alliedWith = std::move(keptAlliances);
        searchPockets(owner, search, partly ? &touches.coordinates : nullptr, component, visited, grid);
      }
    }
    pocketTiles.insert(pocketTiles.end(), search.pocketTiles.begin(), search.pocketTiles.end());
  }
  std::sort(pocketTiles.begin(), pocketTiles.end());
  return std::set<HexCoordinate>(pocketTiles.begin(), pocketTiles.end());
}

void GameWorldEngine::searchPockets(const std::string& owner, OwnerPocketSearch& search,
                                    const std::vector<HexCoordinate>* touched, std::vector<HexCoordinate>& component,
                                    std::vector<char>& visited, std::vector<std::int32_t>& grid) {
  // Generating a wild tile never changes an owner's list, so the reference
  // stays good across the components below.
  const std::vector<HexCoordinate>& owned = *tiles_.coordinatesOwnedBy(owner);
  visited.assign(owned.size(), 0);
  std::vector<std::uint32_t> groupOf(owned.size(), 0);
  std::vector<char> groupEnclosed;

  if (touched) {
    // A group none of whose tiles was touched has the same tiles and ring
    // as before: any tile joining, leaving or changing hands beside it
    // touches a tile of the group. Its tiles are marked as walked, so the
    // walk below takes the other groups in the order a full walk would.
    const std::vector<HexCoordinate>& before = search.groupTiles;
    std::vector<char> redo(search.groupEnclosed.size(), 0);
    for (const HexCoordinate c : *touched) {
      const auto at = std::lower_bound(before.begin(), before.end(), c);
      if (at != before.end() && *at == c) redo[search.groupOf[static_cast<std::size_t>(at - before.begin())]] = 1;
    }
    constexpr std::uint32_t unnumbered = UINT32_MAX;
    std::vector<std::uint32_t> renumbered(search.groupEnclosed.size(), unnumbered);
    std::size_t j = 0;
    for (std::size_t i = 0; i < owned.size(); ++i) {
      while (j < before.size() && before[j] < owned[i]) ++j;
      if (j == before.size()) break;
      if (before[j] != owned[i]) continue;
      const std::uint32_t old = search.groupOf[j];
      if (redo[old]) continue;
      if (renumbered[old] == unnumbered) {
        renumbered[old] = static_cast<std::uint32_t>(groupEnclosed.size());
        groupEnclosed.push_back(search.groupEnclosed[old]);
      }
      visited[i] = 1;
      groupOf[i] = renumbered[old];
    }
  }

  // Relations do not change during the search: one look-up per ring owner,
  // kept with the answer.
  std::vector<std::pair<std::string, bool>>& alliedWith = search.alliedWith;
  const OwnedTileLookup lookup(owned, grid);
  // Ring tiles mostly repeat the owner just seen.
  std::size_t lastAllied = 0;
  const auto isAlliedOwner = [&](const std::string& other) {
    if (lastAllied < alliedWith.size() && alliedWith[lastAllied].first == other) {
      return alliedWith[lastAllied].second;
    }
    for (std::size_t i = 0; i < alliedWith.size(); ++i) {
      if (alliedWith[i].first == other) {
        lastAllied = i;
        return alliedWith[i].second;
      }
    }
    lastAllied = alliedWith.size();
    alliedWith.emplace_back(other, isAllied(owner, other));
    return alliedWith.back().second;
  };

  for (std::size_t start = 0; start < owned.size(); ++start) {
    if (visited[start]) continue;
    visited[start] = 1;
    const auto group = static_cast<std::uint32_t>(groupEnclosed.size());
    groupOf[start] = group;
    component.assign(1, owned[start]);
    bool enclosed = true;
    std::optional<HexCoordinate> missingRingTile;
    // The ring is examined in the order its tiles first turn up in the
    // search, up to the first tile that breaks it.
    for (std::size_t head = 0; head < component.size(); ++head) {
      for (const HexCoordinate n : component[head].neighbors()) {
        if (const std::ptrdiff_t index = lookup.indexOf(n); index >= 0) {
          if (!visited[static_cast<std::size_t>(index)]) {
            visited[static_cast<std::size_t>(index)] = 1;
            groupOf[static_cast<std::size_t>(index)] = group;
            component.push_back(n);
          }
          continue;
        }
        if (!enclosed) continue;
        const HexTile* ring = tiles_.find(n);
        if (!ring) {
          missingRingTile = n;
          enclosed = false;
        } else if (const std::string* ringOwner = siegeOwnerOf(*ring); !ringOwner || isAlliedOwner(*ringOwner)) {
          enclosed = false;
        }
      }
    }
    if (missingRingTile) ensureTileStored(*missingRingTile);
    groupEnclosed.push_back(enclosed ? 1 : 0);
  }
  search.connected = groupEnclosed.size() == 1;
  if (search.connected) {
    // Any touch of a single group redoes all of it, so there is nothing to
    // keep; the connected shortcut serves it instead.
    if (groupEnclosed.front()) search.pocketTiles = owned;
    search.groupTiles.clear();
    search.groupOf.clear();
    search.groupEnclosed.clear();
    return;
  }
  for (std::size_t i = 0; i < owned.size(); ++i) {
    if (groupEnclosed[groupOf[i]]) search.pocketTiles.push_back(owned[i]);
  }
  search.groupTiles = owned;
  search.groupOf = std::move(groupOf);
  search.groupEnclosed = std::move(groupEnclosed);
}

bool GameWorldEngine::staysConnected(const std::string& owner, std::vector<HexCoordinate> changed) const {
  const auto holds = [&](HexCoordinate c) {
    const HexTile* tile = tiles_.find(c);
    const std::string* holder = tile ? siegeOwnerOf(*tile) : nullptr;
    return holder && *holder == owner;
  };
  std::sort(changed.begin(), changed.end());
  changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
  std::vector<HexCoordinate> gained;
  std::vector<HexCoordinate> lost;
  for (const HexCoordinate c : changed) (holds(c) ? gained : lost).push_back(c);

  // A way through a lost tile goes around it instead when the tiles still
  // held around it form one unbroken arc; lost tiles side by side could cut
  // a wider way, so those are left to the full walk.
  for (const HexCoordinate c : lost) {
    const std::array<HexCoordinate, 6> around = c.neighbors();
    std::array<bool, 6> held{};
    for (std::size_t i = 0; i < around.size(); ++i) {
      if (std::binary_search(lost.begin(), lost.end(), around[i])) return false;
      held[i] = holds(around[i]);
    }
    std::size_t arcs = 0;
    for (std::size_t i = 0; i < held.size(); ++i) arcs += held[i] && !held[(i + held.size() - 1) % held.size()];
    if (arcs > 1) return false;
  }

  // Every gained tile reaches a tile held throughout through gained tiles.
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(owner);
  if (!owned || owned->size() <= gained.size()) return false;
  std::vector<char> reached(gained.size(), 0);
  std::vector<std::size_t> queue;
  for (std::size_t i = 0; i < gained.size(); ++i) {
    for (const HexCoordinate n : gained[i].neighbors()) {
      if (holds(n) && !std::binary_search(gained.begin(), gained.end(), n)) {
        reached[i] = 1;
        queue.push_back(i);
        break;
      }
    }
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    for (const HexCoordinate n : gained[queue[head]].neighbors()) {
      const auto at = std::lower_bound(gained.begin(), gained.end(), n);
      if (at == gained.end() || *at != n) continue;
      const auto index = static_cast<std::size_t>(at - gained.begin());
      if (reached[index]) continue;
      reached[index] = 1;
      queue.push_back(index);
    }
  }
  return queue.size() == gained.size();
}

bool GameWorldEngine::ringBreaksBesideFirstTile(const std::string& owner, OwnerPocketSearch& search) {
  // The search starts at the first tile in q-then-r order and reads its
  // neighbours in order; the first ring tile that is missing, wild or an
  // ally's breaks the ring, as it would there.
  const HexCoordinate first = tiles_.coordinatesOwnedBy(owner)->front();
  for (const HexCoordinate n : first.neighbors()) {
    const HexTile* ring = tiles_.find(n);
    if (!ring) {
      ensureTileStored(n);
      return true;
    }
    const std::string* ringOwner = siegeOwnerOf(*ring);
    if (!ringOwner) return true;
    if (*ringOwner == owner) continue;
    const auto known = std::find_if(search.alliedWith.begin(), search.alliedWith.end(),
                                    [ringOwner](const auto& entry) { return entry.first == *ringOwner; });
    const bool allied = known != search.alliedWith.end() ? known->second
                                                         : search.alliedWith.emplace_back(*ringOwner, isAllied(owner, *ringOwner)).second;
    if (allied) return true;
  }
  return false;
}

std::set<HexCoordinate> GameWorldEngine::updateSiegeStatus() {
  noteChange();
  std::set<HexCoordinate> pockets = detectEncircledPockets();
  // The index of flagged tiles stands in for a scan of the map: only tiles
  // in a pocket or flagged now can change.
  const std::set<HexCoordinate>& flagged = tiles_.besiegedCoordinates();
  std::vector<std::pair<HexCoordinate, bool>> changes;
  for (const HexCoordinate c : pockets) {
    if (!flagged.contains(c)) changes.emplace_back(c, true);
  }
  for (const HexCoordinate c : flagged) {
    if (!pockets.contains(c)) changes.emplace_back(c, false);
  }
  if (changes.empty()) return pockets;
  std::sort(changes.begin(), changes.end(),
            [](const auto& a, const auto& b) { return mapOrderKey(a.first) < mapOrderKey(b.first); });

  for (const auto& [at, besieged] : changes) {
    // Copied into the capture: clang 14 cannot capture a structured binding.
    withMutableTile(at, [besieged = besieged](HexTile& t) { t.isUnderSiege = besieged; });
    if (besieged) {
      emitShardEvent(at.shardID(), at,
                     lineAbout("⚠️ Territory at ", at, " is encircled and Under Siege! Supply lines severed."));
    } else {
      emitShardEvent(at.shardID(), at, lineAbout("🕊️ Encirclement broken at ", at, ". Siege lifted!"));
    }
  }
  return pockets;
}

void GameWorldEngine::evaluateStewardshipDecay() {
  noteChange();
  // A collapse changes the owner index, so take the owned tiles first.
  std::vector<std::pair<std::string, std::vector<HexCoordinate>>> owned;
  tiles_.forEachOwner([&](const std::string& ownerID, const std::vector<HexCoordinate>& coordinates) {
    owned.emplace_back(ownerID, coordinates);
  });
  std::sort(owned.begin(), owned.end());

  for (const auto& [owner, coordinates] : owned) {
    std::optional<HexCoordinate> home;
    if (const auto it = players_.find(owner); it != players_.end()) home = it->second.homeBaseCoordinate;
    for (const HexCoordinate at : coordinates) {
      const HexTile& tile = *tiles_.find(at);
      bool tended = (home && at.distance(*home) < 3) || tile.improvement.has_value();
      for (const HexCoordinate n : at.neighbors()) {
        if (tended) break;
        const HexTile* neighbour = tiles_.find(n);
        if (neighbour && neighbour->improvement) {
          const std::string* neighbourOwner = siegeOwnerOf(*neighbour);
          tended = neighbourOwner && *neighbourOwner == owner;
        }
      }
      if (tended) {
        if (tile.turnsNeglected != 0) withMutableTile(at, [](HexTile& t) { t.turnsNeglected = 0; });
        continue;
      }
      const std::int64_t neglected = tile.turnsNeglected + 1;
      if (neglected < HexTile::neglectThresholdTurns) {
        withMutableTile(at, [&](HexTile& t) { t.turnsNeglected = neglected; });
      } else if (tile.lr >= 2) {
        const std::int64_t lr = tile.lr - 1;
        withMutableTile(at, [&](HexTile& t) {
          t.turnsNeglected = neglected;
          t.lr = lr;
        });
        std::string line = lineAbout("🍂 Neglected outer tile at ", at,
                                     " weathered from lack of stewardship (-1 LR, now ⬡");
        line.append(std::to_string(lr));
        line.append(").");
        emitShardEvent(at.shardID(), at, std::move(line));
      } else if (!tile.isHomeBase) {
        withMutableTile(at, [](HexTile& t) {
          t.fallWild();
          // Unlike a siege collapse, neglect that ends in a collapse starts over.
          t.turnsNeglected = 0;
        });
        emitShardEvent(at.shardID(), at,
                       lineAbout("🍂 Neglected outer tile at ", at, " collapsed from neglect and reverted to Wild!"));
      } else {
        withMutableTile(at, [&](HexTile& t) { t.turnsNeglected = neglected; });
      }
    }
  }
}

void GameWorldEngine::neutralizeTileToWild(HexCoordinate at, const std::optional<std::string>& clearedByPlayerID) {
  noteChange();
  const HexTile* stored = tiles_.find(at);
  if (!stored) return;
  const std::optional<std::string> previousOwner = stored->ownership.ownerID();
  const std::int64_t previousLR = stored->lr;
  const bool wasHomeBase = stored->isHomeBase;

  if (previousOwner) playerResources_[*previousOwner].subtract(stored->naturalResources);
  withMutableTile(at, [](HexTile& t) {
    t.fallWild();
    // Unlike a collapse, neutralising also strips what was built and armed
    // on the tile, down to the wild defaults.
    t.attackLevel = 0;
    t.defenseLevel = 0;
    t.baseImprovement.reset();
    t.structureTier = 1;
    t.isHomeBase = false;
    t.starterShieldTurns = 0;
    t.turnsNeglected = 0;
    t.trap.reset();
  });

  if (previousOwner && clearedByPlayerID && *clearedByPlayerID != *previousOwner &&
      isRaiderFaction(*previousOwner)) {
    handleRaiderTileCaptured(*previousOwner, at, *clearedByPlayerID, previousLR, wasHomeBase, clock_->now());
  }
}

}  // namespace tilora
