/*
 * Pins down the id text and the JSON form of GamePresentationEvent, a value wrapping a variant of
 * event cases. One table, allEvents, pairs an event of each case with its expected id, and both
 * the id test and the round-trip test walk it, so a new case needs one row there. The remaining
 * tests build single events for what the table cannot show: absent optionals, empty lists,
 * saturated times, values the id leaves out, and malformed JSON. Decoding failures are expected as
 * JsonDecodingError, with the reason text compared only for the outer object.
 */
#include "core/commands/presentation_event.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tilora {
namespace {

using Ev = GamePresentationEvent;

// A won fight whose source, target, attacker and outcome reappear in the expected id
// "tacticalAttackResolved:2,-1->-1,0:player-local:true:3"; the closing 3 comes from the event's
// newTargetLR. Changing a value here therefore means changing that row too. The score,
// probability, resource and summary values do not show in the id.
CombatResolution battle() {
  return {"player-local", "ai-1", {2, -1}, {-1, 0}, 6, 8, 7, true, 0.75, 0.4, ResourceBundle(1, 0, 0), "Won"};
}

// Pairs an event with its id written out by hand, so the expectation does not depend on the code
// under test.
struct EventCase {
  Ev event;
  std::string id;
};

// One event of every case with distinct, non-default values.
std::vector<EventCase> allEvents() {
  // Row order is free, because coverage is counted by variant index. The values within a row
  // differ where they can, so that swapped members show up: the hive pulse has three coordinates
  // and its id ends in 3, while the beam's id carries neither of its two coordinate lists.
  return {
      {Ev::TileReinforced{{-3, 7}, "p1", 4, 6, 2}, "tileReinforced:-3,7:p1:4:6:2"},
      {Ev::WildTileClaimed{HexCoordinate(2, -1), {-1, 0}, "p1", 3, ResourceBundle(1, 2, 0)},
       "wildTileClaimed:2,-1->-1,0:p1:3"},
      {Ev::FriendlyLRTransferred{{0, 0}, {1, 0}, "p2", 5, 9}, "friendlyLRTransferred:0,0->1,0:p2:5:9"},
      {Ev::TacticalAttackResolved{battle(), 3}, "tacticalAttackResolved:2,-1->-1,0:player-local:true:3"},
      {Ev::StructureBuilt{{1, 1}, "p1", RegionalImprovement::spring, 1}, "structureBuilt:1,1:p1:Spring:1"},
      {Ev::StructureUpgraded{{1, 1}, "p1", RegionalImprovement::market, 2}, "structureUpgraded:1,1:p1:Market:2"},
      {Ev::StructureDemolished{{1, -1}, "p1", RegionalImprovement::spring}, "structureDemolished:1,-1:p1:Spring"},
      {Ev::BaseStructureBuilt{{0, 0}, "p1", HomeBaseImprovement::townHall, 1}, "baseStructureBuilt:0,0:p1:Town Hall:1"},
      {Ev::BaseStructureUpgraded{{0, 0}, "p1", HomeBaseImprovement::synthWorkshop, 3},
       "baseStructureUpgraded:0,0:p1:Synth Workshop:3"},
      {Ev::BaseStructureDemolished{{0, 0}, "p1", HomeBaseImprovement::scoutGuild},
       "baseStructureDemolished:0,0:p1:Scout Guild"},
      {Ev::UnitTrained{{4, 4}, "p1", CombatUnitType::vanguard}, "unitTrained:4,4:p1:Vanguard"},
      {Ev::UnitUpgraded{{4, 4}, "p1", CombatUnitType::archer, 2}, "unitUpgraded:4,4:p1:Archer:2"},
      {Ev::UnitDismissed{{4, 4}, "p1", CombatUnitType::artillery}, "unitDismissed:4,4:p1:Artillery"},
      {Ev::UnitAbilityUsed{{2, 0}, HexCoordinate(3, 0), "p1", CombatUnitType::medic, -2},
       "unitAbilityUsed:2,0->3,0:p1:Medic:-2"},
      {Ev::LRSent{"a", "b", 5}, "lrSent:a->b:5"},
      {Ev::SettlerFounded{{9, -9}, "p3"}, "settlerFounded:9,-9:p3"},
      {Ev::StrideStepRecorded{{1, 2}, "p1", true, 1}, "strideStepRecorded:1,2:p1:true:1"},
      {Ev::YieldStreamed{{0, 0}, "p1", 12, ResourceBundle(0, 1, 1)}, "yieldStreamed:0,0:p1:12"},
      {Ev::SiphonDrained{{5, 5}, {5, 6}, 2}, "siphonDrained:5,5->5,6:2"},
      {Ev::SiegeAttritionTicked{{{1, 2}, {3, -4}}, 1}, "siegeAttritionTicked:1,2,3,-4:1"},
      {Ev::DiplomacyChanged{"f1", "f2", DiplomaticRelation::pact}, "diplomacyChanged:f1<>f2:pact"},
      {Ev::QuestCompleted{"q-7", "First Steps", 25}, "questCompleted:q-7:25"},
      {Ev::HivePulseTriggered{{0, 1}, "p1", HivePulseVariant::mixed, {{0, 1}, {1, 1}, {0, 2}}},
       "hivePulseTriggered:0,1:p1:Mixed Wave:3"},
      {Ev::RangedAttackFired{RangedAttackKind::directionalBeamExplode,
                             {0, 0},
                             {3, 0},
                             {{1, 0}, {2, 0}, {3, 0}},
                             {{3, 0}, {4, 0}},
                             "p1",
                             7},
       "rangedAttackFired:Beam + Explode:0,0->3,0:p1:7"},
      {Ev::MineTriggered{{6, -2}, "p2", "p1", 4}, "mineTriggered:6,-2:p2->p1:4"},
      {Ev::AlliedTroopsLoaned{"p1", "p2", {0, 0}, {1, -1}, 3}, "alliedTroopsLoaned:p1->p2:0,0->1,-1:3"},
      {Ev::AlliedTroopsRecalled{"loan-1", "p1", {1, -1}, 2}, "alliedTroopsRecalled:loan-1:p1:1,-1:2"},
      {Ev::TileTradeUpdated{"offer-9", "p1", "ai-1", {2, 2}, HexCoordinate(3, 2), TileTradeOfferStatus::accepted},
       "tileTradeUpdated:offer-9:2,2:accepted"},
      {Ev::TradeRouteCycleExecuted{"route-1", "p1", "ai-2", ResourceBundle(1, 0, 0), ResourceBundle(0, 0, 2)},
       "tradeRouteCycleExecuted:route-1:p1<>ai-2"},
      {Ev::PremiumResourceDiscovered{{8, 1}, "p1", PremiumResourceType::gems, 2},
       "premiumResourceDiscovered:8,1:p1:Gems:2"},
      {Ev::SynthWorkshopConfigured{"p1", {TacticalResourceType::timber, TacticalResourceType::ore}},
       "synthWorkshopConfigured:p1:Timber,Ore"},
      {Ev::ShopBoostActivated{"p1", "speed_boost_2x", Date::fromUnixTime(1700000000.75)},
       "shopBoostActivated:p1:speed_boost_2x:1700000000"},
      {Ev::ShopItemUnlocked{"p1", "trail_comet", ShopUnlockMethod::credits}, "shopItemUnlocked:p1:trail_comet:credits"},
      {Ev::ShopCosmeticEquipped{"p1", ShopCosmeticSlot::walkTrail, std::string("trail_comet")},
       "shopCosmeticEquipped:p1:walkTrail:trail_comet"},
  };
}

// Besides comparing ids, this guards the table itself: the variant index of each row goes into a
// set, which must end up as large as the variant.
TEST(GamePresentationEventTest, IdOfEveryCase) {
  std::set<std::size_t> covered;
  for (const auto& [event, id] : allEvents()) {
    EXPECT_EQ(event.id(), id);
    covered.insert(event.value().index());
  }
  // Two rows of the same case count once in the set, so a duplicate cannot hide a missing case. A
  // case added to the variant without a row in allEvents fails here.
  EXPECT_EQ(covered.size(), std::variant_size_v<Ev::Value>);
}

// The encoded form is an object with a single key, the case name, whose value is the object of
// members. Equality is checked as well as the id, since the id omits some members and would not
// notice their loss.
TEST(GamePresentationEventTest, JsonRoundTripOfEveryCase) {
  for (const auto& [event, id] : allEvents()) {
    SCOPED_TRACE(id);
    const Json j = event.toJson();
    ASSERT_TRUE(j.is_object());
    // An assertion rather than an expectation, because the lines below dereference begin(), which
    // an empty object does not allow.
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j.begin().key(), json::caseName(event.value()));
    EXPECT_TRUE(j.begin().value().is_object());
    const auto decoded = Ev::fromJson(j);
    EXPECT_EQ(decoded, event);
    EXPECT_EQ(decoded.id(), id);
    // Also through text, as a writer and a reader would.
    EXPECT_EQ(Ev::fromJson(json::parse(json::dump(j))), event);
  }
}

