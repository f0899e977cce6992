// Border tiles changing hands by agreement: offers, answers, and the
// hand-over of a tile with everything that stands on it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/base/uuid.hpp"
#include "core/engine/computer_rivals.hpp"
#include "core/engine/tile_trade_rules.hpp"
#include "core/model/resource_gain.hpp"

namespace tilora {

namespace {

// Builds the error without throwing it, so that tileTradeRefusal can return it as a value while
// the commands below throw it.
GameEngineError diplomaticRefusal(std::string reason) {
  return GameEngineError(GameEngineError::InvalidDiplomaticAction{std::move(reason)});
}

void logAtOfferedTile(GameWorldEngine& engine, const TileTradeOffer& offer, std::string message) {
  engine.emitShardEvent(offer.offeredCoordinate.shardID(), offer.offeredCoordinate, std::move(message));
}

// Looks at stored tiles through find, which leaves the engine const; a neighbour that is not
// stored counts as not owned.
bool touchesRegion(const GameWorldEngine& engine, HexCoordinate coordinate, const std::string& ownerID) {
  for (HexCoordinate neighbor : coordinate.neighbors()) {
    const HexTile* t = engine.tiles().find(neighbor);
    if (t && t->ownership.ownerID() == ownerID) return true;
  }
  return false;
}

}  // namespace

// The one rule set for giving a tile away, shared by the list of eligible tiles, the proposal and
// the acceptance. Tests run in order and the first that fails is returned, so a besieged home base
// is reported as a home base. An empty result means the tile may be traded.
std::optional<GameEngineError> tileTradeRefusal(const GameWorldEngine& engine, HexCoordinate coord,
                                                const std::string& owner, const std::string& recipient) {
  const HexTile* traded = engine.tiles().find(coord);
  if (!traded || traded->ownership.ownerID() != owner) return GameEngineError(GameEngineError::TileNotOwnedByPlayer{});
  if (traded->isHomeBase) return diplomaticRefusal("Home Base tiles cannot be traded.");
  if (traded->isUnderSiege) return GameEngineError(GameEngineError::TileUnderSiegeCannotReceiveTransfers{coord});
  // An owner of two tiles may give one and keep one; an owner of one is refused. The count ignores
  // any tile coming back, so in a swap both sides need at least two.
  if (engine.ownedTileCount(owner) < 2) return diplomaticRefusal("Cannot trade away your last remaining territory tile.");
  if (!touchesRegion(engine, coord, recipient)) return GameEngineError(GameEngineError::TileTradeNotAdjacent{coord, recipient});
  return std::nullopt;
}

std::vector<HexTile> tradeableBorderTiles(const GameWorldEngine& engine, const std::string& from,
                                          const std::string& to) {
  std::vector<HexTile> eligible;
  for (const HexTile& candidate : engine.ownedTileView(from)) {
    // An empty optional means no refusal, hence the negation. The result holds copies of the
    // tiles, which do not follow later changes in the world.
    if (!tileTradeRefusal(engine, candidate.coordinate(), from, to)) eligible.push_back(candidate);
  }
  return eligible;
}

// ---- Look-ups ------------------------------------------------------------------

bool GameWorldEngine::isCoordinateAdjacentToRegion(HexCoordinate coordinate, const std::string& ownerID) {
  noteChange();
  for (HexCoordinate neighbor : coordinate.neighbors()) {
    // Asks tile() for each neighbour, unlike touchesRegion, which reads through find and skips
    // what is not stored.
    if (tile(neighbor).ownership.ownerID() == ownerID) return true;
  }
  return false;
}

std::vector<HexTile> GameWorldEngine::eligibleTradeableTiles(const std::string& from, const std::string& to) {
  noteChange();
  return tradeableBorderTiles(*this, from, to);
}

void GameWorldEngine::validateTileForTrade(HexCoordinate coord, const std::string& expectedOwnerID,
                                           const std::string& recipientID) {
  noteChange();
  // Turns the returned refusal into an exception, so callers must run this before their first
  // change.
  if (auto refusal = tileTradeRefusal(*this, coord, expectedOwnerID, recipientID)) throw *refusal;
}

// ---- Hand-over -----------------------------------------------------------------

void GameWorldEngine::transferTileOwnershipInTrade(HexCoordinate coord, const std::string& from,
                                                   const std::string& to) {
  // Checks neither ownership nor border itself: respondTileTrade must have validated the tile
  // first.
  noteChange();
  // Works on a copy; the new owner, LR and counters reach the map together through setTile.
  HexTile traded = tile(coord);
  ResourceBundle giverStock = resources(from);
  // A tile's natural resources are counted in its owner's stock, so they leave the giver's stock
  // here and enter the receiver's below. If the tile carries 2 of a resource, the receiver's count
  // rises by 2.
  giverStock.subtract(traded.naturalResources);
  playerResources_[from] = std::move(giverStock);
  ResourceBundle receiverStock = resources(to);
  receiverStock.add(traded.naturalResources);
  playerResources_[to] = std::move(receiverStock);

  // Unit, structure, node, trap, shield and siege flag go with the tile.
  const std::int64_t capacity = maxTileLRCapacity(coord, to);
  traded.ownership = TileOwnership::owned(to);
  // The limit is the new owner's, not the giver's. With a capacity of 12, a tile at 14 LR drops to
  // 12, one at 9 keeps 9 and one at 0 rises to 1.
  traded.lr = std::max<std::int64_t>(1, std::min(traded.lr, capacity));
  // Neglect starts afresh, so the receiver does not inherit turns the giver let pass.
  traded.lastTendedTurn = currentTurn_;
  traded.turnsNeglected = 0;
  // The giver's ID is left in the set, so the tile stays discovered for both.
  traded.discoveredByPlayerIDs.insert(to);
  // The copy is moved from here on; the steps below use the coordinate alone.
  setTile(std::move(traded));

  // Power lent to or from the tile is not refunded to anyone.
  std::erase_if(alliedTroopLoans_, [&](const AlliedTroopLoan& loan) {
    return loan.sourceCoordinate() == coord || loan.targetCoordinate() == coord;
  });
  revealVisionRadius(coord, to);
}

// ---- Offers and answers ----------------------------------------------------------

TileTradeOffer GameWorldEngine::proposeTileTrade(const std::string& playerID, const std::string& targetFactionID,
                                                 HexCoordinate offeredCoordinate,
                                                 std::optional<HexCoordinate> requestedCoordinate,
                                                 const ResourceBundle& offeredResources,
                                                 const ResourceBundle& requestedResources) {
  // Tests everything before storing the offer, so a refused proposal leaves none behind. Nothing
  // is reserved for a pending offer: the offered resources stay in the proposer's stock and can be
  // spent before the answer.
  noteChange();
  if (!players_.contains(playerID)) throw GameEngineError(GameEngineError::UnknownPlayer{});
  // This iterator is read again below for the display name and the isAI flag, so nothing in
  // between may invalidate it.
  const auto recipient = players_.find(targetFactionID);
  if (recipient == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  // Needed because the border test would not catch it: a tile next to another of the player's own
  // tiles would pass with the player as recipient.
  if (targetFactionID == playerID) throw diplomaticRefusal("Cannot trade tiles with yourself.");
  if (diplomaticRelation(playerID, targetFactionID) == DiplomaticRelation::hostile) {
    throw diplomaticRefusal("Cannot negotiate tile trades while at war.");
  }
  validateTileForTrade(offeredCoordinate, playerID, targetFactionID);
  // The roles are reversed for the tile asked in return: the target must own it and the proposer
  // must border it.
  if (requestedCoordinate) validateTileForTrade(*requestedCoordinate, targetFactionID, playerID);
  // What the recipient is asked to pay is only tested on acceptance.
  if (!offeredResources.isEmpty() && !resources(playerID).canAfford(offeredResources)) {
    throw GameEngineError(GameEngineError::InsufficientResources{offeredResources.summaryText()});
  }

  // The offer records coordinates, not tile contents, so what changes hands is each tile as it
  // stands on acceptance.
  TileTradeOffer offer{UUID::random(*idRandom_).uuidString(),
                       playerID,
                       targetFactionID,
                       offeredCoordinate,
                       requestedCoordinate,
                       offeredResources,
                       requestedResources,
                       TileTradeOfferStatus::pending,
                       clock_->now()};
  // Stored before any answer, since respondTileTrade finds the offer by its ID in this list.
  tileTradeOffers_.push_back(offer);

  std::string line = "\U0001F4DC ";
  line.append(playerDisplayName(playerID));
  line.append(" proposed trading hex ");
  line.append(offeredCoordinate.description());
  line.append(" to ");
  line.append(recipient->second.displayName);
  line.append(".");
  logAtOfferedTile(*this, offer, std::move(line));

  // A computer recipient answers at once. When its acceptance is refused
  // (it cannot pay, say) the error passes on and the offer stays pending.
  if (recipient->second.isAI || aiFactions_.contains(targetFactionID)) {
    const bool accept = computer_rivals::acceptsTileTrade(offer, *this);
    // Answering as the recipient makes a refusal count as declined, not cancelled. The caller then
    // gets the resolved offer, whereas a human recipient's offer is returned still pending.
    return respondTileTrade(targetFactionID, offer.id, accept);
  }
  return offer;
}

// Settles a pending offer as accepted, declined or cancelled. The refusals on the accepting path
// all come before the first stock is written, so a refused acceptance leaves the offer pending and
// it can be tried again.
TileTradeOffer GameWorldEngine::respondTileTrade(const std::string& playerID, const std::string& offerID,
                                                 bool accept) {
  noteChange();
  const auto found = std::find_if(tileTradeOffers_.begin(), tileTradeOffers_.end(),
                                  [&](const TileTradeOffer& offer) { return offer.id == offerID; });
  if (found == tileTradeOffers_.end()) throw diplomaticRefusal("Tile trade offer not found.");
  // Resolved offers stay in the list, so this test is what keeps a second acceptance from paying
  // and handing over twice.
  if (found->status != TileTradeOfferStatus::pending) {
    throw diplomaticRefusal("Tile trade offer has already been resolved.");
  }
  const std::size_t index = static_cast<std::size_t>(found - tileTradeOffers_.begin());
  // A copy: a new status takes effect once it is written back at the index.
  TileTradeOffer offer = *found;

  if (!accept) {
    if (playerID != offer.recipientID && playerID != offer.proposerID) {
      throw diplomaticRefusal("Not authorized to respond to this tile trade.");
    }
    // The same negative answer means a withdrawal from the proposer and a decline from the
    // recipient.
    const bool withdrawn = playerID == offer.proposerID;
    offer.status = withdrawn ? TileTradeOfferStatus::cancelled : TileTradeOfferStatus::declined;
    tileTradeOffers_[index] = offer;
    std::string line = "\u2716\uFE0F Tile trade for ";
    line.append(offer.offeredCoordinate.description());
    line.append(withdrawn ? " cancelled." : " declined.");
    logAtOfferedTile(*this, offer, std::move(line));
    return offer;
  }

  if (playerID != offer.recipientID) throw diplomaticRefusal("Only the recipient can accept a tile trade offer.");
  if (diplomaticRelation(offer.proposerID, offer.recipientID) == DiplomaticRelation::hostile) {
    throw diplomaticRefusal("Cannot complete tile trade while at war.");
  }
  // Repeats the proposal's tests because the world may have moved on: a tile can have been lost or
  // besieged, or the shared border can be gone. Both tiles are tested before either one moves.
  validateTileForTrade(offer.offeredCoordinate, offer.proposerID, offer.recipientID);
  if (offer.requestedCoordinate) validateTileForTrade(*offer.requestedCoordinate, offer.recipientID, offer.proposerID);
  ResourceBundle proposerStock = resources(offer.proposerID);
  ResourceBundle recipientStock = resources(offer.recipientID);
  // Each side must pay from what it holds now, not from what the trade brings. A recipient with 3
  // of a resource who is asked for 5 is refused even if the offer would give it 10.
  if (!proposerStock.canAfford(offer.offeredResources)) {
    throw GameEngineError(GameEngineError::InsufficientResources{offer.offeredResources.summaryText()});
  }
  if (!recipientStock.canAfford(offer.requestedResources)) {
    throw GameEngineError(GameEngineError::InsufficientResources{offer.requestedResources.summaryText()});
  }

  // Payments come off these local copies first, so the size test below measures the stock left
  // after paying.
  proposerStock.subtract(offer.offeredResources);
  recipientStock.subtract(offer.requestedResources);
  // Counts come from the offer as proposed; one a stock could not hold,
  // together with the tiles' own resources that follow them, is refused.
  ResourceBundle proposerGains = offer.requestedResources;
  // Each side's gains are the other's payment plus the natural resources of the tile it receives.
  // The sum is tested before it is formed, then tested against the stock.
  ResourceBundle recipientGains = offer.offeredResources;
  if (offer.requestedCoordinate) {
    if (!gainFits(proposerGains, tile(*offer.requestedCoordinate).naturalResources)) {
      throw diplomaticRefusal("Trade amounts are too large.");
    }
    proposerGains.add(tile(*offer.requestedCoordinate).naturalResources);
  }
  if (!gainFits(recipientGains, tile(offer.offeredCoordinate).naturalResources)) {
    throw diplomaticRefusal("Trade amounts are too large.");
  }
  recipientGains.add(tile(offer.offeredCoordinate).naturalResources);
  if (!gainFits(proposerStock, proposerGains) || !gainFits(recipientStock, recipientGains)) {
    throw diplomaticRefusal("Trade amounts are too large.");
  }
  // Adds the payment alone, not the gains tested above: transferTileOwnershipInTrade adds the
  // tile's resources itself. With a payment of 5 and a tile carrying 2, 5 is added here and 2
  // there; adding the gains would count the 2 twice.
  proposerStock.add(offer.requestedResources);
  recipientStock.add(offer.offeredResources);
  // Must be stored before the hand-over, which reads both stocks and writes them back; storing
  // these copies afterwards would wipe out the tile resources it moved.
  playerResources_[offer.proposerID] = std::move(proposerStock);
  playerResources_[offer.recipientID] = std::move(recipientStock);

  transferTileOwnershipInTrade(offer.offeredCoordinate, offer.proposerID, offer.recipientID);
  if (offer.requestedCoordinate) {
    transferTileOwnershipInTrade(*offer.requestedCoordinate, offer.recipientID, offer.proposerID);
  }
  offer.status = TileTradeOfferStatus::accepted;
  tileTradeOffers_[index] = offer;
  adjustDiplomacyKarma(offer.proposerID, 3, "tile trade");
  adjustDiplomacyKarma(offer.recipientID, 3, "tile trade");
  // Sieges first: the quests measure the world with fresh siege flags.
  updateSiegeStatus();
  evaluateQuests(offer.proposerID);
  evaluateQuests(offer.recipientID);

  // The message names the offered tile and its new owner; a tile given in return is not mentioned.
  std::string line = "\U0001F91D Border tile trade completed: ";
  line.append(offer.offeredCoordinate.description());
  line.append(" transferred to ");
  line.append(playerDisplayName(offer.recipientID));
  line.append(".");
  logAtOfferedTile(*this, offer, std::move(line));
  return offer;
}

}  // namespace tilora
