#pragma once
// The records the online modes' window test puts into the view model's
// stored fields where a server would have sent them: waiting rooms, a
// running or finished match, a season list with standings and awards, and
// an era run. Names carry markup on purpose: the screens show it as text.
#include <optional>
#include <string>
#include <vector>

#include "core/base/date.hpp"
#include "core/modes/matchmaking_records.hpp"
#include "core/modes/matchmaking_session.hpp"
#include "core/modes/seasonal_era_records.hpp"
#include "core/modes/seasonal_era_session.hpp"

namespace tilora::app::testing {

struct LobbyScene {
  std::optional<MatchmakingMatchRecord> activeRoom;
  std::vector<MatchmakingMatchRecord> openRooms;
};
// "rooms": three open rooms; "host": the local player's own 2v2 room;
// "guest": a full duel hosted by someone else.
LobbyScene lobbyScene(const std::string& name, const std::string& localPlayerID);

// "running" or "victory"/"defeat".
OnlineMatchmakingSession matchScene(const std::string& name, const std::string& localPlayerID);

struct EraScene {
  std::vector<SeasonalEraDefinition> eras;
  std::vector<SeasonalEraStanding> standings;
  std::vector<SeasonalEraAward> awards;
};
EraScene eraHubScene(const std::string& localPlayerID, Date now);
SeasonalEraSession eraRunScene(Date now);

}  // namespace tilora::app::testing
