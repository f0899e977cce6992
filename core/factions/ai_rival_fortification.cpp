// A computer faction spends its reserve on its own tiles: raiders take a
// bonus and pour it toward their prey, hermits build markets on the border
// and raise the defence of weak tiles, and every other faction tops up its
// weakest tiles. Also which owners' tiles a raider may go after.
//
// The player record and the tiles a loop may act on are read once at the
// start; the loops test those start values while the engine's rules check
// the live state and refuse what the reserve can no longer pay.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/factions/ai_rival_lookup.hpp"
#include "core/factions/stable_bucket_sort.hpp"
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

// Tops up one tile holding at most 1 LR by one while the budget lasts; a
// full tile is left alone. The budget left is returned.
std::int64_t topUpWeakTile(const std::string& faction, const ai_rival_detail::OwnedTileAtStart& t,
                           std::int64_t budget, GameWorldEngine& engine) {
  if (t.lr > 1 || budget <= 0) return budget;
  if (t.lr >= engine.maxTileLRCapacity(t.coordinate, faction)) return budget;
  return succeeded([&] { engine.reinforceTile(faction, t.coordinate, 1); }) ? budget - 1 : budget;
}

// The same for each tile in turn.
std::int64_t topUpWeakTiles(const std::string& faction, const std::vector<ai_rival_detail::OwnedTileAtStart>& tiles,
                            std::int64_t budget, GameWorldEngine& engine) {
  for (const ai_rival_detail::OwnedTileAtStart& t : tiles) budget = topUpWeakTile(faction, t, budget, engine);
  return budget;
}

// A tile with its distance to the nearest prey.
struct RankedTile {
  std::int64_t distance = 0;
  ai_rival_detail::OwnedTileAtStart tile;
};

// Nearest first, then the stronger tile, then q, r.
bool rankedBefore(const RankedTile& a, const RankedTile& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  if (a.tile.lr != b.tile.lr) return a.tile.lr > b.tile.lr;
  return a.tile.coordinate < b.tile.coordinate;
}

// Sorts (distance, coordinate) pairs listed in coordinate order as
// std::sort would: the coordinates differ, so a stable sort by distance
// alone gives the same order.
void sortByDistance(std::vector<std::pair<std::int64_t, HexCoordinate>>& entries) {
  stableSortBySmallKey(entries, [](const std::pair<std::int64_t, HexCoordinate>& e) { return e.first; });
}

// The weak tiles in rank order, read one at a time as the top-up asks for
// them. Within one distance the stronger tile comes first, then q, r: the
// tiles of a distance are listed in coordinate order, and a weak tile holds
// at most 1 LR, so one holding 1 ranks next as soon as it is read; the
// weaker ones wait until the distance's last tile was read. A top-up writes
// only the tile it tops up, so a tile read after the earlier ones were
// topped up reads as it did at the start.
class WeakTilesInRank {
 public:
  WeakTilesInRank(const GameWorldEngine& engine, const std::vector<std::pair<std::int64_t, HexCoordinate>>& byDistance)
      : engine_(engine), byDistance_(byDistance) {}

  std::optional<RankedTile> next() {
    while (true) {
      if (waiting_ < weaker_.size() && weakerRanked_) return weaker_[waiting_++];
      if (read_ == byDistance_.size()) return std::nullopt;
      if (weakerRanked_) {
        weaker_.clear();
        waiting_ = 0;
        weakerRanked_ = false;
      }
      const std::int64_t distance = byDistance_[read_].first;
      const RankedTile ranked{distance, readTile(byDistance_[read_].second)};
      ++read_;
      // One holding 1 LR ranks next; a weaker one waits for the others of
      // its distance.
      const bool ranksNow = ranked.tile.lr >= OwnerIndexedTileMap::weakTileLR;
      if (!ranksNow) weaker_.push_back(ranked);
      if (read_ == byDistance_.size() || byDistance_[read_].first != distance) {
        std::stable_sort(weaker_.begin(), weaker_.end(),
                         [](const RankedTile& a, const RankedTile& b) { return a.tile.lr > b.tile.lr; });
        weakerRanked_ = true;
      }
      if (ranksNow) return ranked;
    }
  }

