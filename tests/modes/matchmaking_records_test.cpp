/*
 * Checks the formats, seats and room records of matchmaking against fixed values. Records are made
 * through their constructors, written to JSON and read back. The two ways in differ: a constructor
 * fills gaps from the format and raises a low turn number, while reading JSON keeps the stored
 * numbers and rejects a missing required key.
 */
#include "core/modes/matchmaking_records.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// With no id given, the constructor joins room id and player id with a colon. The spawn stays at
// (-3, 1) whatever the seat index, because the constructor takes coordinates as given and does not
// look them up.
MatchmakingParticipant seat(std::string playerID, std::string name, std::int64_t seatIndex = 0) {
  return MatchmakingParticipant(std::nullopt, "room-1", std::move(playerID), std::move(name), "#10B981", 0, seatIndex,
                                -3, 1, false, true, 1, 14, false);
}

TEST(MatchmakingFormatTest, RawValuesAreExactAndCaseSensitive) {
  EXPECT_EQ(enumFromRawValue<MatchmakingFormat>("ffa"), MatchmakingFormat::freeForAll);
  // Lookup compares the exact stored text. "FFA" is the label shown to players, so it must not be
  // accepted as a raw value.
  EXPECT_EQ(enumFromRawValue<MatchmakingFormat>("FFA"), std::nullopt);
  EXPECT_EQ(enumFromRawValue<MatchmakingFormat>("2v2"), MatchmakingFormat::team2v2);
  EXPECT_EQ(shortLabel(MatchmakingFormat::freeForAll), "FFA");
  EXPECT_EQ(id(MatchmakingFormat::duel1v1), "1v1");
  EXPECT_EQ(allCases<MatchmakingFormat>(),
            (std::vector<MatchmakingFormat>{MatchmakingFormat::duel1v1, MatchmakingFormat::team2v2,
                                            MatchmakingFormat::freeForAll}));
  EXPECT_EQ(enumFromRawValue<MatchmakingStatus>("cancelled"), MatchmakingStatus::cancelled);
  EXPECT_EQ(enumFromRawValue<MatchmakingStatus>("Waiting"), std::nullopt);
}

TEST(MatchmakingFormatTest, SeatsMapToTeamsAndSpawns) {
  struct Case {
    MatchmakingFormat format;
    std::int64_t seat;
    std::int64_t team;
  };
  // A duel folds seat 3 into team 1 but passes -1 through unchanged. In 2v2 the teams split
  // between seats 1 and 2, and in a free-for-all the seat number is the team number.
  for (const Case& c : {Case{MatchmakingFormat::duel1v1, 3, 1}, Case{MatchmakingFormat::duel1v1, -1, -1},
                        Case{MatchmakingFormat::team2v2, 1, 0}, Case{MatchmakingFormat::team2v2, 2, 1},
                        Case{MatchmakingFormat::freeForAll, 3, 3}}) {
    EXPECT_EQ(teamIndex(c.format, c.seat), c.team) << rawValue(c.format) << " seat " << c.seat;
  }
  EXPECT_EQ(spawnCoordinates(MatchmakingFormat::duel1v1), (std::vector<HexCoordinate>{{-3, 1}, {3, -1}}));
  EXPECT_EQ(spawnCoordinates(MatchmakingFormat::freeForAll)[1], HexCoordinate(3, -2));
  EXPECT_EQ(spawnCoordinates(MatchmakingFormat::team2v2)[1], HexCoordinate(-2, -2));
  // The subtitles' hex counts follow from the radius.
  for (const auto format : allCases<MatchmakingFormat>()) {
    EXPECT_EQ(static_cast<std::int64_t>(spawnCoordinates(format).size()), maxPlayers(format));
    // A hexagon of radius r holds 1 + 3r(r + 1) cells: 61 for radius 4, 91 for radius 5. Changing
    // a radius without its subtitle fails here.
    const auto hexes = static_cast<std::int64_t>(HexCoordinate(0, 0).hexesWithin(arenaRadius(format)).size());
    EXPECT_NE(std::string(subtitle(format)).find(std::to_string(hexes)), std::string::npos) << hexes;
  }
}

TEST(MatchmakingParticipantTest, DefaultIdAndEngineId) {
  const auto s = seat("remote-7", "Ada");
  EXPECT_EQ(s.id, "room-1:remote-7");
  EXPECT_EQ(s.spawnCoordinate(), HexCoordinate(-3, 1));
  // The argument is the remote id of whoever is playing on this device. The seat with that id gets
  // the engine's local id; another seat keeps its own.
  EXPECT_EQ(s.enginePlayerID("remote-7"), "player-local");
  EXPECT_EQ(s.enginePlayerID("remote-8"), "remote-7");
}

