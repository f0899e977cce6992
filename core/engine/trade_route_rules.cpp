// Trade routes: opening and closing them, their anchors, and the turn tick
// that exchanges their bundles.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/base/uuid.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/resource_gain.hpp"

namespace tilora {

namespace {

// The two ends of a route are its owner and partner, in either order.
bool linksPair(const TradeRoute& route, const std::string& a, const std::string& b) {
  // Ownership direction is ignored, since either faction may have been the one that opened the
  // route.
  return (route.ownerFactionId() == a && route.partnerFactionId() == b) ||
         (route.ownerFactionId() == b && route.partnerFactionId() == a);
}

}  // namespace

// ---- Anchors -------------------------------------------------------------------

bool GameWorldEngine::hasValidTradeAnchor(HexCoordinate at, const std::string& ownerID) {
  // Returns true only when the faction owns the tile and the tile is a home base or holds a
  // market. An unowned tile has no owner ID and so matches no faction. Because ownership is read
  // afresh on each call, a captured market stops serving its former owner at the next tick.
  noteChange();
  const HexTile anchor = tile(at);
  return anchor.ownership.ownerID() == ownerID &&
         (anchor.isHomeBase || anchor.improvement == RegionalImprovement::market);
}

// The first market in the order of the owned-tile view wins; distance to the partner plays no
// part. Without a market the home base is returned, and for an unknown player the origin. The
// result is a suggestion, not a checked anchor, so openTradeRoute still validates it for exchange
// routes.
HexCoordinate GameWorldEngine::preferredTradeAnchorCoordinate(const std::string& forPlayer) const {
  for (const HexTile& owned : ownedTileView(forPlayer)) {
    if (owned.improvement == RegionalImprovement::market) return owned.coordinate();
  }
  const auto it = players_.find(forPlayer);
  return it == players_.end() ? HexCoordinate(0, 0) : it->second.homeBaseCoordinate;
}

// ---- Opening and closing ---------------------------------------------------------

TradeRoute GameWorldEngine::openTradeRoute(const std::string& with, std::optional<HexCoordinate> sourceCoordinate,
                                           std::optional<HexCoordinate> destinationCoordinate,
                                           std::int64_t intervalTurns, const ResourceBundle& offeredResources,
                                           const ResourceBundle& requestedResources, const std::string& playerID) {
  // The refusals below come before the route is stored and before karma or relations change, so a
  // rejected opening leaves those as they were.
  noteChange();
  const auto target = players_.find(with);
  if (target == players_.end()) throw GameEngineError(GameEngineError::UnknownPlayer{});
  if (with == playerID) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot trade with yourself."});
  }
  const DiplomaticRelation relation = diplomaticRelation(playerID, with);
  if (relation == DiplomaticRelation::hostile) {
    throw GameEngineError(GameEngineError::InvalidDiplomaticAction{"Cannot trade with a faction at war."});
  }
  const HexCoordinate source = sourceCoordinate.value_or(preferredTradeAnchorCoordinate(playerID));
  const HexCoordinate destination = destinationCoordinate.value_or(preferredTradeAnchorCoordinate(with));
  // Income-only routes skip the anchor test here, which agrees with the tick: it keeps them active
  // whatever the state of their anchors.
  const bool incomeOnly = offeredResources.isEmpty() && requestedResources.isEmpty();
  if (!incomeOnly) {
    if (!hasValidTradeAnchor(source, playerID)) {
      throw GameEngineError(GameEngineError::TradingPostRequired{source});
    }
    if (!hasValidTradeAnchor(destination, with)) {
      throw GameEngineError(GameEngineError::TradingPostRequired{destination});
    }
  }

  // Opening the same route again hands back the one already running; its
  // owner and schedule are not part of the comparison.
  for (const TradeRoute& existing : tradeRoutes_) {
    if (existing.partnerFactionId() == with && existing.sourceCoordinate() == source &&
        existing.destinationCoordinate() == destination && existing.offeredResources == offeredResources &&
        existing.requestedResources == requestedResources) {
      // Returning here skips the karma gain, the relation change and the log line, so repeating
      // the same request cannot collect the bonus of 2 again.
      return existing;
    }
  }

