#pragma once
// The stored inbox as the view model reads it at start-up (with the one-time
// removal of the turn summaries older versions filed), and the texts and
// demonstration items of the inbox's operations.
#include <vector>

#include "core/base/date.hpp"
#include "core/base/preference_store.hpp"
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

}  // namespace tilora::app
