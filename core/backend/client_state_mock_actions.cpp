// The mock server's own rules for the five commands it judges on its copy of
// the tile table. Much simpler than the rules engine: no player record, no
// shields, no war state; only the march checks ownership and adjacency.
#include <algorithm>
#include <cmath>

#include "core/backend/client_state_manager.hpp"
#include "core/commands/game_engine_error.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/melee_odds.hpp"

namespace tilora {

namespace {

// Must match the coordId that rows are filed under, such as "3:-2" for q 3 and r -2, or lookups
// miss them.
std::string tileKey(HexCoordinate c) {
  std::string key = std::to_string(c.q);
  key.push_back(':');
  key.append(std::to_string(c.r));
  return key;
}

std::int64_t capacityOf(const SupabaseHexTileRow& row) { return HexTile::maxTileLRCapacity(row.structureTier()); }

// Every written row is rebuilt whole; these are the fields that change.
struct RowFields {
  std::string coordId;
  // q, r and lr have no default, so start from kept or fresh, which set all three.
  std::int64_t q;
  std::int64_t r;
  std::string shardId;
  std::optional<std::string> ownerId;
  std::int64_t lr;
  // The defaults from here on describe what fresh leaves: an unimproved tier 1 tile without a
  // unit.
  std::string biome = "Grasslands";
  std::optional<std::string> improvement;
  std::optional<std::string> baseImprovement;
  std::int64_t structureTier = 1;
  std::int64_t attackLevel = 0;
  std::int64_t defenseLevel = 0;
  SupabaseHexTileRow::NaturalResources naturalResources;
  bool isHomeBase = false;
  std::int64_t starterShieldTurns = 0;
  std::int64_t lastActiveTurn = 1;
  std::optional<std::string> siphonDirection;
  std::optional<std::string> unitType;
  std::int64_t unitTier = 1;

  // The fields of an existing row, unchanged.
  static RowFields kept(const SupabaseHexTileRow& row) {
    RowFields f;
    f.coordId = row.coordId();
    f.q = row.q();
    f.r = row.r();
    f.shardId = row.shardId();
    f.ownerId = row.ownerId();
    f.lr = row.lr();
    f.biome = row.biome();
    f.improvement = row.improvement();
    f.baseImprovement = row.baseImprovement();
    f.structureTier = row.structureTier();
    f.attackLevel = row.attackLevel();
    f.defenseLevel = row.defenseLevel();
    f.naturalResources = row.naturalResources();
    f.isHomeBase = row.isHomeBase();
    f.starterShieldTurns = row.starterShieldTurns();
    f.lastActiveTurn = row.lastActiveTurn();
    f.siphonDirection = row.siphonDirection();
    f.unitType = row.unitType();
    f.unitTier = row.unitTier();
    return f;
  }

  // A fresh row at the coordinate, keyed by it and its own shard.
  static RowFields fresh(HexCoordinate c) {
    RowFields f;
    f.coordId = tileKey(c);
    f.q = c.q;
    f.r = c.r;
    f.shardId = c.shardID().id();
    f.lr = 1;
    return f;
  }

