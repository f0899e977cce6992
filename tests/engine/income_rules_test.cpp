/*
 * Pins the engine's income rules, together with playstyle XP, the builder's starting bonus and the
 * order in which quests are offered. Each test starts from a fresh engine; the income tests place
 * plain tiles worth 0.5 per minute and add features on top, so the expected rates can be summed by
 * hand. The per-minute rate joins tile yields and trade route income, and the turn income is
 * rounded down to whole LR. Income needs no registered profile, only the owner's id on a tile,
 * whereas the mastery event needs the local player registered first.
 */
#include <gtest/gtest.h>

#include "core/base/random.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {
namespace {

const std::string incomeLocal(GameWorldEngine::localPlayerID);

PlayerState incomePlayer(const std::string& id, HexCoordinate home = {0, 0}) {
  return PlayerState(
      {.id = id, .displayName = "Name", .factionColorHex = "#EC4899", .lrBalance = 5, .homeBaseCoordinate = home});
}

// A plain owned tile: no node, no landmark, no structure.
HexTile plainTile(HexCoordinate c, const std::string& owner, std::int64_t lr = 3) {
  // A generated tile may bring features of its own, so those that could alter the yield are
  // cleared here. Tests that want a node, a landmark or a structure set it afterwards.
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  tile.resourceNode.reset();
  tile.landmark.reset();
  tile.improvement.reset();
  tile.baseImprovement.reset();
  tile.structureTier = 1;
  tile.isHomeBase = false;
  tile.isUnderSiege = false;
  return tile;
}

TradeRoute route(const std::string& owner, const std::string& partner, std::int64_t yield, TradeRouteStatus status) {
  return TradeRoute("r-" + owner + partner, owner, partner, {0, 0}, {1, 0}, 0, yield, 1, ResourceBundle(),
                    ResourceBundle(), status, 0, 0);
}

class IncomeRulesTest : public ::testing::Test {
 protected:
  // Changing the followed shards goes through a full export and restore, and it replaces the whole
  // set with the one shard of this coordinate. What a test set up earlier survives as far as the
  // snapshot carries it.
  void subscribe(HexCoordinate at) {
    GameWorldSnapshot snapshot = engine.exportSnapshot(0, 0);
    snapshot.subscribedShards = {at.shardID()};
    engine.restore(snapshot);
  }

  // Declared before the engine because members are initialised in this order and the engine is
  // built from the clock.
  ManualClock clock{Date(700'000'000)};
  GameWorldEngine engine{false, 2, clock};
};

TEST_F(IncomeRulesTest, TileYieldsFollowHomeBaseTownHallAndSiege) {
  engine.setTile(plainTile({5, 5}, "p"));
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("p"), 0.5);

  HexTile home = plainTile({0, 0}, "h");
  home.isHomeBase = true;
  home.baseImprovement = HomeBaseImprovement::townHall;
  home.structureTier = 2;
  engine.setTile(home);
  // 0.5 for the tile, 2.0 for the home base and 1.0 for a town hall of tier 2.
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("h"), 3.5);

  home.isUnderSiege = true;
  engine.setTile(home);
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("h"), 0.0);
}

TEST_F(IncomeRulesTest, MarketEarnsPerFriendlyNeighbour) {
  HexTile market = plainTile({0, 0}, "p");
  market.improvement = RegionalImprovement::market;
  market.structureTier = 2;
  engine.setTile(market);
  const auto neighbors = HexCoordinate(0, 0).neighbors();
  for (int i = 0; i < 3; ++i) engine.setTile(plainTile(neighbors[i], "p"));
  engine.setTile(plainTile(neighbors[3], "rival"));
  // At tier 2 a friendly neighbour is worth 1.5, so three give 4.5. The rival's tile and the two
  // neighbours that were not placed add nothing.
  EXPECT_DOUBLE_EQ(engine.marketNeighborIncome(engine.tile({0, 0})), 4.5);
  // The market tile itself: 0.5 + 4.5; plus three plain neighbours.
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("p"), 5.0 + 1.5);

  market.isUnderSiege = true;
  engine.setTile(market);
  EXPECT_DOUBLE_EQ(engine.marketNeighborIncome(engine.tile({0, 0})), 0.0);
}

TEST_F(IncomeRulesTest, MarketNeighboursWithoutATileAreGenerated) {
  HexTile market = plainTile({0, 0}, "p");
  market.improvement = RegionalImprovement::market;
  engine.setTile(market);
  EXPECT_DOUBLE_EQ(engine.marketNeighborIncome(market), 0.0);
  // Asking for the income stored the six missing neighbours, so with the market the map holds
  // seven tiles. A caller must expect the map to grow from what looks like a read.
  EXPECT_EQ(engine.tiles().size(), 7u);
}

