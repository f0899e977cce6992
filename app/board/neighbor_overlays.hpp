#pragma once
// What a drag from the armed source would do to each neighbour (a dot on a
// claimable wild tile, a pill with the amount or the expected outcome), the
// quick-pour pills, and the mid-zoom power number. Pills float above the
// tile's raised top; one that would hide behind a taller prism in front is
// lifted above it and tied to its tile by a dashed leader.
#include <QPointF>
#include <optional>
#include <vector>

#include "app/board/prepared_render_entry.hpp"
#include "app/board/vector_pen.hpp"

namespace tilora::app {

// The projected prism of one painted tile, as these overlays read it.
struct OverlayTile {
  const PreparedHexRenderEntry* entry = nullptr;
  QPointF centerScreen;
  std::vector<QPointF> outerBase;
  double radiusPx = 0;
  double totalExtrusionPx = 0;
  double hoverLiftPx = 0;
  // The top edge of the tile's own power badge as drawn; none without one.
  // A pill keeps above it, so the tile's power stays readable.
  std::optional<double> badgeTopY{};
};

struct NeighborOverlays {
  NeighborOverlays() = delete;

  static constexpr double minimumMarkerRadius = 12;
  // Space (points) between a pill and the badge under it.
  static constexpr double badgeClearance = 2;

  // `tiles` in paint order (back to front).
  static void drawNeighborAndQuickPourOverlays(VectorPen& pen, const std::vector<OverlayTile>& tiles);
  static void drawMidZoomPowerNumber(VectorPen& pen, const OverlayTile& tile, QPointF at, double labelScale);
  // Where the neighbour pill ("⇢ +7", "⚔ +5") over `tile` is drawn; none
  // without one.
  static std::optional<QRectF> markerPillRect(const std::vector<OverlayTile>& tiles, const OverlayTile& tile);
  // Where drawMidZoomPowerNumber draws; none when it draws nothing.
  static std::optional<QRectF> midZoomPowerNumberRect(const OverlayTile& tile, QPointF at, double labelScale);
  // The first centre of a pill of height `h` meant at `firstCenterY`: no
  // lower than keeps it clear of the tile's badge.
  static double clearOfBadge(const OverlayTile& tile, double h, double firstCenterY);

  // radius / 40 within 0.62 ... 1.1.
  static double pillScale(double radiusPx);

  // Where a pill of size (w, h) whose first centre is at `firstCenterY`
  // ends up: its centre y, and whether an occluder moved it.
  struct PillPlacement {
    double centerY = 0;
    bool lifted = false;
  };
  static PillPlacement placePill(const std::vector<OverlayTile>& tiles, const OverlayTile& tile, double w, double h,
                                 double firstCenterY);
};

}  // namespace tilora::app
