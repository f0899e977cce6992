// Raider identification, the peak tile count of a raider, and the bounty for
// taking a raider's tile, with the camp-clear bonus and the raider's removal
// when its last tile falls.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

namespace {

// A multiplied bounty: rounded, halves away from zero, never below 1.
std::int64_t scaledBounty(std::int64_t amount, double multiplier) {
  // With a multiplier of 0.5, an amount of 5 gives 2.5 and so pays 3; a multiplier of 0 still pays
  // 1.
  return std::max<std::int64_t>(std::llround(static_cast<double>(amount) * multiplier), 1);
}

bool captureStartsWith(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool GameWorldEngine::isRaiderFaction(const std::string& factionID) const {
  // A stored faction record settles the question by its archetype, even against what the id looks
  // like; the id's prefix decides only when there is no record.
  if (auto it = aiFactions_.find(factionID); it != aiFactions_.end()) {
    return it->second.archetype == AIArchetype::raiderHorde;
  }
  return hasRaiderFactionID(factionID);
}

bool GameWorldEngine::hasRaiderFactionID(const std::string& factionID) {
  return captureStartsWith(factionID, RaiderTuning::raiderFactionIDPrefix) ||
         captureStartsWith(factionID, RaiderTuning::authoritativeRaiderFactionIDPrefix);
}

// Call this after the tile change it should count, since the count comes from the owner index as
// it stands now. The peak only rises: counts of 3, 5 and then 2 leave 5, which later sizes the
// camp-clear bonus.
void GameWorldEngine::updateRaiderPeakTileCount(const std::string& forFaction) {
  noteChange();
  if (!isRaiderFaction(forFaction)) return;
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forFaction);
  const std::int64_t count = owned ? static_cast<std::int64_t>(owned->size()) : 0;
  if (auto it = raiderPeakTileCounts_.find(forFaction); it != raiderPeakTileCounts_.end()) {
    it->second = std::max(it->second, count);
  } else if (count > 0) {
    raiderPeakTileCounts_.emplace(forFaction, count);
  }
}

// The tile must already have left the raider when this runs: the tiles still indexed under the
// raider decide between a patrol reward and a cleared camp, so a captured tile still listed there
// would keep the last capture from clearing it. Returns the LR bounty, or 0 if the previous owner
// is no raider.
std::int64_t GameWorldEngine::handleRaiderTileCaptured(const std::string& previousOwnerID, HexCoordinate at,
                                                       const std::string& byPlayerID, std::int64_t defenderTileLR,
                                                       bool wasHomeBase, Date now) {
  noteChange();
  if (!isRaiderFaction(previousOwnerID)) return 0;
  // Copies: the raider's records may be removed below.
  const std::string raider = previousOwnerID;
  const std::string capturer = byPlayerID;

  // Resolved before the faction's state is removed, because the closing message still needs the
  // name.
  std::string raiderName = "Wild Raiders";
  if (auto it = aiFactions_.find(raider); it != aiFactions_.end()) {
    raiderName = it->second.name;
  } else if (auto p = players_.find(raider); p != players_.end()) {
    raiderName = p->second.displayName;
  }

  const std::vector<HexCoordinate>* left = tiles_.coordinatesOwnedBy(raider);
  const std::int64_t remaining = left ? static_cast<std::int64_t>(left->size()) : 0;
  const double multiplier = seasonalRuleModifiers_.raiderBountyMultiplier;

  // The tile bounty goes into the reserve in full, whatever its cap; a
  // capturer without a record is paid nothing.
  const std::int64_t tileBounty = scaledBounty(RaiderTuning::tileBountyLR(defenderTileLR), multiplier);
  if (auto it = players_.find(capturer); it != players_.end()) it->second.lrBalance += tileBounty;

  if (remaining > 0) {
    // Paid only while the raider keeps other tiles; the last tile earns the camp bonus instead of
    // these resources. The subscript creates a bundle for a capturer that has none.
    playerResources_[capturer].add(RaiderTuning::patrolClearBountyResources());
    return tileBounty;
  }

  // The raider has been cleared.
  std::int64_t peak = 0;
  // Read before the entry is erased below; a raider with no recorded peak counts as 0.
  if (auto it = raiderPeakTileCounts_.find(raider); it != raiderPeakTileCounts_.end()) peak = it->second;
  // Scaled and rounded apart from the tile bounty, so the sum can differ from scaling once: at
  // 1.5, two amounts of 5 pay 8 + 8 = 16, not 15.
  const std::int64_t campBonus = scaledBounty(RaiderTuning::campClearBonusLR(peak, wasHomeBase), multiplier);
  const std::int64_t total = tileBounty + campBonus;
  raiderPeakTileCounts_.erase(raider);
  removeFactionState(raider);
  if (auto it = players_.find(capturer); it != players_.end()) it->second.lrBalance += campBonus;

  std::string capturerName = capturer;
  if (auto it = players_.find(capturer); it != players_.end()) capturerName = it->second.displayName;
  std::string message = "🎆 ";
  message.append(capturerName).append(" defeated ").append(raiderName);
  message.append("! (+").append(std::to_string(total)).append(" LR)");
  // The spawn rules read this entry back: its coordinate and time start the shard's cooldown
  // before another automatic camp.
  recordRaiderIncursion(RaiderIncursionKind::campCleared, at, capturer, total, std::move(message),
                        "raiderCampCleared", now);
  return total;
}

void GameWorldEngine::recordRaiderIncursion(RaiderIncursionKind kind, HexCoordinate coordinate,
                                            const std::string& affectedPlayerID, std::int64_t lrDelta,
                                            std::string message, std::string eventType, Date now) {
  noteChange();
  // Newest first is an invariant: the spawn cooldown takes the first matching clear it meets as
  // the latest one.
  recentRaiderEvents_.insert(recentRaiderEvents_.begin(),
                             RaiderIncursionEvent(UUID::random(*idRandom_), kind, coordinate, affectedPlayerID,
                                                  lrDelta, now));
  const auto limit = static_cast<std::size_t>(RaiderTuning::maxRecentEvents);
  if (recentRaiderEvents_.size() > limit) {
    // Drops the oldest entries from the back. A clear that falls off the list no longer holds back
    // a spawn.
    recentRaiderEvents_.erase(recentRaiderEvents_.begin() + static_cast<std::ptrdiff_t>(limit),
                              recentRaiderEvents_.end());
  }
  RegionShardEvent::Payload payload{
      {"kind", std::string(rawValue(kind))},
      {"q", std::to_string(coordinate.q)},
      {"r", std::to_string(coordinate.r)},
      {"lrDelta", std::to_string(lrDelta)},
      {"affectedPlayerID", affectedPlayerID},
  };
  emitShardEvent(coordinate.shardID(), coordinate, std::move(message), std::move(eventType), std::move(payload));
}

}  // namespace tilora
