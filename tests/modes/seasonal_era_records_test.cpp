/*
 * Pins the value types behind a seasonal era: the countdown label, the score formula, award tiers,
 * ranking, the two built-in eras and the JSON form. Standings go in with a score,
 * buildEndOfEraAwards sorts them, and the resulting rank picks tier, title and badge. Constructors
 * take std::nullopt for values they can derive and keep a value that is given. Dates are passed in
 * as arguments, so the expected labels and timestamps are exact.
 */
#include "core/modes/seasonal_era_records.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// Fixes the LR, landmark and raider counts at 0, so that score, tiles and name alone decide the
// order in the ranking tests. The explicit score is kept as given and need not match the formula.
SeasonalEraStanding standing(std::string player, std::string name, std::int64_t score, std::int64_t tiles) {
  return SeasonalEraStanding(std::nullopt, "era-x", std::move(player), std::move(name), "#F59E0B", tiles, 0, 0, 0, 3,
                             score, Date(5));
}

TEST(SeasonalEraDefinitionTest, RemainingTimeLabel) {
  auto era = SeasonalEraDefinition::defaultSeasonOne(Date(0));
  const Date end = era.endsAt;
  struct Case {
    double secondsLeft;
    const char* label;
  };
  // Below a day the label shows hours and minutes, with minutes rounded down but held at 1 or
  // more: 3'599 s gives 59m, while 7'200 s is 2h and 0m and reads "2h 1m left". From 86'400 s on,
  // days and hours are shown and minutes dropped, so 90'061.9 s reads "1d 1h left".
  for (const Case& c : {Case{0, "Ended"}, Case{-5, "Ended"}, Case{1'123'200, "13d 0h left"},
                        Case{86'400, "1d 0h left"}, Case{86'399, "23h 59m left"}, Case{7'200, "2h 1m left"},
                        Case{3'600, "1h 1m left"}, Case{3'660, "1h 1m left"}, Case{3'599, "59m left"},
                        Case{30, "1m left"}, Case{0.5, "1m left"}, Case{90'061.9, "1d 1h left"}}) {
    EXPECT_EQ(era.remainingTimeLabel(end.addingSeconds(-c.secondsLeft)), c.label) << c.secondsLeft;
  }
  // A completed status overrides the clock: a full day before the end the label is still "Ended".
  era.status = SeasonalEraStatus::completed;
  EXPECT_EQ(era.remainingTimeLabel(end.addingSeconds(-86'400)), "Ended");
  era.status = SeasonalEraStatus::active;
  // The int64 maximum divided by 86'400 is about 1.07e14 days, which begins with "1"; that first
  // digit is all the check looks at.
  EXPECT_EQ(era.remainingTimeLabel(Date(-1e300)).substr(0, 1), "1") << "a huge span saturates";
}

TEST(SeasonalEraStandingTest, ScoreAndDefaults) {
  EXPECT_EQ(SeasonalEraStanding::computeEraScore(0, 0, 0, 0), 0);
  // 1 × 15 − 100 × 2 is −185, and a negative total is held at 0.
  EXPECT_EQ(SeasonalEraStanding::computeEraScore(1, -100, 0, 0), 0);
  // The arguments are tiles, LR, landmarks and raiders cleared: 34 × 15 + 118 × 2 + 2 × 60 + 3 ×
  // 50 = 510 + 236 + 120 + 150 = 1016.
  EXPECT_EQ(SeasonalEraStanding::computeEraScore(34, 118, 2, 3), 1016);
  // The product 15 × max does not fit in int64, so the sum has to stop at the maximum instead of
  // wrapping.
  EXPECT_EQ(SeasonalEraStanding::computeEraScore(std::numeric_limits<std::int64_t>::max(), 1, 1, 1),
            std::numeric_limits<std::int64_t>::max());
  const SeasonalEraStanding s(std::nullopt, "E", "P", "N", "#000000", 2, 10, 1, 0, 4, std::nullopt, Date(1));
  EXPECT_EQ(s.id, "E:P");
  // The 4 passed after the raider count adds nothing to the derived score.
  EXPECT_EQ(s.eraScore, 30 + 60 + 20);
  const SeasonalEraStanding given(std::string("x"), "E", "P", "N", "#000000", 2, 10, 1, 0, 4, -7, Date(1));
  // A given score is stored untouched: it is neither recomputed to 110 nor raised to 0.
  EXPECT_EQ(given.eraScore, -7);
  EXPECT_EQ(SeasonalEraStanding::fromJson(given.toJson()), given);
  Json noDate = given.toJson();
  noDate.erase("updatedAt");
  EXPECT_THROW(SeasonalEraStanding::fromJson(noDate), JsonDecodingError);
}

TEST(SeasonalEraAwardTest, TiersAndDefaults) {
  struct Case {
    std::int64_t rank;
    SeasonalEraAwardTier tier;
  };
  // The boundaries are 1, 3 and 10. Ranks 0 and −1 are below the first place and must fall to
  // participant, so a plain "rank <= 3" test without a lower bound would fail here.
  for (const Case& c : {Case{1, SeasonalEraAwardTier::champion}, Case{3, SeasonalEraAwardTier::top3},
                        Case{4, SeasonalEraAwardTier::top10}, Case{10, SeasonalEraAwardTier::top10},
                        Case{11, SeasonalEraAwardTier::participant}, Case{0, SeasonalEraAwardTier::participant},
                        Case{-1, SeasonalEraAwardTier::participant}}) {
    EXPECT_EQ(awardTierForRank(c.rank), c.tier) << c.rank;
  }
  const SeasonalEraAward derived(std::nullopt, "E", 1, "T", "P", "N", 4, 100, std::nullopt, std::nullopt,
                                 std::nullopt, Date(2));
  EXPECT_EQ(derived.id, "E:award:P");
  EXPECT_EQ(derived.tier, SeasonalEraAwardTier::top10);
  EXPECT_EQ(derived.awardTitle, "Top 10 Pioneer");
  EXPECT_EQ(derived.badgeSymbol, "star.circle.fill");
  // The given tier contradicts rank 7 on purpose. The title must then follow the tier, "Era
  // Champion", and not the "Top 10 Pioneer" that the rank would yield.
  const SeasonalEraAward kept(std::nullopt, "E", 1, "T", "P", "N", 7, 100, SeasonalEraAwardTier::champion,
                              std::nullopt, std::nullopt, Date(2));
  EXPECT_EQ(kept.tier, SeasonalEraAwardTier::champion);
  EXPECT_EQ(kept.awardTitle, "Era Champion");
  EXPECT_EQ(SeasonalEraAward::fromJson(kept.toJson()), kept);
}

TEST(SeasonalEraDefinitionTest, AwardsByScoreTilesAndName) {
  const auto era = SeasonalEraDefinition::defaultSeasonOne(Date(0));
  // Higher score wins first, so "low" comes last despite its 40 tiles; the tie at 700 goes to 12
  // tiles over 10.
  const auto awards = era.buildEndOfEraAwards(
      {standing("low", "Low", 500, 40), standing("ten", "Ten", 700, 10), standing("twelve", "Twelve", 700, 12)},
      Date(77));
  ASSERT_EQ(awards.size(), 3u);
  EXPECT_EQ(awards[0].playerID, "twelve");
  EXPECT_EQ(awards[0].tier, SeasonalEraAwardTier::champion);
  EXPECT_EQ(awards[1].playerID, "ten");
  EXPECT_EQ(awards[1].awardTitle, "Podium Finisher");
  EXPECT_EQ(awards[2].finalRank, 3);
  EXPECT_EQ(awards[2].tier, SeasonalEraAwardTier::top3);
  // The id and era fields come from the era that builds the awards, not from the "era-x" stored in
  // the standings.
  EXPECT_EQ(awards[2], SeasonalEraAward("era-1-sunlit-surge:award:low", "era-1-sunlit-surge", 1,
                                        "Era 1 \u00B7 Sunlit Surge", "low", "Low", 3, 500, SeasonalEraAwardTier::top3,
                                        "Podium Finisher", "medal.fill", Date(77)));

  // Names by code point of the composed form: capitals first, and a
  // decomposed "É" sorts as the precomposed one (after "Z").
  const auto named = era.buildEndOfEraAwards(
      {standing("e", "E\u0301cho", 9, 1), standing("z", "Zed", 9, 1), standing("a", "alpha", 9, 1),
       standing("b", "Bravo", 9, 1), standing("dup1", "Same", 1, 1), standing("dup2", "Same", 1, 1)},
      Date(1));
  std::vector<std::string> order;
  for (const auto& a : named) order.push_back(a.playerID);
  // Compared as raw text, "E" plus the combining accent would land between "Bravo" and "Zed";
  // composed it is U+00C9, which is above "a". The two "Same" entries tie on score, tiles and name
  // and come out in input order.
  EXPECT_EQ(order, (std::vector<std::string>{"b", "z", "a", "e", "dup1", "dup2"}));
  EXPECT_TRUE(era.buildEndOfEraAwards({}, Date(1)).empty());

  std::vector<SeasonalEraStanding> many;
  // Scores run from 100 down to 89, so the last entry has rank 12, just past the top 10.
  for (int i = 0; i < 12; ++i) many.push_back(standing("p" + std::to_string(i), "P", 100 - i, 1));
  EXPECT_EQ(era.buildEndOfEraAwards(many, Date(1)).back().tier, SeasonalEraAwardTier::participant);
}

TEST(SeasonalEraDefinitionTest, BuiltInEras) {
  const Date now(1'000'000);
  const auto one = SeasonalEraDefinition::defaultSeasonOne(now);
  EXPECT_EQ(one.title, "Era 1 \u00B7 Sunlit Surge");
  // The era opens one day before "now" and closes 13 days after it, a span of 14 days.
  EXPECT_EQ(one.startsAt, Date(1'000'000 - 86'400));
  EXPECT_EQ(one.endsAt, Date(1'000'000 + 1'123'200));
  EXPECT_EQ(one.modifiers, SeasonalRuleModifiers(1.5, 2.0, 2, 2.0, 14));
  EXPECT_EQ(one.twists.size(), 5u);
  EXPECT_EQ(one.arenaSeed, 101);
  EXPECT_FALSE(one.snapshotFinalizedAt);

  const auto archive = SeasonalEraDefinition::defaultFoundersArchive(now);
  EXPECT_EQ(archive.status, SeasonalEraStatus::completed);
  EXPECT_EQ(archive.snapshotFinalizedAt, Date(1'000'000 - 604'800));
  ASSERT_EQ(archive.finalStandingsSnapshot.size(), 3u);
  for (const auto& s : archive.finalStandingsSnapshot) {
    // The snapshot stores its scores as data, so they are recomputed here to catch a change to the
    // formula or the counts that leaves the other behind.
    EXPECT_EQ(s.eraScore, SeasonalEraStanding::computeEraScore(s.tilesControlled, s.totalLR, s.landmarksHeld,
                                                               s.raidersCleared))
        << s.playerID;
    EXPECT_EQ(s.id, "era-0-founders-frontier:" + s.playerID);
  }
  EXPECT_EQ(archive.finalStandingsSnapshot[2].eraScore, 684);
  EXPECT_EQ(badgeLabel(archive.status), "Archived");
  EXPECT_EQ(badgeLabel(one.status), "Live Season");
}

TEST(SeasonalEraDefinitionTest, Json) {
  const auto archive = SeasonalEraDefinition::defaultFoundersArchive(Date(1'000'000));
  EXPECT_EQ(SeasonalEraDefinition::fromJson(archive.toJson()), archive);
  const auto one = SeasonalEraDefinition::defaultSeasonOne(Date(5));
  Json written = one.toJson();
  // An empty optional is written as a missing key, not as null.
  EXPECT_FALSE(written.contains("snapshotFinalizedAt"));
  EXPECT_EQ(written.at("twists").front(), "lrSurge");
  EXPECT_EQ(SeasonalEraDefinition::fromJson(written), one);
  // Modifier fields have defaults, so an empty object decodes to the standard rules, whereas
  // arenaSeed below is required and its absence throws.
  written["modifiers"] = Json::object();
  EXPECT_EQ(SeasonalEraDefinition::fromJson(written).modifiers, SeasonalRuleModifiers::standard());
  written.erase("arenaSeed");
  EXPECT_THROW(SeasonalEraDefinition::fromJson(written), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
