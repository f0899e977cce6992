#pragma once
// The stored inbox as the view model reads it at start-up (with the one-time
// removal of the turn summaries older versions filed), the texts and
// demonstration items of the inbox's operations, and what the local engine
// logs while it plays the world by itself (a turn, the computer factions'
// moves), which reaches the inbox the way a foreign event of a followed
// shard does online: each new entry once, newest first, within the cap.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
#include "core/base/uuid.hpp"
#include "core/clientmodels/inbox_item.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

// The stored list, turn summaries removed once per device (and the cleaned
// list and the flag stored at once). An item that does not decode is
// skipped; a list that does not read at all is empty and stays stored.
std::vector<InboxItem> loadStoredInbox(PreferenceStore& store);

// Three unread items that show what the feed can hold, placed on tiles the
// engine knows.
std::vector<InboxItem> defaultInboxItems(const GameWorldEngine& engine, HexCoordinate candidateHomeBaseHex, Date now);

// What the local engine logged while it played on its own, as inbox items.
class WorldEventInbox {
 public:
  static constexpr std::size_t limit = 100;
  static constexpr const char* title = "World Event";

  // The newest entry of the engine's log now; the later call takes what came after it.
  static std::optional<UUID> mark(const GameWorldEngine& engine);

  // The inbox with an item for each entry newer than the mark (the log is
  // newest first), none when nothing came. An entry about one of the
  // player's own tiles is a warning. A mark no longer in the log (it fell off
  // the log's end) takes the whole log.
  static std::optional<std::vector<InboxItem>> withNewEntries(const std::vector<InboxItem>& inbox,
                                                              const std::optional<UUID>& mark,
                                                              const GameWorldEngine& engine);

  // `fresh` (newest first) ahead of the inbox, within the cap.
  static std::vector<InboxItem> ahead(std::vector<InboxItem> fresh, const std::vector<InboxItem>& inbox);
};

}  // namespace tilora::app
