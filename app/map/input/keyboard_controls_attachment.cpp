// KeyboardControlsAttachment: attach and detach as the screen comes and goes.
#include "app/map/input/keyboard_controls_attachment.hpp"

namespace tilora::app {

KeyboardControlsAttachment::KeyboardControlsAttachment(QObject* parent) : QObject(parent) {}

KeyboardControlsAttachment::~KeyboardControlsAttachment() {
  if (target_) MacControlsManager::shared().detach(*target_);
}

void KeyboardControlsAttachment::setViewModel(GameViewModel* viewModel) {
  if (viewModel == viewModel_) return;
  if (viewModel_) disconnect(viewModel_, &QObject::destroyed, this, nullptr);
  viewModel_ = viewModel;
  if (viewModel_) {
    // A view model that goes away takes its key target with it.
    connect(viewModel_, &QObject::destroyed, this, [this] {
      if (target_) MacControlsManager::shared().detach(*target_);
      target_.reset();
    });
  }
  update();
  Q_EMIT viewModelChanged();
}

void KeyboardControlsAttachment::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  update();
  Q_EMIT activeChanged();
}

void KeyboardControlsAttachment::update() {
  MacControlsManager& controls = MacControlsManager::shared();
  if (target_) {
    controls.detach(*target_);
    target_.reset();
  }
  if (active_ && viewModel_) {
    target_ = std::make_unique<GameViewModelKeyboardTarget>(*viewModel_);
    controls.attach(*target_);
  }
}

}  // namespace tilora::app
