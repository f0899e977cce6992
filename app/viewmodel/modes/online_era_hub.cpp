// GameViewModel: the seasonal era hub (the eras, the featured era's
// leaderboard, the player's awards) and the upload of the player's entry
// while a run is played, with the rank read back from the leaderboard.
// Uploads of one era entry go out one at a time and in the order they were
// made, so a late one never puts an older score back; standings answers are
// shown in the order they were asked, an older one never over a newer.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/sync/online_sync.hpp"

namespace tilora::app {

namespace {

constexpr std::int64_t standingsLimit = 50;

std::optional<std::int64_t> rankOf(const std::vector<SeasonalEraStanding>& standings, const std::string& playerID) {
  for (std::size_t i = 0; i < standings.size(); ++i) {
    if (standings[i].playerID == playerID) return static_cast<std::int64_t>(i) + 1;
  }
  return std::nullopt;
}

}  // namespace

void GameViewModel::openSeasonalEraHub() {
  tapHaptic();
  onlineModesError_.set(std::nullopt);
  isShowingSeasonalEraHubSheet_.set(true);
  refreshSeasonalEraHub({});
}

std::optional<SeasonalEraDefinition> GameViewModel::seasonalEraHubTarget() const {
  const auto& eras = *availableSeasonalEras_;
  for (const auto& era : eras) {
    if (era.status == SeasonalEraStatus::active) return era;
  }
  if (eras.empty()) return std::nullopt;
  return eras.front();
}

void GameViewModel::applyEraStandings(int ticket, std::vector<SeasonalEraStanding> standings) {
  if (ticket < eraStandingsShown_) return;
  eraStandingsShown_ = ticket;
  activeEraStandings_.set(std::move(standings));
}

void GameViewModel::refreshSeasonalEraHub(std::function<void()> done) {
  isLoadingOnlineModes_.set(true);
  onlineModesError_.set(std::nullopt);
  const int refresh = ++eraHubRefreshTicket_;
  BackendTasks& tasks = onlineModeTasks();
  const int generation = tasks.generation();
  const std::string me = persistentRemotePlayerID();
  auto finish = [this, done] {
    isLoadingOnlineModes_.set(false);
    if (done) done();
  };
  auto fail = [this, finish](const std::string& error) {
    onlineModesError_.set(error);
    finish();
  };
  auto fetchAwards = [this, generation, me, refresh, finish, fail] {
    onlineModeTasks().run(
        generation, [me](SupabaseGameServiceClient& client) { return client.fetchSeasonalEraAwards(me); },
        [this, refresh, finish, fail](BackendOutcome<std::vector<SeasonalEraAward>> awards) {
          if (refresh != eraHubRefreshTicket_) return finish();
          if (!awards.ok()) return fail(awards.error);
          localEraAwards_.set(std::move(*awards.value));
          finish();
        });
  };
  tasks.run(
      generation, [](SupabaseGameServiceClient& client) { return client.fetchSeasonalEras(); },
      [this, generation, me, refresh, finish, fail, fetchAwards](BackendOutcome<std::vector<SeasonalEraDefinition>> eras) {
        // A newer refresh is out: its answers are the ones to show.
        if (refresh != eraHubRefreshTicket_) return finish();
        if (!eras.ok()) return fail(eras.error);
        availableSeasonalEras_.set(std::move(*eras.value));
        const std::optional<SeasonalEraDefinition> target = seasonalEraHubTarget();
        if (!target) return fetchAwards();
        const std::string eraID = target->id;
        const int ticket = ++eraStandingsTicket_;
        onlineModeTasks().run(
            generation,
            [eraID](SupabaseGameServiceClient& client) {
              return client.fetchSeasonalEraStandings(eraID, standingsLimit);
            },
            [this, refresh, ticket, eraID, me, finish, fail,
             fetchAwards](BackendOutcome<std::vector<SeasonalEraStanding>> standings) {
              if (refresh != eraHubRefreshTicket_) return finish();
              if (!standings.ok()) return fail(standings.error);
              const std::optional<std::int64_t> rank = rankOf(*standings.value, me);
              applyEraStandings(ticket, std::move(*standings.value));
              if (seasonalEraSession_->has_value() && (*seasonalEraSession_)->era.id == eraID) {
                SeasonalEraSession session = **seasonalEraSession_;
                if (rank) session.currentRank = rank;
                seasonalEraSession_.set(std::move(session));
              }
              fetchAwards();
            });
      });
}

void GameViewModel::syncSeasonalEraToServer(const SeasonalEraSession& session) {
  if (!session.isSyncedToServer && !isServerConnected()) return;
  SeasonalEraSession copy = session;
  const SeasonalEraMetrics metrics = copy.evaluateMetrics(*engine_);
  const GeoCoordinate anchor = *anchorCoordinate_;
  auto snapshot = std::make_shared<const GameWorldSnapshot>(engine_->exportSnapshot(anchor.latitude, anchor.longitude));
  const OnlineIdentity me = onlineIdentity();
  const std::string eraID = copy.era.id;
  const std::int64_t turns = copy.turnsPlayed;
  eraUploads_.submit(eraID + "\n" + me.playerID, [this, eraID, turns, metrics, snapshot,
                                                  me](std::function<void()> finished) {
    BackendTasks& tasks = onlineModeTasks();
    const int generation = tasks.generation();
    tasks.runAndReport(
        generation,
        [=](SupabaseGameServiceClient& client) {
          try {
            client.upsertSeasonalEraEntry(eraID, me.playerID, me.displayName, me.colorHex, metrics.tiles,
                                          metrics.totalLR, metrics.landmarks, metrics.raidersCleared, turns,
                                          metrics.score, *snapshot);
          } catch (const std::exception&) {
            // The leaderboard is read back all the same.
          }
        },
        [this, finished, generation, eraID, me](BackendOutcome<BackendDone>, bool current) {
          // The next upload of the entry may go once this one has landed.
          finished();
          if (!current) return;
          const int ticket = ++eraStandingsTicket_;
          onlineModeTasks().run(
              generation,
              [eraID](SupabaseGameServiceClient& client) {
                return client.fetchSeasonalEraStandings(eraID, standingsLimit);
              },
              [this, ticket, eraID, me](BackendOutcome<std::vector<SeasonalEraStanding>> standings) {
                if (!standings.ok()) return;
                const std::optional<std::int64_t> rank = rankOf(*standings.value, me.playerID);
                const bool latest = ticket >= eraStandingsShown_;
                applyEraStandings(ticket, std::move(*standings.value));
                if (!latest || !rank) return;
                if (!seasonalEraSession_->has_value() || (*seasonalEraSession_)->era.id != eraID) return;
                SeasonalEraSession live = **seasonalEraSession_;
                live.currentRank = rank;
                live.isSyncedToServer = true;
                seasonalEraSession_.set(std::move(live));
              });
        });
  });
}

}  // namespace tilora::app
