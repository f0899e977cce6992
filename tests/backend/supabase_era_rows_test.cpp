#include "core/backend/supabase_era_rows.hpp"

#include <gtest/gtest.h>

#include "core/base/postgres_timestamp.hpp"

namespace tilora {
namespace {

// Holds the seven columns an era can't be read without; a later test nulls each in turn. The two
// times are spelled differently, one with a space and "+00", the other with "T" and "Z", so both
// spellings are read whenever this row is.
Json eraJson() {
  return Json{{"id", "era-7"},         {"season_number", 7},        {"title", "Era 7"},
              {"theme_summary", "x"}, {"status", "active"},         {"starts_at", "2026-01-01 00:00:00+00"},
              {"ends_at", "2026-01-15T00:00:00Z"}};
}

// Keys are camel case here because a standing lives inside a JSON column, unlike the snake-case
// columns around it.
Json frozenStanding() {
  return Json{{"id", "era-7:p"},      {"eraID", "era-7"},  {"playerID", "p"},     {"displayName", "P"},
              {"colorHex", "#FFFFFF"}, {"tilesControlled", 3}, {"totalLR", 9},   {"landmarksHeld", 1},
              {"raidersCleared", 0},  {"turnsPlayed", 4},  {"eraScore", 5},       {"updatedAt", "2026-01-02T00:00:00Z"}};
}

// The text must parse: the result is dereferenced unchecked, and an empty optional there would be
// undefined behaviour.
Date at(const char* text) { return *PostgresDateFormatterBox::shared().parse(text); }

TEST(SeasonalEraRowTest, RequiredColumnsAloneGiveTheDefaults) {
  const auto era = SeasonalEraRow::fromJson(eraJson()).toDomain();
  EXPECT_EQ(era.id, "era-7");
  EXPECT_EQ(era.seasonNumber, 7);
  EXPECT_EQ(era.status, SeasonalEraStatus::active);
  EXPECT_EQ(era.startsAt, at("2026-01-01T00:00:00Z"));
  EXPECT_TRUE(era.twists.empty());
  EXPECT_EQ(era.modifiers, SeasonalRuleModifiers::standard());
  EXPECT_EQ(era.arenaSeed, 101);
  EXPECT_FALSE(era.snapshotFinalizedAt);
  EXPECT_TRUE(era.finalStandingsSnapshot.empty());

  Json j = eraJson();
  // An empty object and a null count as nothing sent, so the standard modifiers and seed 101 come
  // back just as when the columns are missing.
  j["rule_modifiers"] = Json::object();
  j["arena_seed"] = nullptr;
  EXPECT_EQ(SeasonalEraRow::fromJson(j).toDomain().modifiers, SeasonalRuleModifiers::standard());
  EXPECT_EQ(SeasonalEraRow::fromJson(j).toDomain().arenaSeed, 101);
  // Zero is a real seed and must not be mistaken for a missing one. The modifiers show that a sent
  // value may be adjusted: a bonus of 2 is kept, while a reserve of 1 comes out as 3.
  j["arena_seed"] = 0;
  j["rule_modifiers"] = Json{{"unitCapBonus", 2}, {"startingReserveLR", 1}};
  const auto seeded = SeasonalEraRow::fromJson(j).toDomain();
  EXPECT_EQ(seeded.arenaSeed, 0);
  EXPECT_EQ(seeded.modifiers.unitCapBonus, 2);
  EXPECT_EQ(seeded.modifiers.startingReserveLR, 3);
}

TEST(SeasonalEraRowTest, StatusAndTwistTexts) {
  struct Case {
    const char* text;
    SeasonalEraStatus status;
  };
  // Matching is case sensitive and active is the fallback, so "Completed" gives active although
  // "completed" is known.
  for (const Case& c : {Case{"upcoming", SeasonalEraStatus::upcoming}, Case{"completed", SeasonalEraStatus::completed},
                        Case{"Active", SeasonalEraStatus::active}, Case{"", SeasonalEraStatus::active},
                        Case{"Completed", SeasonalEraStatus::active}}) {
    Json j = eraJson();
    j["status"] = c.text;
    EXPECT_EQ(SeasonalEraRow::fromJson(j).toDomain().status, c.status) << c.text;
  }
  Json j = eraJson();
  // Four texts go in and two twists come out: the unmatched ones are dropped, and the repeated one
  // is kept twice rather than merged.
  j["rule_twists"] = Json::array({"landmarkFortune", "tidalWave", "landmarkFortune", "LrSurge"});
  EXPECT_EQ(SeasonalEraRow::fromJson(j).toDomain().twists,
            (std::vector<SeasonalRuleTwistKind>{SeasonalRuleTwistKind::landmarkFortune,
                                                SeasonalRuleTwistKind::landmarkFortune}));
  // A NULL element of the text[] column names no twist.
  j["rule_twists"] = Json::array({nullptr, "landmarkFortune", nullptr});
  EXPECT_EQ(SeasonalEraRow::fromJson(j).toDomain().twists,
            std::vector<SeasonalRuleTwistKind>{SeasonalRuleTwistKind::landmarkFortune});
  // A number is a wrong type, not an unknown name, so it fails the era instead of being skipped.
  j["rule_twists"] = Json::array({"landmarkFortune", 4});
  EXPECT_THROW(SeasonalEraRow::fromJson(j), JsonDecodingError);
}

TEST(SeasonalEraRowTest, FrozenStandingsReadPostgresTimesAndFailAsAWhole) {
  Json j = eraJson();
  // No zone is given, and the time is read as UTC with its half second kept.
  j["snapshot_finalized_at"] = "2026-01-15 00:00:00.5";
  j["final_standings_snapshot"] = Json::array({frozenStanding()});
  const auto era = SeasonalEraRow::fromJson(j).toDomain();
  EXPECT_EQ(era.snapshotFinalizedAt, at("2026-01-15T00:00:00.5Z"));
  ASSERT_EQ(era.finalStandingsSnapshot.size(), 1u);
  EXPECT_EQ(era.finalStandingsSnapshot[0].updatedAt, at("2026-01-02T00:00:00Z"));
  EXPECT_EQ(era.finalStandingsSnapshot[0].eraScore, 5) << "not recomputed";

  // A named copy is needed because items() refers to the object it is called on, which must
  // outlive the loop.
  const Json standing = frozenStanding();
  // Each pass removes one key from the single standing. The whole era has to throw: a frozen
  // ranking with an entry silently dropped would show wrong results.
  for (const auto& [key, value] : standing.items()) {
    Json broken = j;
    broken["final_standings_snapshot"][0].erase(key);
    EXPECT_THROW(SeasonalEraRow::fromJson(broken), JsonDecodingError) << key;
  }
  // Null is as bad as absent for these columns; no default stands in for them.
  for (const char* key : {"id", "season_number", "title", "theme_summary", "status", "starts_at", "ends_at"}) {
    Json broken = eraJson();
    broken[key] = nullptr;
    EXPECT_THROW(SeasonalEraRow::fromJson(broken), JsonDecodingError) << key;
  }
  // The season number has no camel-case twin, so the renamed key leaves the required column
  // missing.
  Json camel = eraJson();
  camel.erase("season_number");
  camel["seasonNumber"] = 7;
  EXPECT_THROW(SeasonalEraRow::fromJson(camel), JsonDecodingError);
  Json badModifiers = eraJson();
  badModifiers["rule_modifiers"] = Json{{"unitCapBonus", "two"}};
  EXPECT_THROW(SeasonalEraRow::fromJson(badModifiers), JsonDecodingError);
}

// A known tier text wins over the rank: "participant" with rank 1 stays participant. Otherwise the
// rank decides, so "mystery" gives top10 at rank 7 and participant at rank 0, and "TOP3", whose
// case doesn't match, gives champion at rank 1.
TEST(SeasonalEraAwardRowTest, TierFromTextOrRank) {
  struct Case {
    const char* tier;
    std::int64_t rank;
    SeasonalEraAwardTier expected;
  };
  for (const Case& c : {Case{"mystery", 7, SeasonalEraAwardTier::top10}, Case{"mystery", 0, SeasonalEraAwardTier::participant},
                        Case{"TOP3", 1, SeasonalEraAwardTier::champion},
                        Case{"participant", 1, SeasonalEraAwardTier::participant}}) {
    const Json j = {{"id", "a"},          {"era_id", "e"},          {"season_number", 1}, {"era_title", "T"},
                    {"player_id", "p"},   {"display_name", "P"},    {"final_rank", c.rank}, {"final_score", 10},
                    {"award_tier", c.tier}, {"award_title", "Custom"}, {"badge_symbol", "star"},
                    {"awarded_at", "2026-01-01T00:00:00Z"}};
    const auto award = SeasonalEraAwardRow::fromJson(j).toDomain();
    EXPECT_EQ(award.tier, c.expected) << c.tier << " " << c.rank;
    EXPECT_EQ(award.awardTitle, "Custom");
    EXPECT_EQ(award.badgeSymbol, "star");
  }
}

TEST(SeasonalEraSnapshotOnlyRowTest, NullGivesNoSnapshot) {
  EXPECT_FALSE(SeasonalEraSnapshotOnlyRow::fromJson(Json{{"world_snapshot", nullptr}}).worldSnapshot);
  EXPECT_FALSE(SeasonalEraSnapshotOnlyRow::fromJson(Json::object()).worldSnapshot);
  GameWorldSnapshot world;
  // A turn other than the default makes the comparison below fail if a fresh world were returned
  // instead of the decoded one.
  world.currentTurn = 12;
  Json sent;
  {
    // The coding applies until the block ends, so this copy carries ISO 8601 text dates, while the
    // toJson call after the block writes number dates again.
    const json::ScopedDateCoding iso(JsonDateCoding::iso8601);
    sent = world.toJson();
  }
  EXPECT_EQ(SeasonalEraSnapshotOnlyRow::fromJson(Json{{"world_snapshot", sent}}).worldSnapshot, world);
  // A world written with the stores' number dates is not what the table holds.
  EXPECT_THROW(SeasonalEraSnapshotOnlyRow::fromJson(Json{{"world_snapshot", world.toJson()}}), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
