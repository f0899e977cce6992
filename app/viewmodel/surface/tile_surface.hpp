#pragma once
// The tile family (viewModel.tile in QML, vm.tile() in C++): the commands
// the board and the tile card offer on tiles: the selection, the home base's
// confirmation, taps, drags, transfers, respawns, move cycling, quick pour,
// reinforcement, the attack source and the bookmarks. The rules are the command layer's;
// the selection and the gesture stay the view model's published state,
// reached only through the TileState this object is handed.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/dispatch/local_rule.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/tile_bookmark.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;

// What the tile operations read and write of the view model.
class TileState {
 public:
  virtual ~TileState() = default;
  // The tile marked for the dashboard's border-tile drawer goes with the
  // selection.
  virtual void clearPreselectedTileForTrade() = 0;
  virtual bool isShowingOnboardingFlow() const = 0;
  virtual void setShowingOnboardingFlow(bool showing) = 0;
  // Engine, selection, gesture, placement and banners.
  virtual CommandHost& shared() = 0;
  // The tile, structure, reinforcement and move-cycling commands.
  virtual GameCommands& commands() = 0;
};

class TileSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's tile property.")

 public:
  TileSurface(TileState& state, QObject* parent);

  // The chosen attack source stays for the next look at the same target.
  Q_INVOKABLE void clearSelection();
  // Once the base stands, however it was placed, the onboarding closes.
  Q_INVOKABLE void confirmHomeBasePlacement() { confirmHomeBasePlacement(false); }
  // The same on an origin whose privacy the player chose.
  void confirmHomeBasePlacement(bool isPrivacySafe);
  Q_INVOKABLE void tapHex(qint64 q, qint64 r);
  Q_INVOKABLE bool canExecuteDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  bool canExecuteDragAction(HexCoordinate from, HexCoordinate to);
  Q_INVOKABLE void executeDragAction(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  void executeDragAction(HexCoordinate from, HexCoordinate to);
  Q_INVOKABLE void transferFriendlyLR(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR);
  Q_INVOKABLE void executeComebackRespawn(qint64 q, qint64 r);
  Q_INVOKABLE void executeTrapFreeRespawn(qint64 q, qint64 r);
  void executeTrapFreeRespawn(HexCoordinate at);
  void respawnWipedPlayer(const LocalRule::RespawnWipedPlayer& respawn);
  Q_INVOKABLE bool isPlayerWipedOut();
  Q_INVOKABLE void cycleToNextAvailableMove();
  Q_INVOKABLE bool hasAvailableMoves();
  // Entering or leaving quick pour publishes no field of its own, yet the
  // HUD redraws for it: either counts as a batch.
  Q_INVOKABLE void toggleQuickPourMode();
  Q_INVOKABLE void exitQuickPourMode(bool quiet);
  // By `by` LR from the reserve at the first pour step, lifting a tile
  // ready to command.
  Q_INVOKABLE bool reinforceTile(qint64 q, qint64 r, qint64 by);
  bool reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady);
  // One LR from the reserve, off the pour cadence; false when none went in.
  bool pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLiftIfCommandReady);
  // One LR into the source an attack on `target` would come from.
  void reinforceAttackSourceFor(HexCoordinate target);
  void growAttackSource(HexCoordinate source);
  Q_INVOKABLE qint64 remainingLRCapacity(qint64 q, qint64 r);
  // Back to the first pour step (a held button was let go).
  Q_INVOKABLE void resetPourCadence();
  Q_INVOKABLE int ownedTileCount() const;
  Q_INVOKABLE qint64 reserveLR() const;

  // The own neighbours an attack on the selected tile could come from, and
  // the one it would: the player's pick while it stays adjacent.
  std::optional<HexTile> activeAttackSourceForSelectedTarget() const;
  std::vector<HexTile> adjacentOwnedSourcesForSelectedTarget() const;
  bool isActiveAttackSource(HexCoordinate hex) const;
  void chooseAttackSource(HexCoordinate source);

  // From the attack source chosen for the target, or the rules' default.
  void claimWildTile(HexCoordinate target);
  // No source: the rules' default.
  void claimWildTileFromSource(std::optional<HexCoordinate> source, HexCoordinate target);
  // Asks for the war declaration first when the rules wait for one.
  void attackRivalTileFromSource(HexCoordinate source, HexCoordinate target);
  // From the attack source chosen for the target.
  void launchTacticalAttackOn(HexCoordinate target);
  // Sends exactly the attack a screen was offered.
  void submitAttack(const GameAction::LaunchTacticalAttack& attack);

  bool canBookmark(HexCoordinate at) const;
  // A blank name stores the tile's title.
  void saveTileBookmark(HexCoordinate at, const std::string& name, TileBookmarkTag tag);
  void removeTileBookmark(HexCoordinate at);
  void toggleQuickBookmark(HexCoordinate at);
  // Closes the region sheet the bookmark was picked from.
  void flyToBookmark(const TileBookmark& bookmark);

 private:
  TileState& state_;
};

}  // namespace tilora::app
