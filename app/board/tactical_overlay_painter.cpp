// The tactical overlays: drag and attack arrows, the ranged-targeting
// previews with their pills, the walk's breadcrumb trail and the walker's
// avatar. Every world read is non-storing: a tile the world does not hold
// is read as the wild tile it would be.
#include "app/board/tactical_overlay_painter.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/board/board_figures.hpp"
#include "app/board/board_sprite_caches.hpp"


namespace tilora::app::HexBoardRenderer {
namespace {

// Appends the tactical graphics of one frame to its display list, taking tile positions from the
// frame's projected tiles or its coordinate projection and skipping shapes whose points cannot be
// found. All curved arrows go through one routine, styled by a struct that callers fill by
// position, so its field order matters. A drag in progress takes precedence over the arc to the
// selected tile. Ranged previews combine range marks and aim lines with cached pills, which appear
// only for shots listed in the scene's offers. The breadcrumb trail and the avatar both follow the
// active stride and are lifted by tile height to stand on the tile tops.
struct ArrowStyle {
  BoardColor color{};
  double arc = 0;
  double arcMinimum = 0;
  double width = 0;
  bool dashed = false;
  double headLength = 0;
  double headHalfWidth = 0;
};

double distance(HexPoint2D a, HexPoint2D b) { return std::hypot(b.x - a.x, b.y - a.y); }

bool relationIs(std::optional<DiplomaticRelation> r, DiplomaticRelation v) { return r && *r == v; }

// Draws shadow, curve and head in that order, so the head covers the end of the stroke. Both ends
// are pulled in from the given points to leave the tile centres free.
void drawArcArrow(BoardDisplayList& list, HexPoint2D s, HexPoint2D e, const ArrowStyle& style) {
  const double d = distance(s, e);
  // Written as a negation so that a NaN distance is rejected too; it also keeps the division below
  // away from zero.
  if (!(d > 12)) return;
  const HexPoint2D u{(e.x - s.x) / d, (e.y - s.y) / d};
  // The pull grows with the length up to a cap: a distance of 50 gives 9 and 11, while 100 gives
  // the caps 14 and 16.
  const double pullStart = std::min(0.18 * d, 14.0), pullEnd = std::min(0.22 * d, 16.0);
  const HexPoint2D start{s.x + pullStart * u.x, s.y + pullStart * u.y};
  const HexPoint2D end{e.x - pullEnd * u.x, e.y - pullEnd * u.y};
  // Screen y grows downwards, so subtracting lifts the control point above the higher end. For
  // level ends with arc 0.32, minimum 24 and distance 100 it sits 32 above them, and the curve
  // itself peaks at half that, 16.
  const HexPoint2D control{(start.x + end.x) / 2, std::min(start.y, end.y) - std::max(style.arc * d, style.arcMinimum)};
  BoardPath curve;
  curve.moveTo(start);
  curve.quadTo(control, end);
  ScopedBoardSave save(list);
  StrokeStyle stroke{style.color, style.width, {}, 0, LineCap::round};
  if (style.dashed) stroke.dashes = {5.5, 4};
  // The drop shadow is an under-stroke, offset and widened.
  BoardPath shadow;
  // The shadow is copied from the curve's points, so it must be built before the curve is moved
  // into the list.
  for (const BoardSubpathView sub : curve.subpaths()) {
    shadow.moveTo({sub.points.front().x, sub.points.front().y + 2});
    for (std::size_t i = 1; i < sub.points.size(); ++i) shadow.lineTo({sub.points[i].x, sub.points[i].y + 2});
  }
  StrokeStyle shadowStroke = stroke;
  // The shadow fades with the arrow: at an arrow alpha of 0.98 it gets about 0.24.
  shadowStroke.color = {0, 0, 0, 0.55 * 0.45 * style.color.alpha};
  shadowStroke.width = style.width + 3;
  list.stroke(std::move(shadow), shadowStroke);
  list.stroke(std::move(curve), stroke);
  // A quadratic curve arrives along the line from its control point to its end, so this direction
  // aligns the head with the stroke.
  HexPoint2D v{end.x - control.x, end.y - control.y};
  // The lower limit avoids dividing by zero if control and end coincide.
  const double vl = std::max(std::hypot(v.x, v.y), 0.00001);
  v = {v.x / vl, v.y / vl};
  // The tip reaches 2 past the curve's end; the base lies headLength behind the tip, with one
  // corner on each side of the axis.
  const HexPoint2D tip{end.x + 2 * v.x, end.y + 2 * v.y};
  const HexPoint2D base{tip.x - style.headLength * v.x, tip.y - style.headLength * v.y};
  const HexPoint2D side{-v.y * style.headHalfWidth, v.x * style.headHalfWidth};
  list.fillPolygon({tip, {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}}, style.color);
}

// The drag arrow's colour (alpha 0.98) or the attack-source arrow's.
BoardColor arrowColor(const PreparedHexRenderEntry& target, bool attackArrow) {
  // Ownership decides first and the relation matters only for a rival.
  if (target.isPlayerOwned) return {0.16, 0.90, 0.56, 0.98};
  if (target.isRivalOwned) {
    const auto r = target.diplomaticRelation;
    if (relationIs(r, DiplomaticRelation::hostile)) return attackArrow ? BoardColor{1.0, 0.28, 0.36, 0.94} : BoardColor{1.0, 0.26, 0.34, 0.98};
    if (relationIs(r, DiplomaticRelation::pact) || relationIs(r, DiplomaticRelation::tradePartner)) {
      return {0.18, 0.80, 0.72, attackArrow ? 0.94 : 0.98};
    }
    if (relationIs(r, DiplomaticRelation::coalitionAlly)) return {0.28, 0.82, 0.94, attackArrow ? 0.94 : 0.98};
    // A rival that is neutral or has no recorded relation ends here, in amber.
    return attackArrow ? BoardColor{1.0, 0.72, 0.12, 0.94} : BoardColor{1.0, 0.72, 0.10, 0.98};
  }
  return {0.14, 0.88, 1.0, attackArrow ? 0.90 : 0.98};
}

// Centres the whole image on the point and does not use the sprite's own vertical anchor.
void drawSpriteCentred(BoardDisplayList& list, const BadgeSprite& sprite, HexPoint2D center, double scale,
                       double alpha) {
  const double w = sprite.pointSize.width() * scale, h = sprite.pointSize.height() * scale;
  ScopedBoardSave save(list, alpha);
  list.drawSprite(sprite, {center.x - w / 2, center.y - h / 2, w, h});
}

// Returns true whenever a liftable drag source is in the frame, even if only the cancel hint
// applies or its pill has no image, so that the caller does not draw the selection arc as well.
bool drawDragArrow(const BoardFrameContext& frame) {
  const BoardSceneState& scene = frame.scene;
  if (!scene.activeDragSourceHex) return false;
  const auto sourceIt = frame.byCoord.find(*scene.activeDragSourceHex);
  if (sourceIt == frame.byCoord.end() || !scene.canLiftDragSource) return false;
  const ProjectedTile& source = *sourceIt->second;
  const HexPoint2D from = source.topCenter();
  const HexCoordinate s = *scene.activeDragSourceHex;
  if (const auto t = scene.activeDragTargetHex; t && *t != s) {
    if (const auto targetIt = frame.byCoord.find(*t); targetIt != frame.byCoord.end()) {
      // The arrow snaps to a tile only if it is a neighbour or a ranged target of the source. Any
      // other tile falls through to the loose arrow that follows the pointer.
      if (s.distance(*t) == 1 || scene.dragSourceRangedTargets.contains(*t)) {
        drawArcArrow(frame.list, from, targetIt->second->topCenter(),
                     {arrowColor(*targetIt->second->entry, false), 0.32, 24, 3.2, false, 9.92, 7.04});
        return true;
      }
    }
  }
  const HexPoint2D p = scene.activeDragCurrentPoint;
  const std::vector<HexPoint2D> outline = source.topOuter();
  // Releasing near the start counts as cancelling: inside the source's top face, within 4 of its
  // edge, or within 18 of its centre, which still gives small tiles a usable area. A point of
  // exactly (0, 0) counts as cancelling too.
  const bool cancel = (p.x == 0 && p.y == 0) || HexPolygon2D::contains(p, outline) ||
                      HexPolygon2D::distanceToBoundary(p, outline) <= 4 || distance(p, from) <= 18;
  if (!cancel) {
    drawArcArrow(frame.list, from, p, {{0.68, 0.76, 0.84, 0.48}, 0.24, 18, 2.3, true, 7.5, 5.2});
    return true;
  }
  const auto pill = TacticalOverlayPillCache::shared().sprite({"✕ Cancel", TacticalPillTint::cyan, false});
  if (pill) {
    // The hint shrinks with the tile but stays legible: radius 30 gives about 0.71, radius 21 is
    // held at 0.62, and from 42 upwards it is full size.
    const double k = std::clamp(source.radiusPx / 42, 0.62, 1.0);
    drawSpriteCentred(frame.list, *pill, {from.x, from.y - std::max(0.44 * source.radiusPx, 18.0)}, k, 0.65);
  }
  return true;
}

std::string damageText(std::string_view prefix, std::int64_t damage) {
  return std::string(prefix) + "-" + std::to_string(damage) + " LR";
}

// The pill floats above the target by 0.58 of the tile radius, at least 20. If the target is not
// among the projected tiles, the source's radius r0 stands in.
void drawRangedPill(const BoardFrameContext& frame, HexCoordinate target, HexPoint2D p, double r0,
                    const std::string& text, bool isCapture, RangedAttackKind kind) {
  const auto it = frame.byCoord.find(target);
  const double rT = it != frame.byCoord.end() ? it->second->radiusPx : r0;
  const HexPoint2D center{p.x, p.y - std::max(0.58 * rT, 20.0)};
  const BoardRect& b = frame.bounds;
  // Pills well outside the view are dropped before the cache is asked, so they neither cause
  // rasterising nor push out visible entries.
  if (p.x < b.minX() - 60 || p.x > b.maxX() + 60 || center.y < b.minY() - 40 || center.y > b.maxY() + 40) return;
  const auto sprite = RangedPreviewPillCache::shared().sprite({text, isCapture, kind});
  if (sprite) drawSpriteCentred(frame.list, *sprite, center, 1, 1);
}

}  // namespace

// Builds the icon plus either the capture word or the damage: a mortar shot for 7 reads "☄️ -7
// LR", and a capturing archer volley reads "🏹 Clear". The damage is returned even when the text
// leaves it out.
RangedPreviewPill rangedPreviewPill(RangedAttackKind kind, const BoardShotPreview& shot) {
  std::string_view icon;
  std::string_view captureWord = "Capture";
  switch (kind) {
    case RangedAttackKind::archerVolley:
      icon = "🏹 ";
      captureWord = "Clear";
      break;
    case RangedAttackKind::directionalBeam: icon = "⚡️ "; break;
    case RangedAttackKind::directionalBeamExplode: icon = "💥 "; break;
    case RangedAttackKind::mortar: icon = "☄️ "; break;
  }
  return {shot.capture ? std::string(icon) + std::string(captureWord) : damageText(icon, shot.damage), shot.capture,
          shot.damage};
}

void drawParabolicTacticalArrows(const BoardFrameContext& frame) {
  if (drawDragArrow(frame)) return;
  const BoardSceneState& scene = frame.scene;
  // The arc is the core's: drawn from the source of the move it takes onto
  // the selected tile.
  if (scene.isPlacingHomeBase || !scene.selectedCoordinate || !scene.offers || !scene.offers->arcSource) return;
  // Both ends must be projected tiles of this frame; an arc with one end missing is not drawn.
  const auto targetIt = frame.byCoord.find(*scene.selectedCoordinate);
  if (targetIt == frame.byCoord.end()) return;
  const auto sourceIt = frame.byCoord.find(*scene.offers->arcSource);
  if (sourceIt == frame.byCoord.end()) return;
  drawArcArrow(frame.list, sourceIt->second->topCenter(), targetIt->second->topCenter(),
               {arrowColor(*targetIt->second->entry, true), 0.30, 22, 2.6, false, 8.06, 5.72});
}

void drawRangedTargetingOverlay(const BoardFrameContext& frame, const RangedTargetingSession& session) {
  if (!frame.scene.engine) return;
  BoardDisplayList& list = frame.list;
  const std::optional<HexPoint2D> source = frame.tryResolveTopCenter(session.source);
  if (!source) return;
  const HexPoint2D p0 = *source;
  const HexTile sourceTile = frame.tileOrWild(session.source);
  const double phi = frame.animation.ambientPhase();
  // Swings between 0.30 and 1.0, so pulsing strokes dim but never vanish.
  const double pulse = 0.65 + 0.35 * std::sin(4.2 * phi);
  // Used as a dash offset, this makes the dashes travel as the phase advances.
  const double delta = -18 * phi;
  const auto sourceIt = frame.byCoord.find(session.source);
  const double r0 = sourceIt != frame.byCoord.end() ? sourceIt->second->radiusPx : 34;
  // A combat unit on the source sets the tier; the structure's tier counts only without one.
  const std::int64_t tier = sourceTile.combatUnit ? sourceTile.combatUnit->tier : sourceTile.structureTier;
  double spacing = 0;
  int resolved = 0;
  for (const HexCoordinate& n : session.source.neighbors()) {
    if (const auto p = frame.tryResolveTopCenter(n)) {
      spacing += distance(p0, *p);
      ++resolved;
    }
  }
  // The mean distance to the neighbours that can be projected is the length of one hex step on
  // screen, so the range circles follow zoom and tilt. With no neighbour to measure, 1.73
  // approximates the square root of 3, the centre distance of regular hexes per unit of radius: r0
  // of 34 gives about 58.8.
  spacing = resolved > 0 ? spacing / resolved : 1.73 * r0;
  // The figures are the rules' own resolution of each shot; a shot they
  // would not take gets no pill.
  auto pill = [&](HexCoordinate target, HexPoint2D p) {
    // Without offers there are no figures to show, so lines and rings may appear without pills.
    if (!frame.scene.offers) return;
    const auto shot = frame.scene.offers->shots.find(target);
    if (shot == frame.scene.offers->shots.end()) return;
    const RangedPreviewPill preview = rangedPreviewPill(session.kind, shot->second);
    drawRangedPill(frame, target, p, r0, preview.text, preview.isCapture, session.kind);
  };

  switch (session.kind) {
    case RangedAttackKind::archerVolley: {
      {
        ScopedBoardSave save(list);
        BoardPath ring;
        // The extra 0.45 puts the circle almost midway between two rings of hexes, beyond the
        // centres of the last ring: a spacing of 60 at tier 1 gives a radius of 147.
        ring.addCircle(p0, (tier < 3 ? 2.45 : 3.45) * spacing);
        list.stroke(std::move(ring), StrokeStyle{{0.18, 0.90, 0.58, 0.7 * pulse}, 2, {8, 5}, 0.7 * delta});
      }
      for (const HexCoordinate& target : session.validTargets) {
        const auto resolvedTarget = frame.tryResolveTopCenter(target);
        if (!resolvedTarget) continue;
        const HexPoint2D p = *resolvedTarget;
        drawArcArrow(list, p0, p, {{0.18, 0.90, 0.58, 0.82 * pulse}, 0.34, 28, 2.0, true, 7.5, 5.2});
        pill(target, p);
      }
      break;
    }
    case RangedAttackKind::directionalBeam:
    case RangedAttackKind::directionalBeamExplode: {
      const bool explode = session.kind == RangedAttackKind::directionalBeamExplode;
      // Tiers up to 1 reach 2 cells, tier 2 reaches 3 and higher tiers reach 4.
      const std::int64_t range = tier < 2 ? 2 : tier == 2 ? 3 : 4;
      const double cr = explode ? 0.98 : 0.22, cg = explode ? 0.48 : 0.78, cb = explode ? 0.10 : 0.98;
      for (const HexDirection& dir : HexCoordinate::directions()) {
        auto cell = [&](std::int64_t j) { return HexCoordinate{session.source.q + j * dir.dq, session.source.r + j * dir.dr}; };
        std::int64_t hit = 0;
        for (std::int64_t j = 1; j <= range; ++j) {
          // Later matches overwrite earlier ones, so hit ends as the farthest target in this
          // direction: valid cells 2 and 4 give 4. Zero means none.
          if (session.validTargets.contains(cell(j))) hit = j;
        }
        const auto lastCell = frame.tryResolveTopCenter(cell(range));
        if (!lastCell) continue;
        const HexPoint2D last = *lastCell;
        // A direction without a target gets only a faint line over the full range.
        if (hit == 0) {
          ScopedBoardSave save(list);
          list.strokeLine(p0, last, StrokeStyle{{cr, cg, cb, 0.16}, 1.2, {4, 6}});
          continue;
        }
        const HexPoint2D end = frame.tryResolveTopCenter(cell(hit)).value_or(last);
        {
          ScopedBoardSave save(list);
          // A wide, faint stroke forms the glow under the moving dashed core. Its width follows
          // the tile radius with a floor of 7, which applies at r0 34, where 0.18 gives 6.12.
          list.strokeLine(p0, end, StrokeStyle{{cr, cg, cb, 0.28 * pulse}, std::max(0.18 * r0, 7.0), {}, 0, LineCap::round});
          list.strokeLine(p0, end, StrokeStyle{{cr, cg, cb, 0.92 * pulse}, 2.6, {9, 5.5}, delta, LineCap::round});
        }
        for (std::int64_t j = 1; j <= hit; ++j) {
          // Dots mark only the cells the beam passes on its way: with targets at 2 and 4 they fall
          // on 1 and 3.
          if (session.validTargets.contains(cell(j))) continue;
          const auto q = frame.tryResolveTopCenter(cell(j));
          if (!q) continue;
          ScopedBoardSave save(list);
          BoardPath dot;
          dot.addCircle(*q, 3.5);
          list.fill(std::move(dot), BoardColor{cr, cg, cb, 0.65 * pulse});
        }
      }
      if (explode && frame.scene.offers) {
        // The hexes around the targets that a shot of the aim also strikes.
        std::set<HexCoordinate> outlined;
        for (const HexCoordinate& target : session.validTargets) {
          for (const HexCoordinate& n : target.neighbors()) {
            // A hex beside two targets is outlined once; a second translucent stroke would make it
            // brighter than the rest.
            if (!frame.scene.offers->alsoStruck.contains(n) || outlined.contains(n)) continue;
            const auto it = frame.byCoord.find(n);
            if (it == frame.byCoord.end()) continue;
            outlined.insert(n);
            ScopedBoardSave save(list);
            list.strokePolygon(raised(it->second->innerBase, it->second->totalExtrusionPx),
                               StrokeStyle{{0.98, 0.62, 0.12, 0.55 * pulse}, 1.5, {4, 4}, 0.5 * delta});
          }
        }
      }
      // The pills get their own loop after all beams and outlines, so none of those lines covers
      // them.
      for (const HexCoordinate& target : session.validTargets) {
        const auto resolvedTarget = frame.tryResolveTopCenter(target);
        if (!resolvedTarget) continue;
        const HexPoint2D p = *resolvedTarget;
        pill(target, p);
      }
      break;
    }
    case RangedAttackKind::mortar: {
      const std::int64_t range = tier < 2 ? 2 : tier == 2 ? 3 : 4;
      {
        ScopedBoardSave save(list);
        BoardPath inner;
        // This circle lies between the first and second ring of hexes, the outer one just past the
        // last ring in range: at tier 2 its radius is 3.45 steps.
        inner.addCircle(p0, 1.48 * spacing);
        list.stroke(std::move(inner), StrokeStyle{{0.94, 0.30, 0.32, 0.28}, 1.3, {4, 5}});
        BoardPath outer;
        outer.addCircle(p0, (static_cast<double>(range) + 0.45) * spacing);
        list.stroke(std::move(outer), StrokeStyle{{0.96, 0.30, 0.28, 0.72 * pulse}, 2.2, {10, 6}, 0.7 * delta});
      }
      for (const HexCoordinate& target : session.validTargets) {
        const auto resolvedTarget = frame.tryResolveTopCenter(target);
        if (!resolvedTarget) continue;
        const HexPoint2D p = *resolvedTarget;
        drawArcArrow(list, p0, p, {{0.96, 0.30, 0.32, 0.78 * pulse}, 0.38, 36, 2.2, true, 7.5, 5.2});
        pill(target, p);
      }
      break;
    }
  }
}

void drawStrideBreadcrumbTrail(const BoardFrameContext& frame, const std::vector<ProjectedTile>& projected) {
  const BoardSceneState& scene = frame.scene;
  if (!scene.activeStride || scene.activeStride->pathCoordinates.empty()) return;
  std::unordered_map<HexCoordinate, HexPoint2D> raisedCentres;
  raisedCentres.reserve(projected.size());
  for (const ProjectedTile& tile : projected) {
    // Subtracting the extrusion moves the point from the tile's base to its top face.
    raisedCentres[tile.coordinate()] = {tile.centerScreen.x, tile.centerScreen.y - tile.totalExtrusionPx};
  }
  std::vector<HexPoint2D> trail;
  trail.reserve(scene.activeStride->pathCoordinates.size());
  for (const HexCoordinate& c : scene.activeStride->pathCoordinates) {
    if (const auto it = raisedCentres.find(c); it != raisedCentres.end()) {
      trail.push_back(it->second);
    } else if (const auto p = frame.toCanvas(c.centerCoordinate(scene.anchorCoordinate, 0, 0))) {
      // A path tile that is not projected this frame still gets a point, at ground level because
      // its height is not at hand. If even that fails it is left out, and the line joins its
      // neighbours directly.
      trail.push_back(*p);
    }
  }
  if (trail.empty()) return;
  std::optional<HexPoint2D> gps;
  if (scene.lastLocation) {
    gps = frame.toCanvas(*scene.lastLocation);
    if (gps) {
      for (const ProjectedTile& tile : projected) {
        // The position is lifted by the height of the tile being walked, so that it lies level
        // with the trail.
        if (tile.coordinate() == scene.activeStride->currentTile) {
          gps->y -= tile.totalExtrusionPx;
          break;
        }
      }
    }
  }
  // A gap of 5 or less is not worth a dashed link from the last trail point to the live position.
  const bool tether = gps && distance(*gps, trail.back()) > 5;
  BoardDisplayList& list = frame.list;
  ScopedBoardSave save(list);
  if (trail.size() >= 2) {
    BoardPath line;
    line.moveTo(trail.front());
    for (std::size_t i = 1; i < trail.size(); ++i) line.lineTo(trail[i]);
    // The path is copied for the wide, pale under-stroke, because the bright stroke after it still
    // needs it.
    list.stroke(line, StrokeStyle{{0.15, 0.85, 0.52, 0.36}, 8, {}, 0, LineCap::round, LineJoin::round});
    list.stroke(std::move(line), StrokeStyle{{0.24, 0.96, 0.64, 0.95}, 3.4, {}, 0, LineCap::round, LineJoin::round});
  }
  if (tether) {
    ScopedBoardSave inner(list);
    list.strokeLine(trail.back(), *gps, StrokeStyle{{0.2, 0.96, 0.72, 0.8}, 2.6, {5, 4.5}, 0, LineCap::round, LineJoin::round});
  }
  // A negative inset widens the view by 50 on each side, so markers just past the edge are kept.
  const BoardRect near = frame.bounds.insetBy(-50, -50);
  // The first point gets the start disc, the inner points dots; the last
  // is where the avatar stands (a one-point walk keeps its start disc).
  const std::size_t markers = std::max<std::size_t>(trail.size() - 1, 1);
  for (std::size_t i = 0; i < markers; ++i) {
    const HexPoint2D p = trail[i];
    if (!near.contains(p)) continue;
    if (i == 0) {
      BoardPath disc;
      disc.addCircle(p, 6);
      list.fill(disc, BoardColor{0.15, 0.90, 0.55, 0.96});
      list.stroke(std::move(disc), StrokeStyle{{1, 1, 1, 0.94}, 1.6});
      continue;
    }
    BoardPath dot;
    dot.addCircle(p, 3.6);
    list.fill(std::move(dot), BoardColor{0.18, 0.92, 0.60, 0.92});
    BoardPath centre;
    centre.addCircle(p, 1.6);
    list.fill(std::move(centre), BoardColor{1, 1, 1, 0.92});
  }
}

// Returns true only if the avatar was drawn; no stride, home base placement, or a position that
// cannot be projected or lies over 60 outside the view gives false.
bool drawPlayerGPSNavAvatar(const BoardFrameContext& frame, double fallbackRadiusPx) {
  const BoardSceneState& scene = frame.scene;
  if (scene.isPlacingHomeBase || !scene.activeStride) return false;
  // Without a known location the avatar stands at the centre of the stride's current tile.
  const GeoCoordinate position =
      scene.lastLocation.value_or(scene.activeStride->currentTile.centerCoordinate(scene.anchorCoordinate, 0, 0));
  std::optional<HexPoint2D> g = frame.toCanvas(position);
  if (!g || !frame.bounds.insetBy(-60, -60).contains(*g)) return false;
  auto stand = frame.byCoord.find(scene.activeStride->currentTile);
  // If the stride's tile is not in the frame, the tile under the position is tried. If that is
  // absent too, the avatar stays at ground level with the fallback radius.
  if (stand == frame.byCoord.end()) stand = frame.byCoord.find(HexCoordinate::from(position, scene.anchorCoordinate));
  double radius = fallbackRadiusPx;
  if (stand != frame.byCoord.end()) {
    g->y -= stand->second->totalExtrusionPx;
    radius = stand->second->radiusPx;
  }
  const MapCameraPose& pose = frame.camera.pose();
  TactileHexBoard3DRenderer::drawLowPoly3DAvatar(frame.list, *g, scene.lastHeading, pose.heading, pose.pitch, radius,
                                                 true, frame.animation.avatarWalkBobPhase(),
                                                 frame.animation.ambientPhase(), scene.localAvatarColorHex);
  return true;
}

}  // namespace tilora::app::HexBoardRenderer
