/*
 * Builds the text of the name-collision error and works out what the sync badge shows. The error's
 * text is composed once in the constructor, so what() can hand out a pointer without allocating.
 * For the badge, resolve turns connection flags and a count into a status, which label and
 * colorHex turn into text and colour.
 */
#include "core/backend/supabase_service_status.hpp"

#include <utility>

namespace tilora {

SupabaseServiceError::SupabaseServiceError(Case value) : value_(std::move(value)) {
  const auto& taken = std::get<DisplayNameTaken>(value_);
  // The fixed text is 59 characters, so 64 spare ones avoid regrowth: "Mira" reserves 68 and uses
  // 63.
  description_.reserve(taken.name.size() + 64);
  description_.push_back('"');
  description_.append(taken.name);
  description_.append("\" is already taken by another player. Choose another name.");
}

std::string_view label(ShardSyncStatus status) {
  switch (status) {
    case ShardSyncStatus::online:
      return "Online";
    case ShardSyncStatus::syncing:
      return "Syncing";
    case ShardSyncStatus::offline:
      return "Offline";
  }
  return {};
}

std::string_view colorHex(ShardSyncStatus status) {
  switch (status) {
    case ShardSyncStatus::online:
      return "#28DB7A";
    case ShardSyncStatus::syncing:
      return "#00E5FF";
    case ShardSyncStatus::offline:
      return "#FFB703";
  }
  return {};
}

namespace shardSyncStatus {

ShardSyncStatus resolve(bool isServerConnected, bool isBootConnecting, bool isMultiplayerActive,
                        const SupabaseConnectionState& serviceConnectionState, std::int64_t inFlightEnvelopeCount,
                        bool isShardPullInProgress, bool hasSyncError) {
  if (hasSyncError) return ShardSyncStatus::offline;
  if (isBootConnecting) return ShardSyncStatus::syncing;
  if (serviceConnectionState.isConnecting()) return ShardSyncStatus::syncing;
  // Must stand before the next two rules: without a server connection the badge shows offline,
  // even with envelopes in flight.
  if (!isServerConnected) return ShardSyncStatus::offline;
  if (inFlightEnvelopeCount > 0 || isShardPullInProgress) return ShardSyncStatus::syncing;
  if (serviceConnectionState.isConnected() && isMultiplayerActive) return ShardSyncStatus::online;
  return ShardSyncStatus::offline;
}

}  // namespace shardSyncStatus

}  // namespace tilora