 private:
  ai_rival_detail::OwnedTileAtStart readTile(HexCoordinate c) const {
    const HexTile& t = *engine_.tiles().find(c);
    return {c, t.lr, t.attackLevel, t.defenseLevel, t.isHomeBase, t.improvement.has_value()};
  }
  const GameWorldEngine& engine_;
  const std::vector<std::pair<std::int64_t, HexCoordinate>>& byDistance_;
  std::size_t read_ = 0;
  std::vector<RankedTile> weaker_;  // of the distance being read, in rank
  bool weakerRanked_ = false;       // all of that distance read
  std::size_t waiting_ = 0;
};

// Pours what the budget still holds into one tile, up to its room.
void pourInto(const std::string& faction, HexCoordinate at, std::int64_t budget, GameWorldEngine& engine) {
  const std::int64_t room = engine.maxTileLRCapacity(at, faction) - ai_rival_detail::lookUp(engine, at).lr;
  const std::int64_t amount = std::max<std::int64_t>(std::min(room, budget), 0);
  if (amount > 0) succeeded([&] { engine.reinforceTile(faction, at, amount); });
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
  // Each step reads the tiles as the turn found them, so what the later
  // steps act on is listed before the first one writes: a market lowers
  // its tile's LR, and an upgrade raises a defence. Each step visits only
  // the tiles it may act on, in q-then-r order.
  static_assert(OwnerIndexedTileMap::lowDefenseLevel == 1);
  const std::vector<HexCoordinate>* lowDefense =
      startReserve > 0 ? in.tiles_.lowDefenseCoordinatesOf(forFaction) : nullptr;
  const std::vector<HexCoordinate> toUpgrade = lowDefense ? *lowDefense : std::vector<HexCoordinate>{};
  const std::vector<ai_rival_detail::OwnedTileAtStart> weak = ai_rival_detail::weakTilesAtStart(in, forFaction);
  executeHermitBuilding(forFaction, in);
  for (const HexCoordinate c : toUpgrade) {
    if (succeeded([&] { in.upgradeTile(forFaction, c, 0, 1, 1); })) in.recordPlayerActivity(forFaction);
  }
  topUpWeakTiles(forFaction, weak, startReserve, in);
}

