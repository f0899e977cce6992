/*
 * Checks how the world shard, raider camp and raider patrol rows are read from JSON and written
 * back. Each row goes through fromJson, has its fields checked, and is then compared through
 * toJson and a second fromJson, so that both directions have to agree. Empty optional columns are
 * left out on writing, and a missing required column or a value of the wrong type raises
 * JsonDecodingError. The failure tests change one column of a valid text at a time.
 */
#include "core/backend/supabase_world_rows.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tilora {
namespace {

// ---- World shard -------------------------------------------------------------

TEST(SupabaseWorldShardRowTest, DecodesWithDefaultTurnAndOptionalTime) {
  const auto row = SupabaseWorldShardRow::fromJson(json::parse(R"({"shard_id": "shard:2:-1"})"));
  // An absent current_turn reads as 1, and toJson then writes that 1 out, so the written object
  // has a column the input lacked.
  EXPECT_EQ(row, SupabaseWorldShardRow("shard:2:-1", 1, std::nullopt));
  EXPECT_EQ(row.toJson(), json::parse(R"({"shard_id": "shard:2:-1", "current_turn": 1})"));

  const auto timed = SupabaseWorldShardRow::fromJson(
      json::parse(R"({"shard_id": "s", "current_turn": 0, "last_turn_at": "2024-03-05T19:37:09+05:30"})"));
  // A stored 0 is kept; the default of 1 applies to an absent column, not to a low value.
  EXPECT_EQ(timed.currentTurn(), 0);
  // 19:37:09 at +05:30 is 14:07:09 UTC. The offset itself is not kept, so the time is written back
  // in UTC with a Z.
  EXPECT_EQ(timed.lastTurnAt(), Date::fromUnixTime(1709647629));
  EXPECT_EQ(timed.toJson()["last_turn_at"], "2024-03-05T14:07:09Z");
  EXPECT_EQ(SupabaseWorldShardRow::fromJson(timed.toJson()), timed);
}

TEST(SupabaseWorldShardRowTest, FailsOnMissingOrMistypedColumns) {
  // Nothing is converted to fit: a camel-case key does not count as shard_id, "3" and 2.5 are no
  // turn numbers, and a Unix number is no timestamp.
  for (const char* text : {R"({"current_turn": 3})", R"({"shardId": "s"})", R"({"shard_id": null})",
                           R"({"shard_id": "s", "current_turn": "3"})", R"({"shard_id": "s", "current_turn": 2.5})",
                           R"({"shard_id": "s", "last_turn_at": 1709647629})"}) {
    EXPECT_THROW(SupabaseWorldShardRow::fromJson(json::parse(text)), JsonDecodingError) << text;
  }
}

TEST(SupabaseWorldShardRowTest, TheTurnTimeTakesPartInEquality) {
  // Date(0) is a real instant, so it must differ from having no time at all.
  EXPECT_FALSE(SupabaseWorldShardRow("s", 4, std::nullopt) == SupabaseWorldShardRow("s", 4, Date(0)));
  EXPECT_EQ(SupabaseWorldShardRow("s", 4, Date(7)), SupabaseWorldShardRow("s", 4, Date(7)));
}

// ---- Raider camp -------------------------------------------------------------

constexpr const char* campJson = R"({"id": "3f2504e0-4f89-41d3-9a0c-0305e82c3301", "shard_id": "shard:0:0",
    "coord_id": "4:-2", "q": 4, "r": -2, "strength_lr": 0, "aggro_target_player_id": null, "spawned_at_tick": 3,
    "last_raid_tick": -1, "is_active": true})";

