#pragma once
// The base of the main screen's presenters: each one holds the few values a
// card, pill or button shows, worked out in C++ from the view model's read
// interface (GameViewState) and run through its families, and
// works them out again whenever the view model bumps `stateVersion` or
// publishes one of the fields the presenter names. QML binds to the
// presenter's properties, never to an engine look-up.
#include <QObject>
#include <QPointer>
#include <bitset>
#include <initializer_list>
#include <vector>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/published_field.hpp"

namespace tilora::app {

class HudPresenter : public QObject {
  Q_OBJECT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

 public:
  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);

  // Works the values out again now and tells QML.
  void refresh();

 Q_SIGNALS:
  void viewModelChanged();
  // The values were worked out again (the notify signal of every subclass
  // property).
  void changed();

 protected:
  // `watched`: the published fields besides `stateVersion` whose change
  // the presenter shows at once (banners, sheet flags, drag points...).
  HudPresenter(std::initializer_list<ViewField> watched, QObject* parent);
  // Stores the new values from the view model's state.
  virtual void recompute(const GameViewState&) {}
  // The view model's state and families; null without a view model.
  const GameViewState* viewState() const;
  // Clears the values when there is no view model.
  virtual void clear() {}
  // The signals of the view model's services after which the values are
  // worked out again; connected while that view model is set (none by
  // default).
  virtual std::vector<QMetaObject::Connection> watchServices(const ProgramServices&) { return {}; }

 private:
  void fieldPublished(ViewField field);

  std::bitset<256> watched_;
  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection connection_;
  std::vector<QMetaObject::Connection> serviceConnections_;
};

}  // namespace tilora::app
