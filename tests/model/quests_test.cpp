/*
 * Follows starter and regional quests from construction through progress to a single claim.
 * updateProgress sets the count and may complete the quest; claim then hands out the reward once
 * and marks the quest as claimed. The two types differ most in JSON: a starter quest needs all its
 * keys and keeps the stored completion flag, while a regional quest fills in defaults, corrects
 * its counts and works completion out again.
 */
#include "core/model/quests.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// Passes the two flags straight to the constructor, so a test can ask for a completed quest whose
// count has not reached the target.
StarterQuest starter(std::int64_t target, std::int64_t progress, bool completed = false, bool claimed = false) {
  return StarterQuest("starter-x", Playstyle::builder, "T", "D", 4, ResourceBundle(2, 0, 0), target, progress,
                      completed, claimed);
}

// The reward XP is a parameter so that the constructor's lower limit on it can be tested. The
// quest starts unclaimed.
RegionalQuest regional(std::int64_t target, std::int64_t progress, std::int64_t xp = 30, bool completed = false) {
  return RegionalQuest("quest-ex-1", Playstyle::explorer, "Scout", "Scout tiles", target, progress, 6, xp,
                       ResourceBundle(0, 1, 0), completed, false);
}

TEST(QuestsTest, ConstructorsDeriveCompletion) {
  // A quest starts completed when its progress has reached the target or when the flag says so: 1
  // of 2 is open, but 0 of 2 with the flag set stays completed.
  EXPECT_TRUE(starter(1, 1).isCompleted);
  EXPECT_FALSE(starter(2, 1).isCompleted);
  EXPECT_TRUE(starter(2, 0, true).isCompleted);

  // The target is raised from 0 to 1, and the progress of -4 and XP of -9 are raised to 0. That
  // leaves 0 of 1, which is unfinished.
  const RegionalQuest low = regional(0, -4, -9);
  EXPECT_EQ(low.targetCount, 1);
  EXPECT_EQ(low.currentProgress, 0);
  EXPECT_EQ(low.rewardXP(), 0);
  EXPECT_FALSE(low.isCompleted);

  // The constructor does not cap progress at the target, so 3 of 2 is kept. The fraction is
  // capped, giving 1.0 and not 1.5.
  const RegionalQuest ahead = regional(2, 3);
  EXPECT_EQ(ahead.currentProgress, 3);
  EXPECT_TRUE(ahead.isCompleted);
  EXPECT_EQ(ahead.progressFraction(), 1.0);
}

TEST(QuestsTest, UpdateProgressCapsAndNeverUncompletes) {
  RegionalQuest quest = regional(3, 0);
  // The argument is the new total, not an amount to add: 5 is capped to the target of 3, and the
  // later 1 lowers the count to 1. Completion stays set even when the count drops, so a finished
  // quest remains claimable.
  quest.updateProgress(5);
  EXPECT_EQ(quest.currentProgress, 3);
  EXPECT_TRUE(quest.isCompleted);
  quest.updateProgress(1);
  EXPECT_EQ(quest.currentProgress, 1);
  EXPECT_TRUE(quest.isCompleted);
  quest.updateProgress(-2);
  EXPECT_EQ(quest.currentProgress, 0);

  StarterQuest s = starter(3, 0);
  s.updateProgress(-2);
  EXPECT_EQ(s.currentProgress, 0);
  EXPECT_FALSE(s.isCompleted);
  s.updateProgress(2);
  EXPECT_DOUBLE_EQ(s.progressFraction(), 2.0 / 3.0);
  EXPECT_FALSE(s.isCompleted);

  // A target of 0 counts as done once progress is reported.
  StarterQuest zero("s", Playstyle::explorer, "T", "D", 1, ResourceBundle(), 0, -1, false, false);
  // A starter quest keeps a target of 0 where a regional one raises it to 1. The fraction is
  // already 1.0 while isCompleted is false, so the fraction cannot stand in for the flag;
  // reporting 0 then meets the target.
  EXPECT_FALSE(zero.isCompleted);
  EXPECT_EQ(zero.progressFraction(), 1.0);
  zero.updateProgress(0);
  EXPECT_TRUE(zero.isCompleted);
}

