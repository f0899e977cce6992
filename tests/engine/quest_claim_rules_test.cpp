/*
 * Checks what claiming a quest pays, to whom, and what a refused claim leaves behind. The fixture
 * gives two players known balances and loads the default regional quests; a test then brings a
 * quest to its target, claims it and compares the returned record with balances, stocks, mastery
 * and event log. Regional and starter quests go through the same claim call, which answers with an
 * empty optional when it refuses. The last tests cover the JSON form of the claim record on its
 * own, without an engine.
 */
#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::local;
using rules_test::player;

const std::string questClaimRival = "ai-rival";

// The opening balances are 5 LR for the local player and 7 for the rival, so a 10 LR reward must
// leave the local player at 15 and a 5 LR reward the rival at 12.
class QuestClaimTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(player(local, 5));
    addPlayer(player(questClaimRival, 7, 10, true));
    placeWorld();
    engine.activeQuests() = GameWorldEngine::defaultRegionalQuests();
  }

  // The reference points into the engine's own list, so changes through it reach the engine; do
  // not keep it across an assignment to activeQuests(). An unknown id throws, which fails the test
  // instead of passing on a bad reference.
  RegionalQuest& quest(const std::string& id) {
    for (RegionalQuest& q : engine.activeQuests()) {
      if (q.id() == id) return q;
    }
    throw std::logic_error("no such quest");
  }

  // Progress equal to the target is what completes a quest, so this makes it claimable without
  // building the world facts behind it.
  void complete(const std::string& id) {
    RegionalQuest& q = quest(id);
    q.updateProgress(q.targetCount);
  }

  std::vector<std::string> messages() const {
    std::vector<std::string> lines;
    for (const RegionShardEvent& e : engine.shardEventLog()) lines.push_back(e.message);
    return lines;
  }
};

// No playstyle is selected here, so the mastery record has to take its style from the quest, a
// strategist one.
TEST_F(QuestClaimTest, LocalClaimPaysOnceCreatesTheMasteryFromTheQuestAndLogsAfterTheTierLine) {
  complete("quest-str-1");

  const auto result = engine.claimCompletedQuest("quest-str-1", local);

  ASSERT_TRUE(result.has_value());
  // The 100 XP reach tier 2 from tier 1, and the empty braces stand for a reward without
  // resources.
  EXPECT_EQ(*result, (RegionalQuestClaimResult{"quest-str-1", "Iron Ring Encirclement", 10, 100, {}, 1, 2}));
  EXPECT_EQ(result->tierUpTo(), 2);
  EXPECT_EQ(playerOf(local).lrBalance, 15);
  EXPECT_TRUE(quest("quest-str-1").isClaimed);
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 100, 2, 1));
  // The log keeps its newest event at the front. The claim line comes first in this list because
  // it was written after the tier line.
  EXPECT_EQ(messages(),
            (std::vector<std::string>{"🏆 Quest completed: Iron Ring Encirclement! Claimed +10 Reserve LR (+100 XP).",
                                      "🌟 Strategist Mastery Tier 2 Unlocked: Outpost Offensive!"}));

  // A claimed quest stays in the list but cannot pay twice: the balance stays at 15 and the XP at
  // 100.
  EXPECT_EQ(engine.claimCompletedQuest("quest-str-1", local), std::nullopt);
  EXPECT_EQ(playerOf(local).lrBalance, 15);
  EXPECT_EQ(engine.playstyleMastery()->xp, 100);
}

TEST_F(QuestClaimTest, LocalClaimFollowsTheSelectedPlaystyleAndReportsNoTierRise) {
  engine.selectPlaystyle(Playstyle::builder);
  // With the mastery emptied, the claim must create it anew. The quest is an explorer one, yet the
  // new record is a builder's, so the selection wins over the quest's style. Its 50 XP stay below
  // tier 2, and tierUpTo() is therefore empty.
  engine.playstyleMastery().reset();
  complete("quest-exp-1");

  const auto result = engine.claimCompletedQuest("quest-exp-1", local);

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->previousTier, 1);
  EXPECT_EQ(result->newTier, 1);
  EXPECT_EQ(result->tierUpTo(), std::nullopt);
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::builder, 50, 1, 1));
}

