/*
 * Pins the fixed tables and JSON forms of ranged attacks, hive pulses, tile traps and the records
 * of their outcomes. The enum tests compare labels, ranges and costs with literal values, so
 * changing a rule means changing the expected value here too. The record tests build an object,
 * write it, read it back and then erase or alter a key to show that decoding supplies no default
 * for it.
 */
#include "core/model/tactical_records.hpp"

#include <gtest/gtest.h>

namespace tilora {
namespace {

// JSON carries the raw label, not the enumerator name, and the match is exact: mortar is refused,
// and so is the label with the spaces around the slash left out.
TEST(RangedAttackKindTest, Vocabulary) {
  EXPECT_EQ(allCases<RangedAttackKind>(),
            (std::vector{RangedAttackKind::archerVolley, RangedAttackKind::directionalBeam,
                         RangedAttackKind::directionalBeamExplode, RangedAttackKind::mortar}));
  EXPECT_EQ(displayName(RangedAttackKind::directionalBeamExplode), "Blast Beam");
  EXPECT_EQ(emoji(RangedAttackKind::directionalBeam), "\u26A1\uFE0F");
  EXPECT_EQ(emoji(RangedAttackKind::mortar), "\u2604\uFE0F");
  EXPECT_EQ(requiredStructureSummary(RangedAttackKind::mortar), "Artillery unit");
  EXPECT_EQ(json::encode(RangedAttackKind::mortar), Json("Catapult / Mortar"));
  EXPECT_EQ(json::decode<RangedAttackKind>(Json("Catapult / Mortar")), RangedAttackKind::mortar);
  EXPECT_EQ(json::decode<RangedAttackKind>(Json("Beam + Explode")), RangedAttackKind::directionalBeamExplode);
  EXPECT_THROW(json::decode<RangedAttackKind>(Json("mortar")), JsonDecodingError);
  EXPECT_THROW(json::decode<RangedAttackKind>(Json("Catapult/Mortar")), JsonDecodingError);
}

// Columns t0 to t9 hold maxRange with that number as second argument. For mortar, 0 and 1 give 2,
// 2 gives 3, and 3 gives 4, which is also the result for 9. The one-argument form equals the t0
// column for archerVolley but the t2 column for the other three kinds.
TEST(RangedAttackKindTest, RangesAndCosts) {
  using K = RangedAttackKind;
  //                kind                 min max  t0 t1 t2 t3 t9 commit extra
  const std::tuple<K, int, int, int, int, int, int, int, int, int> rows[] = {
      {K::archerVolley, 1, 2, 2, 2, 2, 3, 3, 0, 1},
      {K::directionalBeam, 1, 3, 2, 2, 3, 4, 4, 1, 0},
      {K::directionalBeamExplode, 1, 3, 2, 2, 3, 4, 4, 1, 0},
      {K::mortar, 2, 3, 2, 2, 3, 4, 4, 1, 0},
  };
  for (const auto& [kind, minR, maxR, t0, t1, t2, t3, t9, commit, extra] : rows) {
    // Adds the kind's label to any failure below, since the rows share the same checks.
    SCOPED_TRACE(std::string(rawValue(kind)));
    EXPECT_EQ(minRange(kind), minR);
    EXPECT_EQ(maxRange(kind), maxR);
    EXPECT_EQ(maxRange(kind, 0), t0);
    EXPECT_EQ(maxRange(kind, 1), t1);
    EXPECT_EQ(maxRange(kind, 2), t2);
    EXPECT_EQ(maxRange(kind, 3), t3);
    EXPECT_EQ(maxRange(kind, 9), t9);
    EXPECT_EQ(minimumCommittedLR(kind), commit);
    EXPECT_EQ(extraLRCost(kind), extra);
    EXPECT_TRUE(extraResourceCost(kind).isEmpty());
  }
}

TEST(HivePulseVariantTest, Vocabulary) {
  EXPECT_EQ(json::decode<HivePulseVariant>(Json("Mixed Wave")), HivePulseVariant::mixed);
  EXPECT_THROW(json::decode<HivePulseVariant>(Json("mixed")), JsonDecodingError);
  EXPECT_EQ(displayName(HivePulseVariant::raiseHive), "Raise Hive");
  EXPECT_EQ(emoji(HivePulseVariant::mine), "\U0001FAA4");
  // The radius is counted in rings: 0 is the center tile alone, and 2 for mixed fits its text,
  // which names Ring-1 and Ring-2.
  EXPECT_EQ(affectedRadius(HivePulseVariant::mine), 0);
  EXPECT_EQ(affectedRadius(HivePulseVariant::bomb), 1);
  EXPECT_EQ(affectedRadius(HivePulseVariant::mixed), 2);
  EXPECT_EQ(summaryDescription(HivePulseVariant::mixed),
            "Cascading wave: +2 center, +1 owned / -2 hostile Ring-1, -1 hostile Ring-2.");
  EXPECT_EQ(resourceCost(HivePulseVariant::bomb), ResourceBundle::zero());
}

// The constructor raises damage below 1 to 1, so 0 and -3 both become 1 while 4 stays. Decoding
// bypasses that floor, so a stored 0 comes back as 0 and survives another round trip.
TEST(TileTrapStateTest, ConstructorFloorsDamageDecoderKeepsIt) {
  EXPECT_EQ(TileTrapState(TileTrapKind::mine, "p", 0, 3).damageLR, 1);
  EXPECT_EQ(TileTrapState(TileTrapKind::mine, "p", -3, 3).damageLR, 1);
  EXPECT_EQ(TileTrapState(TileTrapKind::mine, "p", 4, 3).damageLR, 4);
  const auto decoded =
      TileTrapState::fromJson(Json::parse(R"({"kind":"mine","armedByPlayerID":"p","damageLR":0,"armedAtTurn":12})"));
  EXPECT_EQ(decoded.damageLR, 0);
  EXPECT_EQ(decoded.armedAtTurn, 12);
  EXPECT_EQ(TileTrapState::fromJson(decoded.toJson()), decoded);
}

TEST(TileTrapStateTest, StrictDecoding) {
  const Json full = TileTrapState(TileTrapKind::mine, "p", 2, 5).toJson();
  EXPECT_EQ(full, Json::parse(R"({"kind":"mine","armedByPlayerID":"p","damageLR":2,"armedAtTurn":5})"));
  for (const char* key : {"kind", "armedByPlayerID", "damageLR", "armedAtTurn"}) {
    Json missing = full;
    missing.erase(key);
    EXPECT_THROW(TileTrapState::fromJson(missing), JsonDecodingError) << key;
  }
  Json badKind = full;
  // The kind is matched by case, so a capital letter is enough to fail.
  badKind["kind"] = "Mine";
  EXPECT_THROW(TileTrapState::fromJson(badKind), JsonDecodingError);
}

TEST(ResolutionRecordsTest, JsonRoundTripAndStrictness) {
  RangedAttackResolution ranged;
  ranged.kind = RangedAttackKind::mortar;
  ranged.attackerID = "player-local";
  ranged.sourceTile = {0, 0};
  ranged.targetTile = {2, -1};
  ranged.rayCoords = {{1, 0}, {2, -1}};
  ranged.affectedCoords = {{2, -1}};
  ranged.committedLR = 3;
  ranged.totalDamageLR = 3;
  ranged.tilesNeutralized = 1;
  ranged.summary = "Mortar hit Hex(2, -1)";
  const Json rj = ranged.toJson();
  EXPECT_EQ(rj.at("kind"), Json("Catapult / Mortar"));
  EXPECT_EQ(rj.at("rayCoords"), Json::parse(R"([{"q":1,"r":0},{"q":2,"r":-1}])"));
  EXPECT_EQ(RangedAttackResolution::fromJson(rj), ranged);
  Json rMissing = rj;
  rMissing.erase("tilesNeutralized");
  EXPECT_THROW(RangedAttackResolution::fromJson(rMissing), JsonDecodingError);

  HivePulseResolution pulse;
  // damageDealtTotal is left unassigned here, yet it is one of the seven keys written, and reading
  // fails without it.
  pulse.variant = HivePulseVariant::raiseHive;
  pulse.playerID = "p";
  pulse.centerTile = {3, 3};
  pulse.affectedCoords = {{3, 3}, {4, 3}};
  pulse.lrAddedTotal = 2;
  pulse.summary = "Raised";
  const Json pj = pulse.toJson();
  EXPECT_EQ(pj.size(), 7u);
  EXPECT_EQ(HivePulseResolution::fromJson(pj), pulse);
  Json pMissing = pj;
  pMissing.erase("damageDealtTotal");
  EXPECT_THROW(HivePulseResolution::fromJson(pMissing), JsonDecodingError);

  HivePulseResolution other = pulse;
  other.affectedCoords = {{4, 3}, {3, 3}};
  EXPECT_NE(other, pulse);  // order of the list matters
}

}  // namespace
}  // namespace tilora
