// How a computer faction deals with the others: underdog coalitions against
// the faction holding the most tiles, the per-turn diplomacy by archetype,
// and the answer to a tile trade offered to it. These rules only decide; the
// engine's diplomacy operations make the changes.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/base/checked_int.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/factions/ai_rival_engine.hpp"
#include "core/factions/ai_rival_lookup.hpp"

namespace tilora {

namespace {

const std::string diplomacyLocalID(GameWorldEngine::localPlayerID);

// A faction with fewer tiles neither leads nor is stood against.
constexpr std::int64_t minimumLeaderTiles = 4;

// Owned tile power plus the reserve; 0 without a record. The tile power is
// kept summed per owner by the engine's tile index.
std::int64_t strength(const std::string& faction, const GameWorldEngine& engine, const OwnerIndexedTileMap& tiles) {
  const auto it = engine.players().find(faction);
  if (it == engine.players().end()) return 0;
  return it->second.lrBalance + tiles.ownedLRSum(faction);
}

// Whether a tile of `owner` has a neighbour held by `other`.
bool bordersOn(const std::string& owner, const std::string& other, const OwnerIndexedTileMap& tiles) {
  const std::vector<HexCoordinate>* border = tiles.borderCoordinatesOf(owner);
  if (!border) return false;
  for (const HexCoordinate c : *border) {
    for (const HexCoordinate n : c.neighbors()) {
      const HexTile* t = tiles.find(n);
      const std::string* neighbourOwner = t ? ai_rival_detail::ownerOf(*t) : nullptr;
      if (neighbourOwner && *neighbourOwner == other) return true;
    }
  }
  return false;
}

// 0 (steady) without a record.
std::int64_t karma(const std::string& faction, const GameWorldEngine& engine) {
  const auto it = engine.players().find(faction);
  return it == engine.players().end() ? 0 : it->second.diplomacyKarma;
}

template <class Rule>
void ignoringRefusal(Rule&& rule) {
  try {
    rule();
  } catch (const GameEngineError&) {
    // A refused move is simply not made.
  }
}

void merchantRouteStep(const std::string& merchant, const std::string& candidate, GameWorldEngine& engine) {
  for (const TradeRoute& route : engine.tradeRoutes()) {
    if (route.partnerFactionId() == candidate) return;
    if (candidate == diplomacyLocalID && route.partnerFactionId() == merchant) return;
  }
  // Each side's first tile in q, r order.
  const auto first = [](const HexTile&) { return true; };
  const HexTile* theirs = engine.findOwnedTile(candidate, first);
  if (!theirs) return;
  const HexCoordinate theirFirst = theirs->coordinate();
  const HexTile* ours = engine.findOwnedTile(merchant, first);
  if (!ours) return;
  const HexCoordinate ourFirst = ours->coordinate();
  ignoringRefusal([&] {
    engine.openTradeRoute(candidate, ourFirst, theirFirst, 1, ResourceBundle::zero(), ResourceBundle::zero(), merchant);
  });
}

void conquerorDecision(const std::string& faction, const std::string& candidate, double ownStrength,
                       std::int64_t candidateStrength, DiplomaticRelation relation, DiplomacyKarmaTier tier,
                       GameWorldEngine& engine) {
  const double ratio = ownStrength / static_cast<double>(candidateStrength);
  double warLine = 1.2;
  if (tier == DiplomacyKarmaTier::tarnished) warLine = 1.0;
  if (tier == DiplomacyKarmaTier::exemplary) warLine = 1.35;
  if (ratio > warLine) {
    if (relation == DiplomaticRelation::hostile) return;
    if (relation == DiplomaticRelation::pact) ignoringRefusal([&] { engine.breakPact(candidate, faction); });
    engine.declareWar(candidate, faction);
  } else if (ratio < 0.6 && relation == DiplomaticRelation::neutral && tier != DiplomacyKarmaTier::tarnished) {
    ignoringRefusal([&] { engine.proposePact(candidate, faction); });
  }
}

void hermitDecision(const std::string& faction, const std::string& candidate, DiplomaticRelation relation,
                    DiplomacyKarmaTier tier, GameWorldEngine& engine) {
  if (relation == DiplomaticRelation::neutral && tier != DiplomacyKarmaTier::tarnished) {
    ignoringRefusal([&] { engine.proposePact(candidate, faction); });
  }
  // The relation as it stood before this turn: a pact made just now waits a
  // turn before it becomes a coalition.
  if (tier == DiplomacyKarmaTier::exemplary && relation == DiplomaticRelation::pact) {
    ignoringRefusal([&] { engine.formCoalition(candidate, faction); });
  }
}

void merchantDecision(const std::string& faction, const std::string& candidate, DiplomaticRelation relation,
                      DiplomacyKarmaTier tier, GameWorldEngine& engine) {
  if (tier == DiplomacyKarmaTier::tarnished) {
    if (relation == DiplomaticRelation::pact) ignoringRefusal([&] { engine.breakPact(candidate, faction); });
    return;
  }
  if (relation == DiplomaticRelation::neutral) {
    ignoringRefusal([&] { engine.proposePact(candidate, faction); });
    merchantRouteStep(faction, candidate, engine);
  } else if (relation == DiplomaticRelation::pact || relation == DiplomaticRelation::tradePartner) {
    merchantRouteStep(faction, candidate, engine);
  }
  const DiplomaticRelation now = engine.diplomaticRelation(faction, candidate);
  if (tier == DiplomacyKarmaTier::exemplary &&
      (now == DiplomaticRelation::pact || now == DiplomaticRelation::tradePartner)) {
    ignoringRefusal([&] { engine.formCoalition(candidate, faction); });
  }
}

// Value of a tile in a trade: its power plus its natural resources.
std::int64_t tileTradeValue(HexCoordinate at, GameWorldEngine& engine) {
  const HexTile t = engine.tile(at);
  return saturatingAdd(t.lr, t.naturalResources.totalCount());
}

}  // namespace

bool AIRivalEngine::evaluateUnderdogCoalition(const std::string& forFaction, GameWorldEngine& in) {
  if (in.currentTurn() <= 2) return false;

  // Counted into an id-ordered map: a tie for the lead goes to the smallest
  // id, and the partner search runs in id order, so the choice is the same
  // on every machine.
  std::map<std::string, std::int64_t> counts;
  in.tiles_.forEachOwner([&counts](const std::string& owner, const std::vector<HexCoordinate>& coordinates) {
    counts.emplace(owner, static_cast<std::int64_t>(coordinates.size()));
  });

  const auto own = counts.find(forFaction);
  const std::int64_t ownCount = own == counts.end() ? 0 : own->second;
  if (ownCount < 1 || ownCount > 2) return false;

  auto leader = counts.begin();
  for (auto it = counts.begin(); it != counts.end(); ++it) {
    if (it->second > leader->second) leader = it;
  }
  const std::string leaderID = leader->first;
  if (leaderID == forFaction || leader->second < minimumLeaderTiles) return false;

  std::string partner;
  if (leaderID == diplomacyLocalID) {
    for (const auto& [id, count] : counts) {
      if (id != forFaction && id != leaderID && count < minimumLeaderTiles) {
        partner = id;
        break;
      }
    }
    if (partner.empty()) return false;
  } else {
    partner = diplomacyLocalID;
  }

  if (in.diplomaticRelation(forFaction, partner) == DiplomaticRelation::coalitionAlly) return true;
  try {
    in.formCoalition(partner, forFaction);
  } catch (const GameEngineError&) {
    return false;
  }

  const auto self = in.players().find(forFaction);
  const HexCoordinate home = self == in.players().end() ? HexCoordinate(0, 0) : self->second.homeBaseCoordinate;
  std::string line = "🛡️ [Anti-Snowball Coalition] Underdog ";
  line.append(in.playerDisplayName(forFaction));
  line.append(" formed a Coalition Union with ");
  line.append(in.playerDisplayName(partner));
  line.append(" against dominating faction ");
  line.append(in.playerDisplayName(leaderID));
  line.append("!");
  in.emitShardEvent(home.shardID(), home, std::move(line));
  return true;
}

void AIRivalEngine::evaluateDiplomacy(const std::string& forFaction, AIArchetype archetype, GameWorldEngine& in) {
  const std::vector<HexCoordinate>* index = in.tiles_.coordinatesOwnedBy(forFaction);
  if (!index || index->empty() || !in.players().contains(forFaction)) return;

  // The neighbour scan leaves every neighbour of the faction's tiles stored;
  // only tiles next to a coordinate never stored have any to generate (a
  // copy: generating changes the list). A wild tile is the same whenever it
  // is generated.
  if (const std::vector<HexCoordinate>* open = in.tiles_.openBorderCoordinatesOf(forFaction)) {
    const std::vector<HexCoordinate> toGenerate = *open;
    for (const HexCoordinate c : toGenerate) {
      for (const HexCoordinate n : c.neighbors()) ai_rival_detail::lookUp(in, n);
    }
  }

  // Every other player, and any neighbouring owner without a player record.
  // Visited in id order so that the same world gives the same decisions.
  // The players are held by their records (no decision made here removes a
  // faction), so each candidate's reserve and karma are read without a
  // search; the owners without a record come merged in their place.
  std::vector<std::string> unrecorded;
  // Owners are nearly always players: when as many players hold tiles as
  // there are owners, every owner has a record and none is searched for.
  std::size_t owners = 0;
  in.tiles_.forEachOwner([&owners](const std::string&, const std::vector<HexCoordinate>&) { ++owners; });
  std::size_t recordedOwners = 0;
  for (const auto& [id, player] : in.players()) recordedOwners += in.tiles_.coordinatesOwnedBy(id) != nullptr;
  if (recordedOwners != owners) {
    in.tiles_.forEachOwner([&](const std::string& owner, const std::vector<HexCoordinate>&) {
      if (owner != forFaction && !in.players().contains(owner) && bordersOn(owner, forFaction, in.tiles_)) {
        unrecorded.push_back(owner);
      }
    });
  }
  std::sort(unrecorded.begin(), unrecorded.end());
  struct Candidate {
    const std::string* id;
    const PlayerState* record;  // null without one
  };
  std::vector<Candidate> candidates;
  candidates.reserve(in.players().size() + unrecorded.size());
  auto extra = unrecorded.begin();
  for (const auto& [id, player] : in.players()) {
    for (; extra != unrecorded.end() && *extra < id; ++extra) candidates.push_back({&*extra, nullptr});
    if (id != forFaction) candidates.push_back({&id, &player});
  }
  for (; extra != unrecorded.end(); ++extra) candidates.push_back({&*extra, nullptr});

  const double ownStrength = static_cast<double>(strength(forFaction, in, in.tiles_));
  for (auto [id, record] : candidates) {
    const std::string& candidate = *id;
    if (!record) {
      const auto late = in.players().find(candidate);
      if (late != in.players().end()) record = &late->second;
    }
    const std::int64_t theirStrength =
        std::max<std::int64_t>(record ? record->lrBalance + in.tiles_.ownedLRSum(candidate) : 0, 1);
    const DiplomaticRelation relation = in.diplomaticRelation(forFaction, candidate);
    const DiplomacyKarmaTier tier = diplomacy_karma::tier(record ? record->diplomacyKarma : 0);
    switch (archetype) {
      case AIArchetype::ambitiousConqueror:
        conquerorDecision(forFaction, candidate, ownStrength, theirStrength, relation, tier, in);
        break;
      case AIArchetype::defensiveHermit:
        hermitDecision(forFaction, candidate, relation, tier, in);
        break;
      case AIArchetype::raiderHorde:
        if (relation != DiplomaticRelation::hostile && !in.isRaiderFaction(candidate)) {
          in.declareWar(candidate, forFaction);
        }
        break;
      case AIArchetype::pragmaticMerchant:
        merchantDecision(forFaction, candidate, relation, tier, in);
        break;
    }
  }
}

bool AIRivalEngine::evaluateTileTradeOffer(const TileTradeOffer& offer, GameWorldEngine& in) {
  const std::int64_t proposerKarma = karma(offer.proposerID, in);
  if (diplomacy_karma::tier(proposerKarma) == DiplomacyKarmaTier::tarnished) return false;
  const AIArchetype archetype = archetypeOf(offer.recipientID, in);

  // The bundles come from the proposing command and may be vast: the values
  // saturate rather than wrap.
  const std::int64_t offered =
      saturatingAdd(tileTradeValue(offer.offeredCoordinate, in), offer.offeredResources.totalCount());
  const std::int64_t asked =
      saturatingAdd(offer.requestedCoordinate ? tileTradeValue(*offer.requestedCoordinate, in) : 0,
                    offer.requestedResources.totalCount());

  switch (archetype) {
    case AIArchetype::pragmaticMerchant:
      return offered >= asked || (proposerKarma >= 15 && saturatingAdd(offered, 1) >= asked);
    case AIArchetype::defensiveHermit:
      return offered >= asked;
    case AIArchetype::ambitiousConqueror:
      return offered > asked;
    case AIArchetype::raiderHorde:
      return false;
  }
  return false;
}

}  // namespace tilora
