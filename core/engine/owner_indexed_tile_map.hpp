#pragma once
// The engine's tile map together with indexes kept in step with every write:
// from owner id to the coordinates that owner holds and the sum of their LR,
// so "the tiles of one player" costs about that player's own tile count and
// "a player's tile power" costs nothing, instead of a scan of the world; the
// sets of besieged and of starter-shielded coordinates, so "is any tile
// under siege" and the shields' countdown need no scan either; the owned
// tiles without a starter shield by place, so "how far is the nearest tile
// of these owners that can be attacked" looks only near the question; and
// per owner its border tiles, home bases, weak tiles, market sites, (once
// asked) low-defence tiles, and the owned springs, medics and siphons, so
// the turn's scans, fortification and upkeep visit only the tiles that can
// act. Per owner it also lists the tiles that changed hands since the list
// was last taken, once for every reader the coordinates whose unshielded
// entry changed, and a log of every coordinate written, for searches that
// repair what they found instead of starting over.
//
// Every write goes through this class, which keeps the indexes in step; they
// are derived data and are rebuilt whenever a whole map is installed.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/id_table.hpp"
#include "core/engine/nearest_tile_index.hpp"
#include "core/engine/tile_map.hpp"

namespace tilora {

// The stored tiles of one owner read in place, in q-then-r order; valid
// until the next write to the map.
class OwnedTileView {
 public:
  class iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = HexTile;
    using difference_type = std::ptrdiff_t;
    using pointer = const HexTile*;
    using reference = const HexTile&;

    iterator() = default;
    iterator(const TileMap* map, const HexCoordinate* at) : map_(map), at_(at) {}
    reference operator*() const { return *map_->find(*at_); }
    pointer operator->() const { return map_->find(*at_); }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator copy = *this;
      ++at_;
      return copy;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const TileMap* map_ = nullptr;
    const HexCoordinate* at_ = nullptr;
  };

  OwnedTileView() = default;
  OwnedTileView(const TileMap& map, const std::vector<HexCoordinate>* coordinates)
      : map_(&map), coordinates_(coordinates) {}

  iterator begin() const { return coordinates_ ? iterator(map_, coordinates_->data()) : iterator(); }
  iterator end() const {
    return coordinates_ ? iterator(map_, coordinates_->data() + coordinates_->size()) : iterator();
  }
  std::size_t size() const { return coordinates_ ? coordinates_->size() : 0; }
  bool empty() const { return size() == 0; }

 private:
  const TileMap* map_ = nullptr;
  const std::vector<HexCoordinate>* coordinates_ = nullptr;
};

class OwnerIndexedTileMap {
 public:
  OwnerIndexedTileMap() = default;
  // A copy shares the tiles until written and keeps the indexes, but none of
  // the journals: they can be as long as the map's recent writes, and a
  // reader of the copy starts over, as after a rebuild.
  OwnerIndexedTileMap(const OwnerIndexedTileMap& other);
  OwnerIndexedTileMap& operator=(const OwnerIndexedTileMap&) = delete;
  OwnerIndexedTileMap(OwnerIndexedTileMap&&) = default;
  OwnerIndexedTileMap& operator=(OwnerIndexedTileMap&&) = default;

  const TileMap& map() const { return map_; }
  const HexTile* find(HexCoordinate coordinate) const { return map_.find(coordinate); }

  // Stores the tile under its coordinate, replacing any tile there.
  void set(HexTile tile);

  // Runs `change` on the stored tile of `coordinate` and re-indexes it, also
  // when `change` throws. The tile must be stored.
  template <class F>
  decltype(auto) modify(HexCoordinate coordinate, F&& change) {
    HexTile* tile = map_.findMutable(coordinate);
    ++version_;
    const Indexed before = indexed(*tile);
    struct Reindex {
      OwnerIndexedTileMap& self;
      const Indexed& before;
      HexTile* tile;
      ~Reindex() { self.reindex(tile->coordinate(), &before, *tile); }
    } reindex{*this, before, tile};
    return std::forward<F>(change)(*tile);
  }

  // Installs a whole map and rebuilds the indexes (nothing to rebuild when
  // the map shares its storage with the current one).
  void replace(TileMap map);
  void clear();

