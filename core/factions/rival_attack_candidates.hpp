#pragma once
// What the computer factions' attack searches found on their border, kept
// from one turn to the next: per faction, each border tile's strength, its
// neighbours held by someone else (in neighbour order) and its wild
// neighbours free of landmarks, and for every target scored its defence.
// The rivals' attack search reads it, and the raiders' attacks and march. Before a faction's search this drops what changed
// since that faction's last one: the kept tiles around every coordinate
// written since (the tile index's write log), and the defences of owners
// whose relations or karma changed. The search then reads only the tiles
// that changed, and decides as a walk over the whole border would.
//
// Derived data, never part of a snapshot: the engine drops it on a restore,
// and a write log that no longer reaches back to the last search (a whole
// map installed or cleared, or the log past its cap) starts it over.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/id_table.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_coordinate_table.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora {

class GameWorldEngine;
class OwnerIndexedTileMap;

class RivalAttackCandidates {
 public:
  // A neighbour of a border tile held by another owner. Its coordinate is
  // not kept: the border tile's and `neighbour` give it (`at`).
  struct Target {
    std::uint8_t neighbour = 0;  // its place in `neighbors()`
    bool shielded = false;       // a starter shield: raiders pass it by
    std::uint32_t owner = 0;     // `ownerNumber`
    HexCoordinate at(HexCoordinate from) const {
      const HexDirection& step = HexCoordinate::directions()[neighbour];
      return {from.q + step.dq, from.r + step.dr};
    }
  };
  // A border tile of the faction with its neighbours all stored; its
  // targets in neighbour order, kept by neighbour place (a tile has six
  // neighbours, each a target at most once). A large world keeps one per
  // border tile, so it holds only what the searches read again.
  struct Source {
    std::int64_t lr = 0;
    std::int64_t attackLevel = 0;
    std::int64_t attackScore = 0;  // `effectiveAttackScore` committing all but 1 LR
    std::array<std::uint32_t, 6> owners{};  // of the target at each neighbour place in `targets`
    std::uint8_t targets = 0;               // bit i: neighbour i is a target
    std::uint8_t shielded = 0;              // bit i: the target at neighbour i is shielded
    std::uint8_t claimable = 0;  // bit i: neighbour i is wild, without a landmark
    // The rival's search found nothing to attack from here while this equals
    // its quiet generation (see `startSearch`); 0: not found quiet.
    std::uint32_t quietMark = 0;

    void add(const Target& target) {
      const auto bit = static_cast<std::uint8_t>(1U << target.neighbour);
      owners[target.neighbour] = target.owner;
      targets |= bit;
      if (target.shielded) shielded |= bit;
    }
    Target target(std::size_t i) const {
      return {static_cast<std::uint8_t>(i), ((shielded >> i) & 1U) != 0, owners[i]};
    }
    // The targets in neighbour order.
    class Iterator {
     public:
      Iterator(const Source& source, unsigned rest) : source_(&source), rest_(rest) {}
      Target operator*() const { return source_->target(static_cast<std::size_t>(std::countr_zero(rest_))); }
      Iterator& operator++() {
        rest_ &= rest_ - 1;
        return *this;
      }
      bool operator==(std::default_sentinel_t) const { return rest_ == 0; }

     private:
      const Source* source_;
      unsigned rest_;  // the targets not yet visited
    };
    Iterator begin() const { return {*this, targets}; }
    std::default_sentinel_t end() const { return {}; }
  };
  static_assert(sizeof(Source) <= 56, "kept once per border tile of a large world");
  // A faction's kept border tiles, with a box around them all that grows as
  // they are kept (a repair skips the writes outside it).
  class Sources {
   public:
    using Map = HexCoordinateTable<Source>;
    const Map::value_type* find(HexCoordinate at) const { return map_.find(at); }
    Map::value_type* find(HexCoordinate at) { return map_.find(at); }
    const Map::value_type* end() const { return map_.end(); }
    bool empty() const { return map_.empty(); }
    void reserve(std::size_t count) { map_.reserve(count); }
    void emplace(HexCoordinate at, Source source) {
      if (map_.empty()) {
        low_ = at;
        high_ = at;
      } else {
        low_ = {std::min(low_.q, at.q), std::min(low_.r, at.r)};
        high_ = {std::max(high_.q, at.q), std::max(high_.r, at.r)};
      }
      map_.emplace(at, std::move(source));
    }

   private:
    friend class RivalAttackCandidates;
    Map map_;
    HexCoordinate low_;
    HexCoordinate high_;
  };
  // A target's effective defence, or its floor when that already beat the
  // attack it was asked for (`exact` false).
  struct Defense {
    std::int64_t value = 0;
    bool exact = false;
    std::uint32_t owner = 0;
  };
  using Defenses = HexCoordinateTable<Defense>;

