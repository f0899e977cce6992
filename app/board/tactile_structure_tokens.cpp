// The structure and landmark token figures.
#include "app/board/tactile_structure_tokens.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawHomeBaseCitadel(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&,
                         HexPoint2D, double, int, bool, bool, double, double) {}

void drawTradingPost(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double, int,
                     bool, double, double, double) {}

void drawSpringFountain(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&, double,
                        int, bool, double, double) {}

void drawPublicLandmark(BoardDisplayList&, const LandmarkInfo&, HexPoint2D, double) {}

}  // namespace tilora::app::TactileHexBoard3DRenderer