  // The coordinates owned by the id, in q-then-r order; null when none.
  const std::vector<HexCoordinate>* coordinatesOwnedBy(const std::string& ownerID) const;
  // The id's tiles with a neighbour it does not hold (wild, someone
  // else's or not stored), in q-then-r order; null when none. Every other
  // tile of the id has all six neighbours stored and held by the id.
  const std::vector<HexCoordinate>* borderCoordinatesOf(const std::string& ownerID) const;
  // The id's tiles with a neighbour coordinate that holds no stored tile, in
  // q-then-r order; null when none.
  const std::vector<HexCoordinate>* openBorderCoordinatesOf(const std::string& ownerID) const;
  // The id's tiles with a neighbour held by another owner, in q-then-r
  // order; null when none.
  const std::vector<HexCoordinate>* contestedBorderCoordinatesOf(const std::string& ownerID) const;
  // The id's home-base tiles in q-then-r order; null when none.
  const std::vector<HexCoordinate>* homeBaseCoordinatesOf(const std::string& ownerID) const;
  // The id's tiles holding at most `weakTileLR` LR, the ones a top-up
  // reaches, in q-then-r order; null when none.
  static constexpr std::int64_t weakTileLR = 1;
  const std::vector<HexCoordinate>* weakCoordinatesOf(const std::string& ownerID) const;
  // Per owner, in q-then-r order: its tiles holding a premium resource
  // node; its vault tiles (a market, or a home base with a town hall),
  // besieged or not; and its tiles whose yield may differ from a plain
  // tile's (besieged, home bases, markets, landmarks). The income and
  // reserve read-outs visit only those. The quest measures read its tiles
  // with an improvement, with a structure of tier 2 or more, and with a
  // frontline unit (siphon, beam, artillery). A hermit counts its markets
  // among the improved tiles and builds the next one on a tile holding at
  // least `marketSiteLR` LR without an improvement, off the home bases.
  enum class OwnedFeature {
    premiumResource,
    vault,
    unusualYield,
    improvement,
    developedStructure,
    frontlineUnit,
    marketSite
  };
  static constexpr std::int64_t marketSiteLR = 6;
  static bool holdsFeature(const HexTile& tile, OwnedFeature feature);
  // Null when the id holds no such tile.
  const std::vector<HexCoordinate>* featureCoordinatesOf(const std::string& ownerID, OwnedFeature feature) const;
  // The owned tiles holding a spring, a medic or a siphon (besieged or not).
  enum class UpkeepSource { spring, medic, siphon };
  static bool holdsUpkeepSource(const HexTile& tile, UpkeepSource source);
  const std::set<HexCoordinate>& upkeepSourceCoordinates(UpkeepSource source) const {
    return indexes_.sources[static_cast<std::size_t>(source)];
  }
  // The id's tiles with a defence of at most `lowDefenseLevel`, the ones a
  // hermit raises, in q-then-r order; null when none. Nearly every tile of
  // the others is one, and only hermits ask: the list is kept from an id's
  // first ask on (which reads its tiles) until the id holds no tile or a
  // whole map is installed or cleared, so the others' writes never pay
  // for it.
  static constexpr std::int64_t lowDefenseLevel = 1;
  const std::vector<HexCoordinate>* lowDefenseCoordinatesOf(const std::string& ownerID);
  // The tiles owned by the id, in q-then-r order, without copying them.
  OwnedTileView tilesOwnedBy(const std::string& ownerID) const {
    return OwnedTileView(map_, coordinatesOwnedBy(ownerID));
  }
  // The sum of the LR of the tiles the id owns; 0 when none.
  std::int64_t ownedLRSum(const std::string& ownerID) const;
  // Calls `visit(ownerID, coordinates)` once for every id that owns at least
  // one tile, in no particular order.
  template <class F>
  void forEachOwner(F&& visit) const {
    for (std::size_t number = 0; number < indexes_.owners.size(); ++number) {
      const Owned& owned = indexes_.owners[number];
      if (!owned.coordinates.empty()) visit(indexes_.ownerIDs[number], owned.coordinates);
    }
  }

  // The coordinates of the stored tiles that are under siege.
  const std::set<HexCoordinate>& besiegedCoordinates() const { return indexes_.besieged; }
  // The coordinates of the stored tiles under a starter shield
  // (`starterShieldTurns > 0`), owned or not: the turn counts them down
  // without a pass over the map.
  const std::set<HexCoordinate>& shieldedCoordinates() const { return indexes_.shielded; }

