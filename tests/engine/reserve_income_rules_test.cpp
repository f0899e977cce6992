/*
 * Checks how owned tiles, trade routes, boosts and seasonal multipliers become reserve LR, and how
 * the vault cap limits what is paid. A test usually registers a player, puts tiles built by the
 * helpers below, then compares the per-minute rate and the cap with what a tick credits. Fractions
 * left over from a tick stay in a per-player map in the engine, so results depend on how many
 * ticks ran before. Multipliers are written straight into the engine's mutable modifiers and hold
 * until the test changes them again.
 */
#include <gtest/gtest.h>

#include "core/engine/game_world_engine.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using rules_test::ownedTile;
using rules_test::player;

// An owned tile with no node, landmark or structure.
HexTile reserveIncomePlainTile(HexCoordinate c, const std::string& owner) {
  // Everything a test may later switch on is cleared here, so that an expected rate or cap comes
  // only from what the test adds. Such a tile earns 0.5 LR per turn.
  HexTile tile = ownedTile(c, owner);
  tile.landmark.reset();
  tile.improvement.reset();
  tile.baseImprovement.reset();
  tile.structureTier = 1;
  tile.isHomeBase = false;
  tile.isUnderSiege = false;
  return tile;
}

// Builds on the plain tile, so the hall is the only structure. In the cap cases below, tiers 1, 2
// and 3 add 5, 10 and 15 to the base of 30.
HexTile townHallHome(HexCoordinate c, const std::string& owner, std::int64_t tier) {
  HexTile tile = reserveIncomePlainTile(c, owner);
  tile.isHomeBase = true;
  tile.baseImprovement = HomeBaseImprovement::townHall;
  tile.structureTier = tier;
  return tile;
}

// Uses the regional improvement slot, not the home base slot, so one tile can carry a market and a
// town hall together. Tiers 1, 2 and 3 add 10, 15 and 20 to the cap.
HexTile market(HexCoordinate c, const std::string& owner, std::int64_t tier) {
  HexTile tile = reserveIncomePlainTile(c, owner);
  tile.improvement = RegionalImprovement::market;
  tile.structureTier = tier;
  return tile;
}

// The endpoints are the same for each route, so tests tell routes apart only by id, parties, yield
// and status.
TradeRoute reserveIncomeRoute(const std::string& id, const std::string& owner, const std::string& partner, std::int64_t yield,
                 TradeRouteStatus status = TradeRouteStatus::active) {
  return TradeRoute(id, owner, partner, {0, 0}, {1, 0}, 0, yield, 1, ResourceBundle(), ResourceBundle(), status, 0,
                    0);
}

class ReserveIncomeRulesTest : public rules_test::RulesWorld {
 protected:
  void setReserve(const std::string& id, std::int64_t lr) {
    updatePlayer(id, [lr](PlayerState& p) { p.lrBalance = lr; });
  }
  std::int64_t reserve(const std::string& id) const { return playerOf(id).lrBalance; }
  // Looks for an entry, not for a value: a stored carry of 0.0 would still count as a carry. The
  // engine therefore has to erase the entry when nothing is left over.
  bool hasCarry(const std::string& id) const { return engine.fractionalLRReserveByPlayer().count(id) == 1; }
  // Scales the rate to exactly the wanted total through the season multiplier.
  void shapeRateTo(const std::string& id, double wanted) {
    // The multiplier goes back to 1 first, otherwise an earlier setting would be part of the base
    // and distort the quotient. The player needs a tile that earns something, since a base of 0
    // would make the division meaningless.
    engine.seasonalRuleModifiers().passiveLRMultiplier = 1.0;
    const double base = engine.effectivePerMinuteLRRate(id, clock.now());
    engine.seasonalRuleModifiers().passiveLRMultiplier = wanted / base;
  }
};

TEST_F(ReserveIncomeRulesTest, HomeBaseWithTierOneTownHallEarnsThreeWithCapThirtyFive) {
  addPlayer(player("p", 0));
  put(townHallHome({0, 0}, "p", 1));
  EXPECT_EQ(engine.maxReserveLRCapacity("p"), 35);
  EXPECT_DOUBLE_EQ(engine.effectivePerMinuteLRRate("p", clock.now()), 3.0);

  const auto credit = engine.creditTickLRIncome("p");
  EXPECT_EQ(credit.creditedLR, 3);
  EXPECT_EQ(credit.ownedCount, 1);
  EXPECT_EQ(credit.tradeBonus, 0);
  EXPECT_EQ(reserve("p"), 3);
  EXPECT_FALSE(hasCarry("p"));
}

