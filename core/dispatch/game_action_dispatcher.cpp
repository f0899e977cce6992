/*
 * Ties the undo record of each command, the retained local rules and the event history to one
 * counter, nextSequence_. A dispatch snapshots the world, runs the action while logging its combat
 * rolls, and touches the counter, buffer and history only once the action succeeded. Confirmations
 * trim the buffer from its old end. A refusal cuts it at the refused number, restores that
 * snapshot, then runs the later rules and commands again in their first order, storing fresh
 * snapshots. Whenever the buffer changes that way, the rule list is pruned to match.
 */
#include "core/dispatch/game_action_dispatcher.hpp"

#include <iterator>
#include <string_view>
#include <utility>

#include "core/base/number_format.hpp"
#include "core/commands/remote_event_translation.hpp"
#include "core/dispatch/event_derivation.hpp"

namespace tilora {

namespace {

std::int64_t atLeastOne(std::int64_t limit) { return limit < 2 ? 1 : limit; }

// While alive, the engine's combat rolls come from `replay` first (the rolls a
// command drew the first time) and then from the engine's own source; every
// roll handed out is written to `drawn`.
class CombatRollRecorder {
 public:
  // Keeps references to both vectors, so they must outlive the recorder and must be two different
  // vectors: reading `replay` while appending to it would never reach the engine's own source.
  CombatRollRecorder(GameWorldEngine& engine, const std::vector<double>& replay, std::vector<double>& drawn)
      : engine_(engine), original_(engine.combatRollProvider()) {
    // The lambda holds `this`, which is why the class cannot be copied and why the destructor must
    // put the old provider back.
    engine.combatRollProvider() = [this, &replay, &drawn] {
      // With a replay of {0.2, 0.7}, three rolls give 0.2, 0.7 and then one from the original
      // provider. An engine without a provider yields 0.0.
      const double roll = next_ < replay.size() ? replay[next_++] : (original_ ? original_() : 0.0);
      drawn.push_back(roll);
      return roll;
    };
  }
  ~CombatRollRecorder() { engine_.combatRollProvider() = std::move(original_); }
  CombatRollRecorder(const CombatRollRecorder&) = delete;
  CombatRollRecorder& operator=(const CombatRollRecorder&) = delete;

