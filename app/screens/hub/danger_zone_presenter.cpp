// The My Region danger zone; see danger_zone_presenter.hpp.
#include "app/screens/hub/danger_zone_presenter.hpp"

#include "app/services/account/account_link.hpp"

namespace tilora::app {

DangerZonePresenter::DangerZonePresenter(QObject* parent) : HudPresenter({}, parent) {}

std::vector<QMetaObject::Connection> DangerZonePresenter::watchServices(const ProgramServices& services) {
  return {connect(services.accounts, &AccountLink::sessionChanged, this, &DangerZonePresenter::refresh)};
}

bool DangerZonePresenter::gateIsOpen() const {
  if (gate_) return gate_();
  const GameViewModel* vm = viewModel();
  return vm && vm->programServices().accounts->isDeveloperAuthorized();
}

void DangerZonePresenter::recompute(GameViewModel&) { isOpen_ = gateIsOpen(); }

// Each action asks the gate itself, so nothing happens for an account
// outside the allow-list even if the block were drawn.
void DangerZonePresenter::clearPlayerData() {
  GameViewModel* vm = viewModel();
  if (!vm || !gateIsOpen()) return;
  vm->settings().clearPlayerData();
}

void DangerZonePresenter::resetServer() {
  GameViewModel* vm = viewModel();
  if (!vm || !gateIsOpen()) return;
  vm->settings().resetServer();
}

}  // namespace tilora::app