TEST_F(IncomeRulesTest, LandmarkBonusScalesWithTheSeason) {
  HexTile t = plainTile({0, 0}, "p");
  t.landmark = LandmarkInfo("Plaza", LandmarkCategory::civicMonument, "", 2);
  engine.setTile(t);
  engine.seasonalRuleModifiers().landmarkYieldMultiplier = 1.5;
  // 0.5 + 2 * 1.5: the season scales the landmark's bonus and leaves the tile's base alone.
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("p"), 3.5);
}

// The income of a realm of plain, besieged, home-base, market and landmark
// tiles equals, to the last bit, the plain sum of each tile's yield in q, r
// order; also with a season multiplier whose yields do not add up exactly,
// where the order of the additions shows.
TEST_F(IncomeRulesTest, RealmIncomeIsTheSumOfTileYieldsInMapOrder) {
  SeededRandomSource random(17);
  for (std::int64_t q = -12; q < 12; ++q) {
    for (std::int64_t r = -12; r < 12; ++r) {
      if (random.nextInt(0, 4) == 0) continue;
      HexTile t = plainTile({q, r}, random.nextInt(0, 5) == 0 ? "rival" : "p");
      t.isUnderSiege = random.nextInt(0, 9) == 0;
      t.structureTier = random.nextInt(1, 3);
      switch (random.nextInt(0, 12)) {
        case 0:
          t.isHomeBase = true;
          t.baseImprovement = HomeBaseImprovement::townHall;
          break;
        case 1:
          t.isHomeBase = true;
          break;
        case 2:
        case 3:
          t.improvement = RegionalImprovement::market;
          break;
        case 4:
          t.landmark = LandmarkInfo("Plaza", LandmarkCategory::civicMonument, "", random.nextInt(1, 4));
          break;
        default:
          break;
      }
      engine.setTile(t);
    }
  }
  // A second, simpler calculation to hold against the engine's. It can stand for the full rate
  // because this test adds no trade routes and records no activity, which leaves the passive
  // multiplier of p at 1.0.
  const auto plainSum = [&] {
    double sum = 0.0;
    for (const HexTile& t : engine.ownedTiles("p")) {
      if (t.isUnderSiege) continue;
      // Each tile's yield is completed before it joins the sum. Adding the parts straight to the
      // total could round differently in the last bit.
      double yield = 0.5;
      if (t.isHomeBase) {
        yield += 2.0;
        if (t.baseImprovement == HomeBaseImprovement::townHall) {
          yield += homeBaseImprovement::townHallIncomeBonus(t.structureTier);
        }
      }
      if (t.improvement == RegionalImprovement::market) yield += engine.marketNeighborIncome(t);
      if (t.landmark) {
        yield += static_cast<double>(t.landmark->turnLRBonus) *
                 engine.seasonalRuleModifiers().landmarkYieldMultiplier;
      }
      sum += yield;
    }
    return sum;
  };
  for (const double multiplier : {1.0, 1.5, 0.1, 1.1}) {
    engine.seasonalRuleModifiers().landmarkYieldMultiplier = multiplier;
    // EXPECT_EQ and not EXPECT_DOUBLE_EQ, because the latter tolerates a few last-place steps and
    // could hide a changed order of additions.
    EXPECT_EQ(engine.perMinuteLRRate("p"), plainSum()) << "landmark multiplier " << multiplier;
  }
}

TEST_F(IncomeRulesTest, TurnIncomeRoundsDown) {
  engine.setTile(plainTile({0, 0}, "p"));
  engine.setTile(plainTile({0, 1}, "p"));
  // Two tiles make 1.0 and pay 1, three make 1.5 and still pay 1, four make 2.0 and pay 2.
  EXPECT_EQ(engine.turnLRIncome("p"), 1);
  engine.setTile(plainTile({0, 2}, "p"));
  EXPECT_EQ(engine.turnLRIncome("p"), 1);
  engine.setTile(plainTile({0, 3}, "p"));
  EXPECT_EQ(engine.turnLRIncome("p"), 2);
  EXPECT_EQ(engine.hourlyLRIncome("p"), 2);
  EXPECT_EQ(engine.turnLRIncome("nobody"), 0);
}

