/*
 * Lets a caller that holds a display list and HexPoint2D rings add one figure at a time, without a
 * token plan. The functions keep no state between calls: the animation phases and the scale come
 * in as arguments, so the caller advances them.
 */
#pragma once
// Structure and landmark figures on a tile's top rings: the home-base
// citadel, the trading post, the spring fountain and public landmarks.
#include <vector>

#include "app/board/board_display_list.hpp"
#include "core/model/landmark.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// The scale grows the ring about center, with 1 as its resting size.
void drawHomeBaseCitadel(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                         const std::vector<HexPoint2D>& topInner, HexPoint2D center, double radiusPx, int tier,
                         bool isPlayerOwned, bool isRivalOwned, double ambientPhase, double structureScale);
void drawTradingPost(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                     const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                     double ambientPhase, double beamPulsePhase, double structureScale);
void drawSpringFountain(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                        const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                        double waterRipplePhase, double structureScale);
// The landmark's own data does not affect the picture.
void drawPublicLandmark(BoardDisplayList& list, const LandmarkInfo& landmark, HexPoint2D center, double radiusPx);

}  // namespace tilora::app::TactileHexBoard3DRenderer
