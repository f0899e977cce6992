/*
 * Builds the offers behind the diplomacy controls without changing the world: the engine is only
 * read and the command only checked. Most builders fill in a GameAction and pass it to
 * commandDealing, which stores the command together with the result of its check. The LR gift and
 * troop loan builders first work out limits and quick amounts from balances and tiles, then build
 * their command from the adjusted figures. Resource trade acceptance takes its own path, since it
 * carries a local rule instead of a command. An offer reflects the world at the moment it was
 * built, so it has to be rebuilt after the world changes.
 */
#include "core/dispatch/dealing_offer.hpp"

#include <algorithm>

#include "core/engine/troop_loan_rules.hpp"

namespace tilora {

namespace {

DealingOffer commandDealing(const GameWorldEngine& world, DealingKind kind, GameAction command) {
  DealingOffer offer;
  offer.kind = kind;
  // The check has to come before the move on the next line, which leaves `command` in an
  // unspecified state.
  offer.check = checkCommand(world, command);
  offer.command = std::move(command);
  return offer;
}

// An ID with no player entry counts as holding 0, so the figures built on it need no separate case
// for a missing player.
std::int64_t reserveHeldBy(const GameWorldEngine& world, const std::string& playerID) {
  const auto it = world.players().find(playerID);
  return it == world.players().end() ? 0 : it->second.lrBalance;
}

}  // namespace

FactionStanding factionStanding(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID) {
  FactionStanding standing;
  const DiplomaticRelation relation = world.diplomaticRelation(playerID, factionID);
  standing.atWar = relation == DiplomaticRelation::hostile;
  // Both optionals stay empty here, so a caller has to test them before reading a dealing.
  if (standing.atWar) return standing;
  standing.declareWar =
      commandDealing(world, DealingKind::declareWar, GameAction::DeclareWar{playerID, factionID});
  // War has been ruled out above, so every relation other than neutral gets the offer to end it.
  standing.alliance = relation == DiplomaticRelation::neutral ? makeAllyDealing(world, playerID, factionID)
                                                               : endAllianceDealing(world, playerID, factionID);
  return standing;
}

DealingOffer makeAllyDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID) {
  return commandDealing(world, DealingKind::makeAlly, GameAction::FormCoalition{playerID, factionID});
}

DealingOffer endAllianceDealing(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID) {
  return commandDealing(world, DealingKind::endAlliance, GameAction::BreakPact{playerID, factionID});
}

// Cuts the request down to the room and the reserve, then lifts it to at least 1. With capacity
// 100, recipient balance 95, reserve 3 and a request of 10, the room is 5, the most sendable is 3
// and the amount is 3. With a reserve of 0 the amount is still 1, and sendDisabled is what stops
// it.
SendLRAmounts sendLRAmounts(std::int64_t capacity, std::int64_t recipientBalance, std::int64_t localReserve,
                            std::int64_t requested) {
  SendLRAmounts out;
  out.capacity = capacity;
  // A vault already above its capacity gives a room of 0, not a negative one.
  out.room = std::max<std::int64_t>(0, capacity - recipientBalance);
  out.maxSendable = std::max<std::int64_t>(1, std::min(out.room, localReserve));
  out.amount = std::min(out.maxSendable, std::max<std::int64_t>(1, requested));
  // The floor of 1 hides both an empty reserve and a full vault, so each is tested here on its
  // own: reserve 0 is below the amount 1, and room 0 is compared directly.
  out.sendDisabled = localReserve < out.amount || out.room == 0;
  return out;
}

SendLRDealing sendLRDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID,
                            std::int64_t requested) {
  SendLRDealing d;
  const std::int64_t reserve = reserveHeldBy(world, playerID);
  d.figures = sendLRAmounts(world.maxReserveLRCapacity(factionID), reserveHeldBy(world, factionID), reserve, requested);
  // The command carries the adjusted amount, not `requested`, so the check judges the same number
  // the figures show.
  d.send = commandDealing(world, DealingKind::sendLR, GameAction::SendLR{playerID, factionID, d.figures.amount});
  const std::array<std::int64_t, 4> amounts{1, 3, 5, 10};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const std::int64_t n = amounts[i];
    // Tested against room and reserve, not maxSendable, whose floor of 1 would let the 1 chip
    // through with a full vault.
    const bool fits = n <= d.figures.room && n <= reserve;
    // The rules are asked about each chip's own amount, and only when it fits, so a chip's state
    // does not depend on `requested`.
    d.chips[i] = {n, fits && checkCommand(world, GameAction::SendLR{playerID, factionID, n}).accepted()};
  }
  return d;
}

