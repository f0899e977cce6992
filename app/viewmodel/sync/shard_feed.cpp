// The shard feed: its merge, its refresh rules and the live world's refresh.
#include "app/viewmodel/sync/shard_feed.hpp"

#include <algorithm>
#include <set>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"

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

// ---- The feed on the live world ---------------------------------------------

namespace tilora::app {

void LiveWorldSync::refreshShardFeed(bool force) {
  const Date now = sync_.clock().now();
  if (!shouldRefreshShardFeed(force, host_.lastShardFeedFetchDate(), now)) return;
  // Stamped before the fetch, so a failed fetch also waits out the spacing.
  host_.lastShardFeedFetchDate() = now;
  // Without a server there is nothing to fetch; the local lines stand alone.
  const auto client = sync_.serviceClient();
  if (!client || !isConfiguredBackend(client->config())) return;
  const HexShardID shard = host_.connectedShardID().value_or(activeCanonicalShardID(sync_));
  onWorker(sync_.backendResetGeneration(),
           [shard](SupabaseGameServiceClient& client) { return readShardEvents(client, shard, shardFeedFetchLimit); },
           [this](std::optional<std::optional<std::vector<RegionShardEvent>>> events, const std::string&, bool current) {
             if (current && events && *events) host_.setRemoteShardFeed(std::move(**events));
           });
}

std::vector<RegionShardEvent> LiveWorldSync::mergedShardFeed() const {
  return app::mergedShardFeed(host_.remoteShardFeed(), sync_.engine().shardEventLog());
}

}  // namespace tilora::app
