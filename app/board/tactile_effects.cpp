// Effect painters of the board; see tactile_effects.hpp.
#include "app/board/tactile_effects.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/board/sprite_caches.hpp"

namespace tilora::app {
namespace {

using std::numbers::pi;

// Paints the board's tween effects by turning a progress value into geometry, stroke widths and
// alpha for one frame. The list painters resolve tiles to screen points through the caller's
// lookups, skip what does not resolve, and hand each survivor to a single-effect routine.
// Explosive beams, mortar shells and archer volleys finish in the same blast ring routine, so a
// change there shows in all of them. Nothing is remembered between frames here apart from the
// floater sprites held in a shared cache. Pen state is bracketed by a scope guard, so shadows and
// transforms end with the block that set them.
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
// Uses floor rather than truncation, so a negative phase still wraps into 0 to 1: -0.25 gives
// 0.75.
double fract(double v) { return v - std::floor(v); }
double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Quadratic Bezier from s to t. The curve does not touch the control point: at u = 0.5 it is a
// quarter s, half c and a quarter t, so an arc between level ends rises only half as high as c.
QPointF quadPoint(QPointF s, QPointF c, QPointF t, double u) {
  return s * ((1 - u) * (1 - u)) + c * (2 * (1 - u) * u) + t * (u * u);
}

PenStroke roundStroke(double width, bool roundJoin = false) {
  return PenStroke{width, PenCap::round, roundJoin ? PenJoin::round : PenJoin::miter, {}, 0};
}

// Ties save and restore to a scope, so the early returns and continues in the painters cannot
// leave the pen unbalanced. Copying is deleted because a second destructor would restore once too
// often.
class Saved {
 public:
  explicit Saved(VectorPen& pen) : pen_(pen) { pen_.save(); }
  ~Saved() { pen_.restore(); }
  Saved(const Saved&) = delete;
  Saved& operator=(const Saved&) = delete;