  // The constructor clamps the interval, so a request for 20 turns is stored as 12. The last
  // executed turn starts at the current turn although no cycle has run; the completed count of 0
  // is what tells the two apart.
  TradeRoute route(UUID::random(*idRandom_).uuidString(), playerID, with, source, destination, 0, 1, intervalTurns,
                   offeredResources, requestedResources, TradeRouteStatus::active, currentTurn_, 0);
  tradeRoutes_.push_back(route);
  // A coalition is the closer tie and is kept.
  if (relation != DiplomaticRelation::coalitionAlly) {
    // This replaces whatever non-hostile relation stood before, a pact included; hostile was
    // already refused above.
    setDiplomaticRelation(DiplomaticRelation::tradePartner, playerID, with);
  }
  adjustDiplomacyKarma(playerID, 2, "trade route opened");

  std::string line = "\u2696\uFE0F Trade Route established with ";
  line.append(target->second.displayName);
  if (route.isResourceExchangeRoute()) {
    line.append(" (");
    line.append(route.scheduleSummaryText());
    line.append(").");
  } else {
    line.append(" (+1 Reserve LR/turn).");
  }
  emitShardEvent(source.shardID(), source, std::move(line));
  return route;
}

// Either end may close the route. An unknown ID, or a player who is neither owner nor partner,
// changes no route and raises no error.
void GameWorldEngine::closeTradeRoute(const std::string& routeId, const std::string& playerID) {
  noteChange();
  const auto found = std::find_if(tradeRoutes_.begin(), tradeRoutes_.end(), [&](const TradeRoute& route) {
    return route.id() == routeId && (route.ownerFactionId() == playerID || route.partnerFactionId() == playerID);
  });
  if (found == tradeRoutes_.end()) return;
  // The copy is needed because erasing invalidates the iterator, while the karma and relation
  // steps below still read the route.
  const TradeRoute removed = *found;
  tradeRoutes_.erase(found);

  if (removed.status == TradeRouteStatus::active) {
    // Only closing an active route costs karma, and only for the player who closes it. Leaving
    // early costs more: after 2 active turns the change is -4, from 3 turns on it is -2. A paused
    // route can be dropped for free.
    adjustDiplomacyKarma(playerID, removed.turnsActive < 3 ? -4 : -2, "trade route closed");
  }
  const std::string& other =
      removed.ownerFactionId() == playerID ? removed.partnerFactionId() : removed.ownerFactionId();
  // A route to the same partner keeps the partnership, whoever owns it.
  const bool partnershipStays = std::any_of(tradeRoutes_.begin(), tradeRoutes_.end(), [&](const TradeRoute& route) {
    return linksPair(route, playerID, other) || route.partnerFactionId() == removed.partnerFactionId();
  });
  // Only a trade partnership falls back to a pact. A coalition, or a war that has broken out
  // since, is left untouched. The test runs after the erase, so the closed route cannot count as
  // its own reason to keep the partnership.
  if (!partnershipStays &&
      diplomaticRelation(removed.ownerFactionId(), removed.partnerFactionId()) == DiplomaticRelation::tradePartner) {
    setDiplomaticRelation(DiplomaticRelation::pact, removed.ownerFactionId(), removed.partnerFactionId());
  }
}

// ---- Turn tick -----------------------------------------------------------------

