#pragma once
// What the inbox draws for one item: the filters and their counts, the
// item card's badge, accent and read styling, and the payload cards (a
// combat result, a turn summary, a resource trade, a border tile trade, a
// pact) as maps of texts, colours and enabled buttons for QML. Read-only:
// the engine is read through const look-ups only, so drawing a card never
// creates a tile; a missing tile is described as the wild tile it would be.
//
// Colours are palette role names or "#RRGGBB" texts; every name from
// another player is shown as plain text.
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

enum class InboxFeedFilter { all, alerts, diplomacyAndTrade, turns };
inline constexpr InboxFeedFilter allInboxFeedFilters[] = {InboxFeedFilter::all, InboxFeedFilter::alerts,
                                                          InboxFeedFilter::diplomacyAndTrade, InboxFeedFilter::turns};
// The chip label, which is also the filter's name.
std::string label(InboxFeedFilter filter);
std::optional<InboxFeedFilter> inboxFeedFilterNamed(const std::string& label);
bool matches(InboxFeedFilter filter, const InboxItem& item);

// The filters shown: all but "Turns ⏳", which shows only while some item
// of the whole inbox is a turn summary.
std::vector<InboxFeedFilter> visibleFilters(const std::vector<InboxItem>& items);
// Unread items of the whole inbox that the filter matches.
int unreadCount(InboxFeedFilter filter, const std::vector<InboxItem>& items);

// "Expired", "Expires in 12m" or "Expires in 3h 5m".
std::string expirationText(Date expiresAt, Date now);

// The counter-offer editor's picks, shared by every card of one feed.
struct CounterOfferEditor {
  std::optional<UUID> countering;
  ResourceType offeredType = ResourceType::wood;
  int offeredCount = 2;
  ResourceType requestedType = ResourceType::stone;
  int requestedCount = 1;
};

// The item card without its payload: badge, accent, border, opacity, age,
// and the fly-to label when the item has a hex.
QVariantMap itemCard(const InboxItem& item, Date now);
// The payload card, by the payload's case ("kind": combat, turns, trade,
// tileTrade, pact; empty map without payload).
QVariantMap payloadCard(const InboxItem& item, const GameWorldEngine& engine, Date now,
                        const CounterOfferEditor& editor);

// Who sent an offer the player may answer (a trade, tile trade or pact
// proposal from another faction); none for anything else or the player's own.
std::optional<std::string> offerSenderID(const InboxItem& item);

// One entry per resource held, in wood, water, stone order: {emoji, amount}.
QVariantList resourceEntries(const ResourceBundle& bundle);

}  // namespace tilora::app