  // Owner ids as small numbers, kept for the life of the record.
  std::uint32_t ownerNumber(const std::string& id);
  const std::string& ownerID(std::uint32_t number) const { return ownerIDs_[number]; }
  std::size_t ownerCount() const { return ownerIDs_.size(); }

  // Brings the kept defences and the faction's kept border tiles up to the
  // world as it is now, and returns the faction's.
  Sources& sourcesOf(const std::string& faction, const GameWorldEngine& engine, const OwnerIndexedTileMap& tiles);
  // The faction's kept border tiles alone brought up to the tiles, for a
  // search that reads no defence.
  Sources& repairedSourcesOf(const std::string& faction, const OwnerIndexedTileMap& tiles);
  // Valid after `sourcesOf` until the next tile write or change of
  // relations; the search adds what it scores.
  Defenses& defenses() { return defenses_; }
  // The defence of the stored, owned tile at `at` held by `owner` when it
  // is below `attack`, otherwise some value at least `attack`, through the
  // kept defences; a score stores the target's neighbours never seen, in
  // neighbour order, as the full walk's scoring does.
  std::int64_t defenseAgainst(GameWorldEngine& engine, HexCoordinate at, std::uint32_t owner, std::int64_t attack);

  // A rival's search skips a kept border tile it found nothing to attack
  // from until something that finding read changed: the tile or its
  // neighbours (the tile is dropped), a target's defence (its drop is
  // logged), or whether the rival is at war with a target's owner. After
  // `sourcesOf`, this unmarks what the changes since the faction's last
  // search broke and returns the at-war answers (by owner number: -1
  // unknown, 0 or 1) still standing, for the search to go on from;
  // `endSearch` keeps the answers it read before it moved anything.
  std::vector<signed char> startSearch(const std::string& faction, bool conqueror, const GameWorldEngine& engine);
  bool isQuiet(const Source& source) const { return source.quietMark == searching_->generation; }
  void markQuiet(Source& source) const { source.quietMark = searching_->generation; }
  void endSearch(std::vector<signed char> atWar) { searching_->atWar = std::move(atWar); }

  // The record of the faction's tile at `at` before its neighbours are
  // read; `note` then adds neighbour `i` and returns the target it made,
  // or nothing when the faction holds that tile or no one does.
  static Source startSource(const GameWorldEngine& engine, HexCoordinate at, const std::string& faction);
  std::optional<Target> note(Source& source, std::size_t i, const HexTile& neighbour, const std::string& faction);

 private:
  // What the defences read besides the tiles.
  struct Diplomacy {
    std::map<std::string, DiplomaticRelation> pairwise;
    std::map<std::string, DiplomaticRelation> local;
    std::vector<std::pair<std::string, std::int64_t>> karma;
    bool strategistBonus = false;
    std::uint64_t relationChanges = 0;  // the engine's count when the tables were copied
  };
  void catchUpDefenses(const GameWorldEngine& engine, const OwnerIndexedTileMap& tiles);
  void dropDefensesOfChangedOwners(const GameWorldEngine& engine);

  std::vector<std::string> ownerIDs_;
  IDTable<std::uint32_t> ownerNumbers_;
  std::optional<std::uint32_t> lastNoted_;  // neighbouring tiles mostly repeat an owner
  struct FactionSources {
    std::uint64_t position = 0;  // in the tile index's write log
    Sources sources;
    // What the quiet marks were made under; a new generation unmarks all.
    std::uint32_t generation = 0;
    bool conqueror = false;
    std::uint64_t relationChanges = 0;  // the engine's count at the last search's start
    std::vector<signed char> atWar;
    std::uint64_t droppedPosition = 0;  // in `droppedDefenses_`
    std::uint64_t defenseResets = 0;
  };
  std::map<std::string, FactionSources> factions_;
  FactionSources* searching_ = nullptr;
  // The coordinates whose kept defence was dropped, in order, and how many
  // times all were dropped at once.
  void noteDroppedDefense(HexCoordinate at);
  void noteDefensesCleared();
  static constexpr std::size_t maxDroppedDefenses = std::size_t{1} << 16;
  std::vector<HexCoordinate> droppedDefenses_;
  std::uint64_t droppedDefensesStart_ = 0;  // the position of the log's first entry
  std::uint64_t defenseResets_ = 0;
  bool defensesKept_ = false;
  std::uint64_t defensesPosition_ = 0;
  Defenses defenses_;
  Diplomacy diplomacy_;
};

}  // namespace tilora
