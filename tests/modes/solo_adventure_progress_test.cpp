/*
 * Fixes the campaign's chapter table and the player's progress record. Chapters are numbered 1 to
 * 5, and that number is used as raw value, JSON form and key in the record. recordCompletion adds
 * the chapter to the completed set, keeps the lowest turn count and raises the highest unlocked
 * chapter, which isUnlocked compares against. The constructor limits that highest value, while
 * decoding keeps whatever was stored.
 */
#include "core/modes/solo_adventure_progress.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using C = SoloAdventureChapter;

TEST(SoloAdventureChapterTest, ConstantsAndOrder) {
  struct Row {
    C chapter;
    std::int64_t number;
    const char* title;
    std::int64_t radius;
    std::int64_t reserve;
  };
  // The rows are in play order, since the loop compares them by position with allCases as well as
  // by number.
  const Row rows[] = {
      {C::sunlitOutskirts, 1, "Sunlit Outskirts", 3, 14}, {C::twinCrossings, 2, "Twin Crossings", 4, 12},
      {C::timberRidge, 3, "Timber & Ore Ridge", 4, 12},   {C::threeFrontiers, 4, "Three Frontiers", 5, 12},
      {C::crownOfTheIsles, 5, "Crown of the Isles", 5, 14},
  };
  ASSERT_EQ(soloAdventureChapter::allCases().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const Row& row = rows[i];
    EXPECT_EQ(soloAdventureChapter::allCases()[i], row.chapter);
    EXPECT_EQ(number(row.chapter), row.number);
    EXPECT_EQ(id(row.chapter), row.number);
    EXPECT_EQ(title(row.chapter), row.title);
    EXPECT_EQ(arenaRadius(row.chapter), row.radius);
    EXPECT_EQ(startingReserveLR(row.chapter), row.reserve);
    EXPECT_EQ(soloAdventureChapter::fromRawValue(row.number), row.chapter);
  }
  EXPECT_EQ(objectiveSummary(C::twinCrossings), "Clear 2 Raider Camps & claim Historic Plaza");
  EXPECT_EQ(subtitle(C::crownOfTheIsles), "Defeat Solaris Guild and two Raider Camps or hold 55% of the isles.");
  // 0 and 6 are the nearest values outside the range; they yield no chapter instead of being
  // pulled to 1 or 5.
  EXPECT_EQ(soloAdventureChapter::fromRawValue(0), std::nullopt);
  EXPECT_EQ(soloAdventureChapter::fromRawValue(6), std::nullopt);
  EXPECT_EQ(nextChapter(C::threeFrontiers), C::crownOfTheIsles);
  EXPECT_EQ(nextChapter(C::crownOfTheIsles), std::nullopt);
}

TEST(SoloAdventureChapterTest, JsonIsTheNumber) {
  EXPECT_EQ(json::encode(C::timberRidge), Json(3));
  EXPECT_EQ(json::decode<C>(Json(5)), C::crownOfTheIsles);
  EXPECT_THROW(json::decode<C>(Json(0)), JsonDecodingError);
  EXPECT_THROW(json::decode<C>(Json(6)), JsonDecodingError);
  // A digit in quotes is refused too: the chapter must be a JSON number.
  EXPECT_THROW(json::decode<C>(Json("1")), JsonDecodingError);
}

TEST(SoloAdventureProgressTest, FreshRecordOpensOnlyTheFirstChapter) {
  const SoloAdventureProgress fresh;
  for (const C chapter : soloAdventureChapter::allCases()) {
    EXPECT_EQ(fresh.isUnlocked(chapter), chapter == C::sunlitOutskirts);
    EXPECT_FALSE(fresh.isCompleted(chapter));
    EXPECT_EQ(fresh.bestTurns(chapter), std::nullopt);
  }
}

