/*
 * Appends one unit figure per call to the caller's display list, placed from the tile's two top
 * rings. The vanguard, archer and artillery come from a shared sprite cache at tiers below 3 and
 * are otherwise drawn as vectors; the siphon and beam figures are drawn as vectors at each tier. A
 * phase therefore has no effect on a figure taken from the cache, while structureScale applies
 * either way. The functions keep no state of their own between calls.
 */
#pragma once
// Unit figures on a tile's top rings: vanguard, archer, siphon outpost,
// beam emitter and artillery battery.
#include <vector>

#include "app/board/board_display_list.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawVanguardToken(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                       const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                       double ambientPhase, double structureScale);
void drawArcherToken(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                     const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                     double ambientPhase, double structureScale);
void drawSiphonOutpost(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                       const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                       double beamPulsePhase, double structureScale);
void drawBeamEmitter(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                     const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                     double beamPulsePhase, double structureScale);
void drawArtilleryBattery(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                          const std::vector<HexPoint2D>& topInner, double radiusPx, int tier, bool isPlayerOwned,
                          double beamPulsePhase, double structureScale);

}  // namespace tilora::app::TactileHexBoard3DRenderer
