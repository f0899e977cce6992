// Neighbour markers, quick-pour pills and the mid-zoom number; see
// neighbor_overlays.hpp.
#include "app/board/neighbor_overlays.hpp"

#include <algorithm>
#include <cmath>

#include "app/board/sprite_caches.hpp"
#include "core/clientmodels/board_gesture.hpp"

namespace tilora::app {
namespace {

// Places and draws the markers above the tiles. A pill starts at a preferred centre over its
// tile's top, then is raised clear of the power badge, of raised prisms in front and of pills
// placed earlier. These steps only ever move it up, so clearance from the badge survives the later
// ones. Drawing and markerPillRect share this placement, so the reported rectangle matches the
// drawn pill. Earlier tiles keep their spots, which makes the result depend on tile order. Wild
// dots and quick-pour pills skip the placement and sit at the tile's top.
struct ForegroundOccluder {
  HexCoordinate coord;
  double centerY = 0;
  double topMinY = 0;
  std::vector<HexPoint2D> topPoly2D;
};

std::vector<ForegroundOccluder> occludersOf(const std::vector<OverlayTile>& tiles) {
  std::vector<ForegroundOccluder> out;
  for (const OverlayTile& t : tiles) {
    const double lift = t.totalExtrusionPx + t.hoverLiftPx;
    // The negated comparison also skips a NaN lift. The corner count must be checked before
    // front() below, which needs a non-empty base.
    if (!(lift > 1) || t.outerBase.size() != 6) continue;
    ForegroundOccluder o{t.entry->tile.coordinate(), t.centerScreen.y(), 0, {}};
    o.topMinY = t.outerBase.front().y() - lift;
    for (const QPointF& p : t.outerBase) {
      // Shifting the base outline up by the lift gives the top face, whose smallest y is its
      // highest point on screen.
      o.topPoly2D.push_back({p.x(), p.y() - lift});
      o.topMinY = std::min(o.topMinY, p.y() - lift);
    }
    out.push_back(std::move(o));
  }
  return out;
}

double topYOf(const OverlayTile& t) { return t.centerScreen.y() - t.hoverLiftPx - t.totalExtrusionPx; }

void drawPillImage(VectorPen& pen, const BadgeSprite& sprite, double cx, double cy, double scale) {
  const double w = sprite.pointSize.width() * scale, h = sprite.pointSize.height() * scale;
  pen.sprite(sprite.cgImage, QRectF(cx - w / 2, cy - h / 2, w, h), 0.98);
}

BoardColor tintColor(TacticalPillTint tint, double alpha) {
  const PillRgb c = pillColor(tint);
  return rgba(c.red, c.green, c.blue, alpha);
}

// The pill a neighbour marker shows, where it is meant to sit, and the tint
// of its leader; none for a dot or no marker.
struct MarkerPill {
  // Points into the tile's entry, so the entry must outlive this value.
  const TacticalOverlayPillKey* key = nullptr;
  double firstCenterY = 0;
  TacticalPillTint leaderTint = TacticalPillTint::emerald;
};

std::optional<MarkerPill> markerPillOf(const OverlayTile& t) {
  const PreparedHexRenderEntry& e = *t.entry;
  if (!e.neighborIndicator) return std::nullopt;
  if (const auto* transfer = std::get_if<preparedNeighborIndicator::FriendlyTransfer>(&*e.neighborIndicator)) {
    if (transfer->pill.text.empty()) return std::nullopt;
    return MarkerPill{&transfer->pill, topYOf(t) - 0.18 * t.radiusPx, TacticalPillTint::emerald};
  }
  if (const auto* combat = std::get_if<preparedNeighborIndicator::CombatOutcome>(&*e.neighborIndicator)) {
    // Combat pills start higher than transfer pills: at radius 40 the centre is 12 above the
    // tile's top, against 7.2.
    return MarkerPill{&combat->pill, topYOf(t) - 0.30 * t.radiusPx, combat->tint};
  }
  return std::nullopt;
}

struct PlacedPill {
  BadgeSprite sprite;
  double scale = 1;
  QRectF rect;
  // Set when a prism or another pill pushed this one up; without it no leader is drawn.
  bool lifted = false;
};

std::optional<PlacedPill> placedPill(const std::vector<OverlayTile>& tiles, const OverlayTile& tile,
                                     const MarkerPill& marker) {
  const auto sprite = BoardSpriteCaches::tacticalPills().sprite(*marker.key);
  if (!sprite) return std::nullopt;
  const double s = NeighborOverlays::pillScale(tile.radiusPx);
  const double w = sprite->pointSize.width() * s, h = sprite->pointSize.height() * s;
  const auto placed =
      NeighborOverlays::placePill(tiles, tile, w, h, NeighborOverlays::clearOfBadge(tile, h, marker.firstCenterY));
  return PlacedPill{*sprite, s, QRectF(tile.centerScreen.x() - w / 2, placed.centerY - h / 2, w, h), placed.lifted};
}

// Every marker pill of the frame, by tile index. A pill wider than the gap to
// a neighbour's would lie on it: it rises above the pills placed before it.
std::vector<std::optional<PlacedPill>> placeMarkerPills(const std::vector<OverlayTile>& tiles) {
  // One slot per tile, so an index into tiles is valid here too; a tile without a pill keeps an
  // empty slot.
  std::vector<std::optional<PlacedPill>> out(tiles.size());
  std::vector<QRectF> taken;
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const OverlayTile& t = tiles[k];
    if (!(t.radiusPx >= NeighborOverlays::minimumMarkerRadius)) continue;
    const auto marker = markerPillOf(t);
    if (!marker) continue;
    auto pill = placedPill(tiles, t, *marker);
    if (!pill) continue;
    // Repeats until a full pass finds no overlap, since rising above one pill can bring it onto
    // another that was already checked. Each move goes upward past the pill it met, so that one is
    // not met again and the loop ends.
    for (bool moved = true; moved;) {
      moved = false;
      for (const QRectF& other : taken) {
        // The inset of 0.5 on each side lets pills that barely touch stay where they are.
        if (!other.adjusted(0.5, 0.5, -0.5, -0.5).intersects(pill->rect)) continue;
        // The height is kept: above a pill whose top is at 100, one 20 high ends up spanning 78 to
        // 98.
        pill->rect.moveBottom(other.top() - 2);
        pill->lifted = true;
        moved = true;
      }
    }
    taken.push_back(pill->rect);
    out[k] = std::move(pill);
  }
  return out;
}

void drawPlacedPill(VectorPen& pen, const OverlayTile& tile, const MarkerPill& marker,
                    const std::optional<PlacedPill>& pill) {
  if (!pill) return;
  const double cx = tile.centerScreen.x(), g = pill->rect.center().y(), h = pill->rect.height();
  // The leader starts at the badge's top edge, so its dot never sits on the number.
  const double topY = tile.badgeTopY ? std::min(topYOf(tile), *tile.badgeTopY) : topYOf(tile);
  // A gap of 4 or less gets no leader. With the top at 200 and a pill 20 high centred on 170, the
  // gap is 20 and the line ends at 181.5, just below the pill.
  if (pill->lifted && topY - (g + h / 2) > 4) {
    pen.save();
    pen.stroke(VectorPen::line({cx, topY}, {cx, g + h / 2 + 1.5}), tintColor(marker.leaderTint, 0.88),
               PenStroke{1.35, PenCap::round, PenJoin::miter, {2.2, 3.0}, 0});
    const QPainterPath dot = VectorPen::circle({cx, topY}, 5.5 / 2);
    pen.fill(dot, tintColor(marker.leaderTint, 1));
    pen.stroke(dot, rgba(1, 1, 1, 0.85), solidStroke(0.9));
    pen.restore();
  }
  drawPillImage(pen, pill->sprite, cx, g, pill->scale);
}

}  // namespace

