// The structure and landmark token figures, drawn by tactile_tokens.cpp.
#include "app/board/tactile_structure_tokens.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_tokens.hpp"
#include "app/board/token_sprites.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// Radius, tier and isPlayerOwned are handed on but do not change the ring that is drawn; only
// isRivalOwned picks its colour.
void drawHomeBaseCitadel(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                         const std::vector<HexPoint2D>& topInner, HexPoint2D center, double radiusPx, int tier,
                         bool isPlayerOwned, bool isRivalOwned, double ambientPhase, double structureScale) {
  // The pen writes to the sink and the sink to the list, so they are declared in this order and
  // the pen is destroyed first.
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawHomeBaseCitadel(pen, toQPoints(topOuter), toQPoints(topInner), toQPoint(center), radiusPx, tier,
                                     isPlayerOwned, isRivalOwned, ambientPhase, structureScale);
}

// Takes two phases because two parts move apart from each other: beamPulsePhase brightens the
// lamp, and ambientPhase waves the pennant of tier 3.
void drawTradingPost(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                     const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                     double ambientPhase, double beamPulsePhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawTradingPost(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned,
                                 ambientPhase, beamPulsePhase, structureScale);
}

// One phase drives both the spreading rings in the basin and the bobbing jewel, so they stay in
// step.
void drawSpringFountain(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                        const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                        double waterRipplePhase, double structureScale) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileTokens::drawSpringFountain(pen, toQPoints(topOuter), toQPoints(topInner), radiusPx, tier, isPlayerOwned,
                                    waterRipplePhase, structureScale);
}

void drawPublicLandmark(BoardDisplayList& list, const LandmarkInfo& /*same temple for every landmark*/,
                        HexPoint2D center, double radiusPx) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  // Same tier, owner flag and scale as the landmark call in TactileTokens::drawTopTokens, so a
  // landmark looks alike by either route. It takes no part in the pop-in scaling.
  TokenSprites::draw(pen, StaticToken::landmark, 1, false, radiusPx, toQPoint(center), 1);
}

}  // namespace tilora::app::TactileHexBoard3DRenderer
