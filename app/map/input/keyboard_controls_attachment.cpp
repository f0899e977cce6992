// KeyboardControlsAttachment: attach and detach as the screen comes and goes.
#include "app/map/input/keyboard_controls_attachment.hpp"

namespace tilora::app {

KeyboardControlsAttachment::KeyboardControlsAttachment(QObject* parent) : QObject(parent) {}

KeyboardControlsAttachment::~KeyboardControlsAttachment() { detach(); }

KeyboardControls* KeyboardControlsAttachment::controls() const {
  return viewModel_ ? viewModel_->programServices().controls : nullptr;
}

void KeyboardControlsAttachment::setViewModel(GameViewModel* viewModel) {
  if (viewModel == viewModel_) return;
  // Otherwise the old view model's later destruction would detach the target built for the new
  // one.
  if (viewModel_) disconnect(viewModel_, &QObject::destroyed, this, nullptr);
  // Runs before the pointer changes, while target_ still refers to the old view model.
  detach();
  viewModel_ = viewModel;
  if (viewModel_) {
    // A view model that goes away takes its key target with it.
    connect(viewModel_, &QObject::destroyed, this, [this] { detach(); });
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

// The controls hold the target by reference, so they are told before it is freed. If they are
// already gone, attachedTo_ reads null and only the target is dropped. Calling this twice is
// harmless.
void KeyboardControlsAttachment::detach() {
  if (target_ && attachedTo_) attachedTo_->detach(*target_);
  target_.reset();
  attachedTo_ = nullptr;
}

// Rebuilds from scratch: anything attached is released first, and a new target is made only when
// active, with a view model that has controls.
void KeyboardControlsAttachment::update() {
  detach();
  KeyboardControls* manager = controls();
  if (active_ && viewModel_ && manager) {
    target_ = std::make_unique<GameViewModelKeyboardTarget>(*viewModel_);
    manager->attach(*target_);
    attachedTo_ = manager;
  }
}

}  // namespace tilora::app
