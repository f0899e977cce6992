// Attack and defence scores, the allied-neighbour defence bonus and the odds
// forecast shown before an attack.
#include <algorithm>
#include <array>
#include <cstddef>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// Alliance strength for the neighbour bonus; 0 is no alliance.
std::int64_t allianceRank(DiplomaticRelation relation) {
  // Ranks follow this switch, not the enum's declaration order, so hostile and neutral both give 0
  // although hostile is declared later. The ranks also feed the bonus arithmetic: a rank of 3
  // becomes a tier bonus of 2.
  switch (relation) {
    case DiplomaticRelation::pact:
      return 1;
    case DiplomaticRelation::tradePartner:
      return 2;
    case DiplomaticRelation::coalitionAlly:
      return 3;
    case DiplomaticRelation::neutral:
    case DiplomaticRelation::hostile:
      return 0;
  }
  // Reached only for a value that matches no enumerator, which then counts as no alliance.
  return 0;
}

// The owner's id inside the tile, or null for a wild tile.
const std::string* ownerOf(const HexTile& tile) {
  // The returned pointer aims into the tile's own ownership value, so it holds only while that
  // tile stays in place and keeps its owner.
  const auto* owned = std::get_if<TileOwnership::Owned>(&tile.ownership.value());
  return owned ? &owned->playerID : nullptr;
}

std::int64_t unitDefenseBonus(const HexTile& tile) {
  return tile.combatUnit ? meleeDefenseBonus(tile.combatUnit->type, tile.combatUnit->tier) : 0;
}

}  // namespace

std::int64_t GameWorldEngine::effectiveAttackScore(const HexTile& from, std::int64_t committedLR,
                                                   const std::string& /*attackerID*/) const {
  // Committing 5 from a tile with attack level 2 gives 7 before any unit bonus. The committed
  // amount is taken as given, so callers settle it first.
  std::int64_t score = committedLR + from.attackLevel;
  // Other unit types add nothing to the attack, whatever their tier.
  if (from.combatUnit && from.combatUnit->type == CombatUnitType::vanguard) {
    score += meleeAttackBonus(CombatUnitType::vanguard, from.combatUnit->tier);
  }
  return score;
}

// A siege takes one point but leaves at least 1: a sum of 4 becomes 3, while a sum of 1 stays 1.
std::int64_t GameWorldEngine::effectiveDefenseFloor(const HexTile& forTile) {
  const std::int64_t defense = forTile.lr + forTile.defenseLevel + unitDefenseBonus(forTile);
  return forTile.isUnderSiege ? std::max<std::int64_t>(defense - 1, 1) : defense;
}

// One body serves the const and the mutable overload. The constness of Self picks the matching
// neighbour look-up, so the two compute by the same steps.
template <class Self>
std::int64_t GameWorldEngine::effectiveDefenseOf(Self& self, const HexTile& forTile) {
  // The siege point comes off before the neighbour bonus is added, so allies count in full: a
  // besieged sum of 1 with a bonus of 3 defends at 4.
  std::int64_t defense = effectiveDefenseFloor(forTile);
  // Never negative: with an ally about, the karma penalty at most cancels
  // the flat bonus.
  defense += self.neighborDefenseBreakdown(forTile).totalBonus;
  const std::optional<std::string> owner = forTile.ownership.ownerID();
  const std::optional<PlaystyleMasteryState>& mastery = self.playstyleMastery_;
  // The mastery state read here belongs to the local player, hence the owner check; another
  // faction's home base gets nothing from it. The point is the same at every tier above 0.
  if (forTile.isHomeBase && owner && *owner == localPlayerID && mastery &&
      mastery->playstyle == Playstyle::strategist && mastery->tier > 0) {
    defense += 1;
  }
  return defense;
}

std::int64_t GameWorldEngine::effectiveDefense(const HexTile& forTile) { return effectiveDefenseOf(*this, forTile); }

std::int64_t GameWorldEngine::effectiveDefense(const HexTile& forTile) const {
  return effectiveDefenseOf(*this, forTile);
}

