/*
 * Appends a tile's markers to the caller's display list, converting board points to Qt points and
 * leaving the shapes to TactileMarkers. Each call stands alone and takes its phase as an argument,
 * so a marker moves only if the caller passes a new phase. Call order decides the order in which
 * markers enter the list.
 */
#pragma once
// Markers on a tile's top face: the regional resource marker, the siege
// cordon and the ranged-target reticle.
#include <optional>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

void drawRegionalResourceMarker(BoardDisplayList& list, const RegionalResourceNode& node,
                                const std::vector<HexPoint2D>& topOuter, const std::vector<HexPoint2D>& topInner,
                                double radiusPx, bool isOwned, double ambientPhase);
void drawSiegeCordon(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, double radiusPx,
                     double beamPulsePhase);
void drawRangedTargetReticle(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter,
                             const std::vector<HexPoint2D>& topInner, HexPoint2D center, double radiusPx,
                             bool isSource, bool isTarget, std::optional<RangedAttackKind> kind, double ambientPhase);

}  // namespace tilora::app::TactileHexBoard3DRenderer
