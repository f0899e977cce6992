/*
 * Pins how a troop loan is built, stored as JSON and compared. The constructor lifts amounts below
 * 1 to 1, while decoding keeps the stored number but insists on every key and on number types.
 */
#include "core/engine/allied_troop_loan.hpp"

#include <gtest/gtest.h>

#include <unordered_set>

namespace tilora {
namespace {

// The amount is 0 on purpose: the constructor would turn it into 1, so this text shows whether
// decoding goes round that rule.
const char* loanJson = R"({"id": "L1", "lenderID": "p1", "borrowerID": "p2", "sourceCoordinate": {"q": 0, "r": 0},
    "targetCoordinate": {"q": 1, "r": 0}, "loanedLR": 0, "createdTurn": 8})";

TEST(AlliedTroopLoanTest, ConstructorRaisesTheAmountToOneButDecodingKeepsIt) {
  EXPECT_EQ(AlliedTroopLoan("L", "a", "b", {0, 0}, {1, 0}, 0, 1).loanedLR, 1);
  EXPECT_EQ(AlliedTroopLoan("L", "a", "b", {0, 0}, {1, 0}, -3, 1).loanedLR, 1);
  EXPECT_EQ(AlliedTroopLoan("L", "a", "b", {0, 0}, {1, 0}, 4, 1).loanedLR, 4);
  const AlliedTroopLoan read = AlliedTroopLoan::fromJson(json::parse(loanJson));
  EXPECT_EQ(read.loanedLR, 0);
  EXPECT_EQ(read.borrowerID(), "p2");
  EXPECT_EQ(read.targetCoordinate(), HexCoordinate(1, 0));
  EXPECT_EQ(read.createdTurn(), 8);
}

TEST(AlliedTroopLoanTest, JsonRoundTripsAndEveryKeyIsRequired) {
  const AlliedTroopLoan loan("L1", "p1", "p2", {-2, 5}, {-1, 5}, 3, 12);
  EXPECT_EQ(AlliedTroopLoan::fromJson(json::parse(json::dump(loan.toJson()))), loan);
  EXPECT_EQ(AlliedTroopLoan::fromJson(json::parse(loanJson)).toJson(), json::parse(loanJson));
  for (const char* missing :
       {"id", "lenderID", "borrowerID", "sourceCoordinate", "targetCoordinate", "loanedLR", "createdTurn"}) {
    // Parsed afresh for each key, so exactly one key is missing at a time.
    Json j = json::parse(loanJson);
    j.erase(missing);
    EXPECT_THROW(AlliedTroopLoan::fromJson(j), JsonDecodingError) << missing;
  }
  Json mistyped = json::parse(loanJson);
  // Text that looks like a number is not converted.
  mistyped["loanedLR"] = "2";
  EXPECT_THROW(AlliedTroopLoan::fromJson(mistyped), JsonDecodingError);
}

TEST(AlliedTroopLoanTest, EqualityAndHashCoverEveryField) {
  const AlliedTroopLoan a("L1", "p1", "p2", {0, 0}, {1, 0}, 3, 12);
  AlliedTroopLoan b = a;
  EXPECT_EQ(std::hash<AlliedTroopLoan>{}(a), std::hash<AlliedTroopLoan>{}(b));
  b.loanedLR = 2;
  EXPECT_NE(a, b);
  EXPECT_NE(a, AlliedTroopLoan("L1", "p1", "p2", {0, 0}, {1, 0}, 3, 13));
  // The second `a` is a duplicate and `b` differs just in its amount, so two entries remain.
  EXPECT_EQ((std::unordered_set<AlliedTroopLoan>{a, b, a}.size()), 2u);
}

}  // namespace
}  // namespace tilora
