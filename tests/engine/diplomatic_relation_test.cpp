/*
 * Checks the display tables, raw strings and JSON decoding of the two diplomacy enums, the bands
 * and clamp of karma, and the engine calls that change karma or ask whether two factions are
 * allied. The enum and band tests call free functions and need no world. The fixture tests run
 * against a rules world holding the players p1 and p2, set state directly through its helpers,
 * then call the engine and read the player back. Ids such as "ghost" are deliberately not
 * registered, to reach the unknown-player paths.
 */
#include "core/engine/diplomatic_relation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using T = DiplomacyKarmaTier;

TEST(DiplomaticRelationTest, DisplayAttributesOfEveryRelation) {
  struct Row {
    R relation;
    const char* raw;
    const char* name;
    const char* badge;
    const char* color;
    bool hostile;
    bool coalition;
    bool nonAggression;
  };
  // Row order matters: the relations are collected from these rows and compared with allCases at
  // the end. The three "Ally" rows share a label, and two of them also share badge and colour, so
  // only the raw value tells pact from tradePartner.
  const std::vector<Row> rows = {
      {R::neutral, "neutral", "Neutral", "\u2696\uFE0F", "#F96934", false, false, false},
      {R::hostile, "hostile", "At War", "\u2694\uFE0F", "#E63946", true, false, false},
      {R::pact, "pact", "Ally", "\U0001F6E1\uFE0F", "#2EC4B6", false, false, true},
      {R::tradePartner, "tradePartner", "Ally", "\U0001F6E1\uFE0F", "#2EC4B6", false, false, true},
      {R::coalitionAlly, "coalitionAlly", "Ally", "\U0001F6E1\uFE0F", "#00E5FF", false, true, true},
  };
  std::vector<R> order;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.raw);
    order.push_back(row.relation);
    EXPECT_EQ(rawValue(row.relation), row.raw);
    EXPECT_EQ(displayName(row.relation), row.name);
    EXPECT_EQ(badgeEmoji(row.relation), row.badge);
    EXPECT_EQ(colorHex(row.relation), row.color);
    EXPECT_EQ(isHostile(row.relation), row.hostile);
    EXPECT_EQ(isCoalitionAllied(row.relation), row.coalition);
    EXPECT_EQ(hasNonAggression(row.relation), row.nonAggression);
  }
  // A row left out or put in another order fails here, even when the attributes of the remaining
  // rows all match.
  EXPECT_EQ(allCases<R>(), order);
}

TEST(DiplomaticRelationTest, DecodesTheRawValueButNotTheLabel) {
  EXPECT_EQ(json::decode<R>(Json("coalitionAlly")), R::coalitionAlly);
  EXPECT_EQ(json::encode(R::tradePartner), Json("tradePartner"));
  // "Ally" is the label of three relations, so it could not name one of them. "Hostile" differs
  // from the raw value only in its capital, which shows that decoding is case-sensitive.
  EXPECT_THROW(json::decode<R>(Json("Ally")), JsonDecodingError);
  EXPECT_THROW(json::decode<R>(Json("Hostile")), JsonDecodingError);
}

TEST(DiplomacyKarmaTierTest, DisplayAttributesOfEveryTier) {
  struct Row {
    T tier;
    const char* raw;
    const char* name;
    const char* badge;
    const char* color;
    std::int64_t defense;
  };
  // Only tarnished lowers the modifier. Wary and steady both give 0, so the modifier cannot be
  // used to tell the tiers apart.
  const std::vector<Row> rows = {
      {T::tarnished, "tarnished", "Untrusted", "\u26A0\uFE0F", "#E63946", -1},
      {T::wary, "wary", "Cautious", "\U0001F441\uFE0F", "#FFB703", 0},
      {T::steady, "steady", "Neutral", "\u2696\uFE0F", "#94A3B8", 0},
      {T::honorable, "honorable", "Trusted", "\U0001F54A\uFE0F", "#2EC4B6", 1},
      {T::exemplary, "exemplary", "Honored", "\U0001F6E1\uFE0F", "#00E5FF", 2},
  };
  std::vector<T> order;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.raw);
    order.push_back(row.tier);
    EXPECT_EQ(rawValue(row.tier), row.raw);
    EXPECT_EQ(displayName(row.tier), row.name);
    EXPECT_EQ(badgeEmoji(row.tier), row.badge);
    EXPECT_EQ(colorHex(row.tier), row.color);
    EXPECT_EQ(neighborDefenseModifier(row.tier), row.defense);
  }
  EXPECT_EQ(allCases<T>(), order);
  // "Trusted" is the label of honorable; only the raw value decodes.
  EXPECT_THROW(json::decode<T>(Json("Trusted")), JsonDecodingError);
}

TEST(DiplomacyKarmaTierTest, BandsAndClampIncludingValuesOutsideTheRange) {
  // The pairs -25/-24 and 39/40 sit on either side of a band edge. The values at 500 and -500 show
  // that tier() takes karma that was never clamped and puts it in the outermost band.
  EXPECT_EQ(diplomacy_karma::tier(-500), T::tarnished);
  EXPECT_EQ(diplomacy_karma::tier(-25), T::tarnished);
  EXPECT_EQ(diplomacy_karma::tier(-24), T::wary);
  EXPECT_EQ(diplomacy_karma::tier(0), T::steady);
  EXPECT_EQ(diplomacy_karma::tier(39), T::honorable);
  EXPECT_EQ(diplomacy_karma::tier(40), T::exemplary);
  EXPECT_EQ(diplomacy_karma::tier(500), T::exemplary);
  EXPECT_EQ(diplomacy_karma::clamp(-101), diplomacy_karma::minKarma);
  EXPECT_EQ(diplomacy_karma::clamp(101), diplomacy_karma::maxKarma);
  EXPECT_EQ(diplomacy_karma::clamp(-7), -7);
}

class DiplomacyKarmaTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because addPlayer writes into the world it prepares.
    RulesWorld::SetUp();
    addPlayer(rules_test::player("p1"));
    addPlayer(rules_test::player("p2"));
  }

  void setKarma(const std::string& id, std::int64_t karma) {
    // Writes the field directly instead of going through adjustDiplomacyKarma, so the civic bonus
    // and the clamp cannot alter a test's starting value.
    updatePlayer(id, [&](PlayerState& p) { p.diplomacyKarma = karma; });
  }

  // A home base of `owner` carrying that building.
  void giveHomeBuilding(const std::string& owner, HexCoordinate at, HomeBaseImprovement building,
                        std::int64_t tier = 1) {
    // Putting a second base on the same hex replaces the first. The case loop below relies on this
    // to switch between civicChapter and townHall.
    HexTile base = rules_test::ownedTile(at, owner, 5);
    base.isHomeBase = true;
    base.baseImprovement = building;
    base.structureTier = tier;
    put(base);
  }

  std::int64_t karmaOf(const std::string& id) const { return playerOf(id).diplomacyKarma; }
};

TEST_F(DiplomacyKarmaTest, CivicChapterAddsOneToGainsOnlyAndTheResultIsClamped) {
  struct Case {
    std::int64_t start;
    std::int64_t delta;
    bool civic;
    std::int64_t after;
  };
  // The bonus is added to the delta before the sum is clamped: 99 + 2 + 1 = 102 becomes 100, and
  // -100 + 1 + 1 gives -98. A loss gets no bonus, so 0 - 10 stays -10 with the chapter, and -95 -
  // 20 = -115 stops at -100.
  const std::vector<Case> cases = {
      {0, 1, true, 2},    {0, -10, true, -10}, {0, 3, false, 3},      {99, 2, true, 100},
      {-95, -20, false, -100}, {10, -4, false, 6}, {-100, 1, true, -98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta) + (c.civic ? " civic" : ""));
    giveHomeBuilding("p1", {0, 0}, c.civic ? HomeBaseImprovement::civicChapter : HomeBaseImprovement::townHall);
    setKarma("p1", c.start);
    EXPECT_EQ(engine.adjustDiplomacyKarma("p1", c.delta, "test"), c.after);
    // The returned value must also be the stored one, and the other player's karma must not move.
    EXPECT_EQ(karmaOf("p1"), c.after);
    EXPECT_EQ(karmaOf("p2"), 0);
  }
}

TEST_F(DiplomacyKarmaTest, CivicBonusHoldsAtAnyStructureTier) {
  giveHomeBuilding("p1", {0, 0}, HomeBaseImprovement::civicChapter, 3);
  // With the building at tier 3 the bonus is still 1, so 2 becomes 3; it does not grow with the
  // tier.
  EXPECT_EQ(engine.adjustDiplomacyKarma("p1", 2), 3);
}

TEST_F(DiplomacyKarmaTest, ZeroDeltaAndUnknownIdsChangeNothing) {
  // The civic chapter stands here on purpose: if a zero delta counted as a gain, 17 would turn
  // into 18.
  giveHomeBuilding("p1", {0, 0}, HomeBaseImprovement::civicChapter);
  setKarma("p1", 17);
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  EXPECT_EQ(engine.adjustDiplomacyKarma("p1", 0), 17);
  EXPECT_EQ(engine.adjustDiplomacyKarma("ghost", 5), 0);
  EXPECT_EQ(engine.adjustDiplomacyKarma("ghost", 0), 0);
  // Comparing whole snapshots also catches side effects that the returned numbers would not show.
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  EXPECT_FALSE(engine.players().contains("ghost"));
}

TEST_F(DiplomacyKarmaTest, AlliedMeansPactOrCoalitionOrTheSameFaction) {
  struct Case {
    R relation;
    bool allied;
  };
  // tradePartner is the case to watch: it has non-aggression in the table above and yet does not
  // count as allied.
  for (const Case& c : std::vector<Case>{{R::neutral, false},
                                         {R::hostile, false},
                                         {R::pact, true},
                                         {R::tradePartner, false},
                                         {R::coalitionAlly, true}}) {
    SCOPED_TRACE(std::string(rawValue(c.relation)));
    // Set once for the pair and read in both directions, so the relation must be symmetric. Each
    // pass overwrites the relation of the pass before.
    engine.setDiplomaticRelation(c.relation, "p1", "p2");
    EXPECT_EQ(engine.isAllied("p1", "p2"), c.allied);
    EXPECT_EQ(engine.isAllied("p2", "p1"), c.allied);
  }
  EXPECT_TRUE(engine.isAllied("p1", "p1"));
  // Equal ids are allied even when no such player exists, so the result does not depend on a
  // registered profile.
  EXPECT_TRUE(engine.isAllied("ghost", "ghost"));
  EXPECT_FALSE(engine.isAllied("p1", "ghost"));
}

TEST_F(DiplomacyKarmaTest, DisplayNameFallsBackToTheId) {
  EXPECT_EQ(engine.playerDisplayName("p1"), "Name of p1");
  EXPECT_EQ(engine.playerDisplayName("ghost-7"), "ghost-7");
}

}  // namespace
}  // namespace tilora
