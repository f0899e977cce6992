#pragma once
// The dealings the diplomacy dashboard and the inbox offer, each worked out
// once: the command a press sends (or, for an offered resource trade, the
// rule it applies), the dispatcher's check of it and the figures the sheet
// shows with it. A sheet words the offer and sends its command; which
// dealings a faction is offered, what they move and whether the rules take
// them are decided here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/game_action.hpp"
#include "core/dispatch/command_check.hpp"
#include "core/dispatch/local_rule.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/resources.hpp"

namespace tilora {

enum class DealingKind {
  declareWar,
  makeAlly,     // a coalition, offered to a neutral faction
  endAlliance,  // the end of a pact, a trade partnership or a coalition
  sendLR,
  caravanRoute,
  tileTrade,
  resourceSwap,
  lendTroops,
  answerTileTrade,
  acceptResourceTrade,
  signPact,
  recallLoan,
};

struct DealingOffer {
  DealingKind kind = DealingKind::declareWar;
  // What a press sends: a command, or for an offered resource trade the rule.
  std::optional<GameAction> command;
  std::optional<LocalRule> rule;
  CommandCheck check;

  bool accepted() const { return check.accepted(); }
  // The dispatcher's refusal; empty when accepted.
  std::string refusalText() const { return check.refusalText(); }

  bool operator==(const DealingOffer&) const = default;
};

// A faction card's relation dealings. At war there are none (the card says
// so); otherwise the declaration of war and, beside it, a coalition for a
// neutral faction or the end of any friendship.
struct FactionStanding {
  bool atWar = false;
  std::optional<DealingOffer> declareWar;
  std::optional<DealingOffer> alliance;
};
FactionStanding factionStanding(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID);
// The two alliance dealings on their own, as their buttons send them.
DealingOffer makeAllyDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID);
DealingOffer endAllianceDealing(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID);

// The send-LR drawer's figures for a receiving vault and the sender's
// reserve: the room left, the amount sent (`requested` cut to what the room
// and the reserve allow, at least 1) and whether that amount can go.
struct SendLRAmounts {
  std::int64_t capacity = 0;
  std::int64_t room = 0;
  std::int64_t maxSendable = 1;
  std::int64_t amount = 1;
  bool sendDisabled = true;
};
SendLRAmounts sendLRAmounts(std::int64_t capacity, std::int64_t recipientBalance, std::int64_t localReserve,
                            std::int64_t requested);

struct SendLRDealing {
  SendLRAmounts figures;
  DealingOffer send;
  // The quick amounts: a chip is open while it fits the room and the reserve
  // and the rules take a gift of it.
  struct Chip {
    std::int64_t amount = 0;
    bool enabled = false;
  };
  std::array<Chip, 4> chips;
};
SendLRDealing sendLRDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID,
                            std::int64_t requested);

// A caravan route: no chosen anchors, nothing traded but the route's own LR,
// every 3 turns.
DealingOffer caravanRouteDealing(const GameWorldEngine& world, const std::string& playerID,
                                 const std::string& factionID);

// The border tile `offered` for `requested`, or as a gift.
DealingOffer tileTradeDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& factionID,
                              HexCoordinate offered, std::optional<HexCoordinate> requested);

// `offeredCount` of one resource for `requestedCount` of another.
DealingOffer resourceSwapDealing(const GameWorldEngine& world, const std::string& playerID,
                                 const std::string& factionID, ResourceType offered, std::int64_t offeredCount,
                                 ResourceType requested, std::int64_t requestedCount);

// Where a lender may station troops on a borrower's land: each of the
// lender's tiles holding 2 LR or more next to one of the borrower's, by the
// lender's tile then the borrower's (q, then r).
struct LoanPair {
  HexCoordinate source;
  HexCoordinate target;
  bool operator==(const LoanPair&) const = default;
};
std::vector<LoanPair> troopLoanPairs(const GameWorldEngine& world, const std::string& lender,
                                     const std::string& borrower);

// The loan drawer over `pair` (none: the first pair), lending `amount`.
struct TroopLoanDealing {
  std::vector<LoanPair> pairs;
  std::optional<LoanPair> pair;
  // The most the loan moves over the pair (all but 1 LR, cut to the room).
  std::int64_t most = 0;
  struct Chip {
    std::int64_t amount = 0;
    bool enabled = false;
  };
  // 1, 2, 3 and 5: open up to what the loan can move.
  std::array<Chip, 4> chips;
  // None without a pair.
  std::optional<DealingOffer> lend;
};
TroopLoanDealing troopLoanDealing(const GameWorldEngine& world, const std::string& playerID,
                                  const std::string& factionID, std::optional<LoanPair> pair, std::int64_t amount);

// The answer to a pending border tile trade.
DealingOffer tileTradeAnswerDealing(const GameWorldEngine& world, const std::string& playerID,
                                    const std::string& offerID, bool accept);

// The signing of a pact a faction proposed: the player's own pact with it.
DealingOffer pactSigningDealing(const GameWorldEngine& world, const std::string& playerID,
                                const std::string& factionID);

// The recall of troops the player lent (or the return of troops lent to
// the player) under the loan `loanID`.
DealingOffer loanRecallDealing(const GameWorldEngine& world, const std::string& playerID, const std::string& loanID);

// The acceptance of an offered resource trade, checked as the rule runs it
// (an expired offer is refused first).
DealingOffer resourceTradeAcceptanceDealing(const GameWorldEngine& world, const LocalRule::AcceptResourceTrade& rule);

}  // namespace tilora
