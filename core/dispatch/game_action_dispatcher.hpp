#pragma once
// The optimistic command dispatcher: applies each player command to the local
// engine at once, numbers it for the authority, and keeps the world as it was
// before the command until the authority confirms it. A refusal puts the
// world back and applies the later unconfirmed commands again.
//
// It is also the one channel of presentation events: a bounded history and a
// single callback.
//
// The dispatcher owns no engine (each call that touches the world takes it)
// and no thread; use it from one thread at a time.
//
// Only a GameEngineError counts as a refusal of a command. Any other
// exception (a failure inside a rule, say) leaves `dispatch` with the world
// restored and the dispatcher unchanged, and leaves a replay with the world as
// it was before the failing command; those commands are no longer buffered.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/base/uuid.hpp"
#include "core/commands/game_action.hpp"
#include "core/commands/game_command_envelope.hpp"
#include "core/commands/presentation_event.hpp"
#include "core/commands/region_shard_event.hpp"
#include "core/dispatch/engine_rollback_snapshot.hpp"
#include "core/dispatch/local_rule.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_shard.hpp"

namespace tilora {

struct RollbackReconciliationResult {
  std::int64_t rejectedSequence = 0;
  // A snapshot existed for the sequence and the world was rolled back.
  bool rolledBackFound = false;
  // Re-applied successfully, in replay order.
  std::vector<std::int64_t> replayedSequences;
  // Failed on replay and dropped, in replay order.
  std::vector<std::int64_t> droppedSequences;

  bool operator==(const RollbackReconciliationResult&) const = default;
};

// A command the dispatcher took, with the events applying it gave: what the
// caller reports from, instead of reading the engine's last state back.
struct DispatchedCommand {
  GameCommandEnvelope envelope;
  std::vector<GamePresentationEvent> events;
};

class GameActionDispatcher {
 public:
  using PresentationCallback = std::function<void(const GamePresentationEvent&)>;

  static constexpr std::int64_t defaultMaxBufferCapacity = 32;
  static constexpr std::int64_t defaultMaxPresentationHistory = 128;

  // Limits below 1 become 1. The clock stamps envelopes and snapshots, the
  // random source draws envelope ids; both must outlive the dispatcher.
  explicit GameActionDispatcher(std::int64_t maxCapacity = defaultMaxBufferCapacity,
                                std::int64_t maxPresentationHistory = defaultMaxPresentationHistory,
                                const Clock& clock = systemClock(), RandomSource& idSource = systemRandom());

  std::int64_t maxCapacity() const { return maxCapacity_; }
  std::int64_t maxPresentationHistory() const { return maxPresentationHistory_; }
  std::int64_t nextSequence() const { return nextSequence_; }
  const std::map<std::int64_t, EngineRollbackSnapshot>& unacknowledgedBuffer() const { return buffer_; }
  // Oldest first.
  const std::deque<GamePresentationEvent>& recentPresentationEvents() const { return history_; }

  // Called once per recorded event, after it entered the history.
  PresentationCallback onPresentationEvent;

  // Snapshots the world, applies the action and records its events. A
  // refusal restores the world and rethrows; the sequence, buffer and history
  // stay as they were and no callback runs.
  GameCommandEnvelope dispatch(const GameAction& action, GameWorldEngine& engine, const std::string& playerID,
                               HexShardID shardID);
  // The same, handing back the events as well.
  DispatchedCommand dispatchReporting(const GameAction& action, GameWorldEngine& engine, const std::string& playerID,
                                      HexShardID shardID);
  // Called with every command handed to `dispatch`, before it is applied:
  // taken or refused. Tests watch what reaches the rules through it.
  std::function<void(const GameAction&)> onDispatch;

  // Applies a rule that never travels as a command (see local_rule.hpp). A
  // refusal restores the world and rethrows. While earlier commands await
  // the authority, the rule is kept so that a rollback past it applies it
  // again after the commands before it (dropped when it is then refused).
  LocalRuleResult applyLocalRule(const LocalRule& rule, GameWorldEngine& engine);
  // Called with every rule handed to `applyLocalRule`, before it is applied.
  std::function<void(const LocalRule&)> onLocalRule;

  // An envelope for a command already applied elsewhere; always consumes a
  // sequence number, and buffers a snapshot only when a pre-snapshot is given
  // (its world and capture time, under the new envelope).
  GameCommandEnvelope enqueuePostAppliedEnvelope(const GameAction& action, const std::string& playerID,
                                                 HexShardID shardID,
                                                 const std::optional<EngineRollbackSnapshot>& preSnapshot);

  // Confirms every buffered command up to and including the sequence.
  void acknowledge(std::int64_t sequence);
  // Confirms the buffered command with that envelope id, and with it every
  // earlier one; false when no buffered command has the id.
  bool acknowledge(const UUID& envelopeID);
  // The authority's echo of our own command in the shard feed: the payload
  // must name `playerID` under "playerID", carry the sequence as an integer
  // under "seqId" and the envelope id under "envelopeId", and the buffered
  // command of that sequence must have that id. A bare sequence is not
  // enough: it may belong to a command from before a reset. The answer of
  // the remote call remains the main way to confirm; this is a shortcut.
  bool acknowledgeShardEcho(const RegionShardEvent& event, const std::string& playerID);

  // Restores the world before the refused command and replays the later
  // buffered ones in order, each reusing the combat rolls it drew the first
  // time; a replay that is now refused is dropped without trace. Replayed
  // events are recorded only with `emitReplayEvents`.
  RollbackReconciliationResult rollbackAndReconcile(std::int64_t rejectedSequence, GameWorldEngine& engine,
                                                    bool emitReplayEvents);

  void recordPresentationEvent(const GamePresentationEvent& event);
  void clearPresentationHistory() { history_.clear(); }
  // Empties buffer and history and numbers from 1 again; limits and the
  // callback stay.
  void reset();

  // A backend shard event as the presentation event the board shows, or
  // nothing when the event cannot be used.
  std::optional<GamePresentationEvent> translateRemoteEvent(const RegionShardEvent& event) const;

 private:
  void storeRollbackSnapshot(EngineRollbackSnapshot snapshot, std::int64_t sequence);
  // Forgets the rules no buffered command precedes any more.
  void pruneLocalRules();
  GameCommandEnvelope makeEnvelope(std::int64_t sequence, const GameAction& action, const std::string& playerID,
                                   HexShardID shardID) const;

  std::int64_t maxCapacity_;
  std::int64_t maxPresentationHistory_;
  std::int64_t nextSequence_ = 1;
  std::map<std::int64_t, EngineRollbackSnapshot> buffer_;
  std::deque<GamePresentationEvent> history_;
  // Each rule with the sequence the next command was to take when it ran:
  // it came after every command numbered below that.
  std::vector<std::pair<std::int64_t, LocalRule>> localRules_;
  const Clock* clock_;
  RandomSource* ids_;
};

}  // namespace tilora