// The owner pointer into forTile is read throughout the loop, so forTile must not be moved by
// tiles stored along the way.
template <class Self>
NeighborDefenseBonusBreakdown GameWorldEngine::neighborDefenseBreakdownOf(Self& self, const HexTile& forTile) {
  const std::string* owner = ownerOf(forTile);
  if (!owner) return NeighborDefenseBonusBreakdown::zero();

  std::int64_t friendlyCount = 0;
  std::int64_t bestRank = 0;
  std::optional<DiplomaticRelation> bestRelation;
  std::optional<std::string> bestAlly;
  const std::array<HexCoordinate, 6> neighbors = forTile.coordinate().neighbors();
  std::array<const HexTile*, 6> stored = self.tiles_.map().findNeighbors(forTile.coordinate());
  for (std::size_t i = 0; i < neighbors.size(); ++i) {
    std::optional<HexTile> scratch;
    const HexTile* neighbor = stored[i];
    if (!neighbor) {
      neighbor = &self.lookUpTile(neighbors[i], scratch);
      // The look-up may have stored the tile, moving the others: read them
      // again.
      stored = self.tiles_.map().findNeighbors(forTile.coordinate());
    }
    // Read before the next look-up, which may store a tile.
    const std::string* neighborOwner = ownerOf(*neighbor);
    // Wild tiles and the owner's own tiles give no bonus.
    if (!neighborOwner || *neighborOwner == *owner) continue;
    const DiplomaticRelation relation = self.diplomaticRelation(*owner, *neighborOwner);
    const std::int64_t rank = allianceRank(relation);
    if (rank == 0) continue;
    // Counts tiles, not factions: two tiles of one ally make a count of 2.
    ++friendlyCount;
    // Strictly greater, so on a tie the first neighbour in order stays the best ally, and its
    // karma is the one averaged below. The id is copied because a later look-up may move the tile
    // it came from.
    if (rank > bestRank) {
      bestRank = rank;
      bestRelation = relation;
      bestAlly = *neighborOwner;
    }
  }
  // Past this point a best ally is set, since each counted neighbour has a rank of at least 1; the
  // dereference below relies on that.
  if (friendlyCount == 0) return NeighborDefenseBonusBreakdown::zero();

  const auto karmaOf = [&self](const std::string& id) -> std::int64_t {
    // An owner without a player entry counts as karma 0, and find adds no entry for it.
    const auto it = self.players_.find(id);
    return it == self.players_.end() ? 0 : it->second.diplomacyKarma;
  };
  // Integer division rounds toward zero, as the trust bands expect.
  const std::int64_t averageKarma = (karmaOf(*owner) + karmaOf(*bestAlly)) / 2;
  // Karma of -1 and 0 averages to 0, so the pair lands in the steady band rather than the wary
  // one.
  const std::int64_t karmaModifier = neighborDefenseModifier(diplomacy_karma::tier(averageKarma));
  const std::int64_t flat = 1;
  // A pact adds 0, a trade partner 1 and a coalition ally 2 on top of the flat point.
  const std::int64_t tierBonus = bestRank - 1;
  // A second allied tile helps only while the average karma is not negative.
  const std::int64_t multi = friendlyCount >= 2 && averageKarma >= 0 ? 1 : 0;
  // Only the total is capped; the parts are returned as computed and may add up to more. Two
  // coalition tiles give 1 + 2 + 1 = 4 before the karma modifier.
  const std::int64_t total = std::min<std::int64_t>(6, flat + tierBonus + multi + karmaModifier);
  return {flat, tierBonus, multi, karmaModifier, total, bestRelation, friendlyCount};
}

NeighborDefenseBonusBreakdown GameWorldEngine::neighborDefenseBreakdown(const HexTile& forTile) {
  return neighborDefenseBreakdownOf(*this, forTile);
}

NeighborDefenseBonusBreakdown GameWorldEngine::neighborDefenseBreakdown(const HexTile& forTile) const {
  return neighborDefenseBreakdownOf(*this, forTile);
}

template <class Self>
std::optional<CombatOddsPreview> GameWorldEngine::combatOddsOf(Self& self, HexCoordinate from, HexCoordinate to,
                                                               std::optional<std::int64_t> committedLR) {
  // The forecast never generates the two tiles it compares.
  const HexTile* storedSource = self.tiles().find(from);
  const HexTile* storedTarget = self.tiles().find(to);
  if (!storedSource || !storedTarget) return std::nullopt;
  // Copies, because the defence look-ups below may store neighbouring tiles and move the ones
  // these pointers refer to.
  const HexTile source = *storedSource;
  const HexTile target = *storedTarget;
  const std::optional<std::string> attacker = source.ownership.ownerID();
  // One LR stays behind on the source, so a tile with 1 LR has no forecast and one with 2 LR can
  // commit 1 by default.
  if (!attacker || source.lr - 1 <= 0) return std::nullopt;
  const std::int64_t committed = committedLR.value_or(source.lr - 1);
  if (committed <= 0) return std::nullopt;

  const std::int64_t attack = self.effectiveAttackScore(source, committed, *attacker);
  const std::int64_t defense = self.effectiveDefense(target);
  const std::int64_t capacity = self.maxTileLRCapacity(to, attacker);
  // The total is already inside the defence score; the breakdown is taken again to show its share
  // and its summary separately.
  const NeighborDefenseBonusBreakdown breakdown = self.neighborDefenseBreakdown(target);
  return CombatOddsPreview(from, to, committed, attack, defense, capacity, target.lr,
                           target.defenseLevel + unitDefenseBonus(target), breakdown.totalBonus,
                           breakdown.summaryText(), target.isUnderSiege ? 1 : 0);
}

std::optional<CombatOddsPreview> GameWorldEngine::calculateCombatOdds(HexCoordinate from, HexCoordinate to,
                                                                      std::optional<std::int64_t> committedLR) {
  return combatOddsOf(*this, from, to, committedLR);
}

std::optional<CombatOddsPreview> GameWorldEngine::calculateCombatOdds(HexCoordinate from, HexCoordinate to,
                                                                      std::optional<std::int64_t> committedLR) const {
  return combatOddsOf(*this, from, to, committedLR);
}

}  // namespace tilora
