// The board frame painter: projection, cull, paint order, the fixed layer
// order of a frame, the inline layers (tutorial highlight, caravans, siphon
// beams, blast rings) and the ambient-animation flag.
#include "app/board/board_frame_painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <unordered_map>

#include "app/board/board_effect_painters.hpp"
#include "app/board/board_figures.hpp"
#include "app/board/diplomacy_overlay_painter.hpp"
#include "app/board/display_list_sink.hpp"
#include "app/board/ground_layer_painter.hpp"
#include "app/board/neighbor_overlay_painter.hpp"
#include "app/board/projected_hex_tile_painter.hpp"
#include "app/board/tactical_overlay_painter.hpp"
#include "app/board/tactile_tokens.hpp"

namespace tilora::app {

// A painted frame as a repaint after a tick of the clock needs it: the
// inputs it must find the same, the projected tiles, and where each tile's
// commands end in the list and whether they read the clock. The layers
// under the tiles never read it; those over them are always painted again.
struct RetainedBoardPaint {
  const std::vector<PreparedHexRenderEntry>* entries = nullptr;
  std::size_t entryCount = 0;
  std::uint64_t entriesRevision = 0;
  BoardRect bounds;
  std::vector<HexBoardRenderer::ProjectedTile> projected;
  HexBoardRenderer::ProjectedTileMap byCoord;
  double extrusionPerRadius = 0;
  double borderWidthMultiplier = 1;
  double labelScale = 1;
  bool crispOnePixelRims = false;
  bool showsResourceIcons = true;
  std::size_t tilesBegin = 0;
  struct TileRun {
    std::size_t end = 0;
    bool movesWithClock = false;
  };
  std::vector<TileRun> tiles;
  // Where the badge layer over the tiles ends; it never reads the clock.
  std::size_t badgesEnd = 0;
  std::size_t commandCount = 0;
  // The frame's ambient flag but for the avatar, which the overlays decide.
  bool ambientBelowOverlays = false;
};

}  // namespace tilora::app

