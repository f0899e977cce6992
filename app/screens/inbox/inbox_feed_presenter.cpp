// The inbox feed's presenter; see inbox_feed_presenter.hpp.
#include "app/screens/inbox/inbox_feed_presenter.hpp"

#include <algorithm>

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/sheet_controls.hpp"
#include "app/viewmodel/surface/camera_surface.hpp"
#include "app/viewmodel/surface/inbox_surface.hpp"
#include "app/viewmodel/surface/safety_surface.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/model/player_privacy_settings.hpp"

namespace tilora::app {
namespace {

// Drives the inbox feed: recompute filters the view state's items into model_ and rebuilds the
// chips and header, and the invokable actions work on a row of that filtered list. Answers to
// offers first find the row's item again in the view state, then go to the inbox surface. One
// editor_ holds the counter-offer picks for the whole feed; the model is given its address, and
// each change to it is followed by refresh().
std::optional<ResourceType> resourceAt(int type) {
  switch (type) {
    case 0: return ResourceType::wood;
    case 1: return ResourceType::water;
    case 2: return ResourceType::stone;
    default: return std::nullopt;
  }
}

// The counter-offer editor has one resource per side, so each side is a bundle with a single type
// set.
ResourceBundle only(ResourceType type, int count) {
  ResourceBundle bundle;
  bundle.set(type, count);
  return bundle;
}

}  // namespace

InboxFeedPresenter::InboxFeedPresenter(QObject* parent)
    : HudPresenter({ViewField::inboxItems, ViewField::unreadInboxCount, ViewField::privacySettings}, parent) {}

QString InboxFeedPresenter::counteringItemID() const {
  return editor_.countering ? QString::fromStdString(editor_.countering->uuidString()) : QString();
}

QStringList InboxFeedPresenter::resourceOptions() const {
  QStringList out;
  // This order must match resourceAt: position 1 is water in both.
  for (ResourceType type : {ResourceType::wood, ResourceType::water, ResourceType::stone}) {
    out.push_back(QString::fromStdString(std::string(emoji(type)) + " " + std::string(rawValue(type))));
  }
  return out;
}

// Matches by id and returns a copy of the view state's item, so an action sees its present answer
// and not the one in the model. A bad row or an item that has since gone gives none, and the
// callers then send nothing.
std::optional<InboxItem> InboxFeedPresenter::itemAt(int row) const {
  const InboxItem* shown = model_.itemAt(row);
  const GameViewState* state = viewState();
  if (!shown || !state) return std::nullopt;
  for (const InboxItem& item : state->inboxItems()) {
    if (item.id() == shown->id()) return item;
  }
  return std::nullopt;
}

void InboxFeedPresenter::selectFilter(int filter) {
  // `filter` is a position in allInboxFeedFilters, not in the list of visible chips.
  if (filter < 0 || filter >= static_cast<int>(std::size(allInboxFeedFilters))) return;
  activeFilter_ = allInboxFeedFilters[filter];
  GameViewState* vm = viewModel();
  if (vm && vm->screenHaptics().hapticsEnabled()) vm->screenHaptics().performGeneric();
  refresh();
}

void InboxFeedPresenter::clearAll() {
  // No filter is passed on: the request is for the whole inbox, not just the rows shown.
  if (const GameViewState* state = viewState()) state->inbox().clearAllInboxItems();
}

void InboxFeedPresenter::flyTo(int row) {
  GameViewState* vm = viewModel();
  const InboxItem* item = model_.itemAt(row);
  if (!vm || !item || !item->targetCoordinate) return;
  // The id and target are copied because `item` points into the model, whose rows may be replaced
  // when marking the item as read changes the inbox.
  const UUID id = item->id();
  const HexCoordinate target = *item->targetCoordinate;
  viewState()->inbox().markInboxItemAsRead(id);
  vm->camera().flyCamera(target);
}

void InboxFeedPresenter::accept(int row) {
  // itemAt returns an item only when there is a view state, so viewState() needs no test of its
  // own here.
  if (auto item = itemAt(row)) viewState()->inbox().acceptTradeOffer(*item);
}

void InboxFeedPresenter::decline(int row) {
  if (auto item = itemAt(row)) viewState()->inbox().declineTradeOffer(*item);
}

void InboxFeedPresenter::blockSender(int row) {
  const GameViewState* state = viewState();
  const auto item = itemAt(row);
  if (!state || !item) return;
  const auto sender = offerSenderID(*item);
  // Does nothing for an item without another faction as sender, or for a sender already blocked.
  if (!sender || state->privacySettings().blockedPlayerIDs.contains(*sender)) return;
  state->safety().blockPlayerID(QString::fromStdString(*sender));
}

void InboxFeedPresenter::toggleCounter(int row) {
  const InboxItem* item = model_.itemAt(row);
  if (!item) return;
  // Only one card can be open: with A open, toggling B moves the editor to B, and toggling B again
  // closes it. The picked resources and counts stay as they were.
  if (editor_.countering == item->id()) {
    editor_.countering.reset();
  } else {
    editor_.countering = item->id();
  }
  refresh();
}

void InboxFeedPresenter::cancelCounter() {
  editor_.countering.reset();
  refresh();
}

void InboxFeedPresenter::sendCounter(int row) {
  // The editor's "You Offer" is what the player gives; the view model keeps
  // the payload's sides from that.
  if (auto item = itemAt(row)) {
    viewState()->inbox().counterTradeOffer(*item, only(editor_.offeredType, editor_.offeredCount),
                                           only(editor_.requestedType, editor_.requestedCount));
  }
  // Closes the editor even when the item was no longer found and nothing was sent.
  editor_.countering.reset();
  refresh();
}

void InboxFeedPresenter::setCounterOffered(int type, int count) {
  // An unknown type keeps the earlier resource while the count still applies: type 7 with count 50
  // changes only the count, to 20.
  if (auto resource = resourceAt(type)) editor_.offeredType = *resource;
  editor_.offeredCount = std::clamp(count, 1, 20);
  refresh();
}

void InboxFeedPresenter::setCounterRequested(int type, int count) {
  if (auto resource = resourceAt(type)) editor_.requestedType = *resource;
  editor_.requestedCount = std::clamp(count, 1, 20);
  refresh();
}

void InboxFeedPresenter::done() {
  GameViewState* vm = viewModel();
  if (!vm) return;
  if (vm->screenHaptics().hapticsEnabled()) vm->screenHaptics().performGeneric();
  vm->sheets().setShowingInboxSheet(false);
}

void InboxFeedPresenter::clear() {
  // Drops the rows and the state pointer. The active filter and the editor are left alone, so both
  // are still set at the next recompute.
  model_.update({}, nullptr, &editor_);
  chips_.clear();
  headerText_ = headerDot_ = QString();
  showsClear_ = false;
}

void InboxFeedPresenter::recompute(const GameViewState& state) {
  const std::vector<InboxItem>& all = state.inboxItems();
  std::vector<InboxItem> rows;
  for (const InboxItem& item : all) {
    if (matches(activeFilter_, item)) rows.push_back(item);
  }
  // Counted before the rows are moved into the model, after which the vector's size can no longer
  // be relied on.
  const auto shown = static_cast<std::int64_t>(rows.size());
  model_.update(std::move(rows), &state, &editor_);

  chips_.clear();
  for (InboxFeedFilter filter : visibleFilters(all)) {
    // Gives the number selectFilter expects. visibleFilters returns only members of this array, so
    // the search always succeeds.
    const auto position = std::find(std::begin(allInboxFeedFilters), std::end(allInboxFeedFilters), filter) -
                          std::begin(allInboxFeedFilters);
    chips_.push_back(QVariantMap{{"filter", static_cast<int>(position)},
                                 {"label", QString::fromStdString(label(filter))},
                                 {"active", filter == activeFilter_},
                                 {"count", unreadCount(filter, all)}});
  }
  const int unread = state.unreadInboxCount();
  // Unread is the state's own count, while the fallback counts the filtered rows: 12 read items of
  // which 3 are alerts show "3 Notifications" under Alerts.
  if (unread >= 1) {
    headerText_ = QString::number(unread) + " Unread";
    headerDot_ = "electricCyan";
  } else {
    headerText_ = QString::number(shown) + " Notifications";
    headerDot_ = "textMuted";
  }
  // Looks at the whole inbox, so the clear button stays when the active filter matches nothing.
  showsClear_ = !all.empty();
}

}  // namespace tilora::app
