// One-off exchanges between two factions, taking effect at once without
// asking the other side.
#include <algorithm>
#include <string>
#include <utility>

#include "core/engine/game_world_engine.hpp"
#include "core/model/resource_gain.hpp"

namespace tilora {

// Moves resources and LR between two factions at once. A swap is worked out first by a const
// method that returns either the amount received or a refusal; swapResources throws that refusal
// or applies that amount, so asking about a swap and making it follow the same rules. sendLR and
// executeResourceBundleTrade hold their own checks. The three methods that change state call
// noteChange first, finish their refusals before they write a balance or stock, and end with an
// event line.
ResourceSwapIntent GameWorldEngine::resourceSwapIntent(const std::string& with, ResourceType offered,
                                                      std::int64_t offeredCount, ResourceType requested,
                                                      std::int64_t requestedCount, const std::string& playerID) const {
  const auto refused = [](GameEngineError error) { return ResourceSwapIntent{0, std::move(error)}; };
  if (offeredCount < 1 || requestedCount < 1) {
    return refused(GameEngineError(GameEngineError::InvalidDiplomaticAction{"Resource swap amounts must be positive."}));
  }
  // An unknown partner is refused before the test for trading with oneself, so an id without a
  // player record reports UnknownPlayer even when both ids are the same.
  const auto partner = players_.find(with);
  if (partner == players_.end()) return refused(GameEngineError(GameEngineError::UnknownPlayer{}));
  if (with == playerID) {
    return refused(GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot trade with yourself."}));
  }
  if (diplomaticRelation(with, playerID) == DiplomaticRelation::hostile) {
    return refused(
        GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot trade resources with a hostile faction."}));
  }
  // A local copy, on which the exchange is tried out below; the stored stock stays as it is.
  ResourceBundle mine = resources(playerID);
  if (mine[offered] < offeredCount) {
    std::string required = std::to_string(offeredCount);
    required.append(" ");
    required.append(rawValue(offered));
    return refused(GameEngineError(GameEngineError::InsufficientResources{std::move(required)}));
  }

  // The partner gives only what it holds once the offer has reached it
  // (so a swap of one resource for itself can be covered by the offer), and
  // the player receives exactly that: nothing is made from nothing. A partner
  // without a stock holds nothing. A swap the partner cannot cover at all is
  // refused rather than leave the player paying for nothing.
  const auto theirs = playerResources_.find(with);
  ResourceBundle stock = theirs != playerResources_.end() ? theirs->second : ResourceBundle();
  // Tested before the sum is formed, because signed overflow is undefined in C++.
  if (!additionFits(stock[offered], offeredCount)) {
    return refused(GameEngineError(GameEngineError::InvalidDiplomaticAction{"Resource swap amounts are too large."}));
  }
  stock.set(offered, stock[offered] + offeredCount);
  // A partner without a record counts as holding 0 even though the offer was just added to the
  // trial stock, so the swap is refused below. An accepted swap therefore implies that the partner
  // has a record, which swapResources relies on. A negative count is treated as 0.
  const std::int64_t partnerHolds = theirs != playerResources_.end() ? std::max<std::int64_t>(0, stock[requested]) : 0;
  // A short partner lowers what is received, not what is paid: asking for 10 from a partner
  // holding 4 gives 4, and the whole offeredCount is still due.
  const std::int64_t received = std::min(requestedCount, partnerHolds);
  if (received < 1) {
    std::string reason = partner->second.displayName;
    reason.append(" has no ");
    reason.append(rawValue(requested));
    reason.append(" to trade.");
    return refused(GameEngineError(GameEngineError::InvalidDiplomaticAction{std::move(reason)}));
  }
  // Offered first, so a swap of one resource for itself nets the difference.
  mine.set(offered, mine[offered] - offeredCount);
  // The payment has already left this copy, so the room it frees counts when both resources are
  // the same.
  if (!additionFits(mine[requested], received)) {
    return refused(GameEngineError(GameEngineError::InvalidDiplomaticAction{"Resource swap amounts are too large."}));
  }
  return ResourceSwapIntent{received, std::nullopt};
}

void GameWorldEngine::swapResources(const std::string& with, ResourceType offered, std::int64_t offeredCount,
                                    ResourceType requested, std::int64_t requestedCount,
                                    const std::string& playerID) {
  noteChange();
  const ResourceSwapIntent intent =
      resourceSwapIntent(with, offered, offeredCount, requested, requestedCount, playerID);
  // Thrown before the first write, so a refused swap leaves both stocks untouched.
  if (intent.refusal) throw *intent.refusal;
  const std::int64_t received = intent.received;
  ResourceBundle& mine = playerResources_[playerID];
  // Each line reads the count afresh, which keeps a swap of a resource for itself right: 10 held,
  // 4 offered and 3 received goes from 10 to 6 to 9.
  mine.set(offered, mine[offered] - offeredCount);
  mine.set(requested, mine[requested] + received);
  // The lookup finds a record because the intent accepts a swap only if the partner has one. It is
  // also a different record from the player's, since trading with oneself was refused.
  ResourceBundle& stock = playerResources_.at(with);
  // The offer goes in before the request comes out, the same order as in the check. A partner with
  // 0 that takes 4 and gives 3 of the same resource passes through 4 and ends at 1, without
  // dipping below 0.
  stock.set(offered, stock[offered] + offeredCount);
  stock.set(requested, stock[requested] - received);
  const auto partner = players_.find(with);

  std::string line = "🔄 Swapped ";
  line.append(std::to_string(offeredCount));
  line.append(" ");
  line.append(emoji(offered));
  line.append(" for ");
  line.append(std::to_string(received));
  line.append(" ");
  line.append(emoji(requested));
  line.append(" with ");
  line.append(partner->second.displayName);
  line.append(".");
  // The swap does not require a player record for playerID. Without one there is no home base to
  // place the event at, so it goes to shard (0, 0) with no coordinate.
  if (const auto me = players_.find(playerID); me != players_.end()) {
    const HexCoordinate home = me->second.homeBaseCoordinate;
    emitShardEvent(home.shardID(), home, std::move(line));
  } else {
    emitShardEvent(HexShardID(0, 0), std::nullopt, std::move(line));
  }
}

// Returns the LR actually moved, which can be less than the amount asked for; a caller that
// reports or books the gift must use the result.
std::int64_t GameWorldEngine::sendLR(const std::string& from, const std::string& to, std::int64_t amount) {
  noteChange();
  if (amount < 1) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"LR transfer amount must be positive."});
  }
  const auto sender = players_.find(from);
  const auto receiver = players_.find(to);
  if (sender == players_.end() || receiver == players_.end()) {
    throw GameEngineError(GameEngineError::UnknownPlayer{});
  }
  if (to == from) throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot send LR to yourself."});
  if (isRaiderFaction(to)) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot send LR to a Raider faction."});
  }
  if (diplomaticRelation(from, to) == DiplomaticRelation::hostile) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot send LR to a faction at war."});
  }
  // The sender must cover the full amount named, not just the part that will fit: with a balance
  // of 50, a gift of 80 is refused even if the receiver has room for 30.
  if (sender->second.lrBalance < amount) {
    throw GameEngineError(GameEngineError::InsufficientLR{amount, sender->second.lrBalance});
  }
  const std::int64_t cap = maxReserveLRCapacity(to);
  const std::int64_t room = cap - receiver->second.lrBalance;
  // A balance above the cap gives a negative room and is refused like a full vault. Past this
  // point room and amount are both at least 1, so at least 1 LR moves.
  if (room <= 0) {
    std::string reason = receiver->second.displayName;
    reason.append("'s Reserve LR vault is full (");
    reason.append(std::to_string(receiver->second.lrBalance));
    reason.append("/");
    reason.append(std::to_string(cap));
    reason.append(" LR).");
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{std::move(reason)});
  }
  // A gift beyond the free room is cut; the rest stays with the sender.
  const std::int64_t sent = std::min(room, amount);
  // With a balance of 100, a gift of 80 and room for 30, sent is 30 and the sender keeps 70.
  sender->second.lrBalance -= sent;
  receiver->second.lrBalance += sent;
  // The sender gets the same 1 point whatever the size of the gift.
  adjustDiplomacyKarma(from, 1);

  std::string line = "🤝 ";
  line.append(sender->second.displayName);
  line.append(" sent ");
  line.append(std::to_string(sent));
  line.append(" Reserve LR to ");
  line.append(receiver->second.displayName);
  line.append(".");
  const HexCoordinate home = sender->second.homeBaseCoordinate;
  emitShardEvent(home.shardID(), home, std::move(line));
  return sent;
}

