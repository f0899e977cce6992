/*
 * Covers the translation of a RegionShardEvent, with its action name and text payload, into an
 * optional GamePresentationEvent. The parsing helpers are tested first, since the rows of the
 * translation read their numbers, booleans, coordinates and resources as text. The row tests then
 * go through the translate helper, which wraps a type, a payload and a coordinate in an event, and
 * through as, which unpacks the expected case. What matters most is which gaps get a default and
 * which make the result empty.
 */
#include "core/commands/remote_event_translation.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/base/random.hpp"

namespace tilora {
namespace {

using Ev = GamePresentationEvent;
using P = RegionShardEvent::Payload;
using namespace remote_event_parsing;

const Date now{700'000'000};

// Unless a test passes its own, the event lies at 3,-2 and its message is "line"; those values
// turn up in the expectations below as the fallback target and the fight's summary.
std::optional<Ev> translate(std::optional<std::string> type, std::optional<P> payload,
                           std::optional<HexCoordinate> at = HexCoordinate(3, -2), std::string message = "line") {
  // Static, so the sequence of ids continues from call to call instead of giving each event the
  // same one.
  static SeededRandomSource ids(3);
  return translateRemoteEvent(
      RegionShardEvent(UUID::random(ids), now, HexShardID(0, 0), at, std::move(message), std::move(type),
                       std::move(payload)),
      now);
}

// Throws, failing the test, when there is no event of that case.
template <class Case>
Case as(const std::optional<Ev>& event) {
  // The inner value() unwraps the optional and the outer one yields the event's variant.
  return std::get<Case>(event.value().value());
}

TEST(RemoteEventParsingTest, IntegersAreReadTolerantly) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  // Decimals are cut toward zero and exponents are understood, so "-2.9" gives -2 and "1e3" gives
  // 1000. A number beyond 64 bits, such as "1e30", is no value at all rather than a saturated one,
  // yet the smallest 64-bit integer must still come through exactly.
  for (const Case& c : {Case{" 7 ", 7}, Case{"+3", 3}, Case{"7.9", 7}, Case{"-2.9", -2}, Case{"1e3", 1000},
                        Case{"", std::nullopt}, Case{"+", std::nullopt}, Case{"7a", std::nullopt},
                        Case{"1,000", std::nullopt}, Case{"inf", std::nullopt}, Case{"nan", std::nullopt},
                        Case{"1e30", std::nullopt}, Case{"-9223372036854775808", INT64_MIN}}) {
    EXPECT_EQ(parseInt(std::string_view(c.text)), c.value) << '"' << c.text << '"';
  }
  EXPECT_EQ(parseInt(std::nullopt), std::nullopt);
  // Unlike parseInt and parseBool, parseReal does not trim surrounding spaces.
  EXPECT_EQ(parseReal(std::string_view(" 1")), std::nullopt);
  EXPECT_EQ(parseBool(std::string_view(" YES\n")), true);
  EXPECT_EQ(parseBool(std::string_view("0")), false);
  EXPECT_EQ(parseBool(std::string_view("maybe")), std::nullopt);
}

TEST(RemoteEventParsingTest, CoordinateListsAndResourceDetails) {
  // Entries are separated by semicolons or commas and may be bracketed. Those that are not two
  // whole numbers are skipped without spoiling the rest: "7" has one part, "1:2:3" has three, and
  // "1.5:2" is dropped although parseInt would cut a lone "7.9" to 7.
  EXPECT_EQ(parseCoordinateList(std::string_view("[1:2];(3:-4), 5:6 , 7,1:2:3, 1.5:2")),
            (std::vector<HexCoordinate>{{1, 2}, {3, -4}, {5, 6}}));
  EXPECT_TRUE(parseCoordinateList(std::string_view("")).empty());
  // A resource given under its own key takes precedence, and the "resources" list is then not
  // added to it.
  EXPECT_EQ(parseResourceBundle(P{{"Wood", "2"}, {"resources", "stone:5"}}), ResourceBundle(2, 0, 0));
  // Within the list, letter case is ignored and repeats add up, 2 + 3 = 5, while the unreadable
  // stone amount is skipped.
  EXPECT_EQ(parseResourceBundle(P{{"resources", "wood:2, Wood:3 ,stone:x"}}), ResourceBundle(5, 0, 0));
  EXPECT_EQ(parseResourceBundle(P{{"wood", "0"}}), ResourceBundle());
  // A readable "water" does not make up for an unreadable "Water".
  EXPECT_EQ(parseResourceBundle(P{{"Water", "x"}, {"water", "4"}}), ResourceBundle());
}

TEST(RemoteEventTranslationTest, ActionNameComesFromTheEventOrTheGameActionPayload) {
  EXPECT_TRUE(as<Ev::WildTileClaimed>(translate("gameAction", P{{"actionType", "claimWildTile"}})).target ==
              HexCoordinate(3, -2));
  EXPECT_TRUE(translate("gameAction", P{{"action", "claimWildTile"}}).has_value());
  // Action names must match exactly, including letter case and spaces. The bare "gameAction" fails
  // because the empty payload names no action.
  for (const char* unusable : {"gameAction", "ReinforceTile", " reinforceTile", "", "shardSyncTick",
                               "swapResources", "toggleStrideAutoClaim", "resetTerritory", "somethingElse"}) {
    EXPECT_FALSE(translate(unusable, P{}).has_value()) << unusable;
  }
  EXPECT_FALSE(translate(std::nullopt, P{}).has_value());
}

TEST(RemoteEventTranslationTest, ReinforcementDefaultsAndTheFirstPresentKeyDecides) {
  EXPECT_EQ(as<Ev::TileReinforced>(translate("reinforceTile", std::nullopt)),
            (Ev::TileReinforced{HexCoordinate(3, -2), "remote", 0, 1, 1}));
  // The present but unreadable deltaLR ends the search, so lrSpent with its 5 is not consulted and
  // the default 1 applies.
  EXPECT_EQ(as<Ev::TileReinforced>(translate("reinforceTile", P{{"deltaLR", "abc"}, {"lrSpent", "5"}})).deltaLR, 1);
  // The old value is derived when it is not sent: 6 - 2 = 4.
  EXPECT_EQ(as<Ev::TileReinforced>(translate("reinforceTile", P{{"deltaLR", "2"}, {"newLR", "6"}, {"playerId", "p"}})),
            (Ev::TileReinforced{HexCoordinate(3, -2), "p", 4, 6, 2}));
}

TEST(RemoteEventTranslationTest, TargetFallsBackThroughTheKeyPairs) {
  // A key pair counts only when complete. targetQ has no partner here, so its 4 is not combined
  // with r, and the pair q and r gives 1,2. With no complete pair and no coordinate on the event,
  // there is no result.
  const P payload{{"targetQ", "4"}, {"q", "1"}, {"r", "2"}};
  EXPECT_EQ(as<Ev::SettlerFounded>(translate("placeHomeBase", payload, std::nullopt)).coord, HexCoordinate(1, 2));
  EXPECT_FALSE(translate("placeHomeBase", P{{"targetQ", "4"}}, std::nullopt).has_value());
  // The yield row needs no coordinate and reads "playerID" only.
  EXPECT_EQ(as<Ev::YieldStreamed>(translate("yieldStreamed", P{{"playerId", "p"}}, std::nullopt)),
            (Ev::YieldStreamed{HexCoordinate(0, 0), "server", 0, ResourceBundle()}));
}

TEST(RemoteEventTranslationTest, AttacksDeriveTheirOddsFromTheScores) {
  // A lead of two makes the win certain, and the target is left with 5 - 3 = 2.
  const auto won = as<Ev::TacticalAttackResolved>(
      translate("launchTacticalAttack", P{{"attackScore", "5"}, {"defenseScore", "3"}, {"combatRoll", "0.4"}}));
  EXPECT_EQ(won.resolution.winProbability, 1.0);
  EXPECT_TRUE(won.resolution.attackerWon);
  EXPECT_EQ(won.newTargetLR, 2);
  EXPECT_EQ(won.resolution.combatRoll, 0.4);
  EXPECT_EQ(won.resolution.summary, "line");

  // Equal scores give even odds, and without a roll or a "won" entry the attacker counts as the
  // winner.
  const auto even = as<Ev::TacticalAttackResolved>(
      translate("launchTacticalAttack", P{{"attackScore", "3"}, {"defenseScore", "3"}}));
  EXPECT_EQ(even.resolution.winProbability, 0.5);
  EXPECT_TRUE(even.resolution.attackerWon);
  EXPECT_EQ(as<Ev::TacticalAttackResolved>(
                translate("launchTacticalAttack", P{{"attackScore", "3"}, {"defenseScore", "4"}}))
                .resolution.winProbability,
            0.25);
  // An unreadable "won" leaves the outcome to the action name, a defeat; a readable one overrides
  // that name.
  EXPECT_FALSE(
      as<Ev::TacticalAttackResolved>(translate("tacticalAttackDefeat", P{{"won", "maybe"}})).resolution.attackerWon);
  EXPECT_TRUE(
      as<Ev::TacticalAttackResolved>(translate("tacticalAttackDefeat", P{{"won", "yes"}})).resolution.attackerWon);
  // An unreadable probability moves on to the next key.
  EXPECT_EQ(as<Ev::TacticalAttackResolved>(
                translate("tacticalAttackVictory", P{{"winProbability", "x"}, {"win_probability", "0.6"}}))
                .resolution.winProbability,
            0.6);
}

TEST(RemoteEventTranslationTest, RequiredValuesAndShopRows) {
  // An amount of zero is refused just like a missing recipient, whereas a missing sender merely
  // becomes "remote".
  EXPECT_FALSE(translate("sendLR", P{{"amount", "0"}, {"recipientID", "b"}}).has_value());
  EXPECT_FALSE(translate("sendLR", P{{"amount", "3"}}).has_value());
  EXPECT_EQ(as<Ev::LRSent>(translate("sendLR", P{{"amount", "3"}, {"targetFactionID", "b"}})),
            (Ev::LRSent{"remote", "b", 3}));
  // Slot names are case-sensitive. A missing item is no error, though: it stands for taking the
  // cosmetic off.
  EXPECT_FALSE(translate("equipShopCosmetic", P{{"slot", "IslandTheme"}}).has_value());
  EXPECT_EQ(as<Ev::ShopCosmeticEquipped>(translate("equipShopCosmetic", P{{"slot", "walkTrail"}})),
            (Ev::ShopCosmeticEquipped{"remote", ShopCosmeticSlot::walkTrail, std::nullopt}));
  // Without an expiry in the payload the boost ends an hour after the time handed to the
  // translation.
  EXPECT_EQ(as<Ev::ShopBoostActivated>(translate("activateShopBoost", P{{"itemId", "boost"}})).expiresAt,
            now.addingSeconds(3600));
  // Blank and unknown names are dropped, while order and repeats are kept.
  EXPECT_EQ(as<Ev::SynthWorkshopConfigured>(translate("configureSynthWorkshop", P{{"resources", "Ore, x,,Timber,Ore"}}))
                .resources,
            (std::vector<TacticalResourceType>{TacticalResourceType::ore, TacticalResourceType::timber,
                                               TacticalResourceType::ore}));
}

TEST(RemoteEventTranslationTest, StructureAndUnitRowsUseLegacyNames) {
  // The older name "Trading Post" is read as a market, and tier 7 is limited to 3.
  EXPECT_EQ(as<Ev::StructureBuilt>(translate("buildImprovement", P{{"improvement", "Trading Post"}, {"tier", "7"}})),
            (Ev::StructureBuilt{HexCoordinate(3, -2), "remote", RegionalImprovement::market, 3}));
  // An unknown improvement is refused when building but read as a market when demolishing, as the
  // Castle further down shows.
  EXPECT_FALSE(translate("buildImprovement", P{{"improvement", "Castle"}}).has_value());
  EXPECT_EQ(as<Ev::BaseStructureUpgraded>(translate("upgradeStructure", P{{"improvement", "Town Hall"}})).newTier, 2);
  EXPECT_EQ(as<Ev::StructureDemolished>(translate("demolishStructure", P{{"improvement", "Castle"}})).previousImprovement,
            RegionalImprovement::market);
  EXPECT_EQ(as<Ev::UnitTrained>(translate("trainUnit", P{{"unit", "Lumber Camp"}})).unitType, CombatUnitType::beam);
  EXPECT_FALSE(translate("trainUnit", P{}).has_value());
  // Using an ability falls back to a medic when no unit is named; training has no such default and
  // gives nothing.
  EXPECT_EQ(as<Ev::UnitAbilityUsed>(translate("useUnitAbility", P{})).unitType, CombatUnitType::medic);
}

// The same shot from 0,0 to 3,0 is translated twice. The volley's ray holds just the target, while
// the default kind, used when none is named, lists each hex on the way but not the source.
TEST(RemoteEventTranslationTest, RangedAttackRayFollowsTheKindsReach) {
  const P base{{"sourceQ", "0"}, {"sourceR", "0"}};
  P volley = base;
  volley["kind"] = "Archer Volley";
  EXPECT_EQ(as<Ev::RangedAttackFired>(translate("launchRangedAttack", volley, HexCoordinate(3, 0))).rayCoords,
            (std::vector<HexCoordinate>{{3, 0}}));
  EXPECT_EQ(as<Ev::RangedAttackFired>(translate("launchRangedAttack", base, HexCoordinate(3, 0))).rayCoords,
            (std::vector<HexCoordinate>{{1, 0}, {2, 0}, {3, 0}}));
}

TEST(RemoteEventTranslationTest, SiegeAndDiplomacyRows) {
  EXPECT_EQ(as<Ev::SiegeAttritionTicked>(translate("siegeAttritionTicked", P{{"coords", "1:1;2:2"}})).coords,
            (std::vector<HexCoordinate>{{1, 1}, {2, 2}}));
  // Without a list the event's own coordinate stands in; only when that is missing too is there no
  // event.
  EXPECT_EQ(as<Ev::SiegeAttritionTicked>(translate("siegeAttritionTicked", P{})).coords,
            (std::vector<HexCoordinate>{{3, -2}}));
  EXPECT_FALSE(translate("siegeAttritionTicked", P{}, std::nullopt).has_value());
  // An unknown status falls back to the relation implied by the action, here a trade partner.
  EXPECT_EQ(as<Ev::DiplomacyChanged>(translate("openTradeRoute", P{{"status", "bogus"}})),
            (Ev::DiplomacyChanged{"remote", "unknown", DiplomaticRelation::tradePartner}));
}

}  // namespace
}  // namespace tilora
