// Diplomacy and trade commands (see diplomacy_commands.hpp).
#include "app/viewmodel/commands/diplomacy_commands.hpp"

#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

// An unknown faction is no error: the identifier itself comes back, so a banner always has
// something to show.
std::string DiplomacyCommands::factionName(const std::string& factionID) const {
  const auto& players = context_.engine().players();
  const auto it = players.find(factionID);
  return it != players.end() ? it->second.displayName : factionID;
}

void DiplomacyCommands::directRoad(const GameAction& action, Report report) {
  // Looked up before the dispatch, while the world is still as the command found it; the backend
  // report below needs the tiles of that moment.
  const CommandContext::CommandTiles tiles = context_.tilesOf(action);
  // A refusal leaves the method here as an exception, so the version bump, the save and the
  // backend report below happen for an applied command only.
  const GameCommandEnvelope envelope = context_.dispatchChecked(action);
  context_.core().bumpStateVersion();
  context_.saveWorldSnapshot();
  // An isolated session never submits the envelope, so no answer from the authority can settle it.
  // It is acknowledged on the spot instead.
  if (context_.isIsolatedSession()) {
    context_.host().dispatcher().acknowledge(envelope.sequence);
    return;
  }
  // With Report::rows nothing is sent from here. The caller must follow up with the row syncs that
  // fit its dealing, as the pact, coalition, route and swap branches of perform() do.
  if (report == Report::envelope) {
    // The dispatcher's own envelope holds the world from before the command,
    // so the authority's refusal can roll it back.
    context_.host().sync().submitCanonicalEnvelope(envelope, action, tiles.target, tiles.source);
    context_.host().sync().syncPlayerStateToServer();
  }
}

// The player state goes along with the relation. The isolated check is repeated here because
// directRoad() returns normally in such a session and its callers carry on to this call.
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

// ---- One procedure per dealing -------------------------------------------------

DiplomacyCommands::DealingOutcome DiplomacyCommands::submit(const GameAction& command) {
  // Only a GameEngineError is turned into an outcome; other exceptions still reach the caller.
  // After a refusal tileTrade stays empty, because the assignment never completes.
  DealingOutcome outcome;
  try {
    outcome.tileTrade = perform(command);
  } catch (const GameEngineError& refusal) {
    outcome.refusal = refusal;
  }
  return outcome;
}

