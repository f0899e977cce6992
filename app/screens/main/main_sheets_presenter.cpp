// The game window's sheet choice and war dialog; see main_sheets_presenter.hpp.
#include "app/screens/main/main_sheets_presenter.hpp"

#include "app/services/account/account_link.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/modes/onboarding_flags.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/diplomacy_surface.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// Boils the view state's separate sheet flags down to the one sheet the window presents, and
// caches what the war dialog shows. recompute fills a MainSheetFlags, lets presentedSheet pick the
// first set flag and stores the result for the property getters. The actions never touch the
// cached sheet: they write to the view model and leave the next recompute to follow. With region
// and settings both set, region is presented, and settings follows once the region flag is false.
MainSheet presentedSheet(const MainSheetFlags& f) {
  // The row order is the priority, so moving a row changes which sheet wins. It differs from
  // nothing but the flags: a tile report and onboarding set together give tileReport.
  const std::pair<bool, MainSheet> order[] = {
      {f.region, MainSheet::region},
      {f.settings, MainSheet::settings},
      {f.developerTools, MainSheet::developerTools},
      {f.diplomacy, MainSheet::diplomacy},
      {f.inbox, MainSheet::inbox},
      {f.privacySettings, MainSheet::privacySettings},
      {f.accountLink, MainSheet::accountLink},
      {f.tileReport, MainSheet::tileReport},
      {f.onboarding, MainSheet::onboarding},
      {f.matchmakingLobby, MainSheet::matchmakingLobby},
      {f.seasonalEraHub, MainSheet::seasonalEraHub},
  };
  for (const auto& [set, sheet] : order) {
    if (set) return sheet;
  }
  return MainSheet::none;
}

std::string warDeclarationMessage(const GameWorldEngine& engine, const std::optional<std::string>& factionID) {
  // A missing id and an id the engine has no player for both end in the general wording below, so
  // the dialog has a text in either case.
  if (factionID) {
    const auto& players = engine.players();
    if (const auto found = players.find(*factionID); found != players.end()) {
      return found->second.displayName +
             " is currently Neutral (\u2696\uFE0F). Under civilized rules of engagement (BRV-42), you must formally "
             "declare war before attacking their territory.";
    }
  }
  return "Under civilized rules of engagement (BRV-42), you must formally declare war before attacking neutral "
         "territory.";
}

// Neither the onboarding flow nor the developer gate is in this field list, though recompute reads
// both; watchServices connects the signals that cover them.
MainSheetsPresenter::MainSheetsPresenter(QObject* parent)
    : HudPresenter({ViewField::isShowingRegionSheet, ViewField::isShowingSettingsSheet,
                    ViewField::isShowingDeveloperToolsSheet, ViewField::isShowingDiplomacySheet,
                    ViewField::isShowingInboxSheet, ViewField::isShowingPrivacySettingsSheet,
                    ViewField::isShowingAccountLinkSheet, ViewField::reportingTileCoordinate,
                    ViewField::isShowingMatchmakingLobbySheet, ViewField::isShowingSeasonalEraHubSheet,
                    ViewField::isShowingDeclareWarConfirmation, ViewField::pendingWarDeclarationFactionID},
                   parent) {}

std::vector<QMetaObject::Connection> MainSheetsPresenter::watchServices(const ProgramServices& services) {
  // The onboarding flow's flag lives in the program-wide onboarding state.
  return {connect(services.accounts, &AccountLink::sessionChanged, this, &MainSheetsPresenter::refresh),
          connect(services.onboardingUI, &OnboardingFlags::isShowingFlowChanged, this,
                  &MainSheetsPresenter::refresh)};
}

void MainSheetsPresenter::recompute(const GameViewState& vm) {
  MainSheetFlags flags;
  flags.region = vm.isShowingRegionSheet();
  flags.settings = vm.isShowingSettingsSheet();
  // The flag alone is not enough. If it is set while the account is not authorized, this entry
  // counts as unset and a later one, such as diplomacy, can be presented instead.
  flags.developerTools = vm.isShowingDeveloperToolsSheet() && vm.isAuthorizedDeveloper();
  flags.diplomacy = vm.isShowingDiplomacySheet();
  flags.inbox = vm.isShowingInboxSheet();
  flags.privacySettings = vm.isShowingPrivacySettingsSheet();
  flags.accountLink = vm.isShowingAccountLinkSheet();
  // A report has no flag of its own; holding a coordinate is the flag. The same coordinate goes
  // into report_, where hasReportCoordinate tells a real 0, 0 from none.
  flags.tileReport = vm.reportingTileCoordinate().has_value();
  flags.matchmakingLobby = vm.isShowingMatchmakingLobbySheet();
  flags.seasonalEraHub = vm.isShowingSeasonalEraHubSheet();
  flags.onboarding = vm.isShowingOnboardingFlow();
  sheet_ = presentedSheet(flags);
  report_ = vm.reportingTileCoordinate();
  showsWarDialog_ = vm.isShowingDeclareWarConfirmation();
  pendingFaction_ = vm.pendingWarDeclarationFactionID();
  // Must follow the assignment of pendingFaction_, which names the faction in the text. It is
  // built even while the dialog is hidden.
  warMessage_ = QString::fromStdString(warDeclarationMessage(vm.engine(), pendingFaction_));
}

void MainSheetsPresenter::clear() {
  sheet_ = MainSheet::none;
  report_.reset();
  showsWarDialog_ = false;
  pendingFaction_.reset();
  warMessage_.clear();
}

void MainSheetsPresenter::sheetClosed(int sheet) {
  GameViewState* vm = viewModel();
  if (!vm) return;
  // The cast works because Sheet and MainSheet list their values in the same order, for example 2
  // for settings in both. A value added to one needs the same place in the other. Unknown numbers
  // fall to the default and change nothing.
  switch (static_cast<MainSheet>(sheet)) {
    case MainSheet::region: vm->sheets().setShowingRegionSheet(false); break;
    case MainSheet::settings: vm->sheets().setShowingSettingsSheet(false); break;
    case MainSheet::developerTools: vm->sheets().setShowingDeveloperToolsSheet(false); break;
    case MainSheet::privacySettings: vm->sheets().setShowingPrivacySettingsSheet(false); break;
    case MainSheet::onboarding: vm->sheets().setShowingOnboardingFlow(false); break;
    // The other sheets write their flags back themselves.
    default: break;
  }
}

void MainSheetsPresenter::reopenSettings() {
  // Only the region sheet ranks above settings, so the settings appear unless the region flag is
  // still set.
  if (GameViewState* vm = viewModel()) vm->sheets().setShowingSettingsSheet(true);
}

void MainSheetsPresenter::confirmWarDeclaration() {
  GameViewState* vm = viewModel();
  // Without a faction there is nobody to declare war on, so the call does nothing;
  // offersDeclareWar reports the same condition to the dialog.
  if (!vm || !pendingFaction_) return;
  vm->diplomacy().confirmWarDeclarationAndAttack(*pendingFaction_);
}

void MainSheetsPresenter::cancelWarDeclaration() {
  // Needs no pending faction, unlike confirming, so a dialog with the general wording can be
  // cancelled too.
  if (GameViewState* vm = viewModel()) vm->diplomacy().cancelWarDeclaration();
}

}  // namespace tilora::app
