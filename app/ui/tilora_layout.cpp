// HUD measures and sizing rules; see tilora_layout.hpp.
#include "app/ui/tilora_layout.hpp"

#include <algorithm>

namespace tilora::app::layout {
namespace {
// Smaller of v and hi, then larger of that and lo (lo wins if they cross).
double clampInto(double v, double lo, double hi) { return std::max(std::min(v, hi), lo); }
}  // namespace

// The threshold itself counts as wide enough: 680 gives true, 679 false.
bool canInlineTopSideControls(double usableWidth) { return usableWidth >= inlineTopSideControlsWidthThreshold; }

// Reserves 310 of the width, then holds the result in range: 220 up to a width of 530, 440 from
// 750, and 290 at 600.
double landscapeTopCenterBannerMaxWidth(double usableWidth) { return clampInto(usableWidth - 310, 220, 440); }

double portraitDockMaxWidth(double containerWidth) { return clampInto(containerWidth, 0, 470); }

// Stays at 320 up to a width of 428 and at 404 from 512. The lower bound holds even when the
// container itself is narrower than 320.
double landscapeDockMaxWidth(double containerWidth) { return clampInto(containerWidth - 108, 320, 404); }

// A share of the height with a cap and a floor for each orientation. At 500 high, landscape gives
// 215 and portrait 190; at 200 the floors of 128 and 110 apply.
double inspectorDrawerMaxHeight(double containerHeight, bool isLandscape) {
  if (isLandscape) {
    const double h = std::min(0.43 * containerHeight, 260.0);
    return h >= 128 ? h : 128;
  }
  const double h = std::min(0.38 * containerHeight, 280.0);
  return h >= 110 ? h : 110;
}

QPointF clampedCenter(QPointF point, QSizeF itemSize, QSizeF container, double margin, double topInset,
                      double bottomInset) {
  const double w = itemSize.width(), h = itemSize.height();
  // The range allowed for the item's centre, not its edge. Width 40 in a container of 100 with
  // margin 10 gives 30 to 70, so x = 5 becomes 30. Width 90 gives 55 to 35, an empty range, and x
  // becomes 50.
  const double minX = w / 2 + margin, maxX = container.width() - w / 2 - margin;
  double x = point.x();
  if (maxX >= minX) {
    x = x <= minX ? minX : x;
    x = x > maxX ? maxX : x;
  } else {
    x = container.width() / 2;
  }
  const double minY = h / 2 + margin + topInset, maxY = container.height() - h / 2 - margin - bottomInset;
  double y = point.y();
  if (maxY >= minY) {
    y = y <= minY ? minY : y;
    y = y > maxY ? maxY : y;
  } else {
    // This fallback centres on the full container height, leaving the insets out.
    y = container.height() / 2;
  }
  return {x, y};
}

// Each number is bounded on its own, so lr may exceed cap: (12, 10) reads "12/10" and (-3, 0)
// reads "0/1".
std::string capacityReadout(std::int64_t lr, std::int64_t cap) {
  return std::to_string(std::max<std::int64_t>(lr, 0)) + "/" + std::to_string(std::max<std::int64_t>(cap, 1));
}

double capacityFraction(std::int64_t lr, std::int64_t cap) {
  // Must precede the division. A cap of 0 gives an empty fraction here, although the readout shows
  // it as 1.
  if (cap <= 0) return 0;
  return std::clamp(static_cast<double>(lr) / static_cast<double>(cap), 0.0, 1.0);
}

}  // namespace tilora::app::layout

namespace tilora::app {

// The layout:: qualifier matters in these forwarders: without it the name would find the member
// itself and recurse.
bool TiloraLayout::canInlineTopSideControls(double w) const { return layout::canInlineTopSideControls(w); }
double TiloraLayout::landscapeTopCenterBannerMaxWidth(double w) const {
  return layout::landscapeTopCenterBannerMaxWidth(w);
}
double TiloraLayout::portraitDockMaxWidth(double w) const { return layout::portraitDockMaxWidth(w); }
double TiloraLayout::landscapeDockMaxWidth(double w) const { return layout::landscapeDockMaxWidth(w); }
double TiloraLayout::inspectorDrawerMaxHeight(double h, bool landscape) const {
  return layout::inspectorDrawerMaxHeight(h, landscape);
}
QPointF TiloraLayout::clampedCenter(QPointF p, QSizeF item, QSizeF container, double margin, double top,
                                    double bottom) const {
  return layout::clampedCenter(p, item, container, margin, top, bottom);
}
QString TiloraLayout::capacityReadout(qint64 lr, qint64 cap) const {
  return QString::fromStdString(layout::capacityReadout(lr, cap));
}
double TiloraLayout::capacityFraction(qint64 lr, qint64 cap) const { return layout::capacityFraction(lr, cap); }

}  // namespace tilora::app