TEST_F(ReserveIncomeRulesTest, VaultCapSumsStructureBonusesUpToTheCeiling) {
  struct Case {
    std::vector<std::int64_t> marketTiers;
    std::int64_t townHallTier;  // 0: no town hall
    std::int64_t expected;
  };
  // The base is 30 and the ceiling 90. Two tier 3 markets with a tier 3 hall give 30 + 20 + 20 +
  // 15 = 85; a third market would make 105, which is cut to 90.
  const std::vector<Case> cases = {
      {{}, 0, 30},        {{1}, 0, 40},          {{2}, 0, 45},       {{3}, 0, 50},        {{}, 2, 40},
      {{}, 3, 45},        {{3, 3}, 3, 85},       {{3, 3, 3}, 3, 90}, {{3, 3, 3, 3}, 3, 90},
  };
  for (const Case& c : cases) {
    // A new engine for each case keeps the tiles of earlier cases out of the sum.
    GameWorldEngine fresh{false, 2, clock};
    fresh.registerPlayer(player("p"));
    fresh.setTile(c.townHallTier > 0 ? townHallHome({0, 0}, "p", c.townHallTier) : reserveIncomePlainTile({0, 0}, "p"));
    std::int64_t q = 3;
    // The running q gives each market its own hex; on a shared hex the later tile would replace
    // the earlier one.
    for (std::int64_t tier : c.marketTiers) fresh.setTile(market({q++, 0}, "p", tier));
    EXPECT_EQ(fresh.maxReserveLRCapacity("p"), c.expected) << c.marketTiers.size() << " markets";
  }
  // A player the engine has never seen still gets the base cap.
  EXPECT_EQ(engine.maxReserveLRCapacity("nobody"), 30);
}

TEST_F(ReserveIncomeRulesTest, BesiegedTilesAddNothingToRateOrCap) {
  addPlayer(player("p", 0));
  HexTile home = townHallHome({0, 0}, "p", 3);
  home.improvement = RegionalImprovement::market;  // both bonuses from one tile
  put(home);
  // One structureTier serves both buildings: the tier 3 market adds 20 and the tier 3 hall 15.
  EXPECT_EQ(engine.maxReserveLRCapacity("p"), 30 + 20 + 15);
  // The engine holds its own tile, so the changed local copy must be put again to take effect.
  home.isUnderSiege = true;
  put(home);
  HexTile besiegedMarket = market({3, 0}, "p", 3);
  besiegedMarket.isUnderSiege = true;
  put(besiegedMarket);
  EXPECT_EQ(engine.maxReserveLRCapacity("p"), 30);
  // Even the basic 0.5 per tile is gone under siege, not just the structure bonuses.
  EXPECT_DOUBLE_EQ(engine.effectivePerMinuteLRRate("p", clock.now()), 0.0);
}

TEST_F(ReserveIncomeRulesTest, HalfRateCreditsEveryOtherTurnWithAlternatingCarry) {
  addPlayer(player("p", 0));
  put(reserveIncomePlainTile({0, 0}, "p"));
  // The tile earns 0.5 a turn. The first turn pays 0 and carries 0.5; the second reaches 0.5 + 0.5
  // = 1, pays 1 and removes the entry; then the cycle repeats.
  const std::vector<std::int64_t> credits = {0, 1, 0, 1};
  for (std::size_t turn = 0; turn < credits.size(); ++turn) {
    EXPECT_EQ(engine.creditTickLRIncome("p").creditedLR, credits[turn]) << turn;
    if (credits[turn] == 0) {
      ASSERT_TRUE(hasCarry("p"));
      EXPECT_DOUBLE_EQ(engine.fractionalLRReserveByPlayer().at("p"), 0.5);
    } else {
      EXPECT_FALSE(hasCarry("p"));
    }
  }
  EXPECT_EQ(reserve("p"), 2);
}