// Round trips would still pass if a member were renamed in both the writer and the reader. These
// literal key names catch that, so they are to be changed only together with the stored format.
TEST(GamePresentationEventTest, CaseObjectIsKeyedByLabels) {
  const Ev event = Ev::MineTriggered{{6, -2}, "p2", "p1", 4};
  const Json expected = Json::parse(R"json({"mineTriggered": {"coord": {"q": 6, "r": -2},
      "armedByPlayerID": "p2", "victimPlayerID": "p1", "damageLR": 4}})json");
  EXPECT_EQ(event.toJson(), expected);

  const Ev attack = Ev::TacticalAttackResolved{battle(), 3};
  // The nested resolution is written exactly as its own toJson writes it, with no separate layout
  // inside the event.
  EXPECT_EQ(attack.toJson().at("tacticalAttackResolved").at("resolution"), battle().toJson());
  EXPECT_EQ(attack.toJson().at("tacticalAttackResolved").at("newTargetLR"), 3);

  // Enumerations are written as their display text, here "Catapult / Mortar", not as the
  // enumerator's name.
  const Ev ranged = Ev::RangedAttackFired{RangedAttackKind::mortar, {0, 0}, {0, 3}, {}, {{0, 3}}, "p1", 2};
  const Json rangedJson = ranged.toJson();
  const Json& fields = rangedJson.at("rangedAttackFired");
  EXPECT_EQ(fields.at("kind"), "Catapult / Mortar");
  // An empty list is still written as an empty array; only absent optionals drop their key.
  EXPECT_EQ(fields.at("rayCoords"), Json::array());
  EXPECT_EQ(fields.at("affectedCoords"), Json::parse(R"([{"q": 0, "r": 3}])"));

  const Ev synth = Ev::SynthWorkshopConfigured{"p1", {TacticalResourceType::hides}};
  EXPECT_EQ(synth.toJson().at("synthWorkshopConfigured").at("resources"), Json::parse(R"(["Hides"])"));
}

