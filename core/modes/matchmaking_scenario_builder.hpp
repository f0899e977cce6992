#pragma once
// Turns a matchmaking room into a playable match: fills the empty seats with
// computer players, lays out the island arena, places every Home Base and
// returns the world with the session that judges it. Stateless; only the
// opening event's id and the timestamps come from outside the arguments.
#include <map>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/base/random.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/ai_faction.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/matchmaking_session.hpp"

namespace tilora {

struct MatchmakingScenario {
  GameWorldSnapshot snapshot;
  OnlineMatchmakingSession session;
  std::map<std::string, AIFaction> aiFactions;
};

namespace MatchmakingScenarioBuilder {

// The given seats sorted by seat index (stable) and re-seated from 0, then
// computer seats up to the format's seat count. Seats beyond the format's
// count are dropped: they would have no spawn of their own.
std::vector<MatchmakingParticipant> filledParticipantsWithAI(const std::string& matchID, MatchmakingFormat format,
                                                             const std::vector<MatchmakingParticipant>& existing);

// The local name and colour are used only when no seats are given.
MatchmakingScenario buildMatchSnapshot(const std::string& matchID, MatchmakingFormat format,
                                       MatchmakingRegionPreference region, const std::string& localRemotePlayerID,
                                       const std::string& localDisplayName, const std::string& localColorHex,
                                       const std::vector<MatchmakingParticipant>& participants,
                                       bool isSyncedToServer, const Clock& clock = systemClock(),
                                       RandomSource& random = systemRandom());

}  // namespace MatchmakingScenarioBuilder

}  // namespace tilora