 private:
  GameWorldEngine& engine_;
  std::function<double()> original_;
  std::size_t next_ = 0;
};

// The world before a local rule; the envelope is a placeholder, for a rule
// has none.
EngineRollbackSnapshot ruleSnapshot(const GameWorldEngine& engine, Date now) {
  // Sequence 0 and the empty player never reach the buffer, because this snapshot is used only to
  // restore the world when the rule throws.
  return EngineRollbackSnapshot(GameCommandEnvelope(UUID(), 0, now, "", HexShardID(0, 0), GameAction::ProcessTurn{}),
                                engine, now);
}

std::vector<GamePresentationEvent> applyRecordingRolls(const GameAction& action, GameWorldEngine& engine,
                                                       const std::vector<double>& replay, std::vector<double>& drawn) {
  // The recorder lives just for this call. When the action throws, unwinding reinstates the
  // engine's provider before the caller's catch block restores the world.
  CombatRollRecorder recorder(engine, replay, drawn);
  return applyAndDeriveEvents(action, engine);
}

}  // namespace

GameActionDispatcher::GameActionDispatcher(std::int64_t maxCapacity, std::int64_t maxPresentationHistory,
                                           const Clock& clock, RandomSource& idSource)
    : maxCapacity_(atLeastOne(maxCapacity)),
      maxPresentationHistory_(atLeastOne(maxPresentationHistory)),
      clock_(&clock),
      ids_(&idSource) {}

GameCommandEnvelope GameActionDispatcher::makeEnvelope(std::int64_t sequence, const GameAction& action,
                                                       const std::string& playerID, HexShardID shardID) const {
  return GameCommandEnvelope(UUID::random(*ids_), sequence, clock_->now(), playerID, shardID, action);
}

GameCommandEnvelope GameActionDispatcher::dispatch(const GameAction& action, GameWorldEngine& engine,
                                                   const std::string& playerID, HexShardID shardID) {
  return dispatchReporting(action, engine, playerID, shardID).envelope;
}

DispatchedCommand GameActionDispatcher::dispatchReporting(const GameAction& action, GameWorldEngine& engine,
                                                          const std::string& playerID, HexShardID shardID) {
  if (onDispatch) onDispatch(action);
  const std::int64_t sequence = nextSequence_;
  GameCommandEnvelope envelope = makeEnvelope(sequence, action, playerID, shardID);
  // Must be taken before the action runs, since it is the state both a failure here and a later
  // refusal go back to.
  EngineRollbackSnapshot snapshot(envelope, engine, clock_->now());
  std::vector<GamePresentationEvent> events;
  try {
    // The empty replay list makes each roll come from the engine's source. The rolls are logged in
    // the snapshot so that a later replay can repeat them.
    events = applyRecordingRolls(action, engine, {}, snapshot.combatRolls);
  } catch (...) {
    snapshot.restore(engine);
    throw;
  }
  // The number is consumed only after success, so a refused command leaves no gap in the sequence.
  ++nextSequence_;
  storeRollbackSnapshot(std::move(snapshot), sequence);
  // Recording comes last, so a callback already sees the advanced sequence and the buffered
  // command.
  for (const GamePresentationEvent& event : events) recordPresentationEvent(event);
  return DispatchedCommand{std::move(envelope), std::move(events)};
}

LocalRuleResult GameActionDispatcher::applyLocalRule(const LocalRule& rule, GameWorldEngine& engine) {
  if (onLocalRule) onLocalRule(rule);
  const EngineRollbackSnapshot before = ruleSnapshot(engine, clock_->now());
  LocalRuleResult result;
  try {
    result = tilora::applyLocalRule(rule, engine);
  } catch (...) {
    before.restore(engine);
    throw;
  }
  // With an empty buffer there is no earlier state to roll back to, so the rule need not be kept.
  // Otherwise it is keyed by the next command's number: a rule run after command 4 gets 5.
  if (!buffer_.empty()) localRules_.emplace_back(nextSequence_, rule);
  return result;
}

void GameActionDispatcher::pruneLocalRules() {
  if (buffer_.empty()) {
    localRules_.clear();
    return;
  }
  // A rule keyed 5 ran before command 5 and is therefore part of that command's snapshot. Once 5
  // is the oldest buffered command, no rollback can need the rule again.
  const std::int64_t oldest = buffer_.begin()->first;
  std::erase_if(localRules_, [oldest](const auto& entry) { return entry.first <= oldest; });
}

GameCommandEnvelope GameActionDispatcher::enqueuePostAppliedEnvelope(
    const GameAction& action, const std::string& playerID, HexShardID shardID,
    const std::optional<EngineRollbackSnapshot>& preSnapshot) {
  const std::int64_t sequence = nextSequence_++;
  GameCommandEnvelope envelope = makeEnvelope(sequence, action, playerID, shardID);
  if (preSnapshot) {
    // Combines the new envelope with the world from before the action, and the rolls are copied
    // too so that a replay draws the same ones.
    EngineRollbackSnapshot snapshot(envelope, preSnapshot->worldSnapshot, preSnapshot->capturedAt);
    snapshot.combatRolls = preSnapshot->combatRolls;
    storeRollbackSnapshot(std::move(snapshot), sequence);
  }
  return envelope;
}

void GameActionDispatcher::storeRollbackSnapshot(EngineRollbackSnapshot snapshot, std::int64_t sequence) {
  while (!buffer_.empty() && static_cast<std::int64_t>(buffer_.size()) >= maxCapacity_) buffer_.erase(buffer_.begin());
  // Making room first keeps the buffer within capacity. An evicted command can no longer be rolled
  // back: rollbackAndReconcile then reports it as not found.
  buffer_.insert_or_assign(sequence, std::move(snapshot));
  pruneLocalRules();
}

void GameActionDispatcher::acknowledge(std::int64_t sequence) {
  // The number itself need not be buffered: with 3, 4 and 6 waiting, acknowledging 5 confirms 3
  // and 4.
  buffer_.erase(buffer_.begin(), buffer_.upper_bound(sequence));
  pruneLocalRules();
}

bool GameActionDispatcher::acknowledge(const UUID& envelopeID) {
  for (const auto& [sequence, snapshot] : buffer_) {
    if (snapshot.envelope.id == envelopeID) {
      // This erases the entry the loop stands on, so the function must return at once instead of
      // advancing.
      acknowledge(sequence);
      return true;
    }
  }
  return false;
}

bool GameActionDispatcher::acknowledgeShardEcho(const RegionShardEvent& event, const std::string& playerID) {
  if (!event.payload) return false;
  const auto& payload = *event.payload;
  auto player = payload.find("playerID");
  auto seq = payload.find("seqId");
  auto id = payload.find("envelopeId");
  if (player == payload.end() || player->second != playerID || seq == payload.end() || id == payload.end()) {
    return false;
  }
  const auto sequence = parseIntegerAllowingPlus(seq->second);
  const auto envelopeID = UUID::parse(id->second);
  if (!sequence || !envelopeID) return false;
  auto entry = buffer_.find(*sequence);
  if (entry == buffer_.end() || entry->second.envelope.id != *envelopeID) return false;
  acknowledge(*sequence);
  return true;
}

RollbackReconciliationResult GameActionDispatcher::rollbackAndReconcile(std::int64_t rejectedSequence,
                                                                        GameWorldEngine& engine,
                                                                        bool emitReplayEvents) {
  RollbackReconciliationResult result{rejectedSequence, false, {}, {}};
  auto rejected = buffer_.find(rejectedSequence);
  if (rejected == buffer_.end()) return result;

  // The snapshots are moved out before the erase below destroys their map entries. Commands older
  // than the refused one stay buffered.
  const EngineRollbackSnapshot rejectedSnapshot = std::move(rejected->second);
  std::vector<EngineRollbackSnapshot> later;
  for (auto it = std::next(rejected); it != buffer_.end(); ++it) later.push_back(std::move(it->second));
  buffer_.erase(rejected, buffer_.end());
  rejectedSnapshot.restore(engine);
  result.rolledBackFound = true;

  // The rules that ran after the refused command, kept or dropped as their
  // replay goes; the earlier ones are in the restored world.
  std::vector<std::pair<std::int64_t, LocalRule>> rules;
  for (auto& entry : localRules_) {
    // A rule keyed with the refused number itself ran before that command, so the restored world
    // already contains it.
    if (entry.first > rejectedSequence) rules.push_back(std::move(entry));
  }
  // Moving an entry leaves its integer key intact, so this removes exactly the entries taken
  // above.
  std::erase_if(localRules_, [rejectedSequence](const auto& entry) { return entry.first > rejectedSequence; });
  std::size_t nextRule = 0;
  // Runs the pending rules that preceded the given command. nextRule carries over between calls,
  // so each rule is tried once, whether it is kept or refused.
  const auto replayRulesBefore = [&](std::int64_t sequence) {
    for (; nextRule < rules.size() && rules[nextRule].first <= sequence; ++nextRule) {
      const EngineRollbackSnapshot before = ruleSnapshot(engine, clock_->now());
      try {
        (void)tilora::applyLocalRule(rules[nextRule].second, engine);
      } catch (const GameEngineError&) {
        before.restore(engine);
        continue;
      } catch (...) {
        before.restore(engine);
        throw;
      }
      localRules_.push_back(std::move(rules[nextRule]));
    }
  };

  for (const EngineRollbackSnapshot& entry : later) {
    const std::int64_t sequence = entry.envelope.sequence;
    replayRulesBefore(sequence);
    // The old snapshot still contains the refused command's effects, so a new one is taken from
    // the rebuilt world under the same envelope and number.
    EngineRollbackSnapshot fresh(entry.envelope, engine, clock_->now());
    std::vector<GamePresentationEvent> events;
    try {
      // Rolls are logged anew because the changed world may make the command draw more or fewer
      // than before.
      events = applyRecordingRolls(entry.envelope.action, engine, entry.combatRolls, fresh.combatRolls);
    } catch (const GameEngineError&) {
      fresh.restore(engine);
      result.droppedSequences.push_back(sequence);
      continue;
    } catch (...) {
      fresh.restore(engine);
      throw;
    }
    storeRollbackSnapshot(std::move(fresh), sequence);
    result.replayedSequences.push_back(sequence);
    if (emitReplayEvents) {
      for (const GamePresentationEvent& event : events) recordPresentationEvent(event);
    }
  }
  // Covers rules that ran after the last buffered command, as no key exceeds nextSequence_.
  replayRulesBefore(nextSequence_);
  pruneLocalRules();
  return result;
}

void GameActionDispatcher::recordPresentationEvent(const GamePresentationEvent& event) {
  // The event is appended before trimming, so the oldest ones give way and the newest is always
  // retained.
  history_.push_back(event);
  while (static_cast<std::int64_t>(history_.size()) > maxPresentationHistory_) history_.pop_front();
  if (onPresentationEvent) onPresentationEvent(event);
}

void GameActionDispatcher::reset() {
  buffer_.clear();
  history_.clear();
  localRules_.clear();
  nextSequence_ = 1;
}

std::optional<GamePresentationEvent> GameActionDispatcher::translateRemoteEvent(const RegionShardEvent& event) const {
  return tilora::translateRemoteEvent(event, clock_->now());
}

}  // namespace tilora
