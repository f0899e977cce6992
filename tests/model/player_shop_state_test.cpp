/*
 * Checks a player's shop record: timed boosts, the daily boost count, owned and equipped items,
 * and discovered coordinates. Questions about boosts take the current time as an argument and
 * compare it with the stored expiry or UTC day, so old entries stop counting without being
 * removed. Reading the record is lenient about absent keys, while the boost and usage objects
 * inside it insist on their required fields.
 */
#include "core/model/player_shop_state.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// Builds an instant from UTC calendar fields, so results do not depend on the time zone of the
// machine.
Date utc(std::int64_t year, int month, int day, int hour, int minute, int second) {
  CivilTime c;
  c.year = year;
  c.month = month;
  c.day = day;
  c.hour = hour;
  c.minute = minute;
  c.second = second;
  return dateFromCivilUTC(c);
}

TEST(PlayerShopStateTest, NewRecord) {
  const PlayerShopState s;
  const Date now = utc(2025, 3, 9, 12, 0, 0);
  EXPECT_EQ(s.dailyBoostLimit(), 3);
  // Without a boost the multiplier is the neutral 1.0, so it can be applied without checking for a
  // boost first.
  EXPECT_EQ(s.activeSpeedMultiplier(now), 1.0);
  EXPECT_FALSE(s.hasActiveWalkBoost(now));
  EXPECT_EQ(s.boostCount(now), 0);
  EXPECT_FALSE(s.hasDiscoveredPremium({0, 0}));
}

TEST(PlayerShopStateTest, RealmPassRaisesTheDailyLimit) {
  PlayerShopState s;
  // Owning the pass raises the limit from 3 to 5. It stands second in the list, so looking at the
  // first item alone would not find it.
  s.ownedItemIds = {"theme_neon_dusk", "monthly_realm_pass"};
  EXPECT_EQ(s.dailyBoostLimit(), 5);
}

TEST(PlayerShopStateTest, BoostsRunUntilTheirExpiry) {
  const Date expiry = utc(2025, 3, 9, 17, 5, 0);
  PlayerShopState s;
  s.activeSpeedBoost = ActiveShopBoost{"speed_5x_15m", 5.0, expiry};
  // The expiry is exclusive: a millisecond before it the boost gives 5.0, and at the instant
  // itself 1.0.
  EXPECT_EQ(s.activeSpeedMultiplier(expiry.addingSeconds(-0.001)), 5.0);
  EXPECT_EQ(s.activeSpeedMultiplier(expiry), 1.0);
  // A multiplier below 1 is raised to 1.0, so a stored boost cannot slow the player down.
  s.activeSpeedBoost->multiplier = 0.5;
  EXPECT_EQ(s.activeSpeedMultiplier(expiry.addingSeconds(-60)), 1.0);

  // A walk boost counts as active by its expiry alone; its multiplier of 1.0 plays no part.
  s.activeWalkBoost = ActiveShopBoost{"walk_booster_1h", 1.0, expiry};
  EXPECT_TRUE(s.hasActiveWalkBoost(expiry.addingSeconds(-1)));
  EXPECT_FALSE(s.hasActiveWalkBoost(expiry));
}

TEST(PlayerShopStateTest, DailyCountRollsOverAtMidnightUTC) {
  PlayerShopState s;
  // The count holds only for the day it is stored with. At 23:59:59 it is 3, and one second later
  // the day string differs and the answer is 0, with the stored usage left as it was.
  s.dailyBoostUsage = DailyBoostUsage{"2025-03-09", 3};
  EXPECT_EQ(s.boostCount(utc(2025, 3, 9, 23, 59, 59)), 3);
  EXPECT_EQ(s.boostCount(utc(2025, 3, 10, 0, 0, 0)), 0);
  // 23:30 at UTC-2 is already the next day at UTC.
  EXPECT_EQ(DailyBoostUsage::utcDayString(utc(2025, 3, 9, 23, 30, 0).addingSeconds(2 * 3600)), "2025-03-10");
  // Years are padded to four digits, which keeps the day strings the same width.
  EXPECT_EQ(DailyBoostUsage::utcDayString(utc(987, 1, 2, 0, 0, 0)), "0987-01-02");
}

TEST(PlayerShopStateTest, PremiumDiscoveriesUseTheCoordinateId) {
  PlayerShopState s;
  // The id is both coordinates joined by a comma, without spaces, and their order matters.
  s.discoveredPremiumCoordinates = {"3,-12"};
  EXPECT_TRUE(s.hasDiscoveredPremium({3, -12}));
  EXPECT_FALSE(s.hasDiscoveredPremium({-12, 3}));
}

