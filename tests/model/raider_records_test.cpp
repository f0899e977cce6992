/*
 * Covers the raider tuning formulas and the JSON records for camps, patrols and incursion events.
 * The formula tests are tables whose rows sit around the points where a result changes, including
 * negative input. The record tests show that constructors raise strength to at least 1 while
 * decoding keeps what was stored, that empty optionals are left out when writing, and that a
 * missing required key or a wrong type throws. Equality and hashing are then checked together,
 * because the records are used as keys in hashed sets.
 */
#include "core/model/raider_records.hpp"

#include <gtest/gtest.h>

#include <unordered_set>
#include <vector>

namespace tilora {
namespace {

// parse returns an optional that is dereferenced without a check, so both literals must stay well
// formed. They are built during static initialisation, before any test runs.
const UUID campID = *UUID::parse("3F2504E0-4F89-41D3-9A0C-0305E82C3301");
const UUID patrolID = *UUID::parse("00000000-0000-4000-8000-0000000000AA");

TEST(RaiderTuningTest, TileBounty) {
  struct Case {
    std::int64_t lr;
    std::int64_t bounty;
  };
  // The rows fit 1 + lr / 4 held between 1 and 3: 7 / 4 is 1 and gives 2, 8 / 4 is 2 and gives 3,
  // and 100 stops at 3. Negative values get the minimum of 1.
  for (const auto& c : std::vector<Case>{{-5, 1}, {0, 1}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {100, 3}}) {
    EXPECT_EQ(RaiderTuning::tileBountyLR(c.lr), c.bounty) << c.lr;
  }
}

TEST(RaiderTuningTest, CampClearBonus) {
  struct Case {
    std::int64_t peak;
    bool homeBase;
    std::int64_t bonus;
  };
  // The rows fit 3 + peak / 3, plus 2 for a home base, with a cap of 30. A peak of 80 gives 3 + 26
  // = 29 and 81 gives 30; 78 at a home base would be 3 + 26 + 2 = 31 and is cut to 30. A peak of
  // -9 earns the same 3 as a peak of 0.
  for (const auto& c : std::vector<Case>{{0, false, 3},
                                         {0, true, 5},
                                         {2, false, 3},
                                         {3, false, 4},
                                         {80, false, 29},
                                         {81, false, 30},
                                         {78, true, 30},
                                         {100, true, 30},
                                         {-9, false, 3}}) {
    EXPECT_EQ(RaiderTuning::campClearBonusLR(c.peak, c.homeBase), c.bonus) << c.peak << " " << c.homeBase;
  }
}

TEST(RaiderTuningTest, ProportionalStartingPower) {
  struct Case {
    std::int64_t tiles;
    std::int64_t lr;
    RaiderStartingPower power;
  };
  // Both results are at least 1, even for negative input. The first matches a quarter of the tiles
  // rounded up, so 4 gives 1 and 5 gives 2. The second matches a quarter of the LR rounded down,
  // so 7 gives 1 and 12 gives 3, but it is also limited: 20 tiles with 30 LR gives 5, where a
  // quarter of 30 would be 7.
  for (const auto& c : std::vector<Case>{{0, 0, {1, 1}},
                                         {3, 5, {1, 1}},
                                         {4, 7, {1, 1}},
                                         {5, 7, {2, 1}},
                                         {6, 10, {2, 2}},
                                         {10, 10, {3, 2}},
                                         {12, 12, {3, 3}},
                                         {20, 20, {5, 5}},
                                         {20, 30, {5, 5}},
                                         {-3, 9, {1, 1}},
                                         {2, -4, {1, 1}}}) {
    EXPECT_EQ(RaiderTuning::proportionalStartingPower(c.tiles, c.lr), c.power) << c.tiles << " " << c.lr;
  }
}

TEST(RaiderTuningTest, ClanNamesAndBounties) {
  EXPECT_EQ(RaiderTuning::clanNames(),
            (std::vector<std::string>{"Ironjaw Raiders", "Ashfall Raiders", "Emberfang Raiders", "Dreadcrest Raiders",
                                      "Cinderclaw Raiders"}));
  // Both resource bounties are empty bundles, so adding them to a player's resources changes
  // nothing.
  EXPECT_TRUE(RaiderTuning::campClearBountyResources().isEmpty());
  EXPECT_TRUE(RaiderTuning::patrolClearBountyResources().isEmpty());
}

TEST(RaiderIncursionKindTest, RawValuesAreTheCaseNames) {
  EXPECT_EQ(allCases<RaiderIncursionKind>().size(), 5u);
  // The text must equal the case name exactly, so a capital first letter fails. Events store this
  // text as their kind, so renaming a case would make stored events unreadable.
  EXPECT_EQ(enumFromRawValue<RaiderIncursionKind>("tileAbandonedToWild"), RaiderIncursionKind::tileAbandonedToWild);
  EXPECT_EQ(enumFromRawValue<RaiderIncursionKind>("CampSpawned"), std::nullopt);
}

TEST(RaiderCampTest, ConstructorFloorsStrengthButDecodingKeepsIt) {
  // Zero and negative strengths are both raised to 1, for patrols as well as camps.
  EXPECT_EQ(RaiderCamp(campID, {1, 1}, 0, std::nullopt, 0, 0, true).strengthLR, 1);
  EXPECT_EQ(RaiderCamp(campID, {1, 1}, -4, std::nullopt, 0, 0, true).strengthLR, 1);
  EXPECT_EQ(RaiderPatrol(patrolID, campID, {1, 1}, std::nullopt, 0, std::nullopt).strengthLR, 1);

  // A stored strength of 0 is read back as 0, so code that handles decoded records cannot rely on
  // the constructor's minimum. The id is written in lower case here and still equals campID.
  const Json camp = json::parse(R"({"id": "3f2504e0-4f89-41d3-9a0c-0305e82c3301", "coordinate": {"q": 4, "r": -2},
      "strengthLR": 0, "spawnedAtTick": 3, "lastRaidTick": 3, "isActive": false})");
  const RaiderCamp read = RaiderCamp::fromJson(camp);
  EXPECT_EQ(read.strengthLR, 0);
  EXPECT_EQ(read.aggroTargetPlayerID, std::nullopt);
  EXPECT_EQ(read.id(), campID);
  const Json patrol = json::parse(R"({"id": "00000000-0000-4000-8000-0000000000aa",
      "campID": "3F2504E0-4F89-41D3-9A0C-0305E82C3301", "coordinate": {"q": 0, "r": 0}, "strengthLR": 0})");
  EXPECT_EQ(RaiderPatrol::fromJson(patrol).strengthLR, 0);
}