// An absent optional appears as the word "none" in the id but leaves its key out of the JSON. The
// two forms must not be mixed up: "none" is never written as a JSON value in these cases.
TEST(GamePresentationEventTest, AbsentOptionalsInIdAndJson) {
  const Ev claim = Ev::WildTileClaimed{std::nullopt, {4, 0}, "p1", 1, ResourceBundle{}};
  EXPECT_EQ(claim.id(), "wildTileClaimed:none->4,0:p1:1");
  EXPECT_FALSE(claim.toJson().at("wildTileClaimed").contains("source"));
  EXPECT_EQ(Ev::fromJson(claim.toJson()), claim);

  const Ev ability = Ev::UnitAbilityUsed{{2, 0}, std::nullopt, "p1", CombatUnitType::siphon, 3};
  EXPECT_EQ(ability.id(), "unitAbilityUsed:2,0->none:p1:Siphon:3");
  EXPECT_FALSE(ability.toJson().at("unitAbilityUsed").contains("target"));

  const Ev unequip = Ev::ShopCosmeticEquipped{"p1", ShopCosmeticSlot::islandTheme, std::nullopt};
  EXPECT_EQ(unequip.id(), "shopCosmeticEquipped:p1:islandTheme:none");
  EXPECT_FALSE(unequip.toJson().at("shopCosmeticEquipped").contains("itemID"));
  EXPECT_EQ(Ev::fromJson(unequip.toJson()), unequip);

  // The requested coordinate does not enter this case's id, so its absence is visible only in the
  // JSON.
  const Ev trade = Ev::TileTradeUpdated{"o", "p1", "p2", {1, 0}, std::nullopt, TileTradeOfferStatus::pending};
  Json j = trade.toJson();
  EXPECT_FALSE(j.at("tileTradeUpdated").contains("requestedCoordinate"));
  EXPECT_EQ(Ev::fromJson(j), trade);
  // Reading accepts an explicit null as well as a missing key, although the writer produces only
  // the latter.
  j["tileTradeUpdated"]["requestedCoordinate"] = nullptr;
  EXPECT_EQ(Ev::fromJson(j), trade);
}

