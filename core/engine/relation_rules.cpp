// Relations between factions, the shard event log, the computer rivals'
// turn hook and faction colours.
#include <utility>

#include "core/engine/computer_rivals.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/faction_color.hpp"

namespace tilora {

namespace {

// A normalised colour a player may show; the default colour otherwise.
std::string acceptedPlayerColor(const std::string& hex) {
  // Both tests look at the normalised text, not at what was passed in. Failing either gives the
  // default colour rather than an error, so callers have no refusal to handle.
  std::string normalized = FactionColorPreset::normalizeHex(hex);
  if (normalized.size() != 7 || FactionColorPreset::isReservedHostileColor(normalized)) {
    return std::string(FactionColorPreset::defaultHex);
  }
  return normalized;
}

// Counts entries over all shards together, so a busy shard pushes out the older entries of a quiet
// one.
constexpr std::size_t shardEventLogLimit = 40;

}  // namespace

std::string GameWorldEngine::relationPairKey(const std::string& a, const std::string& b) {
  // The smaller id comes first, so both argument orders share one key: "b" with "a" and "a" with
  // "b" both give "a<>b".
  const std::string& first = a < b ? a : b;
  const std::string& second = a < b ? b : a;
  std::string key = first;
  key.append("<>");
  key.append(second);
  return key;
}

DiplomaticRelation GameWorldEngine::diplomaticRelation(const std::string& between, const std::string& and_) const {
  // A faction counts as its own ally. This is answered here because setDiplomaticRelation stores
  // no pair of equal ids.
  if (between == and_) return DiplomaticRelation::coalitionAlly;
  // The rules ask this for every neighbour they weigh: through the copy
  // keyed by the two ids when it is current, without building the key.
  if (relationPairs_.current()) {
    // A current copy holds the whole table, so a miss here means no stored pair and falls through
    // to neutral without asking the table.
    if (const DiplomaticRelation* found = relationPairs_.find(between, and_)) return *found;
  } else if (auto it = pairwiseDiplomaticRelations_.find(relationPairKey(between, and_));
             it != pairwiseDiplomaticRelations_.end()) {
    return it->second;
  }
  return DiplomaticRelation::neutral;
}

DiplomaticRelation GameWorldEngine::diplomaticRelation(const std::string& forFaction) const {
  return diplomaticRelation(std::string(localPlayerID), forFaction);
}

const std::map<std::string, DiplomaticRelation> GameWorldEngine::diplomaticRelations() const {
  const std::string local(localPlayerID);
  std::map<std::string, DiplomaticRelation> view;
  // A known faction without a stored pair appears as neutral. The hint affects only speed: ids
  // arriving in ascending order are appended at the end, and any other order still gives a correct
  // map.
  for (const std::string& id : knownRelationFactions_) view.emplace_hint(view.end(), id, diplomaticRelation(local, id));
  return view;
}

void GameWorldEngine::forgetKnownFaction(const std::string& factionID) {
  noteChange();
  // The stored pair relation stays, so the copy remains valid and only the change count rises, and
  // only when an id was really removed.
  if (knownRelationFactions_.erase(factionID) != 0) relationPairs_.noteChange();
}

void GameWorldEngine::setDiplomaticRelation(DiplomaticRelation relation, const std::string& between,
                                            const std::string& and_) {
  noteChange();
  if (between == and_) return;
  // Must come before the set call below: on a stale copy, set only counts the change, and look-ups
  // would keep falling back to the table.
  relationPairs_.catchUp(pairwiseDiplomaticRelations_);
  const std::string key = relationPairKey(between, and_);
  pairwiseDiplomaticRelations_[key] = relation;
  relationPairs_.set(key, relation);
  // A treaty of two other factions says nothing of the local player's own
  // standing toward either of them.
  if (between == localPlayerID) knownRelationFactions_.insert(and_);
  if (and_ == localPlayerID) knownRelationFactions_.insert(between);
}

void GameWorldEngine::emitShardEvent(HexShardID shardID, std::optional<HexCoordinate> coordinate,
                                     std::string message, std::optional<std::string> eventType,
                                     std::optional<RegionShardEvent::Payload> payload) {
  noteChange();
  // An event for an unsubscribed shard is only counted. It draws no id from idRandom_, so
  // subscriptions affect which ids later events get.
  if (!subscribedShards_.contains(shardID)) {
    filteredOutOfShardEventsCount_ += 1;
    return;
  }
  // Newest first, which is why the trimming below cuts from the end: at 41 entries, the one at
  // index 40 goes.
  shardEventLog_.insert(shardEventLog_.begin(),
                        RegionShardEvent(UUID::random(*idRandom_), clock_->now(), shardID, coordinate,
                                         std::move(message), std::move(eventType), std::move(payload)));
  if (shardEventLog_.size() > shardEventLogLimit) {
    shardEventLog_.erase(shardEventLog_.begin() + shardEventLogLimit, shardEventLog_.end());
  }
}

void GameWorldEngine::runAIRivalTurns(const std::set<std::string>& excludingIDs) {
  noteChange();
  if (isAuthoritativeMultiplayerClient_) return;
  // The const look-ups cannot rebuild a stale copy themselves, so it is brought up to date before
  // the rivals take their turn.
  relationPairs_.catchUp(pairwiseDiplomaticRelations_);
  computer_rivals::processTurn(*this, excludingIDs);
}

void GameWorldEngine::setFactionCustomization(const std::string& forPlayer,
                                              const std::optional<std::string>& factionColorHex,
                                              const std::optional<std::optional<std::string>>& avatarColorHex) {
  noteChange();
  auto it = players_.find(forPlayer);
  if (it == players_.end()) return;
  PlayerState updated = it->second;
  if (factionColorHex) updated.factionColorHex = acceptedPlayerColor(*factionColorHex);
  if (avatarColorHex) {
    // The outer optional says whether to change the avatar colour, the inner one what to: an empty
    // outer leaves it alone, an empty inner clears it, and a value passes through the same check
    // as the faction colour.
    updated.avatarColorHex =
        *avatarColorHex ? std::optional<std::string>(acceptedPlayerColor(**avatarColorHex)) : std::nullopt;
  }
  it->second = std::move(updated);
}

}  // namespace tilora
