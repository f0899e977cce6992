#pragma once
// A command of the live world on its way to the authority and back. At the
// submission the tiles it touched are marked in flight (so pulls leave the
// optimistic state alone) and the rows it will write are read; then the
// canonical envelope goes to the backend's remote procedure on the worker
// road, and its answer settles the command:
//  - accepted, no verdict at all, or a walk step: the player and tile rows
//    are written directly, the command is confirmed and its tiles stay
//    protected for a while; a command applied on this device only (no
//    verdict, or a backend without the procedure) is announced by the device
//    itself, with its sequence and envelope id so its own echo can confirm it;
//  - refused: the engine goes back to before the command and replays the
//    later ones, the shard is pulled and the server's reason is shown.
// Offline the command is final on the local engine at once: nothing waits
// for a backend that is not there. Answers that come back after a wipe to a
// fresh install, or while a server reset runs, are dropped.
#include <optional>
#include <set>

#include "app/viewmodel/sync/backend_tasks.hpp"
#include "app/viewmodel/sync/server_writes.hpp"
#include "app/viewmodel/sync/sync_host.hpp"

namespace tilora::app {

// The walk commands, whose refusal by the server is not acted on.
bool isWalkCommand(const GameAction& action);
// The local tiles a command touches: its target and source, every owned
// tile for a relocation, the pulse's area, and the blast ring of an
// exploding beam.
std::set<HexCoordinate> touchedTiles(const GameAction& localAction, std::optional<HexCoordinate> target,
                                     std::optional<HexCoordinate> source, const GameWorldEngine& engine);
// The shard event announcing a command applied on this device only: the
// affected hex and the action's name, and in its payload the backend id,
// the sequence and the envelope id, by which its own echo confirms it.
RegionShardEvent appliedHereEvent(const GameCommandEnvelope& canonical, HexCoordinate canonicalTarget,
                                  const std::string& displayName, const std::string& remotePlayerID, Date now);
// The message shown for a refusal.
inline constexpr const char* defaultRejectionMessage = "Action rejected by server.";

class EnvelopeSubmission {
 public:
  EnvelopeSubmission(SyncHost& host, BackendTasks& tasks) : host_(host), tasks_(tasks) {}

  // The canonical copy of a local envelope just dispatched: same id,
  // sequence and time; the backend id, the shard read now, the canonical
  // action and, for an attack, the roll of the engine's last combat.
  GameCommandEnvelope canonicalEnvelope(const GameCommandEnvelope& local, const GameAction& localAction);

  // `envelope` is canonical, `localAction` and the coordinates local.
  void submit(const GameCommandEnvelope& envelope, const GameAction& localAction,
              std::optional<HexCoordinate> target, std::optional<HexCoordinate> source);

  // The larger of the commands in flight and the dispatcher's unconfirmed ones.
  void refreshInFlightCount();

 private:
  struct Pending;
  void settleAccepted(const Pending& pending, const std::optional<ActionDispatchAck>& ack);
  void refuse(const Pending& pending, const ActionDispatchAck& ack);

  SyncHost& host_;
  BackendTasks& tasks_;
};

}  // namespace tilora::app
