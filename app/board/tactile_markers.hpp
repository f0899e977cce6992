#pragma once
// The per-tile markers drawn on a prism's top face: the gem of a regional
// resource node, the pulsing cordon of a siege, and the rings and
// crosshair of an open ranged targeting.
#include <optional>
#include <string_view>

#include "app/board/tactile_tokens.hpp"
#include "core/model/resource_node.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app {

struct TactileMarkers {
  TactileMarkers() = delete;

  static std::string_view resourceColorHex(const RegionalResourceNode& node);
  // Marker size: 0.125 of the radius within 3.6 ... 9.5 points.
  static double resourceMarkerSize(double radiusPx);
  // The colour of a reticle: the steady source blue, else by attack kind.
  static BoardColor reticleColor(bool isSource, std::optional<RangedAttackKind> kind, double ambientPhase);

  static void drawRegionalResourceMarker(VectorPen& pen, const RegionalResourceNode& node, const Ring& topOuter,
                                         const Ring& topInner, double radiusPx, bool isOwned, double ambientPhase);
  static void drawSiegeCordon(VectorPen& pen, const Ring& topOuter, double radiusPx, double beamPulsePhase);
  static void drawRangedTargetReticle(VectorPen& pen, const Ring& topOuter, const Ring& topInner, QPointF center,
                                      double radiusPx, bool isSource, bool isTarget,
                                      std::optional<RangedAttackKind> kind, double ambientPhase);
};

}  // namespace tilora::app
