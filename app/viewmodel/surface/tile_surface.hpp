#pragma once
// The view model's tile operations as QML calls them
// (viewModel.tile.name(...)). The tile commands the board and the tile card
// offer: selection, home placement, taps, drags, claims, attacks,
// reinforcement and pouring, move cycling. Each call goes to the view model,
// which keeps the state and publishes it; this object holds none.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class TileSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's tile property.")

 public:
  explicit TileSurface(GameViewModel& viewModel);

  Q_INVOKABLE void clearSelection();
  Q_INVOKABLE void confirmHomeBasePlacement();
  Q_INVOKABLE void tapHex(qint64 q, qint64 r);
  Q_INVOKABLE bool canExecuteDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  Q_INVOKABLE void executeDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  Q_INVOKABLE void claimSelectedWildTile();
  Q_INVOKABLE void transferFriendlyLR(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  Q_INVOKABLE void launchTacticalAttackOnSelectedTile();
  Q_INVOKABLE void executeComebackRespawn(qint64 q, qint64 r);
  Q_INVOKABLE void executeTrapFreeRespawn(qint64 q, qint64 r);
  Q_INVOKABLE bool isPlayerWipedOut();
  Q_INVOKABLE void cycleToNextAvailableMove();
  Q_INVOKABLE bool hasAvailableMoves();
  Q_INVOKABLE void toggleQuickPourMode();
  Q_INVOKABLE void exitQuickPourMode(bool quiet);
  Q_INVOKABLE bool reinforceTile(qint64 q, qint64 r, qint64 by);
  Q_INVOKABLE void reinforceAttackSourceForSelectedTile();
  Q_INVOKABLE qint64 maxTileLRCapacity(qint64 q, qint64 r);
  Q_INVOKABLE qint64 remainingLRCapacity(qint64 q, qint64 r);
  Q_INVOKABLE bool pourOnSelectedTile();
  Q_INVOKABLE void resetPourCadence();
  Q_INVOKABLE int ownedTileCount() const;
  Q_INVOKABLE qint64 reserveLR() const;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
