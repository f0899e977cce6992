#pragma once
// Who counts as online and how the players dashboard lists them: read-only
// questions about the engine's players, asked by the heartbeat, the pull and
// the region dashboard.
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

inline constexpr double presenceOnlineWindowSeconds = 180;
inline constexpr double presenceHeartbeatSeconds = 60;
// A players pull younger than this is the reference time of the online count.
inline constexpr double presencePullReferenceSeconds = 5;

// The local player always; others seen within the window (a time in the
// future counts as online).
bool isPlayerOnline(const PlayerState& player, Date now);

// Human players other than the local one, seen within the window before
// `reference`.
int otherPlayersSeenWithin(const GameWorldEngine& engine, Date reference);

// The local player plus the others seen within the window, measured against
// the last players pull while it is fresh.
int onlinePlayersCount(const GameWorldEngine& engine, Date lastPlayerPull, Date now);

// Players that count for the pull's presence bump: human, no raider, seen
// within the window before `now`, the local player included.
int presentPlayersCount(const GameWorldEngine& engine, Date now);

// Human players, the local one first, the others by name ignoring case.
std::vector<PlayerState> dashboardPlayers(const GameWorldEngine& engine);

// Whether the dashboard may fly to that player's base.
bool canJumpToBase(const PlayerState& player, const GameWorldEngine& engine, bool isPlacingHomeBase);

}  // namespace tilora::app
