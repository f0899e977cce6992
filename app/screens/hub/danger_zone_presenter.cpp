// The My Region danger zone; see danger_zone_presenter.hpp.
#include "app/screens/hub/danger_zone_presenter.hpp"

#include "app/services/account/account_link.hpp"
#include "app/viewmodel/program_services.hpp"
#include "app/viewmodel/surface/settings_surface.hpp"

namespace tilora::app {

DangerZonePresenter::DangerZonePresenter(QObject* parent) : HudPresenter({}, parent) {}

std::vector<QMetaObject::Connection> DangerZonePresenter::watchServices(const ProgramServices& services) {
  return {connect(services.accounts, &AccountLink::sessionChanged, this, &DangerZonePresenter::refresh)};
}

bool DangerZonePresenter::gateIsOpen() const {
  if (gate_) return gate_();
  const GameViewState* state = viewState();
  return state && state->programServices().accounts->isDeveloperAuthorized();
}

void DangerZonePresenter::recompute(const GameViewState&) { isOpen_ = gateIsOpen(); }

// Each action asks the gate itself, so nothing happens for an account
// outside the allow-list even if the block were drawn.
void DangerZonePresenter::clearPlayerData() {
  const GameViewState* state = viewState();
  if (!state || !gateIsOpen()) return;
  state->settings().clearPlayerData();
}

void DangerZonePresenter::resetServer() {
  const GameViewState* state = viewState();
  if (!state || !gateIsOpen()) return;
  state->settings().resetServer();
}

}  // namespace tilora::app
