// The board's effect painters.
#include "app/board/board_effect_painters.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawHexShockwaves(BoardDisplayList&, const std::vector<HexShockwaveTween>&, const HexPolygonResolver&) {}

void drawBeamRays(BoardDisplayList&, const std::vector<BeamRayTween>&, const TopCenterResolver&,
                  const HexPolygonResolver&) {}

void drawBlastShockwaves(BoardDisplayList&, const std::vector<BlastShockwaveTween>&, const HexPolygonResolver&) {}

void drawBlastShockwave(BoardDisplayList&, HexPoint2D, double, double, const std::string&) {}

void drawParabolicProjectiles(BoardDisplayList&, const std::vector<ParabolicProjectileTween>&,
                              const TopCenterResolver&) {}

void drawWorldSpaceFloaters(BoardDisplayList&, const std::vector<WorldSpaceFloaterTween>&, const TopCenterResolver&) {}

void drawSiphonDrainBeams(BoardDisplayList&, BoardRect, const std::vector<HexTile>&, const TileMap&,
                          const std::string&, const AllianceTest&, const TopCenterResolver&, double) {}

}  // namespace tilora::app::TactileHexBoard3DRenderer