TEST(QuestsTest, ClaimPaysOnceAndOnlyWhenCompleted) {
  StarterQuest s = starter(2, 1);
  // A claim made too early returns nothing and leaves isClaimed false, so the reward can still be
  // collected once the quest is finished.
  EXPECT_EQ(s.claim(), std::nullopt);
  EXPECT_FALSE(s.isClaimed);
  s.updateProgress(2);
  EXPECT_EQ(s.claim(), (StarterQuestReward{4, ResourceBundle(2, 0, 0)}));
  EXPECT_TRUE(s.isClaimed);
  EXPECT_EQ(s.claim(), std::nullopt);

  RegionalQuest r = regional(1, 0);
  // Ready means completed and not yet claimed, so the answer goes from false to true and back to
  // false. Claiming leaves isCompleted set.
  EXPECT_FALSE(r.isReadyToClaim());
  EXPECT_EQ(r.claim(), std::nullopt);
  r.updateProgress(1);
  EXPECT_TRUE(r.isReadyToClaim());
  EXPECT_EQ(r.claim(), (RegionalQuestReward{6, 30, ResourceBundle(0, 1, 0)}));
  EXPECT_FALSE(r.isReadyToClaim());
  EXPECT_EQ(r.claim(), std::nullopt);
  EXPECT_TRUE(r.isCompleted);
}

