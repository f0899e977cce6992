/*
 * Checks the fixed traits of each archetype and the JSON form and comparison of a faction. A table
 * holds the texts, flags and thresholds of the archetypes, and the faction tests build one value
 * and then alter copies of it.
 */
#include "core/model/ai_faction.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

using A = AIArchetype;

TEST(AIArchetypeTest, CasesAndTheirTemperaments) {
  EXPECT_EQ(allCases<A>(),
            (std::vector{A::pragmaticMerchant, A::ambitiousConqueror, A::defensiveHermit, A::raiderHorde}));
  EXPECT_EQ(enumFromRawValue<A>("raiderHorde"), A::raiderHorde);
  EXPECT_EQ(enumFromRawValue<A>("RaiderHorde"), std::nullopt);
  const struct {
    A archetype;
    std::string_view name;
    std::string_view badge;
    bool raider;
    bool watchtowers;
    double war;
    double pact;
  } rows[] = {
      {A::pragmaticMerchant, "Pragmatic Merchant", "\u2696\uFE0F", false, false, 2.5, 0.8},
      {A::ambitiousConqueror, "Ambitious Conqueror", "\u2694\uFE0F", false, false, 1.2, 0.2},
      {A::defensiveHermit, "Defensive Hermit", "\U0001F6E1\uFE0F", false, true, 3.0, 0.9},
      {A::raiderHorde, "Raider Horde", "\U0001F3F4\u200D\u2620\uFE0F", true, false, 0.0, 0.0},
  };
  for (const auto& row : rows) {
    // The checks below do not name their row, so this adds the archetype's name to any failure.
    SCOPED_TRACE(std::string(row.name));
    EXPECT_EQ(displayName(row.archetype), row.name);
    EXPECT_EQ(badgeEmoji(row.archetype), row.badge);
    EXPECT_EQ(isRaider(row.archetype), row.raider);
    EXPECT_EQ(prioritizesWatchtowers(row.archetype), row.watchtowers);
    // Exact comparison of doubles works here because the thresholds are plain constants, not
    // results of arithmetic.
    EXPECT_EQ(warDeclarationPowerRatioThreshold(row.archetype), row.war);
    EXPECT_EQ(pactAcceptanceThreshold(row.archetype), row.pact);
    // Only asks that some text exists, so the wording can change freely.
    EXPECT_FALSE(summary(row.archetype).empty());
  }
}

TEST(AIFactionTest, JsonRoundTripAndStrictReading) {
  const AIFaction faction("faction-solaris", "Solaris Guild", A::ambitiousConqueror, "#F59E0B", {3, -1});
  EXPECT_EQ(faction.toJson(), Json::parse(R"({"id":"faction-solaris","name":"Solaris Guild",
      "archetype":"ambitiousConqueror","colorHex":"#F59E0B","homeCoordinate":{"q":3,"r":-1}})"));
  EXPECT_EQ(AIFaction::fromJson(faction.toJson()), faction);
  for (const char* key : {"id", "name", "archetype", "colorHex", "homeCoordinate"}) {
    Json j = faction.toJson();
    j.erase(key);
    EXPECT_THROW(AIFaction::fromJson(j), JsonDecodingError) << key;
  }
  Json wrong = faction.toJson();
  // This is a display name. Reading accepts only the raw value, "raiderHorde", and throws on
  // anything else.
  wrong["archetype"] = "Raider Horde";
  EXPECT_THROW(AIFaction::fromJson(wrong), JsonDecodingError);
}

TEST(AIFactionTest, HomeCoordinateTakesPartInEqualityAndHash) {
  const AIFaction a("f", "F", A::defensiveHermit, "#06B6D4", {1, 2});
  AIFaction b = a;
  // The same two numbers swapped, so a hash that merely added q and r would give both factions the
  // same result and fail.
  b.homeCoordinate = {2, 1};
  EXPECT_NE(a, b);
  EXPECT_NE(std::hash<AIFaction>()(a), std::hash<AIFaction>()(b));
}

}  // namespace
}  // namespace tilora
