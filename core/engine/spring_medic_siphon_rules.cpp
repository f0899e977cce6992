// The per-turn upkeep of springs, medics and siphons, which move power
// between neighbouring tiles, and the siphon's sector command.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

bool holdsUnit(const HexTile& tile, CombatUnitType type) { return tile.combatUnit && tile.combatUnit->type == type; }

bool holdsSpring(const HexTile& tile) { return tile.improvement == RegionalImprovement::spring; }
bool holdsMedic(const HexTile& tile) { return holdsUnit(tile, CombatUnitType::medic); }
bool holdsSiphon(const HexTile& tile) { return holdsUnit(tile, CombatUnitType::siphon); }

// The owned, unbesieged tiles holding the source, by q, then r, from the
// index of owned sources.
std::vector<HexCoordinate> upkeepSources(const OwnerIndexedTileMap& tiles, OwnerIndexedTileMap::UpkeepSource kind) {
  std::vector<HexCoordinate> sources;
  for (const HexCoordinate c : tiles.upkeepSourceCoordinates(kind)) {
    if (!tiles.find(c)->isUnderSiege) sources.push_back(c);
  }
  return sources;
}

// The source as it stands now, with its owner, when it still qualifies.
const HexTile* currentSource(const GameWorldEngine& engine, HexCoordinate at,
                             const std::function<bool(const HexTile&)>& holdsSource, std::string& owner) {
  const HexTile* t = engine.tiles().find(at);
  if (!t || t->isUnderSiege || !holdsSource(*t)) return nullptr;
  const std::optional<std::string> id = t->ownership.ownerID();
  if (!id) return nullptr;
  owner = *id;
  return t;
}

struct Candidate {
  HexCoordinate coordinate;
  std::int64_t lr = 0;
};

// +1 LR (up to the cap for the source's owner) on the weakest of the
// friendly, unbesieged candidates below their cap, at most `count` of them;
// every served tile is marked tended. The LR added.
std::int64_t topUpWeakest(GameWorldEngine& engine, const std::vector<HexCoordinate>& coordinates,
                          const std::string& owner, std::int64_t count) {
  std::vector<Candidate> candidates;
  for (HexCoordinate c : coordinates) {
    const HexTile t = engine.tile(c);
    if (t.ownership.ownerID() != owner || t.isUnderSiege) continue;
    if (t.lr < engine.maxTileLRCapacity(c, owner)) candidates.push_back({c, t.lr});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    if (a.lr != b.lr) return a.lr < b.lr;
    if (a.coordinate.q != b.coordinate.q) return a.coordinate.q < b.coordinate.q;
    return a.coordinate.r < b.coordinate.r;
  });
  const auto served =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), candidates.size());
  std::int64_t gained = 0;
  for (std::size_t i = 0; i < served; ++i) {
    const HexCoordinate c = candidates[i].coordinate;
    if (engine.tile(c).ownership.ownerID() != owner) continue;
    const std::int64_t cap = engine.maxTileLRCapacity(c, owner);
    const std::int64_t turn = engine.currentTurn();
    gained += engine.withMutableTile(c, [cap, turn](HexTile& t) {
      const std::int64_t before = t.lr;
      // Never lowers a stack that already stands above the cap.
      t.lr = std::max(t.lr, std::min(t.lr + 1, cap));
      t.lastTendedTurn = turn;
      t.turnsNeglected = 0;
      return t.lr - before;
    });
  }
  return gained;
}

std::int64_t springServedCount(std::int64_t structureTier) {
  if (structureTier <= 1) return 2;
  if (structureTier == 2) return 4;
  return 6;
}

std::int64_t unitServedCount(std::int64_t unitTier) {
  return std::min<std::int64_t>(std::max<std::int64_t>(unitTier, 1), 3);
}

std::vector<HexCoordinate> neighborList(HexCoordinate c) {
  const auto n = c.neighbors();
  return {n.begin(), n.end()};
}

}  // namespace

std::int64_t GameWorldEngine::processSprings(std::optional<HexCoordinate> onlyCoordinate) {
  noteChange();
  std::int64_t total = 0;
  for (HexCoordinate at : upkeepSources(tiles_, OwnerIndexedTileMap::UpkeepSource::spring)) {
    if (onlyCoordinate && *onlyCoordinate != at) continue;
    std::string owner;
    const HexTile* spring = currentSource(*this, at, holdsSpring, owner);
    if (!spring) continue;
    if (isAuthoritativeMultiplayerClient_ && owner != localPlayerID) continue;
    const std::int64_t tier = spring->structureTier;
    const std::int64_t gain = topUpWeakest(*this, neighborList(at), owner, springServedCount(tier));
    if (gain < 1) continue;
    total += gain;
    std::string line = "⛲️ Spring at ";
    line.append(at.description());
    line.append(" (Tier ");
    line.append(std::to_string(tier));
    line.append(") bubbled +");
    line.append(std::to_string(gain));
    line.append(" LR onto adjacent friendly stacks!");
    emitShardEvent(at.shardID(), at, std::move(line));
  }
  return total;
}

