// The pan anchor: the plane transform between two cameras over the ground,
// from four ground points seen by both, and the rules for when the built
// frame still serves.
#include "app/map/host/board_pan_anchor.hpp"

#include <cmath>
#include <utility>

namespace tilora::app {
namespace {

// Solves the 8 by 8 system of a homography through four point pairs.
std::optional<BoardPlaneTransform> homography(const std::array<HexPoint2D, 4>& from,
                                              const std::array<HexPoint2D, 4>& to) {
  double a[8][9] = {};
  for (int i = 0; i < 4; ++i) {
    const double x = from[i].x, y = from[i].y, u = to[i].x, v = to[i].y;
    double* r0 = a[2 * i];
    double* r1 = a[2 * i + 1];
    r0[0] = x, r0[1] = y, r0[2] = 1, r0[6] = -u * x, r0[7] = -u * y, r0[8] = u;
    r1[3] = x, r1[4] = y, r1[5] = 1, r1[6] = -v * x, r1[7] = -v * y, r1[8] = v;
  }
  for (int col = 0; col < 8; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 8; ++row) {
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    }
    if (std::abs(a[pivot][col]) < 1e-12) return std::nullopt;
    std::swap(a[col], a[pivot]);
    for (int row = 0; row < 8; ++row) {
      if (row == col) continue;
      const double f = a[row][col] / a[col][col];
      if (f == 0) continue;
      for (int k = col; k < 9; ++k) a[row][k] -= f * a[col][k];
    }
  }
  BoardPlaneTransform t;
  for (int i = 0; i < 8; ++i) t.m[static_cast<std::size_t>(i)] = a[i][8] / a[i][i];
  t.m[8] = 1;
  return t;
}

}  // namespace

HexPoint2D BoardPlaneTransform::apply(HexPoint2D p) const {
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

std::optional<BoardPlaneTransform> BoardPlaneTransform::inverted() const {
  const auto& a = m;
  const double c0 = a[4] * a[8] - a[5] * a[7], c1 = a[5] * a[6] - a[3] * a[8], c2 = a[3] * a[7] - a[4] * a[6];
  const double det = a[0] * c0 + a[1] * c1 + a[2] * c2;
  if (!std::isfinite(det) || std::abs(det) < 1e-15) return std::nullopt;
  BoardPlaneTransform r;
  r.m = {c0 / det,
         (a[2] * a[7] - a[1] * a[8]) / det,
         (a[1] * a[5] - a[2] * a[4]) / det,
         c1 / det,
         (a[0] * a[8] - a[2] * a[6]) / det,
         (a[2] * a[3] - a[0] * a[5]) / det,
         c2 / det,
         (a[1] * a[6] - a[0] * a[7]) / det,
         (a[0] * a[4] - a[1] * a[3]) / det};
  return r;
}

QMatrix4x4 planeMatrix(const BoardPlaneTransform& transform) {
  const auto& m = transform.m;
  const auto f = [](double v) { return static_cast<float>(v); };
  return QMatrix4x4(f(m[0]), f(m[1]), 0, f(m[2]), f(m[3]), f(m[4]), 0, f(m[5]), 0, 0, 1, 0, f(m[6]), f(m[7]), 0, f(m[8]));
}

std::vector<ProjectedHexHitShape> transformedHitShapes(const std::vector<ProjectedHexHitShape>& shapes,
                                                       const BoardPlaneTransform& transform) {
  std::vector<ProjectedHexHitShape> out = shapes;
  if (transform.isIdentity()) return out;
  for (ProjectedHexHitShape& shape : out) {
    shape.topCenter = transform.apply(shape.topCenter);
    for (HexPoint2D& p : shape.hullPoints2D) p = transform.apply(p);
  }
  return out;
}

std::optional<BoardPlaneTransform> BoardPanAnchor::transformTo(const MapCameraProjection& current) const {
  const MapCameraProjection& anchor = *anchor_;
  const MapCameraPose& a = anchor.pose();
  const MapCameraPose& b = current.pose();
  if (anchor.viewportWidth() != current.viewportWidth() || anchor.viewportHeight() != current.viewportHeight() ||
      a.distance != b.distance || a.pitch != b.pitch || a.heading != b.heading) {
    return std::nullopt;
  }
  // Everything painted (the bounds and the painters' margins past them)
  // must lie on ground both cameras see, or the map would fold over the
  // horizon.
  const double w = anchor.viewportWidth(), h = anchor.viewportHeight();
  const double margin = reach + 200;
  const std::array<HexPoint2D, 4> corners{
      {{-margin, -margin}, {w + margin, -margin}, {w + margin, h + margin}, {-margin, h + margin}}};
  std::array<HexPoint2D, 4> moved;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto ground = anchor.unprojectMercator({corners[i].x, corners[i].y});
    if (!ground) return std::nullopt;
    const CameraSpacePoint seen = current.toCameraSpace(*ground);
    if (!(seen.depth >= current.nearDepth())) return std::nullopt;
    const ScreenPoint s = current.screenFromCameraSpace(seen);
    moved[i] = {s.x, s.y};
  }
  auto transform = homography(corners, moved);
  if (!transform) return std::nullopt;
  // The current view must lie within what was painted.
  const auto back = transform->inverted();
  if (!back) return std::nullopt;
  for (const HexPoint2D corner : std::array<HexPoint2D, 4>{{{0, 0}, {w, 0}, {w, h}, {0, h}}}) {
    const HexPoint2D p = back->apply(corner);
    if (!(p.x >= bounds_.minX() && p.x <= bounds_.maxX() && p.y >= bounds_.minY() && p.y <= bounds_.maxY())) {
      return std::nullopt;
    }
  }
  // A camera back where it was anchored is the anchor itself.
  if (a.center == b.center) return BoardPlaneTransform{};
  return transform;
}