std::optional<QRectF> NeighborOverlays::markerPillRect(const std::vector<OverlayTile>& tiles,
                                                      const OverlayTile& tile) {
  const auto placed = placeMarkerPills(tiles);
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    // Tiles are matched by address, so a copy of a tile, even an equal one, yields none.
    if (&tiles[k] == &tile) return placed[k] ? std::optional<QRectF>(placed[k]->rect) : std::nullopt;
  }
  return std::nullopt;
}

double NeighborOverlays::clearOfBadge(const OverlayTile& tile, double h, double firstCenterY) {
  if (!tile.badgeTopY) return firstCenterY;
  // With the badge top at 100 and a pill 20 high, the centre may be no lower than 88: a wish for
  // 95 becomes 88, while 80 stays.
  return std::min(firstCenterY, *tile.badgeTopY - badgeClearance - h / 2);
}

double NeighborOverlays::pillScale(double radiusPx) {
  const double ratio = radiusPx / 40;
  // NaN is handled first because std::clamp would pass it through. Radius 20 gives 0.5, raised to
  // 0.62; radius 48 gives 1.2, cut to 1.1.
  return std::isnan(ratio) ? 0.62 : std::clamp(ratio, 0.62, 1.1);
}

NeighborOverlays::PillPlacement NeighborOverlays::placePill(const std::vector<OverlayTile>& tiles,
                                                            const OverlayTile& tile, double w, double h,
                                                            double firstCenterY) {
  PillPlacement out{firstCenterY, false};
  const double cx = tile.centerScreen.x(), cy = tile.centerScreen.y();
  const double margin = h / 2 + 4;
  const HexCoordinate own = tile.entry->tile.coordinate();
  for (const ForegroundOccluder& o : occludersOf(tiles)) {
    // A centre further down the screen counts as in front; tiles level with this one or behind it
    // are ignored.
    if (o.coord == own || !(o.centerY > cy)) continue;
    // Each prism is tested against the centre as the earlier ones left it, so a lifted pill can be
    // lifted again.
    const double g = out.centerY;
    // Three points stand in for the whole pill: its centre, and one to each side at 0.275 of the
    // width and a quarter of the height lower. The margin makes up for the area between them.
    const HexPoint2D probes[] = {{cx, g}, {cx - 0.55 * w / 2, g + h / 4}, {cx + 0.55 * w / 2, g + h / 4}};
    bool hit = false;
    for (const HexPoint2D& p : probes) {
      if (HexPolygon2D::contains(p, o.topPoly2D) ||
          (margin > 0 && HexPolygon2D::distanceToBoundary(p, o.topPoly2D) <= margin)) {
        hit = true;
        break;
      }
    }
    if (hit) {
      // For a prism whose highest point is at 150 and a pill 20 high, the centre goes to 132,
      // leaving 8 between them. The minimum keeps a pill that is already higher from being pulled
      // down.
      out.centerY = std::min(out.centerY, o.topMinY - h / 2 - 8);
      out.lifted = true;
    }
  }
  return out;
}

