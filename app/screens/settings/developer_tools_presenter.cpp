// The developer tools' actions and cues; see developer_tools_presenter.hpp.
#include "app/screens/settings/developer_tools_presenter.hpp"

#include "app/services/account/account_link.hpp"
#include "app/services/audio/audio_controls.hpp"
#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/game_view_state.hpp"

namespace tilora::app {

// Runs the developer tools' actions and plays their cues. Each action first asks operations(),
// which gives null unless the account is authorised, then performs its change and plays a sound
// and a haptic where those services exist; the two resets play neither. operations() prefers the
// object handed in and otherwise builds one over the view model on first use. setViewModel wires
// the session and state version signals to changed, so QML reads the income line and the
// authorisation again.
std::string fastForwardSubtitle(std::int64_t incomePerTurn) {
  return "Collects income (+" + std::to_string(incomePerTurn) + " LR) and advances tick clock";
}

DeveloperToolsPresenter::DeveloperToolsPresenter(QObject* parent) : QObject(parent) {}
DeveloperToolsPresenter::~DeveloperToolsPresenter() = default;

void DeveloperToolsPresenter::setServices(AudioControls* audio, TactileFeedback* tactile) {
  audio_ = audio;
  tactile_ = tactile;
}

GameViewState* DeveloperToolsPresenter::viewModel() const { return viewModel_; }
const GameViewState* DeveloperToolsPresenter::state() const { return viewModel_.data(); }

void DeveloperToolsPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  // Both connections are dropped before the switch, otherwise the previous view model and its
  // account service would go on triggering changed here. On the first call they are still empty
  // and disconnect does nothing.
  disconnect(versionConnection_);
  disconnect(accountConnection_);
  viewModel_ = viewModel;
  // These operations were built over the previous view model; the next action builds new ones.
  ownOperations_.reset();
  if (viewModel_) {
    accountConnection_ = connect(state()->programServices().accounts, &AccountLink::sessionChanged, this,
                                 &DeveloperToolsPresenter::changed);
    // Other published fields are ignored, so the income line is worked out again only when the
    // state version is published.
    versionConnection_ = connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField field) {
      if (field == ViewField::stateVersion) Q_EMIT changed();
    });
  }
  Q_EMIT viewModelChanged();
  Q_EMIT changed();
}

SettingsOperations* DeveloperToolsPresenter::operations() {
  // Asked on every call and ahead of the injected operations, so an account that loses its
  // authorisation is refused at the next action even though ownOperations_ still exists.
  if (!isAuthorized()) return nullptr;
  if (operations_) return operations_;
  if (!viewModel_) return nullptr;
  if (!ownOperations_) ownOperations_ = makeViewModelSettingsOperations(*viewModel_);
  return ownOperations_.get();
}

AudioControls* DeveloperToolsPresenter::audio() const { return audioFor(audio_, viewModel_); }
TactileFeedback* DeveloperToolsPresenter::tactile() const { return tactileFor(tactile_, viewModel_); }

bool DeveloperToolsPresenter::isAuthorized() const {
  // A gate replaces the account check entirely and works without a view model; with neither, the
  // answer is false.
  if (gate_) return gate_();
  return viewModel_ && state()->programServices().accounts->isDeveloperAuthorized();
}

QString DeveloperToolsPresenter::fastForwardSubtitleText() const {
  // The const look-up reads the player's tiles without storing any.
  const std::int64_t income =
      viewModel_ ? state()->engine().turnLRIncome(std::string(GameWorldEngine::localPlayerID)) : 0;
  // Without a view model the income is 0 and the line reads "Collects income (+0 LR) and advances
  // tick clock".
  return QString::fromStdString(fastForwardSubtitle(income));
}

void DeveloperToolsPresenter::fastForwardTick() {
  auto* ops = operations();
  if (!ops) return;
  // The turn advances before the cues, and a missing sound or haptic service only drops its cue.
  ops->advanceTurn();
  if (AudioControls* sound = audio()) sound->playSFX(AudioSFXKind::turnTick);
  if (TactileFeedback* haptics = tactile()) haptics->triggerTurnTick();
}

void DeveloperToolsPresenter::grantBonusLR() {
  auto* ops = operations();
  if (!ops) return;
  // Each call grants another 10 LR; nothing here limits repeats.
  ops->grantDeveloperBonusLR(bonusLR);
  if (AudioControls* sound = audio()) sound->playSFX(AudioSFXKind::reinforce);
  if (TactileFeedback* haptics = tactile()) haptics->triggerReinforce();
}

void DeveloperToolsPresenter::simulateWalkStep() {
  auto* ops = operations();
  if (!ops) return;
  ops->simulateStrideStep();
  if (AudioControls* sound = audio()) sound->playSFX(AudioSFXKind::strideStep);
  if (TactileFeedback* haptics = tactile()) haptics->triggerStrideStep();
}

void DeveloperToolsPresenter::spawnRivalFaction() {
  auto* ops = operations();
  if (!ops) return;
  ops->spawnRivalFactionNearby();
  if (AudioControls* sound = audio()) sound->playSFX(AudioSFXKind::victory);
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void DeveloperToolsPresenter::spawnRaiderFaction() {
  auto* ops = operations();
  if (!ops) return;
  ops->spawnRaiderFactionNearby();
  // Raiders have a warning call of their own instead of a playSFX kind, while the haptic is the
  // same as for a rival.
  if (AudioControls* sound = audio()) sound->playRaiderIncursionWarning();
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

void DeveloperToolsPresenter::clearPlayerData() {
  if (auto* ops = operations()) ops->clearPlayerData();
}

void DeveloperToolsPresenter::resetServer() {
  auto* ops = operations();
  if (!ops) return;
  ops->resetServer();
}

void DeveloperToolsPresenter::playSelectionCue() {
  // Does not go through operations(), so it also plays for an account without authorisation.
  if (TactileFeedback* haptics = tactile()) haptics->triggerSelectionChanged();
}

}  // namespace tilora::app
