// The diplomacy family's operations; see diplomacy_surface.hpp.
#include "app/viewmodel/surface/diplomacy_surface.hpp"

#include "app/viewmodel/commands/game_commands.hpp"
#include "core/commands/game_engine_error.hpp"

namespace tilora::app {
namespace {

// Runs a dealing the rules may refuse by throwing; the refusal's text is
// returned, and shown when the caller asks for it.
template <class F>
DiplomacySurface::Refusal dealing(GameCommands& commands, CommandContext& context, RefusalShown shown, F&& command) {
  // The command runs before this function returns, and an empty result means that it did not
  // throw. Only GameEngineError becomes a refusal; any other exception passes on to the caller.
  try {
    command(commands.diplomacy());
    return std::nullopt;
  } catch (const GameEngineError& refusal) {
    std::string text = refusal.description();
    // The text is returned in both modes, so a caller that shows refusals itself should pass
    // quietly, or the player sees the same message twice.
    if (shown == RefusalShown::inBanner) context.showErrorBanner(text);
    return text;
  }
}

}  // namespace

DiplomacySurface::DiplomacySurface(DiplomacyState& state, QObject* parent) : QObject(parent), state_(state) {}

void DiplomacySurface::promptWarDeclaration(const QString& factionID) {
  // The war prompt and the attack waiting on it belong to the tile commands, so asking, cancelling
  // and confirming must all go through tiles() and not diplomacy().
  state_.commands().tiles().promptWarDeclaration(factionID.toStdString());
}

void DiplomacySurface::cancelWarDeclaration() { state_.commands().tiles().cancelWarDeclaration(); }

void DiplomacySurface::confirmWarDeclarationAndAttack(const std::string& factionID) {
  state_.commands().tiles().confirmWarDeclarationAndAttack(factionID);
}

void DiplomacySurface::openDiplomacySheet(const QVariant& focusingFactionID) {
  std::optional<std::string> focus;
  // QML's undefined arrives as an invalid variant and null as a null one. Both leave the focus
  // empty, and any other value is converted to its string form and used as the faction id.
  if (!focusingFactionID.isNull() && focusingFactionID.isValid()) focus = focusingFactionID.toString().toStdString();
  state_.commands().tiles().openDiplomacySheet(std::move(focus));
}

// This call bypasses dealing, so nothing is caught here and there is no refusal to return, unlike
// the operations below.
void DiplomacySurface::declareWar(const std::string& factionID) { state_.commands().diplomacy().declareWar(factionID); }

DiplomacySurface::Refusal DiplomacySurface::breakPact(const std::string& factionID, RefusalShown shown) {
  // The lambda captures its arguments by reference. That holds because dealing calls it at once; a
  // version that stored or queued the command would have to copy them. The operations below rely
  // on the same thing.
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.breakPact(factionID); });
}

DiplomacySurface::Refusal DiplomacySurface::formCoalition(const std::string& factionID, RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.formCoalition(factionID); });
}

DiplomacySurface::Refusal DiplomacySurface::respondTileTrade(const std::string& offerID, bool accept,
                                                             RefusalShown shown) {
  // Accepting and declining take the same path, so a decline can be refused by the rules as well.
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.respondTileTrade(offerID, accept); });
}

DiplomacySurface::Refusal DiplomacySurface::sendLR(const std::string& recipientID, std::int64_t amount,
                                                   RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.sendLR(recipientID, amount); });
}

DiplomacySurface::Refusal DiplomacySurface::lendAlliedTroops(HexCoordinate from, HexCoordinate to, std::int64_t lrSent,
                                                             RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.lendAlliedTroops(from, to, lrSent); });
}

DiplomacySurface::Refusal DiplomacySurface::recallAlliedTroops(const std::string& loanID, RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.recallAlliedTroops(loanID); });
}

DiplomacySurface::Refusal DiplomacySurface::reinforceAllyTile(HexCoordinate target, std::int64_t lrSent,
                                                              RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) { d.reinforceAllyTile(target, lrSent); });
}

DiplomacySurface::Refusal DiplomacySurface::reinforceAllyTileFrom(std::optional<HexCoordinate> source,
                                                                  HexCoordinate target, std::int64_t lrSent,
                                                                  RefusalShown shown) {
  // An empty source is handed on as it is, and this method does not look up the active attack
  // source. That is the difference from reinforceAllyTile, which passes no source at all.
  return dealing(state_.commands(), state_.commands().context(), shown,
                 [&](DiplomacyCommands& d) { d.reinforceAllyTileFrom(source, target, lrSent); });
}

void DiplomacySurface::offerTileInTrade(HexCoordinate tile, const std::string& factionID) {
  // Set just before the dashboard opens: clearing the selection forgets it.
  state_.setPreselectedTileForTrade(tile);
  state_.commands().tiles().openDiplomacySheet(factionID);
}

DiplomacySurface::Refusal DiplomacySurface::openCaravanRoute(const std::string& factionID, std::int64_t intervalTurns,
                                                             RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) {
    // The two empty values leave the route's endpoints unchosen, and the zero bundles add no
    // resources in either direction. Only the faction and the interval come from the caller.
    d.openTradeRoute(factionID, std::nullopt, std::nullopt, intervalTurns, ResourceBundle::zero(),
                     ResourceBundle::zero());
  });
}

DiplomacySurface::TileTradeProposal DiplomacySurface::proposeTileTrade(const std::string& factionID,
                                                                       HexCoordinate offered,
                                                                       std::optional<HexCoordinate> requested,
                                                                       RefusalShown shown) {
  TileTradeProposal proposal;
  proposal.refusal = dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) {
    // The assignment happens only if the call returns. When the rules throw, the offer stays empty
    // and the refusal holds the text; when they accept, the refusal is empty and the offer is set.
    // The zero bundles keep the proposal to tiles alone.
    proposal.offer = d.proposeTileTrade(factionID, offered, requested, ResourceBundle::zero(), ResourceBundle::zero());
  });
  return proposal;
}

DiplomacySurface::DealingResult DiplomacySurface::submitDealing(const DealingOffer& offer, RefusalShown shown) {
  DealingResult result;
  // The result returned here has neither refusal nor trade, so its refusal field looks the same as
  // after an accepted dealing. A caller that must tell the two apart has to check offer.command
  // itself.
  if (!offer.command) return result;
  // Unlike the calls wrapped in dealing, submit hands its refusal back in the outcome, so the
  // choice between banner and quiet is repeated here. Changes to how refusals are shown need
  // making in both places.
  const DiplomacyCommands::DealingOutcome outcome = state_.commands().diplomacy().submit(*offer.command);
  if (outcome.refusal) {
    result.refusal = outcome.refusal->description();
    if (shown == RefusalShown::inBanner) state_.commands().context().showErrorBanner(*result.refusal);
  }
  // The trade is copied whether or not there was a refusal, so callers should read the refusal
  // first.
  result.tileTrade = outcome.tileTrade;
  return result;
}

DiplomacySurface::Refusal DiplomacySurface::swapResources(const std::string& partnerID, ResourceType offered,
                                                          std::int64_t offeredCount, ResourceType requested,
                                                          std::int64_t requestedCount, RefusalShown shown) {
  return dealing(state_.commands(), state_.commands().context(), shown, [&](DiplomacyCommands& d) {
    // Types and counts are passed on unchecked; this method sets no limits of its own on them.
    d.swapResources(partnerID, offered, offeredCount, requested, requestedCount);
  });
}

}  // namespace tilora::app