TEST_F(ReserveIncomeRulesTest, TotalJustShortOfWholeCreditsItWithoutCarry) {
  addPlayer(player("p", 0));
  put(townHallHome({0, 0}, "p", 1));
  shapeRateTo("p", 3.0 - 5e-10);
  // Proves that the rate itself is still below 3, so the full 3 LR come from a tolerance in the
  // tick. Plain rounding down would pay 2 and carry almost 1.
  EXPECT_LT(engine.effectivePerMinuteLRRate("p", clock.now()), 3.0);
  EXPECT_EQ(engine.creditTickLRIncome("p").creditedLR, 3);
  EXPECT_EQ(reserve("p"), 3);
  EXPECT_FALSE(hasCarry("p"));
}

TEST_F(ReserveIncomeRulesTest, ReachingTheCapCreditsTheRoomAndDropsTheCarry) {
  addPlayer(player("p", 88));
  put(townHallHome({0, 0}, "p", 3));
  for (std::int64_t q = 3; q <= 5; ++q) put(market({q * 3, 0}, "p", 3));
  // Later numbers rest on this cap: 30 + 3 x 20 + 15 = 105, limited to 90.
  ASSERT_EQ(engine.maxReserveLRCapacity("p"), 90);
  shapeRateTo("p", 4.7);
  // Of the 4.7 earned only 90 - 88 = 2 fit. The remaining 2 whole LR and the 0.7 are both lost.
  EXPECT_EQ(engine.creditTickLRIncome("p").creditedLR, 2);
  EXPECT_EQ(reserve("p"), 90);
  EXPECT_FALSE(hasCarry("p"));

  // At the cap nothing is paid and no fraction builds up.
  EXPECT_EQ(engine.creditTickLRIncome("p").creditedLR, 0);
  EXPECT_FALSE(hasCarry("p"));
}

TEST_F(ReserveIncomeRulesTest, ReserveAboveTheCapIsNeverLowered) {
  addPlayer(player("p", 0));
  put(reserveIncomePlainTile({0, 0}, "p"));
  // The bonus grant passes the cap of 30, which puts the reserve 65 above it. That negative room
  // must count as zero and not be taken from the player.
  engine.grantBonusLR(95, "p");
  EXPECT_EQ(reserve("p"), 95);
  EXPECT_EQ(engine.addReserveLR(5, "p", true), 0);
  const auto credit = engine.creditTickLRIncome("p");
  EXPECT_EQ(credit.creditedLR, 0);
  EXPECT_EQ(credit.ownedCount, 1);
  EXPECT_EQ(reserve("p"), 95);
  EXPECT_FALSE(hasCarry("p"));
}

TEST_F(ReserveIncomeRulesTest, AddReserveLRHonoursAmountPlayerAndCap) {
  addPlayer(player("p", 28));
  struct Case {
    std::int64_t amount;
    bool capped;
    std::int64_t added;
    std::int64_t reserveAfter;
  };
  // The cases share one reserve and must run in this order. With no tiles the cap is 30, so a
  // capped 5 on 28 adds 2, the next capped 1 adds nothing, and an uncapped 7 leads to 37.
  const std::vector<Case> cases = {
      {0, false, 0, 28}, {-3, false, 0, 28}, {-3, true, 0, 28}, {5, true, 2, 30}, {1, true, 0, 30}, {7, false, 7, 37},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine.addReserveLR(c.amount, "p", c.capped), c.added) << c.amount;
    EXPECT_EQ(reserve("p"), c.reserveAfter) << c.amount;
  }
  EXPECT_EQ(engine.addReserveLR(5, "ghost", false), 0);
  EXPECT_EQ(engine.players().count("ghost"), 0u);
}

TEST_F(ReserveIncomeRulesTest, GrantsIgnoreTheCapAndAbsentPlayers) {
  addPlayer(player("p", 10));
  // A negative grant is applied as a deduction, while addReserveLR ignores negative amounts.
  engine.grantBonusLR(-3, "p");
  EXPECT_EQ(reserve("p"), 7);
  engine.grantBonusLR(500, "p");
  EXPECT_EQ(reserve("p"), 507);
  engine.grantBonusLR(5, "ghost");
  EXPECT_EQ(engine.players().count("ghost"), 0u);

  engine.grantResources(ResourceBundle(2, 0, 1), "p");
  engine.grantResources(ResourceBundle(1, 4, 0), "p");
  EXPECT_EQ(engine.playerResources().at("p"), ResourceBundle(3, 4, 1));
}

