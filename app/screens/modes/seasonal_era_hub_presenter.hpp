#pragma once
// The seasonal era hub sheet: the featured era's hero card (the first live
// era, else the first era, else the built-in season one), the standings
// card's header and empty text, the awards and archive card, and the error
// line. The leaderboard rows are `EraStandingsModel`. Worked out from the
// view model's era state and clock on each revision; the entry and reload
// buttons go through the online-modes port.
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/hub/hub_list_model.hpp"
#include "app/screens/main/hud_presenter.hpp"
#include "app/screens/modes/online_modes_port.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app {

struct EraHubState {
  std::vector<SeasonalEraDefinition> eras;
  std::optional<SeasonalEraSession> session;
  std::vector<SeasonalEraStanding> standings;
  std::vector<SeasonalEraAward> awards;
  bool isLoading = false;
  bool isConnected = false;
  std::optional<std::string> error;
  std::string localPlayerID;
  Date now;
  // The view model's word that no game server is set up.
  std::optional<std::string> serverNotice;
};

struct EraTwistRow {
  std::string icon;
  std::string title;
  std::string summary;
  bool operator==(const EraTwistRow&) const = default;
};

struct EraStandingRow {
  std::string rank;
  bool isPodium = false;
  std::string colorHex;
  std::string name;
  bool isLocal = false;
  std::string detail;
  std::string score;
  bool operator==(const EraStandingRow&) const = default;
};

struct EraAwardRow {
  std::string symbol;
  std::string title;
  std::string detail;
  bool operator==(const EraAwardRow&) const = default;
};

struct EraArchiveRow {
  std::string name;
  std::string score;
  bool operator==(const EraArchiveRow&) const = default;
};

struct EraHubFace {
  SeasonalEraDefinition featured;
  std::string title;
  std::string statusWord;
  // With no server set up the season is no live one: its word is muted.
  bool isStatusMuted = false;
  std::string remaining;
  std::string themeSummary;
  std::vector<EraTwistRow> twists;
  bool isPlayingFeatured = false;
  std::string entryLabel;
  bool isLoading = false;
  std::string standingsEmptyText;
  // Shown under the standings while the server is out of reach.
  std::string offlineNote;
  std::vector<EraStandingRow> standings;
  std::vector<EraAwardRow> awards;
  std::string awardsEmptyText;
  bool hasArchive = false;
  std::string archiveTitle;
  std::vector<EraArchiveRow> archive;
  std::string errorText;
};

// The first live era, else the first era, else the built-in one for `now`.
SeasonalEraDefinition featuredEra(const std::vector<SeasonalEraDefinition>& eras, Date now);
EraHubFace eraHubFace(const EraHubState& state);
// At most the first 15 rows, ranked by position.
std::vector<EraStandingRow> eraStandingRows(const std::vector<SeasonalEraStanding>& standings,
                                            const std::string& localPlayerID);

class SeasonalEraHubPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString statusWord READ statusWord NOTIFY changed)
  Q_PROPERTY(bool isStatusMuted READ isStatusMuted NOTIFY changed)
  Q_PROPERTY(QString remaining READ remaining NOTIFY changed)
  Q_PROPERTY(QString themeSummary READ themeSummary NOTIFY changed)
  // {icon, title, summary} per twist.
  Q_PROPERTY(QVariantList twists READ twists NOTIFY changed)
  Q_PROPERTY(bool isPlayingFeatured READ isPlayingFeatured NOTIFY changed)
  Q_PROPERTY(QString entryLabel READ entryLabel NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool hasStandings READ hasStandings NOTIFY changed)
  Q_PROPERTY(QString standingsEmptyText READ standingsEmptyText NOTIFY changed)
  Q_PROPERTY(QString offlineNote READ offlineNote NOTIFY changed)
  // {symbol, title, detail} per award.
  Q_PROPERTY(QVariantList awards READ awards NOTIFY changed)
  Q_PROPERTY(QString awardsEmptyText READ awardsEmptyText NOTIFY changed)
  Q_PROPERTY(bool hasArchive READ hasArchive NOTIFY changed)
  Q_PROPERTY(QString archiveTitle READ archiveTitle NOTIFY changed)
  // {name, score} per row of the archived era's snapshot (at most 3).
  Q_PROPERTY(QVariantList archive READ archive NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)

 public:
  explicit SeasonalEraHubPresenter(QObject* parent = nullptr);

  void setPort(OnlineModesPort* port) { port_.inject(port); }
  const EraHubFace& face() const { return face_; }

  QString title() const { return text(face_.title); }
  QString statusWord() const { return text(face_.statusWord); }
  bool isStatusMuted() const { return face_.isStatusMuted; }
  QString remaining() const { return text(face_.remaining); }
  QString themeSummary() const { return text(face_.themeSummary); }
  QVariantList twists() const;
  bool isPlayingFeatured() const { return face_.isPlayingFeatured; }
  QString entryLabel() const { return text(face_.entryLabel); }
  bool isLoading() const { return face_.isLoading; }
  bool hasStandings() const { return !face_.standings.empty(); }
  QString standingsEmptyText() const { return text(face_.standingsEmptyText); }
  QString offlineNote() const { return text(face_.offlineNote); }
  QVariantList awards() const;
  QString awardsEmptyText() const { return text(face_.awardsEmptyText); }
  bool hasArchive() const { return face_.hasArchive; }
  QString archiveTitle() const { return text(face_.archiveTitle); }
  QVariantList archive() const;
  QString errorText() const { return text(face_.errorText); }

  // Enters the featured era, or goes back to it when it is the one running.
  Q_INVOKABLE void enter();
  Q_INVOKABLE void reload();
  Q_INVOKABLE void close();

 protected:
  void recompute(const GameViewState& state) override;

 private:
  static QString text(const std::string& s) { return QString::fromStdString(s); }
  OnlineModesPort* port() { return port_.get(viewModel()); }

  EraHubFace face_;
  OnlineModesPortSlot port_;
};

// The leaderboard's rows: {rank, isPodium, color, name, isLocal, detail, score}.
class EraStandingsModel : public HubListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit EraStandingsModel(QObject* parent = nullptr);

 protected:
  std::vector<HubRow> rebuild(const GameViewState& state) override;
};

}  // namespace tilora::app