void NeighborOverlays::drawNeighborAndQuickPourOverlays(VectorPen& pen, const std::vector<OverlayTile>& tiles) {
  pen.save();
  const auto placed = placeMarkerPills(tiles);
  for (std::size_t k = 0; k < tiles.size(); ++k) {
    const OverlayTile& t = tiles[k];
    if (!(t.radiusPx >= minimumMarkerRadius)) continue;
    const PreparedHexRenderEntry& e = *t.entry;
    const double cx = t.centerScreen.x(), topY = topYOf(t), s = pillScale(t.radiusPx);
    // A neighbour indicator takes precedence: a tile that has one gets no quick-pour pill, even
    // when it is eligible.
    if (!e.neighborIndicator) {
      if (e.isQuickPourEligible && e.quickPourBadge) {
        if (auto sprite = BoardSpriteCaches::tacticalPills().sprite(*e.quickPourBadge)) {
          drawPillImage(pen, *sprite, cx, topY, s);
        }
      }
      continue;
    }
    if (std::holds_alternative<preparedNeighborIndicator::WildDot>(*e.neighborIndicator)) {
      // The floor of 3 applies below a radius of about 35: radius 30 would give 2.55, while radius
      // 40 gives 3.4.
      const QPainterPath dot = VectorPen::circle({cx, topY}, std::max(0.085 * t.radiusPx, 3.0));
      pen.fill(dot, rgba(0.14, 0.88, 1.00, 0.92));
      pen.stroke(dot, rgba(1, 1, 1, 0.85), solidStroke(1.0));
    } else if (const auto marker = markerPillOf(t)) {
      drawPlacedPill(pen, t, *marker, placed[k]);
    }
  }
  pen.restore();
}

std::optional<QRectF> NeighborOverlays::midZoomPowerNumberRect(const OverlayTile& tile, QPointF at,
                                                              double labelScale) {
  const PreparedHexRenderEntry& e = *tile.entry;
  if (!e.isOwned) return std::nullopt;
  const auto sprite = BoardSpriteCaches::midZoom().sprite(
      MidZoomKey{e.tile.lr, e.isRivalOwned, e.diplomaticRelation, e.factionColorHex});
  if (!sprite) return std::nullopt;
  const double ratio = tile.radiusPx / 28;
  // labelScale multiplies after the clamp, so the result can leave the range: radius 42 gives 1.5,
  // cut to 1.3, and a labelScale of 2 makes that 2.6.
  const double k = labelScale * (std::isnan(ratio) ? 0.5 : std::clamp(ratio, 0.5, 1.3));
  const double w = sprite->pointSize.width() * k, h = sprite->pointSize.height() * k;
  return QRectF(at.x() - w / 2, at.y() - h / 2, w, h);
}

void NeighborOverlays::drawMidZoomPowerNumber(VectorPen& pen, const OverlayTile& tile, QPointF at, double labelScale) {
  const PreparedHexRenderEntry& e = *tile.entry;
  if (!e.isOwned) return;
  // The key must stay the same as in midZoomPowerNumberRect, which sizes the rectangle from the
  // sprite it finds; a different key would stretch the image.
  const auto sprite = BoardSpriteCaches::midZoom().sprite(
      MidZoomKey{e.tile.lr, e.isRivalOwned, e.diplomaticRelation, e.factionColorHex});
  if (!sprite) return;
  const auto rect = midZoomPowerNumberRect(tile, at, labelScale);
  if (!rect) return;
  pen.sprite(sprite->cgImage, *rect, 0.98);
}

}  // namespace tilora::app
