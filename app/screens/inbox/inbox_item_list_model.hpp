#pragma once
// The inbox's rows as a list model: the items that pass the feed's filter,
// in the stored order (newest first). A row's card and payload card are
// worked out when the view asks for them, so a long history costs only the
// rows on screen. When a revision keeps the same rows in the same order the
// model reports changed data instead of a reset, so the list keeps its
// scroll position.
#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "app/screens/inbox/inbox_cards.hpp"

namespace tilora::app {

class GameViewState;

class InboxItemListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The inbox feed's presenter owns its rows.")

 public:
  enum Role {
    IdRole = Qt::UserRole + 1,
    TitleRole,
    SubtitleRole,
    IsReadRole,
    CardRole,
    PayloadRole,
  };

  explicit InboxItemListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The rows to show now; `editor` and the state must outlive the model.
  void update(std::vector<InboxItem> rows, const GameViewState* state, const CounterOfferEditor* editor);
  const std::vector<InboxItem>& rows() const { return rows_; }
  // The row's item, or none past the end.
  const InboxItem* itemAt(int row) const;

 private:
  std::vector<InboxItem> rows_;
  const GameViewState* state_ = nullptr;
  const CounterOfferEditor* editor_ = nullptr;
};

}  // namespace tilora::app
