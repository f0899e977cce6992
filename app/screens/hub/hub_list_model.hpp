#pragma once
// The base of the World Hub's long lists (bookmarks, players, feed): a list
// model whose rows are worked out again in C++ from the view model's read
// interface whenever the view model bumps `stateVersion` or publishes one
// of the named fields. Only rows whose values changed are announced, and
// the model is reset only when the number of rows changes, so a ListView
// over it keeps its delegates and builds only the rows on screen. A row is a list of values in the order of the roles
// the model was made with: a long list is worked out again on the opening
// of its sheet, where a map per row (a node and a key string per value) took
// a good part of the time.
#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QVariantList>
#include <bitset>
#include <initializer_list>
#include <vector>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/published_field.hpp"

namespace tilora::app {

// One row's values, in the order of the model's roles.
using HubRow = QVariantList;

class HubListModel : public QAbstractListModel {
  Q_OBJECT
  Q_PROPERTY(tilora::app::GameViewState* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(int count READ count NOTIFY changed)

 public:
  GameViewState* viewModel() const;
  void setViewModel(GameViewState* viewModel);
  int count() const { return static_cast<int>(rows_.size()); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override { return roles_; }

  // One row's value by role name; an invalid value out of range.
  QVariant value(int row, const QByteArray& role) const;
  // Works the rows out again now.
  void refresh();

 Q_SIGNALS:
  void viewModelChanged();
  // The rows or the model's other values were worked out again.
  void changed();

 protected:
  HubListModel(std::initializer_list<QByteArray> roles, std::initializer_list<ViewField> watched, QObject* parent);
  // The rows for the current state, each with one value per role in the
  // roles' order; `viewState()` is not null here.
  virtual std::vector<HubRow> rebuild(const GameViewState& state) = 0;
  // The view model's state and families; null without a view model.
  const GameViewState* viewState() const;
  // The row's index when it is in range.
  bool inRange(int row) const { return row >= 0 && row < count(); }

 private:
  void fieldPublished(ViewField field);

  QHash<int, QByteArray> roles_;
  QList<QByteArray> roleOrder_;
  std::vector<HubRow> rows_;
  std::bitset<256> watched_;
  QPointer<GameViewState> viewModel_;
  QMetaObject::Connection connection_;
};

}  // namespace tilora::app
