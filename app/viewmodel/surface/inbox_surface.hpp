#pragma once
// The inbox family (viewModel.inbox in QML, vm.inbox() in C++): keeping the
// inbox (marking read, clearing, removing, the counter-offer), answering the
// offers its items carry, and the region's activity feed it shows. The list
// itself stays the view model's published state; this object reaches it and
// the shared services only through the InboxState it is handed, and every
// change it makes is published there.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <string>
#include <vector>

#include "core/base/uuid.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/dispatch/local_rule.hpp"
#include "core/model/resources.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;

// The local player's acceptance of an offered trade: the rule the card
// checks and the Accept button submits.
LocalRule::AcceptResourceTrade tradeAcceptance(const inboxPayload::TradeProposal& trade);

// What the inbox reads and writes of the view model.
class InboxState {
 public:
  virtual ~InboxState() = default;
  virtual const std::vector<InboxItem>& inboxItems() const = 0;
  // Each call is one publication of the list (its observer recounts the
  // unread items and stores the list).
  virtual void modifyInboxItems(const std::function<void(std::vector<InboxItem>&)>& change) = 0;
  virtual void setInboxItems(std::vector<InboxItem> items) = 0;
  virtual void setUnreadInboxCount(int count) = 0;
  virtual void saveInboxItems() = 0;
  // Engine, clock, banners, saving, sync, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The diplomacy commands and the road for rules outside the action table.
  virtual GameCommands& commands() = 0;
  virtual void refreshShardFeed(bool force) = 0;
};

class InboxSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's inbox property.")

 public:
  InboxSurface(InboxState& state, QObject* parent);

  void markAllInboxItemsAsRead();
  void markInboxItemAsRead(const UUID& id);
  void clearAllInboxItems();
  void clearReadInboxItems();
  void removeInboxItem(const UUID& id);
  void counterTradeOffer(const InboxItem& item, const ResourceBundle& counterOffered,
                         const ResourceBundle& counterRequested);
  // Answers an item's offer; an item without an offer is left alone.
  void acceptTradeOffer(const InboxItem& item);
  void declineTradeOffer(const InboxItem& item);
  // Records the player's answer on the stored item and saves the inbox.
  void markInboxItemAnswered(const UUID& id, InboxAnswer answer);
  // A demonstration feed of three items; returned, not stored.
  std::vector<InboxItem> generateDefaultInboxItems();

  // Fetches the shard's latest events; without `force` not within 10 s of
  // the last fetch. Returns at once.
  Q_INVOKABLE void refreshShardFeed(bool force);

 private:
  void inboxChangedByUser(bool withHaptic);
  // The dashboard's answer; false (with the refusal shown) when the rules
  // refused it.
  bool respondToTileTradeOffer(const std::string& offerID, bool accept);
  void addAcceptedTradeRoute(const std::string& routeID, const std::string& sender);
  void showError(const std::string& text);
  void showStatus(const std::string& text);
  void tapHaptic();

  InboxState& state_;
};

}  // namespace tilora::app
