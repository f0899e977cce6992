/*
 * Checks decoding, construction and encoding of a player row. Decoding needs just an id: absent
 * columns take defaults and several also accept a camelCase twin, but a value of the wrong type
 * throws. Encoding writes snake_case column names, and the last test sends a full row through text
 * and back to show that both directions agree.
 */
#include "core/backend/supabase_player_row.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tilora {
namespace {

SupabasePlayerRow playerRowDecode(const char* text) { return SupabasePlayerRow::fromJson(json::parse(text)); }

// The arguments are positional: after isAi come reserve_lr at 3, then wood, stone and water at 0.
// Whole rows are compared with this one, so a changed default in another column fails too.
SupabasePlayerRow defaultsFor(std::string id, bool isAi) {
  return SupabasePlayerRow(std::move(id), "Player", std::nullopt, "Vanguard", "#00E5FF", isAi, 3, 0, 0, 0,
                           std::nullopt, std::nullopt, false, 0, {}, std::nullopt, {}, std::nullopt);
}

TEST(SupabasePlayerRowTest, OnlyTheIdIsNeededEverythingElseDefaults) {
  EXPECT_EQ(playerRowDecode(R"({"id": "p1"})"), defaultsFor("p1", false));
  // Without a flag, is_ai is derived from the id. An explicit flag wins over the id, a null flag
  // counts as absent, and the check of the id is case-sensitive.
  EXPECT_EQ(playerRowDecode(R"({"id": "ai_raider_7"})"), defaultsFor("ai_raider_7", true));
  EXPECT_EQ(playerRowDecode(R"({"id": "ai_raider_7", "is_ai": false})"), defaultsFor("ai_raider_7", false));
  EXPECT_EQ(playerRowDecode(R"({"id": "ai_raider_7", "isAi": null})").isAi(), true);
  EXPECT_EQ(playerRowDecode(R"({"id": "AI_RAIDER_7"})").isAi(), false);
  EXPECT_EQ(playerRowDecode(R"({"id": "p1", "isAi": true})").isAi(), true);
}

TEST(SupabasePlayerRowTest, FailsWithoutAnId) {
  // Other columns do not make up for an id that is absent, null or a number, and a bare string is
  // not a row.
  for (const char* text : {R"({"username": "Mira", "faction_name": "Solaris", "reserve_lr": 4, "wood": 1})",
                           R"({"id": null})", R"({"id": 12})", R"("p1")"}) {
    EXPECT_THROW(playerRowDecode(text), JsonDecodingError) << text;
  }
}

TEST(SupabasePlayerRowTest, KarmaIsClampedWhenReadAndWhenBuilt) {
  struct Case {
    std::int64_t given;
    std::int64_t stored;
  };
  // Both limits are inclusive: 100 stays, 101 becomes 100 and -101 becomes -100. The constructor
  // has to clamp as well as fromJson, or the two ways of making a row would disagree.
  for (const auto& c : std::vector<Case>{{250, 100}, {101, 100}, {100, 100}, {-100, -100}, {-101, -100}, {-250, -100},
                                         {7, 7}}) {
    Json j = {{"id", "p"}, {"diplomacy_karma", c.given}};
    EXPECT_EQ(SupabasePlayerRow::fromJson(j).diplomacyKarma(), c.stored) << c.given;
    EXPECT_EQ(SupabasePlayerRow("p", "P", std::nullopt, "F", "#FFFFFF", false, 0, 0, 0, 0, std::nullopt, std::nullopt,
                                false, c.given, {}, std::nullopt, {}, std::nullopt)
                  .diplomacyKarma(),
              c.stored);
  }
}

TEST(SupabasePlayerRowTest, NullElementsOfTheResourceListAreNoResource) {
  // Postgres writes '{Wood,NULL}' as ["Wood",null].
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "synth_resources": ["Wood", null]})").synthResources(),
            (std::vector<std::string>{"Wood"}));
  // Just the nulls are dropped; the order and the repeats of the other names stay.
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "synthResources": [null, "Stone", null, "Stone"]})").synthResources(),
            (std::vector<std::string>{"Stone", "Stone"}));
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "synth_resources": [null]})").synthResources(), std::vector<std::string>{});
}