// Empty lists keep their separators: the siege id has two colons in a row where the coordinates
// would stand, and the workshop id ends in a colon. The hive pulse puts a count in its id instead
// of the list, so an empty one reads 0.
TEST(GamePresentationEventTest, ListPartsOfTheId) {
  EXPECT_EQ(Ev(Ev::SiegeAttritionTicked{{}, 1}).id(), "siegeAttritionTicked::1");
  EXPECT_EQ(Ev(Ev::SynthWorkshopConfigured{"p1", {}}).id(), "synthWorkshopConfigured:p1:");
  EXPECT_EQ(Ev(Ev::HivePulseTriggered{{0, 0}, "p1", HivePulseVariant::bomb, {}}).id(),
            "hivePulseTriggered:0,0:p1:Bomb:0");
}

// The id shows whole seconds. Negative times tell truncation from rounding down: -1.5 must give
// -1, where a floor would give -2.
TEST(GamePresentationEventTest, BoostExpiryTruncatesTowardZero) {
  const auto boostID = [](double unixSeconds) {
    return Ev(Ev::ShopBoostActivated{"p", "b", Date::fromUnixTime(unixSeconds)}).id();
  };
  EXPECT_EQ(boostID(1.9), "shopBoostActivated:p:b:1");
  EXPECT_EQ(boostID(-1.5), "shopBoostActivated:p:b:-1");
  EXPECT_EQ(boostID(0.0), "shopBoostActivated:p:b:0");
  // Beyond the 64-bit range the seconds saturate instead of overflowing.
  EXPECT_EQ(boostID(1e30), "shopBoostActivated:p:b:9223372036854775807");
  // Converting a double outside the range of a 64-bit integer is undefined behaviour in C++, so
  // the limits have to be applied before the cast.
  EXPECT_EQ(boostID(-1e30), "shopBoostActivated:p:b:-9223372036854775808");
}

// Two different events can share an id, so the id cannot stand in for a comparison. Here the
// claims differ only in their resources, the quests in their titles and the attacks in the summary
// of the nested resolution.
TEST(GamePresentationEventTest, IdLeavesOutSomeValuesButEqualityDoesNot) {
  const Ev a = Ev::WildTileClaimed{HexCoordinate(0, 0), {1, 0}, "p1", 2, ResourceBundle(1, 0, 0)};
  const Ev b = Ev::WildTileClaimed{HexCoordinate(0, 0), {1, 0}, "p1", 2, ResourceBundle(0, 1, 0)};
  EXPECT_EQ(a.id(), b.id());
  EXPECT_NE(a, b);

  const Ev quest = Ev::QuestCompleted{"q", "One", 5};
  EXPECT_EQ(quest.id(), Ev(Ev::QuestCompleted{"q", "Two", 5}).id());
  EXPECT_NE(quest, Ev(Ev::QuestCompleted{"q", "Two", 5}));

  auto changed = battle();
  changed.summary = "Different";
  EXPECT_NE(Ev(Ev::TacticalAttackResolved{battle(), 3}), Ev(Ev::TacticalAttackResolved{changed, 3}));
}

// Returns the reason carried by the decoding error, or "decoded" when reading succeeded, so a
// comparison with the expected reason also fails if nothing was thrown. Exceptions of other types
// pass through and fail the test.
std::string decodeFailure(const Json& j) {
  try {
    Ev::fromJson(j);
  } catch (const JsonDecodingError& e) {
    return e.reason();
  }
  return "decoded";
}

