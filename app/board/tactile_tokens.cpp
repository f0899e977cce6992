// Structure, landmark and unit tokens of the top face; see tactile_tokens.hpp.
#include "app/board/tactile_tokens.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/board/tactile_markers.hpp"
#include "app/board/token_sprites.hpp"
#include "app/ui/symbol_paths.hpp"

namespace tilora::app {
namespace {

using std::numbers::pi;

// The weights are not normalised. The anchors below pass pairs that add up to 1, which puts the
// result on the line between the two points.
QPointF mixPoints(QPointF a, double wa, QPointF b, double wb) { return a * wa + b * wb; }

// Draws inside a scale about `anchor` when the pop-in scale is not at rest.
class PopIn {
 public:
  // The state is saved even when the scale is at rest, because the destructor restores it without
  // asking. Moving the anchor to the origin and back keeps it fixed: at scale 0.5 a point 10 to
  // its left ends up 5 to its left.
  PopIn(VectorPen& pen, QPointF anchor, double scale) : pen_(pen) {
    pen_.save();
    if (std::abs(scale - 1) >= 0.002) {
      pen_.translate(anchor.x(), anchor.y());
      pen_.scale(scale, scale);
      pen_.translate(-anchor.x(), -anchor.y());
    }
  }
  // Runs on every way out of the drawing function, so saves and restores stay paired.
  ~PopIn() { pen_.restore(); }
  // A copy would restore the same saved state a second time.
  PopIn(const PopIn&) = delete;
  PopIn& operator=(const PopIn&) = delete;

