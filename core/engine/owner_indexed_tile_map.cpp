/*
 * Stores tiles and keeps lists per owner, LR sums and world-wide sets in step with every write, so
 * that questions about an owner need no scan. A single write notes what the old tile contributed,
 * stores the new one and applies the difference in reindex; replacing the map rebuilds everything
 * in buildIndexes. Both ways must give the same result, which indexMatchesFullScan compares.
 * Owners are addressed by slot numbers that stay theirs after the last tile is lost, until the
 * indexes are replaced. Bounded change logs let readers catch up from a position, or tell them to
 * start over.
 */
#include "core/engine/owner_indexed_tile_map.hpp"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <utility>

namespace tilora {

namespace {

// The pointer leads into the tile itself, so it must not be used after that tile is overwritten or
// moved from.
const std::string* indexedOwnerOf(const HexTile& tile) {
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

bool isUnshielded(const HexTile& tile) { return tile.starterShieldTurns <= 0; }

bool hasLowDefense(const HexTile& tile) { return tile.defenseLevel <= OwnerIndexedTileMap::lowDefenseLevel; }

// Puts `coordinate` in or out of a sorted list; whether the list changed.
bool setMember(std::vector<HexCoordinate>& list, HexCoordinate coordinate, bool member) {
  // The list has to be sorted and free of duplicates. The search finds the member and equally the
  // place where a new one keeps the order, and asking twice for the same state changes nothing.
  const auto at = std::lower_bound(list.begin(), list.end(), coordinate);
  const bool present = at != list.end() && *at == coordinate;
  if (present == member) return false;
  if (member) {
    list.insert(at, coordinate);
  } else {
    list.erase(at);
  }
  return true;
}

// The same for a list kept only once asked for. Out of line: inlined into
// the re-index, it sets GCC 12 off on a false maybe-uninitialized warning.
[[gnu::noinline]] void setAskedMember(std::optional<std::vector<HexCoordinate>>& list, HexCoordinate coordinate,
                                      bool member) {
  // A list nobody has asked for stays unset; the first ask builds it from the tiles of that
  // moment, so nothing is missed by skipping it here.
  if (list) setMember(*list, coordinate, member);
}

}  // namespace

// A snapshot by value of all that reindex needs to know about a tile about to be overwritten. An
// owner is looked up but never added, and a tile without one leaves the slot empty.
OwnerIndexedTileMap::Indexed OwnerIndexedTileMap::indexed(const HexTile& tile) const {
  Indexed out;
  if (const std::string* owner = indexedOwnerOf(tile)) out.owner = findSlot(*owner);
  out.lr = tile.lr;
  out.unshielded = isUnshielded(tile);
  out.shielded = tile.starterShieldTurns > 0;
  out.homeBase = tile.isHomeBase;
  out.lowDefense = hasLowDefense(tile);
  // The loops turn plain numbers into enumerators, so both enums must run from 0 without gaps and
  // match their counts.
  for (std::size_t kind = 0; kind < upkeepSourceKinds; ++kind) {
    out.sources[kind] = holdsUpkeepSource(tile, static_cast<UpkeepSource>(kind));
  }
  for (std::size_t kind = 0; kind < ownedFeatureKinds; ++kind) {
    out.features[kind] = holdsFeature(tile, static_cast<OwnedFeature>(kind));
  }
  return out;
}

// Each answer depends on this tile alone. That is a rule to keep: reindex re-evaluates features
// only for the tile written, so one that looked at neighbours would go stale.
bool OwnerIndexedTileMap::holdsFeature(const HexTile& tile, OwnedFeature feature) {
  switch (feature) {
    case OwnedFeature::premiumResource:
      return tile.resourceNode && tile.resourceNode->premiumType().has_value();
    case OwnedFeature::vault:
      // A market counts on any tile, a town hall only on a home base.
      return tile.improvement == RegionalImprovement::market ||
             (tile.isHomeBase && tile.baseImprovement == HomeBaseImprovement::townHall);
    case OwnedFeature::unusualYield:
      return tile.isUnderSiege || tile.isHomeBase || tile.improvement == RegionalImprovement::market ||
             tile.landmark.has_value();
    case OwnedFeature::improvement:
      return tile.improvement.has_value();
    case OwnedFeature::developedStructure:
      return tile.structureTier >= 2;
    case OwnedFeature::frontlineUnit:
      return tile.combatUnit && (tile.combatUnit->type == CombatUnitType::siphon ||
                                 tile.combatUnit->type == CombatUnitType::beam ||
                                 tile.combatUnit->type == CombatUnitType::artillery);
    case OwnedFeature::marketSite:
      return tile.lr >= marketSiteLR && !tile.improvement && !tile.isHomeBase;
  }
  return false;
}

// Null covers an owner without tiles as well as an empty list, so a caller given a pointer has at
// least one coordinate. It is the live list, which a later write may change.
const std::vector<HexCoordinate>* OwnerIndexedTileMap::featureCoordinatesOf(const std::string& ownerID,
                                                                           OwnedFeature feature) const {
  const Owned* owned = ownedBy(ownerID);
  if (!owned) return nullptr;
  const std::vector<HexCoordinate>& list = owned->features[static_cast<std::size_t>(feature)];
  return list.empty() ? nullptr : &list;
}

// As with features, the answer may depend only on the tile itself. Ownership is not looked at
// here; the callers count a source only on an owned tile.
bool OwnerIndexedTileMap::holdsUpkeepSource(const HexTile& tile, UpkeepSource source) {
  switch (source) {
    case UpkeepSource::spring:
      return tile.improvement == RegionalImprovement::spring;
    case UpkeepSource::medic:
      return tile.combatUnit && tile.combatUnit->type == CombatUnitType::medic;
    case UpkeepSource::siphon:
      return tile.combatUnit && tile.combatUnit->type == CombatUnitType::siphon;
  }
  return false;
}

// Sorts the neighbours into three cases: one not stored makes the edge a border and open, one
// without an owner makes it a border, and another owner's makes it a border and contested. The
// flags add up, so a tile beside both a gap and a rival has all three set.
OwnerIndexedTileMap::Edge OwnerIndexedTileMap::edgeOf(const TileMap& map, HexCoordinate coordinate,
                                                      const std::string& owner) {
  Edge edge;
  for (const HexTile* neighbour : map.findNeighbors(coordinate)) {
    if (!neighbour) {
      edge.border = edge.open = true;
      continue;
    }
    const std::string* neighbourOwner = indexedOwnerOf(*neighbour);
    if (!neighbourOwner) {
      edge.border = true;
    } else if (*neighbourOwner != owner) {
      edge.border = edge.contested = true;
    }
  }
  return edge;
}

// Recomputes the three border lists for one tile from the stored map, so the map must already hold
// the new state. A coordinate without a tile or without an owner is passed over, which lets
// reindex call this on all neighbours unchecked.
void OwnerIndexedTileMap::refreshEdge(HexCoordinate coordinate) {
  const HexTile* tile = map_.find(coordinate);
  const std::string* owner = tile ? indexedOwnerOf(*tile) : nullptr;
  if (!owner) return;
  // An owner of a stored tile has a slot.
  const std::uint32_t slot = *findSlot(*owner);
  // Runs even when the flags below turn out unchanged.
  touchTerritory(slot, coordinate);
  Owned& owned = indexes_.owners[slot];
  const Edge edge = edgeOf(map_, coordinate, *owner);
  setMember(owned.border, coordinate, edge.border);
  setMember(owned.openBorder, coordinate, edge.open);
  setMember(owned.contested, coordinate, edge.contested);
}

void OwnerIndexedTileMap::set(HexTile tile) {
  const HexCoordinate coordinate = tile.coordinate();
  ++version_;
  std::optional<Indexed> before;
  // Taken as a copy, not a pointer, because the store on the next line replaces the tile it
  // describes.
  if (const HexTile* stored = map_.find(coordinate)) before = indexed(*stored);
  map_.set(std::move(tile));
  // The tile is looked up again since the argument has been moved from.
  reindex(coordinate, before ? &*before : nullptr, *map_.find(coordinate));
}

// The logs are not copied; the copy starts its positions where the other's logs end. If the other
// starts at 100 and holds 20 writes, the copy starts at 120, so a reader with an older position is
// told to start over instead of being given a wrong range.
OwnerIndexedTileMap::OwnerIndexedTileMap(const OwnerIndexedTileMap& other)
    : map_(other.map_),
      indexes_(other.indexes_),
      version_(other.version_),
      rebuilds_(other.rebuilds_),
      territoryClock_(other.territoryClock_),
      unshieldedChangesStart_(other.unshieldedChangesStart_ + other.unshieldedChanges_.size()),
      writeLogStart_(other.writeLogStart_ + other.writeLog_.size()) {
  forgetTerritories();
}

void OwnerIndexedTileMap::replace(TileMap map) {
  ++version_;
  // Shared storage means the same tiles, so the indexes already fit; only the version moves.
  if (map.sharesStorageWith(map_)) return;
  // Built while `map` still holds its tiles, before it is moved into place.
  indexes_ = buildIndexes(map);
  map_ = std::move(map);
  forgetTerritories();
}

void OwnerIndexedTileMap::clear() {
  ++version_;
  map_.clear();
  // The slot numbers go with the indexes, so whatever is recorded by slot no longer fits any
  // owner.
  indexes_ = Indexes{};
  forgetTerritories();
}

// A count by slot has a meaning only between two rebuilds, so the mark carries the rebuild number
// too. An owner without a slot, or with no count yet, reads as 0.
OwnerIndexedTileMap::TerritoryMark OwnerIndexedTileMap::territoryMark(const std::string& ownerID) const {
  const std::optional<std::uint32_t> slot = findSlot(ownerID);
  return {rebuilds_, slot && *slot < territoryChanges_.size() ? territoryChanges_[*slot] : 0};
}

// Hands the list over and leaves an empty one, so the next call returns only what changed after
// this one and the list serves a single reader. An owner without a list gets the same answer as
// one without changes.
OwnerIndexedTileMap::HandChanges OwnerIndexedTileMap::takeHandChanges(const std::string& ownerID) {
  const std::optional<std::uint32_t> slot = findSlot(ownerID);
  if (!slot || *slot >= handChanges_.size()) return {};
  return std::exchange(handChanges_[*slot], HandChanges{});
}

OwnerIndexedTileMap::HandChanges OwnerIndexedTileMap::takeTerritoryTouches(const std::string& ownerID) {
  const std::optional<std::uint32_t> slot = findSlot(ownerID);
  if (!slot || *slot >= territoryTouches_.size()) return {};
  return std::exchange(territoryTouches_[*slot], HandChanges{});
}

// Slots outlive their owners' tiles, so these lists would otherwise be kept for owners that hold
// nothing.
void OwnerIndexedTileMap::dropHandChangesOfOwnersWithoutTiles() {
  for (std::size_t slot = 0; slot < handChanges_.size(); ++slot) {
    if (indexes_.owners[slot].coordinates.empty()) handChanges_[slot] = HandChanges{};
  }
  for (std::size_t slot = 0; slot < territoryTouches_.size(); ++slot) {
    if (indexes_.owners[slot].coordinates.empty()) territoryTouches_[slot] = HandChanges{};
  }
}

// Once full, a list is emptied and marked incomplete, and further coordinates are ignored until it
// is taken or dropped. A reader that gets an incomplete list has to look at all the owner's tiles.
void OwnerIndexedTileMap::noteChange(std::vector<HandChanges>& lists, std::uint32_t slot, HexCoordinate coordinate) {
  if (slot >= lists.size()) lists.resize(slot + 1);
  HandChanges& changes = lists[slot];
  if (!changes.complete) return;
  if (changes.coordinates.size() >= maxHandChanges) {
    changes.coordinates = {};
    changes.complete = false;
    return;
  }
  changes.coordinates.push_back(coordinate);
}

void OwnerIndexedTileMap::noteWrite(HexCoordinate coordinate) {
  // Dropping the older half at once, not one entry per write, keeps the cost of moving the rest
  // low on average. The start advances by the same number, so positions given out earlier keep
  // their meaning: with a cap of 8, the ninth write drops 4 and the log then starts at position 4.
  if (writeLog_.size() >= maxWriteLog) {
    const std::size_t dropped = writeLog_.size() / 2;
    writeLog_.erase(writeLog_.begin(), writeLog_.begin() + static_cast<std::ptrdiff_t>(dropped));
    writeLogStart_ += dropped;
  }
  writeLog_.push_back(coordinate);
}

// No result means the position is older than what the log still holds, or past its end, and the
// reader must start over. With the log starting at 4 and holding 5 writes, position 6 skips 2 and
// returns 3. The result points into the log and is good only until the next write.
std::optional<OwnerIndexedTileMap::Writes> OwnerIndexedTileMap::writtenSince(std::uint64_t position) const {
  if (position < writeLogStart_ || position > writePosition()) return std::nullopt;
  const auto from = static_cast<std::size_t>(position - writeLogStart_);
  return Writes{writeLog_.data() + from, writeLog_.size() - from};
}

void OwnerIndexedTileMap::noteUnshieldedChange(HexCoordinate coordinate) {
  if (unshieldedChanges_.size() >= maxHandChanges) {
    // Readers more than half a list behind start over.
    const auto half = static_cast<std::ptrdiff_t>(maxHandChanges / 2);
    unshieldedChanges_.erase(unshieldedChanges_.begin(), unshieldedChanges_.begin() + half);
    unshieldedChangesStart_ += static_cast<std::uint64_t>(half);
  }
  unshieldedChanges_.push_back(coordinate);
}

// A mark from before a rebuild is refused whatever its position, because a rebuild replaces the
// index without logging its coordinates one by one. The span views the live list, so it must be
// read before the next change.
std::optional<std::span<const HexCoordinate>> OwnerIndexedTileMap::unshieldedChangesSince(UnshieldedMark mark) const {
  const UnshieldedMark now = unshieldedMark();
  if (mark.rebuild != now.rebuild || mark.position < unshieldedChangesStart_ || mark.position > now.position) {
    return std::nullopt;
  }
  return std::span<const HexCoordinate>(unshieldedChanges_).subspan(mark.position - unshieldedChangesStart_);
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::coordinatesOwnedBy(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return owned ? &owned->coordinates : nullptr;
}

// Null stands both for an owner without tiles and for an empty list; the list getters below do the
// same.
const std::vector<HexCoordinate>* OwnerIndexedTileMap::borderCoordinatesOf(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return !owned || owned->border.empty() ? nullptr : &owned->border;
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::openBorderCoordinatesOf(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return !owned || owned->openBorder.empty() ? nullptr : &owned->openBorder;
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::contestedBorderCoordinatesOf(
    const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return !owned || owned->contested.empty() ? nullptr : &owned->contested;
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::homeBaseCoordinatesOf(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return !owned || owned->homeBases.empty() ? nullptr : &owned->homeBases;
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::weakCoordinatesOf(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return !owned || owned->weak.empty() ? nullptr : &owned->weak;
}

const std::vector<HexCoordinate>* OwnerIndexedTileMap::lowDefenseCoordinatesOf(const std::string& ownerID) {
  const std::optional<std::uint32_t> slot = findSlot(ownerID);
  if (!slot) return nullptr;
  Owned& owned = indexes_.owners[*slot];
  // Returning here keeps a record without tiles from gaining a list: such a record has to equal a
  // fresh one, as indexMatchesFullScan demands.
  if (owned.coordinates.empty()) return nullptr;
  // Built on the first ask and kept up by reindex from then on. Filtering the sorted coordinates
  // leaves the result sorted, as setMember needs.
  if (!owned.lowDefense) {
    std::vector<HexCoordinate>& list = owned.lowDefense.emplace();
    for (const HexCoordinate c : owned.coordinates) {
      if (hasLowDefense(*map_.find(c))) list.push_back(c);
    }
  }
  return owned.lowDefense->empty() ? nullptr : &*owned.lowDefense;
}

std::int64_t OwnerIndexedTileMap::ownedLRSum(const std::string& ownerID) const {
  const Owned* owned = ownedBy(ownerID);
  return owned ? owned->lrSum : 0;
}

// Rebuilds everything from the stored tiles and compares, so it costs a full pass over the world.
// An index added to reindex or buildIndexes should be compared here as well.
bool OwnerIndexedTileMap::indexMatchesFullScan() const {
  const Indexes scanned = buildIndexes(map_);
  if (indexes_.besieged != scanned.besieged || indexes_.shielded != scanned.shielded ||
      indexes_.sources != scanned.sources) {
    return false;
  }
  // Slot numbers depend on the order owners appeared in; compare by owner.
  const auto recordsByOwner = [](const Indexes& indexes) {
    std::map<std::string, const Owned*> out;
    for (std::size_t slot = 0; slot < indexes.owners.size(); ++slot) {
      if (!indexes.owners[slot].coordinates.empty()) out.emplace(indexes.ownerIDs[slot], &indexes.owners[slot]);
    }
    return out;
  };
  const auto ours = recordsByOwner(indexes_);
  const auto theirs = recordsByOwner(scanned);
  // A low-defence list kept since its first ask holds what a filter of the
  // owner's tiles finds; a rebuild has none.
  const auto matches = [this](const Owned& kept, const Owned& rebuilt) {
    if (kept.lowDefense) {
      std::vector<HexCoordinate> filtered;
      std::copy_if(kept.coordinates.begin(), kept.coordinates.end(), std::back_inserter(filtered),
                   [this](HexCoordinate c) { return hasLowDefense(*map_.find(c)); });
      if (*kept.lowDefense != filtered) return false;
    }
    // The list kept on request was compared above and is taken out of a copy, so the rest can be
    // compared as a whole.
    Owned withoutAsked = kept;
    withoutAsked.lowDefense.reset();
    return withoutAsked == rebuilt;
  };
  // With both ends given, a differing number of owners fails the comparison too.
  if (!std::equal(ours.begin(), ours.end(), theirs.begin(), theirs.end(), [&](const auto& a, const auto& b) {
        return a.first == b.first && matches(*a.second, *b.second);
      })) {
    return false;
  }
  // A record left without tiles keeps nothing.
  for (const Owned& owned : indexes_.owners) {
    if (owned.coordinates.empty() && !(owned == Owned{})) return false;
  }
  const auto byOwner = [](const Indexes& indexes) {
    std::vector<std::pair<HexCoordinate, std::string>> out;
    // Tags are slot numbers, so they are turned into owner ids before comparing. Entries come
    // sorted by coordinate, which lines the two lists up.
    for (const auto& [c, slot] : indexes.unshielded.entries()) out.emplace_back(c, indexes.ownerIDs[slot]);
    return out;
  };
  return byOwner(indexes_) == byOwner(scanned);
}

// Reads the stored tile, not the index. The slot returned is the tag under which reindex files
// that coordinate among the unshielded ones.
std::optional<std::uint32_t> OwnerIndexedTileMap::unshieldedSlotAt(HexCoordinate coordinate) const {
  const HexTile* tile = map_.find(coordinate);
  const std::string* owner = tile && isUnshielded(*tile) ? indexedOwnerOf(*tile) : nullptr;
  if (!owner) return std::nullopt;
  return findSlot(*owner);
}

// Looks up only; slotOf is the one that hands out new slots.
std::optional<std::uint32_t> OwnerIndexedTileMap::findSlot(const std::string& ownerID) const {
  const std::uint32_t* slot = indexes_.slots.find(ownerID);
  return slot ? std::optional<std::uint32_t>(*slot) : std::nullopt;
}

// An owner who has lost every tile still has a slot, but is treated here like one never seen.
const OwnerIndexedTileMap::Owned* OwnerIndexedTileMap::ownedBy(const std::string& ownerID) const {
  const std::optional<std::uint32_t> slot = findSlot(ownerID);
  if (!slot) return nullptr;
  const Owned& owned = indexes_.owners[*slot];
  return owned.coordinates.empty() ? nullptr : &owned;
}

// The number is the position in both the ids and the records, so the two must grow together and
// nothing may be removed from either.
std::uint32_t OwnerIndexedTileMap::slotOf(const std::string& owner, Indexes& into) {
  const auto [slot, inserted] = into.slots.try_emplace(owner, static_cast<std::uint32_t>(into.ownerIDs.size()));
  if (inserted) {
    into.ownerIDs.push_back(owner);
    into.owners.emplace_back();
  }
  return *slot;
}

// One pass appends to the lists in map order and sorts them at the end, which is cheaper than a
// sorted insert for each tile. The low-defence lists stay unset until someone asks.
OwnerIndexedTileMap::Indexes OwnerIndexedTileMap::buildIndexes(const TileMap& map) {
  Indexes out;
  Owned* last = nullptr;
  const std::string* lastOwner = nullptr;
  std::uint32_t lastSlot = 0;
  for (const HexTile& tile : map) {
    // Siege and shield are recorded before the owner is looked at, so tiles without an owner are
    // included. The end is a hint that makes inserts cheap when coordinates come in ascending
    // order.
    if (tile.isUnderSiege) out.besieged.insert(out.besieged.end(), tile.coordinate());
    if (tile.starterShieldTurns > 0) out.shielded.insert(out.shielded.end(), tile.coordinate());
    const std::string* owner = indexedOwnerOf(tile);
    if (!owner) continue;
    // Neighbouring tiles mostly share an owner; skip the hash when they do.
    if (!lastOwner || *lastOwner != *owner) {
      lastSlot = slotOf(*owner, out);
      last = &out.owners[lastSlot];
      lastOwner = owner;
    }
    const HexCoordinate c = tile.coordinate();
    last->coordinates.push_back(c);
    last->lrSum += tile.lr;
    if (tile.isHomeBase) last->homeBases.push_back(c);
    // The limit itself counts as weak, here and in reindex.
    if (tile.lr <= weakTileLR) last->weak.push_back(c);
    for (std::size_t kind = 0; kind < ownedFeatureKinds; ++kind) {
      if (holdsFeature(tile, static_cast<OwnedFeature>(kind))) last->features[kind].push_back(c);
    }
    const Edge edge = edgeOf(map, c, *owner);
    if (edge.border) last->border.push_back(c);
    if (edge.open) last->openBorder.push_back(c);
    if (edge.contested) last->contested.push_back(c);
    if (isUnshielded(tile)) out.unshielded.insert(c, lastSlot);
    for (std::size_t kind = 0; kind < upkeepSourceKinds; ++kind) {
      if (holdsUpkeepSource(tile, static_cast<UpkeepSource>(kind))) out.sources[kind].insert(c);
    }
  }
  // Needed before the first write, since setMember searches these lists as sorted ones.
  for (Owned& owned : out.owners) {
    std::sort(owned.coordinates.begin(), owned.coordinates.end());
    std::sort(owned.border.begin(), owned.border.end());
    std::sort(owned.openBorder.begin(), owned.openBorder.end());
    std::sort(owned.contested.begin(), owned.contested.end());
    std::sort(owned.homeBases.begin(), owned.homeBases.end());
    std::sort(owned.weak.begin(), owned.weak.end());
    for (std::vector<HexCoordinate>& list : owned.features) std::sort(list.begin(), list.end());
    // The lists grew by doubling; on a large world the slack would be a
    // quarter of them on average, kept for the whole run.
    for (std::vector<HexCoordinate>* list : {&owned.coordinates, &owned.border, &owned.openBorder, &owned.contested,
                                             &owned.homeBases, &owned.weak}) {
      list->shrink_to_fit();
    }
    for (std::vector<HexCoordinate>& list : owned.features) list.shrink_to_fit();
  }
  return out;
}

// Moves each index from the old tile to the new one, which must already be stored because the
// edges are read from the map. `before` is null when no tile was stored there; an owner in `from`
// implies that it is not.
void OwnerIndexedTileMap::reindex(HexCoordinate coordinate, const Indexed* before, const HexTile& after) {
  noteWrite(coordinate);
  // Slots: the id is compared once, with the previous owner's.
  const std::optional<std::uint32_t> from = before ? before->owner : std::nullopt;
  std::optional<std::uint32_t> to;
  if (const std::string* toID = indexedOwnerOf(after)) {
    // Comparing the id avoids a hash lookup in the common case of an unchanged owner. Otherwise
    // slotOf may add a slot, which is why the records are referenced only after this.
    to = from && indexes_.ownerIDs[*from] == *toID ? *from : slotOf(*toID, indexes_);
  }
  // Also true when neither the old nor the new tile has an owner, as two empty slots compare
  // equal.
  const bool sameOwner = from == to;
  std::deque<Owned>& owners = indexes_.owners;

  if (from) {
    Owned& owned = owners[*from];
    if (sameOwner) {
      // Adds the difference: a tile going from 12 to 9 LR lowers the sum by 3.
      owned.lrSum += after.lr - before->lr;
      if (before->homeBase != after.isHomeBase) setMember(owned.homeBases, coordinate, after.isHomeBase);
      // The list is searched only when the limit is crossed, not on each change of LR.
      if ((before->lr <= weakTileLR) != (after.lr <= weakTileLR)) {
        setMember(owned.weak, coordinate, after.lr <= weakTileLR);
      }
      for (std::size_t kind = 0; kind < ownedFeatureKinds; ++kind) {
        const bool is = holdsFeature(after, static_cast<OwnedFeature>(kind));
        if (before->features[kind] != is) setMember(owned.features[kind], coordinate, is);
      }
      if (before->lowDefense != hasLowDefense(after)) {
        setAskedMember(owned.lowDefense, coordinate, hasLowDefense(after));
      }
    } else {
      // The sum follows the list: the old LR is taken off only if the tile was in it.
      if (setMember(owned.coordinates, coordinate, false)) owned.lrSum -= before->lr;
      setMember(owned.border, coordinate, false);
      setMember(owned.openBorder, coordinate, false);
      setMember(owned.contested, coordinate, false);
      setMember(owned.homeBases, coordinate, false);
      setMember(owned.weak, coordinate, false);
      for (std::vector<HexCoordinate>& list : owned.features) setMember(list, coordinate, false);
      setAskedMember(owned.lowDefense, coordinate, false);
      // With the last tile gone the record goes back to its initial state, asked-for list
      // included, while the slot stays for the owner's return.
      if (owned.coordinates.empty()) owned = Owned{};
    }
  }
  // The border lists are not filled here; refreshEdge does that below, once for this tile and once
  // for each neighbour.
  if (to && !sameOwner) {
    Owned& owned = owners[*to];
    if (setMember(owned.coordinates, coordinate, true)) owned.lrSum += after.lr;
    setMember(owned.homeBases, coordinate, after.isHomeBase);
    setMember(owned.weak, coordinate, after.lr <= weakTileLR);
    for (std::size_t kind = 0; kind < ownedFeatureKinds; ++kind) {
      setMember(owned.features[kind], coordinate, holdsFeature(after, static_cast<OwnedFeature>(kind)));
    }
    setAskedMember(owned.lowDefense, coordinate, hasLowDefense(after));
  }
  if (!sameOwner) {
    // The loser and the winner are both told. A tile that had no owner before gives only the
    // winner a note.
    if (from) noteHandChange(*from, coordinate);
    if (to) noteHandChange(*to, coordinate);
  }
  // A change of hands changes the border of the tile and of its neighbours;
  // a tile stored where none was closes its neighbours' open border.
  if (!sameOwner || !before) {
    // refreshEdge touches the territory of the new owner only, so the previous one has to be
    // touched here.
    if (from) touchTerritory(*from, coordinate);
    refreshEdge(coordinate);
    for (const HexCoordinate n : coordinate.neighbors()) refreshEdge(n);
  }

  for (std::size_t kind = 0; kind < upkeepSourceKinds; ++kind) {
    // Testing `from` first also guards the pointer, which may be null. A source counts only while
    // the tile has an owner, so losing the owner removes it even if the spring or unit remains.
    const bool was = from && before->sources[kind];
    const bool is = to && holdsUpkeepSource(after, static_cast<UpkeepSource>(kind));
    if (was == is) continue;
    if (is) {
      indexes_.sources[kind].insert(coordinate);
    } else {
      indexes_.sources[kind].erase(coordinate);
    }
  }

  const bool wasTarget = from && before->unshielded;
  const bool isTarget = to && isUnshielded(after);
  // A tile that changes hands but stays unshielded passes through both lines: the index stores the
  // owner as the tag and takes a coordinate only when it is absent, so the erase must come first.
  if (wasTarget && (!isTarget || !sameOwner)) indexes_.unshielded.erase(coordinate);
  if (isTarget && (!wasTarget || !sameOwner)) indexes_.unshielded.insert(coordinate, *to);
  // Noted when a tile enters, leaves or changes owner within the unshielded set; a change of LR
  // alone adds nothing to the log.
  if ((wasTarget || isTarget) && (wasTarget != isTarget || !sameOwner)) noteUnshieldedChange(coordinate);

  // Compared without regard to the owner, unlike the unshielded index, so shielded tiles without
  // an owner are kept as well.
  if (const bool shielded = after.starterShieldTurns > 0; shielded != (before && before->shielded)) {
    if (shielded) {
      indexes_.shielded.insert(coordinate);
    } else {
      indexes_.shielded.erase(coordinate);
    }
  }

  // Set from the new state without comparing, since adding or removing twice has no effect. The
  // test for an empty set saves the search while nothing is besieged.
  if (after.isUnderSiege) {
    indexes_.besieged.insert(coordinate);
  } else if (!indexes_.besieged.empty()) {
    indexes_.besieged.erase(coordinate);
  }
}

}  // namespace tilora
