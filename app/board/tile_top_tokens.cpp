// The tile top tokens: the plan of what a tile shows and its drawing are in
// tactile_tokens.cpp; this reads the tile and the engine's motion.
#include "app/board/tile_top_tokens.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_tokens.hpp"

namespace tilora::app::HexBoardRenderer {

void drawTileTopTokens(BoardDisplayList& list, const ProjectedTile& item, const std::vector<HexPoint2D>& topOuter,
                       const std::vector<HexPoint2D>& topInner, HexPoint2D topCenter, bool showsResourceIcons,
                       const HexBoardAnimationEngine& animation) {
  const HexTile& tile = item.entry->tile;
  const bool rings = topOuter.size() == 6 && topInner.size() == 6;
  const auto plan = TactileTokens::plan(tile, item.radiusPx, rings, showsResourceIcons);
  if (!plan) return;
  const TokenMotion motion{&animation, animation.structureScale(tile.coordinate())};
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawTopTokens(pen, *plan, tile, toQPoints(topOuter), toQPoints(topInner), toQPoint(topCenter),
                               item.radiusPx, item.entry->isPlayerOwned, item.entry->isRivalOwned, motion,
                               toQPoint(item.unitShift));
}

}  // namespace tilora::app::HexBoardRenderer
