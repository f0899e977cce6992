// The inbox's list model; see inbox_item_list_model.hpp.
#include "app/screens/inbox/inbox_item_list_model.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora::app {

// The list is flat: a valid parent means the view asks for children of a row, and rows have none.
int InboxItemListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

// A negative row, which an invalid index gives, and one past the end both yield null. The pointer
// goes into rows_, so it holds only until the next update().
const InboxItem* InboxItemListModel::itemAt(int row) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return nullptr;
  return &rows_[static_cast<std::size_t>(row)];
}

QVariant InboxItemListModel::data(const QModelIndex& index, int role) const {
  const InboxItem* item = itemAt(index.row());
  // Before the first update() there is no state to read a clock or an engine from, so every role
  // answers empty. The editor gets no test of its own: update() sets it together with the state.
  if (!item || !state_) return {};
  switch (role) {
    case IdRole: return QString::fromStdString(item->id().uuidString());
    case TitleRole: return QString::fromStdString(item->title);
    case SubtitleRole: return QString::fromStdString(item->subtitle);
    case IsReadRole: return item->isRead;
    case CardRole: return itemCard(*item, state_->clock().now());
    case PayloadRole: {
      QVariantMap card = payloadCard(*item, state_->engine(), state_->clock().now(), *editor_);
      // An offer's sender, whom the card offers to block.
      if (const auto sender = offerSenderID(*item)) {
        card["senderID"] = QString::fromStdString(*sender);
        card["senderName"] = QString::fromStdString(state_->engine().playerDisplayName(*sender));
        card["senderBlocked"] = state_->privacySettings().blockedPlayerIDs.contains(*sender);
      }
      return card;
    }
    default: return {};
  }
}

QHash<int, QByteArray> InboxItemListModel::roleNames() const {
  return {{IdRole, "itemID"},      {TitleRole, "title"}, {SubtitleRole, "subtitle"},
          {IsReadRole, "isRead"},  {CardRole, "card"},   {PayloadRole, "payload"}};
}

void InboxItemListModel::update(std::vector<InboxItem> rows, const GameViewState* state,
                                const CounterOfferEditor* editor) {
  // Both pointers change before any signal goes out, because a view answers the signal by calling
  // data(), which reads them.
  state_ = state;
  editor_ = editor;
  // The sizes are compared first, since this form of std::equal reads as many elements of rows_ as
  // the new list has. Only ids count: an item that was merely marked read is still the same row.
  const bool sameRows = rows.size() == rows_.size() &&
                        std::equal(rows.begin(), rows.end(), rows_.begin(),
                                   [](const InboxItem& a, const InboxItem& b) { return a.id() == b.id(); });
  if (sameRows) {
    rows_ = std::move(rows);
    // With 3 rows the signal spans rows 0 to 2; an empty list would give a last row of -1. No
    // roles are named, so the view reads them all again.
    if (!rows_.empty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
    return;
  }
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

}  // namespace tilora::app
