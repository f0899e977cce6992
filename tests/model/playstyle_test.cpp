/*
 * Pins down the Playstyle enum, its display texts and the mastery perks attached to it. Raw values
 * serve both as the JSON form and as the start of perk ids, so a changed string affects stored
 * data as well as the screen. Reading by raw value is exact, while reading from JSON ignores case
 * and falls back to explorer. Perks follow a similar split: the constructor clamps the tier, but
 * decoding keeps the stored number.
 */
#include "core/model/playstyle.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

TEST(PlaystyleTest, CasesAndPresentationTexts) {
  EXPECT_EQ(allCases<Playstyle>(),
            (std::vector<Playstyle>{Playstyle::explorer, Playstyle::builder, Playstyle::strategist}));
  EXPECT_EQ(rawValue(Playstyle::builder), "Builder");
  EXPECT_EQ(id(Playstyle::builder), "Builder");
  EXPECT_EQ(displayName(Playstyle::strategist), "Strategist");
  EXPECT_EQ(subtitle(Playstyle::explorer), "Trailblazer & Scout");
  EXPECT_EQ(badgeTitle(Playstyle::strategist), "Grand Strategist");
  EXPECT_EQ(primaryFocus(Playstyle::builder), "Resource Harvesting & Structure Building");
  EXPECT_EQ(icon(Playstyle::explorer), "\U0001F9ED");
  // The second code point is a variation selector that asks for the emoji form of the pawn. It is
  // part of the string, so the pawn alone would not match.
  EXPECT_EQ(icon(Playstyle::strategist), "\u265F\uFE0F");
  EXPECT_EQ(systemIcon(Playstyle::strategist), "shield.lefthalf.filled");
  EXPECT_EQ(accentColorHex(Playstyle::builder), "#F59E0B");
  EXPECT_EQ(description(Playstyle::builder),
            "Civilization crafters who optimize Market networks, construct board structures, and fortify home "
            "territory.");
  EXPECT_EQ(starterGoalsSummary(Playstyle::builder),
            (std::vector<std::string>{"Claim an adjacent Wild hex", "Construct your first Market or Spring",
                                      "Grow a tile to 6+ LR"}));
  // Choosing a playstyle must not close off any mechanic. The rule is checked per value and again
  // through the two constants.
  for (Playstyle style : allCases<Playstyle>()) EXPECT_FALSE(locksAnyMechanics(style));
  EXPECT_FALSE(playstyle::locksMechanics);
  EXPECT_TRUE(playstyle::unlocksAllMechanics);
  // Keys are the perk tiers 1 to 3. Tier 1 has a threshold of 0, so it is reached without any XP.
  EXPECT_EQ(playstyle::masteryXPThresholds(), (std::map<std::int64_t, std::int64_t>{{1, 0}, {2, 100}, {3, 250}}));
}

TEST(PlaystyleTest, RawValueConstructorIsExactButJsonReadingIsTolerant) {
  EXPECT_EQ(enumFromRawValue<Playstyle>("Builder"), Playstyle::builder);
  EXPECT_EQ(enumFromRawValue<Playstyle>("builder"), std::nullopt);
  // Case is ignored and an unknown word such as "Wanderer" becomes explorer, so an unrecognised
  // name does not make a record unreadable.
  const std::vector<std::pair<std::string, Playstyle>> cases = {
      {"Strategist", Playstyle::strategist}, {"strategist", Playstyle::strategist},
      {"BUILDER", Playstyle::builder},       {"Wanderer", Playstyle::explorer},
      {"", Playstyle::explorer},
  };
  for (const auto& [stored, style] : cases) EXPECT_EQ(json::decode<Playstyle>(Json(stored)), style) << stored;
  // The tolerance covers text alone; a number still throws.
  EXPECT_THROW(json::decode<Playstyle>(Json(1)), JsonDecodingError);
  EXPECT_EQ(json::encode(Playstyle::explorer), Json("Explorer"));
}