TEST(RaiderRecordsTest, JsonRoundTripsAndLeavesEmptyOptionalsOut) {
  const RaiderCamp camp(campID, {4, -2}, 3, "p1", 2, 5, true);
  EXPECT_EQ(RaiderCamp::fromJson(json::parse(json::dump(camp.toJson()))), camp);
  const RaiderCamp idle(campID, {4, -2}, 3, std::nullopt, 2, 5, false);
  EXPECT_FALSE(idle.toJson().contains("aggroTargetPlayerID"));

  const RaiderPatrol patrol(patrolID, campID, {0, 1}, HexCoordinate(2, 2), 2, "p3");
  EXPECT_EQ(RaiderPatrol::fromJson(json::parse(json::dump(patrol.toJson()))), patrol);
  const Json bare = RaiderPatrol(patrolID, campID, {0, 1}, std::nullopt, 2, std::nullopt).toJson();
  // The four keys are id, campID, coordinate and strengthLR; both empty optionals are left out,
  // not written as null.
  EXPECT_EQ(bare.size(), 4u);

  const RaiderIncursionEvent event(patrolID, RaiderIncursionKind::borderRaid, {5, 5}, "p2", -3, Date(1234.5));
  const Json j = event.toJson();
  // Fixes the stored form: the UUID in upper case, the kind as its raw text and the timestamp as a
  // plain number.
  EXPECT_EQ(j, json::parse(R"({"id": "00000000-0000-4000-8000-0000000000AA", "kind": "borderRaid",
      "coordinate": {"q": 5, "r": 5}, "affectedPlayerID": "p2", "lrDelta": -3, "timestamp": 1234.5})"));
  EXPECT_EQ(RaiderIncursionEvent::fromJson(j), event);
}