TEST_F(IncomeRulesTest, TradeRoutesAddYieldAndPremiumKindsPerRoute) {
  HexTile silk = plainTile({0, 0}, "p");
  silk.resourceNode = RegionalResourceNode::premium(PremiumResourceType::silk);
  HexTile gems = plainTile({1, 0}, "p");
  gems.resourceNode = RegionalResourceNode::premium(PremiumResourceType::gems);
  HexTile ore = plainTile({2, 0}, "p");
  ore.resourceNode = RegionalResourceNode::tactical(TacticalResourceType::ore);
  engine.setTile(silk);
  engine.setTile(gems);
  engine.setTile(ore);
  EXPECT_EQ(engine.distinctOwnedPremiumResources("p"),
            (std::set<PremiumResourceType>{PremiumResourceType::silk, PremiumResourceType::gems}));
  EXPECT_EQ(engine.tradeRouteIncome("p"), 0);

  engine.tradeRoutes().push_back(route("p", "q", 2, TradeRouteStatus::active));
  engine.tradeRoutes().push_back(route("q", "p", 1, TradeRouteStatus::active));
  engine.tradeRoutes().push_back(route("p", "z", 9, TradeRouteStatus::severed));
  // The active routes yield 2 and 1, whichever side p is on, and each of the 2 adds p's 2 premium
  // kinds: 7 in all. The severed route's 9 is left out, and ore is tactical, not premium.
  EXPECT_EQ(engine.tradeRouteIncome("p"), 2 + 1 + 2 * 2);
  EXPECT_DOUBLE_EQ(engine.perMinuteLRRate("p"), 1.5 + 7.0);
  // q owns no premium tile, so it gets the yields of 2 + 1 and no bonus for p's silk and gems.
  EXPECT_EQ(engine.tradeRouteIncome("q"), 3);
}

// The higher idle counts come from the turn processing.
TEST_F(IncomeRulesTest, ActiveAndUnseenPlayersKeepFullPassiveIncome) {
  EXPECT_DOUBLE_EQ(engine.passiveYieldMultiplier("never-seen"), 1.0);
  engine.recordPlayerActivity("p");
  EXPECT_DOUBLE_EQ(engine.passiveYieldMultiplier("p"), 1.0);
}

TEST_F(IncomeRulesTest, XPAwardRaisesTheTierOnceAndLogsThePerk) {
  engine.registerPlayer(incomePlayer(incomeLocal, {3, 3}));
  subscribe({3, 3});
  // The first award creates the mastery state, as explorer when no style has been chosen. 100 XP
  // reaches tier 2, and the new tier is returned.
  EXPECT_EQ(engine.awardPlaystyleXP(100, false), 2);
  ASSERT_TRUE(engine.playstyleMastery().has_value());
  EXPECT_EQ(engine.playstyleMastery()->playstyle, Playstyle::explorer);
  EXPECT_EQ(engine.playstyleMastery()->tier, 2);
  ASSERT_EQ(engine.shardEventLog().size(), 1u);
  std::string expected = "🌟 Explorer Mastery Tier 2 Unlocked: ";
  expected.append(perk(Playstyle::explorer, 2)->title());
  expected.append("!");
  EXPECT_EQ(engine.shardEventLog()[0].message, expected);
  EXPECT_EQ(engine.shardEventLog()[0].affectedCoordinate, HexCoordinate(3, 3));

  // 110 XP is still tier 2, so there is no tier to return and no second event; the true flag adds
  // one completed quest.
  EXPECT_EQ(engine.awardPlaystyleXP(10, true), std::nullopt);
  EXPECT_EQ(engine.playstyleMastery()->xp, 110);
  EXPECT_EQ(engine.playstyleMastery()->completedQuestCount, 1);
  EXPECT_EQ(engine.shardEventLog().size(), 1u);
}

TEST_F(IncomeRulesTest, XPAwardWithoutALocalPlayerLogsNothing) {
  subscribe({0, 0});
  // 300 XP goes straight to tier 3 in one award. The tier counts without a local player, but the
  // event is not even filtered out, as the counter below stays at 0.
  EXPECT_EQ(engine.awardPlaystyleXP(300, false), 3);
  EXPECT_TRUE(engine.shardEventLog().empty());
  EXPECT_EQ(engine.filteredOutOfShardEventsCount(), 0);
}

TEST_F(IncomeRulesTest, XPAwardUsesTheChosenStyle) {
  engine.selectPlaystyle(Playstyle::builder);
  // Clearing the mastery does not clear the chosen style, and the next award rebuilds the state
  // from that choice.
  engine.playstyleMastery().reset();
  engine.awardPlaystyleXP(5, false);
  EXPECT_EQ(engine.playstyleMastery()->playstyle, Playstyle::builder);
  EXPECT_EQ(engine.playstyleMastery()->xp, 5);
}

