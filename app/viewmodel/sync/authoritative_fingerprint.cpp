// The pull's fingerprint of the server-owned world state.
#include "app/viewmodel/sync/authoritative_fingerprint.hpp"

#include <functional>
#include <string_view>

namespace tilora::app {

namespace {

// FNV-1a style mixing of 64-bit words.
class Hasher {
 public:
  // The running value feeds into each step, so the order of the calls matters: adding 1 then 2
  // differs from adding 2 then 1. Overflow wraps, as unsigned arithmetic does.
  Hasher& add(std::uint64_t value) {
    value_ ^= value + 0x9E3779B97F4A7C15ULL + (value_ << 6) + (value_ >> 2);
    value_ *= 0x100000001B3ULL;
    return *this;
  }
  // Negative numbers go in as their 64-bit pattern. Callers cast enums and sizes and write
  // `std::uint64_t{1}` because a plain int literal would be ambiguous between these overloads.
  Hasher& add(std::int64_t value) { return add(static_cast<std::uint64_t>(value)); }
  Hasher& add(bool value) { return add(std::uint64_t{value ? 1u : 0u}); }
  Hasher& add(std::string_view text) { return add(static_cast<std::uint64_t>(std::hash<std::string_view>{}(text))); }
  template <class Optional>
  Hasher& addOptional(const Optional& value) {
    using T = typename Optional::value_type;
    // The presence word keeps an empty optional apart from one holding an enum of value 0: the
    // first adds 0, the second adds 1 and then 0.
    if (!value) return add(std::uint64_t{0});
    add(std::uint64_t{1});
    if constexpr (std::is_enum_v<T>) {
      return add(static_cast<std::uint64_t>(*value));
    } else {
      return add(std::string_view(*value));
    }
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

}  // namespace

// The coordinate goes in first, so two tiles that exchange their contents still change the sum. A
// field counts only when it is added here; one left out can change without altering the
// fingerprint.
std::uint64_t AuthoritativeFingerprint::tileHash(const HexTile& tile) {
  Hasher h;
  h.add(tile.coordinate().q).add(tile.coordinate().r).add(tile.lr);
  h.addOptional(tile.ownership.ownerID());
  h.addOptional(tile.improvement).addOptional(tile.baseImprovement).add(tile.structureTier);
  if (tile.combatUnit) {
    h.add(std::uint64_t{1}).add(static_cast<std::uint64_t>(std::hash<CombatUnitState>{}(*tile.combatUnit)));
  } else {
    h.add(std::uint64_t{0});
  }
  h.add(tile.isHomeBase).add(tile.isUnderSiege);
  if (tile.trap) {
    h.add(std::uint64_t{1}).add(static_cast<std::uint64_t>(tile.trap->kind)).add(std::string_view(tile.trap->armedByPlayerID));
    h.add(tile.trap->damageLR).add(tile.trap->armedAtTurn);
  } else {
    h.add(std::uint64_t{0});
  }
  h.addOptional(tile.siphonPreferredDirection);
  if (tile.resourceNode) {
    // The node is hashed through its JSON text, so what `toJson` writes is what counts.
    h.add(std::uint64_t{1}).add(std::string_view(tile.resourceNode->toJson().dump()));
  } else {
    h.add(std::uint64_t{0});
  }
  return h.value();
}

std::uint64_t AuthoritativeFingerprint::tilePart(const TileMap& tiles) {
  // Same storage as at the last call means no tile was written since, so the old total holds
  // without walking the map.
  if (cachedTiles_ && cachedTiles_->sharesStorageWith(tiles)) return cachedTilePart_;
  // A block's tiles lie side by side; the next block starts elsewhere.
  std::unordered_map<const HexTile*, BlockSum> sums;
  sums.reserve(blockSums_.size() + 16);
  std::uint64_t total = 0;
  // Splits the walk into runs of neighbouring addresses. Tiles at positions 0, 1 and 2 of one
  // block form a run of 3; a tile stored elsewhere ends it and begins the next.
  for (auto it = tiles.begin(), end = tiles.end(); it != end;) {
    const HexTile* first = &*it;
    const HexTile* next = first;
    std::size_t count = 0;
    while (it != end && &*it == next) {
      ++count;
      ++next;
      ++it;
    }
    BlockSum block{count, 0};
    // Both address and length must match. If the run starting at this address has grown or shrunk,
    // its old sum covers other tiles and is worked out again.
    if (auto known = blockSums_.find(first); known != blockSums_.end() && known->second.count == count) {
      block.sum = known->second.sum;
    } else {
      for (const HexTile* tile = first; tile != next; ++tile) block.sum += tileHash(*tile);
    }
    // Addition wraps and does not depend on order, so the blocks may come in any sequence.
    total += block.sum;
    sums.emplace(first, block);
  }
  // Replacing the table drops blocks the map no longer holds. The old map copy is let go only on
  // the next line, after the lookups: until then it keeps the old blocks alive, so a remembered
  // address cannot belong to a new block.
  blockSums_ = std::move(sums);
  cachedTiles_ = tiles;
  cachedTilePart_ = total;
  return total;
}

// Updates the tile cache, so calls before and after a merge should use the same object; the second
// then rehashes only the blocks written in between.
std::uint64_t AuthoritativeFingerprint::compute(const GameWorldEngine& engine) {
  Hasher h;
  h.add(engine.currentTurn()).add(static_cast<std::uint64_t>(engine.tiles().size()));
  h.add(tilePart(engine.tiles()));
  h.add(static_cast<std::uint64_t>(engine.players().size()));
  for (const auto& [id, player] : engine.players()) {  // ordered by id
    h.add(std::string_view(id)).add(std::string_view(player.displayName)).add(player.lrBalance);
    h.add(player.diplomacyKarma).add(player.hasPlacedBase).add(std::string_view(player.factionColorHex));
    for (TacticalResourceType type : player.synthResources) h.add(static_cast<std::uint64_t>(type));
    // Each pair is hashed on its own and the results are combined with exclusive or, so the
    // container's order does not matter while a type stays tied to its count. No credits gives 0.
    std::uint64_t credits = 0;
    for (const auto& [type, count] : player.premiumCredits) {
      credits ^= Hasher().add(static_cast<std::uint64_t>(type)).add(count).value();
    }
    h.add(credits).add(static_cast<std::uint64_t>(std::hash<PlayerShopState>{}(player.shopState)));
  }
  // Resources are read for the local player only; other players contribute just the fields in the
  // loop above.
  const ResourceBundle resources = engine.resources(std::string(GameWorldEngine::localPlayerID));
  for (const auto& [type, count] : resources.amounts()) h.add(static_cast<std::uint64_t>(type)).add(count);
  h.add(static_cast<std::uint64_t>(engine.diplomaticRelations().size()));
  h.add(static_cast<std::uint64_t>(engine.tradeRoutes().size()));
  h.add(static_cast<std::uint64_t>(engine.alliedTroopLoans().size()));
  h.add(static_cast<std::uint64_t>(engine.tileTradeOffers().size()));
  h.add(static_cast<std::uint64_t>(engine.raiderCamps().size()));
  // Sorting by id makes the result independent of the engine's own order of camps. The map holds
  // pointers to the engine's camps, used only within this call.
  std::map<std::string, const RaiderCamp*> camps;
  for (const auto& camp : engine.raiderCamps()) camps[camp.id().uuidString()] = &camp;
  for (const auto& [id, camp] : camps) {
    h.add(std::string_view(id)).add(camp->coordinate.q).add(camp->coordinate.r).add(camp->strengthLR);
    h.add(camp->isActive);
  }
  std::map<std::string, const RaiderPatrol*> patrols;
  for (const auto& patrol : engine.raiderPatrols()) patrols[patrol.id().uuidString()] = &patrol;
  // The patrol count is mixed in before the patrols, as the camp count was, to mark off where the
  // list begins.
  h.add(static_cast<std::uint64_t>(patrols.size()));
  for (const auto& [id, patrol] : patrols) {
    h.add(std::string_view(id)).add(patrol->coordinate.q).add(patrol->coordinate.r).add(patrol->strengthLR);
  }
  return h.value();
}

}  // namespace tilora::app