namespace tilora::app::HexBoardRenderer {
namespace {

double fractionalPart(double v) { return v - std::trunc(v); }

bool isInside(HexPoint2D p, BoardRect r) { return p.x >= r.minX() && p.x <= r.maxX() && p.y >= r.minY() && p.y <= r.maxY(); }

void drawSkyBackdrop(BoardDisplayList& list, BoardRect bounds, bool isDark) {
  const BoardColor top = isDark ? BoardColor{0.059, 0.09, 0.165, 1} : BoardColor{0.812, 0.914, 1.0, 1};
  const BoardColor bottom = isDark ? BoardColor{0.118, 0.161, 0.231, 1} : BoardColor{0.957, 0.969, 0.984, 1};
  const double midX = bounds.x + bounds.width / 2;
  ScopedBoardSave save(list);
  BoardPath path;
  path.addRect(bounds);
  list.fill(std::move(path), LinearGradient{{midX, bounds.minY()}, {midX, bounds.maxY()}, {{0, top}, {1, bottom}}});
}

void drawTutorialHighlight(const BoardFrameContext& frame, HexCoordinate target) {
  const ResolvedHexPolygon polygon = frame.resolveHexPolygon(target);
  if (polygon.ring.size() != 6) return;
  const double phase = frame.animation.ambientPhase();
  const double pulse = std::sin(phase * 4.2);
  const double alpha = 0.65 + 0.35 * pulse;
  ScopedBoardSave save(frame.list);
  StrokeStyle ring{{0.16, 0.9, 1.0, alpha * 0.92}, std::max(polygon.radius * 0.075, 2.2), {8, 5}, phase * -16,
                   LineCap::round, LineJoin::round};
  frame.list.strokePolygon(polygon.ring, ring);
  const HexPoint2D c = polygon.center;
  double restY = c.y - std::max(polygon.radius * 0.56, 18.0);
  // The chevron bobs above the target's pill and badge, never over the
  // numbers it points at (the stroke reaches 1.3 below its tip).
  for (const ProjectedTile& tile : frame.projected) {
    if (tile.coordinate() != target) continue;
    const auto pill = neighborPillRect(frame.projected, target, frame.showsResourceIcons, frame.labelScale);
    const auto badge = tileBadgeRect(tile, frame.showsResourceIcons, frame.labelScale);
    for (const auto& r : {pill, badge}) {
      if (r) restY = std::min(restY, r->minY() - 4 - 1.3 - 2);
    }
    break;
  }
  const double tipY = restY + pulse * 4;
  BoardPath chevron;
  chevron.moveTo({c.x - 7.5, tipY - 6.5});
  chevron.lineTo({c.x, tipY});
  chevron.lineTo({c.x + 7.5, tipY - 6.5});
  frame.list.stroke(std::move(chevron), StrokeStyle{{0.98, 0.82, 0.28, 0.96}, 2.6, {}, 0, LineCap::round, LineJoin::round});
}

void drawTradeCaravans(const BoardFrameContext& frame) {
  const GameWorldEngine& engine = *frame.scene.engine;
  const BoardRect visible = frame.bounds.insetBy(-160, -160);
  const double basePhase = fractionalPart(frame.animation.ambientPhase() / (2 * std::numbers::pi));
  ScopedBoardSave save(frame.list);
  const auto& routes = engine.tradeRoutes();
  for (std::size_t i = 0; i < routes.size(); ++i) {
    const TradeRoute& route = routes[i];
    const HexPoint2D start = frame.resolveTopCenter(route.sourceCoordinate());
    const HexPoint2D end = frame.resolveTopCenter(route.destinationCoordinate());
    if (!isInside(start, visible) && !isInside(end, visible)) continue;
    const double distance = std::hypot(end.x - start.x, end.y - start.y);
    if (distance <= 18) continue;
    const bool paused = isPaused(route.status);
    const double offset = static_cast<double>(i % 3) * 0.27;
    std::vector<ResourceType> outbound = TactileHexBoard3DRenderer::cargoSequence(route.offeredResources);
    if (outbound.empty()) outbound = {ResourceType::wood, ResourceType::stone};
    const std::vector<ResourceType> inbound = TactileHexBoard3DRenderer::cargoSequence(route.requestedResources);
    const double scale = std::clamp(distance / 140, 0.75, 1.15);
    const double progress = paused ? 0.28 : fractionalPart(basePhase + offset);
    TactileHexBoard3DRenderer::drawTradeCaravanTrain(frame.list, start, end, outbound, progress, false, paused, scale);
    if (!paused && !inbound.empty()) {
      TactileHexBoard3DRenderer::drawTradeCaravanTrain(frame.list, start, end, inbound,
                                                       fractionalPart(basePhase + offset + 0.5), true, false, scale);
    }
  }
}

void drawSiphonBeams(const BoardFrameContext& frame) {
  std::vector<HexTile> siphonTiles;
  for (const ProjectedTile& tile : frame.projected) {
    const HexTile& t = tile.entry->tile;
    if (!t.ownership.isWild() && t.combatUnit && t.combatUnit->type == CombatUnitType::siphon) siphonTiles.push_back(t);
  }
  if (siphonTiles.empty()) return;
  const GameWorldEngine& engine = *frame.scene.engine;
  TactileHexBoard3DRenderer::drawSiphonDrainBeams(
      frame.list, frame.bounds, siphonTiles, engine.tiles(), std::string(GameWorldEngine::localPlayerID),
      [&engine](const std::string& a, const std::string& b) { return engine.isAllied(a, b); },
      frame.topCenterResolver(), frame.animation.beamPulsePhase());
}

void drawBlastShockwaveLoop(const BoardFrameContext& frame) {
  const auto& blasts = frame.animation.activeBlastShockwaves();
  if (blasts.empty()) return;
  ScopedBoardSave save(frame.list);
  for (const BlastShockwaveTween& tween : blasts) {
    const ResolvedHexPolygon polygon = frame.resolveHexPolygon(tween.coordinate);
    const double maxRadius = std::max(polygon.radius * tween.maxRadiusMultiplier, 26.0);
    const double progress = tween.duration > 0 ? std::clamp(tween.elapsed / tween.duration, 0.0, 1.0) : 1.0;
    TactileHexBoard3DRenderer::drawBlastShockwave(frame.list, polygon.center, maxRadius, progress, tween.colorHex);
  }
}

bool entryAnimatesAmbiently(const ProjectedTile& tile) {
  const PreparedHexRenderEntry& e = *tile.entry;
  if (e.isRangedSource || e.isRangedTarget || e.isCommandSource || e.isSlingshotTarget || e.isQuickPourEligible ||
      e.neighborIndicator) {
    return true;
  }
  return e.isOwned && tile.radiusPx >= 18 && (e.tile.isHomeBase || e.tile.improvement || e.tile.isUnderSiege);
}

DrawBoardResult drawWalkerOnly(BoardFrameContext& frame) {
  drawStrideBreadcrumbTrail(frame, {});
  const BoardSceneState& scene = frame.scene;
  if (scene.isPlacingHomeBase || !scene.activeStride) return {};
  const GeoCoordinate at = scene.lastLocation.value_or(
      scene.activeStride->currentTile.centerCoordinate(scene.anchorCoordinate, 0, 0));
  const std::optional<HexPoint2D> point = frame.toCanvas(at);
  if (!point || !isInside(*point, frame.bounds.insetBy(-60, -60))) return {};
  const MapCameraPose& pose = frame.camera.pose();
  TactileHexBoard3DRenderer::drawLowPoly3DAvatar(frame.list, *point, scene.lastHeading, pose.heading, pose.pitch, 34,
                                                 true, frame.animation.avatarWalkBobPhase(),
                                                 frame.animation.ambientPhase(), scene.localAvatarColorHex);
  return {{}, true};
}

}  // namespace

double prismHeightMultiplier(PrismHeightScale scale) {
  switch (scale) {
    case PrismHeightScale::subtle:
      return 0.65;
    case PrismHeightScale::standard:
      return 1.0;
    case PrismHeightScale::tall:
      return 1.35;
  }
  return 1.0;
}

double pitchBoost(double pitchDegrees) { return 1 + std::min(pitchDegrees / 70 * 0.45, 0.45); }

std::optional<ProjectedTile> projectEntry(const PreparedHexRenderEntry& entry, const MapCameraProjection& camera,
                                          BoardRect bounds, double extrusionPerRadius,
                                          const HexBoardAnimationEngine& animation) {
  const std::optional<ScreenPoint> center = camera.project(entry.centerGPS);
  if (!center) return std::nullopt;
  const double x = center->x, y = center->y;
  // A NaN fails every comparison and is culled with the rest.
  if (!(x >= bounds.minX() - cullMarginSides && x <= bounds.maxX() + cullMarginSides &&
        y >= bounds.minY() - cullMarginSides && y <= bounds.maxY() + cullMarginBottom)) {
    return std::nullopt;
  }
  ProjectedTile tile;
  tile.entry = &entry;
  tile.centerScreen = {x, y};
  tile.groundBase.reserve(entry.groundOuterGPS.size());
  for (const GeoCoordinate& corner : entry.groundOuterGPS) {
    // A corner the camera cannot see is left out; the wall painter then
    // finds fewer than six corners and draws no walls.
    if (const auto p = camera.project(corner)) tile.groundBase.push_back({p->x, p->y});
  }
  tile.outerBase = entry.brickScale >= 0.999 ? tile.groundBase
                                             : scaledAbout(tile.groundBase, tile.centerScreen, entry.brickScale);
  tile.innerBase = scaledAbout(tile.outerBase, tile.centerScreen, entry.innerRatio);
  for (const HexPoint2D& p : tile.outerBase) {
    tile.radiusPx = std::max(tile.radiusPx, std::hypot(p.x - x, p.y - y));
  }
  const HexCoordinate coordinate = entry.tile.coordinate();
  const int targetLR = static_cast<int>(std::clamp<std::int64_t>(entry.tile.lr, -1'000'000, 1'000'000));
  if (entry.isOwned) {
    const double shown = std::round(animation.displayedLR(coordinate, targetLR));
    tile.lrUnits = std::isfinite(shown) ? std::clamp<std::int64_t>(static_cast<std::int64_t>(shown), 1, 15) : 1;
  }
  if (!entry.isCandidateHomeBase) {
    const double factor = animation.continuousHeightFactor(coordinate, targetLR, entry.isOwned, entry.isSelected);
    tile.totalExtrusionPx = extrusionPerRadius * tile.radiusPx * factor;
    tile.hoverLiftPx = animation.hoverLiftOffsetPx(coordinate);
  }
  return tile;
}

void sortForPainting(std::vector<ProjectedTile>& tiles) {
  std::stable_sort(tiles.begin(), tiles.end(), [](const ProjectedTile& a, const ProjectedTile& b) {
    const double dy = a.centerScreen.y - b.centerScreen.y;
    if (std::abs(dy) > 0.5) return dy < 0;
    return a.totalExtrusionPx + a.hoverLiftPx < b.totalExtrusionPx + b.hoverLiftPx;
  });
}

namespace {

double hullCross(HexPoint2D o, HexPoint2D a, HexPoint2D b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The core's hull (stable sort by x then y, near repeats dropped, monotone
// chains) over the dozen points of a prism, in fixed storage: the core's
// version takes four heap blocks per tile, every frame.
std::vector<HexPoint2D> prismHull(std::span<const HexPoint2D> foot, double footLift, double topLift) {
  constexpr std::size_t most = 16;
  std::array<HexPoint2D, most> sorted;
  std::size_t n = 0;
  for (double lift : {footLift, topLift}) {
    for (const HexPoint2D& p : foot) {
      // Insertion keeps equal points in their order, as a stable sort does.
      const HexPoint2D q{p.x, p.y - lift};
      std::size_t i = n++;
      while (i > 0 && (q.x < sorted[i - 1].x || (q.x == sorted[i - 1].x && q.y < sorted[i - 1].y))) {
        sorted[i] = sorted[i - 1];
        --i;
      }
      sorted[i] = q;
    }
  }
  constexpr double duplicateTolerance = 1e-9;
  std::size_t unique = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (unique == 0 || std::abs(sorted[i].x - sorted[unique - 1].x) >= duplicateTolerance ||
        std::abs(sorted[i].y - sorted[unique - 1].y) >= duplicateTolerance) {
      sorted[unique++] = sorted[i];
    }
  }
  if (unique <= 2) return {sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(unique)};
  // Built in fixed storage too, and returned at its size: a frame keeps a
  // hull per hex until the next one, and a far board has many.
  std::array<HexPoint2D, 2 * most> hull;
  std::size_t size = 0;
  // The lower chain, then the upper one from its far end; each drops its last point.
  const auto chain = [&](auto at) {
    const std::size_t start = size;
    for (std::size_t k = 0; k < unique; ++k) {
      const HexPoint2D p = at(k);
      while (size >= start + 2 && hullCross(hull[size - 2], hull[size - 1], p) <= 0) --size;
      hull[size++] = p;
    }
    --size;
  };
  chain([&](std::size_t k) { return sorted[k]; });
  chain([&](std::size_t k) { return sorted[unique - 1 - k]; });
  return {hull.begin(), hull.begin() + static_cast<std::ptrdiff_t>(size)};
}

}  // namespace

ProjectedHexHitShape hitShapeFor(const ProjectedTile& tile) {
  const double footLift = tile.hoverLiftPx > 0.05 ? tile.hoverLiftPx : 0;
  if (tile.outerBase.size() <= 8) {
    return {tile.coordinate(), tile.topCenter(), tile.entry->isPlayerOwned,
            prismHull(tile.outerBase, footLift, tile.topLift())};
  }
  std::vector<HexPoint2D> silhouette = raised(tile.outerBase, footLift);
  const std::vector<HexPoint2D> top = raised(tile.outerBase, tile.topLift());
  silhouette.insert(silhouette.end(), top.begin(), top.end());
  return {tile.coordinate(), tile.topCenter(), tile.entry->isPlayerOwned, HexPolygon2D::convexHull(silhouette)};
}

namespace {

// The power badges of the tiles painted before `k` near enough for its
// figures to reach, with their tiles.
template <typename Visit>
void forBadgesBehind(const BoardFrameContext& frame, std::size_t k, Visit&& visit) {
  const ProjectedTile& front = frame.projected[k];
  for (std::size_t j = 0; j < k; ++j) {
    const ProjectedTile& behind = frame.projected[j];
    if (std::abs(behind.centerScreen.x - front.centerScreen.x) > 3 * front.radiusPx ||
        std::abs(behind.centerScreen.y - front.centerScreen.y) > 3 * front.radiusPx) {
      continue;
    }
    if (const auto badge = tileBadgeRect(behind, frame.showsResourceIcons, frame.labelScale)) {
      visit(behind, QRectF(badge->x, badge->y, badge->width, badge->height));
    }
  }
}

std::optional<TopTokenPlan> figurePlan(const BoardFrameContext& frame, const ProjectedTile& tile,
                                       std::vector<QPointF>& outer, std::vector<QPointF>& inner) {
  if (!tile.entry->tile.combatUnit && !tile.entry->tile.improvement) return std::nullopt;
  outer = toQPoints(tile.topOuter());
  inner = toQPoints(tile.topInner());
  return TactileTokens::plan(tile.entry->tile, tile.radiusPx, outer.size() == 6 && inner.size() == 6,
                             frame.showsResourceIcons);
}

// A unit stands at a corner of its tile and one at a back corner reaches
// over the tile behind, painted before it: it steps down its tile's edge,
// by up to 0.8 of a radius (its side edge is one radius long), until that tile's power badge is clear.
void placeUnitsClearOfBadgesBehind(BoardFrameContext& frame) {
  for (std::size_t k = 1; k < frame.projected.size(); ++k) {
    ProjectedTile& front = frame.projected[k];
    if (!front.entry->tile.combatUnit) continue;
    std::vector<QPointF> outer, inner;
    const auto plan = figurePlan(frame, front, outer, inner);
    if (!plan) continue;
    const auto unit =
        TactileTokens::unitBounds(*plan, outer, inner, front.radiusPx, frame.animation.structureScale(front.coordinate()));
    if (!unit) continue;
    double down = 0;
    forBadgesBehind(frame, k, [&](const ProjectedTile&, const QRectF& badge) {
      if (unit->intersects(badge)) down = std::max(down, badge.bottom() + 1 - unit->top());
    });
    front.unitShift = {0, std::min(down, 0.8 * front.radiusPx)};
  }
}

// The layers over the tiles, in their fixed order; true when the avatar
// was drawn.
bool drawOverlays(BoardFrameContext& frame) {
  BoardDisplayList& list = frame.list;
  const BoardSceneState& scene = frame.scene;
  const MapLayerRenderProfile& profile = scene.profile;
  const HexBoardAnimationEngine& animation = frame.animation;
  const GameWorldEngine* engine = scene.engine;
  drawNeighborAndQuickPourOverlays(list, frame.projected, frame.showsResourceIcons, frame.labelScale);
  drawParabolicTacticalArrows(frame);
  if (scene.activeRangedTargeting) drawRangedTargetingOverlay(frame, *scene.activeRangedTargeting);
  if (scene.hasInteractiveTutorialSession && scene.tutorialHighlightCoordinate) {
    drawTutorialHighlight(frame, *scene.tutorialHighlightCoordinate);
  }
  if (profile.showsTradeAndSiphonOverlays && engine) {
    if (!engine->tradeRoutes().empty()) {
      std::vector<TactileDiplomacyRenderer::ProjectedRouteTile> routeTiles;
      routeTiles.reserve(frame.projected.size());
      for (const ProjectedTile& tile : frame.projected) {
        routeTiles.push_back({tile.coordinate(), tile.centerScreen, tile.totalExtrusionPx});
      }
      TactileDiplomacyRenderer::drawTradeRouteSupplyLines(frame, routeTiles);
      drawTradeCaravans(frame);
    }
    drawSiphonBeams(frame);
  }
  drawStrideBreadcrumbTrail(frame, frame.projected);

  const auto topCenter = frame.topCenterResolver();
  const auto hexPolygon = frame.hexPolygonResolver();
  TactileHexBoard3DRenderer::drawHexShockwaves(list, animation.activeShockwaves(), hexPolygon);
  TactileHexBoard3DRenderer::drawBeamRays(list, animation.activeBeamRays(), topCenter, hexPolygon);
  drawBlastShockwaveLoop(frame);
  TactileHexBoard3DRenderer::drawParabolicProjectiles(list, animation.activeProjectiles(), topCenter);
  const double fallbackRadius = frame.projected.empty() ? 34 : frame.projected.front().radiusPx;
  const bool avatarDrawn = drawPlayerGPSNavAvatar(frame, fallbackRadius);
  TactileHexBoard3DRenderer::drawWorldSpaceFloaters(list, animation.worldSpaceFloaters(), topCenter);
  return avatarDrawn;
}

// The far hexes of a frame gathered by colour, so a zoomed-out board is a
// handful of fills however many hexes it shows.
class PlainHexFills {
 public:
  void add(const ProjectedTile& tile, BoardColor color) {
    const std::uint32_t key = (channel(color.red) << 24) | (channel(color.green) << 16) |
                              (channel(color.blue) << 8) | channel(color.alpha);
    const auto [it, added] = index_.try_emplace(key, fills_.size());
    if (added) fills_.push_back({color, {}});
    // Its colour still takes its place in the order the fills overlap in.
    if (!tile.outOfBounds) fills_[it->second].second.addPolygon(plainHexQuad(tile.outerBase, tile.topLift()));
  }
  bool empty() const { return fills_.empty(); }
  void drawInto(BoardDisplayList& list) {
    for (auto& [color, path] : fills_) {
      if (!path.isEmpty()) list.fill(std::move(path), color);
    }
    fills_.clear();
    index_.clear();
  }