TEST(SupabaseRaiderCampRowTest, DecodesAndWritesUpperCaseIdsWithoutEmptyTargets) {
  const auto camp = SupabaseRaiderCampRow::fromJson(json::parse(campJson));
  // The id was lower case in the input; it is parsed as a UUID and comes out in upper case.
  EXPECT_EQ(camp.id().uuidString(), "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
  EXPECT_EQ(camp.aggroTargetPlayerId(), std::nullopt);
  EXPECT_EQ(camp.strengthLr(), 0);
  EXPECT_EQ(camp.lastRaidTick(), -1);
  EXPECT_TRUE(camp.isActive());
  const Json j = camp.toJson();
  // The null aggro_target_player_id is gone from the output rather than written as null, yet
  // reading that output gives an equal row.
  EXPECT_EQ(j, json::parse(R"({"id": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "shard_id": "shard:0:0",
      "coord_id": "4:-2", "q": 4, "r": -2, "strength_lr": 0, "spawned_at_tick": 3, "last_raid_tick": -1,
      "is_active": true})"));
  EXPECT_EQ(SupabaseRaiderCampRow::fromJson(j), camp);

  Json aimed = json::parse(campJson);
  aimed["aggro_target_player_id"] = "p1";
  EXPECT_EQ(SupabaseRaiderCampRow::fromJson(aimed).toJson()["aggro_target_player_id"], "p1");
}

TEST(SupabaseRaiderCampRowTest, FailsOnMissingOrMistypedColumns) {
  // The optional aggro_target_player_id is not in this list, since a camp may lack a target.
  for (const char* missing :
       {"id", "shard_id", "coord_id", "q", "r", "strength_lr", "spawned_at_tick", "last_raid_tick", "is_active"}) {
    // A fresh copy on each pass keeps exactly one column missing, so the failure can be laid to
    // that column.
    Json j = json::parse(campJson);
    j.erase(missing);
    EXPECT_THROW(SupabaseRaiderCampRow::fromJson(j), JsonDecodingError) << missing;
  }
  // 1 does not stand in for true, nor "4" for 4, and an optional column still has to hold the
  // right type when it is filled.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"is_active", 1}, {"id", "camp-1"}, {"aggro_target_player_id", 5}, {"q", "4"}}) {
    Json j = json::parse(campJson);
    j[key] = value;
    EXPECT_THROW(SupabaseRaiderCampRow::fromJson(j), JsonDecodingError) << key;
  }
}

// ---- Raider patrol -----------------------------------------------------------

constexpr const char* patrolJson = R"({"id": "00000000-0000-4000-8000-0000000000aa",
    "camp_id": "3f2504e0-4f89-41d3-9a0c-0305e82c3301", "shard_id": "shard:0:0", "q": 1, "r": 1,
    "target_q": 3, "strength_lr": 2})";

TEST(SupabaseRaiderPatrolRowTest, ReadsEachTargetColumnOnItsOwn) {
  const auto patrol = SupabaseRaiderPatrolRow::fromJson(json::parse(patrolJson));
  // The text has target_q but no target_r. The half target is kept as it is: neither column is
  // filled in or dropped because of the other.
  EXPECT_EQ(patrol.targetQ(), 3);
  EXPECT_EQ(patrol.targetR(), std::nullopt);
  EXPECT_EQ(patrol.targetPlayerId(), std::nullopt);
  EXPECT_EQ(patrol.campId().uuidString(), "3F2504E0-4F89-41D3-9A0C-0305E82C3301");
  const Json j = patrol.toJson();
  EXPECT_EQ(j["id"], "00000000-0000-4000-8000-0000000000AA");
  EXPECT_EQ(j["target_q"], 3);
  EXPECT_FALSE(j.contains("target_r"));
  EXPECT_FALSE(j.contains("target_player_id"));
  EXPECT_EQ(SupabaseRaiderPatrolRow::fromJson(j), patrol);
}

TEST(SupabaseRaiderPatrolRowTest, FailsOnMissingOrMistypedColumns) {
  for (const char* missing : {"id", "camp_id", "shard_id", "q", "r", "strength_lr"}) {
    Json j = json::parse(patrolJson);
    j.erase(missing);
    EXPECT_THROW(SupabaseRaiderPatrolRow::fromJson(j), JsonDecodingError) << missing;
  }
  // A required column set to null fails just like a missing one, as strength_lr shows; target_r
  // may be absent but may not be a fraction.
  for (const auto& [key, value] : std::vector<std::pair<const char*, Json>>{
           {"camp_id", "camp"}, {"target_r", 0.5}, {"target_player_id", true}, {"strength_lr", nullptr}}) {
    Json j = json::parse(patrolJson);
    j[key] = value;
    EXPECT_THROW(SupabaseRaiderPatrolRow::fromJson(j), JsonDecodingError) << key;
  }
}

}  // namespace
}  // namespace tilora
