#pragma once
// What the online sync reaches of the view model: the engine and dispatcher,
// the backend client, the grid anchor and home-base candidate, the local
// player's identity and names, banners, saving and the sync bookkeeping
// fields. The sync code is plain C++ over this host, so its tests run it
// over a real engine and the loopback backend with a recording host; the
// view model's adapter is the production host. Every member is called on
// the GUI thread only.
#include <QObject>
#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <set>
#include <string>

#include "app/viewmodel/sync/recent_diplomacy_change.hpp"
#include "core/backend/supabase_game_service_client.hpp"
#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "core/dispatch/game_action_dispatcher.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/location/location_sample.hpp"
#include "core/model/diplomatic_relation.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

class SyncHost {
 public:
  virtual ~SyncHost() = default;

  // ---- Where answers come back ----------------------------------------------
  // The GUI-thread object continuations run on; when it is destroyed,
  // answers still out are dropped.
  virtual QObject* context() = 0;
  // Raised only by the local wipe to a fresh install; an answer that comes
  // back after it changed belongs to a world that no longer exists.
  virtual int backendResetGeneration() const = 0;
  // A server reset is running: answers of commands are dropped meanwhile.
  virtual bool isBackendResetInProgress() const = 0;

  // ---- Engine, dispatcher, backend --------------------------------------------
  virtual GameWorldEngine& engine() = 0;
  virtual GameActionDispatcher& dispatcher() = 0;
  // None while no client exists.
  virtual std::shared_ptr<SupabaseGameServiceClient> serviceClient() = 0;
  // A backend answered the connection check: commands and writes go out.
  // Otherwise the live world plays on the local engine alone.
  virtual bool isBackendOnline() const = 0;
  virtual const Clock& clock() const = 0;
  virtual PreferenceStore& preferences() = 0;

  // ---- Grid and placement -----------------------------------------------------
  virtual GeoCoordinate anchorCoordinate() const = 0;
  virtual bool isPlacingHomeBase() const = 0;
  virtual HexCoordinate candidateHomeBaseHex() const = 0;
  // The walk location manager's last fix.
  virtual std::optional<LocationFix> lastLocation() const = 0;

  // ---- Identity -------------------------------------------------------------------
  // The local player as the engine holds it (a default player when absent).
  virtual PlayerState localPlayer() const = 0;
  // The local player's id on the backend.
  virtual std::string persistentRemotePlayerID() const = 0;
  // The name the backend shows for the local player.
  virtual std::string remoteDisplayName() = 0;
  virtual std::optional<std::string> authenticatedGameCenterID() const = 0;

  // ---- Feedback and saving ------------------------------------------------------
  virtual void setErrorBanner(std::optional<std::string> text) = 0;
  virtual void setStatusBanner(std::optional<std::string> text) = 0;
  virtual void scheduleBannerDismissal() = 0;
  virtual void bumpStateVersion() = 0;
  virtual void saveWorldSnapshot() = 0;

  // ---- Sync bookkeeping ---------------------------------------------------------------
  // Tiles each submitted command touched, by sequence (local grid).
  virtual std::map<std::int64_t, std::set<HexCoordinate>>& inFlightOptimisticCoordinates() = 0;
  // Tiles of settled commands and when they settled (local grid).
  virtual std::map<HexCoordinate, Date>& recentlyAcknowledgedCoordinates() = 0;
  virtual std::map<std::string, RecentDiplomacyChange>& recentlyMutatedDiplomacy() = 0;
  virtual void setInFlightSyncCount(int count) = 0;
  virtual void setHasRecentShardSyncError(bool error) = 0;
  virtual void setLastShardSyncedAt(std::optional<Date> at) = 0;
  virtual bool hasCompletedInitialServerUpload() const = 0;
  virtual void setHasCompletedInitialServerUpload(bool done) = 0;
  virtual bool hasRegisteredPlayerOnServer() const = 0;
  virtual void setHasRegisteredPlayerOnServer(bool registered) = 0;

  // The realtime subscription's shard.
  virtual std::optional<HexShardID> connectedShardID() const = 0;
  virtual void setConnectedShardID(std::optional<HexShardID> shard) = 0;
  virtual void setMultiplayerStatus(std::string status) = 0;
  // When this client last asked the server to move a shard's raiders.
  virtual std::map<HexShardID, Date>& lastRaiderServerTickByShard() = 0;

  // ---- Display names -------------------------------------------------------------------
  virtual std::string baseDeviceUUID() = 0;
  virtual std::optional<std::string> chosenPlayerDisplayName() const = 0;
  virtual void setChosenPlayerDisplayName(std::optional<std::string> name) = 0;
  virtual std::optional<std::string> provisionalPlayerDisplayName() const = 0;
  virtual void setProvisionalPlayerDisplayName(std::optional<std::string> name) = 0;
  virtual void setDisplayNamePrompt(bool showing, bool canDismiss) = 0;
  virtual void bumpPresenceRevision() = 0;
  // The Game Center alias while signed in; none without one.
  virtual std::optional<std::string> gameCenterAlias() const { return std::nullopt; }

  // ---- Other sync families -------------------------------------------------------------
  // The boot state is connected.
  virtual bool isServerConnected() const = 0;
  // The wipe to a fresh install (raises the reset generation).
  virtual void resetLocalDeviceToFreshInstall(const std::string& statusMessage, bool preserveDeviceIdentity) = 0;
  // The server answered that it holds no row for this player. True when the
  // device was reset: only once a later read agreed, and only after the
  // stored keys were copied aside. While false, nothing of that answer may
  // be applied.
  virtual bool resetAfterServerLostPlayer(const std::string& statusMessage) = 0;
  // A read found this player's row.
  virtual void noteServerListsPlayer() = 0;
  virtual void connectAndVerifyServer() = 0;
  // Pulls the players and the shard's tiles; `onDone` runs on the GUI thread
  // when the pull ended (also when it failed or was not started).
  virtual void pullPlayersAndShardTiles(HexShardID shard, bool isSilentBackgroundTick, bool alignSharedTurnClockOnly,
                                        std::function<void()> onDone) = 0;
};

}  // namespace tilora::app