  // Owner ids are interned: each is numbered the first time it holds a
  // tile, and the indexes and the nearest-tile query compare and key by
  // that small number (a slot) rather than by the id. The numbers hold
  // until the next rebuild; those of owners without tiles stay, unused.
  std::size_t ownerSlotCount() const { return indexes_.ownerIDs.size(); }
  const std::string& ownerOfSlot(std::size_t slot) const { return indexes_.ownerIDs[slot]; }
  // The id's slot; none when it never held a tile since the last rebuild.
  std::optional<std::uint32_t> findSlot(const std::string& ownerID) const;
  // The hex distance from `from` to the nearest owned tile without a starter
  // shield (`starterShieldTurns <= 0`) whose owner's slot is set in
  // `acceptedSlots`; `NearestTileIndex::none` when there is none. With
  // `within`, exact only up to that distance: beyond, some value above it.
  std::int64_t nearestUnshieldedDistance(HexCoordinate from, const std::vector<char>& acceptedSlots,
                                         std::int64_t within = NearestTileIndex::none) const {
    return indexes_.unshielded.nearestDistance(from, acceptedSlots, within);
  }
  // The same question asked from many places, for one set of accepted
  // slots; valid until the next write to the map.
  NearestTileIndex::Query unshieldedQuery(const std::vector<char>& acceptedSlots) const {
    return indexes_.unshielded.query(acceptedSlots);
  }
  // The slot of the owner of the stored tile there when it is owned and
  // without a starter shield.
  std::optional<std::uint32_t> unshieldedSlotAt(HexCoordinate coordinate) const;
  // How many owned tiles without a starter shield the accepted owners hold.
  std::size_t unshieldedCount(const std::vector<char>& acceptedSlots) const {
    return indexes_.unshielded.acceptedCount(acceptedSlots);
  }
  // How many owned tiles without a starter shield the slot's owner holds.
  std::size_t unshieldedCountOf(std::size_t slot) const {
    return indexes_.unshielded.countOf(static_cast<std::uint32_t>(slot));
  }

  // Whether the indexes equal those rebuilt from a full scan of the map.
  bool indexMatchesFullScan() const;

  // A mark of an owner's territory: it moves on whenever a tile of the
  // owner, or a tile next to one, changes hands or is first stored, and
  // when a whole map is installed or cleared. An unchanged mark means the
  // owner's tiles and the owners around them are as they were; searches over
  // a territory keep their answer under it.
  struct TerritoryMark {
    std::uint64_t rebuild = 0;
    std::uint64_t change = 0;
    bool operator==(const TerritoryMark&) const = default;
  };
  TerritoryMark territoryMark(const std::string& ownerID) const;

  // The coordinates that came into or left the id's hands since the id's
  // last take, in the order they did (repeats kept), and the list restarts.
  // Not `complete` when the list grew past its cap and was dropped; a whole
  // map installed or cleared drops every list, which the territory mark's
  // rebuild count tells.
  struct HandChanges {
    std::vector<HexCoordinate> coordinates;
    bool complete = true;
  };
  HandChanges takeHandChanges(const std::string& ownerID);
  // The same for every move of the id's territory mark after a tile event:
  // the id's own tile beside the tile that changed hands or was first
  // stored, or the tile it lost. A search kept in parts redoes only the
  // parts these tiles lie in.
  HandChanges takeTerritoryTouches(const std::string& ownerID);
  // Drops the lists (hands and touches) of ids that hold no tile.
  void dropHandChangesOfOwnersWithoutTiles();

  // The same journal kept once for every reader of the unshielded tiles:
  // the coordinates that went into or out of them, or changed owner while
  // in, in the order they did (repeats kept). A reader keeps the mark it
  // last read up to and asks what changed since; null when that is no
  // longer known (a whole map installed or cleared since, or the list
  // dropped its oldest half at the cap since), and the reader starts over.
  struct UnshieldedMark {
    std::uint64_t rebuild = 0;
    std::uint64_t position = 0;
    bool operator==(const UnshieldedMark&) const = default;
  };
  UnshieldedMark unshieldedMark() const {
    return {rebuilds_, unshieldedChangesStart_ + unshieldedChanges_.size()};
  }
  std::optional<std::span<const HexCoordinate>> unshieldedChangesSince(UnshieldedMark mark) const;

  // Moves on with every write (set, modify, replace, clear), so an unchanged
  // value means no tile was written since it was read.
  std::uint64_t version() const { return version_; }

  // The coordinates written (set or modified, changed or not) in the order
  // of the writes, for answers derived from the tiles that repair what the
  // writes touched instead of starting over. A reader keeps the position it
  // read up to; `writtenSince` answers null when the log no longer holds
  // everything from there (a whole map installed or cleared, or the oldest
  // half dropped past the cap): the reader starts over.
  std::uint64_t writePosition() const { return writeLogStart_ + writeLog_.size(); }
  struct Writes {
    const HexCoordinate* first = nullptr;
    std::size_t count = 0;
    const HexCoordinate* begin() const { return first; }
    const HexCoordinate* end() const { return first + count; }
  };
  std::optional<Writes> writtenSince(std::uint64_t position) const;

