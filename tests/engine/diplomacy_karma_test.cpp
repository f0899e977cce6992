// Karma as the engine applies it to players: the civic bonus, the clamp, and
// who counts as allied.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/diplomatic_relation.hpp"
#include "tests/support/rules_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;

class DiplomacyKarmaTest : public rules_test::RulesWorld {
 protected:
  void SetUp() override {
    RulesWorld::SetUp();
    addPlayer(rules_test::player("p1"));
    addPlayer(rules_test::player("p2"));
  }

  // Writes the field directly, so a starting value gets neither the civic bonus nor the clamp.
  void setKarma(const std::string& id, std::int64_t karma) {
    updatePlayer(id, [&](PlayerState& p) { p.diplomacyKarma = karma; });
  }

  // A home base of `owner` carrying that building.
  void giveHomeBuilding(const std::string& owner, HexCoordinate at, HomeBaseImprovement building,
                        std::int64_t tier = 1) {
    HexTile base = rules_test::ownedTile(at, owner, 5);
    base.isHomeBase = true;
    base.baseImprovement = building;
    base.structureTier = tier;
    put(base);
  }

  std::int64_t karmaOf(const std::string& id) const { return playerOf(id).diplomacyKarma; }
};

// The bonus is added to a positive change first and the sum is then held within -100 and 100: 99 +
// 2 + 1 = 102 becomes 100, and -100 + 1 + 1 gives -98. A loss is not softened, so -10 stays -10
// with the chapter.
TEST_F(DiplomacyKarmaTest, CivicChapterAddsOneToGainsOnlyAndTheResultIsClamped) {
  struct Case {
    std::int64_t start;
    std::int64_t delta;
    bool civic;
    std::int64_t after;
  };
  const std::vector<Case> cases = {
      {0, 1, true, 2},    {0, -10, true, -10}, {0, 3, false, 3},      {99, 2, true, 100},
      {-95, -20, false, -100}, {10, -4, false, 6}, {-100, 1, true, -98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delta) + (c.civic ? " civic" : ""));
    // Each row writes to the same coordinate, so the new building replaces the old one; a town
    // hall row after a civic one therefore loses the bonus.
    giveHomeBuilding("p1", {0, 0}, c.civic ? HomeBaseImprovement::civicChapter : HomeBaseImprovement::townHall);
    setKarma("p1", c.start);
    EXPECT_EQ(engine.adjustDiplomacyKarma("p1", c.delta, "test"), c.after);
    EXPECT_EQ(karmaOf("p1"), c.after);
    // The change must not spill over to the other player.
    EXPECT_EQ(karmaOf("p2"), 0);
  }
}

// The bonus does not scale with the tier: 2 + 1 = 3 at tier 3.
TEST_F(DiplomacyKarmaTest, CivicBonusHoldsAtAnyStructureTier) {
  giveHomeBuilding("p1", {0, 0}, HomeBaseImprovement::civicChapter, 3);
  EXPECT_EQ(engine.adjustDiplomacyKarma("p1", 2), 3);
}

// Zero is not a gain, so even with a civic chapter 17 stays 17 and does not become 18. An unknown
// id answers 0 and must not create a player as a side effect.
TEST_F(DiplomacyKarmaTest, ZeroDeltaAndUnknownIdsChangeNothing) {
  giveHomeBuilding("p1", {0, 0}, HomeBaseImprovement::civicChapter);
  setKarma("p1", 17);
  // Comparing whole snapshots, exported with the same arguments, catches changes that the return
  // values would not show.
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  EXPECT_EQ(engine.adjustDiplomacyKarma("p1", 0), 17);
  EXPECT_EQ(engine.adjustDiplomacyKarma("ghost", 5), 0);
  EXPECT_EQ(engine.adjustDiplomacyKarma("ghost", 0), 0);
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
  EXPECT_FALSE(engine.players().contains("ghost"));
}

// The relation is stored for the pair, so both argument orders must agree. A trade partner is not
// allied here, although it does count towards the neighbour defence bonus.
TEST_F(DiplomacyKarmaTest, AlliedMeansPactOrCoalitionOrTheSameFaction) {
  struct Case {
    R relation;
    bool allied;
  };
  for (const Case& c : std::vector<Case>{{R::neutral, false},
                                         {R::hostile, false},
                                         {R::pact, true},
                                         {R::tradePartner, false},
                                         {R::coalitionAlly, true}}) {
    SCOPED_TRACE(std::string(rawValue(c.relation)));
    engine.setDiplomaticRelation(c.relation, "p1", "p2");
    EXPECT_EQ(engine.isAllied("p1", "p2"), c.allied);
    EXPECT_EQ(engine.isAllied("p2", "p1"), c.allied);
  }
  EXPECT_TRUE(engine.isAllied("p1", "p1"));
  // Equal ids are allied without the player having to exist.
  EXPECT_TRUE(engine.isAllied("ghost", "ghost"));
  EXPECT_FALSE(engine.isAllied("p1", "ghost"));
}

TEST_F(DiplomacyKarmaTest, DisplayNameFallsBackToTheId) {
  EXPECT_EQ(engine.playerDisplayName("p1"), "Name of p1");
  EXPECT_EQ(engine.playerDisplayName("ghost-7"), "ghost-7");
}

}  // namespace
}  // namespace tilora