DealingOffer caravanRouteDealing(const GameWorldEngine& world, const std::string& playerID,
                                 const std::string& factionID) {
  return commandDealing(world, DealingKind::caravanRoute,
                        GameAction::OpenTradeRoute{playerID, factionID, std::nullopt, std::nullopt, 3,
                                                   ResourceBundle::zero(), ResourceBundle::zero()});
}

DealingOffer tileTradeDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID,
                              HexCoordinate offered, std::optional<HexCoordinate> requested) {
  // The action can carry resources on both sides as well; this dealing moves tiles only, so both
  // bundles are zero.
  return commandDealing(world, DealingKind::tileTrade,
                        GameAction::ProposeTileTrade{playerID, factionID, offered, requested, ResourceBundle::zero(),
                                                     ResourceBundle::zero()});
}

DealingOffer resourceSwapDealing(const GameWorldEngine& world, const std::string& playerID,
                                 const std::string& factionID, ResourceType offered, std::int64_t offeredCount,
                                 ResourceType requested, std::int64_t requestedCount) {
  return commandDealing(
      world, DealingKind::resourceSwap,
      GameAction::SwapResources{playerID, factionID, offered, offeredCount, requested, requestedCount});
}

// Gives one pair per shared border, so a lender's tile that touches two of the borrower's tiles
// appears twice.
std::vector<LoanPair> troopLoanPairs(const GameWorldEngine& world, const std::string& lender,
                                     const std::string& borrower) {
  std::vector<LoanPair> pairs;
  for (const HexTile& tile : world.tiles()) {
    // A loan leaves the source 1 LR: a tile holding less has nothing to lend.
    if (tile.ownership.ownerID() != lender || tile.lr < 2) continue;
    for (HexCoordinate neighbor : tile.coordinate().neighbors()) {
      // The lookup gives null for a neighbor that has no tile in the map.
      const HexTile* theirs = world.tiles().find(neighbor);
      if (theirs && theirs->ownership.ownerID() == borrower) pairs.push_back({tile.coordinate(), neighbor});
    }
  }
  const auto before = [](HexCoordinate a, HexCoordinate b) { return a.q != b.q ? a.q < b.q : a.r < b.r; };
  // Sorting by source and then target makes the order independent of how the tile map iterates.
  // troopLoanDealing relies on this, because it takes the first pair as its default.
  std::sort(pairs.begin(), pairs.end(), [&](const LoanPair& a, const LoanPair& b) {
    if (a.source != b.source) return before(a.source, b.source);
    return before(a.target, b.target);
  });
  return pairs;
}

TroopLoanDealing troopLoanDealing(const GameWorldEngine& world, const std::string& playerID,
                                  const std::string& factionID, std::optional<LoanPair> pair, std::int64_t amount) {
  TroopLoanDealing d;
  d.pairs = troopLoanPairs(world, playerID, factionID);
  d.pair = pair;
  // A pair passed in is kept even if it is not among `pairs`; the check on the lend command judges
  // it.
  if (!d.pair && !d.pairs.empty()) d.pair = d.pairs.front();
  const std::array<std::int64_t, 4> amounts{1, 2, 3, 5};
  if (d.pair) d.most = mostLendableLR(world, d.pair->source, d.pair->target);
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    // With a most of 4 the chips 1, 2 and 3 are open and 5 is closed. The limit never drops below
    // 1, so the 1 chip stays open at a most of 0, and lend.check decides whether the loan is
    // accepted.
    d.chips[i] = {amounts[i], amounts[i] <= std::max<std::int64_t>(1, d.most)};
  }
  if (d.pair) {
    d.lend = commandDealing(world, DealingKind::lendTroops,
                            GameAction::LendAlliedTroops{playerID, d.pair->source, d.pair->target,
                                                         std::max<std::int64_t>(1, amount)});
  }
  return d;
}

DealingOffer tileTradeAnswerDealing(const GameWorldEngine& world, const std::string& playerID,
                                    const std::string& offerID, bool accept) {
  // Accepting and declining share one kind, so only the flag inside the command tells them apart.
  return commandDealing(world, DealingKind::answerTileTrade, GameAction::RespondTileTrade{playerID, offerID, accept});
}

DealingOffer pactSigningDealing(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID) {
  return commandDealing(world, DealingKind::signPact, GameAction::ProposePact{playerID, factionID});
}

DealingOffer loanRecallDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& loanID) {
  return commandDealing(world, DealingKind::recallLoan, GameAction::RecallAlliedTroops{playerID, loanID});
}

DealingOffer resourceTradeAcceptanceDealing(const GameWorldEngine& world, const LocalRule::AcceptResourceTrade& rule) {
  DealingOffer offer;
  offer.kind = DealingKind::acceptResourceTrade;
  offer.rule = LocalRule(rule);
  // Checks the copy stored in the offer, so the rule must be set before this line dereferences it.
  offer.check = checkLocalRule(world, *offer.rule);
  return offer;
}

}  // namespace tilora