TEST_F(QuestClaimTest, ComputerFactionClaimPaysLRAndResourcesButNoXP) {
  // The quest is built complete and unclaimed, 2 of 2, with a resource reward, so the claim needs
  // no measuring first. The stock must go from (1, 0, 0) to (3, 1, 0).
  const ResourceBundle reward(2, 1, 0);
  engine.activeQuests() = {
      RegionalQuest("quest-bld-2", Playstyle::builder, "Board Architect", "Build", 2, 2, 5, 50, reward, true, false)};
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 120, 2, 1);
  engine.setPlayerResources(questClaimRival, ResourceBundle(1, 0, 0));

  const auto result = engine.claimCompletedQuest("quest-bld-2", questClaimRival);

  ASSERT_TRUE(result.has_value());
  // The record still names the quest's 50 XP although none are credited; equal tiers of 2 and 2
  // and the unchanged 120 XP show that the local mastery was left alone.
  EXPECT_EQ(*result, (RegionalQuestClaimResult{"quest-bld-2", "Board Architect", 5, 50, reward, 2, 2}));
  EXPECT_EQ(playerOf(questClaimRival).lrBalance, 12);
  EXPECT_EQ(engine.resources(questClaimRival), ResourceBundle(3, 1, 0));
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::explorer, 120, 2, 1));
  // The whole list is world-wide: the local player cannot claim it again.
  EXPECT_EQ(engine.claimCompletedQuest("quest-bld-2", local), std::nullopt);
}

TEST_F(QuestClaimTest, RefusedClaimsChangeNothing) {
  complete("quest-bld-1");
  complete("quest-exp-2");
  // The claim has to succeed here, or the "claimed quest" case below would be testing something
  // else. quest-bld-1 stays complete and unclaimed, so its refusal rests on the unknown player
  // alone.
  ASSERT_TRUE(engine.claimCompletedQuest("quest-exp-2", local));
  engine.selectPlaystyle(Playstyle::explorer);
  const std::string starterID = engine.onboardingState().starterQuests.front().id();
  engine.modifyOnboardingState([&](OnboardingState& s) { s.updateQuestProgress(starterID, 100); });

  const struct {
    const char* label;
    std::string questID;
    std::string playerID;
  } cases[] = {
      {"unknown player", "quest-bld-1", "nobody"},
      {"unknown quest", "quest-none", local},
      {"open quest", "quest-str-2", local},
      {"claimed quest", "quest-exp-2", local},
      {"starter quest of another player", starterID, questClaimRival},
  };
  // A fresh snapshot for each case pins a change on the claim that made it, and the label names
  // that case in the failure output.
  for (const auto& c : cases) {
    const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
    EXPECT_EQ(engine.claimCompletedQuest(c.questID, c.playerID), std::nullopt) << c.label;
    EXPECT_EQ(engine.exportSnapshot(0, 0), before) << c.label;
  }
}

TEST_F(QuestClaimTest, StarterClaimPaysItsRewardWithFiftyXP) {
  engine.selectPlaystyle(Playstyle::explorer);
  // A copy is taken because the claim changes the engine's own quest, while the expectations below
  // still need its title and rewards.
  const StarterQuest starter = engine.onboardingState().starterQuests.front();
  engine.modifyOnboardingState([&](OnboardingState& s) { s.updateQuestProgress(starter.id(), starter.targetCount); });
  // Starting at 60 XP, the fixed 50 XP of a starter quest give 110, which crosses from tier 1 to
  // tier 2.
  engine.playstyleMastery() = PlaystyleMasteryState(Playstyle::explorer, 60, 1, 0);

  const auto result = engine.claimCompletedQuest(starter.id(), local);

  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, (RegionalQuestClaimResult{starter.id(), starter.title(), starter.rewardLR(), 50,
                                               starter.rewardResources(), 1, 2}));
  EXPECT_EQ(playerOf(local).lrBalance, 5 + starter.rewardLR());
  EXPECT_EQ(engine.resources(local), starter.rewardResources());
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::explorer, 110, 2, 1));
  EXPECT_TRUE(engine.onboardingState().starterQuests.front().isClaimed);
  // The expected line is put together from the quest's own title and reward, so only the wording
  // and the 50 XP are fixed here.
  std::string line = "🏆 Starter quest completed: ";
  line.append(starter.title());
  line.append("! Claimed +");
  line.append(std::to_string(starter.rewardLR()));
  line.append(" Reserve LR (+50 XP).");
  EXPECT_EQ(lastEvent(), line);

  EXPECT_EQ(engine.claimCompletedQuest(starter.id(), local), std::nullopt);
  EXPECT_EQ(playerOf(local).lrBalance, 5 + starter.rewardLR());
}