 private:
  static std::uint32_t channel(double v) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
  }
  std::unordered_map<std::uint32_t, std::size_t> index_;
  std::vector<std::pair<BoardColor, BoardPath>> fills_;
};

// A hex a few pixels across goes into the plain fills: no walls, tokens or badge.
bool drawnPlain(const ProjectedTile& tile) { return tile.radiusPx < plainFillRadiusPx && tile.outerBase.size() == 6; }

void drawTile(BoardDisplayList& list, const BoardFrameContext& frame, const ProjectedTile& tile) {
  drawProjectedHexPrism(list, tile, frame.showsResourceIcons, frame.scene.profile, frame.scene.isDark, frame.scene,
                        frame.animation);
}

// Every power badge over every prism and figure, far to near: a tall stack
// in front would hide the number of the tile behind it.
void drawBadgeLayer(const BoardFrameContext& frame) {
  for (const ProjectedTile& tile : frame.projected) {
    if (drawnPlain(tile)) continue;
    drawTileBadge(frame.list, tile, frame.showsResourceIcons, frame.labelScale);
  }
}

}  // namespace

std::array<HexPoint2D, 4> plainHexQuad(std::span<const HexPoint2D> c, double lift) {
  const auto at = [&](std::size_t i, std::size_t away) {
    return HexPoint2D{c[i].x + (c[i].x - c[away].x) / 4, c[i].y + (c[i].y - c[away].y) / 4 - lift};
  };
  return {at(0, 1), at(1, 0), at(3, 4), at(4, 3)};
}