TEST_F(IncomeRulesTest, SelectingTheSameStyleKeepsStarterProgress) {
  engine.selectPlaystyle(Playstyle::builder);
  ASSERT_FALSE(engine.onboardingState().starterQuests.empty());
  EXPECT_EQ(engine.onboardingState().starterQuests, initialStarterQuests(Playstyle::builder));
  // The changed progress acts as a marker: if selecting builder again rebuilt the quests, it would
  // be gone.
  engine.modifyOnboardingState([](OnboardingState& s) { s.starterQuests[0].currentProgress = 1; });
  engine.awardPlaystyleXP(120, false);

  engine.selectPlaystyle(Playstyle::builder);
  EXPECT_EQ(engine.onboardingState().starterQuests[0].currentProgress, 1);

  engine.selectPlaystyle(Playstyle::strategist);
  EXPECT_EQ(engine.onboardingState().starterQuests, initialStarterQuests(Playstyle::strategist));
  // Switching keeps the XP and tier earned so far.
  EXPECT_EQ(*engine.playstyleMastery(), PlaystyleMasteryState(Playstyle::strategist, 120, 2, 0));
}

TEST_F(IncomeRulesTest, EmptyBuilderBonusNeverMarksTheGrant) {
  engine.registerPlayer(incomePlayer(incomeLocal));
  engine.selectPlaystyle(Playstyle::builder);
  engine.applyBuilderStartingBonusIfNeeded(incomeLocal);
  EXPECT_FALSE(engine.hasGrantedBuilderStartingBonus());
  EXPECT_TRUE(engine.playerResources().empty());
}

RegionalQuest quest(const std::string& id, Playstyle style, std::int64_t target, std::int64_t progress,
                    bool claimed = false) {
  RegionalQuest q(id, style, "t", "o", target, progress, 1, 1, ResourceBundle(), false, false);
  q.isClaimed = claimed;
  return q;
}

std::vector<std::string> idsOf(const std::vector<RegionalQuest>& quests) {
  std::vector<std::string> out;
  for (const auto& q : quests) out.push_back(q.id());
  return out;
}

TEST_F(IncomeRulesTest, QuestOrderPutsClaimableThenOwnStyleThenProgress) {
  engine.selectPlaystyle(Playstyle::builder);
  engine.activeQuests() = {
      quest("b-half", Playstyle::builder, 2, 1),     quest("b-three-fifths", Playstyle::builder, 5, 3),
      quest("s-done", Playstyle::strategist, 1, 1),  quest("e-claimed", Playstyle::explorer, 1, 1, true),
      quest("e-far", Playstyle::explorer, 5, 4),     quest("a-b-half", Playstyle::builder, 4, 2),
  };
  // The finished, unclaimed s-done leads. Builder quests follow by share of progress, 3/5 before
  // 1/2, and the tie of 2/4 and 1/2 is settled by id. e-far comes after them despite its 4/5, and
  // the claimed quest is last although it is full.
  EXPECT_EQ(idsOf(engine.prioritizedActiveQuests()),
            (std::vector<std::string>{"s-done", "b-three-fifths", "a-b-half", "b-half", "e-far", "e-claimed"}));
  // The stored list keeps its order.
  EXPECT_EQ(engine.activeQuests()[0].id(), "b-half");
}

TEST_F(IncomeRulesTest, QuestOrderWithoutAStyleUsesProgressThenId) {
  engine.activeQuests() = {quest("b", Playstyle::builder, 3, 1), quest("a", Playstyle::explorer, 3, 1),
                           quest("c", Playstyle::strategist, 3, 2)};
  // c leads with 2/3; a and b tie at 1/3, so the id decides.
  EXPECT_EQ(idsOf(engine.prioritizedActiveQuests()), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(IncomeRulesTest, DefaultQuestsAreTheSixOfTheCatalogue) {
  const auto quests = GameWorldEngine::defaultRegionalQuests();
  EXPECT_EQ(idsOf(quests), (std::vector<std::string>{"quest-exp-1", "quest-exp-2", "quest-bld-1", "quest-bld-2",
                                                     "quest-str-1", "quest-str-2"}));
  // Index 4 is quest-str-1 and index 3 is quest-bld-2, so these checks lean on the order compared
  // above.
  EXPECT_EQ(quests[4].title(), "Iron Ring Encirclement");
  EXPECT_EQ(quests[4].objective(), "Besiege a rival border pocket with encirclement");
  EXPECT_EQ(quests[4].rewardLR(), 10);
  EXPECT_EQ(quests[4].rewardXP(), 100);
  EXPECT_EQ(quests[3].targetCount, 2);
  for (const auto& q : quests) {
    EXPECT_EQ(q.currentProgress, 0);
    EXPECT_FALSE(q.isCompleted);
    EXPECT_FALSE(q.isClaimed);
    EXPECT_TRUE(q.rewardResources().isEmpty());
  }
}

}  // namespace
}  // namespace tilora
