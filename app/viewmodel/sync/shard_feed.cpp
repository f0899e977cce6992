// The shard feed's merge and its refresh rules.
#include "app/viewmodel/sync/shard_feed.hpp"

#include <algorithm>
#include <set>

namespace tilora::app {

std::vector<RegionShardEvent> mergedShardFeed(const std::vector<RegionShardEvent>& remoteFeed,
                                              const std::vector<RegionShardEvent>& engineLog) {
  std::vector<RegionShardEvent> merged;
  merged.reserve(remoteFeed.size() + engineLog.size());
  std::set<UUID> seen;
  for (const auto* list : {&remoteFeed, &engineLog}) {
    for (const auto& event : *list) {
      if (seen.insert(event.id).second) merged.push_back(event);
    }
  }
  std::stable_sort(merged.begin(), merged.end(),
                   [](const RegionShardEvent& a, const RegionShardEvent& b) { return a.timestamp > b.timestamp; });
  return merged;
}

bool shouldRefreshShardFeed(bool force, Date lastFetch, Date now) {
  return force || now.secondsSince(lastFetch) > shardFeedRefreshSpacingSeconds;
}

bool pulledFeedDiffers(const std::vector<RegionShardEvent>& current, const std::vector<RegionShardEvent>& pulled) {
  if (current.size() != pulled.size()) return true;
  if (current.empty()) return false;
  return current.front().id != pulled.front().id;
}

}  // namespace tilora::app