TEST(PlayerShopStateTest, JsonRoundTrip) {
  PlayerShopState s;
  s.ownedItemIds = {"trail_emerald_ribbon", "border_gilded_trim"};
  // A quarter second is exact in binary and in milliseconds, so the round trip can be compared for
  // strict equality.
  s.activeSpeedBoost = ActiveShopBoost{"speed_2x_1h", 2.0, utc(2025, 3, 9, 17, 5, 0).addingSeconds(0.25)};
  s.activeWalkBoost = ActiveShopBoost{"walk_booster_1h", 1.0, utc(2025, 3, 9, 18, 0, 0)};
  s.dailyBoostUsage = DailyBoostUsage{"2025-03-09", 2};
  s.equippedCosmetics = {{ShopCosmeticSlot::walkTrail, "trail_emerald_ribbon"},
                         {ShopCosmeticSlot::territoryBorder, "border_gilded_trim"}};
  s.discoveredPremiumCoordinates = {"5,5", "-3,2", "10,-1"};

  const Json j = s.toJson();
  EXPECT_EQ(j["activeSpeedBoost"]["expiresAt"], "2025-03-09T17:05:00.250Z");
  EXPECT_EQ(j["equippedCosmetics"], (Json{{"walkTrail", "trail_emerald_ribbon"},
                                           {"territoryBorder", "border_gilded_trim"}}));
  // The coordinates are a set of strings and come out in text order, where "10,-1" precedes "5,5".
  // Owned items below keep the order they were given in.
  EXPECT_EQ(j["discoveredPremiumCoordinates"], (Json{"-3,2", "10,-1", "5,5"}));
  EXPECT_EQ(j["ownedItemIds"], (Json{"trail_emerald_ribbon", "border_gilded_trim"}));
  const PlayerShopState back = PlayerShopState::fromJson(json::parse(json::dump(j)));
  EXPECT_EQ(back, s);
  EXPECT_EQ(std::hash<PlayerShopState>{}(back), std::hash<PlayerShopState>{}(s));

  const Json empty = PlayerShopState().toJson();
  EXPECT_FALSE(empty.contains("activeSpeedBoost"));
  EXPECT_FALSE(empty.contains("dailyBoostUsage"));
  // Unset boosts and usage are left out, but the cosmetics map is written even when empty.
  EXPECT_EQ(empty["equippedCosmetics"], Json::object());
}

TEST(PlayerShopStateTest, TolerantReading) {
  // An empty object reads as a new record, and so do the null values below.
  EXPECT_EQ(PlayerShopState::fromJson(Json::object()), PlayerShopState());
  const Json nulls = {{"ownedItemIds", nullptr}, {"activeSpeedBoost", nullptr}, {"equippedCosmetics", nullptr}};
  EXPECT_EQ(PlayerShopState::fromJson(nulls), PlayerShopState());
  // Leniency ends at wrong types: a number in place of a list or an item id throws.
  EXPECT_THROW(PlayerShopState::fromJson(Json{{"ownedItemIds", 3}}), JsonDecodingError);
  EXPECT_THROW(PlayerShopState::fromJson(Json{{"equippedCosmetics", {{"walkTrail", 4}}}}), JsonDecodingError);

  // An unknown slot such as "hat" is dropped while its neighbours are kept, so one unfamiliar
  // entry does not cost the player the whole record. The repeated coordinate collapses in the set.
  const PlayerShopState s = PlayerShopState::fromJson(
      Json{{"equippedCosmetics", {{"hat", "x"}, {"unitVariant", "sidegrade_solar_beam"}}},
           {"discoveredPremiumCoordinates", {"1,1", "1,1", "0,2"}}});
  EXPECT_EQ(s.equippedCosmetics,
            (std::map<ShopCosmeticSlot, std::string>{{ShopCosmeticSlot::unitVariant, "sidegrade_solar_beam"}}));
  EXPECT_EQ(s.discoveredPremiumCoordinates, (std::set<std::string>{"0,2", "1,1"}));
}

TEST(PlayerShopStateTest, BoostExpiryAcceptsBackendTimestampsAndPlainDates) {
  const Date expected = utc(2025, 3, 9, 17, 5, 0);
  // The dated texts name the same moment give or take a fraction, and one without a zone is read
  // as UTC. Offsets are subtracted: 19:05 at +02:00 and 15:35 at -01:30 are both 17:05 UTC. A
  // plain number is taken as seconds since the reference date.
  const std::vector<std::pair<Json, Date>> cases = {
      {"2025-03-09T17:05:00.000Z", expected},
      {"2025-03-09 17:05:00", expected},
      {"2025-03-09T17:05:00z", expected},
      {"2025-03-09T19:05:00+02:00", expected},
      {"2025-03-09T15:35:00-0130", expected},
      {"2025-03-09T18:05:00+01", expected},
      {"2025-03-09T17:05:00.5Z", expected.addingSeconds(0.5)},
      {"2025-03-09T17:05:00.1234567891Z", expected.addingSeconds(0.123456789)},
      {expected.secondsSinceReferenceDate, expected},
  };
  for (const auto& [stored, date] : cases) {
    const auto boost = ActiveShopBoost::fromJson(Json{{"itemId", "speed_2x_1h"}, {"expiresAt", stored}});
    // Decimal fractions such as .123456789 are not exact in a double, hence the tolerance.
    EXPECT_NEAR(boost.expiresAt.secondsSinceReferenceDate, date.secondsSinceReferenceDate, 1e-6) << stored;
    // A boost stored without a multiplier reads as 1.0.
    EXPECT_EQ(boost.multiplier, 1.0);
  }
  // February 30 is rejected rather than rolled into March. Missing seconds, free text, an offset
  // of 24 hours and a boolean fail too.
  for (const Json& bad : {Json("2025-02-30T10:00:00Z"), Json("2025-03-09T17:05"), Json("soon"),
                          Json("2025-03-09T17:05:00+24:00"), Json(true)}) {
    EXPECT_THROW(ActiveShopBoost::fromJson(Json{{"itemId", "x"}, {"expiresAt", bad}}), JsonDecodingError) << bad;
  }
  // A boost needs both its item id and its expiry, and a usage entry needs more than its day, so
  // no half-filled object is made up from defaults.
  EXPECT_THROW(ActiveShopBoost::fromJson(Json{{"itemId", "x"}}), JsonDecodingError);
  EXPECT_THROW(ActiveShopBoost::fromJson(Json{{"expiresAt", 0.0}}), JsonDecodingError);
  EXPECT_THROW(DailyBoostUsage::fromJson(Json{{"utcDay", "2025-03-09"}}), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