// The branches are tried in turn and each one returns, so exactly one dealing runs per command. In
// the branches that use directRoad(), that call comes first: its exception skips the syncs, banner
// and sound, and a refused dealing is never announced as done.
std::optional<TileTradeOffer> DiplomacyCommands::perform(const GameAction& command) {
  using A = GameAction;
  if (const auto* war = command.as<A::DeclareWar>()) {
    const std::string name = factionName(war->targetFactionID);
    // War differs from the other dealings: the shared submit hands its refusal back in the outcome
    // rather than throwing it. It is rethrown below so that submit() in this class sees one kind
    // of refusal for every dealing.
    const CommandOutcome outcome = context_.submit(command, "⚔️ War declared against " + name + ". Attacks authorized.");
    syncRelation(war->targetFactionID);
    if (outcome.refusal) throw *outcome.refusal;
    return std::nullopt;
  }
  if (const auto* pact = command.as<A::ProposePact>()) {
    directRoad(command, Report::rows);
    syncRelation(pact->targetFactionID);
    context_.showStatusBanner("🕊️ Non-aggression pact established with " + factionName(pact->targetFactionID) + ".");
    treatyCue();
    return std::nullopt;
  }
  // Ending a pact shares the road and the relation sync of making one, but plays no treaty sound.
  if (const auto* pact = command.as<A::BreakPact>()) {
    directRoad(command, Report::rows);
    syncRelation(pact->targetFactionID);
    context_.showStatusBanner("⚖️ Non-aggression pact dissolved with " + factionName(pact->targetFactionID) + ".");
    return std::nullopt;
  }
  if (const auto* coalition = command.as<A::FormCoalition>()) {
    directRoad(command, Report::rows);
    syncRelation(coalition->targetFactionID);
    context_.showStatusBanner("🛡️ Coalition Alliance formed with " + factionName(coalition->targetFactionID) +
                              "! Shared vision & defense active.");
    treatyCue();
    return std::nullopt;
  }
  if (const auto* route = command.as<A::OpenTradeRoute>()) {
    directRoad(command, Report::rows);
    // A new route touches three sets of rows: the relation, the routes and the player state. No
    // route is named in the route sync here, whereas closeTradeRoute() passes the identifier of
    // the route it closed.
    if (!context_.isIsolatedSession()) {
      context_.host().sync().syncDiplomacyToServer(route->targetFactionID);
      context_.host().sync().syncTradeRoutesToServer(std::nullopt);
      context_.host().sync().syncPlayerStateToServer();
    }
    const std::string name = factionName(route->targetFactionID);
    // Only a route with nothing on either side gets the plain wording. Offering 2 wood and asking
    // for nothing already counts as a recurring route.
    if (route->offeredResources == ResourceBundle::zero() && route->requestedResources == ResourceBundle::zero()) {
      context_.showStatusBanner("⚖️ Trade route opened with " + name + " (+1 Reserve LR/turn).");
    } else {
      // The lower bound of 1 applies to the banner text alone: an interval of 0 reads as every 1
      // turn(s), while the command was dispatched with the interval it was given.
      context_.showStatusBanner("🚆 Recurring trade route opened with " + name + " (every " +
                                std::to_string(std::max<std::int64_t>(1, route->intervalTurns)) + " turn(s)).");
    }
    tradeCue();
    return std::nullopt;
  }
  if (const auto* trade = command.as<A::ProposeTileTrade>()) {
    directRoad(command, Report::envelope);
    const auto& offers = context_.engine().tileTradeOffers();
    std::optional<TileTradeOffer> result;
    // The list is read after the dispatch, and its last entry is taken as the offer just made.
    // This relies on new offers being appended at the end; another order would announce and return
    // the wrong offer.
    if (!offers.empty()) result = offers.back();
    const std::string name = factionName(trade->targetFactionID);
    // The offer may already be answered when the dispatch returns, so its status picks the banner.
    // Any status other than accepted or declined, and an empty list too, is worded as an offer
    // sent.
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
  if (const auto* answer = command.as<A::RespondTileTrade>()) {
    directRoad(command, Report::envelope);
    // Accepting and declining are both successful commands and are reported to the backend alike;
    // only an accepted trade gets the treaty sound.
    if (answer->accept) {
      context_.showStatusBanner("🤝 Border tile trade completed!");
      treatyCue();
    } else {
      context_.showStatusBanner("Declined border tile trade.");
    }
    return std::nullopt;
  }
  // A swap sends the player state but no relation, and this branch shows no banner of its own,
  // only the trade cue.
  if (command.as<A::SwapResources>()) {
    directRoad(command, Report::rows);
    if (!context_.isIsolatedSession()) context_.host().sync().syncPlayerStateToServer();
    tradeCue();
    return std::nullopt;
  }
  // From here down the dealings use the envelope report, which already includes the player state
  // sync, so no further sync call follows.
  if (const auto* gift = command.as<A::SendLR>()) {
    directRoad(command, Report::envelope);
    context_.showStatusBanner("🤝 Sent ⬡" + std::to_string(gift->amount) + " LR to " + factionName(gift->recipientID) +
                              "!");
    tradeCue();
    return std::nullopt;
  }
  if (const auto* loan = command.as<A::LendAlliedTroops>()) {
    directRoad(command, Report::envelope);
    context_.showStatusBanner("🛡️ Lent +" + std::to_string(loan->lrSent) + " LR to ally");
    return std::nullopt;
  }
  if (command.as<A::RecallAlliedTroops>()) {
    directRoad(command, Report::envelope);
    context_.showStatusBanner("↩️ Recalled loaned allied defense LR.");
    return std::nullopt;
  }
  if (command.as<A::ReinforceAlly>()) {
    directRoad(command, Report::envelope);
    context_.showStatusBanner("🛡️ Grew ally tile");
    return std::nullopt;
  }
  // Not a dealing: the common road, its refusal thrown like the others'.
  const CommandOutcome outcome = context_.submit(command, "");
  // Without this throw a refused command would look accepted to submit(), which learns of refusals
  // only through the exception.
  if (outcome.refusal) throw *outcome.refusal;
  return std::nullopt;
}

// ---- The dealings by their parts ---------------------------------------------------

void DiplomacyCommands::declareWar(const std::string& factionID) {
  // War takes the optimistic road: its refusal is already in the banner.
  try {
    (void)perform(GameAction::DeclareWar{CommandContext::localPlayerID(), factionID});
  } catch (const GameEngineError&) {
  }
}

// Unlike declareWar(), this lets the engine's refusal through, so the caller must be ready to
// catch GameEngineError. The same holds for the other wrappers below that call perform().
void DiplomacyCommands::proposePact(const std::string& factionID) {
  (void)perform(GameAction::ProposePact{CommandContext::localPlayerID(), factionID});
}

void DiplomacyCommands::breakPact(const std::string& factionID) {
  (void)perform(GameAction::BreakPact{CommandContext::localPlayerID(), factionID});
}

void DiplomacyCommands::formCoalition(const std::string& factionID) {
  (void)perform(GameAction::FormCoalition{CommandContext::localPlayerID(), factionID});
}

void DiplomacyCommands::openTradeRoute(const std::string& factionID, std::optional<HexCoordinate> sourceCoordinate,
                                       std::optional<HexCoordinate> destinationCoordinate, std::int64_t intervalTurns,
                                       const ResourceBundle& offeredResources,
                                       const ResourceBundle& requestedResources) {
  (void)perform(GameAction::OpenTradeRoute{CommandContext::localPlayerID(), factionID, sourceCoordinate,
                                           destinationCoordinate, intervalTurns, offeredResources,
                                           requestedResources});
}

// Closing a route does not pass through perform(), which has no branch for it. The same action
// given to submit() would take the common road at the end of perform(), without the two syncs made
// here.
void DiplomacyCommands::closeTradeRoute(const std::string& routeID) {
  (void)context_.dispatchOptimisticAction(GameAction::CloseTradeRoute{CommandContext::localPlayerID(), routeID}, "");
  // The dispatch still applies in an isolated session; only the backend calls are left out.
  if (context_.isIsolatedSession()) return;
  context_.host().sync().syncTradeRoutesToServer(routeID);
  context_.host().sync().syncPlayerStateToServer();
}

std::optional<TileTradeOffer> DiplomacyCommands::proposeTileTrade(const std::string& factionID,
                                                                  HexCoordinate offeredCoordinate,
                                                                  std::optional<HexCoordinate> requestedCoordinate,
                                                                  const ResourceBundle& offeredResources,
                                                                  const ResourceBundle& requestedResources) {
  // The returned offer carries the status it had right after the dispatch, so a caller can tell an
  // immediate answer from an offer still waiting. It is empty only if the engine lists no offers
  // at all.
  return perform(GameAction::ProposeTileTrade{CommandContext::localPlayerID(), factionID, offeredCoordinate,
                                              requestedCoordinate, offeredResources, requestedResources});
}

void DiplomacyCommands::respondTileTrade(const std::string& offerID, bool accept) {
  (void)perform(GameAction::RespondTileTrade{CommandContext::localPlayerID(), offerID, accept});
}

void DiplomacyCommands::swapResources(const std::string& partnerFactionID, ResourceType offered,
                                      std::int64_t offeredCount, ResourceType requested,
                                      std::int64_t requestedCount) {
  (void)perform(GameAction::SwapResources{CommandContext::localPlayerID(), partnerFactionID, offered, offeredCount,
                                          requested, requestedCount});
}

void DiplomacyCommands::sendLR(const std::string& recipientID, std::int64_t amount) {
  (void)perform(GameAction::SendLR{CommandContext::localPlayerID(), recipientID, amount});
}

void DiplomacyCommands::lendAlliedTroops(HexCoordinate from, HexCoordinate to, std::int64_t lrSent) {
  (void)perform(GameAction::LendAlliedTroops{CommandContext::localPlayerID(), from, to, lrSent});
}

void DiplomacyCommands::recallAlliedTroops(const std::string& loanID) {
  (void)perform(GameAction::RecallAlliedTroops{CommandContext::localPlayerID(), loanID});
}

void DiplomacyCommands::reinforceAllyTile(HexCoordinate target, std::int64_t lrSent) {
  std::optional<HexCoordinate> source;
  // With no active attack source for the target, source stays empty and the command is sent
  // without one; judging that is left to the rules behind the dispatch.
  if (const auto tile = taps::activeAttackSourceFor(context_.core(), target)) source = tile->coordinate();
  reinforceAllyTileFrom(source, target, lrSent);
}

void DiplomacyCommands::reinforceAllyTileFrom(std::optional<HexCoordinate> source, HexCoordinate target,
                                              std::int64_t lrSent) {
  (void)perform(GameAction::ReinforceAlly{CommandContext::localPlayerID(), target, lrSent, source});
}

}  // namespace tilora::app
