// Submission of accepted commands and the settling of their answers; see
// envelope_submission.hpp.
#include "app/viewmodel/sync/envelope_submission.hpp"

#include <algorithm>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "core/backend/supabase_row_keys.hpp"

namespace tilora::app {
namespace {

using A = GameAction;
// The engine's id for the local player, used here to list owned tiles. Envelopes sent to the
// backend carry persistentRemotePlayerID instead.
const std::string envelopeLocalID(GameWorldEngine::localPlayerID);

// The radius decides which tiles are marked in flight, so a value smaller than the pulse's real
// reach would leave changed tiles open to being overwritten by a pull. On a hex grid, filled areas
// of radius 0, 1 and 2 hold 1, 7 and 19 hexes. A variant without a case falls through to 0.
std::int64_t hivePulseRadius(HivePulseVariant variant) {
  switch (variant) {
    case HivePulseVariant::raiseHive: return 1;
    case HivePulseVariant::bomb: return 1;
    case HivePulseVariant::mine: return 0;
    case HivePulseVariant::mixed: return 2;
  }
  return 0;
}

// Writes factionID only when it returns true; for other commands the caller's string is left as it
// was.
bool isDiplomacyCommand(const GameAction& action, std::string& factionID) {
  if (const auto* a = action.as<A::DeclareWar>()) factionID = a->targetFactionID;
  else if (const auto* b = action.as<A::ProposePact>()) factionID = b->targetFactionID;
  else if (const auto* c = action.as<A::BreakPact>()) factionID = c->targetFactionID;
  else if (const auto* d = action.as<A::FormCoalition>()) factionID = d->targetFactionID;
  else return false;
  return true;
}

}  // namespace

bool isWalkCommand(const GameAction& action) {
  return action.as<A::StartStride>() || action.as<A::StepStride>() || action.as<A::RecordWalkProgress>() ||
         action.as<A::ToggleStrideAutoClaim>() || action.as<A::EndStride>();
}

std::set<HexCoordinate> touchedTiles(const GameAction& localAction, std::optional<HexCoordinate> target,
                                     std::optional<HexCoordinate> source, const GameWorldEngine& engine) {
  // A set, because the sources overlap: a pulse centred on the target, or a relocation onto an
  // owned tile, would otherwise list the same hex twice.
  std::set<HexCoordinate> touched;
  if (target) touched.insert(*target);
  if (source) touched.insert(*source);
  if (localAction.as<A::RelocateHomeBase>()) {
    for (const HexTile& tile : engine.ownedTiles(envelopeLocalID)) touched.insert(tile.coordinate());
  }
  if (const auto* pulse = localAction.as<A::TriggerHivePulse>()) {
    for (const HexCoordinate& c : pulse->center.hexesWithin(hivePulseRadius(pulse->variant))) touched.insert(c);
  }
  if (const auto* ranged = localAction.as<A::LaunchRangedAttack>();
      ranged && ranged->kind == RangedAttackKind::directionalBeamExplode) {
    // This adds the ring around the beam's target. The target hex itself gets in only through the
    // `target` argument.
    for (const HexCoordinate& c : ranged->target.neighbors()) touched.insert(c);
  }
  return touched;
}

RegionShardEvent appliedHereEvent(const GameCommandEnvelope& canonical, HexCoordinate canonicalTarget,
                                  const std::string& displayName, const std::string& remotePlayerID, Date now) {
  // The event gets a random id of its own. The link back to the command is the envelope id and the
  // sequence in the payload, the latter as decimal text, so 42 travels as "42".
  return RegionShardEvent(UUID::random(), now, canonical.shardID, canonicalTarget,
                          displayName + " updated " + canonicalTarget.description(),
                          std::string(canonical.action.actionTypeName()),
                          std::map<std::string, std::string>{{row_keys::playerID, remotePlayerID},
                                                             {row_keys::seqId, std::to_string(canonical.sequence)},
                                                             {row_keys::envelopeId, canonical.id.uuidString()}});
}

// What the command needs after submission, read once so that later changes in the engine do not
// alter what is written. `touched` holds local coordinates, while `rows` and `canonicalTarget` are
// already in the canonical frame; the two must not be mixed.
struct EnvelopeSubmission::Pending {
  GameCommandEnvelope envelope;
  bool isWalk = false;
  std::vector<SupabaseHexTileRow> rows;  // source, target, then the relocation's
  std::set<HexCoordinate> touched;
  std::optional<HexCoordinate> canonicalTarget;
  PlayerRowArguments player;
  int generation = 0;
};

GameCommandEnvelope EnvelopeSubmission::canonicalEnvelope(const GameCommandEnvelope& local,
                                                          const GameAction& localAction) {
  std::optional<double> roll;
  if (localAction.as<A::LaunchTacticalAttack>()) {
    // The engine keeps just its last resolution, so this has to run before another combat replaces
    // it. Other commands go out without a roll.
    if (const auto& resolution = host_.engine().lastCombatResolution()) roll = resolution->combatRoll;
  }
  // The shard is read again: the command may have moved the home base.
  return GameCommandEnvelope(local.id, local.sequence, local.timestamp, host_.persistentRemotePlayerID(),
                             activeCanonicalShardID(host_), canonicalizeAction(localAction, canonicalFrame(host_)),
                             roll);
}

void EnvelopeSubmission::refreshInFlightCount() {
  // The maximum is used rather than the sum because one command usually sits in both containers: 3
  // in flight and 2 unconfirmed gives 3, not 5. Call this after changing either container, or the
  // displayed count goes stale.
  const std::size_t count =
      std::max(host_.inFlightOptimisticCoordinates().size(), host_.dispatcher().unacknowledgedBuffer().size());
  host_.setInFlightSyncCount(static_cast<int>(count));
}

void EnvelopeSubmission::submit(const GameCommandEnvelope& envelope, const GameAction& localAction,
                                std::optional<HexCoordinate> target, std::optional<HexCoordinate> source) {
  GameWorldEngine& engine = host_.engine();
  const CanonicalFrame frame = canonicalFrame(host_);
  const Date now = host_.clock().now();

  auto pending = std::make_shared<Pending>(Pending{envelope, isWalkCommand(localAction), {}, {}, {}, {}, 0});
  // Rows are read from the engine after the command was applied locally, so they carry its result.
  // Unlike `touched`, the list is not deduplicated, and a relocation can hold its target twice
  // with the same values.
  if (source) pending->rows.push_back(canonicalRow(engine.tile(*source), frame, now));
  if (target) pending->rows.push_back(canonicalRow(engine.tile(*target), frame, now));
  if (localAction.as<A::RelocateHomeBase>()) {
    for (const HexTile& tile : engine.ownedTiles(envelopeLocalID)) pending->rows.push_back(canonicalRow(tile, frame, now));
  }
  if (target) pending->canonicalTarget = toCanonicalHex(*target, frame.anchor);
  pending->player = playerRowArguments(host_);
  pending->player.diplomacyKarma = std::nullopt;
  pending->touched = touchedTiles(localAction, target, source, engine);

  // The tiles are marked before anything is sent, so a pull that lands while the request is out
  // already finds them protected. The offline branch below takes the mark off again.
  host_.inFlightOptimisticCoordinates()[envelope.sequence] = pending->touched;
  refreshInFlightCount();
  if (std::string factionID; isDiplomacyCommand(localAction, factionID)) {
    // The relation is the one after the command, stored with the time of the change. This comes
    // before the online test, so it is recorded offline as well.
    host_.recentlyMutatedDiplomacy()[factionID] = RecentDiplomacyChange{engine.diplomaticRelation(factionID), now};
  }

  if (!host_.isBackendOnline()) {
    // No backend to confirm it: the local engine is the world, and nothing
    // waits to be sent later.
    host_.dispatcher().acknowledge(envelope.sequence);
    host_.inFlightOptimisticCoordinates().erase(envelope.sequence);
    refreshInFlightCount();
    return;
  }
  if (host_.isBackendResetInProgress()) return;

  pending->generation = tasks_.generation();
  tasks_.run(
      pending->generation,
      [envelope = pending->envelope](SupabaseGameServiceClient& client) { return client.dispatchEnvelope(envelope); },
      [this, pending](BackendOutcome<ActionDispatchAck> outcome) {
        // A command out while a server reset runs stays in flight.
        if (host_.isBackendResetInProgress()) return;
        // A failed call is no verdict.
        const std::optional<ActionDispatchAck> ack = std::move(outcome.value);
        // Only an explicit refusal of a command other than a walk is rolled back. A refused walk
        // step settles as accepted but still has its answer, so it is not announced as applied
        // here unless the payload says so.
        if (ack && !pending->isWalk && !ack->accepted) {
          refuse(*pending, *ack);
        } else {
          settleAccepted(*pending, ack);
        }
      });
}

void EnvelopeSubmission::refuse(const Pending& pending, const ActionDispatchAck& ack) {
  const std::int64_t sequence = pending.envelope.sequence;
  // The mark has to go before the pull below, since pulls leave tiles in flight alone and would
  // skip the very tiles that need the server's state.
  host_.inFlightOptimisticCoordinates().erase(sequence);
  // Gone already when a later command's confirmation covered it: the pull
  // below brings the server's state instead.
  if (host_.dispatcher().unacknowledgedBuffer().count(sequence) != 0) {
    (void)host_.dispatcher().rollbackAndReconcile(sequence, host_.engine(), false);
  }
  refreshInFlightCount();
  const std::string message =
      ack.errorMessage && !ack.errorMessage->empty() ? *ack.errorMessage : std::string(defaultRejectionMessage);
  SyncHost* host = &host_;
  const int generation = pending.generation;
  host_.pullPlayersAndShardTiles(pending.envelope.shardID, false, false, [host, generation, message] {
    // A wipe during the pull changes the generation, and the message about a command from the old
    // world is then dropped. Otherwise the snapshot is saved after both the rollback and the pull.
    if (host->backendResetGeneration() != generation) return;
    host->setErrorBanner(message);
    host->scheduleBannerDismissal();
    host->bumpStateVersion();
    host->saveWorldSnapshot();
  });
}

void EnvelopeSubmission::settleAccepted(const Pending& pending, const std::optional<ActionDispatchAck>& ack) {
  std::vector<BackendCall> writes;
  // The player row goes first, then the tile rows in their stored order, one call for each. Every
  // call holds its own copy because it runs after this function has returned.
  writes.push_back([player = pending.player](SupabaseGameServiceClient& client) { player.upsert(client); });
  for (const SupabaseHexTileRow& row : pending.rows) {
    writes.push_back([row](SupabaseGameServiceClient& client) { client.upsertTileRow(row); });
  }
  // True without an answer, or when the payload has "fallback" set to "local"; an answer lacking
  // that key gives false. The answer is dereferenced only after the test that it exists.
  const bool appliedHereOnly = !ack || [&] {
    const auto fallback = ack->serverPayload.find("fallback");
    return fallback != ack->serverPayload.end() && fallback->second == "local";
  }();
  // `pending` is a reference into the caller's callback, which may be gone when the writes finish,
  // so the completion keeps its own copy alive.
  auto shared = std::make_shared<Pending>(pending);
  tasks_.runInTurn(pending.generation, std::move(writes), [this, shared, appliedHereOnly] {
    const Pending& p = *shared;
    const Date now = host_.clock().now();
    host_.setHasCompletedInitialServerUpload(true);
    // Confirmation waits until the writes have been worked through. Acknowledging earlier would
    // lift the in-flight protection while the server could still return the old tiles to a pull.
    host_.dispatcher().acknowledge(p.envelope.sequence);
    host_.inFlightOptimisticCoordinates().erase(p.envelope.sequence);
    refreshInFlightCount();
    host_.setHasRecentShardSyncError(false);
    host_.setLastShardSyncedAt(now);
    // Done in the same callback that removes the in-flight mark, so the tiles pass from one
    // protection to the other without a gap.
    for (const HexCoordinate& c : p.touched) host_.recentlyAcknowledgedCoordinates()[c] = now;

    // The event needs a hex to name, so a command without a target is settled but not announced.
    if (!appliedHereOnly || !p.canonicalTarget) return;
    const RegionShardEvent event = appliedHereEvent(p.envelope, *p.canonicalTarget, p.player.username, p.player.id, now);
    tasks_.runInTurn(p.generation, {[event](SupabaseGameServiceClient& client) { client.publishShardEvent(event); }},
                     {});
  });
}

}  // namespace tilora::app
