// The last step of a computer faction's turn: one attack on a neighbour it
// expects to beat, else one claim of a wild neighbour. Raider hordes attack
// up to twice and march one tile toward their nearest prey. The engine's
// attack rule draws the combat roll; nothing here is left to chance.
//
// Neighbours are always taken in the coordinate's neighbour order and read
// through the engine's look-up, which generates the tiles never seen. A
// rival's attack search and a raider's attacks and march read the border
// through what their last turns kept (rival_attack_candidates.hpp) and
// decide as the full walk would.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/factions/ai_rival_lookup.hpp"
#include "core/factions/rival_attack_candidates.hpp"
#include "core/factions/stable_bucket_sort.hpp"
#include "core/model/raider_records.hpp"

namespace tilora {

namespace {

std::optional<CombatResolution> attackOrNothing(GameWorldEngine& engine, const std::string& attacker,
                                                HexCoordinate source, HexCoordinate target,
                                                std::int64_t committedLR) {
  try {
    return engine.launchTacticalAttack(attacker, source, target, committedLR);
  } catch (const GameEngineError&) {
    return std::nullopt;
  }
}

bool claimed(GameWorldEngine& engine, const std::string& claimant, HexCoordinate source, HexCoordinate target) {
  try {
    engine.claimWildTile(claimant, source, target);
    return true;
  } catch (const GameEngineError&) {
    return false;
  }
}

// The defence scores of the targets looked at since the last move that can
// change one (a declaration of war or an attack, made or refused); a target
// next to several sources is scored once. Generating wild tiles elsewhere
// changes no score: a wild neighbour adds nothing.
class DefenseScores {
 public:
  // The target's defence when it is below `attack`; otherwise some value at
  // least `attack`. A target whose own values already reach the attack is
  // not scored, though its neighbours are still generated, as a score would;
  // its floor is kept, which answers every attack up to it.
  std::int64_t against(GameWorldEngine& engine, HexCoordinate at, std::int64_t attack) {
    const auto it = scores_.find(at);
    if (it != scores_.end() && (it->second.exact || it->second.value >= attack)) return it->second.value;
    if (it == scores_.end()) {
      if (const std::int64_t floor = GameWorldEngine::effectiveDefenseFloor(*engine.tiles().find(at));
          floor >= attack) {
        ai_rival_detail::storeNeighbours(engine, at);
        scores_.emplace(at, Known{floor, false});
        return floor;
      }
    }
    const std::int64_t score = ai_rival_detail::defenseAfterStoringNeighbours(engine, at);
    scores_.insert_or_assign(at, Known{score, true});
    return score;
  }
  void forget() { scores_.clear(); }

 private:
  struct Known {
    std::int64_t value = 0;
    bool exact = false;  // a full score; otherwise the floor
  };
  std::map<HexCoordinate, Known> scores_;
};

// A yes-or-no answer about an owner (the raider's prey, at war with the
// rival), remembered per owner until the next move that can change it (a
// declaration of war or an attack): neighbouring tiles mostly repeat an owner.
class OwnerAnswers {
 public:
  template <class Decide>
  bool of(const std::string& owner, Decide&& decide) {
    if (last_ < known_.size() && known_[last_].first == owner) return known_[last_].second;
    for (last_ = 0; last_ < known_.size(); ++last_) {
      if (known_[last_].first == owner) return known_[last_].second;
    }
    known_.emplace_back(owner, decide(owner));
    return known_.back().second;
  }
  void forget() { known_.clear(); }