TEST(MatchmakingParticipantTest, JsonNeedsEveryKey) {
  const auto s = seat("remote-7", "Ada");
  const Json written = s.toJson();
  EXPECT_EQ(written.size(), 14u);
  EXPECT_EQ(MatchmakingParticipant::fromJson(written), s);
  for (const auto& [key, value] : written.items()) {
    // Each round starts from a full copy, so exactly one key is missing at a time. Erasing from
    // the object being iterated would also upset the loop.
    Json missing = written;
    missing.erase(key);
    EXPECT_THROW(MatchmakingParticipant::fromJson(missing), JsonDecodingError) << key;
  }
}

TEST(MatchmakingMatchRecordTest, ConstructorFillsFormatDefaultsAndClampsTheTurn) {
  for (const std::int64_t turn : {0, -3}) {
    const MatchmakingMatchRecord room("r9", MatchmakingFormat::team2v2, MatchmakingRegionPreference::europe,
                                      MatchmakingStatus::waiting, std::nullopt, "host", std::nullopt, std::nullopt,
                                      std::nullopt, turn, std::nullopt, std::nullopt, std::nullopt, Date(10),
                                      std::nullopt, std::nullopt, {});
    // The shard, seat count, radius and turn limit were passed as nullopt, so these values come
    // from the room id and the 2v2 format. Turns 0 and -3 are both raised to 1.
    EXPECT_EQ(room.shardID, "match:r9");
    EXPECT_EQ(room.maxPlayers, 4);
    EXPECT_EQ(room.arenaRadius, 5);
    EXPECT_EQ(room.turnLimit, 30);
    EXPECT_EQ(room.currentTurn, 1);
  }
}

TEST(MatchmakingMatchRecordTest, SeatsAndHost) {
  MatchmakingMatchRecord room("r1", MatchmakingFormat::duel1v1, MatchmakingRegionPreference::automatic,
                              MatchmakingStatus::waiting, "s", "host", std::nullopt, std::nullopt, std::nullopt, 1,
                              std::nullopt, std::nullopt, std::nullopt, Date(10), std::nullopt, std::nullopt,
                              {seat("guest", "Guest"), seat("host", "Hostess"), seat("host", "Second")});
  // Three seats in a two-seat room would give 2 - 3 = -1, so the count has to stop at 0.
  EXPECT_EQ(room.openSeats(), 0);
  // Two seats carry the host's id, and the first in list order supplies the name.
  EXPECT_EQ(room.hostDisplayName(), "Hostess");
  // Only the guest is left, so no seat matches the host id and the name falls back to "Commander".
  room.participants.erase(room.participants.begin() + 1, room.participants.end());
  EXPECT_EQ(room.openSeats(), 1);
  EXPECT_EQ(room.hostDisplayName(), "Commander");
}

TEST(MatchmakingMatchRecordTest, JsonKeepsStoredValuesAndOptionalKeys) {
  // Seat count 3, radius 4 and turn limit 12 differ from the free-for-all defaults of 4, 5 and 30,
  // so a reader that refilled them from the format would fail the round trip.
  MatchmakingMatchRecord room("r1", MatchmakingFormat::freeForAll, MatchmakingRegionPreference::asiaPacific,
                              MatchmakingStatus::completed, std::nullopt, "host", 3, 4, 12, 7, "host", 2,
                              "Domination", Date(100.5), Date(200), Date(300), {seat("host", "H")});
  const Json written = room.toJson();
  EXPECT_EQ(written.at("format"), "ffa");
  EXPECT_EQ(written.at("region"), "asiaPacific");
  EXPECT_EQ(MatchmakingMatchRecord::fromJson(written), room);

  Json bare = written;
  for (const char* key : {"winnerPlayerID", "winnerTeam", "winReason", "startedAt", "completedAt"}) bare.erase(key);
  // The constructor would turn this 0 into 1; reading must leave it at 0.
  bare["currentTurn"] = 0;
  const auto read = MatchmakingMatchRecord::fromJson(bare);
  EXPECT_EQ(read.currentTurn, 0);
  EXPECT_EQ(read.winnerTeam, std::nullopt);
  EXPECT_EQ(read.startedAt, std::nullopt);
  EXPECT_EQ(read.maxPlayers, 3);

  // The constructor can derive a shard from the room id, but stored JSON has to name it.
  Json noShard = written;
  noShard.erase("shardID");
  EXPECT_THROW(MatchmakingMatchRecord::fromJson(noShard), JsonDecodingError);
  Json badFormat = written;
  badFormat["format"] = "FFA";
  EXPECT_THROW(MatchmakingMatchRecord::fromJson(badFormat), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
