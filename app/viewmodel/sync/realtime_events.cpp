// The one followed shard: its subscription, each delivered event (own echoes
// acknowledged by envelope id, foreign ones announced), polling ticks and
// the manual sync. The client delivers events on its own threads; each is
// handed to the GUI thread before anything reads it.
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora::app {

void LiveWorldSync::subscribe(HexShardID shard) {
  const auto client = sync_.serviceClient();
  if (!client) return;
  if (const auto& current = host_.connectedShardID(); current && *current != shard) client->unsubscribe(*current);
  host_.setConnectedShardID(shard);
  // Each event crosses to the GUI thread as a copy; what is still queued
  // when a wipe raised the generation, or when this sync is gone, is dropped.
  client->subscribe(shard, tasks_.guiCallback<RegionShardEvent>(
                               sync_.backendResetGeneration(),
                               std::function<void(const RegionShardEvent&)>(
                                   [this](const RegionShardEvent& event) { handleRemoteShardEvent(event); })));
}

void LiveWorldSync::subscribeToRemoteShard(HexShardID shard) {
  if (sync_.isBackendResetInProgress()) return;
  const int generation = sync_.backendResetGeneration();
  subscribe(shard);
  QTimer::singleShot(0, mailbox_.get(), [this, generation, shard] {
    if (!isCurrent(generation)) return;
    pullPlayersAndShardTiles(shard, false, false, [this, generation](const std::optional<std::string>& error) {
      if (!error || !isCurrent(generation)) return;
      host_.setMultiplayerActive(false);
      host_.setMultiplayerStatus("🔴 Offline: " + *error);
    });
  });
}

void LiveWorldSync::refreshRemoteShardForCurrentAnchor() {
  if (sync_.isBackendResetInProgress()) return;
  const HexShardID shard = activeCanonicalShardID(sync_);
  if (host_.connectedShardID() == shard) return;
  subscribeToRemoteShard(shard);
}

namespace {

// A decimal integer with an optional sign, within 64 bits.
std::optional<std::int64_t> sequenceNumber(const std::string& text) {
  std::size_t digits = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) digits = 1;
  if (digits == text.size()) return std::nullopt;
  for (std::size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  try {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used, 10);
    if (used != text.size()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<std::string> payloadValue(const RegionShardEvent& event, const std::string& key) {
  if (!event.payload) return std::nullopt;
  if (auto it = event.payload->find(key); it != event.payload->end()) return it->second;
  return std::nullopt;
}

}  // namespace

void LiveWorldSync::handleRemoteShardEvent(const RegionShardEvent& event) {
  // 1.
  if (sync_.isBackendResetInProgress() || host_.isLocalIsolatedSession()) return;
  // 2. The polling loop's tick: a silent pull, nothing else.
  if (event.eventType == row_keys::shardSyncTick) {
    if (!host_.isAppActiveForPresence()) return;
    const int generation = sync_.backendResetGeneration();
    QTimer::singleShot(0, mailbox_.get(), [this, generation, shard = event.shardID] {
      if (isCurrent(generation)) pullPlayersAndShardTiles(shard, true, false);
    });
    return;
  }
  // 3. Our own command's echo confirms it only when its envelope id matches
  // the buffered command of that sequence: a bare sequence may be one from
  // before a reset.
  const std::string remoteID = sync_.persistentRemotePlayerID();
  const bool own = payloadValue(event, row_keys::playerID) == remoteID;
  if (own) {
    if (auto seq = payloadValue(event, row_keys::seqId); seq && sequenceNumber(*seq)) {
      sync_.dispatcher().acknowledgeShardEcho(event, remoteID);
    }
  }
  // 4. The board's animation, for our own events too.
  const GeoCoordinate anchor = sync_.anchorCoordinate();
  if (auto presentation = sync_.dispatcher().translateRemoteEvent(event)) {
    sync_.dispatcher().recordPresentationEvent(localizePresentationEvent(*presentation, anchor));
  }
  // 5.
  std::optional<HexCoordinate> localCoordinate;
  if (event.affectedCoordinate) localCoordinate = toLocalHex(*event.affectedCoordinate, anchor);
  // 6. Refresh, then announce a foreign event.
  QTimer::singleShot(0, mailbox_.get(), [this, event, own, remoteID] {
    pullPlayersAndShardTiles(event.shardID, false, false);
    if (own) return;
    sync_.setStatusBanner(event.message);
    sync_.scheduleBannerDismissal();
    const bool raid = event.eventType == "raiderBorderRaid";
    if ((raid && payloadValue(event, "affectedPlayerID") == remoteID) || event.eventType == "raiderCampSpawned") {
      host_.triggerRaiderIncursionFeedback();
    } else {
      host_.performGenericHaptic();
    }
  });
  // 7. The inbox, capped.
  if (!own) {
    std::vector<InboxItem> inbox = host_.inboxItems();
    inbox.insert(inbox.begin(), InboxItem(UUID::random(), sync_.clock().now(), "Live Shard Event", event.message,
                                          InboxCategory::alert, InboxSeverity::info, false, localCoordinate,
                                          std::nullopt));
    host_.setInboxItems(inbox);
    if (inbox.size() > inboxLimit) {
      inbox.erase(inbox.begin() + static_cast<std::ptrdiff_t>(inboxLimit), inbox.end());
      host_.setInboxItems(std::move(inbox));
    }
  }
}

void LiveWorldSync::syncShardNow() {
  if (host_.isLocalIsolatedSession()) return;
  if (host_.serverBootState().kind != ServerBootState::Kind::connected) {
    QTimer::singleShot(0, mailbox_.get(), [this] { connectAndVerifyServer(); });
    return;
  }
  const auto client = sync_.serviceClient();
  if (!client || !isConfiguredBackend(client->config())) return;  // the world is this device's alone
  const HexShardID shard = activeCanonicalShardID(sync_);
  const int generation = sync_.backendResetGeneration();
  QTimer::singleShot(0, mailbox_.get(), [this, shard, generation] {
    if (sync_.backendResetGeneration() != generation) return;
    pullPlayersAndShardTiles(shard, false, false, [this, generation](const std::optional<std::string>& error) {
      if (sync_.backendResetGeneration() != generation) return;
      if (error) {
        sync_.setHasRecentShardSyncError(true);
        sync_.setErrorBanner("Sync failed: " + *error);
      } else {
        sync_.setStatusBanner("World synced");
      }
      sync_.scheduleBannerDismissal();
    });
  });
}

}  // namespace tilora::app
