// The tile markers: resource marker, siege cordon, ranged-target reticle.
#include "app/board/tile_markers.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawRegionalResourceMarker(BoardDisplayList&, const RegionalResourceNode&, const std::vector<HexPoint2D>&,
                                const std::vector<HexPoint2D>&, double, bool, double) {}

void drawSiegeCordon(BoardDisplayList&, const std::vector<HexPoint2D>&, double, double) {}

void drawRangedTargetReticle(BoardDisplayList&, const std::vector<HexPoint2D>&, const std::vector<HexPoint2D>&,
                             HexPoint2D, double, bool, bool, std::optional<RangedAttackKind>, double) {}

}  // namespace tilora::app::TactileHexBoard3DRenderer
