#pragma once
// The common ground of the bottom dock's and the HUD's presenters: each
// reads one view model through its read interface (GameViewState) and
// recomputes its texts whenever the view model publishes a batch
// (`stateVersion`) or any field; operations go through its families.
// A presenter never stores a tile: it reads the engine's stored tiles and
// stands a missing one in with the wild tile it would generate.
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

#include "app/viewmodel/game_view_state.hpp"

namespace tilora::app {

class HudCardPresenter : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  // While frozen the values stay what they were: a card sliding out of the
  // dock keeps showing what it showed when it began to leave.
  Q_PROPERTY(bool frozen READ frozen WRITE setFrozen NOTIFY frozenChanged)

 public:
  explicit HudCardPresenter(QObject* parent = nullptr);
  ~HudCardPresenter() override;

  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  bool frozen() const { return frozen_; }
  // Thawing recomputes at once.
  void setFrozen(bool frozen);

  // Recomputes now and announces `changed` (also what the notifications do).
  Q_INVOKABLE void refresh();

  // The generic click pattern, played only while haptics are on; tests
  // replace it to count clicks.
  void setGenericHaptic(std::function<void()> haptic) { genericHaptic_ = std::move(haptic); }

  // A stored tile, or the wild tile a missing coordinate would generate.
  static HexTile peekTile(const GameWorldEngine& engine, HexCoordinate at);

 Q_SIGNALS:
  void viewModelChanged();
  void frozenChanged();
  void changed();

 protected:
  // Fills the presenter's values from the view model's state.
  virtual void recompute(const GameViewState&) {}
  // Called once the view model is gone or replaced.
  virtual void clear() {}
  void playGenericHaptic() const;
  // The view model's state and families; null without a view model.
  const GameViewState* viewState() const;

 private:
  QPointer<GameViewState> viewModel_;
  std::vector<QMetaObject::Connection> connections_;
  std::function<void()> genericHaptic_;
  bool frozen_ = false;
};

}  // namespace tilora::app