TEST(QuestsTest, StarterQuestJsonIsStrict) {
  const StarterQuest quest = starter(3, 1);
  const Json j = quest.toJson();
  // The ten keys are those the loop below removes one by one; none of them is optional.
  EXPECT_EQ(j.size(), 10u);
  EXPECT_EQ(j["playstyle"], "Builder");
  EXPECT_EQ(j["rewardResources"], ResourceBundle(2, 0, 0).toJson());
  EXPECT_EQ(StarterQuest::fromJson(j), quest);

  for (const char* key : {"id", "playstyle", "title", "details", "rewardLR", "rewardResources", "targetCount",
                          "currentProgress", "isCompleted", "isClaimed"}) {
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(StarterQuest::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrong = j;
  // A fraction is refused, not cut down to 1.
  wrong["targetCount"] = 1.5;
  EXPECT_THROW(StarterQuest::fromJson(wrong), JsonDecodingError);

  // The stored flag is not recomputed from the counts.
  Json inconsistent = j;
  // Progress 5 is past the target of 3, yet the stored false stands. A regional quest in the same
  // position would be read as completed.
  inconsistent["currentProgress"] = 5;
  EXPECT_FALSE(StarterQuest::fromJson(inconsistent).isCompleted);
  // The playstyle is read tolerantly.
  inconsistent["playstyle"] = "STRATEGIST";
  EXPECT_EQ(StarterQuest::fromJson(inconsistent).playstyle(), Playstyle::strategist);
}

TEST(QuestsTest, RegionalQuestJsonIsTolerant) {
  const Json minimal = {{"id", "quest-bl-1"}, {"archetype", "Builder"}, {"title", "T"}, {"objective", "O"},
                        {"targetCount", 4}};
  // A missing reward does not mean no reward: it defaults to 5 LR and 50 XP. Resources default to
  // an empty bundle.
  const RegionalQuest q = RegionalQuest::fromJson(minimal);
  EXPECT_EQ(q.currentProgress, 0);
  EXPECT_EQ(q.rewardLR(), 5);
  EXPECT_EQ(q.rewardXP(), 50);
  EXPECT_TRUE(q.rewardResources().isEmpty());
  EXPECT_FALSE(q.isCompleted);
  EXPECT_FALSE(q.isClaimed);

  Json done = minimal;
  // With 4 of 4 reached, the counts win over a stored false.
  done["currentProgress"] = 4;
  done["isCompleted"] = false;
  EXPECT_TRUE(RegionalQuest::fromJson(done).isCompleted);

  Json adjusted = minimal;
  // Decoding corrects the counts as the constructor does, -3 to 1 and -8 to 0, but not the XP,
  // which the constructor would have raised to 0. A null reward takes the default of 5.
  adjusted["targetCount"] = -3;
  adjusted["currentProgress"] = -8;
  adjusted["rewardXP"] = -5;
  adjusted["rewardLR"] = nullptr;
  const RegionalQuest a = RegionalQuest::fromJson(adjusted);
  EXPECT_EQ(a.targetCount, 1);
  EXPECT_EQ(a.currentProgress, 0);
  EXPECT_EQ(a.rewardXP(), -5);  // stored XP is kept as written
  EXPECT_EQ(a.rewardLR(), 5);
  EXPECT_FALSE(a.isCompleted);

  for (const char* key : {"id", "archetype", "title", "objective", "targetCount"}) {
    Json missing = minimal;
    missing.erase(key);
    EXPECT_THROW(RegionalQuest::fromJson(missing), JsonDecodingError) << key;
  }
  Json wrong = minimal;
  // An optional key may be missing, but a present value of the wrong type still throws.
  wrong["isClaimed"] = "no";
  EXPECT_THROW(RegionalQuest::fromJson(wrong), JsonDecodingError);

  RegionalQuest full = regional(5, 2);
  // Claimed with 2 of 5 done is an odd pairing, and decoding returns it unchanged. All eleven keys
  // are written, although reading needs just five.
  full.isClaimed = true;
  const Json written = full.toJson();
  EXPECT_EQ(written.size(), 11u);
  EXPECT_EQ(RegionalQuest::fromJson(written), full);
}

TEST(QuestsTest, StarterCatalogue) {
  const std::vector<std::pair<Playstyle, std::string>> codes = {
      {Playstyle::explorer, "exp"}, {Playstyle::builder, "bld"}, {Playstyle::strategist, "str"}};
  for (const auto& [style, code] : codes) {
    const auto quests = initialStarterQuests(style);
    ASSERT_EQ(quests.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& q = quests[i];
      EXPECT_EQ(q.id(), "starter-" + code + "-" + std::to_string(i + 1));
      EXPECT_EQ(q.playstyle(), style);
      // Rewards rise with the position in the list: 3, 4 and 5 LR.
      EXPECT_EQ(q.rewardLR(), static_cast<std::int64_t>(3 + i));
      EXPECT_EQ(q.rewardResources(), ResourceBundle::zero());
      EXPECT_EQ(q.currentProgress, 0);
      EXPECT_FALSE(q.isCompleted);
      EXPECT_FALSE(q.isClaimed);
      // "Unveil the Fog" is the one title with a target of 3; the remaining starter quests finish
      // after a single step.
      EXPECT_EQ(q.targetCount, q.title() == "Unveil the Fog" ? 3 : 1) << q.id();
    }
  }
  const auto explorer = initialStarterQuests(Playstyle::explorer);
  EXPECT_EQ(explorer[1].title(), "Unveil the Fog");
  EXPECT_EQ(explorer[2].details(),
            "Claim a Couch Footstep Foothold (\U0001F463) or traverse 250m during a Walk session.");
  EXPECT_EQ(initialStarterQuests(Playstyle::strategist)[0].title(), "Frontier March");
}

TEST(QuestsTest, EqualityAndHashCoverProgress) {
  const RegionalQuest a = regional(3, 1);
  RegionalQuest b = a;
  EXPECT_EQ(std::hash<RegionalQuest>{}(a), std::hash<RegionalQuest>{}(b));
  // The copy differs from a in its progress alone, which is enough to make the quests unequal.
  b.updateProgress(2);
  EXPECT_NE(a, b);
  const StarterQuest s = starter(3, 1);
  EXPECT_EQ(std::hash<StarterQuest>{}(s), std::hash<StarterQuest>{}(starter(3, 1)));
  EXPECT_NE(s, starter(3, 2));
}

}  // namespace
}  // namespace tilora
