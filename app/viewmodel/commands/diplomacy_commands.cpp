// Diplomacy and trade commands (see diplomacy_commands.hpp).
#include "app/viewmodel/commands/diplomacy_commands.hpp"

#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

std::string DiplomacyCommands::factionName(const std::string& factionID) const {
  const auto& players = context_.engine().players();
  const auto it = players.find(factionID);
  return it != players.end() ? it->second.displayName : factionID;
}

void DiplomacyCommands::directRoad(const GameAction& action, Report report) {
  const CommandContext::CommandTiles tiles = context_.tilesOf(action);
  const GameCommandEnvelope envelope = context_.dispatchChecked(action);
  context_.core().bumpStateVersion();
  context_.saveWorldSnapshot();
  if (context_.isIsolatedSession()) {
    context_.host().dispatcher().acknowledge(envelope.sequence);
    return;
  }
  if (report == Report::envelope) {
    // The dispatcher's own envelope holds the world from before the command,
    // so the authority's refusal can roll it back.
    context_.host().sync().submitCanonicalEnvelope(envelope, action, tiles.target, tiles.source);
    context_.host().sync().syncPlayerStateToServer();
  }
}

void DiplomacyCommands::syncRelation(const std::string& factionID) {
  if (context_.isIsolatedSession()) return;
  context_.host().sync().syncDiplomacyToServer(factionID);
  context_.host().sync().syncPlayerStateToServer();
}

void DiplomacyCommands::treatyCue() {
  context_.host().audio().playTreatyCompletionBell();
  context_.alignmentPulse();
}

void DiplomacyCommands::tradeCue() {
  context_.host().audio().playTradeDeliveryChime();
  context_.genericPulse();
}

void DiplomacyCommands::declareWar(const std::string& factionID) {
  const std::string name = factionName(factionID);
  (void)context_.dispatchOptimisticAction(GameAction::DeclareWar{CommandContext::localPlayerID(), factionID},
                                          "⚔️ War declared against " + name + ". Attacks authorized.");
  syncRelation(factionID);
}

void DiplomacyCommands::proposePact(const std::string& factionID) {
  directRoad(GameAction::ProposePact{CommandContext::localPlayerID(), factionID}, Report::rows);
  syncRelation(factionID);
  context_.showStatusBanner("🕊️ Non-aggression pact established with " + factionName(factionID) + ".");
  treatyCue();
}

void DiplomacyCommands::breakPact(const std::string& factionID) {
  directRoad(GameAction::BreakPact{CommandContext::localPlayerID(), factionID}, Report::rows);
  syncRelation(factionID);
  context_.showStatusBanner("⚖️ Non-aggression pact dissolved with " + factionName(factionID) + ".");
}

void DiplomacyCommands::formCoalition(const std::string& factionID) {
  directRoad(GameAction::FormCoalition{CommandContext::localPlayerID(), factionID}, Report::rows);
  syncRelation(factionID);
  context_.showStatusBanner("🛡️ Coalition Alliance formed with " + factionName(factionID) +
                            "! Shared vision & defense active.");
  treatyCue();
}

void DiplomacyCommands::openTradeRoute(const std::string& factionID, std::optional<HexCoordinate> sourceCoordinate,
                                       std::optional<HexCoordinate> destinationCoordinate, std::int64_t intervalTurns,
                                       const ResourceBundle& offeredResources,
                                       const ResourceBundle& requestedResources) {
  directRoad(GameAction::OpenTradeRoute{CommandContext::localPlayerID(), factionID, sourceCoordinate,
                                        destinationCoordinate, intervalTurns, offeredResources, requestedResources},
             Report::rows);
  if (!context_.isIsolatedSession()) {
    context_.host().sync().syncDiplomacyToServer(factionID);
    context_.host().sync().syncTradeRoutesToServer(std::nullopt);
    context_.host().sync().syncPlayerStateToServer();
  }
  const std::string name = factionName(factionID);
  if (offeredResources == ResourceBundle::zero() && requestedResources == ResourceBundle::zero()) {
    context_.showStatusBanner("⚖️ Trade route opened with " + name + " (+1 Reserve LR/turn).");
  } else {
    context_.showStatusBanner("🚆 Recurring trade route opened with " + name + " (every " +
                              std::to_string(std::max<std::int64_t>(1, intervalTurns)) + " turn(s)).");
  }
  tradeCue();
}

