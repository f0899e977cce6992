// The shop rules: unlocking with premium credits, timed boosts within the
// daily UTC limit, and equipping owned cosmetics.
#include <gtest/gtest.h>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using namespace rules_test;
using P = PremiumResourceType;
using Credits = std::map<PremiumResourceType, std::int64_t>;

// SetUp gives each test a placed world with one player, "p". The helpers write p's state directly
// through updatePlayer, so a test can start from credits or items that no shop action granted.
class ShopRulesTest : public RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    placeWorld();
    addPlayer(player("p"));
  }

  // Replaces the whole credit map instead of adding to it; a second call in the same test discards
  // the earlier balance.
  void giveCredits(Credits credits) {
    updatePlayer("p", [&](PlayerState& p) { p.premiumCredits = std::move(credits); });
  }
  // Appends the id without charging anything and without looking for a duplicate.
  void own(const std::string& itemID) {
    updatePlayer("p", [&](PlayerState& p) { p.shopState.ownedItemIds.push_back(itemID); });
  }
  const PlayerShopState& shop() const { return playerOf("p").shopState; }

  // 2025-03-09T12:00:00Z.
  const Date noon = Date::fromUnixTime(1741521600);
};

TEST_F(ShopRulesTest, UnlockingPaysTheCreditsAndRemovesEntriesThatReachZero) {
  // The price is 4 silk, so silk goes from 4 to 0 and the single gem is untouched.
  giveCredits({{P::silk, 4}, {P::gems, 1}});
  engine.unlockShopItem("theme_coastal_sun", ShopUnlockMethod::credits, "p");
  // Map equality tells a missing key from a stored zero: a leftover {silk, 0} entry would fail
  // here.
  EXPECT_EQ(playerOf("p").premiumCredits, (Credits{{P::gems, 1}}));
  EXPECT_EQ(shop().ownedItemIds, std::vector<std::string>{"theme_coastal_sun"});
  EXPECT_EQ(lastEvent(), "\U0001F6CD\uFE0F Name of p unlocked Coastal Sun!");
  // The log is newest first, so front() is the unlock line just written.
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, HexCoordinate(0, 0));

  // Again: nothing is tested or charged, the line is written again.
  const std::size_t events = engine.shardEventLog().size();
  engine.unlockShopItem("theme_coastal_sun", ShopUnlockMethod::credits, "p");
  // No silk is left after the first unlock, so a repeated price test would have refused this call.
  EXPECT_EQ(playerOf("p").premiumCredits, (Credits{{P::gems, 1}}));
  EXPECT_EQ(shop().ownedItemIds, std::vector<std::string>{"theme_coastal_sun"});
  EXPECT_EQ(engine.shardEventLog().size(), events + 1);
}

TEST_F(ShopRulesTest, UnlockingChargesEveryResourceOfThePrice) {
  giveCredits({{P::silk, 5}, {P::dyes, 4}, {P::gold, 3}});
  engine.unlockShopItem("pack_coastal_navigators", ShopUnlockMethod::credits, "p");
  // Silk goes 5 - 4 = 1, gold 3 - 2 = 1, and dyes 4 - 4 = 0, which drops out of the map.
  EXPECT_EQ(playerOf("p").premiumCredits, (Credits{{P::silk, 1}, {P::gold, 1}}));
}