 private:
  VectorPen& pen_;
};

// Scales the tile's outline from 0.5 to 1.65 times its size with a fast start and slow finish,
// while alpha falls to zero. At t = 0.5 the scale is already about 1.51 and alpha about 0.61.
void drawHexShockwave(VectorPen& pen, const HexShockwaveTween& w, const HexPolygonLookup& resolve) {
  const auto poly = resolve(w.coordinate);
  if (!poly || poly->topOuter.size() != 6) return;
  const double t = w.progress();
  const double k = 0.5 + 1.15 * (1 - std::pow(1 - t, 3));
  const double a = 1 - std::pow(t, 1.35);
  // Written as a negated comparison so that a NaN alpha is rejected along with a faded one.
  if (!(a > 0.01)) return;
  std::vector<QPointF> ring;
  // Scaling the corners about the centre keeps the projected shape of the tile, which a plain
  // circle would lose.
  for (const QPointF& corner : poly->topOuter) ring.push_back(poly->center + (corner - poly->center) * k);
  const QPainterPath path = VectorPen::polygon(ring);
  const double r = poly->radiusPx;
  // A wide faint stroke lies under a narrow strong one to make a glow. The pixel floors take over
  // on small tiles: at radius 20 the wide stroke would be 2.8, so 4 is used.
  pen.stroke(path, hexColor(w.colorHex, 0.34 * a), PenStroke{std::max(0.14 * r, 4.0), PenCap::butt, PenJoin::round, {}, 0});
  pen.stroke(path, hexColor(w.colorHex, 0.92 * a), PenStroke{std::max(0.055 * r, 1.8), PenCap::butt, PenJoin::round, {}, 0});
}

// Draws the beam, the outlines of the tiles it crosses and, for an explosive ray, a blast at the
// target. Both ends must resolve or nothing is drawn.
void drawBeamRay(VectorPen& pen, const BeamRayTween& ray, const TopCenterLookup& resolveTop,
                 const HexPolygonLookup& resolvePoly) {
  const auto source = resolveTop(ray.source), target = resolveTop(ray.target);
  if (!source || !target) return;
  const QPointF s = *source, tp = *target;
  const double t = ray.progress();
  // Brightness climbs linearly to 1 at t = 0.16, then decays to 0 at t = 1. Both branches meet at
  // 1, so there is no jump.
  const double env = t < 0.16 ? t / 0.16 : 1 - std::pow((t - 0.16) / 0.84, 1.35);
  if (!(env > 0.01)) return;
  const bool x = ray.isExplosive;
  const double len = distance(s, tp);
  // Guards the division by len below. A ray with coinciding ends still gets its tile outlines and
  // blast.
  if (len > 2) {
    const double flicker = 1 + 0.16 * std::sin(10 * pi * t);
    // The head arrives at the target at t = 0.12, before peak brightness; at t = 0.06 it is
    // halfway.
    const double reach = std::min(t / 0.12, 1.0);
    const QPointF head = s + (tp - s) * reach;
    const BoardColor glow = hexColor(ray.colorHex, 0.42 * env), core = hexColor(ray.colorHex, 0.92 * env);
    const BoardColor hot = rgba(1, 0.98, 0.92, 0.98 * env);
    const QPainterPath beam = VectorPen::line(s, head);
    {
      // The inner scope drops the shadow before the core and hot strokes, so only the wide glow
      // casts it.
      Saved saved(pen);
      pen.setShadow(x ? 16 : 12, core);
      pen.stroke(beam, glow, roundStroke((x ? 14.5 : 10) * flicker));
    }
    pen.stroke(beam, core, roundStroke((x ? 6.4 : 4.4) * flicker));
    pen.stroke(beam, hot, roundStroke((x ? 2.6 : 2.0) * flicker));
    // One chevron per 36 pixels, held to 2 to 5: a beam of 100 gets 2, one of 200 gets 5.
    const int n = std::clamp(int(len / 36), 2, 5);
    const QPointF u = (tp - s) / len, w(-u.y(), u.x());
    const double b = x ? 6.5 : 5, c = x ? 5.2 : 3.8;
    QPainterPath chevrons;
    for (int i = 0; i < n; ++i) {
      // Chevrons sit 1/n apart and run 2.4 lengths of the beam over the tween, wrapping back to
      // the source. Those beyond the head are skipped so none flies ahead of the beam.
      const double along = fract(double(i) / n + 2.4 * t);
      if (along > reach) continue;
      const QPointF p = s + (tp - s) * along;
      chevrons.addPath(VectorPen::polygon({p - b * u + c * w, p, p - b * u - c * w}, false));
    }
    pen.stroke(chevrons, hot, roundStroke(1.4, true));
    const double m = (1 - 0.45 * t) * (x ? 7.5 : 5.5);
    pen.fill(VectorPen::circle(s, m), core);
    pen.fill(VectorPen::circle(s, 0.48 * m), hot);
    const double flare = (1 - 0.25 * t) * (x ? 15 : 10);
    pen.fill(VectorPen::circle(head, 0.65 * flare), core);
    pen.fill(VectorPen::circle(head, 0.36 * flare), hot);
  }
  // Fallback blast radius, kept when the target is not among the ray's tiles or its polygon does
  // not resolve.
  double blast = 38;
  for (const HexCoordinate& c : ray.rayCoords) {
    const auto poly = resolvePoly(c);
    if (!poly || poly->topOuter.empty()) continue;
    if (c == ray.target) blast = std::max(1.45 * poly->radiusPx, 32.0);
    pen.stroke(VectorPen::polygon(poly->topOuter), hexColor(ray.colorHex, 0.65 * env),
               PenStroke{std::max(0.05 * poly->radiusPx, 1.8), PenCap::butt, PenJoin::miter, {}, 0});
  }
  // The blast starts just before the head lands and has its own 0 to 1 clock: t = 0.55 gives q =
  // 0.5.
  if (x && t > 0.1) {
    const double q = (t - 0.1) / 0.9;
    if (q > 0.005) TactileEffects::drawBlastShockwave(pen, tp, blast, std::min(q, 1.0), ray.colorHex);
  }
}

// Moves a glowing dot along an arc, with a trail of six smaller ones. The caller filters out very
// short shots.
void drawOrb(VectorPen& pen, QPointF s, QPointF t, double progress, const std::string& colorHex) {
  const double d = distance(s, t);
  // Screen y grows downwards, so subtracting from the smaller y puts the control point above the
  // higher end.
  const QPointF c((s.x() + t.x()) / 2, std::min(s.y(), t.y()) - std::max(0.36 * d, 28.0));
  // Cubic ease in and out: progress 0.25 maps to 0.0625 and 0.75 to 0.9375, so the orb lingers at
  // both ends and rushes the middle.
  const double e = progress < 0.5 ? 4 * std::pow(progress, 3) : 1 - std::pow(2 - 2 * progress, 3) / 2;
  for (int j = 1; j <= 6; ++j) {
    // Trail dots lag by up to 0.2 of the curve. The floor at 0 holds them at the source until the
    // head has moved on.
    const QPointF p = quadPoint(s, c, t, std::max(e - 0.2 * j / 6, 0.0));
    pen.fill(VectorPen::circle(p, std::max((1 - 0.72 * j / 6) * 5.4, 1.6)),
             hexColor(colorHex, std::max((1 - j / 6.0) * 0.65, 0.08)));
  }
  const QPointF head = quadPoint(s, c, t, e);
  {
    Saved saved(pen);
    pen.setShadow(8, hexColor(colorHex, 0.98));
    pen.fill(VectorPen::circle(head, 6.2), hexColor(colorHex, 0.98));
  }
  pen.fill(VectorPen::circle(head, 3), rgba(1, 1, 1, 0.98));
}

double angleOf(QPointF v) { return std::atan2(v.y(), v.x()); }

}  // namespace

void TactileEffects::drawHexShockwaves(VectorPen& pen, const std::vector<HexShockwaveTween>& shockwaves,
                                       const HexPolygonLookup& resolveHexPolygon) {
  if (shockwaves.empty()) return;
  Saved saved(pen);
  for (const auto& w : shockwaves) drawHexShockwave(pen, w, resolveHexPolygon);
}

void TactileEffects::drawBeamRays(VectorPen& pen, const std::vector<BeamRayTween>& beamRays,
                                  const TopCenterLookup& resolveTopCenter,
                                  const HexPolygonLookup& resolveHexPolygon) {
  if (beamRays.empty()) return;
  Saved saved(pen);
  for (const auto& ray : beamRays) drawBeamRay(pen, ray, resolveTopCenter, resolveHexPolygon);
}

void TactileEffects::drawBlastShockwaves(VectorPen& pen, const std::vector<BlastShockwaveTween>& shockwaves,
                                         const HexPolygonLookup& resolveHexPolygon) {
  if (shockwaves.empty()) return;
  Saved saved(pen);
  for (const auto& w : shockwaves) {
    const auto poly = resolveHexPolygon(w.coordinate);
    if (!poly) continue;
    drawBlastShockwave(pen, poly->center, std::max(poly->radiusPx * w.maxRadiusMultiplier, 26.0), w.progress(),
                       w.colorHex);
  }
}

// Takes a raw centre and radius so that other effects can end in it. Progress is clamped here, and
// a tiny or NaN progress or radius draws nothing.
void TactileEffects::drawBlastShockwave(VectorPen& pen, QPointF at, double maxRadius, double progress,
                                        const std::string& colorHex) {
  const double p = clamp01(progress), big = maxRadius;
  if (!(p > 0.005) || !(big > 2)) return;
  const double a = 1 - std::pow(p, 1.45);
  if (!(a > 0.01)) return;
  Saved saved(pen);
  // The ring opens at 22% of the full radius and eases out to 100%: at p = 0.5 it already stands
  // at about 90%.
  const double rho = big * (0.22 + 0.78 * (1 - std::pow(1 - p, 3)));
  const QPainterPath ring = VectorPen::circle(at, rho);
  pen.fill(ring, hexColor(colorHex, 0.16 * a));
  pen.stroke(ring, hexColor(colorHex, 0.28 * a), solidStroke(std::max(0.16 * big, 4.5) * (1 - 0.45 * p)));
  pen.stroke(ring, hexColor(colorHex, 0.94 * a), solidStroke(std::max(0.055 * big, 1.8) * (1 - 0.35 * p)));
  const BoardColor hot = rgba(1, 0.96, 0.84, 0.9 * a);
  if (p < 0.78) pen.stroke(VectorPen::circle(at, 0.66 * rho), hot, solidStroke(std::max(0.032 * big, 1.2)));
  // Eight spokes 45 degrees apart, turned by 0.2 radians so none lies on a screen axis. They run
  // from inside the ring to just past it and grow with it.
  for (int k = 0; k < 8; ++k) {
    const double ang = 0.2 + k * pi / 4;
    const QPointF dir(std::cos(ang), std::sin(ang));
    pen.stroke(VectorPen::line(at + dir * (0.58 * rho), at + dir * (1.12 * rho)), hot, roundStroke(1.5));
  }
}

void TactileEffects::drawParabolicProjectiles(VectorPen& pen, const std::vector<ParabolicProjectileTween>& projectiles,
                                              const TopCenterLookup& resolveTopCenter) {
  if (projectiles.empty()) return;
  Saved saved(pen);
  for (const auto& shot : projectiles) {
    const auto s = resolveTopCenter(shot.source), t = resolveTopCenter(shot.target);
    // Ends closer than 6 pixels give no useful arc or direction. The orb relies on this test,
    // while the other two arcs repeat it for direct callers.
    if (!s || !t || !(distance(*s, *t) > 6)) continue;
    const double p = shot.progress();
    switch (shot.kind) {
      case ProjectileKind::archerVolley: drawArcherVolleyArc(pen, *s, *t, p, shot.colorHex); break;
      case ProjectileKind::mortar: drawMortarArc(pen, *s, *t, p, std::nullopt, shot.colorHex); break;
      default: drawOrb(pen, *s, *t, p, shot.colorHex); break;
    }
  }
}

// Splits progress into flight up to 0.78 and impact after it, so shell and blast never show
// together. A given arcHeight is used as it is; otherwise the height follows distance, so 200
// pixels gives 128.
void TactileEffects::drawMortarArc(VectorPen& pen, QPointF from, QPointF to, double progress,
                                   std::optional<double> arcHeight, const std::string& colorHex) {
  const double d = distance(from, to);
  if (!(d > 6)) return;
  const double p = clamp01(progress);
  const double h = arcHeight.value_or(std::clamp(0.64 * d, 64.0, 190.0));
  const double f = p / 0.78;
  const double impact = p > 0.78 ? std::min((p - 0.78) / 0.22, 1.0) : 0;
  const QPointF c((from.x() + to.x()) / 2, std::min(from.y(), to.y()) - h);
  Saved saved(pen);
  if (f < 1) {
    // Height proxy, 0 at both ends and 1 at mid-flight. It shrinks and lightens the ground shadow,
    // which slides along the straight line while the shell follows the arc.
    const double g = 4 * f * (1 - f);
    const QPointF ground = from + (to - from) * f;
    const double hw = 7.2 - 2.6 * g, hh = 0.52 * hw;
    pen.fill(VectorPen::ellipse(QRectF(ground.x() - hw, ground.y() - hh, 2 * hw, 2 * hh)), rgba(0.02, 0.03, 0.06, 0.48 - 0.22 * g));
    for (int i = 1; i <= 10; ++i) {
      const double n = i / 10.0;
      const QPointF puff = quadPoint(from, c, to, std::max(f - 0.26 * n, 0.0));
      // The four puffs nearest the shell take the shot's colour; the six older ones turn to grey
      // smoke.
      const BoardColor col = i <= 4 ? hexColor(colorHex, (1 - n) * 0.78) : rgba(0.24, 0.24, 0.28, (1 - n) * 0.45);
      pen.fill(VectorPen::circle(puff, std::max((1 - 0.65 * n) * 6.2, 1.8)), col);
    }
    const QPointF shell = quadPoint(from, c, to, f);
    // Derivative of the Bezier at f, the direction of travel. Change it together with the curve,
    // or the shell will point off its path.
    const QPointF dir = (c - from) * (2 * (1 - f)) + (to - c) * (2 * f);
    // From here the origin is the shell and +x points along its flight, which is why the shapes
    // below use small fixed coordinates.
    Saved local(pen);
    pen.translate(shell.x(), shell.y());
    pen.rotate(angleOf(dir));
    pen.setShadow(12, hexColor(colorHex, 0.98));
    pen.fill(VectorPen::ellipse(QRectF(-7.5, -5.2, 15, 10.4)), hexColor(colorHex, 0.98));
    pen.fill(VectorPen::polygon({{6.8, 0}, {1, -4}, {-5.2, -3.2}, {-5.2, 3.2}, {1, 4}}), rgba(0.17, 0.18, 0.22, 0.98));
    pen.fill(VectorPen::ellipse(QRectF(1.2, -2.4, 5, 4.8)), rgba(1, 0.92, 0.56, 0.98));
  }
  if (impact > 0.005) drawBlastShockwave(pen, to, std::clamp(0.24 * d, 30.0, 58.0), impact, colorHex);
}

// Same two-phase scheme as the mortar with a flatter arc, a later landing at 0.82 and a smaller
// blast. A shot of 200 pixels puts the control point 72 above the higher end.
void TactileEffects::drawArcherVolleyArc(VectorPen& pen, QPointF from, QPointF to, double progress,
                                         const std::string& colorHex) {
  const double d = distance(from, to);
  if (!(d > 6)) return;
  const double p = clamp01(progress);
  const double h = std::clamp(0.36 * d, 34.0, 110.0);
  const QPointF c((from.x() + to.x()) / 2, std::min(from.y(), to.y()) - h);
  const double f = p / 0.82;
  const double impact = p > 0.82 ? std::min((p - 0.82) / 0.18, 1.0) : 0;
  Saved saved(pen);
  if (f < 1) {
    for (int j = 1; j <= 6; ++j) {
      const QPointF dot = quadPoint(from, c, to, std::max(f - 0.22 * j / 6, 0.0));
      pen.fill(VectorPen::circle(dot, std::max((1 - 0.72 * j / 6) * 3.6, 1.2)), hexColor(colorHex, (1 - j / 6.0) * 0.72));
    }
    const QPointF arrow = quadPoint(from, c, to, f);
    const QPointF dir = (c - from) * (2 * (1 - f)) + (to - c) * (2 * f);
    Saved local(pen);
    pen.translate(arrow.x(), arrow.y());
    pen.rotate(angleOf(dir));
    pen.setShadow(8, hexColor(colorHex, 0.98));
    pen.stroke(VectorPen::line({8.5, 0}, {-7.5, 0}), rgba(0.95, 1, 0.98, 0.98), roundStroke(2.2));
    pen.fill(VectorPen::polygon({{9.5, 0}, {3.5, -3.2}, {3.5, 3.2}}), hexColor(colorHex, 0.98));
  }
  if (impact > 0.005) drawBlastShockwave(pen, to, std::clamp(0.18 * d, 22.0, 42.0), impact, colorHex);
}

// An unowned siphon drains nothing. Neighbours that are absent, empty, unowned, its own or allied
// are passed over. Without a combat unit the limit is 1, and a tier of 5 still counts as 3.
std::vector<HexCoordinate> TactileEffects::siphonDrainTargets(const HexTile& siphon, const TileLookup& allTiles,
                                                              const AlliancePredicate& isAllied) {
  std::vector<HexCoordinate> out;
  const auto owner = siphon.ownership.ownerID();
  if (!owner) return out;
  const std::int64_t count = std::clamp<std::int64_t>(siphon.combatUnit ? siphon.combatUnit->tier : 1, 1, 3);
  std::vector<const HexTile*> candidates;
  for (const HexCoordinate& n : siphon.coordinate().neighbors()) {
    const HexTile* tile = allTiles(n);
    if (!tile || tile->lr <= 0) continue;
    const auto other = tile->ownership.ownerID();
    if (!other || *other == *owner || isAllied(*owner, *other)) continue;
    candidates.push_back(tile);
  }
  // A stable sort keeps neighbour order among equals, so the picks do not swap between frames.
  // With lr 5, 9, 5 and a limit of 2, the 9 and the first 5 win.
  std::stable_sort(candidates.begin(), candidates.end(), [](const HexTile* a, const HexTile* b) { return a->lr > b->lr; });
  for (std::size_t i = 0; i < candidates.size() && std::int64_t(i) < count; ++i) out.push_back(candidates[i]->coordinate());
  return out;
}

void TactileEffects::drawSiphonDrainBeams(VectorPen& pen, const QRectF& bounds, const std::vector<HexTile>& siphonTiles,
                                          const TileLookup& allTiles, const std::string& localPlayerID,
                                          const AlliancePredicate& isAllied, const TopCenterLookup& resolveTopCenter,
                                          double beamPulsePhase) {
  if (siphonTiles.empty()) return;
  Saved saved(pen);
  // The margin keeps beams whose siphon lies just off screen. Only the siphon end is tested.
  const QRectF visible = bounds.adjusted(-140, -140, 140, 140);
  const double u = std::sin(beamPulsePhase) * 0.5 + 0.5;
  // Two beads half a cycle apart, so one is under way while the other wraps: a phase of pi puts
  // them at 0.5 and 0.
  const double b1 = fract(beamPulsePhase / (2 * pi)), b2 = fract(b1 + 0.5);
  const double dashPhase = -6 * beamPulsePhase;
  for (const HexTile& siphon : siphonTiles) {
    const auto owner = siphon.ownership.ownerID();
    if (!owner) continue;
    const auto s = resolveTopCenter(siphon.coordinate());
    if (!s || !visible.contains(*s)) continue;
    const auto [r, g, b] = *owner == localPlayerID ? std::array{1.0, 0.65, 0.14} : std::array{0.96, 0.24, 0.3};
    for (const HexCoordinate& c : siphonDrainTargets(siphon, allTiles, isAllied)) {
      const auto t = resolveTopCenter(c);
      if (!t || !(distance(*s, *t) > 10)) continue;
      const QPointF ctrl((s->x() + t->x()) / 2, std::min(s->y(), t->y()) - std::max(0.24 * distance(*s, *t), 18.0));
      QPainterPath curve;
      // The path starts at the drained tile and ends at the siphon. The beads use the same point
      // order, so they travel towards the siphon.
      curve.moveTo(*t);
      curve.quadTo(ctrl, *s);
      pen.stroke(curve, rgba(r, g, b, 0.2 + 0.2 * u), roundStroke(4.5));
      pen.stroke(curve, rgba(r, g, b, 0.65 + 0.3 * u), PenStroke{1.8, PenCap::butt, PenJoin::miter, {4, 4}, dashPhase});
      for (double bead : {b1, b2}) pen.fill(VectorPen::circle(quadPoint(*t, ctrl, *s, bead), 2.4), rgba(1, 0.92, 0.55, 0.95));
    }
  }
}

// Fully opaque until 0.35, then fades to 0 at t = 1; at 0.675 it is about 0.62.
double TactileEffects::floaterOpacity(double t) { return t < 0.35 ? 1 : 1 - std::pow((t - 0.35) / 0.65, 1.4); }

// Pops from 0.85 to 1.06 by t = 0.18, then settles to 1 by 0.32. The pieces agree at both joins,
// so the label does not jump.
double TactileEffects::floaterScale(double t) {
  if (t < 0.18) return 0.85 + 0.21 * t / 0.18;
  if (t < 0.32) return 1.06 - 0.06 * (t - 0.18) / 0.14;
  return 1;
}

void TactileEffects::drawWorldSpaceFloaters(VectorPen& pen, const std::vector<WorldSpaceFloaterTween>& floaters,
                                            const TopCenterLookup& resolveTopCenter) {
  if (floaters.empty()) return;
  Saved saved(pen);
  for (const auto& f : floaters) {
    const auto a = resolveTopCenter(f.coordinate);
    if (!a) continue;
    // Keyed by text and colour, so floaters with the same label and colour share a cache entry. A
    // missing sprite skips just that floater.
    const auto sprite = BoardSpriteCaches::floaters().sprite(FloaterCacheKey{f.text, f.colorHex});
    if (!sprite) continue;
    const double t = f.progress();
    const double opacity = floaterOpacity(t);
    if (!(opacity > 0.01)) continue;
    const double k = floaterScale(t);
    const double w = sprite->pointSize.width() * k, h = sprite->pointSize.height() * k;
    // Starts 18 pixels above the tile centre and climbs 44 more, quickly at first: about 34 by t =
    // 0.5. The seed adds a constant lift.
    const double cy = a->y() - 18 - (44 * (1 - std::pow(1 - t, 2.2)) + f.verticalOffsetSeed);
    pen.sprite(sprite->cgImage, QRectF(a->x() - w / 2, cy - h / 2, w, h), opacity);
  }
}

}  // namespace tilora::app