TEST(RaiderRecordsTest, DecodingIsStrict) {
  const Json event = json::parse(R"({"id": "00000000-0000-4000-8000-0000000000AA", "kind": "campCleared",
      "coordinate": {"q": 5, "r": 5}, "lrDelta": 2, "timestamp": 10})");
  // affectedPlayerID is the one key an event may lack; the loop below removes each of the others
  // in turn.
  EXPECT_EQ(RaiderIncursionEvent::fromJson(event).affectedPlayerID(), std::nullopt);
  Json badKind = event;
  // An unknown kind throws, with no fallback case.
  badKind["kind"] = "campDestroyed";
  EXPECT_THROW(RaiderIncursionEvent::fromJson(badKind), JsonDecodingError);
  for (const char* missing : {"id", "kind", "coordinate", "lrDelta", "timestamp"}) {
    Json j = event;
    j.erase(missing);
    EXPECT_THROW(RaiderIncursionEvent::fromJson(j), JsonDecodingError) << missing;
  }
  const Json camp = RaiderCamp(campID, {4, -2}, 3, std::nullopt, 2, 5, true).toJson();
  for (const char* missing : {"id", "coordinate", "strengthLR", "spawnedAtTick", "lastRaidTick", "isActive"}) {
    Json j = camp;
    j.erase(missing);
    EXPECT_THROW(RaiderCamp::fromJson(j), JsonDecodingError) << missing;
  }
  Json numericFlag = camp;
  // The number 1 is not accepted in place of true.
  numericFlag["isActive"] = 1;
  EXPECT_THROW(RaiderCamp::fromJson(numericFlag), JsonDecodingError);
  Json badCamp = RaiderPatrol(patrolID, campID, {0, 1}, std::nullopt, 2, std::nullopt).toJson();
  // The text is valid JSON but not a UUID, which is enough to reject the patrol.
  badCamp["campID"] = "camp-1";
  EXPECT_THROW(RaiderPatrol::fromJson(badCamp), JsonDecodingError);
}

TEST(RaiderRecordsTest, EqualityAndHashCoverEveryField) {
  const RaiderCamp a(campID, {4, -2}, 3, "p1", 2, 5, true);
  RaiderCamp b = a;
  EXPECT_EQ(std::hash<RaiderCamp>{}(a), std::hash<RaiderCamp>{}(b));
  b.isActive = false;
  EXPECT_NE(a, b);
  // The second a merges with the first, while b differs in one flag and stays separate, leaving
  // two elements.
  EXPECT_EQ((std::unordered_set<RaiderCamp>{a, b, a}.size()), 2u);
  const RaiderPatrol p(patrolID, campID, {0, 1}, std::nullopt, 2, std::nullopt);
  RaiderPatrol q = p;
  // Setting a target where there was none must count as a difference, so the optional field takes
  // part in equality.
  q.targetCoordinate = HexCoordinate(0, 2);
  EXPECT_NE(p, q);
  EXPECT_EQ((std::unordered_set<RaiderPatrol>{p, q, p}.size()), 2u);
  const RaiderIncursionEvent e1(patrolID, RaiderIncursionKind::borderRaid, {5, 5}, std::nullopt, -3, Date(0));
  // 0.0 and -0.0 compare equal but have different bits. Equal events must hash alike, so a hash
  // taken from the raw bits of the timestamp would fail here.
  const RaiderIncursionEvent e2(patrolID, RaiderIncursionKind::borderRaid, {5, 5}, std::nullopt, -3, Date(-0.0));
  EXPECT_EQ(e1, e2);
  EXPECT_EQ(std::hash<RaiderIncursionEvent>{}(e1), std::hash<RaiderIncursionEvent>{}(e2));
}

}  // namespace
}  // namespace tilora