 private:
  std::vector<std::pair<std::string, bool>> known_;
  std::size_t last_ = 0;
};

// The attack the search chose, with war declared first by a conqueror (a
// war that stands even when the attack is refused); true when it was made.
bool attackChosenTarget(GameWorldEngine& in, const std::string& forFaction, bool atWar, const std::string& owner,
                        HexCoordinate source, HexCoordinate target, std::int64_t committed) {
  if (!atWar) in.declareWar(owner, forFaction);
  const std::optional<CombatResolution> result = attackOrNothing(in, forFaction, source, target, committed);
  if (!result) return false;
  std::string line = "⚔️ [Rival Combat] ";
  line.append(in.players().at(forFaction).displayName);
  line.append(" attacked ");
  line.append(target.description());
  line.append("! ");
  line.append(result->summary);
  in.emitShardEvent(target.shardID(), target, std::move(line));
  return true;
}

// The search over `sources` from `first` on (from neighbour `firstNeighbour`
// of that one), reading every tile and keeping nothing: the first neighbour
// held by an owner the rival may attack whose defence is below the rival's
// own estimate (no unit bonus) is attacked; a refused attack goes on to the
// next.
bool walkTheBorder(GameWorldEngine& in, const OwnerIndexedTileMap& tiles, const std::string& forFaction,
                   bool conqueror, const std::vector<ai_rival_detail::OwnedTileAtStart>& sources, std::size_t first,
                   std::size_t firstNeighbour) {
  DefenseScores defenses;
  OwnerAnswers atWarWith;
  const auto isAtWar = [&](const std::string& owner) {
    return in.diplomaticRelation(forFaction, owner) == DiplomaticRelation::hostile;
  };
  for (std::size_t k = first; k < sources.size(); ++k) {
    const ai_rival_detail::OwnedTileAtStart& source = sources[k];
    const std::int64_t committed = source.lr - 1;
    const std::int64_t estimate = committed + source.attackLevel;
    const ai_rival_detail::NeighbourTiles neighbours(in, tiles, source.coordinate);
    for (std::size_t i = k == first ? firstNeighbour : 0; i < neighbours.size(); ++i) {
      const HexCoordinate n = neighbours.coordinate(i);
      const std::string* neighbourOwner = ai_rival_detail::ownerOf(neighbours[i]);
      if (!neighbourOwner || *neighbourOwner == forFaction) continue;
      const bool atWar = atWarWith.of(*neighbourOwner, isAtWar);
      if (!atWar && !conqueror) continue;
      // Copied: scoring the target may store tiles and move this one.
      const std::string owner = *neighbourOwner;
      if (estimate <= defenses.against(in, n, estimate)) continue;
      const bool attacked = attackChosenTarget(in, forFaction, atWar, owner, source.coordinate, n, committed);
      defenses.forget();
      atWarWith.forget();
      if (attacked) return true;
    }
  }
  return false;
}

}  // namespace

void AIRivalEngine::executeTacticalCombatAndExpansion(const std::string& forFaction, AIArchetype archetype,
                                                      GameWorldEngine& in) {
  if (archetype == AIArchetype::raiderHorde) {
    raiderCombatAndMarch(forFaction, in);
    return;
  }
  if (!in.players().contains(forFaction)) return;

  // Inner tiles have no neighbour to attack or claim, nor do border tiles
  // with only wild neighbours to attack: only the contested border is walked
  // for attacks. Only a conqueror attacks a faction it is not at war with.
  if (archetype != AIArchetype::ambitiousConqueror && !atWarWithAnyOwner(forFaction, in)) {
    // Nothing to attack: the walk would only generate the neighbours never
    // stored, which lie around the open border alone, in the same order.
    if (const std::vector<HexCoordinate>* open = in.tiles_.openBorderCoordinatesOf(forFaction)) {
      for (const HexCoordinate c : ai_rival_detail::withoutWeakTiles(in, forFaction, *open)) {
        ai_rival_detail::storeNeighbours(in, c);
      }
    }
  } else if (attackANeighbour(forFaction, archetype, in)) {
    return;
  }

  for (const HexCoordinate source : ai_rival_detail::strongBorderCoordinatesAtStart(in, forFaction)) {
    std::optional<HexCoordinate> wild;
    const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, source);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
      if (neighbours[i].ownership.isWild()) {
        wild = neighbours.coordinate(i);
        break;
      }
    }
    if (!wild || !claimed(in, forFaction, source, *wild)) continue;
    std::string line = "🚩 ";
    line.append(in.players().at(forFaction).displayName);
    line.append(" expanded border to ");
    line.append(wild->description());
    line.append(".");
    in.emitShardEvent(wild->shardID(), *wild, std::move(line));
    return;
  }
}