TEST(SoloAdventureProgressTest, RecordCompletionKeepsFewestTurnsAndUnlocksNext) {
  SoloAdventureProgress p;
  // Finishing chapter 1 opens chapter 2, hence the last argument of the expected record.
  p.recordCompletion(C::sunlitOutskirts, 9);
  EXPECT_EQ(p, SoloAdventureProgress({1}, {{1, 9}}, 2));
  // A slower run of 12 turns must not replace the best of 9, while the later run of 7 does.
  p.recordCompletion(C::sunlitOutskirts, 12);
  EXPECT_EQ(p.bestTurns(C::sunlitOutskirts), 9);
  p.recordCompletion(C::sunlitOutskirts, 7);
  EXPECT_EQ(p.bestTurns(C::sunlitOutskirts), 7);
  EXPECT_EQ(p.highestUnlockedChapter, 2);
  EXPECT_TRUE(p.isUnlocked(C::twinCrossings));
  EXPECT_FALSE(p.isUnlocked(C::timberRidge));

  for (const std::int64_t turns : {0, -3}) {
    SoloAdventureProgress q;
    // Turn counts below 1 are stored as 1. The record is fresh, with just chapter 1 open, yet
    // chapter 2 is accepted and opens 3: recordCompletion does not ask whether the chapter was
    // unlocked.
    q.recordCompletion(C::twinCrossings, turns);
    EXPECT_EQ(q.bestTurns(C::twinCrossings), 1) << turns;
    EXPECT_EQ(q.highestUnlockedChapter, 3);
  }

  SoloAdventureProgress far({}, {}, 4);
  // Chapter 2 would open 3, but the highest value never moves down from 4. The last chapter has no
  // successor, so finishing it also leaves the 4 in place.
  far.recordCompletion(C::twinCrossings, 5);
  EXPECT_EQ(far.highestUnlockedChapter, 4);
  far.recordCompletion(C::crownOfTheIsles, 30);
  EXPECT_EQ(far.highestUnlockedChapter, 4);
  EXPECT_TRUE(far.isCompleted(C::crownOfTheIsles));
  EXPECT_EQ(far.bestTurns(C::crownOfTheIsles), 30);
}

TEST(SoloAdventureProgressTest, ConstructorClampsButDecodingKeepsStoredValue) {
  EXPECT_EQ(SoloAdventureProgress({}, {}, 0).highestUnlockedChapter, 1);
  EXPECT_EQ(SoloAdventureProgress({}, {}, 9).highestUnlockedChapter, 5);
  const auto read = SoloAdventureProgress::fromJson(Json::parse(
      R"({"completedChapterNumbers":[4,1],"bestTurnsByChapter":{"1":9,"4":15},"highestUnlockedChapter":9})"));
  // The stored 9 is beyond the last chapter and is kept. isUnlocked still works, as 5 is not above
  // 9, and toJson writes the 9 back.
  EXPECT_EQ(read.highestUnlockedChapter, 9);
  EXPECT_TRUE(read.isUnlocked(C::crownOfTheIsles));
  EXPECT_EQ(read.bestTurnsByChapter, (std::map<std::int64_t, std::int64_t>{{1, 9}, {4, 15}}));
  // The list was written as [4,1]; the set drops that order, so equality does not depend on it.
  EXPECT_EQ(read.completedChapterNumbers, (std::set<std::int64_t>{1, 4}));
  EXPECT_EQ(SoloAdventureProgress::fromJson(read.toJson()), read);
}

TEST(SoloAdventureProgressTest, DecodingRefusesBadRecords) {
  // The first three records each lack one required key. The others have a wrong type or form: a
  // turn key that is not a number, a turn count in quotes and a chapter number in quotes. None of
  // them may fall back to a default.
  for (const char* text : {
           R"({"bestTurnsByChapter":{},"highestUnlockedChapter":1})",
           R"({"completedChapterNumbers":[],"highestUnlockedChapter":1})",
           R"({"completedChapterNumbers":[],"bestTurnsByChapter":{}})",
           R"({"completedChapterNumbers":[],"bestTurnsByChapter":{"one":3},"highestUnlockedChapter":1})",
           R"({"completedChapterNumbers":[],"bestTurnsByChapter":{"1":"3"},"highestUnlockedChapter":1})",
           R"({"completedChapterNumbers":["1"],"bestTurnsByChapter":{},"highestUnlockedChapter":1})",
       }) {
    EXPECT_THROW(SoloAdventureProgress::fromJson(Json::parse(text)), JsonDecodingError) << text;
  }
}

}  // namespace
}  // namespace tilora
