#pragma once
// The stored slots of a running online match and of a seasonal-era run: the
// mode session with everything needed to put it back on the engine (the
// arena world, the computer factions, the map layer and the selected hex)
// and when it was saved. One JSON document per slot, each key the field's
// name; the selected hex is left out when there is none and every other key
// is required. Dates are the default coding (seconds since 2001).
#include <map>
#include <optional>
#include <string>

#include "core/base/date.hpp"
#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/map_layer_mode.hpp"
#include "core/modes/matchmaking_session.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app {

template <class Session>
struct SavedOnlineModeSlot {
  Session session;
  GameWorldSnapshot snapshot;
  std::map<std::string, AIFaction> aiFactions;
  MapLayerMode mapLayerMode;
  std::optional<HexCoordinate> selectedCoordinate;
  Date savedAt;

  Json toJson() const;
  // Throws JsonDecodingError on a missing required key or a wrong type.
  static SavedOnlineModeSlot fromJson(const Json& j);
};

using SavedOnlineMatchmakingSlot = SavedOnlineModeSlot<OnlineMatchmakingSession>;
using SavedSeasonalEraSlot = SavedOnlineModeSlot<SeasonalEraSession>;

enum class OnlineSlotState { absent, unreadable, readable };

template <class Session>
struct OnlineSlotRead {
  OnlineSlotState state = OnlineSlotState::absent;
  std::optional<SavedOnlineModeSlot<Session>> slot;
  // Why an unreadable slot does not read.
  std::string problem;
};

namespace online_slots {

inline constexpr const char* matchmakingKey = "tilora.onlineMatchmaking.activeSlot.v1";
inline constexpr const char* seasonalEraKey = "tilora.seasonalEra.activeSlot.v1";
// Where the bytes of an unreadable slot are moved before a new save takes
// the key, so a slot that stops reading is never lost without a trace.
std::string unreadableCopyKey(const char* key);

// The stored bytes are the JSON text, kept as a data value.
std::string encode(const SavedOnlineMatchmakingSlot& slot);
std::string encode(const SavedSeasonalEraSlot& slot);
OnlineSlotRead<OnlineMatchmakingSession> readMatchmaking(const PreferenceStore& from);
OnlineSlotRead<SeasonalEraSession> readSeasonalEra(const PreferenceStore& from);

}  // namespace online_slots

}  // namespace tilora::app
