// Wiring shared by the HUD presenters: which view-model notices recompute a
// card, and the haptic of a HUD click.
#include "app/screens/main/hud_card_presenter.hpp"

#include "app/services/haptics/tactile_feedback.hpp"
#include "app/viewmodel/program_services.hpp"

namespace tilora::app {

HudCardPresenter::HudCardPresenter(QObject* parent) : QObject(parent) {}

HudCardPresenter::~HudCardPresenter() {
  for (const auto& c : connections_) QObject::disconnect(c);
}

GameViewState* HudCardPresenter::viewModel() const { return viewModel_; }

const GameViewState* HudCardPresenter::viewState() const { return viewModel_.data(); }

void HudCardPresenter::setViewModel(GameViewState* viewModel) {
  if (viewModel_ == viewModel) return;
  for (const auto& c : connections_) QObject::disconnect(c);
  connections_.clear();
  viewModel_ = viewModel;
  if (viewModel_) {
    // Not every change a card shows comes in a batch (quick pour ends with
    // only a banner, selection and walk flags are plain fields), so every
    // published field recomputes (the state version is one of them); a card
    // costs a few microseconds.
    connections_.push_back(
        connect(viewModel_, &GameViewState::fieldPublished, this, [this](ViewField) { refresh(); }));
    connections_.push_back(connect(viewModel_, &QObject::destroyed, this, [this] {
      clear();
      Q_EMIT changed();
    }));
  }
  Q_EMIT viewModelChanged();
  refresh();
}

void HudCardPresenter::setFrozen(bool frozen) {
  if (frozen == frozen_) return;
  frozen_ = frozen;
  Q_EMIT frozenChanged();
  if (!frozen_) refresh();
}

void HudCardPresenter::refresh() {
  if (frozen_) return;
  if (viewModel_) {
    recompute(*viewModel_);
  } else {
    clear();
  }
  Q_EMIT changed();
}

HexTile HudCardPresenter::peekTile(const GameWorldEngine& engine, HexCoordinate at) {
  if (const HexTile* stored = engine.tiles().find(at)) return *stored;
  return HexTile::generateWildTile(at);
}

void HudCardPresenter::playGenericHaptic() const {
  if (genericHaptic_) {
    genericHaptic_();
    return;
  }
  if (!viewModel_) return;
  TactileFeedback& service = *viewModel_->programServices().tactile;
  if (service.hapticsEnabled()) service.performPattern(HapticPattern::generic);
}

}  // namespace tilora::app
