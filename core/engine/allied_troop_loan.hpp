#pragma once
// Power a faction has stationed on an adjacent tile of a friendly faction;
// a recall may take back at most `loanedLR`.
#include <cstdint>
#include <functional>
#include <string>

#include "core/base/json.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora {

class AlliedTroopLoan {
 public:
  // A loan below 1 LR is stored as 1.
  AlliedTroopLoan(std::string id, std::string lenderID, std::string borrowerID, HexCoordinate sourceCoordinate,
                  HexCoordinate targetCoordinate, std::int64_t loanedLR, std::int64_t createdTurn);

  const std::string& id() const { return id_; }
  const std::string& lenderID() const { return lenderID_; }
  // Owner of the tile that holds the power.
  const std::string& borrowerID() const { return borrowerID_; }
  // The lender's tile the power came from.
  const HexCoordinate& sourceCoordinate() const { return sourceCoordinate_; }
  // The borrower's tile it went to.
  const HexCoordinate& targetCoordinate() const { return targetCoordinate_; }
  std::int64_t createdTurn() const { return createdTurn_; }

  // Assignments are stored as given.
  std::int64_t loanedLR;

  Json toJson() const;
  // Every key is required; the amount is kept as stored.
  static AlliedTroopLoan fromJson(const Json& j);

  bool operator==(const AlliedTroopLoan&) const = default;

 private:
  struct Stored {};
  AlliedTroopLoan(Stored, std::string id, std::string lenderID, std::string borrowerID,
                  HexCoordinate sourceCoordinate, HexCoordinate targetCoordinate, std::int64_t loanedLR,
                  std::int64_t createdTurn);

  std::string id_;
  std::string lenderID_;
  std::string borrowerID_;
  HexCoordinate sourceCoordinate_;
  HexCoordinate targetCoordinate_;
  std::int64_t createdTurn_;
};

}  // namespace tilora

template <>
struct std::hash<tilora::AlliedTroopLoan> {
  std::size_t operator()(const tilora::AlliedTroopLoan& loan) const noexcept;
};