TEST_F(ShopRulesTest, UnlockRefusalsChangeNothing) {
  // Gold is exactly enough and gems are one short of 4. The refusal must leave the gold alone too,
  // so the price is taken whole or not at all.
  giveCredits({{P::gems, 3}, {P::gold, 2}});
  expectRefusedUnchanged([&] { engine.unlockShopItem("sidegrade_frost_mortar", ShopUnlockMethod::credits, "p"); },
                         "Need more Premium credits (4 Gems \u00B7 2 Gold) to unlock this item.");
  // The speed tab has no price, whatever the player holds or owns.
  giveCredits({{P::silk, 99}, {P::dyes, 99}, {P::gems, 99}, {P::gold, 99}});
  // Owning the pass does not send it down the quiet path for items already owned; it is refused
  // like the others.
  own("monthly_realm_pass");
  // The last id differs from a real one only in its capital T, so ids are matched
  // case-sensitively.
  for (const char* id : {"speed_2x_1h", "monthly_realm_pass", "Theme_coastal_sun"}) {
    expectRefusedUnchanged([&] { engine.unlockShopItem(id, ShopUnlockMethod::credits, "p"); },
                           std::string("Shop item '") + id + "' is unavailable or invalid for this action.");
  }
  expectRefusedUnchanged([&] { engine.unlockShopItem("theme_coastal_sun", ShopUnlockMethod::credits, "ghost"); },
                         "Player profile not found in game instance.");
}

TEST_F(ShopRulesTest, ABoostStartsNowAndReplacesTheRunningOneOfItsKind) {
  engine.activateShopBoost("speed_2x_1h", "p", noon);
  EXPECT_EQ(lastEvent(), "\u26A1\uFE0F Name of p activated 2\u00D7 Tempo (1 hr)!");
  const Date later = noon.addingSeconds(600);  // 50 minutes left on the 2x boost
  engine.activateShopBoost("speed_5x_15m", "p", later);
  ASSERT_TRUE(shop().activeSpeedBoost);
  // The new boost ends 600 + 900 = 1500 seconds after noon. The 3000 seconds left on the old one
  // are dropped, not added.
  EXPECT_EQ(*shop().activeSpeedBoost, (ActiveShopBoost{"speed_5x_15m", 5.0, later.addingSeconds(900)}));
  // The expiry moment itself is already outside the boost: second 899 still gives 5.0, second 900
  // gives 1.0.
  EXPECT_EQ(shop().activeSpeedMultiplier(later.addingSeconds(899)), 5.0);
  EXPECT_EQ(shop().activeSpeedMultiplier(later.addingSeconds(900)), 1.0);

  // The walk boost runs beside it and counts against the same limit.
  engine.activateShopBoost("walk_booster_1h", "p", later);
  EXPECT_EQ(*shop().activeWalkBoost, (ActiveShopBoost{"walk_booster_1h", 1.0, later.addingSeconds(3600)}));
  EXPECT_EQ(shop().activeSpeedBoost->itemId, "speed_5x_15m");
  // All three activations count, including the 2x boost that was replaced after ten minutes.
  EXPECT_EQ(shop().dailyBoostUsage, (DailyBoostUsage{"2025-03-09", 3}));
  // Activation needs no ownership and costs nothing.
  EXPECT_TRUE(shop().ownedItemIds.empty());
  EXPECT_TRUE(playerOf("p").premiumCredits.empty());
}

TEST_F(ShopRulesTest, TheDailyLimitCountsUTCDays) {
  // Three activations at the same instant use up the whole limit, although each replaces the one
  // before.
  for (int i = 0; i < 3; ++i) engine.activateShopBoost("speed_10x_5m", "p", noon);
  // 23:59:59 UTC is still the same day.
  const Date lastSecond = noon.addingSeconds(12 * 3600 - 1);
  expectRefusedUnchanged([&] { engine.activateShopBoost("speed_10x_5m", "p", lastSecond); },
                         "Daily boost limit reached (3/3 boosts used today).");
  // One second later is midnight UTC. The count restarts, so this activation is number 1 of the
  // new day.
  const Date nextDay = lastSecond.addingSeconds(1);
  engine.activateShopBoost("walk_booster_1h", "p", nextDay);
  EXPECT_EQ(shop().dailyBoostUsage, (DailyBoostUsage{"2025-03-10", 1}));
}

TEST_F(ShopRulesTest, TheRealmPassRaisesTheLimitToFive) {
  // Having the pass id among the owned items is enough to raise the limit from 3 to 5.
  own("monthly_realm_pass");
  for (int i = 0; i < 5; ++i) engine.activateShopBoost("speed_2x_1h", "p", noon);
  expectRefusedUnchanged([&] { engine.activateShopBoost("speed_2x_1h", "p", noon); },
                         "Daily boost limit reached (5/5 boosts used today).");
}