bool AIRivalEngine::attackANeighbourByFullWalk(const std::string& forFaction, AIArchetype archetype,
                                               GameWorldEngine& in) {
  return walkTheBorder(in, in.tiles_, forFaction, archetype == AIArchetype::ambitiousConqueror,
                       ai_rival_detail::strongContestedTilesAtStart(in, in.tiles_, forFaction), 0, 0);
}

// The same search through what the faction's last searches kept: a border
// tile kept unchanged gives its targets without reading a tile, a target
// kept unchanged its defence; the others are read as the walk reads them
// and kept. Until the first attack the search changes no tile but the wild
// ones its look-ups generate, which a kept tile has all around it already;
// after a refused attack it goes on as the walk, from where it stood.
bool AIRivalEngine::attackANeighbour(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in) {
  using Candidates = RivalAttackCandidates;
  if (!in.rivalAttackCandidates_) in.rivalAttackCandidates_ = std::make_shared<Candidates>();
  Candidates& kept = *in.rivalAttackCandidates_;
  Candidates::Sources& sources = kept.sourcesOf(forFaction, in, in.tiles_);
  const bool conqueror = archetype == AIArchetype::ambitiousConqueror;
  const std::vector<HexCoordinate> coordinates = ai_rival_detail::withoutWeakTiles(
      in, forFaction, ai_rival_detail::contestedCoordinates(in.tiles_, forFaction));
  if (sources.empty()) sources.reserve(coordinates.size());

  // Whether the rival is at war with an owner, by owner number: unknown (-1),
  // no (0) or yes (1); the answers its last searches read that still hold.
  std::vector<signed char> atWarWith = kept.startSearch(forFaction, conqueror, in);
  const auto isAtWar = [&](std::uint32_t owner) {
    if (owner >= atWarWith.size()) atWarWith.resize(kept.ownerCount(), -1);
    if (atWarWith[owner] < 0) {
      atWarWith[owner] = in.diplomaticRelation(forFaction, kept.ownerID(owner)) == DiplomaticRelation::hostile;
    }
    return atWarWith[owner] == 1;
  };
  // As `DefenseScores::against`, through the kept defences.
  const auto defenseOf = [&](HexCoordinate at, std::uint32_t owner, std::int64_t attack) {
    return kept.defenseAgainst(in, at, owner, attack);
  };
  // The attack on the target at neighbour `neighbour` of the `k`th border
  // tile; when refused, the walk goes on from the next neighbour with the
  // strength every later border tile had at the start.
  const auto attackThenWalkOn = [&](std::size_t k, const Candidates::Source& source, std::size_t neighbour,
                                    std::uint32_t owner) {
    // The answers as they stood before the rival moved.
    kept.endSearch(atWarWith);
    std::vector<ai_rival_detail::OwnedTileAtStart> rest;
    rest.reserve(coordinates.size() - k);
    rest.push_back({coordinates[k], source.lr, source.attackLevel});
    for (std::size_t later = k + 1; later < coordinates.size(); ++later) {
      const HexCoordinate c = coordinates[later];
      if (const auto found = sources.find(c); found != sources.end()) {
        rest.push_back({c, found->second.lr, found->second.attackLevel});
      } else {
        const HexTile& t = *in.tiles().find(c);
        rest.push_back({c, t.lr, t.attackLevel});
      }
    }
    const HexCoordinate target = coordinates[k].neighbors()[neighbour];
    const bool atWar = isAtWar(owner);
    // Copied: the attack may number new owners.
    const std::string ownerID = kept.ownerID(owner);
    if (attackChosenTarget(in, forFaction, atWar, ownerID, coordinates[k], target, source.lr - 1)) return true;
    return walkTheBorder(in, in.tiles_, forFaction, conqueror, rest, 0, neighbour + 1);
  };

  // A kept tile found quiet since is passed by: nothing it read changed.
  for (std::size_t k = 0; k < coordinates.size(); ++k) {
    const HexCoordinate at = coordinates[k];
    if (const auto found = sources.find(at); found != sources.end()) {
      Candidates::Source& source = found->second;
      if (kept.isQuiet(source)) continue;
      const std::int64_t estimate = source.lr - 1 + source.attackLevel;
      for (const Candidates::Target& target : source) {
        if (!isAtWar(target.owner) && !conqueror) continue;
        if (estimate <= defenseOf(target.at(at), target.owner, estimate)) continue;
        return attackThenWalkOn(k, source, target.neighbour, target.owner);
      }
      kept.markQuiet(source);
      continue;
    }
    Candidates::Source source = Candidates::startSource(in, at, forFaction);
    const std::int64_t estimate = source.lr - 1 + source.attackLevel;
    const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, at);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
      const std::optional<Candidates::Target> target = kept.note(source, i, neighbours[i], forFaction);
      if (!target) continue;
      const std::uint32_t owner = target->owner;
      if (!isAtWar(owner) && !conqueror) continue;
      if (estimate <= defenseOf(neighbours.coordinate(i), owner, estimate)) continue;
      return attackThenWalkOn(k, source, i, owner);
    }
    kept.markQuiet(source);
    sources.emplace(at, std::move(source));
  }
  kept.endSearch(std::move(atWarWith));
  return false;
}

