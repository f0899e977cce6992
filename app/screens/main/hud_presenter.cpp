// Recomputing the main screen's presenters; see hud_presenter.hpp.
#include "app/screens/main/hud_presenter.hpp"

#include "app/viewmodel/program_services.hpp"

namespace tilora::app {

HudPresenter::HudPresenter(std::initializer_list<ViewField> watched, QObject* parent) : QObject(parent) {
  // Set for every presenter, so subclasses list only their extra fields. An index of 256 or more
  // would make `set` throw.
  watched_.set(static_cast<std::size_t>(ViewField::stateVersion));
  for (ViewField field : watched) watched_.set(static_cast<std::size_t>(field));
}

GameViewState* HudPresenter::viewModel() const { return viewModel_; }

const GameViewState* HudPresenter::viewState() const { return viewModel_.data(); }

// The old model's connections must go before the new ones are made, or its notices would keep
// triggering recomputes here. A null model leaves nothing connected, and the final refresh then
// clears the values.
void HudPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel == viewModel_) return;
  QObject::disconnect(connection_);
  for (const auto& c : serviceConnections_) QObject::disconnect(c);
  serviceConnections_.clear();
  viewModel_ = viewModel;
  if (viewModel_) {
    connection_ = connect(viewModel_, &GameViewState::fieldPublished, this, &HudPresenter::fieldPublished);
    serviceConnections_ = watchServices(viewModel_->programServices());
  }
  Q_EMIT viewModelChanged();
  refresh();
}

void HudPresenter::refresh() {
  if (viewModel_) {
    recompute(*viewModel_);
  } else {
    clear();
  }
  Q_EMIT changed();
}

// Each watched field recomputes on its own: two published in a row mean two recomputes and two
// `changed` signals.
void HudPresenter::fieldPublished(ViewField field) {
  if (watched_.test(static_cast<std::size_t>(field))) refresh();
}

}  // namespace tilora::app
