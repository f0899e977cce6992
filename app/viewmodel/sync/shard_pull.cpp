// The shard pull: reads on the worker, then, on the GUI thread and only in
// the world it began in, the server-reset test, the protected coordinates,
// the fingerprinted merge and the online status. Single-flight: a pull asked
// for while one runs is dropped, not queued.
#include <set>

#include "app/viewmodel/sync/action_canonicalisation.hpp"
#include "app/viewmodel/sync/live_world_sync.hpp"
#include "app/viewmodel/sync/presence.hpp"
#include "app/viewmodel/sync/pull_merge.hpp"
#include "app/viewmodel/sync/shard_feed.hpp"
#include "app/viewmodel/sync/unreadable_rows_note.hpp"
#include "core/backend/unreadable_row_tally.hpp"

namespace tilora::app {

namespace {

constexpr const char* serverResetMessage = "🌐 Server reset · Choose your display name";
// Both unconfirmed statuses mean the device was not reset. With this one nothing of the pull was
// applied; with the home base one below, the pull was merged as usual.
constexpr const char* unconfirmedLossStatus = "⚠️ Server does not list this player · checking again";
constexpr const char* unconfirmedHomeLossStatus = "⚠️ Server holds this player without a home base · checking again";

}  // namespace

// A pull counts as active only in the generation it began in. If one starts in generation 3 and a
// reset raises the generation to 4, this turns false at once, so the fresh world can pull without
// waiting for the old answer.
bool LiveWorldSync::isShardPullActive() const {
  return activePullGeneration_ && *activePullGeneration_ == sync_.backendResetGeneration();
}

// For a pull whose generation is still current. It takes the progress sign down even after a
// silent pull, which never put it up.
void LiveWorldSync::endPull() {
  activePullGeneration_.reset();
  host_.setShardPullInProgress(false);
}

// For an answer that comes back after a reset. If generation 3 answers while a pull of generation
// 4 runs, neither branch applies, and the newer pull keeps its mark and its progress sign. If no
// newer pull has begun, the old mark is cleared along with the sign.
void LiveWorldSync::endPullOf(int generation) {
  if (activePullGeneration_ == generation) {
    endPull();
  } else if (!isShardPullActive()) {
    host_.setShardPullInProgress(false);
  }
}

// Collects, on the local grid, the tiles whose local state the pulled rows must not overwrite:
// those of unacknowledged commands, those in flight, and those settled since the fetch began.
// Without a start time the settled ones are neither added nor pruned.
std::set<HexCoordinate> LiveWorldSync::protectedOptimisticCoordinates(std::optional<Date> fetchStartedAt) {
  std::set<HexCoordinate> out;
  const GeoCoordinate anchor = sync_.anchorCoordinate();
  const std::string remoteID = sync_.persistentRemotePlayerID();
  const std::optional<LocationFix> fix = sync_.lastLocation();
  for (const auto& [sequence, snapshot] : sync_.dispatcher().unacknowledgedBuffer()) {
    const GameCommandEnvelope& envelope = snapshot.envelope;
    // Envelopes under the remote id carry canonical coordinates, which are converted; the others
    // are already local. Unconverted, a canonical place would protect the wrong tile wherever the
    // two grids differ.
    const bool canonical = envelope.playerID == remoteID;
    for (auto coordinate : {coordinateForAction(envelope.action, anchor, fix), sourceCoordinateForAction(envelope.action)}) {
      if (coordinate) out.insert(canonical ? toLocalHex(*coordinate, anchor) : *coordinate);
    }
  }
  for (const auto& [sequence, coordinates] : sync_.inFlightOptimisticCoordinates()) {
    out.insert(coordinates.begin(), coordinates.end());
  }
  auto& acknowledged = sync_.recentlyAcknowledgedCoordinates();
  if (fetchStartedAt) {
    const Date now = sync_.clock().now();
    std::erase_if(acknowledged, [&](const auto& entry) { return now.secondsSince(entry.second) >= protectionSeconds; });
    for (const auto& [coordinate, at] : acknowledged) {
      // The rows may have been read before such a command settled. For a fetch begun at second
      // 100, a tile settled at 103 is protected; one settled at 98 is not, because the reads came
      // after it.
      if (at >= *fetchStartedAt) out.insert(coordinate);
    }
  }
  return out;
}

// The callback gets a text only when the reads failed. A pull that was dropped, overtaken by a
// reset or completed gives none, so a caller cannot tell these apart. When the guard drops the
// pull, the callback runs before this method returns.
void LiveWorldSync::pullPlayersAndShardTiles(HexShardID shard, bool silent, bool alignOnly, PullDone done) {
  // 1. Guard.
  if (sync_.isBackendResetInProgress() || host_.isLocalIsolatedSession() || isShardPullActive()) {
    if (done) done(std::nullopt);
    return;
  }
  // 2. Start.
  const int generation = sync_.backendResetGeneration();
  activePullGeneration_ = generation;
  if (!silent) host_.setShardPullInProgress(true);
  // Taken before any read goes out, because it later serves as the cut-off for protecting settled
  // tiles. A later stamp would leave tiles settled during the reads open to older rows.
  const Date startedAt = sync_.clock().now();
  host_.lastPlayerPullDate() = startedAt;

  // 3. Shards: the neighbourhood plus the shard of every tile the player owns.
  GameWorldEngine& engine = sync_.engine();
  const GeoCoordinate anchor = sync_.anchorCoordinate();
  const std::string local(GameWorldEngine::localPlayerID);
  ShardPullPlan plan;
  plan.shard = shard;
  plan.memory = pullMemory_;
  // A set, so a shard that is both near and holds owned tiles is asked for once.
  std::set<HexShardID> tileShards;
  for (HexShardID near : shard.neighborhoodShards()) tileShards.insert(near);
  std::set<HexShardID> structureShards;
  for (const HexTile& tile : engine.ownedTiles(local)) {
    // The shards asked for are those of the canonical grid, so the local coordinate is converted
    // before its shard is taken.
    const HexShardID canonical = toCanonicalHex(tile.coordinate(), anchor).shardID();
    tileShards.insert(canonical);
    if (tile.improvement || tile.combatUnit) structureShards.insert(canonical);
  }
  plan.tileShards.assign(tileShards.begin(), tileShards.end());

  // 4. Server ticks, at most once per 50 seconds per shard.
  const auto client = sync_.serviceClient();
  auto& ticks = host_.lastRaiderServerTickByShard();
  // A shard without an entry counts as ticked in the distant past, so the spacing does not hold
  // back its first tick.
  const Date lastTick = ticks.contains(shard) ? ticks.at(shard) : Date::distantPast();
  if (engine.hasPlacedHomeBase() && !sync_.isPlacingHomeBase() && client && !client->config().isMockTransport &&
      host_.isAppActiveForPresence() && startedAt.secondsSince(lastTick) >= serverTickSpacingSeconds) {
    // Stamped when the tick is decided, not when it succeeds. The worker ignores tick failures, so
    // a failed tick also waits out the spacing.
    ticks[shard] = startedAt;
    plan.tickServer = true;
    for (HexShardID other : structureShards) {
      // The pulled shard is left out because readShardPull ticks its structures anyway; listed
      // here, it would be ticked twice in one pull.
      if (other != shard) plan.otherStructureShards.push_back(other);
    }
  }
  // Gathered here because the host may be called on the GUI thread only, while the conversion that
  // needs these values runs on the worker.
  plan.context = PullRowContext{.remotePlayerID = sync_.persistentRemotePlayerID(),
                                .anchor = anchor,
                                .storedFactionColor = sync_.preferences().stringWithLegacyFallback(
                                    "tilora.customization.factionColor.v1"),
                                .localFactionColor = sync_.localPlayer().factionColorHex,
                                .now = startedAt};

  // 5. Reads and the rows' conversion, on the worker.
  onWorker(generation, [plan](SupabaseGameServiceClient& c) { return readShardPull(c, plan); },
           [this, plan, generation, startedAt, silent, alignOnly, done = std::move(done)](
               std::optional<ShardPullReads> reads, const std::string& error, bool current) mutable {
             if (!current) {  // a reset began meanwhile: nothing of it applies
               endPullOf(generation);
               if (done) done(std::nullopt);
               return;
             }
             if (!reads) {
               endPull();
               if (done) done(error);
               return;
             }
             // 5.4 The events, then the generation again: a reset during this
             // read must not let old state into the fresh world.
             using EventsRead = std::pair<std::optional<std::vector<RegionShardEvent>>, std::size_t>;
             onWorker(generation,
                      [shard = plan.shard](SupabaseGameServiceClient& c) {
                        const supabase_rows::UnreadableRowTally unreadable;
                        auto events = readShardEvents(c, shard, shardFeedFetchLimit);
                        return EventsRead{std::move(events), unreadable.count()};
                      },
                      [this, reads = std::move(*reads), plan, generation, startedAt, silent, alignOnly,
                       done = std::move(done)](std::optional<EventsRead> read, const std::string&,
                                               bool current) mutable {
                        if (!current) {
                          endPullOf(generation);
                          if (done) done(std::nullopt);
                          return;
                        }
                        // The outer level is empty when the worker call gave no result, the inner
                        // one when readShardEvents caught a failure. Either way the old feed and
                        // its fetch date stay, and the pull goes on.
                        std::optional<std::optional<std::vector<RegionShardEvent>>> events;
                        if (read) {
                          events = std::move(read->first);
                          reads.unreadableRows += read->second;
                        }
                        if (events && *events) {
                          if (pulledFeedDiffers(host_.remoteShardFeed(), **events)) {
                            host_.setRemoteShardFeed(std::move(**events));
                          }
                          // Stamped even when the feed did not differ. If the region sheet is
                          // open, mergePull soon asks for an unforced refresh, which this stamp
                          // turns away while it is no older than the spacing.
                          host_.lastShardFeedFetchDate() = sync_.clock().now();
                        }
                        applyPull(std::move(reads), plan, generation, startedAt, silent, alignOnly, std::move(done));
                      });
           });
}

// Decides what the reads lead to: a second look for the player by id, a reset with a reconnect, or
// the merge. Each path must end the pull, or isShardPullActive would have later pulls dropped
// until a reset.
void LiveWorldSync::applyPull(ShardPullReads reads, const ShardPullPlan& plan, int generation, Date startedAt,
                              bool silent, bool alignOnly, PullDone done) {
  GameWorldEngine& engine = sync_.engine();
  const std::string local(GameWorldEngine::localPlayerID);
  // 7.
  const bool wasPlacing = sync_.isPlacingHomeBase();
  // Counted before the merge, so that mergePull can tell a pull that took the last tile from one
  // that found none to begin with.
  const std::size_t ownedBefore = engine.ownedTileCount(local);
  // 8. The server-reset test, made only with nothing of ours in flight.
  const bool uploadDone = host_.hasCompletedInitialServerUpload() && !wasPlacing;
  const bool registered = host_.serverBootState().kind == ServerBootState::Kind::connected &&
                          sync_.hasRegisteredPlayerOnServer();
  if (reads.playersObtained && reads.serverListsLocalPlayer) host_.noteServerListsPlayer();
  // Each condition rules out another reason for the missing row: a failed read, a tile of ours the
  // server still holds, a command still on its way, or a device not known to have reached the
  // server.
  if (reads.playersObtained && !reads.serverListsLocalPlayer && !reads.serverHasLocalTile &&
      sync_.inFlightOptimisticCoordinates().empty() && sync_.dispatcher().unacknowledgedBuffer().empty() &&
      (uploadDone || registered)) {
    // The table the pull read may be capped: ask for the row by id before
    // wiping anything.
    const std::string remoteID = plan.context.remotePlayerID;
    // The reads are moved out here, so this branch has to return and must not fall through to the
    // merge below.
    auto shared = std::make_shared<ShardPullReads>(std::move(reads));
    onWorker(generation,
             [remoteID](SupabaseGameServiceClient& c) { return lookUpPlayer(c, remoteID); },
             [this, shared, plan, generation, startedAt, silent, alignOnly, wasPlacing, ownedBefore,
              done = std::move(done)](std::optional<PlayerPresence> presence, const std::string&, bool current) mutable {
               if (!current) {
                 endPullOf(generation);
                 if (done) done(std::nullopt);
                 return;
               }
               // Only a definite answer counts as a loss. A failed lookup leaves the value empty,
               // which equals neither case, so the pull is merged without noting the player as
               // listed.
               if (presence == PlayerPresence::missing) {
                 serverLostPlayer([done = std::move(done)] {
                   if (done) done(std::nullopt);
                 });
                 return;
               }
               if (presence == PlayerPresence::present) host_.noteServerListsPlayer();
               mergePull(*shared, plan, startedAt, silent, alignOnly, wasPlacing, ownedBefore, std::move(done));
             });
    return;
  }
  if (reads.playersObtained && reads.serverListsLocalPlayer && !wasPlacing && engine.hasPlacedHomeBase() &&
      (uploadDone || registered)) {
    if (!reads.serverRowLacksHome) {
      host_.noteServerRowHasHome();
    } else if (host_.resetAfterServerLostHome("📍 Place your Home Base to begin")) {
      // The device was reset, so the reads describe a world that is gone; they are dropped, not
      // merged.
      endPull();
      connectAndVerifyServer([done = std::move(done)] {
        if (done) done(std::nullopt);
      });
      return;
    } else {
      // Not yet confirmed: the world stays as it is, and the player sees
      // that the server is being checked again.
      mergePull(reads, plan, startedAt, silent, alignOnly, wasPlacing, ownedBefore,
                [this, done = std::move(done)](const std::optional<std::string>& failure) {
                  // Set in the callback because mergePull writes its own status and clears the
                  // sync error before it calls back. Set earlier, both would be overwritten.
                  host_.setMultiplayerStatus(unconfirmedHomeLossStatus);
                  sync_.setHasRecentShardSyncError(true);
                  if (done) done(failure);
                });
      return;
    }
  }
  mergePull(reads, plan, startedAt, silent, alignOnly, wasPlacing, ownedBefore, std::move(done));
}

// Ends the pull on both paths, so its caller has only to return. The callback runs here when the
// loss is unconfirmed and is otherwise handed to the reconnect.
void LiveWorldSync::serverLostPlayer(std::function<void()> done) {
  if (!host_.resetAfterServerLostPlayer(serverResetMessage)) {
    // Not yet confirmed: nothing of this pull is applied (its empty answer
    // would take every tile of ours away), and the next pull looks again.
    endPull();
    host_.setMultiplayerStatus(unconfirmedLossStatus);
    if (done) done();
    return;
  }
  // The reconnect's first pull must not find this pull still marked active.
  endPull();
  connectAndVerifyServer(std::move(done));
}

// Order matters here: local diplomacy is laid over the served relations, then the merge runs, and
// only then come the steps that read the merged engine, such as the inbox, the end of placement,
// the banner and the snapshot.
void LiveWorldSync::mergePull(ShardPullReads& reads, const ShardPullPlan& plan, Date startedAt, bool silent,
                              bool alignOnly, bool wasPlacing, std::size_t ownedBefore, PullDone done) {
  GameWorldEngine& engine = sync_.engine();
  const std::string local(GameWorldEngine::localPlayerID);
  const Date now = sync_.clock().now();
  // A reference, not a copy: the overrides edit the converted records in place, and the merge then
  // moves them out. After that only the counts in the reads may be used.
  ConvertedPull& pull = reads.converted;
  const GeoCoordinate anchor = sync_.anchorCoordinate();

  // 6. The local diplomacy the server has not confirmed yet.
  auto& recent = sync_.recentlyMutatedDiplomacy();
  std::erase_if(recent, [&](const auto& entry) { return now.secondsSince(entry.second.at) >= protectionSeconds; });
  // Records changed here on the way no longer match their serial.
  bool overridden = false;
  if (pull.localRelations) {
    std::map<std::string, DiplomaticRelation> recentRelations;
    for (const auto& [faction, change] : recent) recentRelations[faction] = change.relation;
    // A copy from before the overrides, since they change the relations in place and the
    // comparison below needs both states.
    const auto served = *pull.localRelations;
    applyLocalDiplomacyOverrides(*pull.localRelations, recentRelations, sync_.dispatcher(), engine);
    overridden = *pull.localRelations != served;
  }

  // 9-12. The merge between the two fingerprints; the protected coordinates
  // are taken now, after the reads, so answers that came meanwhile count.
  const int presentBefore = presentPlayersCount(engine, now);
  // Removing local tiles that the reply lacks needs the initial upload done, no placement under
  // way and every tile row readable. If one row of 40 could not be decoded, a tile that seems
  // missing may be that very row.
  PullMergeInputs inputs{.alignSharedTurnClockOnly = alignOnly,
                         .allowRemovingMissingLocalOwnedTiles =
                             host_.hasCompletedInitialServerUpload() && !wasPlacing && reads.tileRowsComplete,
                         .protectedCoordinates = protectedOptimisticCoordinates(startedAt),
                         .syncedShards = {plan.tileShards.begin(), plan.tileShards.end()},
                         .anchor = anchor,
                         .pullSerial = overridden ? std::nullopt : reads.pullSerial};
  const PullMergeResult merged =
      mergeConvertedPull(engine, std::move(pull), std::move(inputs), fingerprint_, lastPullMerge_);
  // Comes after the merge because it reads the offers from the engine, where this pull may just
  // have put new ones.
  enqueueIncomingTileTradeOffersToInbox();
  const std::uint64_t before = merged.before;
  const std::uint64_t after = merged.after;
  // A pull that is not silent counts as changed even when the fingerprints are equal, so it still
  // moves the sync time and raises the state version. A silent one with equal fingerprints does
  // neither.
  const bool changed = before != after || !silent;
  // Both counts use the same time, so a difference comes from the merge and not from time passing.
  // It raises the revision even when the fingerprints are equal.
  if (changed || presentPlayersCount(engine, now) != presentBefore) host_.bumpPresenceRevision();
  if (host_.isShowingRegionSheet()) refreshShardFeed(false);
  // The merge brought a placed home base and at least one tile while the player was still
  // choosing, so placement ends and the server's home is taken over.
  if (wasPlacing && engine.hasPlacedHomeBase() && engine.ownedTileCount(local) > 0) {
    host_.setPlacingHomeBase(false);
    sync_.setHasCompletedInitialServerUpload(true);
    host_.recenterCamera(sync_.localPlayer().homeBaseCoordinate.centerCoordinate(anchor), false);
    host_.classifyVisibleTilesGeography();
  }
  // Shown only by the pull that takes the last tile: going from 3 tiles to 0 sets the banner,
  // while the next pull, from 0 to 0, does not.
  if (ownedBefore > 0 && engine.ownedTileCount(local) == 0 && engine.hasPlacedHomeBase()) {
    sync_.setStatusBanner("⚠️ All territory lost! Select any wild hex to Respawn Here or Re-Pick Base.");
  }
  // Placement is asked for afresh instead of using the earlier value, so a pull that has just
  // ended it can save the world too.
  if (host_.hasCompletedInitialServerUpload() && !sync_.isPlacingHomeBase() && changed) sync_.saveWorldSnapshot();
  if (!host_.isMultiplayerActive()) host_.setMultiplayerActive(true);
  if (host_.hasRecentShardSyncError()) sync_.setHasRecentShardSyncError(false);
  // Counts the rows of all owners, not just the player's tiles. For 12 rows and shard 3, -1 it
  // reads "🟢 12 tiles · shard:3:-1".
  std::string status = "🟢 " + std::to_string(reads.tileRowCount) + " tiles · shard:" +
                       std::to_string(plan.shard.shardQ) + ":" + std::to_string(plan.shard.shardR);
  // Rows left out are told here once, with their number, beside the log
  // line of each; the unreadable ones last, where their screen looks.
  if (reads.foreignTileRows > 0) {
    qWarning("The server's tile reply held %zu rows outside the shards asked for; they were left out.",
             reads.foreignTileRows);
    status += " · " + std::to_string(reads.foreignTileRows) +
              (reads.foreignTileRows == 1 ? " tile from outside the shards asked for left out"
                                          : " tiles from outside the shards asked for left out");
  }
  if (reads.unreadableRows > 0) status += " · " + unreadableRowsText(reads.unreadableRows);
  if (host_.multiplayerStatus() != status) host_.setMultiplayerStatus(status);
  if (changed) {
    sync_.setLastShardSyncedAt(now);
    sync_.bumpStateVersion();
  }
  // Ended before the callback, so that the callback may start the next pull; the guard would
  // otherwise drop it.
  endPull();
  if (done) done(std::nullopt);
}

// Runs at every merge over all offers, so repeating it must add nothing twice. It works on a copy
// of the inbox and writes it back only when an item was added.
void LiveWorldSync::enqueueIncomingTileTradeOffersToInbox() {
  GameWorldEngine& engine = sync_.engine();
  std::vector<InboxItem> inbox = host_.inboxItems();
  bool added = false;
  for (const TileTradeOffer& offer : engine.tileTradeOffers()) {
    if (offer.status != TileTradeOfferStatus::pending || offer.recipientID != GameWorldEngine::localPlayerID) continue;
    // Matched by offer id; items with another payload or none do not count. The inbox is the only
    // record consulted, so an item taken out while its offer is still pending is added again at
    // the next merge.
    const bool held = std::any_of(inbox.begin(), inbox.end(), [&](const InboxItem& item) {
      const auto* proposal = item.payload ? std::get_if<inboxPayload::TileTradeProposal>(&*item.payload) : nullptr;
      return proposal && proposal->offer.id == offer.id;
    });
    if (held) continue;
    const std::string proposer = engine.playerDisplayName(offer.proposerID);
    std::string subtitle = proposer + " offers hex " + offer.offeredCoordinate.description();
    if (offer.requestedCoordinate) subtitle += " in exchange for " + offer.requestedCoordinate->description();
    subtitle += ".";
    // Each new item goes to the top, so of two new offers the one later in the engine's order ends
    // up first.
    inbox.insert(inbox.begin(), InboxItem(UUID::random(), sync_.clock().now(), "Border Hex Trade from " + proposer,
                                          std::move(subtitle), InboxCategory::trade, InboxSeverity::info, false,
                                          offer.offeredCoordinate, inboxPayload::TileTradeProposal{offer}));
    added = true;
  }
  if (added) host_.setInboxItems(std::move(inbox));
}

}  // namespace tilora::app
