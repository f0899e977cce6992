// The era hub's texts, rows and buttons; see seasonal_era_hub_presenter.hpp.
#include "app/screens/modes/seasonal_era_hub_presenter.hpp"

#include <QVariantMap>
#include <algorithm>

#include "app/ui/hex_color.hpp"

namespace tilora::app {
namespace {

// Turns the view model's era state into finished texts and rows for the hub sheet. `recompute`
// copies what it needs into an `EraHubState`, and `eraHubFace` works the whole face out from that
// copy alone, so it can be tried without a view model. The list getters repack the stored face for
// QML, and the buttons act on that same face through the online-modes port. `EraStandingsModel`
// reads the view model itself but shares `eraStandingRows` with the face, so both follow the same
// row rules.
constexpr std::size_t kMostStandingRows = 15;
constexpr std::size_t kMostArchiveRows = 3;

QString qstr(const std::string& s) { return QString::fromStdString(s); }

std::string pts(std::int64_t score) { return std::to_string(score) + " pts"; }

}  // namespace

SeasonalEraDefinition featuredEra(const std::vector<SeasonalEraDefinition>& eras, Date now) {
  // List order decides between several live eras. The result is a copy, so it stays valid after
  // the list is gone.
  const auto live = std::find_if(eras.begin(), eras.end(),
                                 [](const SeasonalEraDefinition& e) { return e.status == SeasonalEraStatus::active; });
  if (live != eras.end()) return *live;
  if (!eras.empty()) return eras.front();
  return SeasonalEraDefinition::defaultSeasonOne(now);
}

std::vector<EraStandingRow> eraStandingRows(const std::vector<SeasonalEraStanding>& standings,
                                            const std::string& localPlayerID) {
  std::vector<EraStandingRow> rows;
  // 40 standings give 15 rows, 4 give 4, and an empty list gives none.
  const std::size_t shown = std::min(standings.size(), kMostStandingRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const SeasonalEraStanding& s = standings[i];
    EraStandingRow row;
    // The rank is the position in the list, so the standings must arrive already sorted. Equal
    // scores still get different ranks.
    row.rank = "#" + std::to_string(i + 1);
    // Positions 0 to 2, shown as #1 to #3.
    row.isPodium = i < 3;
    row.colorHex = s.colorHex;
    // Without the empty check, a player with no id yet would be matched to any standing whose id
    // is blank too.
    row.isLocal = !localPlayerID.empty() && s.playerID == localPlayerID;
    row.name = row.isLocal ? s.displayName + " (You)" : s.displayName;
    row.detail = std::to_string(s.tilesControlled) + " tiles · " + std::to_string(s.landmarksHeld) + " landmarks";
    row.score = pts(s.eraScore);
    rows.push_back(std::move(row));
  }
  return rows;
}

EraHubFace eraHubFace(const EraHubState& state) {
  EraHubFace face;
  face.featured = featuredEra(state.eras, state.now);
  const SeasonalEraDefinition& era = face.featured;
  face.title = era.title;
  face.statusWord = std::string(badgeLabel(era.status));
  // No server runs a season here: the era is played on this device only.
  if (state.serverNotice && era.status == SeasonalEraStatus::active) face.statusWord = "On This Device";
  // Follows the notice alone: a completed era is muted as well, though it keeps its own badge
  // word, since only an active era has its word replaced.
  face.isStatusMuted = state.serverNotice.has_value();
  face.remaining = era.remainingTimeLabel(state.now);
  face.themeSummary = era.themeSummary;
  for (SeasonalRuleTwistKind twist : era.twists) {
    face.twists.push_back({std::string(systemImage(twist)), std::string(displayName(twist)),
                           std::string(summary(twist))});
  }
  // Compared by id, so a session in another era still offers to enter the featured one. With no
  // session this is false.
  face.isPlayingFeatured = state.session && state.session->era.id == era.id;
  face.entryLabel = face.isPlayingFeatured ? "Return to Active Era" : "Enter " + era.title;
  face.isLoading = state.isLoading;
  face.standings = eraStandingRows(state.standings, state.localPlayerID);
  face.standingsEmptyText = "No scores recorded yet for this Era. Enter the season to claim the #1 spot.";
  // The notice takes precedence over the connection line. With no notice and a live connection the
  // note stays empty.
  if (state.serverNotice) {
    face.offlineNote = *state.serverNotice;
  } else if (!state.isConnected) {
    face.offlineNote = "Standings and awards need the Tilora server.";
  }
  for (const SeasonalEraAward& award : state.awards) {
    face.awards.push_back({award.badgeSymbol, award.awardTitle + " · " + award.eraTitle,
                           "Rank #" + std::to_string(award.finalRank) + " · " + pts(award.finalScore)});
  }
  face.awardsEmptyText =
      "End-of-era snapshots lock final standings and grant Era Champion, Podium, Top 10, and Explorer badges.";
  // Takes the first completed era in list order, which need not be the one that ended last.
  const auto archived = std::find_if(state.eras.begin(), state.eras.end(), [](const SeasonalEraDefinition& e) {
    return e.status == SeasonalEraStatus::completed;
  });
  if (archived != state.eras.end()) {
    face.hasArchive = true;
    face.archiveTitle = archived->title + " · Final Snapshot";
    const auto& snapshot = archived->finalStandingsSnapshot;
    // A snapshot of 2 gives 2 rows. An empty one gives none, yet the archive still shows with its
    // title.
    for (std::size_t i = 0; i < std::min(snapshot.size(), kMostArchiveRows); ++i) {
      face.archive.push_back({"#" + std::to_string(i + 1) + " " + snapshot[i].displayName, pts(snapshot[i].eraScore)});
    }
  }
  face.errorText = state.error.value_or("");
  return face;
}

SeasonalEraHubPresenter::SeasonalEraHubPresenter(QObject* parent)
    : HudPresenter({ViewField::availableSeasonalEras, ViewField::seasonalEraSession, ViewField::activeEraStandings,
                    ViewField::localEraAwards, ViewField::isLoadingOnlineModes, ViewField::onlineModesError,
                    ViewField::serverBootState},
                   parent) {}

void SeasonalEraHubPresenter::recompute(const GameViewState& vm) {
  EraHubState state;
  state.eras = vm.availableSeasonalEras();
  state.session = vm.seasonalEraSession();
  state.standings = vm.activeEraStandings();
  state.awards = vm.localEraAwards();
  state.isLoading = vm.isLoadingOnlineModes();
  state.isConnected = vm.isServerConnected();
  state.error = vm.onlineModesError();
  state.localPlayerID = vm.persistentRemotePlayerID();
  // Read once, so the built-in era and the remaining time are worked out from the same moment.
  state.now = vm.clock().now();
  state.serverNotice = vm.onlineModesNotice();
  face_ = eraHubFace(state);
}

// The map keys here and in the two getters below are the names QML looks up, so renaming one means
// changing the QML with it.
QVariantList SeasonalEraHubPresenter::twists() const {
  QVariantList list;
  for (const EraTwistRow& t : face_.twists) {
    list.push_back(QVariantMap{{"icon", qstr(t.icon)}, {"title", qstr(t.title)}, {"summary", qstr(t.summary)}});
  }
  return list;
}

QVariantList SeasonalEraHubPresenter::awards() const {
  QVariantList list;
  for (const EraAwardRow& a : face_.awards) {
    list.push_back(QVariantMap{{"symbol", qstr(a.symbol)}, {"title", qstr(a.title)}, {"detail", qstr(a.detail)}});
  }
  return list;
}

QVariantList SeasonalEraHubPresenter::archive() const {
  QVariantList list;
  for (const EraArchiveRow& r : face_.archive) {
    list.push_back(QVariantMap{{"name", qstr(r.name)}, {"score", qstr(r.score)}});
  }
  return list;
}

// When the featured era is already being played, closing the sheet is enough to return to it; the
// running session is not entered a second time.
void SeasonalEraHubPresenter::enter() {
  OnlineModesPort* p = port();
  if (!p) return;
  if (face_.isPlayingFeatured) {
    p->closeSeasonalEraHub();
  } else {
    // Passes the era from the last recompute, the one the button's label names. With no eras
    // published that is the built-in one.
    p->enterSeasonalEra(face_.featured);
  }
}

void SeasonalEraHubPresenter::reload() {
  if (OnlineModesPort* p = port()) p->refreshSeasonalEraHub();
}

void SeasonalEraHubPresenter::close() {
  if (OnlineModesPort* p = port()) p->closeSeasonalEraHub();
}

// These role names pair up by position with the cells `rebuild` pushes, so both lists must change
// together and keep the same order.
EraStandingsModel::EraStandingsModel(QObject* parent)
    : HubListModel({"rank", "isPodium", "color", "name", "isLocal", "detail", "score"},
                   {ViewField::activeEraStandings}, parent) {}

// Applies the same 15-row cap and "(You)" mark as the face, and turns the hex text into a colour
// for QML.
std::vector<HubRow> EraStandingsModel::rebuild(const GameViewState& vm) {
  std::vector<HubRow> rows;
  for (const EraStandingRow& r : eraStandingRows(vm.activeEraStandings(), vm.persistentRemotePlayerID())) {
    rows.push_back({
        qstr(r.rank),                    // rank
        r.isPodium,                      // isPodium
        colorFromHex(qstr(r.colorHex)),  // color
        qstr(r.name),                    // name
        r.isLocal,                       // isLocal
        qstr(r.detail),                  // detail
        qstr(r.score),                   // score
    });
  }
  return rows;
}

}  // namespace tilora::app