TEST_F(ReserveIncomeRulesTest, TradeRoutesCountActiveRoutesAndCappedPremiumKinds) {
  addPlayer(player("p", 0));
  const PremiumResourceType kinds[] = {PremiumResourceType::silk, PremiumResourceType::dyes, PremiumResourceType::gems,
                                       PremiumResourceType::gold};
  std::int64_t q = 0;
  for (PremiumResourceType kind : kinds) {
    HexTile t = reserveIncomePlainTile({q, 0}, "p");
    q += 3;
    t.resourceNode = RegionalResourceNode::premium(kind);
    put(t);
  }
  // The player counts as owner (a, c) or as partner (b). The paused route d and the foreign route
  // e have a yield of 9, so counting either by mistake would show clearly in the total.
  engine.tradeRoutes() = {reserveIncomeRoute("a", "p", "x", 1), reserveIncomeRoute("b", "y", "p", 2), reserveIncomeRoute("c", "p", "z", 0),
                          reserveIncomeRoute("d", "p", "w", 9, TradeRouteStatus::pausedMissingAnchor),
                          reserveIncomeRoute("e", "x", "y", 9)};
  EXPECT_EQ(engine.tradeRouteIncome("p"), 12);
  const auto credit = engine.creditTickLRIncome("p");
  EXPECT_EQ(credit.tradeBonus, 12);
  EXPECT_EQ(credit.ownedCount, 4);
  EXPECT_EQ(credit.creditedLR, 14);  // 4 tiles x 0.5 + 12
}

TEST_F(ReserveIncomeRulesTest, SpeedBoostCountsOnlyWhileRunningAndNeverBelowOne) {
  addPlayer(player("p", 0));
  put(townHallHome({0, 0}, "p", 1));
  const Date now = clock.now();
  struct Case {
    double multiplier;
    Date expiresAt;
    double expectedRate;
  };
  // The base rate is 3.0. A multiplier below 1 is treated as 1, and a boost whose expiry equals
  // the current moment has already ended.
  const std::vector<Case> cases = {
      {2.0, now.addingSeconds(60), 6.0},
      {0.5, now.addingSeconds(60), 3.0},
      {2.0, now.addingSeconds(-1), 3.0},
      {2.0, now, 3.0},
  };
  for (const Case& c : cases) {
    updatePlayer("p", [&c](PlayerState& p) {
      ActiveShopBoost boost;
      boost.itemId = "speed";
      boost.multiplier = c.multiplier;
      boost.expiresAt = c.expiresAt;
      p.shopState.activeSpeedBoost = boost;
    });
    EXPECT_DOUBLE_EQ(engine.effectivePerMinuteLRRate("p", now), c.expectedRate) << c.multiplier;
  }
  // The boost of the last case is still stored but expires right now, so the tick pays the plain
  // 3.
  EXPECT_EQ(engine.creditTickLRIncome("p").creditedLR, 3);
}

TEST_F(ReserveIncomeRulesTest, SeasonalMultiplierAndLandmarksScaleTheRate) {
  addPlayer(player("p", 0));
  HexTile t = reserveIncomePlainTile({0, 0}, "p");
  t.landmark = LandmarkInfo("Plaza", LandmarkCategory::civicMonument, "", 2);
  put(t);
  engine.seasonalRuleModifiers().landmarkYieldMultiplier = 1.5;
  engine.seasonalRuleModifiers().passiveLRMultiplier = 2.0;
  // The landmark multiplier touches only the landmark's yield, 2 x 1.5 = 3; the seasonal one
  // scales the whole sum, giving 7.0.
  EXPECT_DOUBLE_EQ(engine.effectivePerMinuteLRRate("p", clock.now()), (0.5 + 3.0) * 2.0);
}

TEST_F(ReserveIncomeRulesTest, AbsentPlayerGetsNothing) {
  // The tile names an owner who was never registered. The rate is computed from tiles alone and
  // gives 0.5, but the tick reports zeros, even for the owned count.
  put(reserveIncomePlainTile({0, 0}, "ghost"));
  const auto credit = engine.creditTickLRIncome("ghost");
  EXPECT_EQ(credit.creditedLR, 0);
  EXPECT_EQ(credit.ownedCount, 0);
  EXPECT_EQ(credit.tradeBonus, 0);
  EXPECT_FALSE(hasCarry("ghost"));
  EXPECT_DOUBLE_EQ(engine.effectivePerMinuteLRRate("ghost", clock.now()), 0.5);
}

}  // namespace
}  // namespace tilora
