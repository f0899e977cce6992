#include "core/backend/supabase_matchmaking_rows.hpp"

#include <gtest/gtest.h>

#include "core/base/postgres_timestamp.hpp"

namespace tilora {
namespace {

// The format, region, status and turn all differ from the fallbacks expected below, so a fallback
// shows as a change. The creation time uses the Postgres form, with a space and a short offset.
Json roomJson() {
  return Json{{"id", "r1"},           {"format", "2v2"},         {"region", "europe"},  {"status", "active"},
              {"shard_id", "match:r1"}, {"host_player_id", "host"}, {"max_players", 4},   {"arena_radius", 5},
              {"turn_limit", 30},      {"current_turn", 7},         {"created_at", "2026-01-02 03:04:05.5+00"}};
}

Json seatJson(const std::string& player, std::int64_t seat) {
  return Json{{"id", "r1:" + player}, {"match_id", "r1"}, {"player_id", player}, {"display_name", player},
              {"color_hex", "#10B981"}, {"team_index", 0}, {"seat_index", seat}, {"spawn_q", -3},
              {"spawn_r", 1}, {"is_ai", false}, {"is_ready", true}, {"tiles_controlled", 1},
              {"lr_score", 14}, {"eliminated", false}};
}

TEST(MatchmakingMatchRowTest, DecodesStrictlyAndMapsTexts) {
  const auto room = MatchmakingMatchRow::fromJson(roomJson()).toDomain({});
  EXPECT_EQ(room.format, MatchmakingFormat::team2v2);
  EXPECT_EQ(room.region, MatchmakingRegionPreference::europe);
  EXPECT_EQ(room.status, MatchmakingStatus::active);
  EXPECT_EQ(room.currentTurn, 7);
  EXPECT_EQ(room.createdAt, *PostgresDateFormatterBox::shared().parse("2026-01-02T03:04:05.5Z"));
  EXPECT_TRUE(room.participants.empty());

  struct Case {
    const char* key;
    Json value;
  };
  // One field differs per case and the other three must keep their values. An unknown format such
  // as "3v3" becomes duel1v1, and a turn of 0 becomes 1.
  for (const Case& c : {Case{"format", "FFA"}, Case{"format", "3v3"}, Case{"region", ""},
                        Case{"region", "northamerica"}, Case{"status", "started"}, Case{"current_turn", 0}}) {
    Json j = roomJson();
    j[c.key] = c.value;
    const auto r = MatchmakingMatchRow::fromJson(j).toDomain({});
    EXPECT_EQ(r.format, std::string(c.key) == "format" ? MatchmakingFormat::duel1v1 : MatchmakingFormat::team2v2);
    EXPECT_EQ(r.region, std::string(c.key) == "region" ? MatchmakingRegionPreference::automatic
                                                       : MatchmakingRegionPreference::europe);
    EXPECT_EQ(r.status, std::string(c.key) == "status" ? MatchmakingStatus::waiting : MatchmakingStatus::active);
    EXPECT_EQ(r.currentTurn, std::string(c.key) == "current_turn" ? 1 : 7);
  }

  // Null in an optional column reads as unset, and the added snapshot and update time do not make
  // decoding fail.
  Json extra = roomJson();
  extra["winner_team"] = nullptr;
  extra["started_at"] = nullptr;
  extra["state_snapshot"] = Json{{"tiles", Json::array()}};
  extra["updated_at"] = "2026-01-02T03:04:05Z";
  const auto tolerant = MatchmakingMatchRow::fromJson(extra).toDomain({});
  EXPECT_FALSE(tolerant.winnerTeam);
  EXPECT_FALSE(tolerant.startedAt);

  for (const auto& change : std::vector<std::pair<std::string, Json>>{
           {"created_at", nullptr}, {"max_players", "4"}, {"current_turn", 2.5}, {"created_at", "2026-13-01"}}) {
    Json j = roomJson();
    j[change.first] = change.second;
    EXPECT_THROW(MatchmakingMatchRow::fromJson(j), JsonDecodingError) << change.first;
  }
  // The camelCase spelling does not stand in for the snake_case column.
  Json camel = roomJson();
  camel.erase("shard_id");
  camel["shardId"] = "match:r1";
  EXPECT_THROW(MatchmakingMatchRow::fromJson(camel), JsonDecodingError);
}

TEST(MatchmakingMatchRowTest, SeatsAreSortedStably) {
  std::vector<MatchmakingParticipant> seats;
  // Both b1 and b2 sit at index 1, so keeping them in the given order needs a stable sort.
  for (const auto& [player, seat] : std::vector<std::pair<std::string, int>>{{"c", 2}, {"a", 0}, {"b1", 1}, {"b2", 1}}) {
    seats.push_back(MatchmakingParticipantRow::fromJson(seatJson(player, seat)).toDomain());
  }
  const auto room = MatchmakingMatchRow::fromJson(roomJson()).toDomain(seats);
  std::vector<std::string> order;
  for (const auto& s : room.participants) order.push_back(s.playerID);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b1", "b2", "c"}));
}

TEST(MatchmakingParticipantRowTest, CopiesFieldForField) {
  // Neighbouring numbers differ, such as spawn 2 and -2 or 9 tiles and a score of 77, so swapping
  // two of them breaks the round trip.
  const MatchmakingParticipant seat("r1:p", "r1", "p", "P", "#FFFFFF", 1, 3, 2, -2, true, false, 9, 77, true);
  const auto row = MatchmakingParticipantRow::from(seat);
  const Json written = row.toJson();
  EXPECT_EQ(written.size(), 14u);
  EXPECT_EQ(written.at("is_ai"), true);
  EXPECT_EQ(written.at("spawn_r"), -2);
  EXPECT_EQ(MatchmakingParticipantRow::fromJson(written).toDomain(), seat);
  Json numeric = written;
  numeric["is_ai"] = 1;
  EXPECT_THROW(MatchmakingParticipantRow::fromJson(numeric), JsonDecodingError);
  // A seat has no default for an absent score.
  Json missing = written;
  missing.erase("lr_score");
  EXPECT_THROW(MatchmakingParticipantRow::fromJson(missing), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