 private:
  // Held by reference, so the pen has to outlive this object.
  VectorPen& pen_;
};

QRectF box(double x, double y, double w, double h) { return QRectF(x, y, w, h); }

PenStroke lineOf(double width, PenCap cap = PenCap::butt) { return PenStroke{width, cap, PenJoin::miter, {}, 0}; }

// The anchors index corners 0 to 5 without a check of their own, so the recipes ask this before
// they compute one.
bool hexagons(const Ring& o, const Ring& i) { return o.size() >= 6 && i.size() >= 6; }

// The base the infantry tokens stand on.
void drawInfantryBase(VectorPen& pen, QPointF a, double r, int tier, BoardColor owner) {
  // Tier 2 at a radius of 80 gives 0.2 * 80 = 16; a small tile stops at 9.5. naturalSize and
  // drawMedicToken repeat this formula, so a change here has to be made there too.
  const double b = std::clamp((0.17 + 0.015 * tier) * r, 9.5, 20.0);
  pen.fill(VectorPen::ellipse(box(a.x() - 0.56 * b, a.y() - 0.216 * b + 1.5, 1.12 * b, 0.54 * b)),
           rgba(0.03, 0.04, 0.07, 0.5));
  // The disc reaches 0.28 b below the anchor. The shadow, filled first, is a little wider and 1.5
  // points lower, so its edge shows beneath the disc.
  const QPainterPath disc = VectorPen::ellipse(box(a.x() - 0.52 * b, a.y() - 0.2592 * b, 1.04 * b, 0.54 * b));
  pen.fill(disc, rgba(0.12, 0.15, 0.22, 0.96));
  pen.stroke(disc, owner, lineOf(std::max(0.022 * r, 1.0)));
}

}  // namespace

// The home base flag wins over an improvement on the same tile. Every improvement other than a
// spring is shown as a trading post.
TopStructure TactileTokens::structureFor(const HexTile& tile) {
  if (tile.isHomeBase) return TopStructure::homeBaseCitadel;
  if (!tile.improvement) return TopStructure::none;
  return *tile.improvement == RegionalImprovement::spring ? TopStructure::springFountain : TopStructure::tradingPost;
}

// The return after the switch covers a type value outside the listed cases, which then draws no
// unit.
TopUnit TactileTokens::unitFor(const HexTile& tile) {
  if (!tile.combatUnit) return TopUnit::none;
  switch (tile.combatUnit->type) {
    case CombatUnitType::vanguard: return TopUnit::vanguard;
    case CombatUnitType::archer: return TopUnit::archer;
    case CombatUnitType::medic: return TopUnit::medic;
    case CombatUnitType::siphon: return TopUnit::siphonOutpost;
    case CombatUnitType::beam: return TopUnit::beamEmitter;
    case CombatUnitType::artillery: return TopUnit::artilleryBattery;
  }
  return TopUnit::none;
}

std::optional<TopTokenPlan> TactileTokens::plan(const HexTile& tile, double radiusPx, bool ringsAreHexagons,
                                                bool showsResourceIcons) {
  // The negated comparison turns away a NaN radius as well as one that is too small.
  if (!ringsAreHexagons || !(radiusPx >= minimumTokenRadius)) return std::nullopt;
  if (tile.ownership.isWild()) {
    // A landmark belongs to whoever claims it: a wild one is marked too, or
    // no player would find it.
    if (!tile.landmark) return std::nullopt;
    // The other fields keep their defaults, so a unit, a siege or a resource on a wild tile does
    // not enter the plan.
    TopTokenPlan landmarkOnly;
    landmarkOnly.landmark = true;
    return landmarkOnly;
  }
  TopTokenPlan p;
  p.resourceIcon = showsResourceIcons && tile.resourceNode.has_value();
  p.structure = structureFor(tile);
  // A building is planned only for a home base, even if another tile carries a baseImprovement
  // value.
  if (tile.isHomeBase) p.homeBuilding = tile.baseImprovement;
  // Clamped while still 64 bits wide and only then narrowed. A tier of 4294967297 becomes 3 this
  // way; narrowed first, it would wrap to 1.
  p.structureTier = int(std::clamp<std::int64_t>(tile.structureTier, 1, 3));
  p.unit = unitFor(tile);
  if (tile.combatUnit) p.unitTier = int(std::clamp<std::int64_t>(tile.combatUnit->tier, 1, 3));
  p.landmark = tile.landmark.has_value();
  p.siege = tile.isUnderSiege;
  return p;
}

// Draws from back to front: resource marker, structure, unit, landmark, siege cordon. A later part
// covers an earlier one where they meet, so the order of the blocks matters.
void TactileTokens::drawTopTokens(VectorPen& pen, const TopTokenPlan& plan, const HexTile& tile, const Ring& o,
                                  const Ring& i, QPointF topCenter, double r, bool isPlayerOwned, bool isRivalOwned,
                                  const TokenMotion& m, QPointF unitShift) {
  // The plan and the tile are separate arguments, so the node is checked again before it is
  // dereferenced. The marker is drawn with its owned, stronger alpha whoever holds the tile.
  if (plan.resourceIcon && tile.resourceNode) {
    TactileMarkers::drawRegionalResourceMarker(pen, *tile.resourceNode, o, i, r, true, m.ambientPhase());
  }
  const int st = plan.structureTier, ut = plan.unitTier;
  // Figures sized for a close view are drawn larger about their anchors
  // when the tile is small on screen; the ring of the home base is the
  // tile's own outline and keeps its size.
  const double ss = m.structureScale * legibleScale(naturalSize(plan.structure, st, r));
  switch (plan.structure) {
    case TopStructure::springFountain:
      drawSpringFountain(pen, o, i, r, st, isPlayerOwned, m.waterRipplePhase(), ss);
      break;
    case TopStructure::tradingPost:
      drawTradingPost(pen, o, i, r, st, isPlayerOwned, m.ambientPhase(), m.beamPulsePhase(), ss);
      break;
    case TopStructure::homeBaseCitadel:
      drawHomeBaseCitadel(pen, o, i, topCenter, r, st, isPlayerOwned, isRivalOwned, m.ambientPhase(), m.structureScale);
      // The anchor is worked out from the rings, so their size is checked first. The building is
      // drawn after the ring and therefore lies over it.
      if (plan.homeBuilding && hexagons(o, i)) {
        TokenSprites::drawHomeBuilding(pen, *plan.homeBuilding, st, r, homeBuildingAnchor(o, i), m.structureScale);
      }
      break;
    case TopStructure::none: break;
  }
  const double us = m.structureScale * legibleScale(naturalSize(plan.unit, ut, r));
  // Only the unit is moved by the shift. The restore after the switch hangs on the same flag, so
  // the landmark and the cordon stay where the tile is.
  const bool shifted = !unitShift.isNull();
  if (shifted) {
    pen.save();
    pen.translate(unitShift.x(), unitShift.y());
  }
  switch (plan.unit) {
    case TopUnit::vanguard:
      // The sprite is tried first, and the vector recipe runs only when draw reports false. Both
      // get the same anchor and scale, so the unit does not jump when one takes over from the
      // other.
      if (!TokenSprites::draw(pen, StaticToken::vanguard, ut, isPlayerOwned, r, infantryAnchor(o, i), us)) {
        drawVanguardToken(pen, o, i, r, ut, isPlayerOwned, m.ambientPhase(), us);
      }
      break;
    case TopUnit::archer:
      if (!TokenSprites::draw(pen, StaticToken::archer, ut, isPlayerOwned, r, infantryAnchor(o, i), us)) {
        drawArcherToken(pen, o, i, r, ut, isPlayerOwned, m.ambientPhase(), us);
      }
      break;
    // Medic, siphon and beam emitter have glows that pulse at every tier and go straight to their
    // recipes. The three units with a sprite move only at tier 3 in their recipes.
    case TopUnit::medic: drawMedicToken(pen, o, i, r, ut, isPlayerOwned, m.beamPulsePhase(), us); break;
    case TopUnit::siphonOutpost: drawSiphonOutpost(pen, o, i, r, ut, isPlayerOwned, m.beamPulsePhase(), us); break;
    case TopUnit::beamEmitter: drawBeamEmitter(pen, o, i, r, ut, isPlayerOwned, m.beamPulsePhase(), us); break;
    case TopUnit::artilleryBattery:
      if (!TokenSprites::draw(pen, StaticToken::artillery, ut, isPlayerOwned, r, artilleryAnchor(o, i), us)) {
        drawArtilleryBattery(pen, o, i, r, ut, isPlayerOwned, m.beamPulsePhase(), us);
      }
      break;
    case TopUnit::none: break;
  }
  if (shifted) pen.restore();
  if (plan.landmark) TokenSprites::draw(pen, StaticToken::landmark, 1, false, r, topCenter, 1);
  if (plan.siege) TactileMarkers::drawSiegeCordon(pen, o, r, m.beamPulsePhase());
}

namespace {

// A figure's box: from the top of its highest part to a little below its
// anchor, where the base's shadow reaches.
std::optional<QRectF> boxAbout(QPointF anchor, TactileTokens::TokenSize natural, double structureScale) {
  // Also true for a NaN height. A unit without a natural size gets no box.
  if (!(natural.height > 0)) return std::nullopt;
  const double k = structureScale * TactileTokens::legibleScale(natural);
  const double h = natural.height * k, w = natural.width * k;
  // With h 20 and w 12 about an anchor at (100, 100), the box spans x 94 to 106 and y 80 to 105:
  // the full height above the anchor and a quarter of it below.
  return QRectF(anchor.x() - w / 2, anchor.y() - h, w, 1.25 * h);
}

}  // namespace

// Uses the same anchors and sizes as the drawing code. Pass the structureScale the unit is drawn
// with. The unitShift of drawTopTokens is not included, so the box lies where the unit stands
// unshifted.
std::optional<QRectF> TactileTokens::unitBounds(const TopTokenPlan& plan, const Ring& o, const Ring& i, double r,
                                                double structureScale) {
  if (!hexagons(o, i)) return std::nullopt;
  const TokenSize unit = naturalSize(plan.unit, plan.unitTier, r);
  switch (plan.unit) {
    case TopUnit::vanguard:
    case TopUnit::archer:
    case TopUnit::medic: return boxAbout(infantryAnchor(o, i), unit, structureScale);
    case TopUnit::siphonOutpost: return boxAbout(siphonAnchor(o, i), unit, structureScale);
    case TopUnit::beamEmitter: return boxAbout(beamAnchor(o, i), unit, structureScale);
    case TopUnit::artilleryBattery: return boxAbout(artilleryAnchor(o, i), unit, structureScale);
    case TopUnit::none: break;
  }
  return std::nullopt;
}

// ---- Legible sizes ----------------------------------------------------------

double TactileTokens::legibleScale(TokenSize natural) {
  // An empty size means the figure is not to be enlarged, and leaving here also keeps the
  // divisions below away from zero.
  if (!(natural.height > 0) || !(natural.width > 0)) return 1;
  // The larger ratio wins, so height and width both reach their minimum unless the cap stops them:
  // needs of 1.4 and 1.2 give 1.4. A figure is never shrunk. The cap must not be below 1, or the
  // clamp has no valid range.
  return std::clamp(std::max(legibleTokenHeight / natural.height, legibleTokenWidth / natural.width), 1.0,
                    maximumLegibleScale);
}

// From each recipe below: from the lowest point of its base to the top of
// its highest part, and across its widest part, at rest.
TactileTokens::TokenSize TactileTokens::naturalSize(TopStructure structure, int tier, double r) {
  // The clamps and factors repeat those of the drawing recipes. If a recipe changes and this does
  // not, both the enlargement and the bounds go wrong.
  switch (structure) {
    case TopStructure::springFountain: {
      const double basin = std::clamp(r * (0.2 + 0.03 * tier), 9.0, 22.0);
      const double column = std::clamp(r * (0.14 + 0.04 * tier), 7.0, 20.0);
      const double q = std::max(0.22 * basin, 2.4), g = std::max((0.75 + 0.14 * tier) * q, 2.2);
      // Height adds the column, the jewel's 1.1 g above it and the 0.32 basin that the rim hangs
      // below the anchor. The jewel's bobbing is left out.
      return {column + 1.1 * g + 0.32 * basin, 1.08 * basin};
    }
    case TopStructure::tradingPost: {
      const double s = std::clamp(0.14 * r, 8.0, 18.0), h = std::clamp(0.11 * r, 6.0, 14.0);
      // 1.55 h is the apex of the roof; at tier 3 the pennant's pole rises above it to 1.715 h.
      return {(tier >= 3 ? 1.715 : 1.55) * h, 1.3 * s};
    }
    case TopStructure::homeBaseCitadel:
    case TopStructure::none: break;
  }
  return {};
}

TactileTokens::TokenSize TactileTokens::naturalSize(TopUnit unit, int tier, double r) {
  // Scale of the standing figures: 1 at a radius of 34, held at 0.55 below 18.7 and at 1.35 above
  // 45.9. The unit recipes use the same expression.
  const double k = std::clamp(r / 34, 0.55, 1.35);
  switch (unit) {
    case TopUnit::vanguard:
    case TopUnit::archer: {
      const double base = std::clamp((0.17 + 0.015 * tier) * r, 9.5, 20.0);
      // 16 k is the tip of the vanguard's spear, and 0.3 base covers the part of the disc below
      // the anchor. The archer shares these numbers, since its bow ends lower, at 14.4 k.
      return {16 * k + 0.3 * base, 1.12 * base};
    }
    // 17.7 k is the orb's centre at 8.4 k plus the halo at its largest, 1.5 * 6.2 k = 9.3 k. 15.5
    // k is the halo's width at its smallest, 2 * 1.25 * 6.2 k.
    case TopUnit::medic: return {17.7 * k, std::max(1.12 * std::clamp((0.17 + 0.015 * tier) * r, 9.5, 20.0), 15.5 * k)};
    case TopUnit::siphonOutpost: {
      const double w = std::clamp(0.12 * r, 5.0, 14.0), o = std::max(0.35 * w, 2.5);
      // 3.55 o is the width of the halo halfway through its pulse, 2 * (1.45 + 0.325) times the
      // orb's radius.
      return {std::clamp((0.2 + 0.05 * tier) * r, 10.0, 26.0) + 2 * o, std::max(3.55 * o, 1.1 * w)};
    }
    case TopUnit::beamEmitter: {
      const double w = std::clamp((0.13 + 0.02 * tier) * r, 6.5, 16.0), g = std::max((0.42 + 0.06 * tier) * w, 3.2);
      // The crystal's tip stands 1.35 g above the tower height, and the feet reach 1.5 points
      // below the anchor. 1.24 w is the distance between the feet.
      return {std::clamp((0.22 + 0.05 * tier) * r, 12.0, 28.0) + 1.35 * g + 1.5, std::max(1.24 * w, 3.9 * g)};
    }
    case TopUnit::artilleryBattery: {
      const double len = std::clamp(r * (0.17 + 0.035 * tier), 9.0, 22.0);
      const double plat = std::clamp(r * (0.18 + 0.025 * tier), 9.0, 20.0);
      // The barrels lean to the right, so the width is half the platform on the left plus, on the
      // right, the platform or the muzzles, whichever reach further.
      return {0.4 * plat + 0.88 * len + 2, 0.55 * plat + std::max(0.55 * plat, 0.52 * len + 2)};
    }
    case TopUnit::none: break;
  }
  return {};
}

// ---- Anchors ----------------------------------------------------------------

QPointF TactileTokens::springAnchor(const Ring& o, const Ring& i) { return mixPoints(o[1], 0.55, i[1], 0.45); }
// Middle of the inner edge from corner 1 to 2, pushed outward by 0.6 of the band at corner 1. With
// i1 (8, 0), i2 (6, 6) and o1 (10, 0) it gives (7, 3) + (1.2, 0) = (8.2, 3).
QPointF TactileTokens::tradingPostAnchor(const Ring& o, const Ring& i) { return (o[1] - i[1]) * 0.6 + (i[1] + i[2]) / 2; }
QPointF TactileTokens::infantryAnchor(const Ring& o, const Ring& i) { return mixPoints(o[3], 0.56, i[3], 0.44); }
QPointF TactileTokens::siphonAnchor(const Ring& o, const Ring& i) { return mixPoints(o[0], 0.6, i[0], 0.4); }
QPointF TactileTokens::beamAnchor(const Ring& o, const Ring& i) { return mixPoints(o[5], 0.58, i[5], 0.42); }
QPointF TactileTokens::artilleryAnchor(const Ring& o, const Ring& i) { return mixPoints(o[4], 0.58, i[4], 0.42); }

// ---- Structures -------------------------------------------------------------

void TactileTokens::drawHomeBaseCitadel(VectorPen& pen, const Ring& topOuter, const Ring& topInner, QPointF center,
                                        double /*radiusPx*/, int /*tier*/, bool /*isPlayerOwned*/, bool isRivalOwned,
                                        double ambientPhase, double structureScale) {
  // Has to be a named local: an unnamed temporary would restore the pen at the end of this line,
  // before anything is drawn.
  PopIn pop(pen, center, structureScale);
  // Both outlines go into one path, and the odd-even fill leaves the inner one open, so only the
  // band between them is coloured and the tile's face stays visible.
  QPainterPath band = VectorPen::polygon(topOuter);
  band.addPath(VectorPen::polygon(topInner));
  // Alpha breathes between 0.22 and 0.34.
  const double alpha = 0.22 + 0.12 * (0.5 + 0.5 * std::sin(1.5 * ambientPhase));
  // Gold is the colour for every base that is not a rival's; there is no separate one for the
  // player.
  pen.fill(band, isRivalOwned ? rgba(1, 0.45, 0.28, alpha) : rgba(1, 0.88, 0.36, alpha), Qt::OddEvenFill);
}

void TactileTokens::drawTradingPost(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                    bool isPlayerOwned, double ambientPhase, double beamPulsePhase,
                                    double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = tradingPostAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  // s sets the widths and h the heights. Both are clamped on their own, so the proportions shift a
  // little on very small or very large tiles.
  const double s = std::clamp(0.14 * r, 8.0, 18.0), h = std::clamp(0.11 * r, 6.0, 14.0);
  const double p = std::max(0.1 * s, 1.0);
  const BoardColor post = rgba(0.46, 0.32, 0.20, 0.98);
  pen.fill(VectorPen::polygon({{cx - 0.45 * s, cy - h}, {cx - 0.45 * s + p, cy - h}, {cx - 0.45 * s + p, cy}, {cx - 0.45 * s, cy}}), post);
  pen.fill(VectorPen::polygon({{cx + 0.45 * s - p, cy - h}, {cx + 0.45 * s, cy - h}, {cx + 0.45 * s, cy}, {cx + 0.45 * s - p, cy}}), post);
  QPainterPath counter;
  counter.addRect(box(cx - 0.4 * s, cy - 0.45 * h, 0.8 * s, 0.45 * h));
  pen.fill(counter, rgba(0.62, 0.45, 0.28, 0.98));
  // The lamp's alpha goes from 0.65 to 1 and back, so it dims but does not go out.
  pen.fill(VectorPen::circle({cx, cy - 0.72 * h}, std::max(0.12 * s, 1.5)),
           rgba(1, 0.86, 0.32, 0.65 + 0.35 * (0.5 + 0.5 * std::sin(beamPulsePhase))));
  // The awning is a fan of wedges that share the apex, in owner colour and cream by turns. The
  // count sets how finely the same 1.1 s is cut: 4 wedges of 0.275 s, or 6 narrower ones at tier
  // 3.
  const int n = tier >= 3 ? 6 : 4;
  const double left = cx - 0.55 * s, span = 1.1 * s / n;
  const QPointF apex(cx, cy - h - 0.55 * h);
  for (int k = 0; k < n; ++k) {
    const QPainterPath wedge = VectorPen::polygon({{left + k * span, cy - h}, apex, {left + (k + 1) * span, cy - h}});
    const BoardColor c = k % 2 == 0 ? (isPlayerOwned ? rgba(0.10, 0.84, 0.98, 0.98) : rgba(0.95, 0.20, 0.30, 0.98))
                                    : rgba(0.98, 0.92, 0.84, 0.98);
    pen.fill(wedge, c);
  }
  const double c = std::max(0.2 * s, 2.0);
  QPainterPath crate;
  crate.addRect(box(cx - 0.65 * s, cy - c, c, c));
  pen.fill(crate, rgba(0.70, 0.52, 0.34, 0.98));
  pen.fill(VectorPen::ellipse(box(cx + 0.5 * s, cy - 1.2 * c, 0.9 * c, 1.2 * c)), rgba(0.42, 0.28, 0.18, 0.98));
  if (tier >= 3) {
    const double px = cx + 0.7 * s, top = cy - h - 0.715 * h;
    pen.stroke(VectorPen::line({px, cy}, {px, top}), rgba(0.85, 0.75, 0.25, 0.98), lineOf(1.2));
    // The pennant keeps its size of 6 points before scaling, whatever the tile's radius. Only its
    // tip moves, between 1.8 and 4.2 below the top of the pole.
    pen.fill(VectorPen::polygon({{px, top}, {px + 6, top + 3 + 1.2 * std::sin(2.4 * ambientPhase)}, {px, top + 6}}),
             rgba(0.98, 0.82, 0.22, 0.98));
  }
}

void TactileTokens::drawSpringFountain(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                       bool isPlayerOwned, double waterRipplePhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = springAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  // Tier 2 at a radius of 60 gives a column of 0.22 * 60 = 13.2 and a basin of 0.26 * 60 = 15.6.
  const double aSize = r * (0.14 + 0.04 * tier), bSize = r * (0.2 + 0.03 * tier);
  const double basin = std::clamp(bSize, 9.0, 22.0), h = 0.56 * basin, column = std::clamp(aSize, 7.0, 20.0);
  const QPainterPath rim = VectorPen::ellipse(box(cx - 0.54 * basin, cy - 0.5 * h, 1.08 * basin, 1.08 * h));
  pen.fill(rim, rgba(0.78, 0.86, 0.92, 0.95));
  pen.stroke(rim, rgba(0.45, 0.56, 0.66, 0.90), lineOf(1));
  pen.fill(VectorPen::ellipse(box(cx - 0.42 * basin, cy - 0.4 * h, 0.84 * basin, 0.8 * h)), rgba(0.14, 0.80, 0.96, 0.92));
  // Two rings at tier 1, three from tier 2 on.
  const int rings = std::min(tier + 1, 3);
  for (int k = 0; k < rings; ++k) {
    // Each ring's age is the fractional part of v, so a ring starts over each time the phase
    // advances by 2 pi; the 0.37 step spreads the rings in time. Using floor keeps p in range for
    // a negative phase too: -0.25 becomes 0.75.
    const double v = 0.37 * k + waterRipplePhase / (2 * pi);
    const double p = v - std::floor(v);
    // For k = 1 and a phase of pi, p is 0.87: the ring is 0.976 basin wide with alpha 0.10. It
    // ends at 1.07 basin, just inside the rim, and has faded to nothing by then, so the jump back
    // to 0.35 is not seen.
    const double w = (0.35 + 0.72 * p) * basin, hh = 0.54 * w;
    pen.stroke(VectorPen::ellipse(box(cx - w / 2, cy - hh / 2, w, hh)),
               rgba(0.68, 0.97, 1.0, std::max(0.0, 0.78 * (1 - p))), lineOf(std::max(0.018 * r, 0.9)));
  }
  const double q = std::max(0.22 * basin, 2.4);
  QPainterPath col;
  col.addRect(box(cx - q / 2, cy - column, q, column));
  pen.fill(col, rgba(0.88, 0.94, 0.98, 0.98));
  if (tier >= 2) {
    const double d = 0.54 * basin;
    pen.fill(VectorPen::ellipse(box(cx - d / 2, cy - 0.62 * column - 0.22 * d, d, 0.44 * d)), rgba(0.82, 0.90, 0.96, 0.96));
  }
  const double g = std::max((0.75 + 0.14 * tier) * q, 2.2);
  // The jewel hangs low enough to overlap the top of the column, which hides the joint. Its bob is
  // 1.4 points either way, not a share of the tile's size.
  pen.fill(VectorPen::ellipse(box(cx - g, cy - column - 1.1 * g + 1.4 * std::sin(2 * waterRipplePhase), 2 * g, 2 * g)),
           isPlayerOwned ? rgba(0.35, 0.98, 1.0, 0.98) : rgba(0.98, 0.65, 0.42, 0.95));
}

void TactileTokens::drawPublicLandmark(VectorPen& pen, QPointF center, double r) {
  // Below a radius of 20, or for NaN, nothing is drawn.
  if (!(r >= 20)) return;
  const double cx = center.x(), cy = center.y();
  const double w = std::clamp(0.22 * r, 12.0, 24.0), h = std::clamp(0.18 * r, 10.0, 20.0);
  // y0 is the top of the plinth and y1 the top of the columns, where the pediment rests. At a
  // radius of 80, h is 14.4, so y0 lies 12 above the centre and y1 another 9.36 above that.
  const double y0 = cy - 0.15 * r, y1 = y0 - 0.65 * h;
  QPainterPath plinth;
  plinth.addRect(box(cx - 0.6 * w, y0, 1.2 * w, 0.35 * h));
  pen.fill(plinth, rgba(0.86, 0.74, 0.42, 0.95));
  const double colW = std::max(0.08 * w, 1.5);
  QPainterPath columns;
  // The offsets are left edges. The last column ends at 0.53 w, still under the pediment, which
  // reaches 0.55 w.
  for (int k = 0; k < 4; ++k) columns.addRect(box(cx - 0.45 * w + k * 0.3 * w, y1, colW, 0.65 * h));
  pen.fill(columns, rgba(0.96, 0.90, 0.70, 0.98));
  QPainterPath pediment;
  pediment.moveTo(cx - 0.55 * w, y1);
  // A quadratic curve rises only half as far as its control point, so the pediment peaks 0.3 h
  // above the columns.
  pediment.quadTo(cx, y1 - 0.6 * h, cx + 0.55 * w, y1);
  pediment.closeSubpath();
  pen.fill(pediment, rgba(1, 0.84, 0.20, 0.98));
  pen.stroke(VectorPen::ellipse(box(cx - 0.7 * w, y1 - 0.4 * h, 1.4 * w, 1.2 * h)), rgba(1, 0.88, 0.30, 0.55), lineOf(1.5));
}

namespace {

// Gives the symbol name that drawHomeBuilding looks up. A value outside the listed buildings gets
// the town hall's emblem.
QString emblemOf(HomeBaseImprovement building) {
  switch (building) {
    case HomeBaseImprovement::townHall: return QStringLiteral("building.columns.fill");
    case HomeBaseImprovement::healthDepartment: return QStringLiteral("cross.case.fill");
    case HomeBaseImprovement::civicChapter: return QStringLiteral("person.3.fill");
    case HomeBaseImprovement::scoutGuild: return QStringLiteral("binoculars.fill");
    case HomeBaseImprovement::transitHub: return QStringLiteral("tram.fill");
    case HomeBaseImprovement::synthWorkshop: return QStringLiteral("gearshape.2.fill");
  }
  return QStringLiteral("building.columns.fill");
}

}  // namespace

// A radius of 50 gives 23. The size stays at 18 below about 39 and at 28 above about 61.
double TactileTokens::homeBuildingSize(double r) { return std::clamp(0.46 * r, 18.0, 28.0); }

void TactileTokens::drawHomeBuilding(VectorPen& pen, QPointF anchor, double r, HomeBaseImprovement building,
                                     int tier) {
  const double d = homeBuildingSize(r);
  // Raised by half the diameter, so the foot of the plaque touches the anchor.
  const QPointF c(anchor.x(), anchor.y() - 0.5 * d);
  pen.save();
  pen.fill(VectorPen::ellipse(box(c.x() - 0.5 * d, anchor.y() - 0.16 * d + 1.2, d, 0.32 * d)), rgba(0.03, 0.04, 0.07, 0.5));
  const QPainterPath plaque = VectorPen::circle(c, 0.5 * d);
  pen.fill(plaque, rgba(0.10, 0.12, 0.19, 0.96));
  pen.stroke(plaque, rgba(1, 0.84, 0.28, 0.98), lineOf(std::max(0.06 * d, 1.2)));
  const QPainterPath emblem = symbolPainterPath(emblemOf(building));
  // Without an outline for the symbol, the plaque and the pips are still drawn.
  if (!emblem.isEmpty()) {
    // Symbols are drawn on a 24-unit square.
    const double side = 0.56 * d;
    QTransform place;
    // QTransform applies the later call to the points first, so the symbol is scaled and then
    // moved. For d = 25 the side is 14, and the symbol's middle (12, 12) lands 1.5 above the
    // plaque's centre, which leaves room for the pips.
    place.translate(c.x() - side / 2, c.y() - side / 2 - 0.06 * d);
    place.scale(side / 24, side / 24);
    pen.fill(place.map(emblem), rgba(1, 0.88, 0.45, 1));
  }
  // One pip per tier along the plaque's foot.
  const double pip = std::max(0.07 * d, 1.2), gap = 0.2 * d;
  for (int k = 0; k < tier; ++k) {
    // Centres the row: tier 3 gives steps of -1, 0 and 1 gaps, tier 2 gives -0.5 and 0.5. The 2.0
    // keeps the halving out of integer division, which would push an even row off centre.
    const double x = c.x() + (k - (tier - 1) / 2.0) * gap;
    pen.fill(VectorPen::circle({x, c.y() + 0.33 * d}, pip), rgba(0.96, 0.98, 1, 0.98));
  }
  pen.restore();
}

// ---- Units ------------------------------------------------------------------

void TactileTokens::drawVanguardToken(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                      bool isPlayerOwned, double ambientPhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = infantryAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  const double k = std::clamp(r / 34, 0.55, 1.35);
  const BoardColor owner = isPlayerOwned ? rgba(0.18, 0.88, 1.0, 0.96) : rgba(0.96, 0.30, 0.36, 0.96);
  drawInfantryBase(pen, a, r, tier, owner);
  // The spear is drawn before the shield, so the shield covers its lower part and the figure seems
  // to hold it.
  pen.stroke(VectorPen::line({cx - 1.5 * k, cy - 2 * k}, {cx + 2.5 * k, cy - 16 * k}), rgba(0.86, 0.92, 0.98, 0.98),
             lineOf(std::max(2.2 * k, 1.6), PenCap::round));
  // s and t are the point the shield is laid out around, left of the spear; w is its half width.
  // It spans from about 11.1 k down to 2.8 k above the anchor.
  const double s = cx - 0.8 * k, t = cy - 7.5 * k, w = 5.4 * k, h = 6.5 * k;
  const QPainterPath shield = VectorPen::polygon(
      {{s - w, t - 0.55 * h}, {s + w, t - 0.55 * h}, {s + 0.82 * w, t + 0.15 * h}, {s, t + 0.72 * h}, {s - 0.82 * w, t + 0.15 * h}});
  pen.fill(shield, rgba(0.22, 0.34, 0.48, 0.98));
  pen.stroke(shield, owner, lineOf(std::max(1.4 * k, 1.1)));
  if (tier >= 2) {
    // The chevron has to stay inside the shield: 2.484 k is 0.46 of the half width 5.4 k, and its
    // heights of 6.5 k and 9.6 k lie within the shield's span.
    pen.stroke(VectorPen::polygon({{s - 2.484 * k, cy - 6.5 * k}, {s, cy - 9.6 * k}, {s + 2.484 * k, cy - 6.5 * k}}, false),
               rgba(1.0, 0.84, 0.28, 0.98), lineOf(std::max(1.3 * k, 1.1)));
  }
  if (tier >= 3) {
    // Sits on the end point of the spear line, so the two must be moved together. Alpha swings
    // between 0.2 and 1.
    pen.fill(VectorPen::circle({cx + 2.5 * k, cy - 16 * k}, 1.8 * k), rgba(1.0, 0.86, 0.32, 0.6 + 0.4 * std::sin(3 * ambientPhase)));
  }
}

void TactileTokens::drawArcherToken(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                    bool isPlayerOwned, double ambientPhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = infantryAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  const double k = std::clamp(r / 34, 0.55, 1.35);
  const BoardColor owner = isPlayerOwned ? rgba(0.18, 0.88, 0.58, 0.96) : rgba(0.96, 0.34, 0.32, 0.96);
  drawInfantryBase(pen, a, r, tier, owner);
  // v is the upright axis that the bow, string and arrow are measured from. bx and by give the x
  // of the bow's two ends and the height of the arrow.
  const double v = cx - 0.5 * k, w = 6.2 * k, bx = v - 0.35 * w, by = cy - 8.2 * k;
  QPainterPath bow;
  bow.moveTo(bx, by - w);
  // The control point lies at v + 1.15 w, but the curve passes only halfway to it, so the bow's
  // belly is at v + 0.4 w.
  bow.quadTo(v + 1.15 * w, by, bx, by + w);
  pen.stroke(bow, rgba(0.84, 0.62, 0.28, 0.98), lineOf(std::max(2.2 * k, 1.7), PenCap::round));
  // The string's middle is pulled back to v - 0.62 w, the same point where the arrow starts;
  // change both together or the arrow leaves the string.
  pen.stroke(VectorPen::polygon({{bx, by - w}, {v - 0.62 * w, by}, {bx, by + w}}, false), rgba(0.92, 0.96, 1.0, 0.88),
             lineOf(std::max(0.95 * k, 0.8)));
  const double f = v + 1.18 * w;
  pen.stroke(VectorPen::line({v - 0.62 * w, by}, {f, by}), owner, lineOf(std::max(1.6 * k, 1.3)));
  pen.fill(VectorPen::polygon({{f + 2.4 * k, by}, {f - 1.6 * k, by - 2 * k}, {f - 1.6 * k, by + 2 * k}}), rgba(0.96, 0.98, 1.0, 0.98));
  if (tier >= 2) {
    // One dot at tier 2 and two at tier 3, the second 2.2 k further left.
    for (int j = 0; j < tier - 1; ++j) pen.fill(VectorPen::circle({cx - 5.2 * k - 2.2 * k * j, cy - 12 * k}, 1.3 * k), owner);
  }
  if (tier >= 3) {
    // The glow's centre is at f + 2.2 k, almost on the arrowhead's point at f + 2.4 k, and it is
    // drawn last to lie over it.
    pen.fill(VectorPen::ellipse(box(f + 0.6 * k, by - 1.6 * k, 3.2 * k, 3.2 * k)),
             rgba(0.45, 1.0, 0.78, 0.55 + 0.45 * std::sin(3.4 * ambientPhase)));
  }
}

void TactileTokens::drawMedicToken(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                   bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = infantryAnchor(o, i);
  PopIn pop(pen, a, structureScale);
  const BoardColor c = isPlayerOwned ? rgba(0.18, 0.86, 0.72, 0.98) : rgba(0.96, 0.42, 0.42, 0.98);
  const double s = std::clamp((0.17 + 0.015 * tier) * r, 9.5, 20.0), k = std::clamp(r / 34, 0.55, 1.35);
  const double p = 0.5 + 0.5 * std::sin(1.6 * beamPulsePhase);
  // Shadow and disc use the proportions of drawInfantryBase, with the medic's own rim colour. Keep
  // the two alike so that infantry tokens stand on equal bases.
  pen.fill(VectorPen::ellipse(box(a.x() - 0.56 * s, a.y() - 0.216 * s + 1.5, 1.12 * s, 0.54 * s)), rgba(0.03, 0.04, 0.07, 0.5));
  const QPainterPath base = VectorPen::ellipse(box(a.x() - 0.52 * s, a.y() - 0.2592 * s, 1.04 * s, 0.54 * s));
  pen.fill(base, rgba(0.12, 0.15, 0.22, 0.96));
  pen.stroke(base, c, lineOf(std::max(0.022 * r, 1.0)));
  const QPointF q(a.x(), a.y() - 8.4 * k);
  const double orb = 6.2 * k;
  // The halo swells from 1.25 to 1.5 times the orb and gets stronger as it grows. It is filled
  // before the orb, so only its outer part shows.
  pen.fill(VectorPen::circle(q, (1.25 + 0.25 * p) * orb), rgba(0.18, 0.88, 0.72, 0.18 + 0.16 * p));
  pen.fill(VectorPen::circle(q, orb), rgba(0.95, 0.99, 0.98, 0.98));
  pen.stroke(VectorPen::circle(q, orb), c, lineOf(std::max(1.6 * k, 1.2)));
  QPainterPath cross;
  cross.addRect(box(q.x() - 1.2 * k, q.y() - 3.7 * k, 2.4 * k, 7.4 * k));
  cross.addRect(box(q.x() - 3.7 * k, q.y() - 1.2 * k, 7.4 * k, 2.4 * k));
  pen.fill(cross, rgba(0.08, 0.68, 0.52, 0.98));
  if (tier >= 2) {
    const double ring = orb + 2.4 * k;
    for (int j = 0; j < tier; ++j) {
      // The beads make one turn per 2 pi of the phase, on an ellipse 0.65 as high as it is wide,
      // which makes the orbit look tilted.
      const double th = beamPulsePhase + j * pi;
      pen.fill(VectorPen::circle({q.x() + ring * std::cos(th), q.y() + 0.65 * ring * std::sin(th)}, 1.5 * k),
               rgba(0.35, 0.98, 0.82, 0.95));
    }
  }
}

void TactileTokens::drawSiphonOutpost(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                      bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = siphonAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  const double e = 0.5 + 0.5 * std::sin(beamPulsePhase);
  const double w = std::clamp(0.12 * r, 5.0, 14.0), s = std::clamp((0.2 + 0.05 * tier) * r, 10.0, 26.0);
  pen.fill(VectorPen::polygon({{cx - w / 2, cy}, {cx, cy - s}, {cx + w / 2, cy}}), rgba(0.16, 0.15, 0.22, 0.98));
  double orb = 0.35 * w;
  QPointF orbCenter(cx, cy - s - 0.8 * orb);
  // Keeps the orb visible on small tiles: below a radius of 59.5 its radius would drop under 2.5.
  // The lift of 2 is the same 0.8 of the radius as in the normal case.
  if (0.35 * w < 2.5) orb = 2.5, orbCenter = QPointF(cx, cy - s - 2);
  // The channels are kept apart from the alpha because the halo, orb and bands share one colour at
  // different strengths.
  const auto [cr, cg, cb] = isPlayerOwned ? std::array{1.0, 0.65, 0.15} : std::array{0.95, 0.25, 0.25};
  pen.fill(VectorPen::circle(orbCenter, (1.45 + 0.65 * e) * orb), rgba(cr, cg, cb, 0.22 + 0.22 * e));
  pen.fill(VectorPen::circle(orbCenter, orb), rgba(cr, cg, cb, 0.98));
  for (int k = 1; k <= tier; ++k) {
    // The bands narrow towards the top, 0.94 w, 0.76 w and 0.58 w, following the taper of the
    // spire, and the pulse varies them by 6% either way.
    const double rw = (1.12 - 0.18 * k) * w * (0.94 + 0.12 * e);
    // Tier bands cut the height into tier + 1 equal parts: at tier 2 and s = 20 they rest 6.67 and
    // 13.33 above the anchor. The cast avoids integer division, which would give 0 for each band.
    // Adding 1.15 k to the phase stops them bobbing in unison.
    const double y = cy - double(k) / (tier + 1) * s + 1.4 * std::sin(1.15 * k + beamPulsePhase);
    pen.stroke(VectorPen::ellipse(box(cx - rw / 2, y - 2, rw, 4)), rgba(cr, cg, cb, 0.72 + 0.26 * e), lineOf(1.25));
  }
}

void TactileTokens::drawBeamEmitter(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                    bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = beamAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  // Tier 1 at a radius of 60 gives h = 16.2 and w = 9, and from them a crystal size g of 4.32
  // below.
  const double h = std::clamp((0.22 + 0.05 * tier) * r, 12.0, 28.0), w = std::clamp((0.13 + 0.02 * tier) * r, 6.5, 16.0);
  const double e = 0.5 + 0.5 * std::sin(1.4 * beamPulsePhase);
  pen.fill(VectorPen::polygon({{cx - 0.62 * w, cy + 1.5}, {cx - 0.24 * w, cy - 0.68 * h}, {cx + 0.24 * w, cy - 0.68 * h}, {cx + 0.62 * w, cy + 1.5}}),
           rgba(0.11, 0.14, 0.22, 0.98));
  if (tier >= 2) {
    QPainterPath struts = VectorPen::line({cx - 0.75 * w, cy - 0.25 * h}, {cx - 0.32 * w, cy - 0.78 * h});
    struts.addPath(VectorPen::line({cx + 0.75 * w, cy - 0.25 * h}, {cx + 0.32 * w, cy - 0.78 * h}));
    pen.stroke(struts, rgba(0.35, 0.88, 1.0, 0.78), lineOf(1.3));
  }
  // g has a floor of 3.2 so that the crystal stays readable, and t is the height the crystal, its
  // halo and the ring are placed around.
  const double g = std::max((0.42 + 0.06 * tier) * w, 3.2), t = cy - h;
  const auto [cr, cg, cb] = isPlayerOwned ? std::array{0.18, 0.95, 1.0} : std::array{1.0, 0.30, 0.38};
  // The halo ranges from 1.55 g to 2.2 g and goes under the crystal.
  pen.fill(VectorPen::circle({cx, t}, (1.55 + 0.65 * e) * g), rgba(cr, cg, cb, 0.24 + 0.24 * e));
  pen.fill(VectorPen::polygon({{cx, t - 1.35 * g}, {cx + 0.85 * g, t}, {cx, t + 0.95 * g}, {cx - 0.85 * g, t}}), rgba(cr, cg, cb, 0.98));
  pen.fill(VectorPen::ellipse(box(cx - 0.28 * g, t - 0.45 * g, 0.56 * g, 0.56 * g)), rgba(1, 1, 1, 0.85));
  if (tier >= 3) {
    // The ring pulses in step with the halo and stays inside it, at 1.3 g to 1.55 g.
    const double rr = (1.3 + 0.25 * e) * g;
    pen.stroke(VectorPen::ellipse(box(cx - rr, t - 0.55 * rr, 2 * rr, 1.1 * rr)), rgba(0.72, 0.98, 1.0, 0.85), lineOf(1.25));
  }
}

void TactileTokens::drawArtilleryBattery(VectorPen& pen, const Ring& o, const Ring& i, double r, int tier,
                                         bool isPlayerOwned, double beamPulsePhase, double structureScale) {
  if (!hexagons(o, i)) return;
  const QPointF a = artilleryAnchor(o, i);
  const double cx = a.x(), cy = a.y();
  PopIn pop(pen, a, structureScale);
  const double len = std::clamp(r * (0.17 + 0.035 * tier), 9.0, 22.0), plat = std::clamp(r * (0.18 + 0.025 * tier), 9.0, 20.0);
  // Barrel thickness. The spacing of the barrels and the size of the muzzles are multiples of it,
  // so they grow together.
  const double u = std::max(0.24 * plat, 2.6);
  const QPainterPath platform = VectorPen::ellipse(box(cx - 0.55 * plat, cy - 0.234 * plat, 1.1 * plat, 0.52 * plat));
  pen.fill(platform, rgba(0.20, 0.23, 0.29, 0.98));
  pen.stroke(platform, rgba(0.52, 0.58, 0.66, 0.88), lineOf(1.1));
  std::vector<double> offsets;
  // One barrel per tier, set evenly about the middle. At tier 3 they stand 0.95 u apart, closer
  // than a barrel's dark outline is wide, so each one overlaps the barrel to its left.
  if (tier <= 1) offsets = {0};
  else if (tier == 2) offsets = {-0.72 * u, 0.72 * u};
  else offsets = {-0.95 * u, 0, 0.95 * u};
  const double yb = cy - 0.1144 * plat;
  for (double d : offsets) {
    // All barrels point the same way, 0.52 right for 0.88 up, about 59 degrees above the
    // horizontal.
    const QPointF breech(cx + d, yb), muzzle(cx + d + 0.52 * len, yb - 0.88 * len);
    // The dark, wider line goes first and the lighter one over it, which leaves a dark edge along
    // the barrel.
    pen.stroke(VectorPen::line(breech, muzzle), rgba(0.14, 0.16, 0.21, 0.98), lineOf(u + 1.2, PenCap::round));
    pen.stroke(VectorPen::line(breech, muzzle), rgba(0.42, 0.47, 0.55, 0.95), lineOf(std::max(0.65 * u, 1.4)));
    pen.fill(VectorPen::circle(muzzle, std::max(0.52 * u, 1.8)),
             isPlayerOwned ? rgba(1.0, 0.68, 0.20, 0.95) : rgba(1.0, 0.32, 0.34, 0.95));
  }
  if (tier >= 3) {
    // Drawn after the barrels so that the glow lies over their lower ends. Its radius varies by
    // about a tenth either way.
    pen.fill(VectorPen::circle({cx, cy - 0.0936 * plat}, (0.9 + 0.2 * (0.5 + 0.5 * std::sin(beamPulsePhase))) * std::max(0.18 * plat, 2.4)),
             rgba(1.0, 0.56, 0.16, 0.85));
  }
}

}  // namespace tilora::app
