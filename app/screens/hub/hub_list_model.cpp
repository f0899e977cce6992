// The World Hub's list model base; see hub_list_model.hpp.
#include "app/screens/hub/hub_list_model.hpp"

#include "app/viewmodel/game_view_state.hpp"

namespace tilora::app {
namespace {

// Serves rows of values to QML under named roles and rebuilds them when a watched field is
// published. Role numbers run upward from this one in the order the names were given, so a row
// must hold its values in that same order: the third role is firstRole + 2 and reads position 2.
constexpr int firstRole = Qt::UserRole + 1;

}  // namespace

HubListModel::HubListModel(std::initializer_list<QByteArray> roles, std::initializer_list<ViewField> watched,
                           QObject* parent)
    : QAbstractListModel(parent) {
  int role = firstRole;
  for (const QByteArray& name : roles) {
    roles_.insert(role++, name);
    roleOrder_.push_back(name);
  }
  // stateVersion is watched for each model, whatever extra fields the subclass names.
  watched_.set(static_cast<std::size_t>(ViewField::stateVersion));
  for (ViewField field : watched) watched_.set(static_cast<std::size_t>(field));
}

GameViewState* HubListModel::viewModel() const { return viewModel_; }

const GameViewState* HubListModel::viewState() const { return viewModel_.data(); }

void HubListModel::setViewModel(GameViewState* viewModel) {
  if (viewModel == viewModel_) return;
  // The old connection goes first; otherwise the previous view model would keep triggering
  // refreshes of a model that now shows another.
  QObject::disconnect(connection_);
  viewModel_ = viewModel;
  if (viewModel_) {
    connection_ = connect(viewModel_, &GameViewState::fieldPublished, this, &HubListModel::fieldPublished);
  }
  Q_EMIT viewModelChanged();
  refresh();
}

int HubListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant HubListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !inRange(index.row())) return {};
  return rows_[static_cast<std::size_t>(index.row())].value(role - firstRole);
}

QVariant HubListModel::value(int row, const QByteArray& role) const {
  if (!inRange(row)) return {};
  return rows_[static_cast<std::size_t>(row)].value(roleOrder_.indexOf(role));
}

void HubListModel::refresh() {
  std::vector<HubRow> next = viewModel_ ? rebuild(static_cast<const GameViewState&>(*viewModel_)) : std::vector<HubRow>{};
  // A changed row count resets the whole model, while an equal one updates in place: if only the
  // middle of three rows differs, one dataChanged goes out for row 1 and the views keep their
  // other delegates.
  if (next.size() != rows_.size()) {
    beginResetModel();
    rows_ = std::move(next);
    endResetModel();
  } else {
    for (std::size_t i = 0; i < next.size(); ++i) {
      if (next[i] == rows_[i]) continue;
      rows_[i] = std::move(next[i]);
      const QModelIndex at = index(static_cast<int>(i));
      Q_EMIT dataChanged(at, at);
    }
  }
  // Sent after each refresh, even when no row differed.
  Q_EMIT changed();
}

void HubListModel::fieldPublished(ViewField field) {
  if (watched_.test(static_cast<std::size_t>(field))) refresh();
}

}  // namespace tilora::app