void DiplomacyCommands::closeTradeRoute(const std::string& routeID) {
  (void)context_.dispatchOptimisticAction(GameAction::CloseTradeRoute{CommandContext::localPlayerID(), routeID}, "");
  if (context_.isIsolatedSession()) return;
  context_.host().sync().syncTradeRoutesToServer(routeID);
  context_.host().sync().syncPlayerStateToServer();
}

std::optional<TileTradeOffer> DiplomacyCommands::proposeTileTrade(const std::string& factionID,
                                                                  HexCoordinate offeredCoordinate,
                                                                  std::optional<HexCoordinate> requestedCoordinate,
                                                                  const ResourceBundle& offeredResources,
                                                                  const ResourceBundle& requestedResources) {
  directRoad(GameAction::ProposeTileTrade{CommandContext::localPlayerID(), factionID, offeredCoordinate,
                                          requestedCoordinate, offeredResources, requestedResources},
             Report::envelope);
  const auto& offers = context_.engine().tileTradeOffers();
  std::optional<TileTradeOffer> result;
  if (!offers.empty()) result = offers.back();
  const std::string name = factionName(factionID);
  if (result && result->status == TileTradeOfferStatus::accepted) {
    context_.showStatusBanner("🤝 Border tile trade accepted by " + name + "!");
    treatyCue();
  } else if (result && result->status == TileTradeOfferStatus::declined) {
    context_.showStatusBanner("\u2716\uFE0F " + name + " declined the border tile trade offer.");
  } else {
    context_.showStatusBanner("📜 Sent border tile trade offer to " + name + ".");
  }
  return result;
}

void DiplomacyCommands::respondTileTrade(const std::string& offerID, bool accept) {
  directRoad(GameAction::RespondTileTrade{CommandContext::localPlayerID(), offerID, accept}, Report::envelope);
  if (accept) {
    context_.showStatusBanner("🤝 Border tile trade completed!");
    treatyCue();
  } else {
    context_.showStatusBanner("Declined border tile trade.");
  }
}

void DiplomacyCommands::swapResources(const std::string& partnerFactionID, ResourceType offered,
                                      std::int64_t offeredCount, ResourceType requested,
                                      std::int64_t requestedCount) {
  directRoad(GameAction::SwapResources{CommandContext::localPlayerID(), partnerFactionID, offered, offeredCount,
                                       requested, requestedCount},
             Report::rows);
  if (!context_.isIsolatedSession()) context_.host().sync().syncPlayerStateToServer();
  tradeCue();
}

void DiplomacyCommands::sendLR(const std::string& recipientID, std::int64_t amount) {
  directRoad(GameAction::SendLR{CommandContext::localPlayerID(), recipientID, amount}, Report::envelope);
  context_.showStatusBanner("🤝 Sent ⬡" + std::to_string(amount) + " LR to " + factionName(recipientID) + "!");
  tradeCue();
}

void DiplomacyCommands::lendAlliedTroops(HexCoordinate from, HexCoordinate to, std::int64_t lrSent) {
  directRoad(GameAction::LendAlliedTroops{CommandContext::localPlayerID(), from, to, lrSent}, Report::envelope);
  context_.showStatusBanner("🛡️ Lent +" + std::to_string(lrSent) + " LR to ally");
}

void DiplomacyCommands::recallAlliedTroops(const std::string& loanID) {
  directRoad(GameAction::RecallAlliedTroops{CommandContext::localPlayerID(), loanID}, Report::envelope);
  context_.showStatusBanner("↩️ Recalled loaned allied defense LR.");
}

void DiplomacyCommands::reinforceAllyTile(HexCoordinate target, std::int64_t lrSent) {
  std::optional<HexCoordinate> source;
  if (const auto tile = taps::activeAttackSourceFor(context_.core(), target)) source = tile->coordinate();
  reinforceAllyTileFrom(source, target, lrSent);
}

void DiplomacyCommands::reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target,
                                              std::int64_t lrSent) {
  directRoad(GameAction::ReinforceAlly{CommandContext::localPlayerID(), target, lrSent, source}, Report::envelope);
  context_.showStatusBanner("🛡️ Grew ally tile");
}

}  // namespace tilora::app