std::optional<BoardColor> plainFillColor(const PreparedHexRenderEntry& e) {
  // What a hex of a few pixels shows is its outline, which covers it.
  if (e.isCandidateHomeBase) return BoardColor{1, 0.84, 0.3, 0.65};
  if (e.isSelected) return outerStrokeColor(e);
  if (e.isOwned) return topCapOutlineColor(e);
  if (e.isExpansionTarget || e.isRangedTarget || e.isStrideWalked || e.isStrideClaimed || e.isStrideCurrentTile) {
    return outerStrokeColor(e);
  }
  return std::nullopt;
}

DrawBoardResult drawBoard(BoardDisplayList& list, BoardRect bounds, const MapCameraProjection& camera,
                          const std::vector<PreparedHexRenderEntry>& entries,
                          const std::vector<PreparedFogCloudEntry>& fogClouds, const BoardSceneState& scene,
                          const HexBoardAnimationEngine& animation, RetainedBoardPaint* retain) {
  if (bounds.width <= 10 || bounds.height <= 10) return {};
  const MapLayerRenderProfile& profile = scene.profile;
  const bool isDark = scene.isDark;
  BoardFrameContext frame{list, bounds, camera, scene, animation};
  if (!profile.showsHexBoardOverlay) return drawWalkerOnly(frame);

  if (profile.showsTacticalWarRoomBackdrop) {
    drawTacticalWarRoomBackdrop(list, bounds, isDark);
  } else if (profile.showsFloatingIslandBackdrop) {
    drawSkyBackdrop(list, bounds, isDark);
  }
  if (entries.empty()) return {};

  const GameSettings& settings = scene.settings;
  const double pitch = camera.pose().pitch;
  const double perRadius = pitch / 70 >= 0 ? 0.14 * pitchBoost(pitch) : 0.14;
  frame.extrusionPerRadius = prismHeightMultiplier(settings.experience.prismHeightScale) * perRadius;
  frame.borderWidthMultiplier = settings.accessibility.highContrastBorders ? 1.65 : 1.0;
  frame.crispOnePixelRims = profile.usesCrispOnePixelHexRims || settings.accessibility.highContrastBorders;
  frame.labelScale = settings.accessibility.largerTileLabels ? 1.25 : 1.0;
  frame.showsResourceIcons = scene.showsResourceIconsOnMap && !scene.activeStride;

  frame.projected.reserve(entries.size());
  for (const PreparedHexRenderEntry& entry : entries) {
    if (auto tile = projectEntry(entry, camera, bounds, frame.extrusionPerRadius, animation)) {
      frame.projected.push_back(std::move(*tile));
    }
  }
  sortForPainting(frame.projected);
  placeUnitsClearOfBadgesBehind(frame);
  // The cull's margins are for prisms, tokens and badges rising into view;
  // a hex of a few pixels reaches far less, and a zoomed-out board has many.
  for (ProjectedTile& tile : frame.projected) {
    if (!drawnPlain(tile)) continue;
    const double reach = plainPaintReachPx + std::max(tile.topLift(), 0.0);
    tile.outOfBounds = !isInside(tile.centerScreen, bounds.insetBy(-reach, -reach));
  }
  frame.byCoord.reserve(frame.projected.size());
  for (const ProjectedTile& tile : frame.projected) frame.byCoord[tile.coordinate()] = &tile;

  const GameWorldEngine* engine = scene.engine;
  const bool hasRoutes = engine && !engine->tradeRoutes().empty();
  const bool ambientAllowed = settings.experience.ambientAnimationsEnabled && !settings.accessibility.reduceMotion;
  bool ambient = ambientAllowed && ((profile.showsTradeAndSiphonOverlays && hasRoutes) ||
                                    scene.activeRangedTargeting.has_value() || !animation.hoverLiftTweens().empty());

  if (profile.showsTacticalWarRoomBackdrop && !fogClouds.empty()) {
    drawTacticalFogCloudPerimeter(list, bounds, camera, fogClouds, isDark);
  }
  if (profile.includesWildTiles) {
    drawSeamlessWildGroundLayer(list, frame.projected, frame.byCoord, frame.showsResourceIcons,
                                frame.crispOnePixelRims, frame.borderWidthMultiplier, isDark);
  }
  if (profile.showsFloatingIslandBackdrop) drawFloatingIslandShadowFoundation(list, frame.projected, isDark);
  drawUnifiedGroundRegionPerimeters(list, frame.projected, frame.borderWidthMultiplier);

  DrawBoardResult result;
  result.hitShapes.reserve(frame.projected.size());
  if (retain) {
    retain->tilesBegin = list.size();
    retain->tiles.clear();
    retain->tiles.reserve(frame.projected.size());
  }
  // Far hexes wait in the fills until a nearer one is drawn over them; their
  // runs in the retained frame all end where the fills do.
  PlainHexFills plain;
  std::size_t plainPending = 0;
  const auto flushPlain = [&] {
    plain.drawInto(list);
    if (retain) retain->tiles.insert(retain->tiles.end(), plainPending, RetainedBoardPaint::TileRun{list.size(), false});
    plainPending = 0;
  };
  for (const ProjectedTile& tile : frame.projected) {
    if (!tile.outOfBounds) result.hitShapes.push_back(hitShapeFor(tile));
    // A plain fill does not pulse, so it keeps no clock running.
    if (drawnPlain(tile)) {
      if (const auto color = plainFillColor(*tile.entry)) plain.add(tile, *color);
      ++plainPending;
      continue;
    }
    if (ambientAllowed && !ambient && entryAnimatesAmbiently(tile)) ambient = true;
    if (plainPending > 0) flushPlain();
    const std::uint64_t reads = animation.clockReads();
    drawTile(list, frame, tile);
    if (retain) retain->tiles.push_back({list.size(), animation.clockReads() != reads});
  }
  if (plainPending > 0) flushPlain();
  drawBadgeLayer(frame);
  if (retain) retain->badgesEnd = list.size();

  const bool avatarDrawn = drawOverlays(frame);
  result.hasAmbientAnimation = ambient || avatarDrawn;
  if (retain) {
    retain->entries = &entries;
    retain->entryCount = entries.size();
    retain->bounds = bounds;
    retain->extrusionPerRadius = frame.extrusionPerRadius;
    retain->borderWidthMultiplier = frame.borderWidthMultiplier;
    retain->labelScale = frame.labelScale;
    retain->crispOnePixelRims = frame.crispOnePixelRims;
    retain->showsResourceIcons = frame.showsResourceIcons;
    retain->commandCount = list.size();
    retain->ambientBelowOverlays = ambient;
    // The tile map points into the tiles, which a move of the vector keeps.
    retain->projected = std::move(frame.projected);
    retain->byCoord = std::move(frame.byCoord);
  }
  return result;
}

