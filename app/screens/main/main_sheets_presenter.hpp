#pragma once
// Which modal screen the game window presents, from the view model's sheet
// flags, and the war declaration dialog's message and actions. One sheet
// is presented at a time: the first in the order below whose flag is set;
// the others wait until it closes. The dialog lies above every sheet.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <string>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

enum class MainSheet {
  none,
  region,
  settings,
  developerTools,
  diplomacy,
  inbox,
  privacySettings,
  accountLink,
  tileReport,
  onboarding,
  matchmakingLobby,
  seasonalEraHub
};

struct MainSheetFlags {
  bool region = false;
  bool settings = false;
  bool developerTools = false;  // only for an account the developer gate accepts
  bool diplomacy = false;
  bool inbox = false;
  bool privacySettings = false;
  bool accountLink = false;
  bool tileReport = false;  // a hex to report is set
  bool onboarding = false;
  bool matchmakingLobby = false;
  bool seasonalEraHub = false;
};
MainSheet presentedSheet(const MainSheetFlags& flags);

// The dialog's text: the neighbour's name when the engine knows the faction.
std::string warDeclarationMessage(const GameWorldEngine& engine, const std::optional<std::string>& factionID);

class MainSheetsPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int presentedSheet READ presentedSheetValue NOTIFY changed)
  Q_PROPERTY(bool hasReportCoordinate READ hasReportCoordinate NOTIFY changed)
  Q_PROPERTY(qint64 reportQ READ reportQ NOTIFY changed)
  Q_PROPERTY(qint64 reportR READ reportR NOTIFY changed)
  Q_PROPERTY(bool showsWarDialog READ showsWarDialog NOTIFY changed)
  Q_PROPERTY(bool offersDeclareWar READ offersDeclareWar NOTIFY changed)
  Q_PROPERTY(QString warDialogMessage READ warDialogMessage NOTIFY changed)

 public:
  enum Sheet {
    NoSheet,
    RegionSheet,
    SettingsSheet,
    DeveloperToolsSheet,
    DiplomacySheet,
    InboxSheet,
    PrivacySettingsSheet,
    AccountLinkSheet,
    TileReportSheet,
    OnboardingSheet,
    MatchmakingLobbySheet,
    SeasonalEraHubSheet
  };
  Q_ENUM(Sheet)

  explicit MainSheetsPresenter(QObject* parent = nullptr);

  int presentedSheetValue() const { return static_cast<int>(sheet_); }
  MainSheet presented() const { return sheet_; }
  bool hasReportCoordinate() const { return report_.has_value(); }
  qint64 reportQ() const { return report_ ? report_->q : 0; }
  qint64 reportR() const { return report_ ? report_->r : 0; }
  bool showsWarDialog() const { return showsWarDialog_; }
  bool offersDeclareWar() const { return pendingFaction_.has_value(); }
  QString warDialogMessage() const { return warMessage_; }

  // The sheet closed by its own controls: its flag goes back to false.
  Q_INVOKABLE void sheetClosed(int sheet);
  // Shows the settings again (after a screen they were left for).
  Q_INVOKABLE void reopenSettings();
  // "Declare War ⚔️": war on the pending faction, then the held-back attack.
  Q_INVOKABLE void confirmWarDeclaration();
  // "Cancel": no war, no attack; the pending faction is forgotten.
  Q_INVOKABLE void cancelWarDeclaration();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;
  std::vector<QMetaObject::Connection> watchServices(const ProgramServices& services) override;

 private:
  MainSheet sheet_ = MainSheet::none;
  std::optional<HexCoordinate> report_;
  bool showsWarDialog_ = false;
  std::optional<std::string> pendingFaction_;
  QString warMessage_;
};

}  // namespace tilora::app