// Only known case names are counted. None and two give the same reason, while unknown keys beside
// a single known one are ignored.
TEST(GamePresentationEventTest, OuterObjectMustNameExactlyOneCase) {
  const std::string invalid = "Invalid number of keys found, expected one.";
  EXPECT_EQ(decodeFailure(Json::object()), invalid);
  EXPECT_EQ(decodeFailure(Json::parse(R"({"unknownCase": {}})")), invalid);
  const Json both = Json::parse(R"json({"tileReinforced": {"coord": {"q": 0, "r": 0}, "playerID": "p",
      "oldLR": 1, "newLR": 2, "deltaLR": 1}, "lrSent": {"senderID": "a", "recipientID": "b", "amount": 1}})json");
  EXPECT_EQ(decodeFailure(both), invalid);

  // Three kinds of noise at once: an unknown member inside the case, an unknown outer key, and
  // "LRSent", which differs from the real name in letter case and so does not count as a second
  // case.
  const Json withNoise = Json::parse(R"json({"lrSent": {"senderID": "a", "recipientID": "b", "amount": 1,
      "note": "ignored"}, "extra": 1, "LRSent": {}})json");
  EXPECT_EQ(Ev::fromJson(withNoise), Ev(Ev::LRSent{"a", "b", 1}));
  EXPECT_THROW(Ev::fromJson(Json::array()), JsonDecodingError);
}

// Each variation starts from a fresh copy of a valid document and breaks one thing, so the failure
// can only come from that change. Unlike an optional, a required member may be neither missing nor
// null, and the text "1" is not taken as a number.
TEST(GamePresentationEventTest, CaseMembersAreReadStrictly) {
  const Json good = Ev(Ev::StructureBuilt{{1, 1}, "p1", RegionalImprovement::spring, 1}).toJson();
  Json missing = good;
  missing["structureBuilt"].erase("tier");
  EXPECT_THROW(Ev::fromJson(missing), JsonDecodingError);
  Json nullMember = good;
  nullMember["structureBuilt"]["playerID"] = nullptr;
  EXPECT_THROW(Ev::fromJson(nullMember), JsonDecodingError);
  Json wrongType = good;
  wrongType["structureBuilt"]["tier"] = "1";
  EXPECT_THROW(Ev::fromJson(wrongType), JsonDecodingError);
  Json notObject = good;
  notObject["structureBuilt"] = Json::array();
  EXPECT_THROW(Ev::fromJson(notObject), JsonDecodingError);

  // Regional improvements read older names and fall back to a market.
  Json legacy = good;
  legacy["structureBuilt"]["improvement"] = "Windmill";
  EXPECT_EQ(std::get<Ev::StructureBuilt>(Ev::fromJson(legacy).value()).improvement, RegionalImprovement::market);
  legacy["structureBuilt"]["improvement"] = "Something Else";
  EXPECT_EQ(std::get<Ev::StructureBuilt>(Ev::fromJson(legacy).value()).improvement, RegionalImprovement::market);

  // Every other enumeration refuses an unknown text.
  const std::pair<Ev, std::pair<const char*, const char*>> enums[] = {
      {Ev::UnitTrained{{0, 0}, "p", CombatUnitType::beam}, {"unitTrained", "unitType"}},
      {Ev::DiplomacyChanged{"a", "b", DiplomaticRelation::hostile}, {"diplomacyChanged", "status"}},
      {Ev::BaseStructureDemolished{{0, 0}, "p", HomeBaseImprovement::transitHub},
       {"baseStructureDemolished", "previousImprovement"}},
      {Ev::ShopItemUnlocked{"p", "i", ShopUnlockMethod::credits}, {"shopItemUnlocked", "method"}},
  };
  // The pair names the outer case key and the member inside it that gets the unknown text.
  for (const auto& [event, location] : enums) {
    Json j = event.toJson();
    j[location.first][location.second] = "bogus";
    EXPECT_THROW(Ev::fromJson(j), JsonDecodingError) << location.first;
  }

  // A nested resolution fails as its own reading fails.
  Json attack = Ev(Ev::TacticalAttackResolved{battle(), 3}).toJson();
  attack["tacticalAttackResolved"]["resolution"].erase("summary");
  EXPECT_THROW(Ev::fromJson(attack), JsonDecodingError);
}

}  // namespace
}  // namespace tilora
