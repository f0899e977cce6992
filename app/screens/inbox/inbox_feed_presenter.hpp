#pragma once
// The inbox feed's presenter: the active filter, the chips with their
// unread counts, the header line, the rows as a list model and the
// counter-offer editor's picks (one editor per feed), worked out again on
// every view-model revision. Answers go through the view model's inbox
// operations, which reach the same diplomacy commands as the dashboard.
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/screens/inbox/inbox_cards.hpp"
#include "app/screens/inbox/inbox_item_list_model.hpp"
#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

class InboxFeedPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
  Q_PROPERTY(QString headerText READ headerText NOTIFY changed)
  Q_PROPERTY(QString headerDot READ headerDot NOTIFY changed)
  Q_PROPERTY(bool showsClear READ showsClear NOTIFY changed)
  Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
  Q_PROPERTY(tilora::app::InboxItemListModel* items READ items CONSTANT)
  Q_PROPERTY(QString counteringItemID READ counteringItemID NOTIFY changed)
  Q_PROPERTY(int counterOfferedType READ counterOfferedType NOTIFY changed)
  Q_PROPERTY(int counterOfferedCount READ counterOfferedCount NOTIFY changed)
  Q_PROPERTY(int counterRequestedType READ counterRequestedType NOTIFY changed)
  Q_PROPERTY(int counterRequestedCount READ counterRequestedCount NOTIFY changed)
  Q_PROPERTY(QStringList resourceOptions READ resourceOptions CONSTANT)

 public:
  explicit InboxFeedPresenter(QObject* parent = nullptr);

  QVariantList chips() const { return chips_; }
  QString headerText() const { return headerText_; }
  QString headerDot() const { return headerDot_; }
  bool showsClear() const { return showsClear_; }
  bool isEmpty() const { return model_.rowCount() == 0; }
  InboxItemListModel* items() { return &model_; }
  const InboxItemListModel& model() const { return model_; }
  QString counteringItemID() const;
  int counterOfferedType() const { return static_cast<int>(editor_.offeredType); }
  int counterOfferedCount() const { return editor_.offeredCount; }
  int counterRequestedType() const { return static_cast<int>(editor_.requestedType); }
  int counterRequestedCount() const { return editor_.requestedCount; }
  QStringList resourceOptions() const;
  InboxFeedFilter activeFilter() const { return activeFilter_; }
  const CounterOfferEditor& editor() const { return editor_; }

  // A chip: the filter by its position in allInboxFeedFilters.
  Q_INVOKABLE void selectFilter(int filter);
  Q_INVOKABLE void clearAll();
  // Marks the row read and flies the camera to its hex; the view then runs
  // its closing action.
  Q_INVOKABLE void flyTo(int row);
  Q_INVOKABLE void accept(int row);
  Q_INVOKABLE void decline(int row);
  Q_INVOKABLE void toggleCounter(int row);
  Q_INVOKABLE void cancelCounter();
  Q_INVOKABLE void sendCounter(int row);
  // Editor picks; types by ResourceType's order (wood, water, stone),
  // counts kept within 1...20.
  Q_INVOKABLE void setCounterOffered(int type, int count);
  Q_INVOKABLE void setCounterRequested(int type, int count);
  // Blocks the sender of the row's offer (the view asked first); nothing
  // for an item without one or a sender already blocked.
  Q_INVOKABLE void blockSender(int row);
  // "Done" on the sheet: the selection haptic, then the flag goes back.
  Q_INVOKABLE void done();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  // The row's item as stored now; none when it is gone.
  std::optional<InboxItem> itemAt(int row) const;

  InboxFeedFilter activeFilter_ = InboxFeedFilter::all;
  CounterOfferEditor editor_;
  InboxItemListModel model_;
  QVariantList chips_;
  QString headerText_, headerDot_;
  bool showsClear_ = false;
};

}  // namespace tilora::app
