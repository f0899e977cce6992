// Placing raider factions: the automatic spawn beside factions that have
// grown large enough, the spawn near a point for the developer tools, the
// choice of the camp hex and the camp's starting power.
//
// Spawning draws no randomness: every choice follows from the world by fixed
// orders (shards by q then r, hexes by score, then q, then r), so the same
// world always gets the same raiders. Only the feed entry's id is random, and
// it comes from the engine's injected id source.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

constexpr std::string_view hostileCrimsonHex = "#E63946";

// Offsets of the hexes at exactly distance k from a centre, k = 0...4: the
// spawn hex search measures its distance to owned land ring by ring.
const std::array<std::vector<HexCoordinate>, 5>& ringOffsets() {
  static const std::array<std::vector<HexCoordinate>, 5> rings = [] {
    std::array<std::vector<HexCoordinate>, 5> out;
    const HexCoordinate origin(0, 0);
    for (HexCoordinate c : origin.hexesWithin(RaiderTuning::maxSpawnDistanceFromBorder)) {
      out[static_cast<std::size_t>(origin.distance(c))].push_back(c);
    }
    return out;
  }();
  return rings;
}

// The smallest q (or r) a shard holds; a shard spans 64 values from there.
std::int64_t shardLowerBound(std::int64_t shardIndex) { return shardIndex * HexShardID::shardSpan - 32; }

std::int64_t spawnScore(std::int64_t distance) {
  if (distance == 3) return 30;
  if (distance == 2) return 20;
  return 10;
}

// |31 q + 17 r + turn| in wrapping arithmetic, so no coordinate overflows.
std::uint64_t nameSeed(HexCoordinate c, std::int64_t turn) {
  const std::uint64_t sum = 31u * static_cast<std::uint64_t>(c.q) + 17u * static_cast<std::uint64_t>(c.r) +
                            static_cast<std::uint64_t>(turn);
  return static_cast<std::int64_t>(sum) < 0 ? ~sum + 1 : sum;
}

std::string raiderID(HexCoordinate c, std::int64_t turn) {
  std::string id(RaiderTuning::raiderFactionIDPrefix);
  id.append(std::to_string(c.q)).append("_").append(std::to_string(c.r)).append("_").append(std::to_string(turn));
  return id;
}

}  // namespace

std::vector<AIFaction> GameWorldEngine::activeRaiderFactions() const {
  std::vector<AIFaction> out;
  // aiFactions_ is ordered by id, which is the order callers get.
  for (const auto& [id, faction] : aiFactions_) {
    if (faction.archetype != AIArchetype::raiderHorde) continue;
    const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(id);
    if (owned && !owned->empty()) out.push_back(faction);
  }
  return out;
}

bool GameWorldEngine::isOuterBorderTile(HexCoordinate coordinate, const std::string& ownerID) const {
  const HexTile* tile = tiles_.find(coordinate);
  if (!tile || tile->ownership.ownerID() != ownerID) return false;
  for (HexCoordinate n : coordinate.neighbors()) {
    const HexTile* neighbor = tiles_.find(n);
    if (!neighbor || neighbor->ownership.ownerID() != ownerID) return true;
  }
  return false;
}

RaiderStartingPower GameWorldEngine::proportionalRaiderStartingPower(HexCoordinate near) const {
  const HexShardID shard = near.shardID();
  struct Tally {
    std::int64_t count = 0;
    std::int64_t power = 0;
    void add(const HexTile& tile) {
      count += 1;
      power += std::max<std::int64_t>(tile.lr, 1);
    }
  };
  // Only the largest total matters, so ties need no order.
  const auto strongest = [](const std::map<std::string, Tally>& pool) -> RaiderStartingPower {
    const Tally* best = nullptr;
    for (const auto& [owner, tally] : pool) {
      if (!best || tally.count + tally.power > best->count + best->power) best = &tally;
    }
    return RaiderTuning::proportionalStartingPower(best->count, best->power);
  };
  // Per non-raider owner: its tiles in the shard within the scan radius,
  // read off the few hexes of that disc (a spawn in each shard of a large
  // world would otherwise read every owned tile each time); failing those,
  // all its tiles in the shard, and failing those, all its tiles.
  std::map<std::string, Tally> close;
  for (HexCoordinate c : near.hexesWithin(RaiderTuning::areaPowerScanRadius)) {
    if (c.shardID() != shard) continue;
    const HexTile* tile = tiles_.find(c);
    if (!tile) continue;
    const std::optional<std::string> owner = tile->ownership.ownerID();
    if (owner && !isRaiderFaction(*owner)) close[*owner].add(*tile);
  }
  if (!close.empty()) return strongest(close);
  std::map<std::string, Tally> inShard;
  std::map<std::string, Tally> anywhere;
  tiles_.forEachOwner([&](const std::string& owner, const std::vector<HexCoordinate>& coordinates) {
    if (isRaiderFaction(owner)) return;
    for (HexCoordinate c : coordinates) {
      const HexTile& tile = *tiles_.find(c);
      anywhere[owner].add(tile);
      if (c.shardID() == shard) inShard[owner].add(tile);
    }
  });
  const std::map<std::string, Tally>& pool = !inShard.empty() ? inShard : anywhere;
  if (pool.empty()) return {1, 1};
  return strongest(pool);
}

