// The modes family: the seasonal era hub (the eras, the featured era's
// leaderboard, the player's awards) and the upload of the player's entry
// while a run is played, with the rank read back from the leaderboard.
// Uploads of one era entry go out one at a time and in the order they were
// made, so a late one never puts an older score back; standings answers are
// shown in the order they were asked, an older one never over a newer.
#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/modes/online_backend_call.hpp"
#include "app/viewmodel/modes/online_mode_slots.hpp"
#include "app/viewmodel/surface/modes_surface.hpp"
#include "app/viewmodel/sync/online_sync.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app {

namespace {

// Both reads of the leaderboard ask for this many rows. rankOf searches only the rows that came
// back, so a player missing from them has no rank.
constexpr std::int64_t standingsLimit = 50;

// The rank is the place in the returned list counted from one, so the list has to arrive in rank
// order: a player found at index 2 gets rank 3. A player who isn't listed gets no value rather
// than a zero.
std::optional<std::int64_t> rankOf(const std::vector<SeasonalEraStanding>& standings, const std::string& playerID) {
  for (std::size_t i = 0; i < standings.size(); ++i) {
    if (standings[i].playerID == playerID) return static_cast<std::int64_t>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace

void ModesSurface::openSeasonalEraHub() {
  state_.tapHaptic();
  state_.setOnlineModesError(std::nullopt);
  state_.setShowingSeasonalEraHubSheet(true);
  refreshSeasonalEraHub({});
}

// Hub refreshes and upload read-backs draw their tickets from one counter, so their answers can be
// compared. With ticket 5 on show, a late answer to ticket 4 is dropped. A failed read never gets
// here, so it doesn't block an older answer that succeeds.
void ModesSurface::applyEraStandings(int ticket, std::vector<SeasonalEraStanding> standings) {
  if (ticket < eraStandingsShown_) return;
  eraStandingsShown_ = ticket;
  state_.setActiveEraStandings(std::move(standings));
}

// Runs up to three calls in a chain, each started from the callback of the one before: the eras,
// the standings of the hub's target era, then the awards. An error ends the chain, but what
// earlier steps stored stays on show.
void ModesSurface::refreshSeasonalEraHub(std::function<void()> done) {
  state_.setLoadingOnlineModes(true);
  state_.setOnlineModesError(std::nullopt);
  const int refresh = ++eraHubRefreshTicket_;
  BackendTasks& tasks = state_.onlineModeTasks();
  // Read once and handed to the later steps as well, so the whole chain runs under the generation
  // it began in.
  const int generation = tasks.generation();
  const std::string me = state_.persistentRemotePlayerID();
  // Every end of the chain comes through here, so the caller hears back on success, on error and
  // when overtaken. The hub opens with an empty callback, and calling an empty std::function would
  // throw, hence the test.
  auto finish = [this, done] {
    state_.setLoadingOnlineModes(false);
    if (done) done();
  };
  auto fail = [this, finish](const std::string& error) {
    state_.setOnlineModesError(error);
    finish();
  };
  // The last step, reached after the standings or directly when no era is targeted. It captures by
  // value because it runs after this method has returned.
  auto fetchAwards = [this, generation, me, refresh, finish, fail] {
    state_.onlineModeTasks().run(
        generation,
        onlineModeCall(offlineModesClient(),
                       [me](SupabaseGameServiceClient& client) { return client.fetchSeasonalEraAwards(me); }),
        [this, refresh, finish, fail](BackendOutcome<std::vector<SeasonalEraAward>> awards) {
          if (refresh != eraHubRefreshTicket_) return finish();
          if (!awards.ok()) return fail(awards.error);
          state_.setLocalEraAwards(std::move(*awards.value));
          finish();
        });
  };
  tasks.run(generation,
            onlineModeCall(offlineModesClient(),
                           [](SupabaseGameServiceClient& client) { return client.fetchSeasonalEras(); }),
            [this, generation, me, refresh, finish, fail,
             fetchAwards](BackendOutcome<std::vector<SeasonalEraDefinition>> eras) {
              // A newer refresh is out: its answers are the ones to show.
              if (refresh != eraHubRefreshTicket_) return finish();
              if (!eras.ok()) return fail(eras.error);
              state_.setAvailableSeasonalEras(std::move(*eras.value));
              // Asked only now that the fresh eras are stored, so the choice isn't made against
              // the list from before the refresh.
              const std::optional<SeasonalEraDefinition> target = state_.seasonalEraHubTarget();
              if (!target) return fetchAwards();
              const std::string eraID = target->id;
              // Drawn when the question goes out, not when the answer comes, since the order of
              // asking decides which standings stay.
              const int ticket = ++eraStandingsTicket_;
              state_.onlineModeTasks().run(
                  generation,
                  onlineModeCall(offlineModesClient(),
                                 [eraID](SupabaseGameServiceClient& client) {
                                   return client.fetchSeasonalEraStandings(eraID, standingsLimit);
                                 }),
                  [this, refresh, ticket, eraID, me, finish, fail,
                   fetchAwards](BackendOutcome<std::vector<SeasonalEraStanding>> standings) {
                    if (refresh != eraHubRefreshTicket_) return finish();
                    if (!standings.ok()) return fail(standings.error);
                    // The search must come before the next line, which moves the rows away.
                    const std::optional<std::int64_t> rank = rankOf(*standings.value, me);
                    applyEraStandings(ticket, std::move(*standings.value));
                    // The rank belongs to this era only, so a run of another era is left alone. If
                    // the player isn't in the rows, the session keeps the rank it had.
                    if (state_.seasonalEraSession().has_value() && state_.seasonalEraSession()->era.id == eraID) {
                      SeasonalEraSession session = *state_.seasonalEraSession();
                      if (rank) session.currentRank = rank;
                      state_.setSeasonalEraSession(std::move(session));
                    }
                    fetchAwards();
                  });
            });
}

// Metrics and world are taken here, at the moment of the call, because the upload may wait behind
// an earlier one while play goes on. The metrics are evaluated on a copy, as that can change the
// session and the caller's must stay as it is.
void ModesSurface::syncSeasonalEraToServer(const SeasonalEraSession& session) {
  // Stops only when both are missing: a session already marked as synced goes on even while the
  // server isn't connected.
  if (!session.isSyncedToServer && !state_.isServerConnected()) return;
  SeasonalEraSession copy = session;
  const SeasonalEraMetrics metrics = copy.evaluateMetrics(state_.shared().core().engine());
  const GeoCoordinate anchor = state_.shared().core().anchorCoordinate();
  // Shared and const, so copying the queued job and the backend call copies a pointer and not the
  // whole world.
  auto snapshot = std::make_shared<const GameWorldSnapshot>(
      state_.shared().core().engine().exportSnapshot(anchor.latitude, anchor.longitude));
  const OnlineIdentity me = onlineIdentity();
  const std::string eraID = copy.era.id;
  const std::int64_t turns = copy.turnsPlayed;
  // The key joins era and player, so only uploads of the same entry wait for each other. The job
  // has to call `finished`, or the next upload under that key would not get its turn.
  eraUploads_.submit(
      eraID + "\n" + me.playerID, [this, eraID, turns, metrics, snapshot, me](std::function<void()> finished) {
        BackendTasks& tasks = state_.onlineModeTasks();
        const int generation = tasks.generation();
        tasks.runAndReport(
            generation,
            onlineModeCall(offlineModesClient(),
                           [=](SupabaseGameServiceClient& client) {
                             try {
                               client.upsertSeasonalEraEntry(eraID, me.playerID, me.displayName, me.colorHex,
                                                             metrics.tiles, metrics.totalLR, metrics.landmarks,
                                                             metrics.raidersCleared, turns, metrics.score, *snapshot);
                             } catch (const std::exception&) {
                               // The leaderboard is read back all the same.
                             }
                           }),
            [this, finished, generation, eraID, me](BackendOutcome<BackendDone>, bool current) {
              // The next upload of the entry may go once this one has landed.
              finished();
              // The queue was released before this test, so an outdated generation skips the
              // read-back without holding up later uploads.
              if (!current) return;
              const int ticket = ++eraStandingsTicket_;
              state_.onlineModeTasks().run(
                  generation,
                  onlineModeCall(offlineModesClient(),
                                 [eraID](SupabaseGameServiceClient& client) {
                                   return client.fetchSeasonalEraStandings(eraID, standingsLimit);
                                 }),
                  [this, ticket, eraID, me](BackendOutcome<std::vector<SeasonalEraStanding>> standings) {
                    // A failed read-back changes nothing: no error is shown and the session keeps
                    // its rank and sync mark.
                    if (!standings.ok()) return;
                    const std::optional<std::int64_t> rank = rankOf(*standings.value, me.playerID);
                    // The same comparison as in applyEraStandings: an answer that has been
                    // overtaken may not set the rank either.
                    const bool latest = ticket >= eraStandingsShown_;
                    applyEraStandings(ticket, std::move(*standings.value));
                    if (!latest || !rank) return;
                    // The run may have ended, or one of another era begun, while the two calls
                    // were out.
                    if (!state_.seasonalEraSession().has_value() || state_.seasonalEraSession()->era.id != eraID)
                      return;
                    // Starts from the session as it is now, not from the uploaded copy, so turns
                    // played in the meantime are kept.
                    SeasonalEraSession live = *state_.seasonalEraSession();
                    live.currentRank = rank;
                    // Set only after the player was found in the standings. From then on the check
                    // at the top of this method lets uploads through without a connection.
                    live.isSyncedToServer = true;
                    state_.setSeasonalEraSession(std::move(live));
                  });
            });
      });
}

}  // namespace tilora::app
