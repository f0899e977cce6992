/*
 * Checks lending troops to an ally, calling them back, and reinforcing an ally for good. Lending
 * moves power between neighbouring tiles and stores a loan record; a recall uses that record to
 * bring back what it can and then deletes it. Reinforcing leaves no record and can draw on the
 * reserve or on a tile. Tests set tile power, karma or relations first, make one engine call, then
 * read tiles, reserve, karma and log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/diplomacy_test_world.hpp"

namespace tilora {
namespace {

using R = DiplomaticRelation;
using rules_test::ownedTile;
using rules_test::player;
using rules_test::wildTile;

const std::string troopLoanRefusal = "Diplomatic action rejected: ";
// The two tiles must be neighbours, since lending refuses a target that does not touch the source.
const HexCoordinate lenderTile{0, 0};
const HexCoordinate allyTile{1, 0};

// p1 lends from (0, 0) to p2's tile at (1, 0); every tile holds at most 10.
class TroopLoanRulesTest : public diplomacy_test::DiplomacyWorld {
 protected:
  // The amounts leave room for simple sums: p1's tile has 6 and can spare 5, p2's has 2 and can
  // take 8, and p1 keeps 20 in reserve. The coalition lets p1 lend at any karma.
  void SetUp() override {
    DiplomacyWorld::SetUp();
    placeWorld();
    addPlayer(player("p1", 20));
    addPlayer(player("p2", 5, 10, false, {2, 0}));
    addPlayer(player("p3", 5, 10, true, {-3, 0}));
    put(ownedTile(lenderTile, "p1", 6));
    put(ownedTile(allyTile, "p2", 2));
    relate(R::coalitionAlly, "p1", "p2");
  }

  // Adds just the record and moves no power. A test that recalls the loan sets the ally tile's
  // power itself, and so can make it smaller than the sum lent.
  void addLoan(std::int64_t loaned) {
    engine.alliedTroopLoans().push_back(AlliedTroopLoan("L", "p1", "p2", lenderTile, allyTile, loaned, 1));
  }
};

// Lending 5 takes the source from 6 to 1, the least that must stay behind, and lifts the ally tile
// from 2 to 7. The lender earns the karma, not the borrower.
TEST_F(TroopLoanRulesTest, LendMovesPowerAndRecordsTheLoan) {
  change(lenderTile, [](HexTile& t) {
    t.turnsNeglected = 4;
    t.lastTendedTurn = -3;
  });
  const AlliedTroopLoan loan = engine.lendAlliedTroops("p1", lenderTile, allyTile, 5);

  EXPECT_TRUE(isUpperCaseUUID(loan.id())) << loan.id();
  EXPECT_EQ(loan, AlliedTroopLoan(loan.id(), "p1", "p2", lenderTile, allyTile, 5, engine.currentTurn()));
  EXPECT_EQ(engine.alliedTroopLoans(), std::vector<AlliedTroopLoan>{loan});
  EXPECT_EQ(stored(lenderTile).lr, 1);
  // Lending counts as tending the source tile, so its neglect is cleared and the current turn is
  // noted.
  EXPECT_EQ(stored(lenderTile).turnsNeglected, 0);
  EXPECT_EQ(stored(lenderTile).lastTendedTurn, engine.currentTurn());
  EXPECT_EQ(stored(allyTile).lr, 7);
  EXPECT_EQ(karmaOf("p1"), 3);
  EXPECT_EQ(karmaOf("p2"), 0);
  EXPECT_EQ(lastEvent(), "\U0001F6E1\uFE0F Name of p1 lent 5 LR garrison to Name of p2 at Hex(1, 0).");
  EXPECT_EQ(engine.shardEventLog().front().affectedCoordinate, allyTile);
}

// The ally tile at 8 has room for 2, so 2 of the 5 are moved and the rest stays on the source. The
// record must hold the 2 that moved, because a recall works from it.
TEST_F(TroopLoanRulesTest, LendIsCutToTheRoomOnTheAllyTile) {
  change(allyTile, [](HexTile& t) { t.lr = 8; });
  const AlliedTroopLoan loan = engine.lendAlliedTroops("p1", lenderTile, allyTile, 5);
  EXPECT_EQ(loan.loanedLR, 2);
  EXPECT_EQ(stored(lenderTile).lr, 4);
  EXPECT_EQ(stored(allyTile).lr, 10);
}

// Coalition allies may borrow whatever the lender's karma is. A trade partner needs a lender with
// at least 15, so 15 passes and 14 does not; a pact is not enough even at 100.
TEST_F(TroopLoanRulesTest, WhoMayBorrow) {
  struct Case {
    R relation;
    std::int64_t lenderKarma;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {R::coalitionAlly, -50, true}, {R::tradePartner, 15, true}, {R::tradePartner, 14, false},
      {R::pact, 100, false},         {R::neutral, 100, false},
  };
  for (const Case& c : cases) {
    relate(c.relation, "p1", "p2");
    setKarma("p1", c.lenderKarma);
    // The borrower's karma is high in each case, so a refusal at 14 shows that the lender's karma
    // is what counts.
    setKarma("p2", 100);
    if (c.allowed) {
      EXPECT_NO_THROW(engine.lendAlliedTroops("p1", lenderTile, allyTile, 1)) << rawValue(c.relation);
      // Refills the source after each loan, so later cases cannot fail for lack of troops.
      change(lenderTile, [](HexTile& t) { t.lr = 6; });
    } else {
      expectRefused([&] { engine.lendAlliedTroops("p1", lenderTile, allyTile, 1); },
                    troopLoanRefusal + "Troop lending requires a Coalition Alliance or Honorable Trade Partnership (15+ "
                              "Karma).");
    }
  }
}

// Sets up one tile for each obstacle around the lender: an own tile, a stranger's, a besieged one
// and a full one. All of them touch (0, 0), so the adjacency rule does not hide the refusal being
// tested.
TEST_F(TroopLoanRulesTest, RefusedLoansChangeNothing) {
  put(ownedTile({0, 1}, "p1", 6));
  put(ownedTile({-1, 1}, "p3", 2));
  HexTile besieged = ownedTile({1, -1}, "p2", 2);
  besieged.isUnderSiege = true;
  put(besieged);
  put(ownedTile({-1, 0}, "p2", 10));
  struct Case {
    HexCoordinate source;
    HexCoordinate target;
    std::int64_t lr;
    std::string message;
  };
  // In the power case, 6 from a tile of 6 is refused because one must stay behind, hence the 7 in
  // the text. Asking for 0 is an error here, whereas reinforcing with 0 is accepted and does
  // nothing.
  const std::vector<Case> cases = {
      {lenderTile, allyTile, 0, "Need 1 Reserve LR, but you only have 0 LR."},
      {lenderTile, {2, 0}, 1, "Target tile must be adjacent to a tile you own (or reached during an active Walk)."},
      {allyTile, lenderTile, 1, "You must own this Liro tile to perform that action."},
      {lenderTile, {0, -1}, 1, troopLoanRefusal + "Target tile must belong to a friendly neighbor."},
      {lenderTile, {0, 1}, 1, troopLoanRefusal + "Target tile must belong to a friendly neighbor."},
      {lenderTile, {1, -1}, 1,
       "Tile at Hex(1, -1) is under siege with severed supply lines. Transfers cannot reach it until the "
       "encirclement is broken!"},
      {lenderTile, {-1, 1}, 1,
       troopLoanRefusal + "Troop lending requires a Coalition Alliance or Honorable Trade Partnership (15+ Karma)."},
      {lenderTile, allyTile, 6,
       "Adjacent tile Hex(0, 0) only has 6 LR (needs 7+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
      {lenderTile, {-1, 0}, 1,
       "Tile Hex(-1, 0) is already at maximum capacity (\u2B2110 LR). Unlock higher limits as you progress!"},
  };
  for (const Case& c : cases) {
    expectRefused([&] { engine.lendAlliedTroops("p1", c.source, c.target, c.lr); }, c.message);
  }
  // The amount asked for is reported even at the top of the range.
  expectRefused([&] { engine.lendAlliedTroops("p1", lenderTile, allyTile, std::numeric_limits<std::int64_t>::max()); },
                "Adjacent tile Hex(0, 0) only has 6 LR (needs 9223372036854775807+ LR so 1 LR stays behind and 1+ LR "
                "moves in). Stack it first!");
  // 5 from a tile of 5 asks for 6.
  change(lenderTile, [](HexTile& t) { t.lr = 5; });
  expectRefused([&] { engine.lendAlliedTroops("p1", lenderTile, allyTile, 5); },
                "Adjacent tile Hex(0, 0) only has 5 LR (needs 6+ LR so 1 LR stays behind and 1+ LR moves in). Stack "
                "it first!");
}

// The ally tile has 3 and must keep 1, so 2 of the 4 lent can return. The lender's tile goes from
// 9 to its limit of 10, and the other 1 goes to the reserve, from 90 to 91. The 2 that could not
// be returned are lost with the loan.
TEST_F(TroopLoanRulesTest, RecallTakesBackWhatTheTileCanSpareAndOverflowsToTheReserve) {
  addLoan(4);
  change(allyTile, [](HexTile& t) { t.lr = 3; });
  change(lenderTile, [](HexTile& t) { t.lr = 9; });
  updatePlayer("p1", [](PlayerState& p) { p.lrBalance = 90; });

  EXPECT_EQ(engine.recallAlliedTroops("p1", "L"), 2);
  EXPECT_EQ(stored(allyTile).lr, 1);
  EXPECT_EQ(stored(lenderTile).lr, 10);
  EXPECT_EQ(playerOf("p1").lrBalance, 91) << "the overflow ignores the vault cap";
  EXPECT_TRUE(engine.alliedTroopLoans().empty());
  EXPECT_EQ(karmaOf("p1"), 0) << "a lender's recall earns nothing";
  EXPECT_EQ(lastEvent(), "\u21A9\uFE0F 2 loaned LR returned to Name of p1 from Hex(1, 0).");
}

// Covers the ways nothing can come back: the tile is wild, belongs to someone else, or has just
// the 1 that must stay. The loan still ends and a log line with 0 is still written.
TEST_F(TroopLoanRulesTest, RecallFromALostTileReturnsNothingButEndsTheLoan) {
  struct Case {
    std::string label;
    std::function<void(HexTile&)> edit;
  };
  const std::vector<Case> cases = {
      {"fell wild", [](HexTile& t) { t = wildTile(t.coordinate()); }},
      {"captured", [](HexTile& t) { t.ownership = TileOwnership::owned("p3"); }},
      {"down to 1 LR", [](HexTile& t) { t.lr = 1; }},
  };
  for (const Case& c : cases) {
    // Puts the ally tile back first, so one case's edit does not leak into the next.
    put(ownedTile(allyTile, "p2", 5));
    change(allyTile, c.edit);
    // Taken after the edit, so the comparison shows that the recall itself left the lost tile
    // alone.
    const HexTile before = stored(allyTile);
    addLoan(3);
    EXPECT_EQ(engine.recallAlliedTroops("p2", "L"), 0) << c.label;
    EXPECT_TRUE(engine.alliedTroopLoans().empty());
    EXPECT_EQ(stored(allyTile), before);
    EXPECT_EQ(stored(lenderTile).lr, 6);
    EXPECT_EQ(karmaOf("p2"), 0) << "nothing returned, no karma";
    EXPECT_EQ(lastEvent(), "\u21A9\uFE0F 0 loaned LR returned to Name of p1 from Hex(1, 0).");
  }
}

// The ally tile can spare 5, so the whole loan of 2 returns. p3 now holds the lender's tile, which
// must not gain from it; the reserve goes from 20 to 22 instead. The borrower earns karma for
// giving troops back by choice.
TEST_F(TroopLoanRulesTest, BorrowerReturningPowerEarnsKarma) {
  addLoan(2);
  change(allyTile, [](HexTile& t) { t.lr = 6; });
  // The lender's tile went to someone else: all comes back into the reserve.
  change(lenderTile, [](HexTile& t) { t.ownership = TileOwnership::owned("p3"); });
  EXPECT_EQ(engine.recallAlliedTroops("p2", "L"), 2);
  EXPECT_EQ(stored(lenderTile).lr, 6);
  EXPECT_EQ(playerOf("p1").lrBalance, 22);
  EXPECT_EQ(karmaOf("p2"), 2);
}

TEST_F(TroopLoanRulesTest, RecallRefusals) {
  addLoan(2);
  expectRefused([&] { engine.recallAlliedTroops("p1", "other"); }, troopLoanRefusal + "Allied troop loan not found.");
  expectRefused([&] { engine.recallAlliedTroops("p3", "L"); },
                troopLoanRefusal + "Only the lender or borrower can recall/return this troop loan.");
  // What the lender's full tile cannot take back must fit the reserve.
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  // The tile can spare 3, so both lent points return. With the lender's tile full, the reserve
  // would need max - 1 + 2, which is out of range, and the recall is refused as a whole.
  change(allyTile, [](HexTile& t) { t.lr = 4; });
  change(lenderTile, [](HexTile& t) { t.lr = 10; });
  updatePlayer("p1", [](PlayerState& p) { p.lrBalance = max - 1; });
  expectRefused([&] { engine.recallAlliedTroops("p1", "L"); },
                troopLoanRefusal + "Recalled troops exceed the Reserve LR limit.");
  // One free place on the tile takes 1, and the other brings the reserve exactly to the largest
  // value. That this recall works also shows the refused one kept the loan.
  change(lenderTile, [](HexTile& t) { t.lr = 9; });
  EXPECT_EQ(engine.recallAlliedTroops("p1", "L"), 2);
  EXPECT_EQ(playerOf("p1").lrBalance, max);
}

// An amount of 0 returns before anything else is looked at, so an unknown player and an unplaced
// tile raise no error. The equal snapshots show that the world was not touched.
TEST_F(TroopLoanRulesTest, ReinforcingNothingIsANoOp) {
  const GameWorldSnapshot before = engine.exportSnapshot(0, 0);
  engine.reinforceAllyTile({7, 7}, 0, std::nullopt, "ghost");
  EXPECT_EQ(engine.exportSnapshot(0, 0), before);
}

// The tile at 7 has room for 3, so the reserve pays 3 of the 10 asked and falls from 20 to 17. The
// power is a gift: no loan record is made, and it cannot be recalled.
TEST_F(TroopLoanRulesTest, ReinforceFromTheReserveTakesOnlyWhatFits) {
  change(allyTile, [](HexTile& t) { t.lr = 7; });
  engine.reinforceAllyTile(allyTile, 10, std::nullopt, "p1");
  EXPECT_EQ(stored(allyTile).lr, 10);
  EXPECT_EQ(playerOf("p1").lrBalance, 17);
  EXPECT_EQ(karmaOf("p1"), 2);
  EXPECT_TRUE(engine.alliedTroopLoans().empty());
  EXPECT_EQ(lastEvent(), "\U0001F6E1\uFE0F Stacked ally Hex(1, 0) with +3 LR.");
}

// Looser than lending: the source at (-5, 3) is far from the target, and a siege does not stop the
// transfer. The source still keeps 1 of its 5, and the reserve is not charged when a tile pays.
TEST_F(TroopLoanRulesTest, ReinforceFromAnyOwnTileEvenOntoABesiegedOne) {
  put(ownedTile({-5, 3}, "p1", 5));
  change(allyTile, [](HexTile& t) { t.isUnderSiege = true; });
  engine.reinforceAllyTile(allyTile, 4, HexCoordinate(-5, 3), "p1");
  EXPECT_EQ(stored({-5, 3}).lr, 1);
  EXPECT_EQ(stored(allyTile).lr, 6);
  EXPECT_EQ(playerOf("p1").lrBalance, 20);
}

// A player passes the ally test for their own tile and earns the same karma. The reserve pays
// here, so the tile goes from 6 to 8.
TEST_F(TroopLoanRulesTest, ReinforcingOnesOwnTileCountsAsAnAlly) {
  engine.reinforceAllyTile(lenderTile, 2, std::nullopt, "p1");
  EXPECT_EQ(stored(lenderTile).lr, 8);
  EXPECT_EQ(karmaOf("p1"), 2);
  // Poured from the very tile it lands on: nothing moves.
  engine.reinforceAllyTile(lenderTile, 2, lenderTile, "p1");
  EXPECT_EQ(stored(lenderTile).lr, 8);
}

TEST_F(TroopLoanRulesTest, RefusedReinforcementsChangeNothing) {
  relate(R::pact, "p1", "p3");
  put(ownedTile({-3, 0}, "p3", 2));
  put(ownedTile({0, 1}, "p1", 3));
  put(ownedTile({2, 0}, "p2", 10));
  // A reserve of 1 is too small for the case that asks for 3. The case that draws 3 from (0, 1)
  // reports the tile's shortage instead, as the reserve is not asked when a source is named.
  updatePlayer("p1", [](PlayerState& p) { p.lrBalance = 1; });
  struct Case {
    HexCoordinate target;
    std::int64_t lr;
    std::optional<HexCoordinate> from;
    std::string actor;
    std::string message;
  };
  // The relation is tested before the player record, so "ghost" is first told that p2 is no ally.
  // A full target is refused outright, unlike one with some room, where the amount is cut to fit.
  const std::vector<Case> cases = {
      {{5, 5}, 1, std::nullopt, "p1", "You must own this Liro tile to perform that action."},
      {{-3, 0}, 1, std::nullopt, "p1", troopLoanRefusal + "p3 is not a Coalition Ally."},
      {{2, 0}, 1, std::nullopt, "p1",
       "Tile Hex(2, 0) is already at maximum capacity (\u2B2110 LR). Unlock higher limits as you progress!"},
      {allyTile, 1, std::nullopt, "ghost", troopLoanRefusal + "p2 is not a Coalition Ally."},
      {allyTile, 3, std::nullopt, "p1", "Need 3 Reserve LR, but you only have 1 LR."},
      {allyTile, 1, HexCoordinate(2, 0), "p1", "You must own this Liro tile to perform that action."},
      {allyTile, 3, HexCoordinate(0, 1), "p1",
       "Adjacent tile Hex(0, 1) only has 3 LR (needs 4+ LR so 1 LR stays behind and 1+ LR moves in). Stack it "
       "first!"},
  };
  for (const Case& c : cases) {
    expectRefused([&] { engine.reinforceAllyTile(c.target, c.lr, c.from, c.actor); }, c.message);
  }
  // A record is needed to pay from the reserve, even for one's own tile.
  relate(R::coalitionAlly, "ghost", "p2");
  // Now that "ghost" counts as an ally of p2, the call gets past the relation test and fails on
  // the missing record instead.
  expectRefused([&] { engine.reinforceAllyTile(allyTile, 1, std::nullopt, "ghost"); },
                "Player profile not found in game instance.");
}

}  // namespace
}  // namespace tilora
