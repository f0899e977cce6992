// The projected prism tile painter and the tile palette. Steps run in a
// fixed order per tile: hover shadow, lift, walls with grooves, top face
// (with the top tokens of owned tiles), outlines, ranged reticle, one
// pulsing highlight, bookmark ribbon and badge.
#include "app/board/projected_hex_tile_painter.hpp"

#include <algorithm>
#include <cmath>

#include "app/board/board_sprite_caches.hpp"
#include "app/board/neighbor_overlay_painter.hpp"
#include "app/board/tile_markers.hpp"
#include "app/board/tile_top_tokens.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app::HexBoardRenderer {
namespace {

// Turns one board tile into display-list commands for an extruded hexagonal prism and supplies the
// colours for it. The prism painter starts from the tile's outer and inner base rings, raises them
// by the hover lift and the extrusion, and hands the resulting top rings to the outline, highlight
// and ribbon helpers; later commands paint over earlier ones, so call order is stacking order. The
// badge is a separate pass that works out the same top centre again. Colour functions are cascades
// of early returns or branches where the first match wins, so moving a row changes which state
// shows. The only state kept between calls is the per-thread faction colour memo.
struct Rgb {
  double r, g, b;
};

// Remembers just the latest colour, per thread, so runs of tiles with the same hex cost one string
// comparison while alternating colours parse each time. A missing hex uses the preset's default,
// so callers need no null check.
Rgb factionRgb(const std::optional<std::string>& hex) {
  // Most tiles of a frame share a handful of colours; parsing each time
  // showed up in frame profiles.
  const std::string_view text = hex ? std::string_view(*hex) : FactionColorPreset::defaultHex;
  thread_local std::string lastText;
  thread_local Rgb last{0, 0.9, 1};
  thread_local bool hasLast = false;
  // Until the first parse, hasLast stops the initial value of last from being returned as if it
  // had been looked up.
  if (!hasLast || text != lastText) {
    const RGBComponents c = FactionColorPreset::rgbComponents(text);
    // The text is copied because the view points into the caller's string, which may be gone by
    // the next call. Parsing comes first, so if it throws, the old text still pairs with the old
    // colour.
    lastText = std::string(text);
    last = {c.r, c.g, c.b};
    hasLast = true;
  }
  return last;
}

BoardColor rgba(Rgb c, double a) { return {c.r, c.g, c.b, a}; }
Rgb scaled(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// An absent relation matches no value, so such tiles fall through to the generic rows of the
// palettes.
bool isRelation(std::optional<DiplomaticRelation> r, DiplomaticRelation value) { return r && *r == value; }
bool isTreatyPartner(std::optional<DiplomaticRelation> r) {
  return isRelation(r, DiplomaticRelation::pact) || isRelation(r, DiplomaticRelation::tradePartner);
}

StrokeStyle roundStroke(BoardColor color, double width) {
  return StrokeStyle{color, width, {}, 0, LineCap::round, LineJoin::round};
}

// One side of the foot ring. midY is the depth key for sorting, and (nx, ny) is the outward normal
// in screen space, where a positive ny faces down the screen, towards the viewer.
struct WallEdge {
  std::int64_t edgeIdx = 0;
  HexPoint2D b0{};
  HexPoint2D b1{};
  double midY = 0;
  double nx = 0;
  double ny = 0;
};

// Reads foot[0] to foot[5] without a check, so the caller must pass a six-corner ring. Returns the
// sides ordered from far to near, ready for back-to-front painting.
std::vector<WallEdge> wallEdges(const std::vector<HexPoint2D>& foot, HexPoint2D c) {
  std::vector<WallEdge> walls;
  walls.reserve(6);
  for (std::size_t i = 0; i < 6; ++i) {
    const HexPoint2D b0 = foot[i];
    const HexPoint2D b1 = foot[(i + 1) % 6];
    const HexPoint2D m{(b0.x + b1.x) / 2, (b0.y + b1.y) / 2};
    const double dx = b1.x - b0.x, dy = b1.y - b0.y;
    double nx = dy, ny = -dx;
    // Keeps (dy, -dx) only if it points away from the centre, so the ring may wind either way.
    // With centre (0, 0) and an edge from (5, 8) to (-5, 8), dx is -10 and dy 0; the test reads
    // -80 < 0, and the normal stays (0, 10), down the screen.
    if (!((m.y - c.y) * dx < (m.x - c.x) * dy)) {
      nx = -dy;
      ny = dx;
    }
    // The floor turns two coinciding corners into a zero normal instead of a division by zero.
    const double length = std::max(std::hypot(nx, ny), 0.00001);
    walls.push_back({static_cast<std::int64_t>(i), b0, b1, m.y, nx / length, ny / length});
  }
  // A smaller midY is higher on the screen and thus farther away, so near walls paint over far
  // ones. The stable sort keeps edge order on ties, so equal sides do not swap between frames.
  std::stable_sort(walls.begin(), walls.end(), [](const WallEdge& a, const WallEdge& b) { return a.midY < b.midY; });
  return walls;
}

void drawHoverShadow(BoardDisplayList& list, const ProjectedTile& item) {
  const double h = item.hoverLiftPx;
  // Written as a negated comparison so that a NaN lift is skipped too. Above the threshold,
  // strength t grows linearly and is full at 6 px; a lift of 3 gives 0.5.
  if (!(h > 0.25)) return;
  const double t = std::min(h / 6, 1.0);
  // Uses the unraised base ring, so the shadow stays on the ground while the prism rises from it.
  std::vector<HexPoint2D> ring = scaledAbout(item.outerBase, item.centerScreen, 1.02);
  for (HexPoint2D& p : ring) {
    p.x += 1.0;
    p.y += 2.5;
  }
  ScopedBoardSave save(list);
  // The blurred shadow is faked by widening rings under the shape.
  const double blur = 6.5 * t;
  // The wider, fainter ring goes first and the tighter one over it. For t = 0.5 and a radius of
  // 50, blur is 3.25: k = 2 scales by 1.065 at alpha 0.0525, then k = 1 by 1.0325 at 0.105, so the
  // darkness builds up inwards.
  for (int k = 2; k >= 1; --k) {
    std::vector<HexPoint2D> soft = ring;
    const double grow = 1 + blur * k / 2 / std::max(item.radiusPx, 1.0);
    // Scales about the centre moved by the same (1.0, 2.5) as the ring; about the tile's own
    // centre the growth would also push the shadow sideways.
    soft = scaledAbout(soft, {item.centerScreen.x + 1.0, item.centerScreen.y + 2.5}, grow);
    for (HexPoint2D& p : soft) p.y += 3 * t;
    list.fillPolygon(soft, BoardColor{0, 0, 0, 0.42 * t / (2 * k)});
  }
  list.fillPolygon(ring, BoardColor{0, 0, 0, 0.26 * t});
}

// Current beats claimed, and claimed beats walked. The dashed branch tests no flag: callers come
// here only with at least one of the three set, so what remains is a walked tile.
void drawWalkRing(BoardDisplayList& list, const PreparedHexRenderEntry& e, const std::vector<HexPoint2D>& topInner,
                  double u) {
  if (e.isStrideCurrentTile) {
    list.strokePolygon(topInner, roundStroke({0.48, 1.0, 0.78, 0.96}, std::max(0.95 * u, 1.6)));
  } else if (e.isStrideClaimed) {
    list.strokePolygon(topInner, roundStroke({0.16, 0.92, 0.56, 0.9}, std::max(0.8 * u, 1.4)));
  } else {
    StrokeStyle dashed = roundStroke({0.18, 0.88, 0.54, 0.78}, std::max(0.68 * u, 1.2));
    dashed.dashes = {4.5, 3.5};
    list.strokePolygon(topInner, dashed);
  }
}

void drawOuterStroke(BoardDisplayList& list, const PreparedHexRenderEntry& e, const std::vector<HexPoint2D>& topOuter,
                     const std::vector<HexPoint2D>& topInner, double u) {
  // Widths follow the same kind of ranking as the colours, selection first, so a selected tile on
  // a walk takes the selection width and still gets its walk ring on the inner edge.
  const double width = e.isSelected                                   ? u * 1.45
                       : (e.isStrideCurrentTile || e.isStrideClaimed) ? u * 1.25
                       : e.isStrideWalked                             ? u * 1.1
                                                                      : u * 0.95;
  list.strokePolygon(topOuter, roundStroke(outerStrokeColor(e), width));
  if (e.isStrideWalked || e.isStrideClaimed || e.isStrideCurrentTile) drawWalkRing(list, e, topInner, u);
}

void drawOutlines(BoardDisplayList& list, const PreparedHexRenderEntry& e, const std::vector<HexPoint2D>& topOuter,
                  const std::vector<HexPoint2D>& topInner, double r, double u, const MapLayerRenderProfile& profile,
                  bool isDark) {
  ScopedBoardSave save(list);
  const bool walk = e.isStrideWalked || e.isStrideClaimed || e.isStrideCurrentTile;
  // Owned tiles take this branch and return. An owned tile with a clipped ring fails the corner
  // count and falls through, where it is outlined only if one of the states tested below is set.
  if (e.isOwned && !e.isCandidateHomeBase && topOuter.size() == 6) {
    list.strokePolygon(topOuter, roundStroke(topCapOutlineColor(e), std::max(0.85 * u, 0.8)));
    if (profile.usesCrispOnePixelHexRims) {
      const BoardColor rim = isDark ? BoardColor{1, 1, 1, 0.26} : BoardColor{0.06, 0.09, 0.16, 0.28};
      list.strokePolygon(topOuter, roundStroke(rim, 1));
    }
    if (profile.showsBorderContactMarkers && e.borderContactEdgeMask != 0) {
      // The dot scales with the tile between fixed limits: a radius of 40 gives 3.0 px, while 20
      // would give 1.5 and is raised to 2.0.
      const double dot = std::min(std::max(r * 0.075, 2.0), 3.4);
      for (std::size_t i = 0; i < 6; ++i) {
        // Bit i stands for the edge from corner i to corner i + 1, wrapping at 6. A mask of 5 has
        // bits 0 and 2 set and puts dots in the middle of edges 0 and 2.
        if (!(e.borderContactEdgeMask & (1u << i))) continue;
        const HexPoint2D a = topOuter[i], b = topOuter[(i + 1) % 6];
        BoardPath circle;
        circle.addCircle({(a.x + b.x) / 2, (a.y + b.y) / 2}, dot);
        list.fill(std::move(circle), BoardColor{0.96, 0.34, 0.36, 0.72});
      }
    }
    // A command source is left out because drawPulsingHighlight strokes the same ring for it
    // afterwards.
    if (e.isSelected && !e.isCommandSource) list.strokePolygon(topOuter, roundStroke({1, 1, 1, 0.9}, 1.25 * u));
    if (walk) drawWalkRing(list, e, topInner, u);
    return;
  }
  if (e.isCandidateHomeBase) {
    drawOuterStroke(list, e, topOuter, topInner, u);
    return;
  }
  // An unowned tile in none of these states gets no outline here.
  if (e.isSelected || e.isExpansionTarget || e.isRangedTarget || walk) drawOuterStroke(list, e, topOuter, topInner, u);
}

// Draws at most one highlight, ranked command source, slingshot target, quick pour, neighbour
// indicator. A tile that is both source and target skips the first branch and shows the target
// look. The parameter a is the animation phase that drives each sine.
void drawPulsingHighlight(BoardDisplayList& list, const PreparedHexRenderEntry& e,
                          const std::vector<HexPoint2D>& topOuter, double u, const BoardSceneState& scene,
                          double a) {
  if (e.isCommandSource && !e.isSlingshotTarget) {
    ScopedBoardSave save(list);
    // True while a drag has started on this tile but is over no target hex. The ring then turns a
    // steady grey instead of pulsing.
    const bool held = scene.activeDragSourceHex == e.tile.coordinate() && !scene.activeDragTargetHex;
    if (held) {
      list.strokePolygon(topOuter, roundStroke({0.78, 0.78, 0.78, 0.55}, std::max(1.25 * u, 1.8)));
    } else {
      list.strokePolygon(topOuter, roundStroke({0.22, 0.92, 1.0, (0.8 + 0.2 * std::sin(4.2 * a)) * 0.96},
                                               std::max(1.55 * u, 2.2)));
    }
    return;
  }
  if (e.isSlingshotTarget) {
    ScopedBoardSave save(list);
    // The factor swings between 0.52 and 1.0, so the highlight dims but never vanishes. Fill and
    // stroke share it and pulse together.
    const double q = 0.76 + 0.24 * std::sin(4.5 * a);
    const Rgb base = e.isRivalOwned ? Rgb{1, 0.23, 0.31} : e.isPlayerOwned ? Rgb{0.16, 0.88, 0.56} : Rgb{0, 0.88, 1.0};
    list.fillPolygon(topOuter, rgba(base, 0.12 * q));
    list.strokePolygon(topOuter, roundStroke(rgba(base, 0.94 * q), std::max(1.45 * u, 2.0)));
    return;
  }
  if (e.isQuickPourEligible) {
    ScopedBoardSave save(list);
    const double q = 0.65 + 0.35 * std::sin(3.8 * a);
    list.strokePolygon(topOuter, roundStroke({0.15, 0.86, 1.0, 0.82 * q}, std::max(1.3 * u, 1.8)));
    return;
  }
  if (e.neighborIndicator) {
    ScopedBoardSave save(list);
    const double n = 0.72 + 0.28 * std::sin(3.6 * a);
    // These defaults stand for an indicator that is neither a friendly transfer nor a combat
    // outcome.
    Rgb color{0.14, 0.88, 1.0};
    double base = 0.64;
    if (std::holds_alternative<preparedNeighborIndicator::FriendlyTransfer>(*e.neighborIndicator)) {
      color = {0.16, 0.9, 0.56};
      base = 0.7;
    } else if (const auto* combat = std::get_if<preparedNeighborIndicator::CombatOutcome>(&*e.neighborIndicator)) {
      const PillRgb c = pillColor(combat->tint);
      color = {c.red, c.green, c.blue};
      base = 0.74;
    }
    list.fillPolygon(topOuter, rgba(color, 0.08 * n));
    list.strokePolygon(topOuter, roundStroke(rgba(color, base * n), std::max(1.1 * u, 1.4)));
  }
}

// Needs at least one corner in topOuter, which the caller's size check ensures. The ribbon sits
// 22% of the way from corner 0 to the top centre, so it follows the raised face.
void drawBookmarkRibbon(BoardDisplayList& list, const std::vector<HexPoint2D>& topOuter, HexPoint2D topCenter,
                        double r) {
  const HexPoint2D c0 = topOuter[0];
  const HexPoint2D anchor{c0.x + (topCenter.x - c0.x) * 0.22, c0.y + (topCenter.y - c0.y) * 0.22};
  // A radius of 40 gives a width of 5.6 and a height of 8.12; the clamp keeps the ribbon legible
  // on small tiles and stops its growth from a radius of 50 on.
  const double s = std::clamp(r * 0.14, 4.2, 7.0);
  const double h = 1.45 * s;
  // The fourth point lies above the two bottom corners, at 0.16 h instead of 0.5 h, and cuts the
  // notch into the lower edge.
  const std::vector<HexPoint2D> ribbon{{anchor.x - s / 2, anchor.y - h / 2},
                                       {anchor.x + s / 2, anchor.y - h / 2},
                                       {anchor.x + s / 2, anchor.y + h / 2},
                                       {anchor.x, anchor.y + 0.16 * h},
                                       {anchor.x - s / 2, anchor.y + h / 2}};
  ScopedBoardSave save(list);
  list.fillPolygon(ribbon, BoardColor{1.0, 0.8, 0.18, 0.96});
  list.strokePolygon(ribbon, StrokeStyle{{0.12, 0.14, 0.18, 0.9}, 0.9});
}

}  // namespace

void drawProjectedHexTile(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons,
                          double labelScale, const MapLayerRenderProfile& layerProfile, bool isDark,
                          const BoardSceneState& scene, const HexBoardAnimationEngine& animation) {
  drawProjectedHexPrism(list, item, showsResourceIcons, layerProfile, isDark, scene, animation);
  drawTileBadge(list, item, showsResourceIcons, labelScale);
}

// Dereferences item.entry without a check, so it must be set. Geometry is settled first and then
// used from the ground up, because walls must lie under the top face and the markers over it.
void drawProjectedHexPrism(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons,
                           const MapLayerRenderProfile& layerProfile, bool isDark, const BoardSceneState& scene,
                           const HexBoardAnimationEngine& animation) {
  const PreparedHexRenderEntry& e = *item.entry;
  const double r = item.radiusPx;
  const double ext = item.totalExtrusionPx;
  const double h = item.hoverLiftPx;

  drawHoverShadow(list, item);

  // The lifted prism: everything below stands on the raised foot.
  const double lift = h > 0.05 ? h : 0;
  // Screen y grows downwards, so raising something subtracts from y. Lifts of 0.05 px or less
  // count as none.
  const HexPoint2D center{item.centerScreen.x, item.centerScreen.y - lift};
  const std::vector<HexPoint2D> foot = raised(item.outerBase, lift);
  const std::vector<HexPoint2D> topOuter = raised(foot, ext);
  // The inner ring starts from its own base, not from the lifted foot, so it takes both heights at
  // once to end level with topOuter.
  const std::vector<HexPoint2D> topInner = raised(item.innerBase, lift + ext);
  const HexPoint2D topCenter{center.x, center.y - ext};
  // The common stroke unit for the tile's outlines. A radius of 50 gives 1.7; the limits take over
  // below 25 and above about 76.
  const double u = std::clamp(r * 0.034, 0.85, 2.6);

  // Walls only for a hex whose six corners are all on screen.
  if (ext > 0.5 && foot.size() == 6) {
    // Only an owned tile with more than one unit is split into layers; the total height stays the
    // same. With ext = 24 and 4 units, a layer is 6 px high.
    const std::int64_t layers = e.isOwned && item.lrUnits > 1 ? item.lrUnits : 1;
    const double layerHeight = ext / static_cast<double>(layers);
    const std::vector<WallEdge> walls = wallEdges(foot, center);
    for (const WallEdge& w : walls) {
      // A normal pointing up the screen marks a wall on the far side. The small negative limit
      // keeps nearly sideways walls, whose ny is close to zero, among the front ones.
      const bool back = w.ny <= -0.02;
      list.fillPolygon({w.b0, w.b1, {w.b1.x, w.b1.y - ext}, {w.b0.x, w.b0.y - ext}},
                       shadedWallColor(e.tile, e.isPlayerOwned, e.isRivalOwned, e.diplomaticRelation,
                                       e.factionColorHex, e.isSelected, e.isActiveSource, e.isStrideClaimed, w.nx,
                                       w.ny, back));
    }
    // Grooves get their own pass after the last wall fill, since a neighbouring wall painted later
    // could otherwise cover their ends.
    if (layers > 1) {
      const double width = std::clamp(r * 0.013, 0.5, 0.95);
      for (const WallEdge& w : walls) {
        const bool back = w.ny <= -0.02;
        ScopedBoardSave save(list);
        StrokeStyle groove{wallGrooveStrokeColor(e.tile, e.isPlayerOwned, e.isRivalOwned, e.diplomaticRelation,
                                                 e.factionColorHex, e.isSelected, back),
                           width, {}, 0, LineCap::round};
        BoardPath lines;
        // Starts at 1 and stops before layers, leaving out the foot and the top edge. Four layers
        // of 6 px give grooves at 6, 12 and 18.
        for (std::int64_t k = 1; k < layers; ++k) {
          const double dy = static_cast<double>(k) * layerHeight;
          lines.addLine({w.b0.x, w.b0.y - dy}, {w.b1.x, w.b1.y - dy});
        }
        list.stroke(std::move(lines), groove);
      }
    }
  }

  // Top face.
  if (e.isCandidateHomeBase) {
    list.fillPolygon(topOuter, BoardColor{1, 0.84, 0.3, 0.14});
    list.strokePolygon(topInner, StrokeStyle{{1, 0.84, 0.3, 0.65}, std::max(r * 0.024, 1.2)});
    list.strokePolygon(scaledAbout(topInner, item.centerScreen, 0.5),
                       StrokeStyle{{1, 0.84, 0.3, 0.4}, std::max(r * 0.016, 0.8)});
  } else if (e.isOwned) {
    const bool highContrast = layerProfile.usesHighContrastFactionFills;
    list.fillPolygon(topInner, innerTerrainFillColor(e, highContrast));
    // Both rings go into one path with the even-odd rule: points between them are inside once and
    // get filled, points within the inner ring are inside twice and stay empty. The bevel colour
    // therefore does not tint the terrain fill.
    BoardPath band;
    appendPolygonSubpath(band, topOuter);
    appendPolygonSubpath(band, topInner);
    list.fill(std::move(band), outerBevelFillColor(e, highContrast), FillRule::evenOdd);
    // Tokens need both complete hexagons to be placed on, and tiles under 18 px are left without
    // them.
    if (topOuter.size() == 6 && topInner.size() == 6 && r >= 18) {
      ScopedBoardSave save(list);
      drawTileTopTokens(list, item, topOuter, topInner, topCenter, showsResourceIcons, animation);
    }
  } else if (h > 0.05 || ext > 0.5) {
    // Reached by unowned tiles that are lifted or extruded. A flat one draws no top face and no
    // resource marker here.
    list.fillPolygon(topOuter, innerTerrainFillColor(e, false));
    if (showsResourceIcons && e.tile.resourceNode) {
      TactileHexBoard3DRenderer::drawRegionalResourceMarker(list, *e.tile.resourceNode, topOuter, topInner, r, false,
                                                            animation.ambientPhase());
    }
  }
  // Stands outside the chain above so that a flat landmark tile gets its tokens too. Owned tiles
  // are excluded because they have already drawn theirs.
  if (!e.isOwned && !e.isCandidateHomeBase && e.tile.landmark && topOuter.size() == 6 && topInner.size() == 6 &&
      r >= 18) {
    ScopedBoardSave save(list);
    drawTileTopTokens(list, item, topOuter, topInner, topCenter, showsResourceIcons, animation);
  }

  drawOutlines(list, e, topOuter, topInner, r, u, layerProfile, isDark);

  if (e.isRangedSource || e.isRangedTarget) {
    // Inside this block a tile that is not a source must be a target, so the two flags come out as
    // (true, false) for a source, (false, true) for a target and (true, true) for both.
    TactileHexBoard3DRenderer::drawRangedTargetReticle(list, topOuter, topInner, topCenter, r, e.isRangedSource,
                                                       !e.isRangedSource || e.isRangedTarget, e.rangedTargetingKind,
                                                       animation.ambientPhase());
  }

  // Only a pulsing tile reads the clock, so a tick redraws only those.
  if (e.isCommandSource || e.isSlingshotTarget || e.isQuickPourEligible || e.neighborIndicator) {
    drawPulsingHighlight(list, e, topOuter, u, scene, animation.ambientPhase());
  }

  // The size limits keep the ribbon off tiles too small for it and guard the access to corner 0.
  if (e.bookmark && r >= 20 && topOuter.size() >= 2) drawBookmarkRibbon(list, topOuter, topCenter, r);
}

void drawTileBadge(BoardDisplayList& list, const ProjectedTile& item, bool showsResourceIcons, double labelScale) {
  // On the top face as the prism painter lifts it.
  const double lift = item.hoverLiftPx > 0.05 ? item.hoverLiftPx : 0;
  // Must use the same 0.05 threshold and the same sum as the prism painter, or the badge drifts
  // off the face. A centre at y = 300 with a lift of 4 and an extrusion of 20 gives 276.
  const HexPoint2D topCenter{item.centerScreen.x, item.centerScreen.y - lift - item.totalExtrusionPx};
  switch (tileBadgeLevel(item, showsResourceIcons)) {
    case TileBadgeLevel::none:
      break;
    case TileBadgeLevel::midZoomNumber:
      drawMidZoomPowerNumber(list, item, topCenter, labelScale);
      break;
    case TileBadgeLevel::cachedBadge:
      drawCachedBadge(list, item, topCenter, labelScale);
      break;
  }
}

// Picks by radius first: below 10 nothing, from 10 up to 36 a number on owned tiles only, and from
// 36 the sprite badge. With resource icons off, owned tiles keep the number at any larger size.
TileBadgeLevel tileBadgeLevel(const ProjectedTile& item, bool showsResourceIcons) {
  const PreparedHexRenderEntry& e = *item.entry;
  const double r = item.radiusPx;
  // A quick-pour candidate's badge is the quick-pour overlay's pill.
  if (!(r >= 10) || (e.isQuickPourEligible && e.quickPourBadge)) return TileBadgeLevel::none;
  if (r < 36 || !showsResourceIcons) return e.isOwned ? TileBadgeLevel::midZoomNumber : TileBadgeLevel::none;
  // Between 36 and 42 only owned, selected or adjacent wild tiles qualify; from 42 on every tile
  // that gets this far does. A plain distant tile shows nothing at 38 and its badge at 42.
  if (e.isOwned || e.isSelected || r >= 42 || e.isAdjacentWild) return TileBadgeLevel::cachedBadge;
  return TileBadgeLevel::none;
}

std::optional<BoardRect> cachedBadgeRect(const ProjectedTile& item, HexPoint2D at, double labelScale) {
  // The compact and the full badge are one sprite, so the choice between
  // them is the cache's key alone.
  const std::optional<BadgeSprite> sprite = BadgeSpriteCache::shared().sprite(item.entry->badge);
  if (!sprite) return std::nullopt;
  // Size follows the radius relative to 42, within limits: 42 gives a factor of 1, while 21 would
  // give 0.5 and is held at 0.56. A 30 by 20 sprite at factor 1, centred on (100, 100), starts at
  // (85, 90).
  const double k = labelScale * std::clamp(item.radiusPx / 42, 0.56, 1.1);
  const double w = sprite->pointSize.width() * k;
  const double h = sprite->pointSize.height() * k;
  return BoardRect{at.x - w / 2, at.y - h / 2, w, h};
}

void drawCachedBadge(BoardDisplayList& list, const ProjectedTile& item, HexPoint2D at, double labelScale) {
  const PreparedHexRenderEntry& e = *item.entry;
  const std::optional<BadgeSprite> sprite = BadgeSpriteCache::shared().sprite(e.badge);
  const auto rect = cachedBadgeRect(item, at, labelScale);
  if (!sprite || !rect) return;
  // Selection, ownership and active source outrank adjacency. The faint last value is for the
  // other wild tiles, which drawTileBadge lets through only from a radius of 42.
  const double alpha = (e.isSelected || e.isOwned || e.isActiveSource) ? 0.98 : e.isAdjacentWild ? 0.86 : 0.42;
  ScopedBoardSave save(list, alpha);
  list.drawSprite(*sprite, *rect);
}

bool isDarkAppearance(AppThemeMode themeMode, bool systemIsDark) {
  switch (themeMode) {
    case AppThemeMode::dark:
      return true;
    case AppThemeMode::light:
      return false;
    case AppThemeMode::system:
      return systemIsDark;
  }
  // Reached only if themeMode holds none of the listed values, which then counts as light.
  return false;
}

BoardColor shadedWallColor(const HexTile& tile, bool isPlayerOwned, bool isRivalOwned,
                           std::optional<DiplomaticRelation> relation, const std::optional<std::string>& factionColorHex,
                           bool isSelected, bool isActiveSource, bool isStrideClaimed, double normalX, double normalY,
                           bool isBackWall) {
  // Walls facing up and to the left come out brighter. A normal of (0, 1) gives 0.646 and (0, -1)
  // gives 1.114. Unit normals stay between about 0.57 and 1.19, so the clamp acts only on other
  // input.
  double s = std::clamp(0.88 - 0.36 * (0.55 * normalX + 0.65 * normalY), 0.5, 1.25);
  double alphaScale = 1;
  if (isBackWall) {
    s *= 0.72;
    alphaScale = 0.78;
  }
  // Rival rows come first, so a rival's home base keeps the rival colour. Unowned tiles are
  // settled before the claimed and active-source rows, which therefore apply only to the player's
  // own tiles.
  Rgb base;
  double alpha;
  const Rgb faction = factionRgb(factionColorHex);
  // A rival's colour comes from the palette's rival rule, a hostile one's too.
  if (isRivalOwned && factionColorHex) {
    base = scaled(faction, 0.74);
    alpha = 0.88;
  } else if (isRivalOwned && isRelation(relation, DiplomaticRelation::hostile)) {
    base = {0.78, 0.16, 0.24};
    alpha = 0.86;
  } else if (isRivalOwned && isRelation(relation, DiplomaticRelation::coalitionAlly)) {
    base = {0.2, 0.62, 0.76};
    alpha = 0.86;
  } else if (isRivalOwned && isTreatyPartner(relation)) {
    base = {0.14, 0.64, 0.58};
    alpha = 0.86;
  } else if (isRivalOwned) {
    base = {0.84, 0.34, 0.16};
    alpha = 0.86;
  } else if (tile.isHomeBase) {
    base = {0.86, 0.68, 0.18};
    alpha = 0.86;
  } else if (!isPlayerOwned && isSelected) {
    base = {0.32, 0.42, 0.54};
    alpha = 0.6;
  } else if (!isPlayerOwned) {
    base = {0.28, 0.34, 0.42};
    alpha = 0.4;
  } else if (isStrideClaimed) {
    base = {0.12, 0.72, 0.44};
    alpha = 0.88;
  } else if (isActiveSource) {
    base = scaled(faction, 0.84);
    alpha = 0.88;
  } else {
    base = scaled(faction, 0.68);
    alpha = 0.85;
  }
  // The shade factor can exceed 1, so each channel is capped after scaling; alpha takes only the
  // back-wall factor.
  return {std::min(base.r * s, 1.0), std::min(base.g * s, 1.0), std::min(base.b * s, 1.0), alpha * alphaScale};
}

BoardColor wallGrooveStrokeColor(const HexTile& tile, bool isPlayerOwned, bool isRivalOwned,
                                 std::optional<DiplomaticRelation> relation,
                                 const std::optional<std::string>& factionColorHex, bool isSelected, bool isBackWall) {
  const double g = isBackWall ? 0.16 : 0.28;
  const double a = isBackWall ? 0.16 : 0.26;
  // Selection is tested before ownership here, unlike in shadedWallColor, so a selected rival tile
  // also gets white grooves, at an alpha of about 0.1 in front and 0.06 behind.
  if (isSelected) return {1, 1, 1, 0.36 * g};
  if (isRivalOwned && factionColorHex) return rgba(scaled(factionRgb(factionColorHex), 0.52), g);
  if (isRivalOwned) {
    if (isRelation(relation, DiplomaticRelation::hostile)) return {0.48, 0.1, 0.16, a};
    if (isRelation(relation, DiplomaticRelation::coalitionAlly)) return {0.1, 0.36, 0.48, a};
    if (isTreatyPartner(relation)) return {0.08, 0.38, 0.35, a};
    return {0.58, 0.22, 0.1, a};
  }
  if (tile.isHomeBase) return {0.62, 0.46, 0.1, g};
  if (!isPlayerOwned) return {0.24, 0.24, 0.24, 0.3 * g};
  return rgba(scaled(factionRgb(factionColorHex), 0.52), g);
}

namespace {

// The rival rows shared by the bevel and terrain fills: the colour the
// palette's rival rule chose, when it chose one.
std::optional<Rgb> rivalFillRgb(const PreparedHexRenderEntry& e) {
  // An empty result means only that the tile is not a rival's. A rival tile always gets a colour,
  // the last row being the fallback, so the callers' later rows never see one.
  if (!e.isRivalOwned) return std::nullopt;
  if (e.factionColorHex) return factionRgb(e.factionColorHex);
  if (isRelation(e.diplomaticRelation, DiplomaticRelation::hostile)) return Rgb{0.92, 0.18, 0.28};
  if (isTreatyPartner(e.diplomaticRelation)) return Rgb{0.18, 0.77, 0.71};
  if (isRelation(e.diplomaticRelation, DiplomaticRelation::coalitionAlly)) return Rgb{0.28, 0.79, 0.89};
  return Rgb{0.96, 0.4, 0.2};
}

}  // namespace

BoardColor outerBevelFillColor(const PreparedHexRenderEntry& e, bool highContrast) {
  const bool sel = e.isSelected;
  if (const auto rival = rivalFillRgb(e)) {
    const double a = sel ? 0.5 : 0.38;
    // High contrast raises 0.38 to 0.52 and, when selected, 0.5 to 0.64; the 0.75 ceiling matters
    // only if the base values grow.
    return rgba(*rival, highContrast ? std::min(a + 0.14, 0.75) : a);
  }
  if (e.tile.isHomeBase) {
    return {0.96, 0.78, 0.2, highContrast ? (sel ? 0.68 : 0.56) : (sel ? 0.54 : 0.42)};
  }
  if (e.isPlayerOwned && e.isStrideClaimed) {
    return {0.16, 0.88, 0.54, highContrast ? (sel ? 0.7 : 0.58) : (sel ? 0.56 : 0.44)};
  }
  if (e.isPlayerOwned) {
    const double a = sel ? 0.48 : 0.36;
    return rgba(factionRgb(e.factionColorHex), highContrast ? std::min(a + 0.14, 0.75) : a);
  }
  return {0.85, 0.9, 0.96, sel ? 0.35 : 0.08};
}

BoardColor innerTerrainFillColor(const PreparedHexRenderEntry& e, bool highContrast) {
  const bool sel = e.isSelected;
  if (const auto rival = rivalFillRgb(e)) {
    const double a = sel ? 0.14 : 0.11;
    // The fill stays at 0.14 or less so that it remains a light tint. In high contrast 0.11 rises
    // to that ceiling and 0.14 is held there, so selecting a rival tile no longer changes it.
    return rgba(*rival, highContrast ? std::min(a + 0.03, 0.14) : a);
  }
  if (e.tile.isHomeBase) return {0.95, 0.76, 0.22, highContrast ? 0.14 : (sel ? 0.14 : 0.12)};
  if (e.isPlayerOwned && e.isStrideClaimed) return {0.15, 0.86, 0.52, highContrast ? 0.14 : (sel ? 0.14 : 0.12)};
  if (e.isPlayerOwned) {
    const double a = sel ? 0.14 : 0.1;
    return rgba(factionRgb(e.factionColorHex), highContrast ? std::min(a + 0.03, 0.14) : a);
  }
  if (e.isStrideWalked) return {0.15, 0.86, 0.52, sel ? 0.14 : 0.1};
  if (sel) return {0.12, 0.16, 0.22, 0.12};
  // A plain unowned tile gets a fully transparent fill, leaving whatever lies beneath visible.
  return {0, 0, 0, 0};
}

namespace {

// Follows the row order of rivalFillRgb but carries its own brighter colours and alphas, so a new
// relation needs a row in both.
std::optional<BoardColor> rivalOutline(const PreparedHexRenderEntry& e) {
  if (!e.isRivalOwned) return std::nullopt;
  if (e.factionColorHex) return rgba(factionRgb(e.factionColorHex), 0.68);
  if (isRelation(e.diplomaticRelation, DiplomaticRelation::hostile)) return BoardColor{0.98, 0.26, 0.34, 0.72};
  if (isTreatyPartner(e.diplomaticRelation)) return BoardColor{0.22, 0.82, 0.76, 0.66};
  if (isRelation(e.diplomaticRelation, DiplomaticRelation::coalitionAlly)) return BoardColor{0.32, 0.84, 0.95, 0.66};
  return BoardColor{0.98, 0.44, 0.24, 0.68};
}

}  // namespace

// drawOutlines asks for this only on owned tiles; whatever passes the earlier rows takes the
// faction colour, or the default when no hex is set.
BoardColor topCapOutlineColor(const PreparedHexRenderEntry& e) {
  if (const auto rival = rivalOutline(e)) return *rival;
  if (e.tile.isHomeBase) return {1, 0.84, 0.28, 0.78};
  if (e.isStrideClaimed || e.isStrideCurrentTile) return {0.16, 0.9, 0.55, 0.85};
  return rgba(factionRgb(e.factionColorHex), 0.66);
}

// Interaction states outrank ownership, so a selected rival tile is outlined in white and a
// targeted one in orange rather than in the rival's colour.
BoardColor outerStrokeColor(const PreparedHexRenderEntry& e) {
  if (e.isCandidateHomeBase) return {1, 0.84, 0.3, 0.98};
  if (e.isSelected) return {1, 1, 1, 0.98};
  if (e.isRangedTarget) return {0.98, 0.45, 0.09, 0.98};
  if (e.isRangedSource) return {0.22, 0.74, 0.97, 0.98};
  if (e.isStrideCurrentTile) return {0.46, 1, 0.76, 0.98};
  if (e.isStrideClaimed) return {0.16, 0.9, 0.55, 0.98};
  if (e.isStrideWalked) return {0.18, 0.86, 0.52, 0.92};
  if (const auto rival = rivalOutline(e)) return *rival;
  const Rgb faction = factionRgb(e.factionColorHex);
  // Lightens the faction colour and caps each channel: a red of 0.9 would reach 1.06 and becomes
  // 1. Rival tiles have already returned.
  if (e.isActiveSource) {
    return {std::min(faction.r + 0.16, 1.0), std::min(faction.g + 0.12, 1.0), std::min(faction.b + 0.12, 1.0), 0.88};
  }
  if (e.isPlayerOwned && e.tile.isHomeBase) return {1, 0.84, 0.28, 0.72};
  if (e.isPlayerOwned) return rgba(faction, 0.66);
  if (e.isExpansionTarget) return {0.14, 0.86, 0.98, 0.78};
  // The remaining tiles fade with distance from owned land: alpha 0.28 up to distance 1, 0.24 at 2
  // and 0.2 beyond.
  if (e.distToOwned <= 1) return {0.38, 0.48, 0.58, 0.28};
  if (e.distToOwned == 2) return {0.35, 0.45, 0.55, 0.24};
  return {0.32, 0.42, 0.52, 0.2};
}

}  // namespace tilora::app::HexBoardRenderer