  // The arguments go by position and many neighbours share a type, so swapping two, such as
  // attackLevel and defenseLevel, would still compile.
  SupabaseHexTileRow build(Date now) const {
    // The row's constructor clamps both tiers into 1...3; trap and resource
    // node are always dropped.
    return SupabaseHexTileRow(coordId, q, r, shardId, ownerId, lr, biome, improvement, baseImprovement, structureTier,
                              attackLevel, defenseLevel, naturalResources, isHomeBase, starterShieldTurns,
                              lastActiveTurn, std::nullopt, siphonDirection, unitType, unitTier, std::nullopt, now);
  }
};

// The row of a new owner at `c`: a missing or other row keeps its biome and
// resources only; the key and shard are the coordinate's own.
RowFields takenOverRow(HexCoordinate c, const SupabaseHexTileRow* existing) {
  // Improvement, tier, levels, home base and shield fall back to the defaults, so a captured tier
  // 3 tile starts again at tier 1.
  RowFields f = RowFields::fresh(c);
  if (existing) {
    f.biome = existing->biome();
    f.naturalResources = existing->naturalResources();
  }
  return f;
}

}  // namespace

void ClientStateManager::clearMockAckCache() {
  std::lock_guard guard(lock_);
  mockAckCache_.clear();
}

// The caller must hold lock_. The pointer leads into the table: it survives later stores, but
// after a store at the same coordinate it shows the new values, so read what you need from the old
// row first.
const SupabaseHexTileRow* ClientStateManager::findMockRowLocked(HexCoordinate c) const {
  auto table = mockTilesByShard_.find(c.shardID());
  if (table == mockTilesByShard_.end()) return nullptr;
  auto row = table->second.find(tileKey(c));
  return row == table->second.end() ? nullptr : &row->second;
}

// The caller must hold lock_. The place comes from c alone; the row's own coordId and shardId are
// not consulted.
void ClientStateManager::storeMockRowLocked(SupabaseHexTileRow row, HexCoordinate c) {
  mockTilesByShard_[c.shardID()].insert_or_assign(tileKey(c), std::move(row));
}

// Does not ask who owned the tile: it belongs to playerID afterwards. A missing tile counts as LR
// 1 with capacity 10, and a negative spend as 0. With LR 8, capacity 10 and 5 spent, the result is
// {8, 10}; the surplus 3 shows only as the difference between spend and gain.
ClientStateManager::MockReinforceResult ClientStateManager::executeMockReinforce(const std::string& playerID,
                                                                                 HexCoordinate tile,
                                                                                 std::int64_t lrSpent, Date now) {
  std::lock_guard guard(lock_);
  const SupabaseHexTileRow* existing = findMockRowLocked(tile);
  const std::int64_t oldLR = existing ? existing->lr() : 1;
  const std::int64_t capacity = existing ? capacityOf(*existing) : 10;
  const std::int64_t newLR = std::min(oldLR + std::max<std::int64_t>(lrSpent, 0), capacity);

  // Starts from fresh rather than kept, so the unit, siphon direction and base improvement return
  // to their defaults.
  RowFields f = RowFields::fresh(tile);
  if (existing) {
    f.biome = existing->biome();
    f.naturalResources = existing->naturalResources();
    f.improvement = existing->improvement();
    f.structureTier = existing->structureTier();
    f.attackLevel = existing->attackLevel();
    f.defenseLevel = existing->defenseLevel();
    f.isHomeBase = existing->isHomeBase();
    f.starterShieldTurns = existing->starterShieldTurns();
    f.lastActiveTurn = existing->lastActiveTurn();
  }
  f.ownerId = playerID;
  f.lr = newLR;
  storeMockRowLocked(f.build(now), tile);
  return {oldLR, newLR};
}

// Checks neither adjacency nor whether the target is unowned. Without a source, or with one that
// has no row, 1 LR is placed and nothing is deducted.
std::int64_t ClientStateManager::executeMockClaimWild(const std::string& playerID, std::optional<HexCoordinate> source,
                                                      HexCoordinate target, Date now) {
  std::lock_guard guard(lock_);
  std::int64_t placed = 1;
  std::optional<std::string> carriedUnit;
  std::int64_t carriedTier = 1;
  if (source) {
    if (const SupabaseHexTileRow* sourceRow = findMockRowLocked(*source)) {
      // A source of LR 15 has 14 available, places 10 and keeps 5; one of LR 8 places 7 and keeps
      // 1. At LR 1 the lower bound still places 1 and the source stays at 1.
      const std::int64_t available = std::max<std::int64_t>(sourceRow->lr() - 1, 1);
      placed = std::min<std::int64_t>(available, 10);
      carriedUnit = sourceRow->unitType();
      carriedTier = sourceRow->unitTier();
      RowFields f = RowFields::kept(*sourceRow);
      f.lr = std::min(available - placed + 1, capacityOf(*sourceRow));
      f.siphonDirection.reset();
      f.unitType.reset();
      f.unitTier = 1;
      storeMockRowLocked(f.build(now), *source);
    }
  }
  RowFields claimed = takenOverRow(target, findMockRowLocked(target));
  claimed.ownerId = playerID;
  claimed.lr = placed;
  claimed.unitType = carriedUnit;
  claimed.unitTier = carriedTier;
  storeMockRowLocked(claimed.build(now), target);
  return placed;
}

// All checks come before the first store, which is why a refused march changes nothing. A missing
// row on either side is reported as a tile the player does not own.
ClientStateManager::MockTransferResult ClientStateManager::executeMockTransferFriendlyLR(const std::string& playerID,
                                                                                         HexCoordinate source,
                                                                                         HexCoordinate target,
                                                                                         Date now) {
  std::lock_guard guard(lock_);
  if (source == target || source.distance(target) != 1) throw GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
  const SupabaseHexTileRow* sourceRow = findMockRowLocked(source);
  const SupabaseHexTileRow* targetRow = findMockRowLocked(target);
  if (!sourceRow || !targetRow) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (sourceRow->ownerId() != std::optional<std::string>(playerID) ||
      targetRow->ownerId() != std::optional<std::string>(playerID)) {
    throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  }
  const std::int64_t capacity = capacityOf(*targetRow);
  // A unit moves only onto a tile without one. Such a march is allowed even if no LR can move, for
  // example from LR 1 or onto a full tile, so the LR checks below are skipped.
  const bool unitMoves = sourceRow->unitType().has_value() && !targetRow->unitType().has_value();
  if (!unitMoves) {
    if (sourceRow->lr() < 2) {
      throw GameEngineError(GameEngineError::InsufficientSourceTileLR{source, 2, sourceRow->lr()});
    }
    if (targetRow->lr() >= capacity) throw GameEngineError(GameEngineError::TileAtMaxLRCapacity{target, capacity});
  }
  // Bounded by the target's room and by the source keeping 1. Source 8, target 6 and capacity 10
  // give room 4 and spare 7, so 4 move, leaving 4 and 10.
  const std::int64_t moved = std::min(std::max<std::int64_t>(capacity - targetRow->lr(), 0),
                                      std::max<std::int64_t>(sourceRow->lr() - 1, 0));
  if (moved == 0 && !unitMoves) throw GameEngineError(GameEngineError::TileAtMaxLRCapacity{target, capacity});

  // Both new rows are copied before either is stored, because sourceRow and targetRow point into
  // the table being written.
  RowFields newSource = RowFields::kept(*sourceRow);
  RowFields newTarget = RowFields::kept(*targetRow);
  newSource.lr = sourceRow->lr() - moved;
  newTarget.lr = targetRow->lr() + moved;
  if (unitMoves) {
    newTarget.siphonDirection.reset();
    newTarget.unitType = sourceRow->unitType();
    newTarget.unitTier = sourceRow->unitTier();
    newSource.siphonDirection.reset();
    newSource.unitType.reset();
    newSource.unitTier = 1;
  }
  const MockTransferResult result{moved, newSource.lr, newTarget.lr};
  storeMockRowLocked(newSource.build(now), source);
  storeMockRowLocked(newTarget.build(now), target);
  return result;
}

// Checks neither ownership nor adjacency; a missing target defends with 1. With less than 1
// committed there is no fight: the probability is 0, no roll is drawn or returned, and the target
// is left alone.
ClientStateManager::MockAttackResult ClientStateManager::executeMockAttack(const std::string& playerID,
                                                                           HexCoordinate source, HexCoordinate target,
                                                                           std::int64_t committedLR,
                                                                           std::optional<double> combatRoll,
                                                                           RandomSource& random, Date now) {
  std::lock_guard guard(lock_);
  const SupabaseHexTileRow* sourceRow = findMockRowLocked(source);
  const SupabaseHexTileRow* targetRow = findMockRowLocked(target);
  const std::int64_t defence = targetRow ? targetRow->lr() : 1;
  const std::int64_t difference = committedLR - defence;
  // Copied before any store, since a capture replaces the owner in the target's row.
  const std::optional<std::string> defenderID = targetRow ? targetRow->ownerId() : std::nullopt;

  double winProbability = 0;
  std::optional<double> roll;
  bool won = false;
  if (committedLR >= 1) {
    winProbability = meleeWinProbability(difference);
    // A given roll leaves random untouched, so later draws from it do not shift.
    double drawn = combatRoll ? *combatRoll : random.nextUnit();
    // clamp would pass NaN through and the comparison would then count as a loss; as 0 it wins
    // whenever the probability is above 0.
    if (std::isnan(drawn)) drawn = 0;
    // The upper bound stays below 1 so that a probability of 1 wins even against a given roll of
    // 1.0.
    roll = std::clamp(drawn, 0.0, 0.999999);
    won = winProbability > 0 && winProbability > *roll;
  }
  std::int64_t placed = 0;
  std::int64_t overflow = 0;
  if (won) {
    // 20 committed against 6 gain 14: 10 are placed and 4 flow back to the source. A win with no
    // surplus, such as 5 against 7, still places 1.
    const std::int64_t gain = std::max<std::int64_t>(difference, 1);
    placed = std::min<std::int64_t>(gain, 10);
    overflow = gain - placed;
  }

  std::optional<std::string> carriedUnit;
  std::int64_t carriedTier = 1;
  if (sourceRow) {
    carriedUnit = sourceRow->unitType();
    carriedTier = sourceRow->unitTier();
    RowFields f = RowFields::kept(*sourceRow);
    // The whole commitment is paid, won or lost, but at least 1 stays before the overflow is
    // added: LR 25 with 20 committed and overflow 4 ends at 9, if the capacity allows.
    f.lr = std::min(std::max<std::int64_t>(sourceRow->lr() - committedLR, 1) + overflow, capacityOf(*sourceRow));
    f.baseImprovement.reset();
    // The unit leaves the source only on a win; after a defeat it stays there.
    if (won) {
      f.siphonDirection.reset();
      f.unitType.reset();
      f.unitTier = 1;
    }
    storeMockRowLocked(f.build(now), source);
    // The stored source may have replaced the target's row pointer's table
    // entry only when source == target; look the target up again.
    targetRow = findMockRowLocked(target);
  }
  if (won) {
    RowFields captured = takenOverRow(target, targetRow);
    if (targetRow) captured.lastActiveTurn = targetRow->lastActiveTurn();
    captured.ownerId = playerID;
    captured.lr = placed;
    captured.unitType = carriedUnit;
    captured.unitTier = carriedTier;
    storeMockRowLocked(captured.build(now), target);
  } else if (committedLR >= 1 && targetRow) {
    // A beaten attack costs the defender half the commitment, rounded down, but at least 1: 7
    // committed take 3, so LR 10 falls to 7. The target never drops below 1.
    const std::int64_t loss = committedLR == 1 ? 1 : committedLR / 2;
    RowFields f = RowFields::kept(*targetRow);
    f.lr = std::max<std::int64_t>(targetRow->lr() - loss, 1);
    storeMockRowLocked(f.build(now), target);
  }
  return {won, committedLR, defence, winProbability, roll, defenderID};
}

// The player is unnamed because it is not used: neither tile's owner is checked. Returns the LR
// that arrived. A missing or full target, or nothing sent, gives 0 before any row is written.
std::int64_t ClientStateManager::executeMockReinforceAlly(const std::string&, HexCoordinate target,
                                                          std::int64_t lrSent, std::optional<HexCoordinate> source,
                                                          Date now) {
  std::lock_guard guard(lock_);
  const SupabaseHexTileRow* targetRow = findMockRowLocked(target);
  if (!targetRow) return 0;
  const std::int64_t capacity = capacityOf(*targetRow);
  // With capacity 10, target LR 7 and 5 sent, only 3 fit.
  std::int64_t amount =
      std::min(std::max<std::int64_t>(capacity - targetRow->lr(), 0), std::max<std::int64_t>(lrSent, 0));
  if (amount == 0) return 0;
  if (source) {
    if (const SupabaseHexTileRow* sourceRow = findMockRowLocked(*source)) {
      const std::int64_t spare = sourceRow->lr() - 1;
      // The source must keep 1, so LR 3 can give only 2 even if 3 would fit. If the named source
      // has no row, this block is skipped and the amount arrives without a deduction.
      amount = std::min(amount, std::max<std::int64_t>(spare, 0));
      RowFields f = RowFields::kept(*sourceRow);
      f.lr = std::max<std::int64_t>(sourceRow->lr() - amount, 1);
      f.baseImprovement.reset();
      f.siphonDirection.reset();
      f.unitType.reset();
      f.unitTier = 1;
      storeMockRowLocked(f.build(now), *source);
      if (spare < 1) return 0;
      targetRow = findMockRowLocked(target);
    }
  }
  // The owner is kept, so the LR arriving becomes the target owner's.
  RowFields f = RowFields::kept(*targetRow);
  f.lr = std::min(targetRow->lr() + amount, capacity);
  f.baseImprovement.reset();
  f.siphonDirection.reset();
  f.unitType.reset();
  f.unitTier = 1;
  storeMockRowLocked(f.build(now), target);
  return amount;
}

}  // namespace tilora
