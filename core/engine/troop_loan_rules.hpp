#pragma once
// The loan rule's own readings, for the loan and for the screens that offer
// one: which friends may be lent to or grown, and how much a loan can move.
#include <cstdint>
#include <string>

#include "core/engine/game_world_engine.hpp"

namespace tilora {

// Loans need a coalition, or a trade partnership backed by the lender's own
// karma (a lender without a record has none to vouch with).
bool mayLendTroops(const GameWorldEngine& engine, const std::string& lender, const std::string& borrower);

// Growing a friend's tile directly is a coalition privilege only (one's own
// tile passes too: a faction is a coalition ally of itself).
bool mayReinforceAlly(const GameWorldEngine& engine, const std::string& helper, const std::string& owner);

// The room the borrower's tile has left under its owner's cap; 0 or less
// when full.
std::int64_t troopLoanRoom(const GameWorldEngine& engine, HexCoordinate target);

// What a loan from `source` onto `target` moves at most: all but 1 LR of the
// source, cut to the borrower tile's room; 0 when nothing can go.
std::int64_t mostLendableLR(const GameWorldEngine& engine, HexCoordinate source, HexCoordinate target);

}  // namespace tilora
