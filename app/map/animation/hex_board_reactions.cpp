// HexBoardAnimationEngine's reactions to the game: the effect of each
// presentation event, and the comparison of successive boards that animates
// what changed without an event.
#include "app/map/animation/hex_board_animation_engine.hpp"

namespace tilora::app {

// Keeps the board that the animations last knew, lastKnownTiles_, and the time at which each tile
// was last marked as animated. syncBoardState replaces that baseline whole, while
// syncSynchronizedTiles patches single tiles of it and does nothing until a first board was
// stored. Presentation events change nothing here, and both searches for an adjacent tile find
// none whatever the board.
void HexBoardAnimationEngine::applyPresentationEvent(const GamePresentationEvent&, const std::string&,
                                                     const std::optional<std::string>&, std::optional<HexCoordinate>,
                                                     const TileMap*) {}

void HexBoardAnimationEngine::syncBoardState(const TileMap& tiles) {
  if (tiles.empty()) {
    resetBaseline(TileMap());
    return;
  }
  // The first board is only stored and never starts the loop, as there is no earlier one to differ
  // from.
  if (!hasBaselineBoard_) {
    lastKnownTiles_ = tiles;
    hasBaselineBoard_ = true;
    return;
  }
  lastKnownTiles_ = tiles;
  if (hasActiveTweens()) startActiveLoopIfNeeded();
}

void HexBoardAnimationEngine::markRecentlyAnimated(const std::vector<HexCoordinate>& coordinates) {
  // One clock reading serves the whole batch, so its tiles share a time; a tile marked before gets
  // the newer one.
  const double now = clock_.nowSeconds();
  for (const HexCoordinate& c : coordinates) recentlyAnimatedCoords_[c] = now;
}

void HexBoardAnimationEngine::syncSynchronizedTiles(const std::vector<HexCoordinate>& coordinates,
                                                    const TileMap* from) {
  if (!from || !hasBaselineBoard_) return;
  for (const HexCoordinate& c : coordinates) {
    if (const HexTile* tile = from->find(c)) {
      lastKnownTiles_.set(*tile);
    } else {
      // A tile missing from `from` leaves the baseline too, so the two agree on these coordinates.
      lastKnownTiles_.erase(c);
    }
  }
}

std::optional<HexCoordinate> HexBoardAnimationEngine::findAdjacentSource(HexCoordinate, const std::string&,
                                                                         const TileMap&,
                                                                         const std::vector<HexCoordinate>&) const {
  return std::nullopt;
}

std::optional<HexCoordinate> HexBoardAnimationEngine::findAdjacentEnemyWhoDroppedLR(HexCoordinate, const std::string&,
                                                                                    const TileMap&) const {
  return std::nullopt;
}

}  // namespace tilora::app
