// The General page's alerts, home-base mode, safety link and reset; see
// general_settings_presenter.hpp.
#include "app/screens/settings/general_settings_presenter.hpp"

#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

namespace tilora::app {

// Serves a settings page from two sides: the switches are read directly from the view model, while
// their writes go through a SettingsOperations object that is either handed in or built on demand
// from the view model. A write does not touch the displayed value itself; the page re-reads when
// the view model publishes one of the two watched fields. Resetting is the exception and writes to
// the view model's settings directly.
GeneralSettingsPresenter::GeneralSettingsPresenter(QObject* parent) : QObject(parent) {}
GeneralSettingsPresenter::~GeneralSettingsPresenter() = default;

GameViewState* GeneralSettingsPresenter::viewModel() const { return viewModel_; }
const GameViewState* GeneralSettingsPresenter::state() const { return viewModel_.data(); }

void GeneralSettingsPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  disconnect(fieldConnection_);
  viewModel_ = viewModel;
  // The operations object was built around the previous view model, so it is dropped here; kept,
  // it would send writes to the old one.
  ownOperations_.reset();
  if (viewModel_) {
    // The privacy settings change without a new state version.
    fieldConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      if (field == ViewField::stateVersion || field == ViewField::privacySettings) Q_EMIT changed();
    });
  }
  Q_EMIT viewModelChanged();
  // Emitted even when the view model is now null, so the switches fall back to false.
  Q_EMIT changed();
}

// A handed-in object wins and works without a view model. Otherwise one is built at first use and
// kept until the view model changes. The null check comes before the kept object, so one whose
// view model has been destroyed is not returned.
SettingsOperations* GeneralSettingsPresenter::operations() {
  if (operations_) return operations_;
  if (!viewModel_) return nullptr;
  if (!ownOperations_) ownOperations_ = makeViewModelSettingsOperations(*viewModel_);
  return ownOperations_.get();
}

TactileFeedback* GeneralSettingsPresenter::tactile() const { return tactileFor(tactile_, viewModel_); }

bool GeneralSettingsPresenter::borderContestAlerts() const {
  return viewModel_ && state()->privacySettings().optInBorderContestAlerts;
}
bool GeneralSettingsPresenter::tradeOfferAlerts() const {
  return viewModel_ && state()->privacySettings().optInTradeOfferAlerts;
}
bool GeneralSettingsPresenter::bankCapAlerts() const {
  return viewModel_ && state()->privacySettings().optInBankCapAlerts;
}
bool GeneralSettingsPresenter::privacySafeHomeBase() const {
  return viewModel_ && state()->localPlayer().isPrivacySafeHomeBase;
}

void GeneralSettingsPresenter::setAlert(const QString& category, bool enabled) {
  const auto parsed = enumFromRawValue<GameNotificationCategory>(category.toStdString());
  // A category that does not parse is ignored.
  if (!parsed) return;
  if (auto* ops = operations()) ops->setNotificationPreference(*parsed, enabled);
}

void GeneralSettingsPresenter::togglePrivacySafeHomeBase() {
  if (auto* ops = operations()) ops->togglePrivacySafeHomeMode();
}

void GeneralSettingsPresenter::playSelectionCue() {
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void GeneralSettingsPresenter::openSafetySheet() {
  if (auto* ops = operations()) ops->showPrivacySettingsSheet();
}

void GeneralSettingsPresenter::resetAllSettings() {
  if (!viewModel_) return;
  // nullopt stands for every category instead of a single one.
  state()->settings().resetGameSettings(std::nullopt);
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

}  // namespace tilora::app