std::int64_t GameWorldEngine::processMedics(std::optional<HexCoordinate> onlyCoordinate) {
  noteChange();
  std::int64_t total = 0;
  for (HexCoordinate at : upkeepSources(tiles_, OwnerIndexedTileMap::UpkeepSource::medic)) {
    if (onlyCoordinate && *onlyCoordinate != at) continue;
    std::string owner;
    const HexTile* medic = currentSource(*this, at, holdsMedic, owner);
    if (!medic) continue;
    if (isAuthoritativeMultiplayerClient_ && owner != localPlayerID) continue;
    const std::int64_t tier = medic->combatUnit->tier;
    std::vector<HexCoordinate> reach{at};
    for (HexCoordinate n : at.neighbors()) reach.push_back(n);
    const std::int64_t gain = topUpWeakest(*this, reach, owner, unitServedCount(tier));
    if (gain < 1) continue;
    total += gain;
    std::string line = "🩹 Medic at ";
    line.append(at.description());
    line.append(" (Tier ");
    line.append(std::to_string(tier));
    line.append(") healed +");
    line.append(std::to_string(gain));
    line.append(" LR onto nearby friendly stacks!");
    emitShardEvent(at.shardID(), at, std::move(line));
  }
  return total;
}

std::int64_t GameWorldEngine::processSiphons(std::optional<HexCoordinate> onlyCoordinate) {
  noteChange();
  std::int64_t total = 0;
  for (HexCoordinate at : upkeepSources(tiles_, OwnerIndexedTileMap::UpkeepSource::siphon)) {
    if (onlyCoordinate && *onlyCoordinate != at) continue;
    std::string owner;
    const HexTile* siphon = currentSource(*this, at, holdsSiphon, owner);
    if (!siphon) continue;
    const std::int64_t tier = siphon->combatUnit->tier;

    // Only tiles already on the map: a siphon never generates its targets.
    std::vector<Candidate> candidates;
    for (HexCoordinate n : at.neighbors()) {
      const HexTile* t = tiles_.find(n);
      if (!t) continue;
      const std::optional<std::string> targetOwner = t->ownership.ownerID();
      if (!targetOwner || *targetOwner == owner || t->starterShieldTurns > 0) continue;
      if (diplomaticRelation(owner, *targetOwner) != DiplomaticRelation::hostile && !isRaiderFaction(*targetOwner)) {
        continue;
      }
      if (t->lr < (t->isHomeBase ? 2 : 1)) continue;
      candidates.push_back({n, t->lr});
    }
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
      if (a.lr != b.lr) return a.lr > b.lr;
      if (a.coordinate.q != b.coordinate.q) return a.coordinate.q < b.coordinate.q;
      return a.coordinate.r < b.coordinate.r;
    });
    const auto served = std::min<std::size_t>(static_cast<std::size_t>(unitServedCount(tier)), candidates.size());

    std::int64_t drained = 0;
    for (std::size_t i = 0; i < served; ++i) {
      const HexCoordinate c = candidates[i].coordinate;
      const HexTile* t = tiles_.find(c);
      if (!t || t->ownership.isWild() || t->starterShieldTurns > 0) continue;
      if (t->isHomeBase) {
        if (t->lr < 2) continue;
        withMutableTile(c, [](HexTile& target) { target.lr -= 1; });
      } else if (t->lr > 1) {
        withMutableTile(c, [](HexTile& target) { target.lr -= 1; });
      } else {
        neutralizeTileToWild(c, owner);
      }
      drained += 1;
    }
    if (drained < 1) continue;

    const std::int64_t raised = raiseOwnedTileLR(at, drained, owner);
    // Whatever the vault cannot take is lost.
    if (drained - raised > 0) addReserveLR(drained - raised, owner, true);
    total += drained;
    std::string line = "⚡️ Siphon at ";
    line.append(at.description());
    line.append(" (Tier ");
    line.append(std::to_string(tier));
    line.append(") stole ");
    line.append(std::to_string(drained));
    line.append(" LR from hostile border!");
    emitShardEvent(at.shardID(), at, std::move(line));
  }
  return total;
}

std::int64_t GameWorldEngine::activateSiphon(const std::string& playerID, HexCoordinate sourceCoordinate,
                                             std::optional<std::string> preferredDirection) {
  noteChange();
  if (!players_.contains(playerID)) throw GameEngineError(GameEngineError::UnknownPlayer{});
  const HexTile source = tile(sourceCoordinate);
  if (source.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (!holdsSiphon(source)) throw GameEngineError(GameEngineError::SiphonRequired{sourceCoordinate});
  std::optional<std::string> sector = source.siphonPreferredDirection;
  if (preferredDirection) {
    const std::optional<HexDirection> match = HexCoordinate::direction(*preferredDirection);
    if (!match) {
      std::string reason = "Unknown sector '";
      reason.append(*preferredDirection);
      reason.append("'.");
      throw GameEngineError(GameEngineError::RangedAttackInvalidTarget{std::move(reason)});
    }
    sector = std::string(match->name);
  }
  const std::int64_t turn = currentTurn_;
  withMutableTile(sourceCoordinate, [&sector, turn](HexTile& t) {
    t.siphonPreferredDirection = sector;
    t.lastTendedTurn = turn;
    t.turnsNeglected = 0;
  });
  std::string line = "⚡️ Siphon Outpost at ";
  line.append(sourceCoordinate.description());
  line.append(" locked sector ");
  line.append(sector ? *sector : std::string("Auto"));
  line.append(".");
  emitShardEvent(sourceCoordinate.shardID(), sourceCoordinate, std::move(line));
  return 0;
}

}  // namespace tilora