BoardFrame paintBoardFrame(const BoardFrameInputs& inputs) {
  BoardFrame frame;
  if (!inputs.camera || !inputs.entries || !inputs.scene || !inputs.animation) return frame;
  static const std::vector<PreparedFogCloudEntry> noClouds;
  auto retained = std::make_shared<RetainedBoardPaint>();
  DrawBoardResult result = drawBoard(frame.displayList,
                                     BoardRect{0, 0, inputs.width, inputs.height}.insetBy(-inputs.margin, -inputs.margin),
                                     *inputs.camera,
                                     *inputs.entries, inputs.fogClouds ? *inputs.fogClouds : noClouds,
                                     *inputs.scene, *inputs.animation, retained.get());
  frame.hitShapes = std::move(result.hitShapes);
  frame.hasAmbientAnimation = result.hasAmbientAnimation;
  if (retained->entries) {
    retained->entriesRevision = inputs.entriesRevision;
    frame.retained = std::move(retained);
  }
  return frame;
}

bool repaintBoardFrameAfterClockTick(const BoardFrameInputs& inputs, BoardFrame& out, BoardDisplayList& shown) {
  RetainedBoardPaint* memo = out.retained.get();
  if (!memo || !inputs.camera || !inputs.scene || !inputs.animation) return false;
  const BoardRect bounds = BoardRect{0, 0, inputs.width, inputs.height}.insetBy(-inputs.margin, -inputs.margin);
  if (inputs.entries != memo->entries || inputs.entriesRevision != memo->entriesRevision ||
      inputs.entries->size() != memo->entryCount || !(bounds == memo->bounds) ||
      shown.size() != memo->commandCount || memo->tiles.size() != memo->projected.size()) {
    return false;
  }
  const HexBoardAnimationEngine& animation = *inputs.animation;
  const BoardSceneState& scene = *inputs.scene;
  BoardDisplayList overlays;
  BoardFrameContext frame{overlays, memo->bounds, *inputs.camera, scene, animation};
  frame.extrusionPerRadius = memo->extrusionPerRadius;
  frame.borderWidthMultiplier = memo->borderWidthMultiplier;
  frame.labelScale = memo->labelScale;
  frame.crispOnePixelRims = memo->crispOnePixelRims;
  frame.showsResourceIcons = memo->showsResourceIcons;
  frame.projected = std::move(memo->projected);
  frame.byCoord = std::move(memo->byCoord);

  // The moving tiles are painted apart first, then take their old places:
  // the list stays where it is and only they and the overlays are new.
  struct Moved {
    std::size_t begin;
    BoardDisplayList list;
  };
  std::vector<Moved> moved;
  bool inPlace = true;
  std::size_t begin = memo->tilesBegin;
  for (std::size_t i = 0; i < frame.projected.size(); ++i) {
    RetainedBoardPaint::TileRun& run = memo->tiles[i];
    if (run.movesWithClock) {
      Moved& m = moved.emplace_back(Moved{begin, {}});
      const std::uint64_t reads = animation.clockReads();
      drawTile(m.list, frame, frame.projected[i]);
      run.movesWithClock = animation.clockReads() != reads;
      inPlace = inPlace && m.list.size() == run.end - begin;
    }
    begin = run.end;
  }
  const std::size_t overlaysBegin = memo->badgesEnd;
  inPlace = inPlace && begin <= overlaysBegin;
  const bool avatarDrawn = drawOverlays(frame);
  memo->projected = std::move(frame.projected);
  memo->byCoord = std::move(frame.byCoord);

  // A tile whose commands changed in number moves the runs after it: the
  // frame is painted whole instead (what moves with the clock keeps its
  // shapes, so this is rare).
  if (!inPlace) return false;
  std::vector<KeptCommandRun> kept;
  const auto keep = [&kept](std::size_t at, std::size_t count) {
    if (count > 0) kept.push_back({at, at, count});
  };
  std::size_t at = 0;
  for (Moved& m : moved) {
    keep(at, m.begin - at);
    shown.replace(m.begin, m.list);
    at = m.begin + m.list.size();
  }
  keep(at, overlaysBegin - at);
  shown.truncate(overlaysBegin);
  shown.takeFrom(overlays, 0, overlays.size());
  out.displayList = std::move(shown);
  shown.clear();
  memo->commandCount = out.displayList.size();
  out.kept = std::move(kept);
  out.hasAmbientAnimation = memo->ambientBelowOverlays || avatarDrawn;
  return true;
}

}  // namespace tilora::app::HexBoardRenderer
