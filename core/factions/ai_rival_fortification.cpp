// A computer faction spends its reserve on its own tiles: raiders take a
// bonus and pour it toward their prey, hermits build markets on the border
// and raise the defence of weak tiles, and every other faction tops up its
// weakest tiles. Also which owners' tiles a raider may go after.
//
// The player record and the owned tiles are read once at the start; the
// loops test those start values while the engine's rules check the live
// state and refuse what the reserve can no longer pay.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/factions/ai_rival_lookup.hpp"
#include "core/model/raider_records.hpp"

namespace tilora {

namespace {

template <class Rule>
bool succeeded(Rule&& rule) {
  try {
    rule();
    return true;
  } catch (const GameEngineError&) {
    return false;
  }
}

// A neighbour is wild or someone else's (neighbours are generated on look-up,
// up to the first such one; an inner tile has them all stored already).
bool isBorderTile(HexCoordinate tile, const std::string& owner, GameWorldEngine& engine) {
  if (ai_rival_detail::isInnerTile(engine, owner, tile)) return false;
  for (HexCoordinate n : tile.neighbors()) {
    const std::string* neighbourOwner = ai_rival_detail::ownerOf(ai_rival_detail::lookUp(engine, n));
    if (!neighbourOwner || *neighbourOwner != owner) return true;
  }
  return false;
}

// Tops up each tile holding at most 1 LR by one, while the budget lasts;
// a full tile is left alone.
std::int64_t topUpWeakTiles(const std::string& faction, const std::vector<ai_rival_detail::OwnedTileAtStart>& tiles,
                            std::int64_t budget, GameWorldEngine& engine) {
  for (const ai_rival_detail::OwnedTileAtStart& t : tiles) {
    if (t.lr > 1 || budget <= 0) continue;
    if (t.lr >= engine.maxTileLRCapacity(t.coordinate, faction)) continue;
    if (succeeded([&] { engine.reinforceTile(faction, t.coordinate, 1); })) budget -= 1;
  }
  return budget;
}

}  // namespace

void AIRivalEngine::executeFortification(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in) {
  const auto record = in.players().find(forFaction);
  if (record == in.players().end()) return;
  if (archetype == AIArchetype::raiderHorde) {
    executeRaiderFortification(forFaction, in);
    return;
  }
  const std::int64_t startReserve = record->second.lrBalance;
  if (archetype != AIArchetype::defensiveHermit) {
    // The top-up acts on weak tiles only.
    topUpWeakTiles(forFaction, ai_rival_detail::weakTilesAtStart(in, forFaction), startReserve, in);
    return;
  }
  const std::vector<ai_rival_detail::OwnedTileAtStart> owned = ai_rival_detail::ownedTilesAtStart(in, forFaction);
  executeHermitBuilding(forFaction, owned, in);
  if (startReserve > 0) {
    for (const ai_rival_detail::OwnedTileAtStart& t : owned) {
      if (t.defenseLevel > 1) continue;
      if (succeeded([&] { in.upgradeTile(forFaction, t.coordinate, 0, 1, 1); })) {
        in.recordPlayerActivity(forFaction);
      }
    }
  }
  topUpWeakTiles(forFaction, owned, startReserve, in);
}

void AIRivalEngine::executeHermitBuilding(const std::string& forFaction,
                                          const std::vector<ai_rival_detail::OwnedTileAtStart>& owned,
                                          GameWorldEngine& in) {
  const std::int64_t markets = in.ownedStructureCount(RegionalImprovement::market, forFaction);
  const std::int64_t buildLine = markets <= 0 ? 6 : (markets == 1 ? 8 : 10);
  for (const ai_rival_detail::OwnedTileAtStart& t : owned) {
    if (t.isHomeBase || t.hasImprovement || t.lr < buildLine) continue;
    if (!isBorderTile(t.coordinate, forFaction, in)) continue;
    if (succeeded([&] { in.buildImprovement(forFaction, t.coordinate, RegionalImprovement::market); })) {
      in.recordPlayerActivity(forFaction);
    }
  }
}

void AIRivalEngine::executeRaiderFortification(const std::string& forRaider, GameWorldEngine& in) {
  // The bonus is added to the record in place.
  in.noteChange();
  std::int64_t& balance = in.players_.at(forRaider).lrBalance;
  balance += RaiderTuning::raiderBonusLRPerTick;
  const std::int64_t reserve = balance;

  // Nearest prey first (every tile equally far without prey), then the
  // stronger tile, then q, r. Only the weak tiles are topped up, and with
  // prey about the nearest tile is a border one: a shortest way from an
  // inner tile leaves the realm through a border tile nearer the prey. So
  // with prey only those two kinds are ranked, and of the strong border
  // tiles only the first counts: their distances are looked up no farther
  // than the nearest found so far.
  const std::vector<char> prey = raiderPreySlots(forRaider, in);
  const bool anyPrey = in.tiles_.unshieldedCount(prey) > 0;
  std::vector<std::pair<std::int64_t, ai_rival_detail::OwnedTileAtStart>> ranked;
  if (anyPrey) {
    // The tiles come in q-then-r order, mostly next to the one before: the
    // last exact answer plus the step between them bounds the next answer,
    // which keeps its walk short and still exact.
    // Nothing is written while ranking, so one query serves every tile.
    const NearestTileIndex::Query nearestPrey = in.tiles_.unshieldedQuery(prey);
    std::optional<std::pair<HexCoordinate, std::int64_t>> lastExact;
    const auto distanceFrom = [&](HexCoordinate from, std::int64_t within) {
      if (lastExact) within = std::min(within, lastExact->second + lastExact->first.distance(from));
      const std::int64_t distance = nearestPrey.nearestDistance(from, within);
      if (distance <= within) lastExact.emplace(from, distance);
      return distance;
    };
    std::int64_t nearest = NearestTileIndex::none;
    for (const ai_rival_detail::OwnedTileAtStart& t : ai_rival_detail::weakTilesAtStart(in, forRaider)) {
      const std::int64_t distance = distanceFrom(t.coordinate, NearestTileIndex::none);
      nearest = std::min(nearest, distance);
      ranked.emplace_back(distance, t);
    }
    for (const ai_rival_detail::OwnedTileAtStart& t : ai_rival_detail::borderTilesAtStart(in, forRaider)) {
      if (t.lr <= OwnerIndexedTileMap::weakTileLR) continue;  // ranked above
      const std::int64_t distance = distanceFrom(t.coordinate, nearest);
      nearest = std::min(nearest, distance);
      ranked.emplace_back(distance, t);
    }
  } else {
    for (const ai_rival_detail::OwnedTileAtStart& t : ai_rival_detail::ownedTilesAtStart(in, forRaider)) {
      ranked.emplace_back(NearestTileIndex::none, t);
    }
  }
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second.lr != b.second.lr) return a.second.lr > b.second.lr;
    return a.second.coordinate < b.second.coordinate;
  });
  std::vector<ai_rival_detail::OwnedTileAtStart> order;
  order.reserve(ranked.size());
  for (const auto& entry : ranked) order.push_back(entry.second);

  const std::int64_t budget = topUpWeakTiles(forRaider, order, reserve, in);
  if (budget <= 0 || order.empty()) return;
  const HexCoordinate first = order.front().coordinate;
  const std::int64_t room = in.maxTileLRCapacity(first, forRaider) - in.tile(first).lr;
  const std::int64_t amount = std::max<std::int64_t>(std::min(room, budget), 0);
  if (amount > 0) succeeded([&] { in.reinforceTile(forRaider, first, amount); });
}

bool AIRivalEngine::isRaiderPrey(const std::string& owner, const std::string& forRaider, const GameWorldEngine& in) {
  if (owner == forRaider || in.isRaiderFaction(owner)) return false;
  // The server keeps remote humans out of a client's raider turn.
  return !in.isAuthoritativeMultiplayerClient() || owner == GameWorldEngine::localPlayerID ||
         in.aiFactions().contains(owner);
}

std::vector<char> AIRivalEngine::raiderPreySlots(const std::string& forRaider, const GameWorldEngine& in) {
  const OwnerIndexedTileMap& tiles = in.tiles_;
  std::vector<char> prey(tiles.ownerSlotCount(), 0);
  for (std::size_t slot = 0; slot < prey.size(); ++slot) {
    prey[slot] = isRaiderPrey(tiles.ownerOfSlot(slot), forRaider, in) ? 1 : 0;
  }
  return prey;
}

}  // namespace tilora
