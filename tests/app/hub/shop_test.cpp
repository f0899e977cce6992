// The in-game shop: each card's control from the player's record, purchases
// through the command path (accepted and refused), equipping, the feedback
// line, and the daily boost card on its own one-second timeline.
#include <QSignalSpy>

#include "app/screens/hub/shop/boost_status_presenter.hpp"
#include "app/screens/hub/shop/shop_presenter.hpp"
#include "tests/app/hub/hub_fixture.hpp"

namespace tilora::app::testing {
namespace {

using P = PremiumResourceType;

// The lookup result is dereferenced unchecked, so an id passed here must exist in the catalog.
ShopCatalogItem catalogItem(const char* id) { return *ShopCatalog::item(id); }

// Each priced currency has to be covered on its own, and a currency absent from the purse counts
// as zero.
TEST(ShopRules, AffordabilityCoversEveryPositivePrice) {
  const ShopCatalogItem mortar = catalogItem("sidegrade_frost_mortar");  // 4 gems, 2 gold
  // The gems match the price exactly, but 1 gold is short of 2, so one missing currency is enough
  // to refuse.
  EXPECT_FALSE(isAffordable(mortar, {{P::gems, 4}, {P::gold, 1}}));
  EXPECT_TRUE(isAffordable(mortar, {{P::gems, 4}, {P::gold, 2}}));
  // Five spare gems do not make up for the missing gold; currencies are not converted into each
  // other.
  EXPECT_FALSE(isAffordable(mortar, {{P::gems, 9}}));
  EXPECT_FALSE(isAffordable(mortar, {}));
  EXPECT_FALSE(isAffordable(catalogItem("monthly_realm_pass"), {{P::gold, 99}}));  // no price: never
}

TEST(ShopRules, CardControlsByItemAndRecord) {
  const Date now(1000000);
  // The purse sits between two prices: 4 gems pay for theme_obsidian_night, while the mortar is
  // still one gold short.
  PlayerState player({.id = "player-local", .premiumCredits = {{P::gems, 4}, {P::gold, 1}}});
  player.shopState.ownedItemIds = {"speed_2x_1h", "pack_coastal_navigators", "theme_neon_dusk"};
  player.shopState.equippedCosmetics[ShopCosmeticSlot::islandTheme] = "theme_neon_dusk";
  // One row per card state. The disabled mortar row still shows its full price, so the text does
  // not depend on whether the player can pay.
  const struct {
    const char* item;
    ShopItemControl control;
    const char* text;
    bool enabled;
    bool ownedBadge;
  } cases[] = {
      {"speed_2x_1h", ShopItemControl::activate, "Activate", true, false},   // owned boost: no badge
      {"speed_5x_15m", ShopItemControl::activate, "Activate", true, false},  // boosts offer it owned or not
      {"pack_coastal_navigators", ShopItemControl::none, "", false, true},
      {"monthly_realm_pass", ShopItemControl::none, "", false, false},
      {"sidegrade_frost_mortar", ShopItemControl::craft, "Craft \u00B7 4 Gems \u00B7 2 Gold", false, false},
      {"theme_obsidian_night", ShopItemControl::craft, "Craft \u00B7 4 Gems", true, false},
      {"theme_neon_dusk", ShopItemControl::equip, "Equipped", true, true},
  };
  // The id streamed after each check names the failing row, since all rows share the same lines.
  for (const auto& c : cases) {
    const ShopItemLook look = shopItemLook(catalogItem(c.item), player, now);
    EXPECT_EQ(look.control, c.control) << c.item;
    EXPECT_EQ(look.buttonText.toStdString(), c.text) << c.item;
    EXPECT_EQ(look.buttonEnabled, c.enabled) << c.item;
    EXPECT_EQ(look.showsOwnedBadge, c.ownedBadge) << c.item;
  }
  // This must follow the loop, because a used-up day would also disable the boost rows of the
  // table. Three boosts reach the limit of a player without the pass, and the usage counts only
  // because it is stamped with the UTC day of now.
  player.shopState.dailyBoostUsage = DailyBoostUsage{DailyBoostUsage::utcDayString(now), 3};
  // The boost is owned, yet the daily limit decides first and takes both the text and the icon of
  // the button.
  const ShopItemLook limited = shopItemLook(catalogItem("speed_2x_1h"), player, now);
  EXPECT_EQ(limited.buttonText.toStdString(), "Daily Limit Reached");
  EXPECT_EQ(limited.buttonIcon.toStdString(), "lock.fill");
  EXPECT_FALSE(limited.buttonEnabled);
  // The day after, the count starts again.
  EXPECT_EQ(boostsUsedToday(player.shopState, now.addingSeconds(86400)), 0);
}

TEST(ShopRules, BoostCountdownTexts) {
  const Date now(5000);
  // 4 * 60 + 9.7 is 249.7 seconds; the fraction is dropped, giving 04:09 where rounding would give
  // 04:10.
  EXPECT_EQ(boostRemainingText(now.addingSeconds(4 * 60 + 9.7), now).toStdString(), "04:09");
  // Minutes are not carried into hours, so 75 minutes stay 75.
  EXPECT_EQ(boostRemainingText(now.addingSeconds(75 * 60 + 5), now).toStdString(), "75:05");
  // A boost with less than a second left already reads 00:00 although its end has not been
  // reached.
  EXPECT_EQ(boostRemainingText(now.addingSeconds(0.4), now).toStdString(), "00:00");
  // The title shows a whole multiplier: 2.5 reads as 2.
  EXPECT_EQ(speedBoostTitle(2.5).toStdString(), "2\u00D7 Speed Boost");
  EXPECT_EQ(speedBoostTitle(10).toStdString(), "10\u00D7 Speed Boost");
}

// Fixture for a player who has a record in the engine. Tests of the state before that use HubTest
// directly and build their own presenter.
struct ShopTest : HubTest {
  ShopPresenter shop;
  // The base SetUp comes first because the later lines use its view model and harness. The home is
  // placed before the shop is connected, so the shop starts from an existing player record.
  void SetUp() override {
    HubTest::SetUp();
    placeHome();
    shop.setClock(&harness.clock);
    shop.setViewModel(vm.get());
  }
  // Builds the answer from the current items on every call, so call it again after a press instead
  // of keeping an old map. Only the selected bucket is searched.
  QVariantMap card(const char* id) {
    for (const QVariant& item : shop.items()) {
      if (item.toMap().value("id").toString() == QLatin1String(id)) return item.toMap();
    }
    // An id outside the selected bucket gives an empty map, whose values read as false or as empty
    // text. Select the right bucket first, or a check for false passes without a card.
    return {};
  }
  // Keeps the order of the shop's list, which lets a test compare the order as well as the
  // contents.
  std::vector<std::string> itemIDs() {
    std::vector<std::string> ids;
    for (const QVariant& item : shop.items()) ids.push_back(item.toMap().value("id").toString().toStdString());
    return ids;
  }
};

TEST_F(ShopTest, CraftingGoesThroughTheCommandAndPaysWithCredits) {
  // Exactly the mortar's price, so a correct payment leaves no credits at all.
  modifyLocal([](PlayerState& p) { p.premiumCredits = {{P::gems, 4}, {P::gold, 2}}; });
  shop.selectBucket(static_cast<int>(ShopBucket::packs));
  ASSERT_TRUE(card("sidegrade_frost_mortar").value("buttonEnabled").toBool());
  // Discards the calls recorded so far; the count of two below then belongs to the press alone.
  calls();
  shop.press("sidegrade_frost_mortar");
  const PlayerState me = vm->localPlayer();
  EXPECT_NE(std::find(me.shopState.ownedItemIds.begin(), me.shopState.ownedItemIds.end(), "sidegrade_frost_mortar"),
            me.shopState.ownedItemIds.end());
  EXPECT_TRUE(me.premiumCredits.empty());
  // The feedback line and the status are separate texts with different wording, so both are
  // checked.
  EXPECT_EQ(shop.feedbackMessage().toStdString(), "Crafted Frost Mortar.");
  EXPECT_EQ(status(), "Unlocked Frost Mortar");
  // The shop's own cue, then the command's.
  EXPECT_EQ(callsStartingWith(calls(), "triggerConstruction").size(), 2u);
  // Now owned: the card offers Equip, the strip reads 0 in the muted colour.
  EXPECT_EQ(card("sidegrade_frost_mortar").value("control").toString().toStdString(), "equip");
  EXPECT_TRUE(shop.credits()[2].toMap().value("isEmpty").toBool());
}

// Uses HubTest because ShopTest would place the home and so create the record whose absence is
// needed here.
TEST_F(HubTest, ARefusedActivationShowsTheViewModelsErrorAndKeepsTheFeedbackText) {
  // Before the home base the engine holds no record of the player: the
  // rules refuse the boost.
  ShopPresenter shop;
  shop.setViewModel(vm.get());
  // The card offers the boost even without a record; the refusal comes only once the command is
  // checked against the engine.
  ASSERT_TRUE(shop.items()[0].toMap().value("buttonEnabled").toBool());
  shop.press("speed_2x_1h");
  EXPECT_FALSE(error().empty());
  EXPECT_EQ(shop.feedbackMessage().toStdString(), "Activated 2\u00D7 Tempo (1 hr).");
  // A refused command must not leave a player record behind as a side effect.
  EXPECT_EQ(vm->engine().players().count("player-local"), 0u);
}

// The new player cannot pay for the mortar, so its button is disabled. The press must stop before
// any feedback is written, unlike an activation that is sent and then refused.
TEST_F(ShopTest, ADisabledCraftDoesNothing) {
  shop.selectBucket(static_cast<int>(ShopBucket::packs));
  shop.press("sidegrade_frost_mortar");
  EXPECT_FALSE(shop.hasFeedback());
  EXPECT_TRUE(vm->localPlayer().shopState.ownedItemIds.empty());
}

TEST_F(ShopTest, EquipReplacesTheSlotAndEquippedRemoves) {
  // Both themes are owned from the start, so a press equips and does not craft.
  modifyLocal([](PlayerState& p) { p.shopState.ownedItemIds = {"theme_neon_dusk", "theme_coastal_sun"}; });
  shop.selectBucket(static_cast<int>(ShopBucket::style));
  shop.press("theme_neon_dusk");
  EXPECT_EQ(shop.feedbackMessage().toStdString(), "Equipped Neon Dusk.");
  EXPECT_EQ(card("theme_neon_dusk").value("buttonText").toString().toStdString(), "Equipped");
  // Both themes share one slot: equipping the second pushes out the first, which stays owned and
  // therefore offers Equip again.
  shop.press("theme_coastal_sun");
  EXPECT_EQ(card("theme_neon_dusk").value("buttonText").toString().toStdString(), "Equip");
  EXPECT_EQ(card("theme_coastal_sun").value("buttonText").toString().toStdString(), "Equipped");
  // Pressing the equipped theme a second time takes it off, so the same button works as a toggle.
  shop.press("theme_coastal_sun");
  EXPECT_EQ(shop.feedbackMessage().toStdString(), "Removed Coastal Sun.");
  EXPECT_TRUE(vm->localPlayer().shopState.equippedCosmetics.empty());
}

TEST_F(ShopTest, BucketsListTheirItemsInCatalogOrderAndKeepTheFeedback) {
  // No bucket has been selected yet, so this also fixes which bucket the shop opens on. The order
  // is compared too.
  EXPECT_EQ(itemIDs(), (std::vector<std::string>{"speed_2x_1h", "speed_5x_15m", "speed_10x_5m", "walk_booster_1h",
                                                 "monthly_realm_pass"}));
  shop.press("speed_2x_1h");
  const QString feedback = shop.feedbackMessage();
  // Drops the calls made by the boost press, so the exact comparison below sees only the bucket
  // change.
  calls();
  shop.selectBucket(static_cast<int>(ShopBucket::style));
  EXPECT_EQ(calls(), std::vector<std::string>{"generic"});
  EXPECT_EQ(shop.feedbackMessage(), feedback);
  EXPECT_EQ(itemIDs().front(), "theme_sakura_spring");
  EXPECT_EQ(shop.accentRole().toStdString(), "settlerIndigo");
}

TEST_F(HubTest, WithoutAPlayerRecordEverythingReadsEmpty) {
  ShopPresenter shop;
  shop.setViewModel(vm.get());
  BoostStatusPresenter boost;
  boost.setViewModel(vm.get());
  ASSERT_EQ(vm->engine().players().count("player-local"), 0u);
  // Without a record a balance is still the text 0, not a blank.
  for (const QVariant& credit : shop.credits()) EXPECT_EQ(credit.toMap().value("balance").toString(), "0");
  shop.selectBucket(static_cast<int>(ShopBucket::packs));
  for (const QVariant& item : shop.items()) EXPECT_FALSE(item.toMap().value("buttonEnabled").toBool());
  // The limit is 3 without the pass; the next test shows 5 with it.
  EXPECT_EQ(boost.badgeText().toStdString(), "0 / 3 today");
  EXPECT_FALSE(boost.hasSpeedBoost());
}

TEST_F(HubTest, BoostCardTicksAloneAndDropsAnExpiredBoost) {
  placeHome();
  // Taken once, so that the expiry times and the usage day below are measured from the same
  // moment.
  const Date now = harness.clock.now();
  modifyLocal([&](PlayerState& p) {
    p.shopState.ownedItemIds = {"monthly_realm_pass"};
    // The half second keeps the end between ticks: 1.5 and 0.5 seconds remain after the first two,
    // and the third is past it.
    p.shopState.activeSpeedBoost = ActiveShopBoost{"speed_10x_5m", 10.0, now.addingSeconds(2.5)};
    p.shopState.activeWalkBoost = ActiveShopBoost{"walk_booster_1h", 1.0, now.addingSeconds(3600)};
    // Five used boosts meet the limit only because the owned pass raises it from 3 to 5.
    p.shopState.dailyBoostUsage = DailyBoostUsage{DailyBoostUsage::utcDayString(now), 5};
  });
  ShopPresenter shop;
  shop.setViewModel(vm.get());
  BoostStatusPresenter boost;
  // The card reads the harness clock, so time moves here only when the test advances it.
  boost.setClock(&harness.clock);
  boost.setViewModel(vm.get());
  EXPECT_EQ(boost.badgeText().toStdString(), "5 / 5 today \u00B7 Pass");
  EXPECT_EQ(boost.badgeIcon().toStdString(), "crown.fill");
  EXPECT_TRUE(boost.isAtLimit());
  EXPECT_EQ(boost.speedTitle().toStdString(), "10\u00D7 Speed Boost");
  EXPECT_EQ(boost.speedRemaining().toStdString(), "00:02");
  EXPECT_TRUE(boost.hasWalkBoost());

  // Ticks redraw the boost card only, never the item cards.
  QSignalSpy shopRedraws(&shop, &ShopPresenter::changed);
  // Advancing the clock does not redraw by itself; each step needs its own tick for the card to
  // notice the new time.
  for (int i = 0; i < 3; ++i) {
    harness.clock.advance(1);
    boost.tick();
  }
  EXPECT_EQ(shopRedraws.count(), 0);
  EXPECT_FALSE(boost.hasSpeedBoost());  // expired at the first tick past it
  EXPECT_TRUE(boost.hasWalkBoost());

  // A new UTC day resets the count at its first tick.
  harness.clock.advance(86400);
  // This step also passes the end of the walk boost, which had 3600 seconds at the start, so one
  // tick changes the count and drops the boost.
  boost.tick();
  EXPECT_EQ(boost.badgeText().toStdString(), "0 / 5 today \u00B7 Pass");
  EXPECT_FALSE(boost.isAtLimit());
  EXPECT_FALSE(boost.hasWalkBoost());
}

}  // namespace
}  // namespace tilora::app::testing
