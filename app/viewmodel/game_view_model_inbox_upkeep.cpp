// GameViewModel: keeping the inbox (marking read, clearing, removing, the
// counter-offer) and the demonstration feed. Every change of the list runs
// its observer, which recounts the unread items and stores the list.
#include "app/viewmodel/commands/inbox_upkeep.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

// Edits the inbox list in place and keeps what depends on it in step. The marking, clearing and
// removing methods change the list and then end in inboxChangedByUser, which refreshes the unread
// count, saves and bumps the state version. The counter-offer rewrites one item step by step and
// does its own saving and bumping, because it also shows a banner. The default feed is only built
// and returned here, without touching the list.
int unreadCount(const std::vector<InboxItem>& items) {
  return static_cast<int>(std::count_if(items.begin(), items.end(), [](const InboxItem& i) { return !i.isRead; }));
}

}  // namespace

// Shared last step of the user's edits, to be called after the list has changed, since it counts
// and saves what the list holds at that moment. The bulk commands pass true for a tap; the
// single-item ones pass false.
void GameViewModel::inboxChangedByUser(bool withHaptic) {
  unreadInboxCount_.set(unreadCount(*inboxItems_));
  saveInboxItems();
  bumpStateVersion();
  if (withHaptic) tapHaptic();
}

void GameViewModel::markAllInboxItemsAsRead() {
  for (std::size_t index = 0; index < inboxItems_->size(); ++index) {
    inboxItems_.modify([&](std::vector<InboxItem>& items) { items[index].isRead = true; });
  }
  inboxChangedByUser(true);
}

void GameViewModel::markInboxItemAsRead(const UUID& id) {
  const auto& items = *inboxItems_;
  const auto found = std::find_if(items.begin(), items.end(), [&](const InboxItem& i) { return i.id() == id; });
  // An unknown id ends here, with nothing saved and no version bump.
  if (found == items.end()) return;
  // Kept as an index because the change below works on the list that modify hands over, not on
  // this iterator.
  const auto index = static_cast<std::size_t>(found - items.begin());
  inboxItems_.modify([&](std::vector<InboxItem>& list) { list[index].isRead = true; });
  inboxChangedByUser(false);
}

void GameViewModel::clearAllInboxItems() {
  inboxItems_.set({});
  inboxChangedByUser(true);
}

void GameViewModel::clearReadInboxItems() {
  // Unread items stay, so the unread count is the same before and after.
  inboxItems_.modify([](std::vector<InboxItem>& items) { std::erase_if(items, [](const InboxItem& i) { return i.isRead; }); });
  inboxChangedByUser(true);
}

// An id that matches nothing erases nothing, yet the save and version bump still follow.
void GameViewModel::removeInboxItem(const UUID& id) {
  inboxItems_.modify([&](std::vector<InboxItem>& items) {
    std::erase_if(items, [&](const InboxItem& i) { return i.id() == id; });
  });
  inboxChangedByUser(false);
}

// Only the id of the passed item is used; the payload is read from the stored item. An item that
// is gone, has no payload or holds another kind of payload is left alone without a message.
void GameViewModel::counterTradeOffer(const InboxItem& item, const ResourceBundle& counterOffered,
                                      const ResourceBundle& counterRequested) {
  const auto& items = *inboxItems_;
  const auto found =
      std::find_if(items.begin(), items.end(), [&](const InboxItem& i) { return i.id() == item.id(); });
  if (found == items.end() || !found->payload) return;
  const auto* trade = std::get_if<inboxPayload::TradeProposal>(&*found->payload);
  if (!trade) return;
  const std::size_t index = static_cast<std::size_t>(found - items.begin());
  // The payload keeps its sides: `offered` is what the partner gives and
  // `requested` what the player gives, so the player's own offer is the
  // payload's request.
  const inboxPayload::TradeProposal countered{trade->routeID, trade->senderFaction, counterRequested, counterOffered,
                                              clock_->now().addingSeconds(86400)};
  // Copied because `trade` points into the payload that is replaced below, while the banner still
  // needs the name afterwards.
  const std::string sender = trade->senderFaction;
  inboxItems_.modify([&](std::vector<InboxItem>& list) { list[index].title = "Counter-Offer Sent to " + sender; });
  inboxItems_.modify([&](std::vector<InboxItem>& list) {
    // Worded from the player's side, the reverse of the payload: offering A for B reads "Offered:
    // A · Requested: B" but is stored as offered B, requested A.
    list[index].subtitle =
        "Offered: " + counterOffered.summaryText() + " · Requested: " + counterRequested.summaryText();
  });
  inboxItems_.modify([&](std::vector<InboxItem>& list) { list[index].payload = countered; });
  inboxItems_.modify([&](std::vector<InboxItem>& list) {
    list[index].isRead = true;
    list[index].answer = InboxAnswer::countered;
  });
  statusBanner_.set("Counter-offer sent to " + sender + "!");
  scheduleBannerDismissal();
  tapHaptic();
  saveInboxItems();
  bumpStateVersion();
}

std::vector<InboxItem> GameViewModel::generateDefaultInboxItems() {
  return defaultInboxItems(*engine_, *candidateHomeBaseHex_, clock_->now());
}

}  // namespace tilora::app
