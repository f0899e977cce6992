#include "core/factions/rival_attack_candidates.hpp"

#include <algorithm>
#include <iterator>
#include <set>
#include <string_view>

#include "core/engine/game_world_engine.hpp"
#include "core/engine/owner_indexed_tile_map.hpp"
#include "core/factions/ai_rival_lookup.hpp"

namespace tilora {

namespace {

// Past this many writes per kept entry, starting over costs less than
// repairing.
constexpr std::size_t writesPerKeptEntry = 4;

// Whether `value` lies more than one outside [low, high]; unsigned
// differences are exact for any two values in order.
bool fartherThanOne(std::int64_t value, std::int64_t low, std::int64_t high) {
  if (value < low) return static_cast<std::uint64_t>(low) - static_cast<std::uint64_t>(value) > 1;
  return value > high && static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(high) > 1;
}

// Drops the entries at and around every written coordinate: a border
// tile's targets and a target's defence read the tile and its neighbours.
// A faction's border tiles lie together: with `box` around every entry, a
// write farther than one step outside it touches none of them, and most
// writes of a turn are elsewhere.
// `dropped(at)` hears of every entry dropped, `dropped(nullopt)` of all.
template <class Map, class Dropped>
void dropAroundWrites(Map& kept, const std::optional<OwnerIndexedTileMap::Writes>& writes,
                      const std::optional<std::pair<HexCoordinate, HexCoordinate>>& box, Dropped&& dropped) {
  if (kept.empty()) return;
  if (!writes || writes->count > writesPerKeptEntry * kept.size() + 64) {
    kept.clear();
    dropped(std::nullopt);
    return;
  }
  for (const HexCoordinate c : *writes) {
    if (box && (fartherThanOne(c.q, box->first.q, box->second.q) || fartherThanOne(c.r, box->first.r, box->second.r))) {
      continue;
    }
    if (kept.erase(c)) dropped(c);
    for (const HexCoordinate n : c.neighbors()) {
      if (kept.erase(n)) dropped(n);
    }
  }
}

// The relations whose ally gives a neighbour defence bonus.
bool isTreaty(DiplomaticRelation relation) {
  return relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner ||
         relation == DiplomaticRelation::coalitionAlly;
}

// The two ids of a relation's pair key; false when the key does not split
// into two.
bool splitPairKey(const std::string& key, std::string_view& a, std::string_view& b) {
  const std::size_t at = key.find("<>");
  if (at == std::string::npos || key.find("<>", at + 1) != std::string::npos) return false;
  a = std::string_view(key).substr(0, at);
  b = std::string_view(key).substr(at + 2);
  return true;
}

// Calls `changed(key)` for every key whose value differs between the two
// tables (maps, or vectors of pairs in key order), or that only one holds,
// and brings `kept` up to `now` in place: a turn changes a few entries, and
// a copy of the whole table would allocate every entry again.
template <class Map, class F>
void catchUpChangedKeys(Map& kept, const Map& now, F&& changed) {
  auto x = kept.begin();
  auto y = now.begin();
  while (x != kept.end() || y != now.end()) {
    if (y == now.end() || (x != kept.end() && x->first < y->first)) {
      changed(x->first);
      x = kept.erase(x);
    } else if (x == kept.end() || y->first < x->first) {
      changed(y->first);
      x = std::next(kept.insert(x, *y));
      ++y;
    } else {
      if (x->second != y->second) {
        changed(x->first);
        x->second = y->second;
      }
      ++x;
      ++y;
    }
  }
}

std::vector<std::pair<std::string, std::int64_t>> karmaOf(const GameWorldEngine& engine) {
  std::vector<std::pair<std::string, std::int64_t>> out;
  out.reserve(engine.players().size());
  for (const auto& [id, player] : engine.players()) out.emplace_back(id, player.diplomacyKarma);
  return out;
}

bool karmaMatches(const std::vector<std::pair<std::string, std::int64_t>>& kept, const GameWorldEngine& engine) {
  if (kept.size() != engine.players().size()) return false;
  auto it = kept.begin();
  for (const auto& [id, player] : engine.players()) {
    if (it->second != player.diplomacyKarma || it->first != id) return false;
    ++it;
  }
  return true;
}

// The strategist's extra point on the local home base's defence.
bool strategistBonusOf(const GameWorldEngine& engine) {
  const std::optional<PlaystyleMasteryState>& mastery = engine.playstyleMastery();
  return mastery && mastery->playstyle == Playstyle::strategist && mastery->tier > 0;
}

}  // namespace

std::uint32_t RivalAttackCandidates::ownerNumber(const std::string& id) {
  const auto [number, inserted] = ownerNumbers_.try_emplace(id, static_cast<std::uint32_t>(ownerIDs_.size()));
  if (inserted) ownerIDs_.push_back(id);
  return *number;
}

RivalAttackCandidates::Source RivalAttackCandidates::startSource(const GameWorldEngine& engine, HexCoordinate at,
                                                                  const std::string& faction) {
  const HexTile& tile = *engine.tiles().find(at);
  Source source;
  source.lr = tile.lr;
  source.attackLevel = tile.attackLevel;
  source.attackScore = engine.effectiveAttackScore(tile, tile.lr - 1, faction);
  return source;
}

std::optional<RivalAttackCandidates::Target> RivalAttackCandidates::note(Source& source, std::size_t i,
                                                                        const HexTile& neighbour,
                                                                        const std::string& faction) {
  const std::string* owner = ai_rival_detail::ownerOf(neighbour);
  if (!owner) {
    if (neighbour.ownership.isWild() && !neighbour.landmark) source.claimable |= static_cast<std::uint8_t>(1U << i);
    return std::nullopt;
  }
  if (*owner == faction) return std::nullopt;
  if (!lastNoted_ || ownerIDs_[*lastNoted_] != *owner) lastNoted_ = ownerNumber(*owner);
  const Target target{static_cast<std::uint8_t>(i), neighbour.starterShieldTurns > 0, *lastNoted_};
  source.add(target);
  return target;
}

// As the full walk's scoring: a target whose own values already reach the
// attack is not scored, though its neighbours are still generated, as a
// score would; its floor is kept, which answers every attack up to it.
std::int64_t RivalAttackCandidates::defenseAgainst(GameWorldEngine& engine, HexCoordinate at, std::uint32_t owner,
                                                   std::int64_t attack) {
  const auto it = defenses_.find(at);
  if (it != defenses_.end() && (it->second.exact || it->second.value >= attack)) return it->second.value;
  if (it == defenses_.end()) {
    if (const std::int64_t floor = GameWorldEngine::effectiveDefenseFloor(*engine.tiles().find(at)); floor >= attack) {
      ai_rival_detail::storeNeighbours(engine, at);
      defenses_.emplace(at, Defense{floor, false, owner});
      return floor;
    }
  }
  const std::int64_t score = ai_rival_detail::defenseAfterStoringNeighbours(engine, at);
  defenses_.insert_or_assign(at, Defense{score, true, owner});
  return score;
}

RivalAttackCandidates::Sources& RivalAttackCandidates::sourcesOf(const std::string& faction,
                                                                 const GameWorldEngine& engine,
                                                                 const OwnerIndexedTileMap& tiles) {
  catchUpDefenses(engine, tiles);
  return repairedSourcesOf(faction, tiles);
}

RivalAttackCandidates::Sources& RivalAttackCandidates::repairedSourcesOf(const std::string& faction,
                                                                         const OwnerIndexedTileMap& tiles) {
  const auto [it, inserted] = factions_.try_emplace(faction);
  FactionSources& kept = it->second;
  if (!inserted) {
    Sources& sources = kept.sources;
    dropAroundWrites(sources.map_, tiles.writtenSince(kept.position), std::pair(sources.low_, sources.high_),
                     [](std::optional<HexCoordinate>) {});
  }
  kept.position = tiles.writePosition();
  return kept.sources;
}

void RivalAttackCandidates::noteDroppedDefense(HexCoordinate at) {
  if (droppedDefenses_.size() >= maxDroppedDefenses) {
    noteDefensesCleared();
    return;
  }
  droppedDefenses_.push_back(at);
}

void RivalAttackCandidates::noteDefensesCleared() {
  ++defenseResets_;
  droppedDefensesStart_ += droppedDefenses_.size();
  droppedDefenses_.clear();
}

std::vector<signed char> RivalAttackCandidates::startSearch(const std::string& faction, bool conqueror,
                                                            const GameWorldEngine& engine) {
  FactionSources& kept = factions_.at(faction);
  searching_ = &kept;
  bool keep = kept.generation != 0 && kept.conqueror == conqueror && kept.defenseResets == defenseResets_;
  const std::uint64_t changes = engine.relationTableChanges();
  // The answers are checked again only when the relations moved since.
  if (keep && changes != kept.relationChanges) {
    for (std::size_t owner = 0; keep && owner < kept.atWar.size(); ++owner) {
      if (kept.atWar[owner] < 0) continue;
      const bool atWar = engine.diplomaticRelation(faction, ownerIDs_[owner]) == DiplomaticRelation::hostile;
      keep = atWar == (kept.atWar[owner] == 1);
    }
  }
  if (keep) {
    // A tile beside a target whose defence was dropped is looked at again.
    for (std::size_t i = kept.droppedPosition - droppedDefensesStart_; i < droppedDefenses_.size(); ++i) {
      for (const HexCoordinate n : droppedDefenses_[i].neighbors()) {
        if (auto* source = kept.sources.find(n)) source->second.quietMark = 0;
      }
    }
  } else {
    ++kept.generation;
    kept.atWar.clear();
  }
  kept.conqueror = conqueror;
  kept.relationChanges = changes;
  kept.defenseResets = defenseResets_;
  kept.droppedPosition = droppedDefensesStart_ + droppedDefenses_.size();
  return kept.atWar;
}

void RivalAttackCandidates::catchUpDefenses(const GameWorldEngine& engine, const OwnerIndexedTileMap& tiles) {
  if (!defensesKept_) {
    defensesKept_ = true;
    diplomacy_ = {engine.pairwiseDiplomaticRelations(), engine.diplomaticRelations(), karmaOf(engine),
                  strategistBonusOf(engine), engine.relationTableChanges()};
  } else {
    dropAroundWrites(defenses_, tiles.writtenSince(defensesPosition_), std::nullopt,
                     [this](std::optional<HexCoordinate> at) { at ? noteDroppedDefense(*at) : noteDefensesCleared(); });
    dropDefensesOfChangedOwners(engine);
  }
  defensesPosition_ = tiles.writePosition();
}

// A target's defence reads its owner's relations with the owners around it
// (the pair tables), its owner's karma and the best ally's, and for the
// local home base the strategist's mastery.
void RivalAttackCandidates::dropDefensesOfChangedOwners(const GameWorldEngine& engine) {
  const auto& pairwise = engine.pairwiseDiplomaticRelations();
  const auto& local = engine.diplomaticRelations();
  const bool strategistBonus = strategistBonusOf(engine);
  const bool karmaSame = karmaMatches(diplomacy_.karma, engine);
  // The engine counts its changes to the tables: the same count, nothing
  // to compare.
  const std::uint64_t changes = engine.relationTableChanges();
  const bool tablesSame =
      changes == diplomacy_.relationChanges || (pairwise == diplomacy_.pairwise && local == diplomacy_.local);
  diplomacy_.relationChanges = changes;
  if (karmaSame && strategistBonus == diplomacy_.strategistBonus && tablesSame) return;
  const std::string localID(GameWorldEngine::localPlayerID);
  std::set<std::string, std::less<>> touched;
  bool all = false;
  if (!tablesSame) {
    catchUpChangedKeys(diplomacy_.pairwise, pairwise, [&](const std::string& key) {
      std::string_view a, b;
      if (!splitPairKey(key, a, b)) {
        all = true;
        return;
      }
      touched.emplace(a);
      touched.emplace(b);
    });
    catchUpChangedKeys(diplomacy_.local, local, [&](const std::string& id) {
      touched.insert(id);
      touched.insert(localID);
    });
  }
  if (strategistBonus != diplomacy_.strategistBonus) touched.insert(localID);
  if (!karmaSame) {
    std::vector<std::pair<std::string, std::int64_t>> karma = karmaOf(engine);
    std::set<std::string, std::less<>> changed;
    catchUpChangedKeys(diplomacy_.karma, karma, [&](const std::string& id) { changed.insert(id); });
    // An owner's defences also read the karma of the owners it holds a
    // treaty with (the allies a neighbour bonus counts). A treaty made or
    // ended since touched both sides above; the standing ones are here.
    for (const auto& [key, relation] : pairwise) {
      if (!isTreaty(relation)) continue;
      std::string_view a, b;
      if (!splitPairKey(key, a, b)) {
        all = true;
        continue;
      }
      if (changed.contains(a)) touched.emplace(b);
      if (changed.contains(b)) touched.emplace(a);
    }
    for (const auto& [id, relation] : local) {
      if (!isTreaty(relation)) continue;
      if (changed.contains(id)) touched.insert(localID);
      if (changed.contains(localID)) touched.insert(id);
    }
    touched.insert(changed.begin(), changed.end());
  }
  if (all) {
    defenses_.clear();
    noteDefensesCleared();
  } else if (!touched.empty() && !defenses_.empty()) {
    std::vector<char> dropped(ownerIDs_.size(), 0);
    for (const std::string& id : touched) {
      if (const std::uint32_t* number = ownerNumbers_.find(id)) dropped[*number] = 1;
    }
    defenses_.eraseIf([&](const auto& entry) {
      if (dropped[entry.second.owner] == 0) return false;
      noteDroppedDefense(entry.first);
      return true;
    });
  }
  diplomacy_.strategistBonus = strategistBonus;
}

}  // namespace tilora
