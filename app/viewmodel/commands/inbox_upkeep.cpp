// The stored inbox and the demonstration feed; see inbox_upkeep.hpp.
#include "app/viewmodel/commands/inbox_upkeep.hpp"

#include <algorithm>

#include "core/base/json_fields.hpp"

namespace tilora::app {

// A missing key, text that does not parse, a value that is not an array and a list without one
// readable item all give an empty inbox rather than an error.
std::vector<InboxItem> loadStoredInbox(PreferenceStore& store) {
  const auto bytes = store.dataWithLegacyFallback(savedInbox::storageKey);
  if (!bytes) return {};
  std::vector<InboxItem> items;
  // Items are cleaned and bounded as they are read; a list an older version
  // stored with whole foreign texts is written again at its new size.
  bool shortened = false;
  // Two levels of catching keep the damage small: the inner one drops a single unreadable item,
  // while the outer one gives up the list when the text as a whole cannot be parsed.
  try {
    const Json list = json::parse(*bytes);
    if (!list.is_array()) return {};
    for (const Json& element : list) {
      try {
        items.push_back(InboxItem::fromJson(element));
        // The raw fields are compared with the item just built from them, so any change made while
        // reading marks the list for rewriting.
        shortened =
            shortened || element.at("title") != items.back().title || element.at("subtitle") != items.back().subtitle;
      } catch (const JsonDecodingError&) {
        // Skipped; the next save writes the list without it.
      }
    }
  } catch (const JsonDecodingError&) {
    return {};
  }
  // Returning here also leaves the cleaning flag untouched, so an empty inbox does not use up the
  // one-time cleaning below.
  if (items.empty()) return {};
  if (shortened) {
    try {
      savedInbox::save(items, store);
    } catch (const PreferenceWriteError&) {
      // Written at its new size with the next change.
    }
  }
  const std::string flagKey(savedInbox::cleanedTurnSpamFlagKey);
  const auto cleaned = store.valueWithLegacyFallback(flagKey);
  // Only a stored boolean true counts as cleaned; a missing flag, false or a value of another type
  // leads to the cleaning.
  if (cleaned && std::holds_alternative<bool>(*cleaned) && std::get<bool>(*cleaned)) return items;

  // This runs once per store: after the flag is set, later loads return above and keep any turn
  // summaries saved since.
  std::erase_if(items, [](const InboxItem& item) { return item.category == InboxCategory::turnSummary; });
  try {
    store.setBoolean(flagKey, true);
    savedInbox::save(items, store);
  } catch (const PreferenceWriteError&) {
    // Cleaned again on the next start.
  }
  return items;
}

std::vector<InboxItem> defaultInboxItems(const GameWorldEngine& engine, HexCoordinate candidateHomeBaseHex, Date now) {
  std::optional<HexCoordinate> a;
  std::optional<HexCoordinate> b;
  // Takes the first two tiles, in the world's own order, that are not the home base candidate, so
  // the sample messages point at places on the board.
  for (const HexTile& tile : engine.tiles()) {
    const HexCoordinate coordinate = tile.coordinate();
    if (coordinate == candidateHomeBaseHex) continue;
    if (!a) {
      a = coordinate;
    } else if (coordinate != *a) {
      b = coordinate;
      break;
    }
  }
  // A world with too few tiles falls back to fixed coordinates. With no tiles at all, the skirmish
  // is placed at (1, -1) and the trade at (0, 2).
  const HexCoordinate first = a.value_or(HexCoordinate(1, -1));
  const HexCoordinate second = b.value_or(HexCoordinate(0, 2));
  const std::string at = "(" + std::to_string(first.q) + ", " + std::to_string(first.r) + ")";

  CombatResolution skirmish("crimson_faction", std::string(GameWorldEngine::localPlayerID),
                            HexCoordinate(first.q + 1, first.r - 1), first, 2, 2, 3, false, std::nullopt, std::nullopt,
                            ResourceBundle::zero(), "Defensive victory: Crimson Legion attack repelled at " + at + "!");
  // These amounts must match the 3 Wood and 2 Stone written out in the trade message below, which
  // is plain text and does not follow them.
  ResourceBundle wood = ResourceBundle::zero();
  wood.set(ResourceType::wood, 3);
  ResourceBundle stone = ResourceBundle::zero();
  stone.set(ResourceType::stone, 2);

  std::vector<InboxItem> items;
  // The items are dated 3 minutes, 15 minutes and 1 hour before now, so the list runs from newest
  // to oldest.
  items.emplace_back(UUID::random(), now.addingSeconds(-180), "Border Skirmish at Sector " + at,
                     "Crimson Legion marched on frontier border. Defenses held with +1 tactical advantage!",
                     InboxCategory::alert, InboxSeverity::warning, false, first,
                     InboxPayload(inboxPayload::Combat{skirmish}));
  items.emplace_back(UUID::random(), now.addingSeconds(-900), "Trade Offer: Timber for Stone",
                     "Verdant Dominion offers 3 Wood 🪵 in exchange for 2 Stone 🪨.", InboxCategory::trade,
                     InboxSeverity::info, false, second,
                     InboxPayload(inboxPayload::TradeProposal{"trade_verdant_01", "Verdant Dominion", wood, stone,
                                                              now.addingSeconds(86400)}));
  items.emplace_back(UUID::random(), now.addingSeconds(-3600), "Pact Proposal from Azure League",
                     "Ambassador offers a mutual Non-Aggression Pact (🕊️) to secure shared trade corridors.",
                     InboxCategory::diplomacy, InboxSeverity::info, false, HexCoordinate(-2, 1),
                     InboxPayload(inboxPayload::PactProposal{"Azure League"}));
  return items;
}

// The mark is the identifier of the log's front entry; withNewEntries() later treats whatever
// stands before that entry as new. An empty log gives no mark.
std::optional<UUID> WorldEventInbox::mark(const GameWorldEngine& engine) {
  const std::vector<RegionShardEvent>& log = engine.shardEventLog();
  if (log.empty()) return std::nullopt;
  return log.front().id;
}

std::optional<std::vector<InboxItem>> WorldEventInbox::withNewEntries(const std::vector<InboxItem>& inbox,
                                                                      const std::optional<UUID>& mark,
                                                                      const GameWorldEngine& engine) {
  const std::vector<RegionShardEvent>& log = engine.shardEventLog();
  // With a log of C, B, A and the mark at A, the new entries are C and B. Without a mark, or when
  // the marked entry is no longer in the log, the search ends at the log's end and the whole log
  // counts as new.
  const auto end =
      mark ? std::find_if(log.begin(), log.end(), [&](const RegionShardEvent& e) { return e.id == *mark; }) : log.end();
  // Nothing stands before the mark, or the log is empty: no list is returned, which tells the
  // caller that the inbox needs no change.
  if (end == log.begin()) return std::nullopt;
  const std::string own(GameWorldEngine::localPlayerID);
  std::vector<InboxItem> items;
  for (auto it = log.begin(); it != end; ++it) {
    bool aboutOwnTile = false;
    if (it->affectedCoordinate) {
      const HexTile* tile = engine.tiles().find(*it->affectedCoordinate);
      // The owner is read from the world as it is now, not as it was at the event. An event
      // without a coordinate, or on a tile the world does not hold, stays at info.
      aboutOwnTile = tile && tile->ownership.ownerID() == own;
    }
    items.emplace_back(UUID::random(), it->timestamp, title, it->message, InboxCategory::alert,
                       aboutOwnTile ? InboxSeverity::warning : InboxSeverity::info, false, it->affectedCoordinate,
                       std::nullopt);
  }
  return ahead(std::move(items), inbox);
}

std::vector<InboxItem> WorldEventInbox::ahead(std::vector<InboxItem> fresh, const std::vector<InboxItem>& inbox) {
  fresh.insert(fresh.end(), inbox.begin(), inbox.end());
  // The cut is made at the back, so the oldest inbox items go first. If the limit were 3, two
  // fresh items and two old ones would leave both fresh ones and the first old one.
  if (fresh.size() > limit) fresh.erase(fresh.begin() + static_cast<std::ptrdiff_t>(limit), fresh.end());
  return fresh;
}

}  // namespace tilora::app