void AIRivalEngine::executeHermitBuilding(const std::string& forFaction, GameWorldEngine& in) {
  const std::int64_t markets = in.ownedStructureCount(RegionalImprovement::market, forFaction);
  const std::int64_t buildLine = markets <= 0 ? 6 : (markets == 1 ? 8 : 10);
  // Every tile the line lets a market go on is among the sites: no line is
  // below their LR.
  static_assert(OwnerIndexedTileMap::marketSiteLR <= 6);
  const std::vector<HexCoordinate>* marketSites =
      in.tiles_.featureCoordinatesOf(forFaction, OwnerIndexedTileMap::OwnedFeature::marketSite);
  if (!marketSites) return;
  const std::vector<ai_rival_detail::OwnedTileAtStart> sites = ai_rival_detail::tilesAtStart(in, *marketSites);
  for (const ai_rival_detail::OwnedTileAtStart& t : sites) {
    if (t.lr < buildLine) continue;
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
  // Without a reserve neither the top-up nor the last pour spends anything.
  if (reserve <= 0) return;

  // Nearest prey first (every tile equally far without prey), then the
  // stronger tile, then q, r. Only the weak tiles are topped up, and with
  // prey about the nearest tile is a border one: a shortest way from an
  // inner tile leaves the realm through a border tile nearer the prey. So
  // with prey only those two kinds are ranked, and of the strong border
  // tiles only the first counts.
  const std::vector<char> prey = raiderPreySlots(forRaider, in);
  if (in.tiles_.unshieldedCount(prey) == 0) {
    std::vector<ai_rival_detail::OwnedTileAtStart> order = ai_rival_detail::ownedTilesAtStart(in, forRaider);
    std::stable_sort(order.begin(), order.end(),
                     [](const ai_rival_detail::OwnedTileAtStart& a, const ai_rival_detail::OwnedTileAtStart& b) {
                       return a.lr > b.lr;
                     });
    const std::int64_t budget = topUpWeakTiles(forRaider, order, reserve, in);
    if (budget > 0 && !order.empty()) pourInto(forRaider, order.front().coordinate, budget, in);
    return;
  }

  // The distances of the weak and border tiles are kept from the last turn
  // and repaired where the prey's tiles changed.
  static const std::vector<HexCoordinate> noTiles;
  // Read in place: nothing writes a tile until the weak tiles are listed.
  const std::vector<HexCoordinate>* weakNow = in.weakCoordinatesOf(forRaider);
  const std::vector<HexCoordinate>& weakAtStart = weakNow ? *weakNow : noTiles;
  {
    const std::vector<HexCoordinate>* border = in.borderCoordinatesOf(forRaider);
    std::vector<HexCoordinate> targets;
    std::set_union(weakAtStart.begin(), weakAtStart.end(), border ? border->begin() : noTiles.begin(),
                   border ? border->end() : noTiles.end(), std::back_inserter(targets));
    if (in.raiderPreyDistances_.size() > in.aiFactions().size()) {
      std::erase_if(in.raiderPreyDistances_, [&](const auto& entry) {
        return entry.first != forRaider && !in.aiFactions().contains(entry.first);
      });
    }
    in.raiderPreyDistances_[forRaider].update(in.tiles_, prey, targets);
  }
  const UnshieldedDistanceField& preyDistances = in.raiderPreyDistances_[forRaider];

  // Each successful top-up spends one LR, so mostly only the first few weak
  // tiles in rank are ever reached: they are read as the top-up reaches
  // them. The other targets are the strong border tiles.
  std::vector<std::pair<std::int64_t, HexCoordinate>> byDistance;
  std::vector<std::pair<std::int64_t, HexCoordinate>> strong;
  byDistance.reserve(weakAtStart.size());
  for (std::size_t i = 0, weak = 0; i < preyDistances.size(); ++i) {
    const HexCoordinate c = preyDistances.targetAt(i);
    const bool isWeak = weak < weakAtStart.size() && weakAtStart[weak] == c;
    (isWeak ? byDistance : strong).emplace_back(preyDistances.distanceAt(i), c);
    if (isWeak) ++weak;
  }
  sortByDistance(byDistance);
  std::int64_t budget = reserve;
  std::optional<RankedTile> front;
  WeakTilesInRank weakInRank(in, byDistance);
  while (budget > 0) {
    const std::optional<RankedTile> ranked = weakInRank.next();
    if (!ranked) break;
    if (!front) front = ranked;
    budget = topUpWeakTile(forRaider, ranked->tile, budget, in);
  }
  if (budget <= 0) return;

  // The strong border tiles kept their values: the top-up wrote weak tiles
  // only. One nearer than the weak tiles, or as near and stronger, leads.
  std::vector<HexCoordinate> contenders;
  for (const auto& [distance, c] : strong) {
    if (!front || distance <= front->distance) contenders.push_back(c);
  }
  std::size_t i = 0;
  for (const ai_rival_detail::OwnedTileAtStart& t : ai_rival_detail::tilesAtStart(in, contenders)) {
    while (strong[i].second != t.coordinate) ++i;
    const RankedTile candidate{strong[i].first, t};
    if (!front || rankedBefore(candidate, *front)) front = candidate;
  }
  if (front) pourInto(forRaider, front->tile.coordinate, budget, in);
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
  // What isRaiderPrey asks, by slot: the computer-faction records are read
  // once (1 raider, 2 another computer faction) rather than searched for
  // every owner.
  std::vector<char> computer(prey.size(), 0);
  for (const auto& [id, faction] : in.aiFactions()) {
    if (const std::optional<std::uint32_t> slot = tiles.findSlot(id)) {
      computer[*slot] = faction.archetype == AIArchetype::raiderHorde ? 1 : 2;
    }
  }
  const bool client = in.isAuthoritativeMultiplayerClient();
  // Only owners with tiles to find are asked: the others' answers change no
  // distance, and most slots late in a game are of owners long gone.
  for (std::size_t slot = 0; slot < prey.size(); ++slot) {
    if (tiles.unshieldedCountOf(slot) == 0) continue;
    const std::string& owner = tiles.ownerOfSlot(slot);
    const bool raider = computer[slot] != 0 ? computer[slot] == 1 : GameWorldEngine::hasRaiderFactionID(owner);
    if (raider || owner == forRaider) continue;
    prey[slot] = !client || owner == GameWorldEngine::localPlayerID || computer[slot] != 0 ? 1 : 0;
  }
  return prey;
}

}  // namespace tilora
