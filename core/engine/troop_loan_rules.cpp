// Power one faction stations on a friendly faction's tiles: recorded troop
// loans that can be taken back, and ally reinforcement, which is a gift.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "core/base/checked_int.hpp"
#include "core/base/uuid.hpp"
#include "core/engine/troop_loan_rules.hpp"

namespace tilora {

namespace {

// The karma from which a trade partnership is trusted like a coalition.
constexpr std::int64_t honorableLendingKarma = 15;

// Every line of these rules sits on the ally's tile.
void logAtAllyTile(GameWorldEngine& engine, HexCoordinate at, std::string message) {
  engine.emitShardEvent(at.shardID(), at, std::move(message));
}

}  // namespace

// A pact is not enough, unlike the pact-or-coalition test of isAllied.
bool mayLendTroops(const GameWorldEngine& engine, const std::string& lender, const std::string& borrower) {
  // The test is directional: only the lender's karma is read, so A may be allowed to lend to B
  // while B may not lend to A. For trade partners a karma of 15 passes and 14 does not; a lender
  // without a player record fails.
  const DiplomaticRelation relation = engine.diplomaticRelation(lender, borrower);
  if (isCoalitionAllied(relation)) return true;
  const auto record = engine.players().find(lender);
  return relation == DiplomaticRelation::tradePartner && record != engine.players().end() &&
         record->second.diplomacyKarma >= honorableLendingKarma;
}

bool mayReinforceAlly(const GameWorldEngine& engine, const std::string& helper, const std::string& owner) {
  // Stricter than lending: a trade partnership does not qualify here, however high the karma.
  return isCoalitionAllied(engine.diplomaticRelation(helper, owner));
}

// A tile that is not stored counts as unowned with 0 LR, so its whole capacity is room. The result
// is zero or negative when the tile is at or above capacity, and callers have to handle that.
std::int64_t troopLoanRoom(const GameWorldEngine& engine, HexCoordinate target) {
  const HexTile* tile = engine.tiles().find(target);
  const std::int64_t lr = tile ? tile->lr : 0;
  return engine.maxTileLRCapacity(target, tile ? tile->ownership.ownerID() : std::nullopt) - lr;
}

std::int64_t mostLendableLR(const GameWorldEngine& engine, HexCoordinate source, HexCoordinate target) {
  const HexTile* from = engine.tiles().find(source);
  if (!from) return 0;
  // One LR must stay on the source. With 10 LR there and room for 4 the answer is 4; with 1 LR
  // there it is 0. Ownership, adjacency, siege and relations are not considered, so a positive
  // answer does not mean that lendAlliedTroops will accept.
  return std::max<std::int64_t>(0, std::min(from->lr - 1, troopLoanRoom(engine, target)));
}

AlliedTroopLoan GameWorldEngine::lendAlliedTroops(const std::string& playerID, HexCoordinate source,
                                                  HexCoordinate target, std::int64_t lrSent) {
  noteChange();
  if (lrSent < 1) throw GameEngineError(GameEngineError::InsufficientLR{1, 0});
  // Exactly one step is required, so a tile cannot lend to itself either. The two tile copies
  // below therefore stand for different tiles and can be stored one after the other without
  // overwriting each other.
  if (source.distance(target) != 1) throw GameEngineError(GameEngineError::TargetNotAdjacentToRegion{});
  HexTile sourceTile = tile(source);
  HexTile targetTile = tile(target);
  if (sourceTile.ownership.ownerID() != playerID) throw GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  const std::optional<std::string> targetOwner = targetTile.ownership.ownerID();
  if (!targetOwner || *targetOwner == playerID) {
    throw GameEngineError(
        GameEngineError::InvalidDiplomaticAction{"Target tile must belong to a friendly neighbor."});
  }
  const std::string borrower = *targetOwner;
  if (targetTile.isUnderSiege) throw GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{target});
  if (!mayLendTroops(*this, playerID, borrower)) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{
        "Troop lending requires a Coalition Alliance or Honorable Trade Partnership (15+ Karma)."});
  }
  // The full request must leave 1 LR behind, even when less is moved.
  if (sourceTile.lr - 1 < lrSent) {
    // Sending 10 from a tile of 10 is refused, and the error names 11 as the amount needed. The
    // saturating addition keeps that figure from overflowing when the request is the largest
    // 64-bit value.
    throw GameEngineError(GameEngineError::InsufficientSourceTileLR{source, saturatingAdd(lrSent, 1), sourceTile.lr});
  }
  const std::int64_t room = troopLoanRoom(*this, target);
  if (room <= 0) {
    throw GameEngineError(GameEngineError::TileAtMaxLRCapacity{target, maxTileLRCapacity(target, borrower)});
  }
  // A request for 8 with room for 5 moves 5, and the loan records those 5, so a recall cannot
  // claim more than was actually sent.
  const std::int64_t moved = std::min(room, lrSent);

  sourceTile.lr -= moved;
  // Lending counts as tending the source tile, so its neglect count starts over.
  sourceTile.lastTendedTurn = currentTurn_;
  sourceTile.turnsNeglected = 0;
  setTile(std::move(sourceTile));
  targetTile.lr += moved;
  setTile(std::move(targetTile));

  AlliedTroopLoan loan(UUID::random(*idRandom_).uuidString(), playerID, borrower, source, target, moved,
                       currentTurn_);
  alliedTroopLoans_.push_back(loan);
  adjustDiplomacyKarma(playerID, 3, "troops lent");

  std::string line = "\U0001F6E1\uFE0F ";
  line.append(playerDisplayName(playerID));
  line.append(" lent ");
  line.append(std::to_string(moved));
  line.append(" LR garrison to ");
  line.append(playerDisplayName(borrower));
  line.append(" at ");
  line.append(target.description());
  line.append(".");
  logAtAllyTile(*this, target, std::move(line));
  return loan;
}

