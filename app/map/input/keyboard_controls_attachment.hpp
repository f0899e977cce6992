#pragma once
// Puts the view model's keyboard controls on a game screen: while `active` and
// given a view model, the controls act on it; otherwise they let go of it.
// The game screen holds one, active while the screen is shown.
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "app/map/input/game_view_model_keyboard_target.hpp"
#include "app/map/input/keyboard_controls.hpp"

namespace tilora::app {

class KeyboardControlsAttachment : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(tilora::app::GameViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

 public:
  explicit KeyboardControlsAttachment(QObject* parent = nullptr);
  ~KeyboardControlsAttachment() override;

  GameViewModel* viewModel() const { return viewModel_; }
  void setViewModel(GameViewModel* viewModel);
  bool active() const { return active_; }
  void setActive(bool active);
  // The view model's keyboard controls; null without them.
  KeyboardControls* controls() const;

 Q_SIGNALS:
  void viewModelChanged();
  void activeChanged();

 private:
  void update();
  void detach();

  QPointer<GameViewModel> viewModel_;
  bool active_ = false;
  std::unique_ptr<GameViewModelKeyboardTarget> target_;
  // Where target_ is attached.
  QPointer<KeyboardControls> attachedTo_;
};

}  // namespace tilora::app