TEST(PlaystyleTest, MasteryPerkCatalogue) {
  for (Playstyle style : allCases<Playstyle>()) {
    const auto perks = masteryPerks(style);
    // This has to be an ASSERT: the loop below indexes three elements and would read past the end
    // of a shorter list.
    ASSERT_EQ(perks.size(), 3u);
    for (std::int64_t tier = 1; tier <= 3; ++tier) {
      // Tiers count from 1 and the vector from 0, so tier 2 is found at index 1.
      EXPECT_EQ(perks[tier - 1].tier(), tier);
      EXPECT_EQ(perks[tier - 1].playstyle(), style);
      EXPECT_EQ(perks[tier - 1].id(), std::string(rawValue(style)) + "-tier-" + std::to_string(tier));
    }
  }
  const auto explorer = masteryPerks(Playstyle::explorer);
  EXPECT_EQ(explorer[1].title(), "Free First Foothold");
  EXPECT_EQ(explorer[1].description(), "Your first Couch Footstep Foothold (\U0001F463) per Walk costs 0 Reserve LR.");
  EXPECT_EQ(explorer[1].systemIcon(), "shoeprints.fill");
  const auto builder = masteryPerks(Playstyle::builder);
  EXPECT_EQ(builder[0].badgeText(), "+1\U0001FAB5 +1\U0001FAA8 Bonus");
  EXPECT_EQ(masteryPerks(Playstyle::strategist)[2].title(), "Relentless Siege");

  // perk takes a tier, not an index, so 0 and 4 lie just outside the range and give no value.
  EXPECT_EQ(perk(Playstyle::builder, 2)->title(), "Efficient Upgrades");
  EXPECT_EQ(perk(Playstyle::builder, 0), std::nullopt);
  EXPECT_EQ(perk(Playstyle::builder, 4), std::nullopt);
}

TEST(PlaystyleTest, PerkConstructorClampsTierButDecodingKeepsIt) {
  // Tier 7 is lowered to 3 and -2 is raised to 1. The id is built from the clamped tier, hence
  // "Explorer-tier-3".
  const PlaystylePerk high(Playstyle::explorer, 7, "t", "d", "b", "s");
  EXPECT_EQ(high.tier(), 3);
  EXPECT_EQ(high.id(), "Explorer-tier-3");
  EXPECT_EQ(PlaystylePerk(Playstyle::explorer, -2, "t", "d", "b", "s").tier(), 1);

  Json j = high.toJson();
  // The id is not written, since it follows from the playstyle and the tier.
  EXPECT_EQ(j, (Json{{"playstyle", "Explorer"}, {"tier", 3}, {"title", "t"}, {"description", "d"},
                     {"badgeText", "b"}, {"systemIcon", "s"}}));
  EXPECT_EQ(PlaystylePerk::fromJson(j), high);
  // Decoding does not clamp, so 7 comes back as 7 where the constructor would have made it 3.
  j["tier"] = 7;
  EXPECT_EQ(PlaystylePerk::fromJson(j).tier(), 7);
  j["playstyle"] = "builder";
  EXPECT_EQ(PlaystylePerk::fromJson(j).playstyle(), Playstyle::builder);
  for (const char* key : {"playstyle", "tier", "title", "description", "badgeText", "systemIcon"}) {
    // At this point j holds tier 7 and a lower-case playstyle, both of which decode, so a throw
    // here comes from the erased key.
    Json missing = j;
    missing.erase(key);
    EXPECT_THROW(PlaystylePerk::fromJson(missing), JsonDecodingError) << key;
  }
  j["tier"] = "2";
  EXPECT_THROW(PlaystylePerk::fromJson(j), JsonDecodingError);
}

TEST(PlaystyleTest, PerkEqualityAndHash) {
  // The two perks come from separate calls, so equality has to compare contents.
  const auto a = masteryPerks(Playstyle::strategist)[0];
  const auto b = masteryPerks(Playstyle::strategist)[0];
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::hash<PlaystylePerk>{}(a), std::hash<PlaystylePerk>{}(b));
  EXPECT_NE(a, masteryPerks(Playstyle::strategist)[1]);
}

}  // namespace
}  // namespace tilora