void GameWorldEngine::processTradeRouteTicks() {
  // Survivors are gathered in a new list that replaces the old one at the end. Stocks, however,
  // are written back inside the loop, so routes run in stored order and a later one is paid from
  // what earlier ones left.
  noteChange();
  std::vector<TradeRoute> kept;
  kept.reserve(tradeRoutes_.size());
  for (TradeRoute route : tradeRoutes_) {
    const std::string& owner = route.ownerFactionId();
    const std::string& partner = route.partnerFactionId();
    const HexCoordinate source = route.sourceCoordinate();
    // War is tested first and drops the route from the list for good; peace later does not restore
    // it. No karma changes here.
    if (diplomaticRelation(owner, partner) == DiplomaticRelation::hostile) {
      std::string line = "\u26D3\uFE0F Trade route with ";
      line.append(playerDisplayName(partner));
      line.append(" severed due to war.");
      emitShardEvent(source.shardID(), source, std::move(line));
      continue;
    }
    // The count rises on every surviving tick, paused ones included, and the schedule below is
    // measured from it.
    route.turnsActive += 1;
    // The destination is only looked at when the source holds.
    const bool anchored =
        hasValidTradeAnchor(source, owner) && hasValidTradeAnchor(route.destinationCoordinate(), partner);
    if (!route.isResourceExchangeRoute()) {
      route.status = TradeRouteStatus::active;
      kept.push_back(std::move(route));
      continue;
    }
    if (!anchored) {
      route.status = TradeRouteStatus::pausedMissingAnchor;
      kept.push_back(std::move(route));
      continue;
    }
    // With an interval of 3, exchanges are tried at counts 3, 6 and 9. A cycle missed at 3 for
    // lack of stock waits until 6, and at 4 the route shows as active again. The check for a
    // positive interval prevents a division by zero, since the field can be assigned without
    // clamping.
    if (route.intervalTurns > 0 && route.turnsActive % route.intervalTurns != 0) {
      route.status = TradeRouteStatus::active;
      kept.push_back(std::move(route));
      continue;
    }
    ResourceBundle ownerStock = resources(owner);
    ResourceBundle partnerStock = resources(partner);
    // The bundles come from the opening command: a cycle that would take a
    // stock past the 64-bit range is skipped like one that cannot be paid.
    ResourceBundle ownerAfterPaying = ownerStock;
    ResourceBundle partnerAfterPaying = partnerStock;
    // These subtractions work on copies and come before the affordability test; their results are
    // used only if that test passes.
    ownerAfterPaying.subtract(route.offeredResources);
    partnerAfterPaying.subtract(route.requestedResources);
    // Both sides must be able to pay or neither does. Room is tested against the stock after
    // payment, so a stock at the limit that gives 5 of a resource and receives 5 of it still fits.
    if (ownerStock.canAfford(route.offeredResources) && partnerStock.canAfford(route.requestedResources) &&
        gainFits(ownerAfterPaying, route.requestedResources) && gainFits(partnerAfterPaying, route.offeredResources)) {
      ownerStock = std::move(ownerAfterPaying);
      partnerStock = std::move(partnerAfterPaying);
      ownerStock.add(route.requestedResources);
      partnerStock.add(route.offeredResources);
      playerResources_[owner] = std::move(ownerStock);
      playerResources_[partner] = std::move(partnerStock);
      route.status = TradeRouteStatus::active;
      // Only a completed exchange moves this turn and the cycle counter, and the counter is raised
      // before the log line so that the first cycle reads as #1.
      route.lastExecutedTurn = currentTurn_;
      route.cyclesCompleted += 1;
      adjustDiplomacyKarma(owner, 2, "trade route cycle");
      adjustDiplomacyKarma(partner, 2, "trade route cycle");
      std::string line = "\U0001F686 Trade route cycle #";
      line.append(std::to_string(route.cyclesCompleted));
      line.append(": ");
      line.append(playerDisplayName(owner));
      line.append(" \u2194 ");
      line.append(playerDisplayName(partner));
      line.append(" (");
      line.append(route.scheduleSummaryText());
      line.append(").");
      emitShardEvent(source.shardID(), source, std::move(line));
    } else {
      route.status = TradeRouteStatus::pausedMissingInventory;
    }
    kept.push_back(std::move(route));
  }
  tradeRoutes_ = std::move(kept);
}

}  // namespace tilora
