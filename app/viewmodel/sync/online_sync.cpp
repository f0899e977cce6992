// The online sync's faces; the families behind them live in their own files.
#include "app/viewmodel/sync/online_sync.hpp"

#include "app/viewmodel/sync/action_canonicalisation.hpp"

namespace tilora::app {

// Carries the command layer's accepted commands and row writes to the backend. Commands leave
// through submission_, player, diplomacy and trade rows through writes_, turns through turns_, and
// all of them share the one tasks_ road. followShard moves the realtime subscription, and turns_
// also reaches it through the callback it was built with. The families hold references to host_
// and tasks_, so those two must stay declared ahead of them.
OnlineSync::OnlineSync(SyncHost& host) : host_(host), tasks_(host) {}

OnlineSync::~OnlineSync() = default;

void OnlineSync::followShard(HexShardID shard) {
  // Read before the next line overwrites it; taken afterwards it would equal the new shard, and
  // the old one would never be unsubscribed.
  const std::optional<HexShardID> previous = host_.connectedShardID();
  host_.setConnectedShardID(shard);
  const ShardEventListener listener = tasks_.guiCallback<RegionShardEvent>(
      tasks_.generation(), [this](const RegionShardEvent& event) {
        // The handler is looked up when an event arrives, so one set after this call still
        // receives the events.
        if (remoteShardEventHandler_) remoteShardEventHandler_(event);
      });
  tasks_.run(
      [previous, shard, listener](SupabaseGameServiceClient& client) {
        // Following A while already on A skips this and only subscribes again, which puts a
        // listener of the current generation in place.
        if (previous && *previous != shard) client.unsubscribe(*previous);
        client.subscribe(shard, listener);
      },
      [](BackendOutcome<BackendDone>) {});
}

// The tiles come as the command layer read them off the command before it
// ran: the world after it, or a walk fix that moved since, would name others.
void OnlineSync::submitCanonicalEnvelope(const GameCommandEnvelope& envelope, const GameAction& localAction,
                                         std::optional<HexCoordinate> target, std::optional<HexCoordinate> source) {
  submission_.submit(submission_.canonicalEnvelope(envelope, localAction), localAction, target, source);
}

void OnlineSync::syncActionToRemote(const GameAction& action) {
  // Turns leave before an envelope is enqueued, so they take no sequence here.
  if (action.as<GameAction::ProcessTurn>() || action.as<GameAction::ProcessHourlyTurn>()) {
    syncTurnAdvanceToServer();
    return;
  }
  // The target is worked out from the anchor and location as they are now, so call this right
  // after the action was applied.
  const std::optional<HexCoordinate> target =
      coordinateForAction(action, host_.anchorCoordinate(), host_.lastLocation());
  const std::optional<HexCoordinate> source = sourceCoordinateForAction(action);
  // The envelope carries the canonical form of the action, while submit below also gets the local
  // form.
  const GameCommandEnvelope envelope = host_.dispatcher().enqueuePostAppliedEnvelope(
      canonicalizeAction(action, canonicalFrame(host_)), host_.persistentRemotePlayerID(),
      activeCanonicalShardID(host_), std::nullopt);
  submission_.submit(envelope, action, target, source);
}

void OnlineSync::syncTurnAdvanceToServer() { turns_.syncTurnAdvanceToServer(); }
bool OnlineSync::confirmsCommands() const { return host_.isBackendOnline(); }
void OnlineSync::syncPlayerStateToServer() { writes_.syncPlayerStateToServer(); }
void OnlineSync::syncDiplomacyToServer(const std::string& factionID) { writes_.syncDiplomacyToServer(factionID); }
void OnlineSync::syncTradeRoutesToServer(const std::optional<std::string>& closedRouteID) {
  writes_.syncTradeRoutesToServer(closedRouteID);
}

}  // namespace tilora::app
