// The unit token figures.
#include "app/board/tactile_unit_tokens.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawVanguardToken(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double, int,
                       bool, double, double) {}

void drawArcherToken(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double, int,
                     bool, double, double) {}

void drawSiphonOutpost(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double, int,
                       bool, double, double) {}

void drawBeamEmitter(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double, int,
                     bool, double, double) {}

void drawArtilleryBattery(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double,
                          int, bool, double, double) {}

}  // namespace tilora::app::TactileHexBoard3DRenderer
