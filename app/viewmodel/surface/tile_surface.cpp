// Forwards the tile family's QML calls to the view model.
#include "app/viewmodel/surface/tile_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

TileSurface::TileSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void TileSurface::clearSelection() { vm_.clearSelection(); }
void TileSurface::confirmHomeBasePlacement() { vm_.confirmHomeBasePlacement(); }
void TileSurface::tapHex(qint64 q, qint64 r) { vm_.tapHex(q, r); }
bool TileSurface::canExecuteDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  return vm_.canExecuteDragAction(fromQ, fromR, toQ, toR);
}
void TileSurface::executeDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  vm_.executeDragAction(fromQ, fromR, toQ, toR);
}
void TileSurface::claimSelectedWildTile() { vm_.claimSelectedWildTile(); }
void TileSurface::transferFriendlyLR(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR) {
  vm_.transferFriendlyLR(fromQ, fromR, toQ, toR);
}
void TileSurface::launchTacticalAttackOnSelectedTile() { vm_.launchTacticalAttackOnSelectedTile(); }
void TileSurface::executeComebackRespawn(qint64 q, qint64 r) { vm_.executeComebackRespawn(q, r); }
void TileSurface::executeTrapFreeRespawn(qint64 q, qint64 r) { vm_.executeTrapFreeRespawn(q, r); }
bool TileSurface::isPlayerWipedOut() { return vm_.isPlayerWipedOut(); }
void TileSurface::cycleToNextAvailableMove() { vm_.cycleToNextAvailableMove(); }
bool TileSurface::hasAvailableMoves() { return vm_.hasAvailableMoves(); }
void TileSurface::toggleQuickPourMode() { vm_.toggleQuickPourMode(); }
void TileSurface::exitQuickPourMode(bool quiet) { vm_.exitQuickPourMode(quiet); }
bool TileSurface::reinforceTile(qint64 q, qint64 r, qint64 by) { return vm_.reinforceTile(q, r, by); }
void TileSurface::reinforceAttackSourceForSelectedTile() { vm_.reinforceAttackSourceForSelectedTile(); }
qint64 TileSurface::maxTileLRCapacity(qint64 q, qint64 r) { return vm_.maxTileLRCapacity(q, r); }
qint64 TileSurface::remainingLRCapacity(qint64 q, qint64 r) { return vm_.remainingLRCapacity(q, r); }
bool TileSurface::pourOnSelectedTile() { return vm_.pourOnSelectedTile(); }
void TileSurface::resetPourCadence() { vm_.resetPourCadence(); }
int TileSurface::ownedTileCount() const { return vm_.ownedTileCount(); }
qint64 TileSurface::reserveLR() const { return vm_.reserveLR(); }

}  // namespace tilora::app
