// Forwards the diplomacy family's QML calls to the view model.
#include "app/viewmodel/surface/diplomacy_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

DiplomacySurface::DiplomacySurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void DiplomacySurface::promptWarDeclaration(const QString& factionID) { vm_.promptWarDeclaration(factionID); }
void DiplomacySurface::cancelWarDeclaration() { vm_.cancelWarDeclaration(); }
void DiplomacySurface::confirmWarDeclarationAndAttack(const QString& factionID) {
  vm_.confirmWarDeclarationAndAttack(factionID);
}
void DiplomacySurface::openDiplomacySheet(const QVariant& focusingFactionID) {
  vm_.openDiplomacySheet(focusingFactionID);
}
void DiplomacySurface::declareWar(const QString& factionID) { vm_.declareWar(factionID); }
void DiplomacySurface::proposePact(const QString& factionID) { vm_.proposePact(factionID); }
void DiplomacySurface::breakPact(const QString& factionID) { vm_.breakPact(factionID); }
void DiplomacySurface::formCoalition(const QString& factionID) { vm_.formCoalition(factionID); }
void DiplomacySurface::closeTradeRoute(const QString& routeID) { vm_.closeTradeRoute(routeID); }
void DiplomacySurface::respondTileTrade(const QString& offerID, bool accept) { vm_.respondTileTrade(offerID, accept); }
void DiplomacySurface::sendLR(const QString& recipientID, qint64 amount) { vm_.sendLR(recipientID, amount); }
void DiplomacySurface::recallAlliedTroops(const QString& loanID) { vm_.recallAlliedTroops(loanID); }
void DiplomacySurface::reinforceAllyTile(qint64 q, qint64 r, qint64 lrSent) { vm_.reinforceAllyTile(q, r, lrSent); }
void DiplomacySurface::lendAlliedTroops(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR, qint64 lrSent) {
  vm_.lendAlliedTroops(fromQ, fromR, toQ, toR, lrSent);
}
void DiplomacySurface::offerTileInTrade(qint64 q, qint64 r, const QString& factionID) {
  vm_.offerTileInTrade(q, r, factionID);
}

}  // namespace tilora::app
