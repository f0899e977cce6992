// The developer tools' actions and cues; see developer_tools_presenter.hpp.
#include "app/screens/settings/developer_tools_presenter.hpp"

#include "app/services/account/account_link_service.hpp"
#include "app/services/audio/audio_service.hpp"
#include "app/services/haptics/tactile_feedback_service.hpp"

namespace tilora::app {

std::string fastForwardSubtitle(std::int64_t incomePerTurn) {
  return "Collects income (+" + std::to_string(incomePerTurn) + " LR) and advances tick clock";
}

DeveloperToolsPresenter::DeveloperToolsPresenter(QObject* parent) : QObject(parent) {
  connect(&AccountLinkService::shared(), &AccountLinkService::sessionChanged, this,
          &DeveloperToolsPresenter::changed);
}
DeveloperToolsPresenter::~DeveloperToolsPresenter() = default;

void DeveloperToolsPresenter::setServices(AudioService* audio, TactileFeedbackService* tactile) {
  audio_ = audio;
  tactile_ = tactile;
}

void DeveloperToolsPresenter::setViewModel(GameViewModel* viewModel) {
  if (viewModel_ == viewModel) return;
  disconnect(versionConnection_);
  viewModel_ = viewModel;
  ownOperations_.reset();
  if (viewModel_) {
    versionConnection_ =
        connect(viewModel_, &GameViewModel::stateVersionChanged, this, &DeveloperToolsPresenter::changed);
  }
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

SettingsOperations* DeveloperToolsPresenter::operations() {
  if (!isAuthorized()) return nullptr;
  if (operations_) return operations_;
  if (!viewModel_) return nullptr;
  if (!ownOperations_) ownOperations_ = makeViewModelSettingsOperations(*viewModel_);
  return ownOperations_.get();
}

AudioService& DeveloperToolsPresenter::audio() const { return audio_ ? *audio_ : AudioService::shared(); }
TactileFeedbackService& DeveloperToolsPresenter::tactile() const {
  return tactile_ ? *tactile_ : TactileFeedbackService::shared();
}

bool DeveloperToolsPresenter::isAuthorized() const {
  return gate_ ? gate_() : AccountLinkService::shared().isDeveloperAuthorized();
}

QString DeveloperToolsPresenter::fastForwardSubtitleText() const {
  // The const look-up reads the player's tiles without storing any.
  const std::int64_t income =
      viewModel_ ? std::as_const(*viewModel_).engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID)) : 0;
  return QString::fromStdString(fastForwardSubtitle(income));
}

void DeveloperToolsPresenter::fastForwardTick() {
  auto* ops = operations();
  if (!ops) return;
  ops->advanceTurn();
  audio().playSFX(AudioSFXKind::turnTick);
  tactile().triggerTurnTick();
}

void DeveloperToolsPresenter::grantBonusLR() {
  auto* ops = operations();
  if (!ops) return;
  ops->grantDeveloperBonusLR(bonusLR);
  audio().playSFX(AudioSFXKind::reinforce);
  tactile().triggerReinforce();
}

void DeveloperToolsPresenter::simulateWalkStep() {
  auto* ops = operations();
  if (!ops) return;
  ops->simulateStrideStep();
  audio().playSFX(AudioSFXKind::strideStep);
  tactile().triggerStrideStep();
}

void DeveloperToolsPresenter::spawnRivalFaction() {
  auto* ops = operations();
  if (!ops) return;
  ops->spawnRivalFactionNearby();
  audio().playSFX(AudioSFXKind::victory);
  tactile().triggerSelectionChanged();
}

void DeveloperToolsPresenter::spawnRaiderFaction() {
  auto* ops = operations();
  if (!ops) return;
  ops->spawnRaiderFactionNearby();
  audio().playRaiderIncursionWarning();
  tactile().triggerSelectionChanged();
}

void DeveloperToolsPresenter::clearPlayerData() {
  if (auto* ops = operations()) ops->clearPlayerData();
}

void DeveloperToolsPresenter::resetServer() {
  auto* ops = operations();
  if (!ops) return;
  ops->resetServer();
}

void DeveloperToolsPresenter::playSelectionCue() { tactile().triggerSelectionChanged(); }

}  // namespace tilora::app