 private:
  static constexpr std::size_t upkeepSourceKinds = 3;
  static constexpr std::size_t ownedFeatureKinds = 7;
  // What the indexes read of one tile.
  struct Indexed {
    std::optional<std::uint32_t> owner;  // the owner's slot
    std::int64_t lr = 0;
    bool unshielded = false;
    bool shielded = false;  // any tile, owned or not
    bool homeBase = false;
    bool lowDefense = false;
    std::array<bool, upkeepSourceKinds> sources{};
    std::array<bool, ownedFeatureKinds> features{};
  };
  Indexed indexed(const HexTile& tile) const;

  struct Owned {
    // Sorted vectors rather than trees: rebuilding after a restore
    // allocates once per owner instead of once per tile.
    std::vector<HexCoordinate> coordinates;
    std::vector<HexCoordinate> border;
    std::vector<HexCoordinate> openBorder;
    std::vector<HexCoordinate> contested;
    std::vector<HexCoordinate> homeBases;
    std::vector<HexCoordinate> weak;
    std::array<std::vector<HexCoordinate>, ownedFeatureKinds> features;
    // Only once asked for; a rebuild leaves it out.
    std::optional<std::vector<HexCoordinate>> lowDefense;
    std::int64_t lrSum = 0;
    bool operator==(const Owned&) const = default;
  };
  struct Indexes {
    // By slot; an owner without tiles keeps an empty record. A deque, so
    // the lists handed out stay put as owners are numbered.
    std::deque<Owned> owners;
    std::set<HexCoordinate> besieged;
    std::set<HexCoordinate> shielded;
    std::array<std::set<HexCoordinate>, upkeepSourceKinds> sources;
    NearestTileIndex unshielded;
    std::vector<std::string> ownerIDs;  // by slot
    IDTable<std::uint32_t> slots;
  };
  static Indexes buildIndexes(const TileMap& map);
  // The owner's slot, numbering it first when it has none.
  static std::uint32_t slotOf(const std::string& owner, Indexes& into);
  // The owner's record; null when it holds no tile.
  const Owned* ownedBy(const std::string& ownerID) const;

  // Whether a neighbour is not held by `owner`, whether one is not stored,
  // and whether one is held by another owner.
  struct Edge {
    bool border = false;
    bool open = false;
    bool contested = false;
  };
  static Edge edgeOf(const TileMap& map, HexCoordinate coordinate, const std::string& owner);
  // Puts the stored tile of `coordinate`, if owned, in or out of its owner's
  // border, open-border and contested lists.
  void refreshEdge(HexCoordinate coordinate);
  // Brings the indexes from `before` (null: no tile was stored) to `after`.
  void reindex(HexCoordinate coordinate, const Indexed* before, const HexTile& after);
  void touchTerritory(std::uint32_t slot, HexCoordinate at) {
    if (slot >= territoryChanges_.size()) territoryChanges_.resize(slot + 1, 0);
    territoryChanges_[slot] = ++territoryClock_;
    noteChange(territoryTouches_, slot, at);
  }
  void forgetTerritories() {
    ++rebuilds_;
    territoryChanges_.clear();
    handChanges_.clear();
    territoryTouches_.clear();
    // One position is skipped, so no reader's position is still valid.
    writeLogStart_ += writeLog_.size() + 1;
    writeLog_.clear();
    unshieldedChangesStart_ += unshieldedChanges_.size();
    unshieldedChanges_.clear();
  }
  void noteHandChange(std::uint32_t slot, HexCoordinate coordinate) { noteChange(handChanges_, slot, coordinate); }
  static void noteChange(std::vector<HandChanges>& lists, std::uint32_t slot, HexCoordinate coordinate);
  void noteUnshieldedChange(HexCoordinate coordinate);
  // A list longer than this is dropped: its reader starts over instead.
  static constexpr std::size_t maxHandChanges = std::size_t{1} << 14;

  void noteWrite(HexCoordinate coordinate);
  static constexpr std::size_t maxWriteLog = std::size_t{1} << 16;

  TileMap map_;
  Indexes indexes_;
  std::uint64_t version_ = 0;
  std::uint64_t rebuilds_ = 0;
  std::uint64_t territoryClock_ = 0;
  // By slot.
  std::vector<std::uint64_t> territoryChanges_;
  std::vector<HandChanges> handChanges_;
  std::vector<HandChanges> territoryTouches_;
  // Position of the first kept entry among all ever noted.
  std::uint64_t unshieldedChangesStart_ = 0;
  std::vector<HexCoordinate> unshieldedChanges_;
  std::vector<HexCoordinate> writeLog_;
  std::uint64_t writeLogStart_ = 0;  // the position of the log's first entry
};

}  // namespace tilora
