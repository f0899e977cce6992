// The ground layers under the prisms: war-room backdrop, fog-cloud ring,
// seamless wild ground with its three rim paths, the island shadow and the
// per-owner region perimeters.
#include "app/board/ground_layer_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "app/board/board_frame_painter.hpp"
#include "app/board/projected_hex_tile_painter.hpp"
#include "core/model/faction_color.hpp"

namespace tilora::app::HexBoardRenderer {
namespace {

// Marks a tile's resource near its corner 2. A tactical node gets a small pointed hexagon with a
// white dot, any other category a halo, a diamond and a glint. Tiles under 16 points in radius, or
// without six corners in both outlines, get nothing, so the corner indexing below stays in range.
void drawGroundResourceMarker(BoardDisplayList& list, const ProjectedTile& tile) {
  const auto& node = tile.entry->tile.resourceNode;
  if (!node || tile.radiusPx < 16 || tile.groundBase.size() != 6 || tile.innerBase.size() != 6) return;
  const HexPoint2D i = tile.innerBase[2], g = tile.groundBase[2];
  // The anchor lies 64 percent of the way from the inner corner to the ground corner: with x at
  // 100 and 110 it lands on 106.4.
  const HexPoint2D a{i.x + 0.64 * (g.x - i.x), i.y + 0.64 * (g.y - i.y)};
  // The size follows the tile between two stops: a radius of 40 gives 5, anything under 28.8 gives
  // 3.6 and anything over 76 gives 9.5.
  const double s = std::clamp(tile.radiusPx * 0.125, 3.6, 9.5);
  const BoardColor fill = HexBoardAnimationEngine::colorFromHex(node->accentColorHex(), 0.84);
  // The outline keeps 0.9 until s passes 5, then thickens with it, to 1.71 at the largest marker.
  const StrokeStyle outline{{0.06, 0.08, 0.13, 0.88}, std::max(0.18 * s, 0.9)};
  ScopedBoardSave save(list);
  if (node->category() == RegionalResourceCategory::tactical) {
    const double r = 0.92 * s;
    // 0.866 is the cosine of 30 degrees, which puts all six corners at distance r from the anchor,
    // with one straight up and one straight down.
    const std::vector<HexPoint2D> hex{{a.x + 0.866 * r, a.y - 0.5 * r}, {a.x + 0.866 * r, a.y + 0.5 * r},
                                      {a.x, a.y + r},                   {a.x - 0.866 * r, a.y + 0.5 * r},
                                      {a.x - 0.866 * r, a.y - 0.5 * r}, {a.x, a.y - r}};
    list.fillPolygon(hex, fill);
    list.strokePolygon(hex, outline);
    BoardPath dot;
    dot.addCircle(a, 0.36 * r);
    list.fill(std::move(dot), BoardColor{1, 1, 1, 0.78});
    return;
  }
  // The halo goes down first so that the diamond covers its middle and only the rim of it shows
  // around the points.
  BoardPath halo;
  halo.addCircle(a, 1.475 * s);
  list.fill(std::move(halo), HexBoardAnimationEngine::colorFromHex(node->accentColorHex(), 0.29));
  const std::vector<HexPoint2D> diamond{{a.x, a.y - s}, {a.x + 0.82 * s, a.y}, {a.x, a.y + s}, {a.x - 0.82 * s, a.y}};
  list.fillPolygon(diamond, fill);
  list.strokePolygon(diamond, outline);
  BoardPath glint;
  // The first offset places the upper left corner of the circle's box, and adding 0.21 s moves
  // from there to its centre. For s = 5 the centre is 0.35 left of and 1.15 above the anchor, with
  // radius 1.05.
  glint.addCircle({a.x - 0.28 * s + 0.21 * s, a.y - 0.44 * s + 0.21 * s}, 0.21 * s);
  list.fill(std::move(glint), BoardColor{1, 1, 1, 0.72});
}

// A strict order on coordinates, by q and then r. The wild ground uses it to decide which of two
// neighbours draws the edge between them.
bool lessInQR(HexCoordinate a, HexCoordinate b) { return a.q < b.q || (a.q == b.q && a.r < b.r); }

struct PerimeterColor {
  double r, g, b;
};

// A rival's own faction colour wins over the diplomatic relation, which is consulted only when no
// colour is set; relations not named here fall through to the last orange. Owned hexes that are
// not a rival's use their faction colour or the preset default.
PerimeterColor perimeterColor(const PreparedHexRenderEntry& e) {
  if (e.isRivalOwned) {
    if (e.factionColorHex) {
      const RGBComponents c = FactionColorPreset::rgbComponents(*e.factionColorHex);
      return {c.r, c.g, c.b};
    }
    if (e.diplomaticRelation == DiplomaticRelation::hostile) return {0.98, 0.26, 0.34};
    if (e.diplomaticRelation == DiplomaticRelation::pact || e.diplomaticRelation == DiplomaticRelation::tradePartner) {
      return {0.22, 0.82, 0.76};
    }
    if (e.diplomaticRelation == DiplomaticRelation::coalitionAlly) return {0.32, 0.84, 0.95};
    return {0.98, 0.44, 0.24};
  }
  const RGBComponents c =
      FactionColorPreset::rgbComponents(e.factionColorHex ? std::string_view(*e.factionColorHex) : FactionColorPreset::defaultHex);
  return {c.r, c.g, c.b};
}

// The frontier of a hex a few pixels across as runs of its edges joined at
// its corners: a run is a handful of vertices where a capped line per edge
// is many, and a far board of small territories has a frontier per hex.
void addFrontierRuns(BoardPath& path, const std::vector<HexPoint2D>& corners, std::uint8_t mask) {
  // A full ring needs its own case: every edge has a frontier edge before it, so the loop below
  // would find no start and add nothing. The closed polygon also joins the last corner to the
  // first.
  if ((mask & 0x3F) == 0x3F) {
    path.addPolygon(corners);
    return;
  }
  // A run starts at a frontier edge whose edge before it is not one.
  for (std::size_t start = 0; start < 6; ++start) {
    // Adding 5 modulo 6 steps back one edge without going negative. With edges 5, 0 and 1 set,
    // only 5 qualifies as a start, and the run goes through corners 5, 0, 1 and 2.
    if (!(mask & (1u << start)) || (mask & (1u << ((start + 5) % 6)))) continue;
    path.moveTo(corners[start]);
    // The edge counter may run past 5 and wraps in the modulo. It stops because at least one of
    // the six bits is clear here, which the early return above guarantees.
    for (std::size_t edge = start; mask & (1u << (edge % 6)); ++edge) path.lineTo(corners[(edge + 1) % 6]);
  }
}

}  // namespace

// Lays an opaque base over the bounds, then a translucent radial gradient on it. The base must
// come first, since both gradient colours let it show through.
void drawTacticalWarRoomBackdrop(BoardDisplayList& list, BoardRect bounds, bool isDark) {
  ScopedBoardSave save(list);
  BoardPath base;
  base.addRect(bounds);
  list.fill(base, isDark ? BoardColor{0.043, 0.067, 0.118, 1} : BoardColor{0.918, 0.937, 0.965, 1});
  const HexPoint2D center{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
  // The gradient's length follows the longer side. For bounds of 1600 by 900 it is 1152, while a
  // corner is about 918 from the centre, so the corners sit about four fifths of the way to the
  // outer colour.
  const double radius = 0.72 * std::max(bounds.width, bounds.height);
  const BoardColor inner = isDark ? BoardColor{0.085, 0.135, 0.23, 0.45} : BoardColor{0.975, 0.985, 1.0, 0.55};
  const BoardColor outer = isDark ? BoardColor{0.025, 0.04, 0.075, 0.55} : BoardColor{0.82, 0.855, 0.91, 0.50};
  // A disc wide enough to reach the corners carries the gradient; the outer
  // colour continues past its end.
  BoardPath disc;
  disc.addCircle(center, std::hypot(bounds.width, bounds.height) / 2 + 2);
  list.fill(std::move(disc), RadialGradient{center, radius, {{0, inner}, {1, outer}}});
}

// Collects the clouds that can be drawn, sorts them by screen height, then paints each as a base,
// a smaller raised top and two puffs. Sorting needs the projected centres, hence the two passes.
void drawTacticalFogCloudPerimeter(BoardDisplayList& list, BoardRect bounds, const MapCameraProjection& camera,
                                   const std::vector<PreparedFogCloudEntry>& fogClouds, bool isDark) {
  struct Cloud {
    const MyRegionFogCloudTile* tile;
    HexPoint2D center;
    std::vector<HexPoint2D> poly;
    double radius;
  };
  std::vector<Cloud> clouds;
  // The test below looks at centres only, so the margin of 150 keeps clouds whose centre is just
  // outside but whose body reaches in.
  const BoardRect near = bounds.insetBy(-150, -150);
  for (const PreparedFogCloudEntry& entry : fogClouds) {
    const auto c = camera.project(entry.centerGPS);
    if (!c || !near.contains({c->x, c->y})) continue;
    Cloud cloud{&entry.tile, {c->x, c->y}, {}, 0};
    for (const GeoCoordinate& corner : entry.polygonGPS) {
      if (const auto p = camera.project(corner)) cloud.poly.push_back({p->x, p->y});
    }
    // A corner that fails to project is left out above, so a short count here drops the whole
    // cloud instead of drawing a distorted one.
    if (cloud.poly.size() != 6) continue;
    for (const HexPoint2D& p : cloud.poly) {
      cloud.radius = std::max(cloud.radius, std::hypot(p.x - cloud.center.x, p.y - cloud.center.y));
    }
    if (cloud.radius < 8) continue;
    clouds.push_back(std::move(cloud));
  }
  if (clouds.empty()) return;
  // Clouds lower on the screen are painted later and overlap those above them. The stable sort
  // keeps clouds of equal height in input order, so their overlap depends on nothing else.
  std::stable_sort(clouds.begin(), clouds.end(), [](const Cloud& a, const Cloud& b) { return a.center.y < b.center.y; });
  ScopedBoardSave save(list);
  for (const Cloud& cloud : clouds) {
    const HexPoint2D c = cloud.center;
    const double r = cloud.radius;
    const bool firstRing = cloud.tile->ringDepth == 1;
    const double lift = (firstRing ? 0.14 : 0.10) * r;
    const double strength = firstRing ? (isDark ? 0.78 : 0.88) : (isDark ? 0.42 : 0.54);
    list.fillPolygon(cloud.poly, isDark ? BoardColor{0.12, 0.18, 0.30, 0.92 * strength}
                                        : BoardColor{0.78, 0.82, 0.88, 0.86 * strength});
    std::vector<HexPoint2D> top;
    top.reserve(6);
    // The top is shrunk about the centre and moved up by the lift. With r = 50 in the first ring
    // the lift is 7: a corner 50 below the centre moves to 38 below, leaving 12 of the base
    // visible as a front side.
    for (const HexPoint2D& p : cloud.poly) top.push_back({c.x + 0.92 * (p.x - c.x), c.y - lift + 0.90 * (p.y - c.y)});
    list.fillPolygon(top, isDark ? BoardColor{0.31, 0.41, 0.55, strength} : BoardColor{0.98, 0.97, 0.95, strength});
    const BoardColor puff = isDark ? BoardColor{0.40, 0.51, 0.66, 0.72 * strength} : BoardColor{1.0, 1.0, 0.99, 0.82 * strength};
    // One yaw step is 60 degrees. The second puff runs 0.8 radians ahead, and its minus signs put
    // it roughly on the other side of the centre.
    const double theta = static_cast<double>(cloud.tile->yawStep) * std::numbers::pi / 3;
    const double theta2 = theta + 0.8;
    BoardPath puffs;
    const double h1 = 0.42 * r, h2 = 0.32 * r;
    puffs.addEllipse({c.x + 0.22 * r * std::cos(theta), c.y - 1.15 * lift + 0.14 * r * std::sin(theta)}, h1, 0.72 * h1);
    puffs.addEllipse({c.x - 0.26 * r * std::cos(theta2), c.y - 0.85 * lift - 0.12 * r * std::sin(theta2)}, h2, 0.72 * h2);
    list.fill(std::move(puffs), puff);
  }
}

// Paints the ground of hexes that are neither owned nor a home base candidate, and sorts their
// edges into three rim paths by distance to owned land. The rims are stroked after the loop, so no
// tile's fill covers them.
void drawSeamlessWildGroundLayer(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                 const ProjectedTileMap& projectedByCoord, bool showsResourceIcons,
                                 bool crispOnePixelRims, double borderWidthMultiplier, bool isDark) {
  BoardPath near, middle, far;
  // A hex a few pixels across has rims under a pixel: it takes their tone
  // as one fill instead (about half of it is covered by them).
  BoardPath plainNear, plainMiddle, plainFar;
  // Each tile draws about three of its edges.
  for (BoardPath* rim : {&near, &middle, &far}) rim->reserve(projected.size() * 3);
  double maxRadius = 0;
  for (const ProjectedTile& tile : projected) {
    const PreparedHexRenderEntry& e = *tile.entry;
    if (e.isOwned || e.isCandidateHomeBase || tile.groundBase.size() != 6) continue;
    if (tile.radiusPx < plainFillRadiusPx) {
      // Only small tiles are dropped when out of bounds. A larger one still goes through the edge
      // loop, because it may be the one that draws an edge shared with a visible neighbour.
      if (tile.outOfBounds) continue;
      const std::int64_t d = e.distToOwned;
      (d <= 1 ? plainNear : d == 2 ? plainMiddle : plainFar).addPolygon(plainHexQuad(tile.groundBase, 0));
      continue;
    }
    maxRadius = std::max(maxRadius, tile.radiusPx);
    // Only a tile lying flat gets its ground fill and marker here; a raised or hovered one still
    // contributes its rims.
    if (tile.totalExtrusionPx <= 0.5 && tile.hoverLiftPx <= 0.05) {
      const BoardColor fill = innerTerrainFillColor(e, false);
      if (fill.alpha > 0.001) list.fillPolygon(tile.groundBase, fill);
      if (showsResourceIcons) drawGroundResourceMarker(list, tile);
    }
    const HexCoordinate c = e.tile.coordinate();
    for (std::size_t i = 0; i < 6; ++i) {
      // Edge i runs from corner i to the next, so the offsets table must list neighbours in the
      // same order as the ground corners.
      const HexCoordinate n{c.q + edgeNeighborOffsets[i][0], c.r + edgeNeighborOffsets[i][1]};
      std::int64_t d = e.distToOwned;
      if (const auto it = projectedByCoord.find(n); it != projectedByCoord.end()) {
        const PreparedHexRenderEntry& other = *it->second->entry;
        if (other.isOwned || other.isCandidateHomeBase) continue;
        // The edge is left to the tile that comes first, as (2, 3) does before (3, 2); drawn from
        // both sides, the translucent line would come out darker. A neighbour absent from the map
        // skips this test, and the tile draws the edge itself.
        if (!lessInQR(c, n)) continue;
        // The nearer of the two tiles sets the tone: distances 2 and 1 put the edge in the near
        // path.
        d = std::min(d, other.distToOwned);
      }
      BoardPath& rim = d <= 1 ? near : d == 2 ? middle : far;
      rim.addLine(tile.groundBase[i], tile.groundBase[(i + 1) % 6]);
    }
  }
  struct Rim {
    BoardPath* path;
    BoardColor soft, crispDark, crispLight;
    BoardPath* plain;
  };
  // Listed from far to near, so the stronger near tones are painted over the fainter ones where
  // rims meet.
  const Rim rims[] = {
      {&far, {0.32, 0.42, 0.54, 0.12}, {0.62, 0.72, 0.86, 0.16}, {0.25, 0.34, 0.46, 0.18}, &plainFar},
      {&middle, {0.34, 0.46, 0.58, 0.20}, {0.65, 0.75, 0.90, 0.26}, {0.22, 0.31, 0.44, 0.28}, &plainMiddle},
      {&near, {0.36, 0.48, 0.60, 0.28}, {0.70, 0.82, 0.96, 0.38}, {0.18, 0.28, 0.40, 0.38}, &plainNear},
  };
  for (const Rim& rim : rims) {
    if (rim.plain->isEmpty()) continue;
    BoardColor color = !crispOnePixelRims ? rim.soft : isDark ? rim.crispDark : rim.crispLight;
    color.alpha *= 0.5;
    list.fill(std::move(*rim.plain), color);
  }
  // Stays zero when no tile reached the edge loop, and then there are no rims to stroke. The plain
  // fills must be issued before this return, or a far board would lose them.
  if (!(maxRadius > 0)) return;
  // One width serves all rims, taken from the largest tile: a radius of 40 gives 0.88. The
  // multiplier is applied after the clamp and can take the width outside its limits.
  const double m = crispOnePixelRims ? 1.0 : std::clamp(maxRadius * 0.022, 0.6, 1.3);
  const double width = borderWidthMultiplier * m;
  ScopedBoardSave save(list);
  for (const Rim& rim : rims) {
    if (rim.path->isEmpty()) continue;
    const BoardColor color = !crispOnePixelRims ? rim.soft : isDark ? rim.crispDark : rim.crispLight;
    list.stroke(std::move(*rim.path), StrokeStyle{color, width, {}, 0, LineCap::round, LineJoin::round});
  }
}

// Two offset copies of each player-owned hex form the shadow, the lower and fainter one first so
// that the denser one overlaps it. A radius of 50 gives a drop of 12 and offsets of 16.2 and 6.6;
// below about 33 the drop stays at 8.
void drawFloatingIslandShadowFoundation(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                        bool isDark) {
  if (projected.empty()) return;
  ScopedBoardSave save(list);
  for (const ProjectedTile& tile : projected) {
    if (!tile.entry->isPlayerOwned || tile.groundBase.size() != 6) continue;
    const double drop = std::max(tile.radiusPx * 0.24, 8.0);
    list.fillPolygon(raised(tile.groundBase, -1.35 * drop),
                     isDark ? BoardColor{0.02, 0.04, 0.09, 0.56} : BoardColor{0.24, 0.34, 0.48, 0.26});
    list.fillPolygon(raised(tile.groundBase, -0.55 * drop),
                     isDark ? BoardColor{0.09, 0.13, 0.22, 0.85} : BoardColor{0.56, 0.64, 0.74, 0.65});
  }
}

// Gathers frontier edges per owner, then strokes each owner's set as a wide faint halo under a
// narrower line. The first tile seen fixes the group's colour, the largest one its width.
void drawUnifiedGroundRegionPerimeters(BoardDisplayList& list, const std::vector<ProjectedTile>& projected,
                                       double borderWidthMultiplier) {
  struct Group {
    PerimeterColor color;
    BoardPath path;
    double maxRadius;
    // The runs of the hexes drawn as plain fills.
    BoardPath plainPath{};
  };
  std::unordered_map<std::string, std::size_t> index;
  std::vector<Group> groups;  // in first-seen order
  for (const ProjectedTile& tile : projected) {
    const PreparedHexRenderEntry& e = *tile.entry;
    if (!e.isOwned || e.isCandidateHomeBase || e.frontierEdgeMask == 0 || tile.groundBase.size() != 6) continue;
    // Owned tiles without an owner id share one group under this fixed key.
    const std::string key = e.tile.ownership.ownerID().value_or("__owned__");
    // The stored value is the index the new group gets from the push below, so the two must stay
    // together. Indices, unlike pointers, survive the vector's growth.
    auto [it, added] = index.try_emplace(key, groups.size());
    if (added) {
      groups.push_back({perimeterColor(e), {}, tile.radiusPx});
    } else {
      // Runs before the bounds check, so tiles out of view also count and the line width does not
      // depend on which tiles are visible.
      groups[it->second].maxRadius = std::max(groups[it->second].maxRadius, tile.radiusPx);
    }
    Group& group = groups[it->second];
    // Its group still takes its place in the order the perimeters overlap in.
    if (tile.outOfBounds) continue;
    if (tile.radiusPx < plainFillRadiusPx) {
      addFrontierRuns(group.plainPath, tile.groundBase, e.frontierEdgeMask);
      continue;
    }
    for (std::size_t i = 0; i < 6; ++i) {
      if (!(e.frontierEdgeMask & (1u << i))) continue;
      // Each edge is a separate line, so it is the round caps that close the corners between
      // neighbouring edges.
      group.path.addLine(tile.groundBase[i], tile.groundBase[(i + 1) % 6]);
    }
  }
  if (groups.empty()) return;
  ScopedBoardSave save(list);
  for (Group& group : groups) {
    // A group whose tiles were all out of bounds exists but has nothing to draw.
    if (group.path.isEmpty() && group.plainPath.isEmpty()) continue;
    // A radius of 50 gives w = 1.7 before the multiplier, hence a halo of 5.44 and a line of about
    // 3.3.
    const double w = std::clamp(group.maxRadius * 0.034, 0.85, 2.6) * borderWidthMultiplier;
    const PerimeterColor& c = group.color;
    const BoardColor halo{c.r, c.g, c.b, 0.24}, line{c.r, c.g, c.b, 0.94};
    // On the small hexes a miter and a square end are within a fraction of
    // a pixel of the round ones, for a quad per edge and no fans.
    const StrokeStyle plainHalo{halo, 3.2 * w, {}, 0, LineCap::square, LineJoin::miter};
    const StrokeStyle plainLine{line, 1.95 * w, {}, 0, LineCap::square, LineJoin::miter};
    // The halo stroke must copy the path, because the line stroke below uses it again and moves it
    // away. Both halos precede both lines, so neither halo tints a line of the same group.
    if (!group.path.isEmpty()) list.stroke(group.path, StrokeStyle{halo, 3.2 * w, {}, 0, LineCap::round, LineJoin::round});
    if (!group.plainPath.isEmpty()) list.stroke(group.plainPath, plainHalo);
    if (!group.path.isEmpty()) {
      list.stroke(std::move(group.path), StrokeStyle{line, 1.95 * w, {}, 0, LineCap::round, LineJoin::round});
    }
    if (!group.plainPath.isEmpty()) list.stroke(std::move(group.plainPath), plainLine);
  }
}

}  // namespace tilora::app::HexBoardRenderer
