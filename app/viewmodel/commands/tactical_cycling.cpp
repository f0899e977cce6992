// Move cycling and raider feedback (see tactical_cycling.hpp).
#include "app/viewmodel/commands/tactical_cycling.hpp"

#include "app/viewmodel/camera_requests.hpp"
#include "app/viewmodel/tap_router.hpp"
#include "core/model/raider_records.hpp"

namespace tilora::app {

// Offers the local player's possible moves one after another, tells which tiles can be acted on
// and announces raider events. The engine's moves are rebuilt on each request, while the position
// in the cycle and the ID of the last handled raider event are kept in the host between calls. A
// step of the cycle moves the camera, then selects the tile, then names it as the attack source.
// During home base placement there are no moves to offer, and every tile counts as actionable.
std::vector<TacticalMove> TacticalCycling::availableTacticalMoves() {
  if (context_.core().isPlacingHomeBase()) return {};
  std::vector<TacticalMove> moves;
  for (const ActionableMoveDescriptor& move : context_.reading().actionableTacticalMoves(CommandContext::localPlayerID())) {
    TacticalMove::Kind kind = TacticalMove::Kind::expandWild;
    switch (move.kind) {
      case ActionableMoveKind::expandWild: kind = TacticalMove::Kind::expandWild; break;
      case ActionableMoveKind::attackRival: kind = TacticalMove::Kind::attackRival; break;
      case ActionableMoveKind::transferSupply: kind = TacticalMove::Kind::transferSupply; break;
    }
    // Both coordinates are the move's source, so cycling shows and selects the tile the move
    // starts from.
    moves.push_back(TacticalMove{kind, move.source, move.source});
  }
  return moves;
}

void TacticalCycling::cycleToNextAvailableMove() {
  const std::vector<TacticalMove> moves = availableTacticalMoves();
  // Also keeps the modulo below from dividing by zero.
  if (moves.empty()) return;
  const int count = static_cast<int>(moves.size());
  // The list may have shrunk since the index was stored, and % keeps the sign in C++. With 3
  // moves, a stored 5 gives 2, and so does -1; the next index stored is then 0.
  const int index = ((context_.host().currentNextMoveIndex() % count) + count) % count;
  const TacticalMove& move = moves[static_cast<std::size_t>(index)];
  context_.host().setCurrentNextMoveIndex((index + 1) % count);
  ViewCoreHost& core = context_.core();
  // Stepping through the moves flies at the player's own zoom.
  camera::recenterCamera(core, move.target.centerCoordinate(core.anchorCoordinate()), true);
  taps::selectTile(core, move.target);
  if (move.source) taps::chooseAttackSource(core, *move.source);
}

// Moves come first: a running stride is ended by this tap only when no move is left.
void TacticalCycling::handleNextOrStrideTap() {
  if (hasAvailableMoves()) {
    cycleToNextAvailableMove();
  } else if (context_.core().localPlayer().activeStride) {
    context_.host().endStride();
  } else {
    context_.host().startStride();
  }
}

bool TacticalCycling::isTileActionable(HexCoordinate coordinate) {
  ViewCoreHost& core = context_.core();
  if (core.isPlacingHomeBase()) return true;
  const GameWorldEngine& engine = context_.engine();
  const HexTile* tile = engine.tiles().find(coordinate);
  if (tile && tile->ownership.ownerID() == CommandContext::localPlayerID()) return true;
  // A neighbour of the selected own tile is answered here, which spares the walk over all owned
  // tiles.
  if (const auto selected = core.selectedCoordinate()) {
    const HexTile* from = engine.tiles().find(*selected);
    if (from && from->ownership.ownerID() == CommandContext::localPlayerID() && selected->distance(coordinate) == 1) {
      return true;
    }
  }
  // The tile asked about need not be stored; being one step from an owned tile is enough.
  for (const HexTile& own : engine.ownedTileView(CommandContext::localPlayerID())) {
    if (own.coordinate().distance(coordinate) == 1) return true;
  }
  return false;
}

void TacticalCycling::checkAndTriggerRaiderIncursionFeedback() {
  announceNewestRaiderEvent(context_.engine().recentRaiderEvents());
}

// Looks at the front event only, which callers must pass as the newest. Its ID keeps the same
// event from being announced again on the next check.
void TacticalCycling::announceNewestRaiderEvent(const std::vector<RaiderIncursionEvent>& events) {
  if (events.empty()) return;
  const RaiderIncursionEvent& event = events.front();
  if (context_.host().lastHandledRaiderEventID() == event.id()) return;
  // Stored before the player test, so an event that affects someone else is also done with.
  context_.host().setLastHandledRaiderEventID(event.id());
  if (event.affectedPlayerID() != CommandContext::localPlayerID()) return;
  const std::string flag = "\U0001F3F4\u200D\u2620\uFE0F";
  std::optional<std::string> banner;
  switch (event.kind()) {
    case RaiderIncursionKind::campSpawned: banner = flag + " Hostile Raider faction spotted nearby!"; break;
    // Counts as handled but shows no banner and plays no cue.
    case RaiderIncursionKind::patrolSpotted: break;
    case RaiderIncursionKind::borderRaid:
      triggerRaiderIncursionFeedback();
      banner = flag + " Raiders attacked your border!";
      break;
    case RaiderIncursionKind::tileAbandonedToWild:
      triggerRaiderIncursionFeedback();
      banner = flag + " Raiders overran an outer tile!";
      break;
    case RaiderIncursionKind::campCleared:
      // The banner shows at least 2: a delta of 0 reads +2, one of 5 reads +5.
      banner = "🏆 Raiders defeated! +" + std::to_string(std::max<std::int64_t>(event.lrDelta(), 2)) + " LR";
      break;
  }
  if (banner) context_.showStatusBanner(*banner);
}

// Sound and pulse shared by a border raid and a lost tile; the caller adds the banner.
void TacticalCycling::triggerRaiderIncursionFeedback() {
  context_.host().audio().playRaiderIncursionWarning();
  context_.genericPulse();
}

}  // namespace tilora::app
