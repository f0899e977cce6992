// The online modes' window-test records; see online_mode_scenes.hpp.
#include "tests/app/qml/online_mode_scenes.hpp"

namespace tilora::app::testing {
namespace {

// The text "room" is the same for every seat, whichever room it goes into; a seat belongs to a
// room here just by being in that room's list.
MatchmakingParticipant seat(const std::string& player, const std::string& name, const std::string& color,
                            std::int64_t team, std::int64_t index) {
  return MatchmakingParticipant(std::nullopt, "room", player, name, color, team, index, 0, 0, false, true, 0, 0,
                                false);
}

// Always a waiting room. The host is given apart from the seats and is not checked against them,
// so a room can name a host who holds no seat. The fixed Date(0) keeps the record independent of
// the test's clock.
MatchmakingMatchRecord room(const std::string& id, MatchmakingFormat format, MatchmakingRegionPreference region,
                            const std::string& host, std::vector<MatchmakingParticipant> seats) {
  return MatchmakingMatchRecord(id, format, region, MatchmakingStatus::waiting, std::nullopt, host, std::nullopt,
                                std::nullopt, std::nullopt, 0, std::nullopt, std::nullopt, std::nullopt, Date(0),
                                std::nullopt, std::nullopt, std::move(seats));
}

// The third count is derived from the tiles, 48 giving 144. The era id is fixed, so rows used for
// the archived era carry it too.
SeasonalEraStanding standing(const std::string& player, const std::string& name, const std::string& color,
                             std::int64_t tiles, std::int64_t landmarks, std::int64_t score) {
  return SeasonalEraStanding(std::nullopt, "era-1-sunlit-surge", player, name, color, tiles, tiles * 3, landmarks, 2,
                             9, score, Date(0));
}

}  // namespace

// Fills either the open rooms or the active room, never both; any other name, the empty one
// included, gives an empty scene.
LobbyScene lobbyScene(const std::string& name, const std::string& me) {
  using F = MatchmakingFormat;
  using R = MatchmakingRegionPreference;
  LobbyScene scene;
  if (name == "rooms") {
    // The third room's host "p-gone" has no seat, so a screen cannot find the host's name among
    // the players.
    scene.openRooms = {
        room("r1", F::duel1v1, R::europe, "p-ava", {seat("p-ava", "Ava <b>the Bold</b>", "#F2994A", 0, 0)}),
        room("r2", F::team2v2, R::northAmerica, "p-bo",
             {seat("p-bo", "Bo", "#27AE60", 0, 0), seat("p-cy", "Cy", "#2D9CDB", 1, 1)}),
        room("r3", F::freeForAll, R::asiaPacific, "p-gone", {seat("p-di", "Di", "#BB6BD9", 0, 0)}),
    };
  } else if (name == "host") {
    // Two of the four places of a 2v2 are taken, one on each team.
    scene.activeRoom = room("mine", F::team2v2, R::europe, me,
                            {seat(me, "You", "#00E5FF", 0, 0), seat("p-bo", "Bo <i>x</i>", "#27AE60", 1, 2)});
  } else if (name == "guest") {
    scene.activeRoom = room("theirs", F::duel1v1, R::southAmerica, "p-ava",
                            {seat("p-ava", "Ava", "#F2994A", 0, 0), seat(me, "You", "#00E5FF", 1, 1)});
  }
  return scene;
}

// Any name but "victory" and "defeat" leaves the outcome empty, which is how a running match is
// told from a decided one.
OnlineMatchmakingSession matchScene(const std::string& name, const std::string& me) {
  std::optional<MatchmakingOutcome> outcome;
  if (name == "victory") outcome = MatchmakingOutcome::victory("Every rival Home Base fell to your team.", 14, 412);
  if (name == "defeat") outcome = MatchmakingOutcome::defeat("All allied Home Bases fell to rival forces.", 9, 37);
  return OnlineMatchmakingSession("m1", MatchmakingFormat::team2v2, MatchmakingRegionPreference::europe, me, 0, 5, 91,
                                  30, 6, {}, std::move(outcome), false);
}

EraScene eraHubScene(const std::string& me, Date now) {
  EraScene scene;
  SeasonalEraDefinition live = SeasonalEraDefinition::defaultSeasonOne(now);
  SeasonalEraDefinition archived = SeasonalEraDefinition::defaultFoundersArchive(now);
  // Set before `archived` is copied into the scene's list below; a later change would not reach
  // that copy.
  archived.finalStandingsSnapshot = {standing("p-ava", "Ava", "#F2994A", 40, 3, 1880),
                                     standing("p-bo", "Bo", "#27AE60", 35, 2, 1620),
                                     standing(me, "You", "#00E5FF", 30, 1, 1400),
                                     standing("p-cy", "Cy", "#2D9CDB", 20, 1, 900)};
  scene.eras = {live, archived};
  // The last row's colour is deliberately no colour value, so the screen has to cope with one it
  // cannot read.
  scene.standings = {standing("p-ava", "Ava <b>Bold</b>", "#F2994A", 48, 3, 2210),
                     standing("p-bo", "Bo", "#27AE60", 41, 2, 1975), standing(me, "You", "#00E5FF", 39, 2, 1810),
                     standing("p-cy", "Cy", "not-a-colour", 22, 0, 960)};
  // Agrees with the archived standings above, where the local player is third with 1400. Changing
  // that row means changing the rank, score and tier here.
  scene.awards = {SeasonalEraAward(std::nullopt, archived.id, archived.seasonNumber, archived.title, me, "You", 3, 1400,
                                   SeasonalEraAwardTier::top3, std::nullopt, std::nullopt, now)};
  return scene;
}

// Uses the same season definition as the hub's live era, so both match when given the same `now`.
SeasonalEraSession eraRunScene(Date now) {
  return SeasonalEraSession(SeasonalEraDefinition::defaultSeasonOne(now), 4, 1, {}, 620, 3, true);
}

}  // namespace tilora::app::testing