// Ends a loan for either of its two parties and returns the LR taken off the borrower's tile.
// Amounts are worked out on copies first, and the one refusal that depends on them comes before
// anything is stored.
std::int64_t GameWorldEngine::recallAlliedTroops(const std::string& playerID, const std::string& loanID) {
  noteChange();
  const auto found = std::find_if(alliedTroopLoans_.begin(), alliedTroopLoans_.end(),
                                  [&](const AlliedTroopLoan& loan) { return loan.id() == loanID; });
  if (found == alliedTroopLoans_.end()) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Allied troop loan not found."});
  }
  if (found->lenderID() != playerID && found->borrowerID() != playerID) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{
        "Only the lender or borrower can recall/return this troop loan."});
  }
  // Copied because the record is erased from the list below, while the karma test and the log line
  // still need its fields.
  const AlliedTroopLoan loan = *found;

  // Only what the borrower's tile still holds above 1 LR comes back; a tile
  // that changed hands returns nothing. The lender's tile takes what fits.
  HexTile targetTile = tile(loan.targetCoordinate());
  std::int64_t reclaimed = 0;
  if (targetTile.ownership.ownerID() == loan.borrowerID()) {
    // For a loan of 6 on a tile now holding 4, only 3 come back. A tile at 1 LR gives 0, and the
    // outer maximum keeps the result from going negative on an emptier tile.
    reclaimed = std::max<std::int64_t>(0, std::min(loan.loanedLR, targetTile.lr - 1));
  }
  std::int64_t back = 0;
  std::optional<HexTile> sourceTile;
  if (reclaimed > 0) {
    sourceTile = tile(loan.sourceCoordinate());
    // A loan onto its own source tile sees that tile after the take-back.
    if (loan.sourceCoordinate() == loan.targetCoordinate()) sourceTile->lr -= reclaimed;
    if (sourceTile->ownership.ownerID() == loan.lenderID()) {
      const std::int64_t room = maxTileLRCapacity(loan.sourceCoordinate(), loan.lenderID()) - sourceTile->lr;
      // The lender's tile is filled first: with 6 reclaimed and room for 4, 4 go to the tile and 2
      // to the reserve. If the lender no longer owns that tile, this stays 0 and the whole amount
      // heads for the reserve.
      back = room > 0 ? std::min(room, reclaimed) : 0;
    }
  }
  // The rest goes to the lender's reserve beyond any vault cap; without a
  // record it is lost. A reserve that cannot hold it refuses the recall.
  const auto lender = players_.find(loan.lenderID());
  // Tested before any tile is stored, so a refused recall leaves both tiles, the reserve and the
  // loan in place.
  if (lender != players_.end() && !additionFits(lender->second.lrBalance, reclaimed - back)) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Recalled troops exceed the Reserve LR limit."});
  }
  if (reclaimed > 0) {
    targetTile.lr -= reclaimed;
    // The target has to be stored before the source. When both are the same tile, the source copy
    // already carries the deduction and must be the last one written.
    setTile(std::move(targetTile));
    if (back > 0) {
      sourceTile->lr += back;
      setTile(std::move(*sourceTile));
    }
    if (lender != players_.end()) lender->second.lrBalance += reclaimed - back;
  }
  // The loan ends even when nothing could be reclaimed, so it cannot be recalled again after the
  // tile recovers.
  std::erase_if(alliedTroopLoans_, [&](const AlliedTroopLoan& l) { return l.id() == loan.id(); });
  // Only a borrower who gives back at least 1 LR earns karma; a lender calling troops home does
  // not.
  if (playerID == loan.borrowerID() && reclaimed > 0) adjustDiplomacyKarma(playerID, 2, "troops returned");

  std::string line = "\u21A9\uFE0F ";
  line.append(std::to_string(reclaimed));
  line.append(" loaned LR returned to ");
  line.append(playerDisplayName(loan.lenderID()));
  line.append(" from ");
  line.append(loan.targetCoordinate().description());
  line.append(".");
  logAtAllyTile(*this, loan.targetCoordinate(), std::move(line));
  return reclaimed;
}

