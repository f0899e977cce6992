// Deleting one player's server data, or the whole online world, after the
// caller wiped this device; then connecting again. The wipe raised the reset
// generation, so each reset drops its own results once a later wipe came.
#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora::app {

void LiveWorldSync::clearAccountSession() {
  if (nextResetHooks_) nextResetHooks_->clearAccountSession();
}

void LiveWorldSync::clearPlayerDataOnServerAndReconnect(const std::string& oldRemoteID,
                                                        const std::string& oldDisplayName) {
  const HexShardID shard = activeCanonicalShardID(sync_);
  const std::string name = oldDisplayName.empty() ? sync_.remoteDisplayName() : oldDisplayName;
  const int generation = sync_.backendResetGeneration();
  host_.setBackendResetInProgress(true);
  const Date now = sync_.clock().now();
  onWorker(
      generation, [oldRemoteID](SupabaseGameServiceClient& client) { return (client.clearPlayerBackendData(oldRemoteID), true); },
      [this, generation, shard, name, oldRemoteID, now](std::optional<bool> cleared, const std::string& error, bool) {
        if (sync_.backendResetGeneration() != generation) return;
        if (!cleared) {
          host_.setBackendResetInProgress(false);
          sync_.setErrorBanner("Clear player data failed: " + error);
          sync_.scheduleBannerDismissal();
          return;
        }
        const RegionShardEvent event(UUID::random(), now, shard, std::nullopt, name + " cleared their player data",
                                     "resetTerritory", RegionShardEvent::Payload{{row_keys::playerID, oldRemoteID}});
        onWorker(
            generation,
            [event](SupabaseGameServiceClient& client) {
              try {
                client.publishShardEvent(event);
              } catch (const std::exception&) {
                // Not announced; the reconnect runs all the same.
              }
              return true;
            },
            [this, generation](std::optional<bool>, const std::string&, bool) {
              if (sync_.backendResetGeneration() != generation) return;
              host_.setBackendResetInProgress(false);
              connectAndVerifyServer([this, generation] {
                if (sync_.backendResetGeneration() != generation) return;
                sync_.setStatusBanner("🧹 Player data cleared · Choose your display name");
                sync_.scheduleBannerDismissal();
              });
            });
      });
}

void LiveWorldSync::resetServerWorldAndReconnect() {
  const int generation = sync_.backendResetGeneration();
  host_.setBackendResetInProgress(true);
  onWorker(
      generation, [](SupabaseGameServiceClient& client) { return (client.resetEntireServerWorld(), true); },
      [this, generation](std::optional<bool> reset, const std::string& error, bool) {
        // A world that was emptied is announced whatever the generation; the
        // reset neither waits for the notice nor reads its answer.
        if (reset) host_.notifyServerReset(sync_.remoteDisplayName());
        if (sync_.backendResetGeneration() != generation) return;
        if (!reset) {
          host_.setBackendResetInProgress(false);
          sync_.setErrorBanner("Server reset failed: " + error);
          sync_.scheduleBannerDismissal();
          return;
        }
        host_.setBackendResetInProgress(false);
        connectAndVerifyServer([this, generation] {
          if (sync_.backendResetGeneration() != generation) return;
          sync_.setStatusBanner("🌐 Server reset · Choose your display name");
          sync_.scheduleBannerDismissal();
        });
      });
}

}  // namespace tilora::app