TEST(SupabasePlayerRowTest, TwinsAndStrictTypes) {
  // A null snake_case value lets the twin count, but when both hold a value the snake_case one
  // wins, here 12 over 40.
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "reserve_lr": null, "reserveLr": 12})").reserveLr(), 12);
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "reserve_lr": 12, "reserveLr": 40})").reserveLr(), 12);
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "homeQ": -4, "home_r": 9})").homeQ(), -4);
  // Half a home position is accepted, and the other half stays empty instead of becoming 0.
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "homeQ": -4})").homeR(), std::nullopt);
  // "wood", "stone" and "water" have no twin.
  EXPECT_EQ(playerRowDecode(R"({"id": "p", "Wood": 5})").wood(), 0);
  // The second text has a good twin, yet the wrongly typed snake_case value still throws, so a bad
  // column is not hidden by the fallback. The last text is a date without a time, which does not
  // count as a timestamp.
  for (const char* text : {
           R"({"id": "p", "reserve_lr": "12"})",
           R"({"id": "p", "reserve_lr": "12", "reserveLr": 12})",
           R"({"id": "p", "wood": 1.5})",
           R"({"id": "p", "is_privacy_safe": "true"})",
           R"({"id": "p", "premium_credits": {"Gold": "3"}})",
           R"({"id": "p", "premium_credits": [1]})",
           R"({"id": "p", "synth_resources": "Timber"})",
           R"({"id": "p", "synth_resources": ["Timber", 3]})",
           R"({"id": "p", "shop_state": []})",
           R"({"id": "p", "shop_state": {"ownedItemIds": "theme"}})",
           R"({"id": "p", "updated_at": "2024-03-05"})",
       }) {
    EXPECT_THROW(playerRowDecode(text), JsonDecodingError) << text;
  }
}

TEST(SupabasePlayerRowTest, NestedColumnsAreTakenAsSent) {
  const auto row = playerRowDecode(R"({"id": "p", "premium_credits": {"Gold": 0, "Rubies": 3, "Silk": -2},
      "synth_resources": ["Timber", "Plasma", "Timber"], "shopState": {"ownedItemIds": ["monthly_realm_pass"]},
      "updatedAt": "2024-03-05 14:07:09+00"})");
  // Zero and negative amounts are neither dropped nor clamped.
  EXPECT_EQ(row.premiumCredits(), (SupabasePlayerRow::PremiumCredits{{"Gold", 0}, {"Rubies", 3}, {"Silk", -2}}));
  EXPECT_EQ(row.synthResources(), (std::vector<std::string>{"Timber", "Plasma", "Timber"}));
  // An ASSERT is needed because the next line dereferences the optional.
  ASSERT_TRUE(row.shopState());
  EXPECT_EQ(row.shopState()->ownedItemIds, std::vector<std::string>{"monthly_realm_pass"});
  EXPECT_EQ(row.updatedAt(), Date::fromUnixTime(1709647629));
}

TEST(SupabasePlayerRowTest, EncodingLeavesEmptyOptionalsOutAndKeepsEmptyCollections) {
  EXPECT_EQ(defaultsFor("p1", false).toJson(), json::parse(R"({"id": "p1", "username": "Player",
      "faction_name": "Vanguard", "color_hex": "#00E5FF", "is_ai": false, "reserve_lr": 3, "wood": 0, "stone": 0,
      "water": 0, "is_privacy_safe": false, "diplomacy_karma": 0, "premium_credits": {}, "synth_resources": []})"));
}

TEST(SupabasePlayerRowTest, EncodedRowReadsBackEqual) {
  PlayerShopState shop;
  shop.ownedItemIds = {"speed_5x_15m"};
  // The quarter second makes this time print with ".250Z", while the whole-second update time
  // prints without a fraction.
  shop.activeSpeedBoost = ActiveShopBoost{"speed_5x_15m", 5.0, Date::fromUnixTime(1709647629.25)};
  const SupabasePlayerRow row("p7", "Mira", "G:123", "Solaris", "#FF00AA", false, -2, 4, 5, 6, 10, -11, true, -40,
                              {{"Gems", 2}}, shop, {"Ore", "Hides"}, Date::fromUnixTime(1709647629));
  const Json j = row.toJson();
  EXPECT_EQ(j["updated_at"], "2024-03-05T14:07:09Z");
  EXPECT_EQ(j["shop_state"]["activeSpeedBoost"]["expiresAt"], "2024-03-05T14:07:09.250Z");
  EXPECT_EQ(SupabasePlayerRow::fromJson(json::parse(json::dump(j))), row);
}

}  // namespace
}  // namespace tilora