// Works out what a reinforcement would move without changing tiles or balances, and returns a
// refusal as a value instead of throwing it. Taking the engine type as a parameter lets mutable
// and const engines share the same rules, so a preview and the real action can agree.
template <class Self>
GameWorldEngine::Checked<GameWorldEngine::AllyHelpPlan> GameWorldEngine::checkAllyHelp(
    Self& self, HexCoordinate target, std::int64_t lrSent, std::optional<HexCoordinate> from,
    const std::string& playerID) {
  // Unlike lendAlliedTroops, an amount below 1 is not an error here.
  if (lrSent < 1) return AllyHelpPlan{};
  const HexTile targetTile = self.tile(target);
  const std::optional<std::string> owner = targetTile.ownership.ownerID();
  if (!owner) return GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  // One's own tile passes too: a faction is a coalition ally of itself.
  if (!mayReinforceAlly(self, playerID, *owner)) {
    std::string reason = *owner;
    reason.append(" is not a Coalition Ally.");
    return GameEngineError(GameEngineError::InvalidDiplomaticAction{std::move(reason)});
  }
  const std::int64_t capacity = self.maxTileLRCapacity(target, *owner);
  const std::int64_t room = capacity - targetTile.lr;
  if (room < 1) return GameEngineError(GameEngineError::TileAtMaxLRCapacity{target, capacity});
  // The amount is cut to the room before funds are tested. Asking for 50 with room for 5 needs
  // just 5 in the reserve, or 6 on a source tile; lending, by contrast, must cover the full
  // request.
  const std::int64_t amount = std::min(room, lrSent);

  if (!from) {
    const auto me = self.players_.find(playerID);
    if (me == self.players_.end()) return GameEngineError(GameEngineError::UnknownPlayer{});
    if (me->second.lrBalance < amount) {
      return GameEngineError(GameEngineError::InsufficientLR{amount, me->second.lrBalance});
    }
    // An empty source tile tells reinforceAllyTile to charge the player's reserve.
    return AllyHelpPlan{amount, std::nullopt};
  }
  HexTile sourceTile = self.tile(*from);
  // The source must belong to the helper, but no distance is tested, so it need not border the
  // ally's tile.
  if (sourceTile.ownership.ownerID() != playerID) return GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (sourceTile.lr - 1 < amount) {
    return GameEngineError(GameEngineError::InsufficientSourceTileLR{*from, amount + 1, sourceTile.lr});
  }
  return AllyHelpPlan{amount, std::move(sourceTile)};
}

// The template body lives in this source file, so these two instantiations are what other source
// files link against. Using it with another engine type would need one more.
template GameWorldEngine::Checked<GameWorldEngine::AllyHelpPlan> GameWorldEngine::checkAllyHelp(
    GameWorldEngine&, HexCoordinate, std::int64_t, std::optional<HexCoordinate>, const std::string&);
template GameWorldEngine::Checked<GameWorldEngine::AllyHelpPlan> GameWorldEngine::checkAllyHelp(
    const GameWorldEngine&, HexCoordinate, std::int64_t, std::optional<HexCoordinate>, const std::string&);

void GameWorldEngine::reinforceAllyTile(HexCoordinate target, std::int64_t lrSent, std::optional<HexCoordinate> from,
                                        const std::string& playerID) {
  noteChange();
  // Every refusal comes out of this call, before anything is deducted. No loan is recorded, so
  // what is sent cannot be recalled.
  Checked<AllyHelpPlan> checked = checkAllyHelp(*this, target, lrSent, from, playerID);
  if (const GameEngineError* refusal = std::get_if<GameEngineError>(&checked)) throw *refusal;
  AllyHelpPlan& plan = std::get<AllyHelpPlan>(checked);
  if (plan.amount < 1) return;
  const std::int64_t amount = plan.amount;
  if (plan.sourceTile) {
    plan.sourceTile->lr -= amount;
    setTile(std::move(*plan.sourceTile));
  } else {
    // The lookup cannot fail here, because a plan without a source tile is made only after the
    // player's record was found and its balance covered the amount.
    players_.at(playerID).lrBalance -= amount;
  }
  // Added to the stored tile, so a source that is the target itself moves
  // nothing instead of minting the amount.
  withMutableTile(target, [&](HexTile& stored) { stored.lr += amount; });
  adjustDiplomacyKarma(playerID, 2, "ally reinforced");

  std::string line = "\U0001F6E1\uFE0F Stacked ally ";
  line.append(target.description());
  line.append(" with +");
  line.append(std::to_string(amount));
  line.append(" LR.");
  logAtAllyTile(*this, target, std::move(line));
}

}  // namespace tilora