bool BoardPanAnchor::anchorAt(const MapCameraProjection& current, bool widened) {
  const BoardRect view{0, 0, current.viewportWidth(), current.viewportHeight()};
  const BoardRect bounds = widened ? view.insetBy(-reach, -reach) : view;
  const bool same = anchor_ && anchor_->pose() == current.pose() && bounds_ == bounds &&
                    anchor_->viewportWidth() == current.viewportWidth() &&
                    anchor_->viewportHeight() == current.viewportHeight();
  anchor_.emplace(current);
  bounds_ = bounds;
  transform_ = {};
  settled_ = !widened;
  return !same;
}

bool BoardPanAnchor::follow(const MapCameraProjection& current) {
  if (!anchor_) return anchorAt(current, false);
  if (anchor_->pose() == current.pose() && anchor_->viewportWidth() == current.viewportWidth() &&
      anchor_->viewportHeight() == current.viewportHeight()) {
    transform_ = {};
    return false;
  }
  if (auto transform = transformTo(current)) {
    transform_ = *transform;
    return false;
  }
  // Only the centre moved, past what was built: build again, wide, and
  // ahead of the move, so the view crosses most of the reach before the
  // next build.
  const MapCameraPose& a = anchor_->pose();
  const MapCameraPose& b = current.pose();
  const bool panned = anchor_->viewportWidth() == current.viewportWidth() &&
                      anchor_->viewportHeight() == current.viewportHeight() && a.distance == b.distance &&
                      a.pitch == b.pitch && a.heading == b.heading;
  // A pitched view may not keep the whole lead within the reach: half of it then.
  const MercatorPoint from = anchor_->centerMercator();
  for (const double points : {lead, lead / 2}) {
    if (!panned) break;
    if (const auto ahead = leadCamera(current, from, points)) {
      anchorAt(*ahead, true);
      if (auto transform = transformTo(current)) {
        transform_ = *transform;
        return true;
      }
    }
  }
  return anchorAt(current, panned);
}

std::optional<MapCameraProjection> BoardPanAnchor::leadCamera(const MapCameraProjection& current,
                                                            MercatorPoint from, double points) {
  // The old anchor's centre `from` lies behind the view on its way; the
  // camera ahead sits `points` the other side of the view's centre.
  const double w = current.viewportWidth(), h = current.viewportHeight();
  const auto behind = current.project(from);
  const auto centre = current.project(current.centerMercator());
  if (!behind || !centre) return std::nullopt;
  const double dx = centre->x - behind->x, dy = centre->y - behind->y;
  const double length = std::hypot(dx, dy);
  if (!(length > 1e-6)) return std::nullopt;
  const auto ground = current.unprojectMercator({centre->x + dx / length * points, centre->y + dy / length * points});
  if (!ground) return std::nullopt;
  MapCameraPose pose = current.pose();
  pose.center = webMercator::toGeo(*ground);
  if (!pose.center.isValid()) return std::nullopt;
  return MapCameraProjection(pose, w, h);
}

bool BoardPanAnchor::settle(const MapCameraProjection& current) { return anchorAt(current, false); }

}  // namespace tilora::app