std::optional<HexCoordinate> GameWorldEngine::selectBalancedRaiderSpawnCoordinate(
    HexShardID in, const std::vector<HexCoordinate>& shardOwnedTiles,
    const std::function<bool(HexCoordinate)>& isListedOwned) const {
  if (shardOwnedTiles.empty()) return std::nullopt;

  // Candidates lie in the shard, so a 64 x 64 mark table dedupes them and
  // visiting it by index gives q, then r order.
  const std::int64_t span = HexShardID::shardSpan;
  const std::int64_t q0 = shardLowerBound(in.shardQ);
  const std::int64_t r0 = shardLowerBound(in.shardR);
  std::vector<bool> marked(static_cast<std::size_t>(span * span), false);
  const std::vector<HexCoordinate> area = HexCoordinate(0, 0).hexesWithin(RaiderTuning::maxSpawnDistanceFromBorder);
  for (HexCoordinate t : shardOwnedTiles) {
    for (HexCoordinate offset : area) {
      const std::int64_t dq = t.q + offset.q - q0;
      const std::int64_t dr = t.r + offset.r - r0;
      if (dq < 0 || dq >= span || dr < 0 || dr >= span) continue;
      marked[static_cast<std::size_t>(dq * span + dr)] = true;
    }
  }

  // Neighbouring candidates share most of their rings: each coordinate of
  // the shard and its margin is asked about once (the question reads tiles,
  // and nothing is written during the choice).
  const std::int64_t margin = RaiderTuning::maxSpawnDistanceFromBorder;
  const std::int64_t window = span + 2 * margin;
  enum : char { unknown, listed, notListed };
  std::vector<char> answers(static_cast<std::size_t>(window * window), unknown);
  const auto listedOwned = [&](HexCoordinate at) {
    char& answer = answers[static_cast<std::size_t>((at.q - q0 + margin) * window + (at.r - r0 + margin))];
    if (answer == unknown) answer = isListedOwned(at) ? listed : notListed;
    return answer == listed;
  };

  const std::vector<AIFaction> camps = activeRaiderFactions();
  std::optional<HexCoordinate> best;
  std::int64_t bestScore = 0;
  for (std::int64_t index = 0; index < span * span; ++index) {
    if (!marked[static_cast<std::size_t>(index)]) continue;
    const HexCoordinate c(q0 + index / span, r0 + index % span);
    if (const HexTile* tile = tiles_.find(c); tile && (!tile->ownership.isWild() || tile->landmark)) continue;

    // The distance to the nearest listed owned coordinate, when it is 4 or less.
    std::optional<std::int64_t> distance;
    for (std::size_t k = 0; k < ringOffsets().size() && !distance; ++k) {
      for (HexCoordinate offset : ringOffsets()[k]) {
        if (listedOwned(HexCoordinate(c.q + offset.q, c.r + offset.r))) {
          distance = static_cast<std::int64_t>(k);
          break;
        }
      }
    }
    if (!distance || *distance < RaiderTuning::minSpawnDistanceFromBorder) continue;

    const bool crowded = std::any_of(camps.begin(), camps.end(), [c](const AIFaction& camp) {
      return camp.homeCoordinate.distance(c) < RaiderTuning::minDistanceBetweenCamps;
    });
    if (crowded) continue;

    // Visited by q, then r: only a higher score displaces the first found.
    const std::int64_t score = spawnScore(*distance);
    if (score > bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

std::vector<AIFaction> GameWorldEngine::spawnBalancedRaiderFactionsIfNeeded(Date now) {
  noteChange();
  std::vector<AIFaction> spawned;
  if (currentTurn_ < RaiderTuning::minTurnForAutoSpawn) return spawned;

  // Tiles held per shard and non-raider owner, in the owner list's order;
  // the owner index gives them without a scan of the map, and one pass
  // sorts them by shard (a shard-by-shard filter of every list would read
  // each owned tile once per shard).
  std::map<HexShardID, std::map<std::string, std::vector<HexCoordinate>>> defended;
  tiles_.forEachOwner([&](const std::string& owner, const std::vector<HexCoordinate>& coordinates) {
    if (isRaiderFaction(owner)) return;
    // In q-then-r order a run of tiles mostly stays in one shard: the two
    // look-ups are made only where the shard changes.
    std::vector<HexCoordinate>* entry = nullptr;
    HexShardID entryShard(0, 0);
    for (HexCoordinate c : coordinates) {
      const HexShardID shard = c.shardID();
      if (!entry || shard != entryShard) {
        entry = &defended[shard][owner];
        entryShard = shard;
      }
      entry->push_back(c);
    }
  });
  if (defended.empty()) return spawned;

  // The owned coordinates are measured as they stood before this call: the
  // camps placed below are left out of the distance test.
  std::set<HexCoordinate> placedThisCall;
  const auto isListedOwned = [this, &placedThisCall](HexCoordinate c) {
    const HexTile* tile = tiles_.find(c);
    return tile && !tile->ownership.isWild() && !placedThisCall.contains(c);
  };

  std::optional<std::vector<AIFaction>> active;
  for (const auto& [shard, owners] : defended) {
    std::vector<const std::string*> qualifying;
    for (const auto& [owner, inShard] : owners) {
      bool qualifies = static_cast<std::int64_t>(inShard.size()) >= RaiderTuning::minPlayerTilesForAutoSpawn;
      if (!qualifies) {
        std::int64_t power = 0;
        for (HexCoordinate c : inShard) power += std::max<std::int64_t>(tiles_.find(c)->lr, 1);
        qualifies = power >= RaiderTuning::minPlayerTotalTileLRForAutoSpawn;
      }
      if (qualifies) qualifying.push_back(&owner);
    }
    if (qualifying.empty()) continue;

    // One raider per shard; the camps are read again after each spawn, so a
    // camp placed for an earlier shard counts here too.
    // `shard` is bound by reference by name: clang 14 cannot capture a
    // structured binding.
    if (!active) active = activeRaiderFactions();
    if (std::any_of(active->begin(), active->end(),
                    [&shard = shard](const AIFaction& f) { return f.homeCoordinate.shardID() == shard; })) {
      continue;
    }

    // Cooldown after a clear: only the newest clear of the shard counts.
    const auto cleared = std::find_if(recentRaiderEvents_.begin(), recentRaiderEvents_.end(),
                                      [&shard = shard](const RaiderIncursionEvent& e) {
                                        return e.kind() == RaiderIncursionKind::campCleared &&
                                               e.coordinate().shardID() == shard;
                                      });
    const double cooldownSeconds =
        static_cast<double>(RaiderTuning::spawnCooldownTicks) * turnDurationSeconds;
    if (cleared != recentRaiderEvents_.end() && now.secondsSince(cleared->timestamp()) < cooldownSeconds) continue;

    std::vector<HexCoordinate> targets;
    for (const std::string* owner : qualifying) {
      const std::vector<HexCoordinate>& inShard = owners.at(*owner);
      targets.insert(targets.end(), inShard.begin(), inShard.end());
    }
    const std::optional<HexCoordinate> at = selectBalancedRaiderSpawnCoordinate(shard, targets, isListedOwned);
    if (!at) continue;
    if (std::optional<AIFaction> raider = spawnRaiderFaction(*at, std::nullopt, std::nullopt, now)) {
      placedThisCall.insert(*at);
      spawned.push_back(std::move(*raider));
      active.reset();
    }
  }
  return spawned;
}

std::optional<AIFaction> GameWorldEngine::spawnRaiderFaction(HexCoordinate at, std::optional<std::int64_t> strengthLR,
                                                             std::optional<std::int64_t> reserveLR, Date now) {
  noteChange();
  const HexTile site = tile(at);
  if (!site.ownership.isWild() || site.landmark) return std::nullopt;

  const RaiderStartingPower sized = proportionalRaiderStartingPower(at);
  const std::int64_t strength = std::max<std::int64_t>(strengthLR.value_or(sized.strengthLR), 1);
  const std::int64_t reserve = std::max<std::int64_t>(reserveLR.value_or(sized.reserveLR), 0);

  const std::vector<std::string>& names = RaiderTuning::clanNames();
  const std::string name = names[static_cast<std::size_t>(nameSeed(at, currentTurn_) % names.size())];
  const std::string id = raiderID(at, currentTurn_);

  const std::vector<HexCoordinate> around = at.hexesWithin(visionRadius_);
  registerPlayer(PlayerState({.id = id,
                              .displayName = name,
                              .factionColorHex = std::string(hostileCrimsonHex),
                              .isAI = true,
                              .lrBalance = reserve,
                              .homeBaseCoordinate = at,
                              .discoveredCoordinates = std::set<HexCoordinate>(around.begin(), around.end())}));
  playerResources_.insert_or_assign(id, ResourceBundle(1, 1, 0));
  for (HexCoordinate c : around) ensureTileStored(c);
  assignInitialHomeTile(at, id, strength);
  updateRaiderPeakTileCount(id);
  withMutableTile(at, [](HexTile& home) { home.discoveredByPlayerIDs.insert(std::string(localPlayerID)); });
  subscribedShards_.insert(at.shardID());
  AIFaction faction(id, name, AIArchetype::raiderHorde, std::string(hostileCrimsonHex), at);
  aiFactions_.insert_or_assign(id, faction);

  // Hostile to every faction but the other raiders (players_ is ordered by id).
  std::vector<std::string> others;
  for (const auto& [other, record] : players_) {
    if (other != id && !isRaiderFaction(other)) others.push_back(other);
  }
  for (const std::string& other : others) setDiplomaticRelation(DiplomaticRelation::hostile, id, other);

  std::string message = "\U0001F3F4\u200D\u2620\uFE0F ";
  message.append(name).append(" established a hostile warcamp nearby!");
  recordRaiderIncursion(RaiderIncursionKind::campSpawned, at, std::string(localPlayerID), strength,
                        std::move(message), "raiderCampSpawned", now);
  return faction;
}

std::optional<AIFaction> GameWorldEngine::spawnRaiderFactionNearby(std::optional<HexCoordinate> relativeTo,
                                                                   std::optional<std::int64_t> strengthLR,
                                                                   std::optional<std::int64_t> reserveLR, Date now) {
  noteChange();
  HexCoordinate origin(0, 0);
  if (relativeTo) {
    origin = *relativeTo;
  } else if (auto local = players_.find(std::string(localPlayerID)); local != players_.end()) {
    origin = local->second.homeBaseCoordinate;
  }
  const HexShardID shard = origin.shardID();

  bool anyOwned = false;
  std::vector<HexCoordinate> shardTiles;
  tiles_.forEachOwner([&](const std::string&, const std::vector<HexCoordinate>& coordinates) {
    anyOwned = true;
    for (HexCoordinate c : coordinates) {
      if (c.shardID() == shard) shardTiles.push_back(c);
    }
  });
  if (shardTiles.empty()) shardTiles.push_back(tile(origin).coordinate());

  std::optional<HexCoordinate> chosen;
  if (anyOwned) {
    chosen = selectBalancedRaiderSpawnCoordinate(shard, shardTiles, [this](HexCoordinate c) {
      const HexTile* t = tiles_.find(c);
      return t && !t->ownership.isWild();
    });
  } else {
    // Nothing is owned: distances are measured from the origin itself.
    chosen = selectBalancedRaiderSpawnCoordinate(shard, shardTiles, [origin](HexCoordinate c) { return c == origin; });
  }

  if (!chosen) {
    // Fallback: the first free hex two or three steps out, in q, then r order.
    for (HexCoordinate c : origin.hexesWithin(3)) {
      if (origin.distance(c) <= 1) continue;
      const HexTile candidate = tile(c);
      if (candidate.ownership.isWild() && !candidate.landmark) {
        chosen = c;
        break;
      }
    }
  }
  if (!chosen) return std::nullopt;
  return spawnRaiderFaction(*chosen, strengthLR, reserveLR, now);
}

}  // namespace tilora