// This refusal is not free of effects: the emptied mastery comes back as a strategist record with
// 0 XP at tier 1, while balance and log stay as they were.
TEST_F(QuestClaimTest, OpenStarterQuestPaysNothingYetSyncsTheMasteryToTheSelection) {
  engine.selectPlaystyle(Playstyle::strategist);
  engine.playstyleMastery().reset();
  const std::string starterID = engine.onboardingState().starterQuests.front().id();

  EXPECT_EQ(engine.claimCompletedQuest(starterID, local), std::nullopt);
  EXPECT_EQ(playerOf(local).lrBalance, 5);
  EXPECT_EQ(engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 0, 1, 0));
  EXPECT_TRUE(engine.shardEventLog().empty());
}

TEST_F(QuestClaimTest, ThrowingClaimRefusesOnlyAnUnknownPlayer) {
  expectRefusedUnchanged([&] { engine.claimQuestReward("quest-exp-1", "nobody"); },
                         "Player profile not found in game instance.");
  // The quest is still open at this point, and claiming it is silently ignored. Once it is
  // complete, the same call pays 5 LR on top of the opening 5.
  EXPECT_NO_THROW(engine.claimQuestReward("quest-exp-1", local));
  complete("quest-exp-1");
  engine.claimQuestReward("quest-exp-1", local);
  EXPECT_TRUE(quest("quest-exp-1").isClaimed);
  EXPECT_EQ(playerOf(local).lrBalance, 10);
}

// ---- Claim result record ----------------------------------------------------

TEST(RegionalQuestClaimResultTest, JsonHasExactlyItsKeysAndReadsBack) {
  const RegionalQuestClaimResult result{"quest-bld-1", "Tier Architect", 6, 60, ResourceBundle(1, 0, 2), 1, 2};
  const Json j = result.toJson();
  // Comparing whole objects catches an extra key as well as a missing one. The bundle is added
  // through its own toJson, so its inner format is not fixed here.
  Json expected = Json::parse(R"({"questID":"quest-bld-1","title":"Tier Architect","lrAwarded":6,"xpAwarded":60,
      "previousTier":1,"newTier":2})");
  expected["resourcesAwarded"] = ResourceBundle(1, 0, 2).toJson();
  EXPECT_EQ(j, expected);
  EXPECT_EQ(RegionalQuestClaimResult::fromJson(j), result);
}

TEST(RegionalQuestClaimResultTest, ReadingRequiresEveryKeyWithItsType) {
  const Json good = RegionalQuestClaimResult{"q", "T", 1, 2, {}, 1, 1}.toJson();
  for (const char* key :
       {"questID", "title", "lrAwarded", "xpAwarded", "resourcesAwarded", "previousTier", "newTier"}) {
    Json missing = good;
    missing.erase(key);
    EXPECT_THROW(RegionalQuestClaimResult::fromJson(missing), JsonDecodingError) << key;
    Json mistyped = good;
    // An array is the wrong type for every one of these keys, be it text, number or resource
    // bundle, so one bad value serves the whole loop.
    mistyped[key] = Json::array();
    EXPECT_THROW(RegionalQuestClaimResult::fromJson(mistyped), JsonDecodingError) << key;
  }
  EXPECT_THROW(RegionalQuestClaimResult::fromJson(Json::array()), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
