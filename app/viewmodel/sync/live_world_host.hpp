#pragma once
// What the live world's connection, pulls, realtime events, resets, feed and
// presence reach of the view model beyond the shared sync host: the boot
// state and the online status fields, the followed shard, the feed, the
// inbox, the display-name prompt, the camera and selection, feedback, the
// turn timer, the local wipe, the machine's sleep and the account API's reset
// notice. GUI thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/server_boot_state.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora::app {

class LiveWorldHost {
 public:
  virtual ~LiveWorldHost() = default;

  // ---- Connection and status ------------------------------------------------------
  virtual const ServerBootState& serverBootState() const = 0;
  virtual void setServerBootState(ServerBootState state) = 0;
  virtual const std::string& multiplayerStatus() const = 0;
  virtual void setMultiplayerStatus(std::string text) = 0;
  virtual bool isMultiplayerActive() const = 0;
  virtual void setMultiplayerActive(bool active) = 0;
  virtual bool hasRecentShardSyncError() const = 0;
  virtual bool hasCompletedInitialServerUpload() const = 0;
  virtual void setPlacingHomeBase(bool placing) = 0;
  virtual void setBackendResetInProgress(bool inProgress) = 0;
  virtual void setShardPullInProgress(bool inProgress) = 0;
  // Replaces the backend client (the old one stops its loops when released).
  virtual void setServiceClient(std::shared_ptr<SupabaseGameServiceClient> client) = 0;
  virtual const std::optional<HexShardID>& connectedShardID() const = 0;
  virtual void setConnectedShardID(std::optional<HexShardID> shard) = 0;
  // A solo, match or era game runs instead of the live world.
  virtual bool isLocalIsolatedSession() const = 0;
  // The device back to a fresh install; raises the reset generation.
  virtual void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) = 0;
  // The server answered that it holds no row for this player. True when the
  // device was reset: only once a later read agreed, and only after the
  // stored keys were copied aside. While false, nothing of that answer may
  // be applied.
  virtual bool resetAfterServerLostPlayer(const std::string& statusMessage) = 0;
  // A read found this player's row.
  virtual void noteServerListsPlayer() = 0;
  // The server holds this player's row without a home. True when the device
  // was reset: as for a missing row, only once a later read agreed and the
  // stored keys were copied aside. While false, nothing is reset.
  virtual bool resetAfterServerLostHome(const std::string& statusMessage) = 0;
  // A read found this player's row with a home base.
  virtual void noteServerRowHasHome() = 0;

  // ---- Names ------------------------------------------------------------------------
  virtual const std::optional<std::string>& chosenPlayerDisplayName() const = 0;
  // Published and stored.
  virtual void setProvisionalPlayerDisplayName(const std::string& name) = 0;
  virtual void showDisplayNamePrompt(bool canDismiss) = 0;

  // ---- Pull bookkeeping the local wipe also clears ------------------------------------
  virtual Date& lastPlayerPullDate() = 0;
  virtual Date& lastShardFeedFetchDate() = 0;
  virtual std::map<HexShardID, Date>& lastRaiderServerTickByShard() = 0;
  virtual bool isAppActiveForPresence() const = 0;
  virtual void setAppActiveForPresence(bool active) = 0;

  // ---- Published lists and counters ----------------------------------------------------
  virtual const std::vector<RegionShardEvent>& remoteShardFeed() const = 0;
  virtual void setRemoteShardFeed(std::vector<RegionShardEvent> feed) = 0;
  virtual bool isShowingRegionSheet() const = 0;
  virtual void setShowingRegionSheet(bool showing) = 0;
  virtual void setSelectedDashboardTab(RegionDashboardTab tab) = 0;
  virtual const std::vector<InboxItem>& inboxItems() const = 0;
  virtual void setInboxItems(std::vector<InboxItem> items) = 0;
  virtual void bumpPresenceRevision() = 0;
  virtual const GameSettings& gameSettings() const = 0;

  // ---- Camera, selection, feedback, timers ----------------------------------------------
  virtual void recenterCamera(GeoCoordinate at, bool preserveZoom) = 0;
  virtual void selectTile(HexCoordinate hex) = 0;
  virtual void classifyVisibleTilesGeography() = 0;
  // The generic pattern, only while haptics are on.
  virtual void performGenericHaptic() = 0;
  virtual void performSelectionHaptic() = 0;
  virtual void triggerRaiderIncursionFeedback() = 0;
  virtual bool hasTurnTimer() const = 0;
  virtual void startRealTimeTurnTimer() = 0;
  virtual void stopRealTimeTurnTimer() = 0;

  // ---- Platform --------------------------------------------------------------------
  // The machine's sleep and wake.
  virtual SystemSleepPort& systemSleep() = 0;
  // The program is active and not hidden just now, and when that changes.
  virtual ApplicationActivationPort& applicationActivation() = 0;
  // The account API's notice of a world reset, with the local player's name.
  virtual void notifyServerReset(const std::optional<std::string>& playerName) = 0;
};

}  // namespace tilora::app
