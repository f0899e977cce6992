// Resource, siege and ranged-target markers; see tactile_markers.hpp.
#include "app/board/tactile_markers.hpp"

#include <algorithm>
#include <cmath>

namespace tilora::app {
namespace {

// Cosine of 30 degrees to three places. A hexagon standing on a corner, with corners at distance e
// from its centre, is 0.866 e wide on either side.
constexpr double cos30 = 0.866;

PenStroke strokeOf(double width, PenJoin join = PenJoin::miter) { return PenStroke{width, PenCap::butt, join, {}, 0}; }

}  // namespace

// The tactical type is asked first, so a node that reports one takes its colour from there and the
// premium type is not read. A node with neither type falls back to the gold colour.
std::string_view TactileMarkers::resourceColorHex(const RegionalResourceNode& node) {
  if (auto t = node.tacticalType()) {
    switch (*t) {
      case TacticalResourceType::timber: return "#22C55E";
      case TacticalResourceType::hides: return "#D97706";
      case TacticalResourceType::ore: return "#94A3B8";
    }
  }
  switch (node.premiumType().value_or(PremiumResourceType::gold)) {
    case PremiumResourceType::silk: return "#EC4899";
    case PremiumResourceType::dyes: return "#A855F7";
    case PremiumResourceType::gems: return "#06B6D4";
    case PremiumResourceType::gold: return "#F59E0B";
  }
  return "#F59E0B";
}

// A radius of 40 gives 5. The floor holds below a radius of 28.8 and the cap above 76.
double TactileMarkers::resourceMarkerSize(double radiusPx) { return std::clamp(radiusPx * 0.125, 3.6, 9.5); }

void TactileMarkers::drawRegionalResourceMarker(VectorPen& pen, const RegionalResourceNode& node, const Ring& o,
                                                const Ring& i, double r, bool isOwned, double ambientPhase) {
  // Written as a negated comparison so that a NaN radius is turned away too. Corner 2 of both
  // rings is read below, so the size check has to come first.
  if (!(r >= 16) || o.size() != 6 || i.size() != 6) return;
  const double s = resourceMarkerSize(r);
  // The marker sits 64% of the way from inner corner 2 to outer corner 2, on the band between the
  // rings, which leaves the middle of the tile free.
  const QPointF p = i[2] + (o[2] - i[2]) * 0.64;
  const std::string_view hex = resourceColorHex(node);
  const BoardColor fillColor = hexColor(hex, isOwned ? 0.94 : 0.84);
  const BoardColor outline = rgba(0.06, 0.08, 0.13, 0.88);
  const PenStroke outlineStroke = strokeOf(std::max(0.18 * s, 0.9));
  // Tactical nodes get a still hexagon and return here; only premium nodes go on to the pulsing
  // halo and the diamond.
  if (node.category() == RegionalResourceCategory::tactical) {
    const double e = 0.92 * s;
    const QPainterPath hexagon = VectorPen::polygon({{p.x() + cos30 * e, p.y() - 0.5 * e},
                                               {p.x() + cos30 * e, p.y() + 0.5 * e},
                                               {p.x(), p.y() + e},
                                               {p.x() - cos30 * e, p.y() + 0.5 * e},
                                               {p.x() - cos30 * e, p.y() - 0.5 * e},
                                               {p.x(), p.y() - e}});
    pen.fill(hexagon, fillColor);
    pen.stroke(hexagon, outline, outlineStroke);
    pen.fill(VectorPen::circle(p, 0.36 * e), rgba(1, 1, 1, 0.78));
    return;
  }
  // Brings the sine to 0 ... 1, so the halo grows from 1.35 s to 1.6 s while its alpha goes from
  // 0.22 to 0.36. It is filled before the diamond to stay behind it.
  const double u = std::sin(2.2 * ambientPhase) * 0.5 + 0.5;
  pen.fill(VectorPen::circle(p, (1.35 + 0.25 * u) * s), hexColor(hex, 0.22 + 0.14 * u));
  const QPainterPath diamond =
      VectorPen::polygon({{p.x(), p.y() - s}, {p.x() + 0.82 * s, p.y()}, {p.x(), p.y() + s}, {p.x() - 0.82 * s, p.y()}});
  pen.fill(diamond, fillColor);
  pen.stroke(diamond, outline, outlineStroke);
  pen.fill(VectorPen::ellipse(QRectF(p.x() - 0.28 * s, p.y() - 0.44 * s, 0.42 * s, 0.42 * s)), rgba(1, 1, 1, 0.72));
}

void TactileMarkers::drawSiegeCordon(VectorPen& pen, const Ring& o, double r, double beamPulsePhase) {
  if (o.empty()) return;
  const double u = std::sin(1.8 * beamPulsePhase) * 0.5 + 0.5;
  const QPainterPath ring = VectorPen::polygon(o);
  // The wide soft stroke goes down first, so the narrower dashed one stays visible on top of it.
  pen.stroke(ring, rgba(0.98, 0.18, 0.25, 0.22 + 0.22 * u), strokeOf(std::max(0.1 * r, 4.0), PenJoin::round));
  // The dash pattern is 9 long and its offset moves by 5 per unit of phase, so the dashes run
  // along the outline and look the same again every 1.8 units.
  pen.stroke(ring, rgba(0.95, 0.22, 0.28, 0.65 + 0.32 * u),
             PenStroke{std::max(0.05 * r, 2.0), PenCap::butt, PenJoin::round, {5, 4}, -5 * beamPulsePhase});
}

BoardColor TactileMarkers::reticleColor(bool isSource, std::optional<RangedAttackKind> kind, double ambientPhase) {
  // Runs from 0.1 to 1, so a pulsing reticle never fades out: the mortar red stays between alpha
  // 0.728 and 0.98.
  const double u = std::sin(3.8 * ambientPhase) * 0.45 + 0.55;
  if (isSource) return rgba(0.22, 0.74, 0.97, 0.85);
  // A target without a kind is coloured as a mortar target, through the return after the switch.
  switch (kind.value_or(RangedAttackKind::mortar)) {
    case RangedAttackKind::archerVolley: return rgba(0.18, 0.9, 0.58, 0.7 + 0.28 * u);
    case RangedAttackKind::directionalBeam: return rgba(0.22, 0.74, 0.97, 0.65 + 0.32 * u);
    case RangedAttackKind::directionalBeamExplode: return rgba(0.98, 0.45, 0.09, 0.7 + 0.28 * u);
    case RangedAttackKind::mortar: break;
  }
  return rgba(0.94, 0.27, 0.27, 0.7 + 0.28 * u);
}

void TactileMarkers::drawRangedTargetReticle(VectorPen& pen, const Ring& o, const Ring& i, QPointF c, double r,
                                             bool isSource, bool isTarget, std::optional<RangedAttackKind> kind,
                                             double ambientPhase) {
  // A tile that is both source and target passes, and gets the steady source blue together with
  // the target's moving dashes and crosshair.
  if (o.size() != 6 || (!isSource && !isTarget)) return;
  const BoardColor color = reticleColor(isSource, kind, ambientPhase);
  if (!i.empty()) {
    PenStroke ring = strokeOf(std::max(0.045 * r, 1.8));
    if (isTarget) ring.dash = {6, 4}, ring.dashPhase = -12 * ambientPhase;
    pen.stroke(VectorPen::polygon(i), color, ring);
  }
  if (isTarget && r >= 16) {
    // The ticks cross the circle, from 0.55 k to 1.35 k out from the centre. At a radius of 40, k
    // is 8.8 and they run from 4.84 to 11.88.
    const double k = std::clamp(0.22 * r, 5.5, 14.0);
    pen.stroke(VectorPen::circle(c, k), color, strokeOf(1.6));
    QPainterPath ticks = VectorPen::line({c.x() - 1.35 * k, c.y()}, {c.x() - 0.55 * k, c.y()});
    ticks.addPath(VectorPen::line({c.x() + 0.55 * k, c.y()}, {c.x() + 1.35 * k, c.y()}));
    ticks.addPath(VectorPen::line({c.x(), c.y() - 1.35 * k}, {c.x(), c.y() - 0.55 * k}));
    ticks.addPath(VectorPen::line({c.x(), c.y() + 0.55 * k}, {c.x(), c.y() + 1.35 * k}));
    pen.stroke(ticks, color, strokeOf(1.6));
  }
}

}  // namespace tilora::app