bool AIRivalEngine::atWarWithAnyOwner(const std::string& forFaction, const GameWorldEngine& in) {
  bool atWar = false;
  in.tiles_.forEachOwner([&](const std::string& owner, const std::vector<HexCoordinate>&) {
    atWar = atWar || (owner != forFaction && in.diplomaticRelation(forFaction, owner) == DiplomaticRelation::hostile);
  });
  return atWar;
}

void AIRivalEngine::raiderCombatAndMarch(const std::string& forRaider, GameWorldEngine& in) {
  executeRaiderCombatAndMarch(forRaider, in, true);
}

void AIRivalEngine::raiderCombatAndMarchByFullWalk(const std::string& forRaider, GameWorldEngine& in) {
  executeRaiderCombatAndMarch(forRaider, in, false);
}

// Through what the raider's last turns kept (`keep`), a border tile kept
// unchanged gives its targets and wild neighbours without reading a tile,
// a target kept unchanged its defence; the others are read as the walk
// reads them, in the same order, and kept. After the first attack, made or
// refused, the attacks go on as the walk from there.
void AIRivalEngine::executeRaiderCombatAndMarch(const std::string& forRaider, GameWorldEngine& in, bool keep) {
  if (!in.players().contains(forRaider)) return;
  using Candidates = RivalAttackCandidates;
  Candidates* kept = nullptr;
  if (keep) {
    if (!in.rivalAttackCandidates_) in.rivalAttackCandidates_ = std::make_shared<Candidates>();
    kept = in.rivalAttackCandidates_.get();
  }

  // Strongest tiles attack first; ties by q, then r. Only contested border
  // tiles have targets, and attacks change no other tile's owner, so a tile
  // with only its own and wild tiles around at the start keeps them.
  // With each, the border tile kept from the last turns (null when none):
  // nothing drops a kept one before the first attack, and the map keeps its
  // elements in place as it grows.
  struct SourceAtStart {
    ai_rival_detail::OwnedTileAtStart tile;
    const Candidates::Source* kept = nullptr;
  };
  std::vector<SourceAtStart> sources;
  Candidates::Sources* keptSources = kept ? &kept->sourcesOf(forRaider, in, in.tiles_) : nullptr;
  if (kept) {
    const Candidates::Sources& known = *keptSources;
    const std::vector<HexCoordinate> coordinates =
        ai_rival_detail::strongContestedCoordinates(in.tiles_, forRaider);
    sources.reserve(coordinates.size());
    for (const HexCoordinate c : coordinates) {
      if (const auto found = known.find(c); found != known.end()) {
        sources.push_back({{c, found->second.lr, found->second.attackLevel}, &found->second});
      } else {
        const HexTile& t = *in.tiles().find(c);
        sources.push_back({{c, t.lr, t.attackLevel}});
      }
    }
  } else {
    for (const ai_rival_detail::OwnedTileAtStart& t :
         ai_rival_detail::strongContestedTilesAtStart(in, in.tiles_, forRaider)) {
      sources.push_back({t});
    }
  }
  stableSortBySmallKey(sources, [](const SourceAtStart& s) { return -s.tile.lr; });

  std::int64_t attacks = 0;
  std::set<HexCoordinate> attacked;
  DefenseScores defenses;
  OwnerAnswers prey;
  const auto isPrey = [&](const std::string& owner) { return isRaiderPrey(owner, forRaider, in); };
  // The weakest defence wins, then the richer tile, then neighbour order.
  struct Choice {
    std::optional<HexCoordinate> target;
    std::int64_t defense = 0;
    std::int64_t lr = 0;
    void consider(HexCoordinate n, std::int64_t defense_, std::int64_t lr_) {
      if (!target || defense_ < defense || (defense_ == defense && lr_ > lr)) {
        target = n;
        defense = defense_;
        lr = lr_;
      }
    }
  };
  const auto attackChosen = [&](HexCoordinate from, const Choice& choice, std::int64_t committed) {
    const HexCoordinate at = *choice.target;
    const std::string victim = *in.tiles().find(at)->ownership.ownerID();
    if (in.diplomaticRelation(forRaider, victim) != DiplomaticRelation::hostile) in.declareWar(victim, forRaider);
    const std::optional<CombatResolution> result = attackOrNothing(in, forRaider, from, at, committed);
    defenses.forget();
    prey.forget();
    if (!result) return;
    attacked.insert(from);
    attacks += 1;
    const auto raider = in.players().find(forRaider);
    const std::string raiderName = raider != in.players().end() ? raider->second.displayName : forRaider;
    in.recordRaiderAttackEvent(raiderName, at, victim, -choice.lr, result->attackerWon, in.clock().now());
  };

  // Until the first attack the tiles are as at the start but for the wild
  // ones the look-ups generate.
  std::size_t walkFrom = 0;
  if (kept) {
    walkFrom = sources.size();
    // Whether an owner is prey, by owner number: unknown (-1), no or yes.
    std::vector<signed char> preyOf;
    const auto isPreyNumber = [&](std::uint32_t owner) {
      if (owner >= preyOf.size()) preyOf.resize(kept->ownerCount(), -1);
      if (preyOf[owner] < 0) preyOf[owner] = isRaiderPrey(kept->ownerID(owner), forRaider, in) ? 1 : 0;
      return preyOf[owner] == 1;
    };
    Candidates::Sources& known = *keptSources;
    // Kept after the walk: an insertion can move the table's entries, which
    // the listed sources point into.
    std::vector<std::pair<HexCoordinate, Candidates::Source>> fresh;
    for (std::size_t k = 0; k < sources.size(); ++k) {
      const HexCoordinate from = sources[k].tile.coordinate;
      Choice choice;
      std::int64_t score = 0;
      const auto consider = [&](const Candidates::Target& t) {
        if (t.shielded || !isPreyNumber(t.owner)) return;
        const HexCoordinate n = t.at(from);
        const std::int64_t defense = kept->defenseAgainst(in, n, t.owner, score);
        if (defense < score) choice.consider(n, defense, in.tiles().find(n)->lr);
      };
      if (const Candidates::Source* found = sources[k].kept) {
        score = found->attackScore;
        for (const Candidates::Target& t : *found) consider(t);
      } else {
        Candidates::Source source = Candidates::startSource(in, from, forRaider);
        score = source.attackScore;
        const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, from);
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
          if (const std::optional<Candidates::Target> t = kept->note(source, i, neighbours[i], forRaider)) {
            consider(*t);
          }
        }
        fresh.emplace_back(from, std::move(source));
      }
      if (!choice.target) continue;
      attackChosen(from, choice, sources[k].tile.lr - 1);
      walkFrom = k + 1;
      break;
    }
    for (auto& [at, source] : fresh) known.emplace(at, std::move(source));
  }
  for (std::size_t k = walkFrom; k < sources.size(); ++k) {
    if (attacks >= RaiderTuning::maxAttacksPerTick) break;
    // Listed tiles stay stored; read in place before the look-ups below.
    const HexCoordinate from = sources[k].tile.coordinate;
    const HexTile& source = *in.tiles().find(from);
    const std::string* holder = ai_rival_detail::ownerOf(source);
    if (!holder || *holder != forRaider || source.lr < 2) continue;
    const std::int64_t committed = source.lr - 1;
    const std::int64_t score = in.effectiveAttackScore(source, committed, forRaider);
    Choice choice;
    const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, from);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
      const HexCoordinate n = neighbours.coordinate(i);
      const HexTile& neighbour = neighbours[i];
      const std::string* owner = ai_rival_detail::ownerOf(neighbour);
      if (!owner || neighbour.starterShieldTurns > 0 || !prey.of(*owner, isPrey)) continue;
      const std::int64_t defense = defenses.against(in, n, score);
      if (defense < score) choice.consider(n, defense, in.tiles().find(n)->lr);
    }
    if (choice.target) attackChosen(from, choice, committed);
  }

  // The march only claims wild tiles, which leaves the targets as they are.
  const std::vector<char> preySlots = raiderPreySlots(forRaider, in);
  if (in.tiles_.unshieldedCount(preySlots) == 0) return;
  std::int64_t claims = 0;
  // The free landmark-free neighbour closest to any prey; ties by q, r.
  // Looked up no farther than the best so far: a farther one loses.
  struct Destination {
    std::optional<HexCoordinate> at;
    std::int64_t distance = 0;
  };
  const auto consider = [&](Destination& best, HexCoordinate n) {
    const std::int64_t distance =
        in.tiles_.nearestUnshieldedDistance(n, preySlots, best.at ? best.distance : NearestTileIndex::none);
    if (!best.at || distance < best.distance || (distance == best.distance && n < *best.at)) best = {n, distance};
  };
  // False when a claim was refused.
  const auto claimTo = [&](HexCoordinate from, const Destination& best) {
    if (!best.at) return true;
    if (!claimed(in, forRaider, from, *best.at)) return false;
    claims += 1;
    return true;
  };
  // Claims only add tiles, so inner tiles stay inner, without a wild
  // neighbour.
  if (kept) {
    const std::vector<HexCoordinate>* border = in.borderCoordinatesOf(forRaider);
    const std::vector<HexCoordinate> coordinates =
        border ? ai_rival_detail::withoutWeakTiles(in, forRaider, *border) : std::vector<HexCoordinate>{};
    // Brought up to the tiles the attacks wrote, and again after a refused
    // claim.
    Candidates::Sources* known = &kept->repairedSourcesOf(forRaider, in.tiles_);
    for (const HexCoordinate from : coordinates) {
      if (claims >= RaiderTuning::maxExpansionsPerTick) break;
      if (attacked.contains(from)) continue;
      Destination best;
      std::uint8_t claimable = 0;
      if (const auto found = known->find(from); found != known->end()) {
        claimable = found->second.claimable;
      } else {
        Candidates::Source source = Candidates::startSource(in, from, forRaider);
        const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, from);
        for (std::size_t i = 0; i < neighbours.size(); ++i) {
          kept->note(source, i, neighbours[i], forRaider);
        }
        claimable = source.claimable;
        known->emplace(from, std::move(source));
      }
      const std::array<HexCoordinate, 6> around = from.neighbors();
      for (std::size_t i = 0; i < around.size(); ++i) {
        if (claimable & (1U << i)) consider(best, around[i]);
      }
      if (!claimTo(from, best)) known = &kept->repairedSourcesOf(forRaider, in.tiles_);
    }
    return;
  }
  for (const HexCoordinate source : ai_rival_detail::strongBorderCoordinatesAtStart(in, forRaider)) {
    if (claims >= RaiderTuning::maxExpansionsPerTick) break;
    if (attacked.contains(source)) continue;
    Destination best;
    const ai_rival_detail::NeighbourTiles neighbours(in, in.tiles_, source);
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
      const HexTile& candidate = neighbours[i];
      if (candidate.ownership.isWild() && !candidate.landmark) consider(best, neighbours.coordinate(i));
    }
    claimTo(source, best);
  }
}

}  // namespace tilora