TEST_F(ShopRulesTest, OnlyTimedBoostsCanBeActivated) {
  for (const char* id : {"monthly_realm_pass", "border_gilded_trim", "speed_3x"}) {
    expectRefusedUnchanged([&] { engine.activateShopBoost(id, "p", noon); },
                           std::string("Shop item '") + id + "' is unavailable or invalid for this action.");
  }
  expectRefusedUnchanged([&] { engine.activateShopBoost("speed_2x_1h", "ghost", noon); },
                         "Player profile not found in game instance.");
}

TEST_F(ShopRulesTest, TheActionTableActivatesAtTheClocksTime) {
  // The action carries no time, so the expiry has to come from the engine's own clock.
  engine.dispatch(GameAction(GameAction::ActivateShopBoost{"p", "speed_2x_1h"}));
  EXPECT_EQ(shop().activeSpeedBoost->expiresAt, clock.now().addingSeconds(3600));
}

TEST_F(ShopRulesTest, EquippingNeedsAnOwnedItemOfThatSlot) {
  // The theme is not owned yet either, but the message is about the item: the slot is tested
  // before ownership.
  expectRefusedUnchanged(
      [&] { engine.equipShopCosmetic(ShopCosmeticSlot::walkTrail, std::string("theme_neon_dusk"), "p"); },
      "Shop item 'theme_neon_dusk' is unavailable or invalid for this action.");
  expectRefusedUnchanged(
      [&] { engine.equipShopCosmetic(ShopCosmeticSlot::islandTheme, std::string("theme_neon_dusk"), "p"); },
      "You must unlock 'theme_neon_dusk' before equipping it.");
  // Owning a pack does not make it wearable; it fits none of the slots.
  own("pack_coastal_navigators");
  for (ShopCosmeticSlot slot : allCases<ShopCosmeticSlot>()) {
    expectRefusedUnchanged([&] { engine.equipShopCosmetic(slot, std::string("pack_coastal_navigators"), "p"); },
                           "Shop item 'pack_coastal_navigators' is unavailable or invalid for this action.");
  }
  // Clearing a slot still needs a known player.
  expectRefusedUnchanged([&] { engine.equipShopCosmetic(ShopCosmeticSlot::islandTheme, std::nullopt, "ghost"); },
                         "Player profile not found in game instance.");

  own("theme_neon_dusk");
  own("theme_sakura_spring");
  const std::size_t events = engine.shardEventLog().size();
  engine.equipShopCosmetic(ShopCosmeticSlot::islandTheme, std::string("theme_neon_dusk"), "p");
  EXPECT_EQ(shop().equippedThemePreset(), FloatingIslandThemePreset::neonDusk);
  // A slot holds one item, so the second theme takes the place of the first without clearing it
  // beforehand.
  engine.equipShopCosmetic(ShopCosmeticSlot::islandTheme, std::string("theme_sakura_spring"), "p");
  EXPECT_EQ(shop().equippedCosmetics.at(ShopCosmeticSlot::islandTheme), "theme_sakura_spring");
  EXPECT_EQ(engine.shardEventLog().size(), events);  // equipping writes no line

  engine.equipShopCosmetic(ShopCosmeticSlot::islandTheme, std::nullopt, "p");
  // Clearing erases the slot's entry, and the theme preset then falls back to the default.
  EXPECT_TRUE(shop().equippedCosmetics.empty());
  EXPECT_EQ(shop().equippedThemePreset(), FloatingIslandThemePreset::defaultTheme);
  // Clearing an empty slot succeeds too.
  EXPECT_NO_THROW(engine.equipShopCosmetic(ShopCosmeticSlot::walkTrail, std::nullopt, "p"));
}

}  // namespace
}  // namespace tilora