void GameWorldEngine::executeResourceBundleTrade(const ResourceBundle& giving, const ResourceBundle& receiving,
                                                 const std::string& partnerFactionID, const std::string& playerID) {
  const auto tooLarge = [] {
    return GameEngineError(GameEngineError::InvalidDiplomaticAction{"Trade amounts are too large."});
  };
  noteChange();
  ResourceBundle mine = resources(playerID);
  if (!mine.canAfford(giving)) throw GameEngineError(GameEngineError::InsufficientResources{giving.summaryText()});
  // Taken off before the gain is tested, so the room freed by the payment counts towards what
  // comes in.
  mine.subtract(giving);
  if (!gainFits(mine, receiving)) throw tooLarge();
  mine.add(receiving);
  // With the player's own id as partner the partner's stock is the one just
  // computed; a partner without a record receives nothing.
  const auto record = playerResources_.find(partnerFactionID);
  // Serves the check below and nothing later: mine is moved away right after it.
  const ResourceBundle& partnerStock =
      partnerFactionID == playerID ? mine
                                   : (record != playerResources_.end() ? record->second : ResourceBundle::zero());
  // Tests the partner's stock plus the full payment, before anything is taken from it. That
  // matches the later order of add, then subtract, where the sum in between must fit too.
  if (!gainFits(partnerStock, giving)) throw tooLarge();
  // The first write of the trade; the refusals above have all had their chance by now.
  playerResources_[playerID] = std::move(mine);
  // Read after the player's side is stored: with the player's own id as
  // partner this undoes the exchange.
  if (auto theirs = playerResources_.find(partnerFactionID); theirs != playerResources_.end()) {
    ResourceBundle stock = theirs->second;
    stock.add(giving);
    stock.subtract(receiving);
    theirs->second = std::move(stock);
  }

  std::string line = "🤝 Trade completed with ";
  line.append(playerDisplayName(partnerFactionID));
  line.append(": Exchanged ");
  line.append(giving.summaryText());
  line.append(" for ");
  line.append(receiving.summaryText());
  line.append(".");
  if (const auto me = players_.find(playerID); me != players_.end()) {
    const HexCoordinate home = me->second.homeBaseCoordinate;
    emitShardEvent(home.shardID(), home, std::move(line));
  } else {
    emitShardEvent(HexShardID(0, 0), std::nullopt, std::move(line));
  }
}

}  // namespace tilora
