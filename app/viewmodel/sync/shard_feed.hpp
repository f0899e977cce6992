#pragma once
// The region dashboard's feed of recent happenings: the server's events of
// the followed shard merged with the engine's own shard log, and the rules
// that keep it from being fetched or rebuilt more often than needed.
#include <vector>

#include "core/base/date.hpp"
#include "core/commands/region_shard_event.hpp"

namespace tilora::app {

// An unforced refresh waits this long after the last fetch started.
inline constexpr double shardFeedRefreshSpacingSeconds = 10;
inline constexpr std::int64_t shardFeedFetchLimit = 50;

// Server events first, then the local log; the first of each id wins, and
// the rest is sorted newest first, stably.
std::vector<RegionShardEvent> mergedShardFeed(const std::vector<RegionShardEvent>& remoteFeed,
                                              const std::vector<RegionShardEvent>& engineLog);

// Whether a refresh asked for now fetches; exactly the spacing is not enough.
bool shouldRefreshShardFeed(bool force, Date lastFetch, Date now);

// A pull replaces the feed only when its size or first event changed, so the
// feed view is not rebuilt on every pull.
bool pulledFeedDiffers(const std::vector<RegionShardEvent>& current, const std::vector<RegionShardEvent>& pulled);

}  // namespace tilora::app
