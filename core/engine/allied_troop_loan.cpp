/*
 * Builds a loan record, turns it into JSON and back, and hashes it for use as a key in unordered
 * containers. Two constructors share one member-wise path: the public one corrects the amount and
 * then delegates, while reading JSON goes straight to the private one. A loan restored from JSON
 * therefore keeps its amount even where a newly made one would be raised.
 */
#include "core/engine/allied_troop_loan.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/base/random.hpp"

namespace tilora {

// The Stored tag only selects this overload, whose other parameters match the public constructor;
// it adjusts nothing.
AlliedTroopLoan::AlliedTroopLoan(Stored, std::string id, std::string lenderID, std::string borrowerID,
                                 HexCoordinate sourceCoordinate, HexCoordinate targetCoordinate,
                                 std::int64_t loanedLR_, std::int64_t createdTurn)
    : loanedLR(loanedLR_),
      id_(std::move(id)),
      lenderID_(std::move(lenderID)),
      borrowerID_(std::move(borrowerID)),
      sourceCoordinate_(sourceCoordinate),
      targetCoordinate_(targetCoordinate),
      createdTurn_(createdTurn) {}

// The floor applies at creation only: 0 or -5 becomes 1, while 4 stays 4.
AlliedTroopLoan::AlliedTroopLoan(std::string id, std::string lenderID, std::string borrowerID,
                                 HexCoordinate sourceCoordinate, HexCoordinate targetCoordinate,
                                 std::int64_t loanedLR_, std::int64_t createdTurn)
    : AlliedTroopLoan(Stored{}, std::move(id), std::move(lenderID), std::move(borrowerID), sourceCoordinate,
                      targetCoordinate, std::max<std::int64_t>(loanedLR_, 1), createdTurn) {}

Json AlliedTroopLoan::toJson() const {
  Json j = Json::object();
  json::put(j, "id", id_);
  json::put(j, "lenderID", lenderID_);
  json::put(j, "borrowerID", borrowerID_);
  json::put(j, "sourceCoordinate", sourceCoordinate_);
  json::put(j, "targetCoordinate", targetCoordinate_);
  json::put(j, "loanedLR", loanedLR);
  json::put(j, "createdTurn", createdTurn_);
  return j;
}

// Reads the same seven keys that toJson writes, so a key renamed in one must be renamed in the
// other.
AlliedTroopLoan AlliedTroopLoan::fromJson(const Json& j) {
  json::requireObject(j, "AlliedTroopLoan");
  auto id = json::require<std::string>(j, "id");
  auto lender = json::require<std::string>(j, "lenderID");
  auto borrower = json::require<std::string>(j, "borrowerID");
  const auto source = json::require<HexCoordinate>(j, "sourceCoordinate");
  const auto target = json::require<HexCoordinate>(j, "targetCoordinate");
  const auto loaned = json::require<std::int64_t>(j, "loanedLR");
  const auto createdTurn = json::require<std::int64_t>(j, "createdTurn");
  return AlliedTroopLoan(Stored{}, std::move(id), std::move(lender), std::move(borrower), source, target, loaned,
                         createdTurn);
}

}  // namespace tilora

// Hashes the same seven fields the defaulted equality compares, so equal loans hash alike. As
// loanedLR is among them, changing the amount changes the hash.
std::size_t std::hash<tilora::AlliedTroopLoan>::operator()(const tilora::AlliedTroopLoan& loan) const noexcept {
  using tilora::splitMix64;
  // Mixing after each field makes order count: swapping lender and borrower normally gives another
  // hash.
  const auto feed = [](std::uint64_t h, std::uint64_t value) { return splitMix64(h ^ value); };
  const auto text = [](std::string_view s) { return static_cast<std::uint64_t>(std::hash<std::string_view>{}(s)); };
  std::uint64_t h = 0x10A7;
  h = feed(h, text(loan.id()));
  h = feed(h, text(loan.lenderID()));
  h = feed(h, text(loan.borrowerID()));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(loan.sourceCoordinate()));
  h = feed(h, std::hash<tilora::HexCoordinate>{}(loan.targetCoordinate()));
  h = feed(h, static_cast<std::uint64_t>(loan.loanedLR));
  h = feed(h, static_cast<std::uint64_t>(loan.createdTurn()));
  return static_cast<std::size_t>(h);
}
