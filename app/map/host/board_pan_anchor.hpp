#pragma once
// The camera a board frame is painted with while the map pans. A pan moves
// the ground under a camera that keeps its distance, pitch and heading, so
// the frame already built shows the new view through a plane transform (a
// translation looking straight down, a projective map when pitched): the
// anchor keeps the camera of the built frame and the transform from its
// canvas to the current one, and starts again when the view leaves what was
// built (from a camera ahead of the move, when only the centre changed), or
// from the current camera when anything but the centre changed or the move
// has settled.
#include <QMatrix4x4>
#include <array>
#include <optional>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "app/board/board_hit_shapes.hpp"
#include "app/camera/map_camera.hpp"

namespace tilora::app {

// A projective map of the canvas plane, row-major 3 by 3.
struct BoardPlaneTransform {
  std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
  HexPoint2D apply(HexPoint2D p) const;
  std::optional<BoardPlaneTransform> inverted() const;
  bool isIdentity() const { return m == BoardPlaneTransform{}.m; }
  bool operator==(const BoardPlaneTransform&) const = default;
};

// The scene graph's matrix of a plane transform: the projective row goes
// to w, which the renderer divides by.
QMatrix4x4 planeMatrix(const BoardPlaneTransform& transform);

// The hit shapes of a painted frame as the view shows them.
std::vector<ProjectedHexHitShape> transformedHitShapes(const std::vector<ProjectedHexHitShape>& shapes,
                                                       const BoardPlaneTransform& transform);

class BoardPanAnchor {
 public:
  // How far (points) a panning frame is painted past the view, so the view
  // may travel that far before the frame is built again.
  static constexpr double reach = 64;
  // How far (points) a frame built while panning is painted ahead of the
  // view, in the direction of the move; the view keeps `reach - lead` of
  // reach behind it.
  static constexpr double lead = 56;

  // Follows the camera to `current`: keeps the built frame when a transform
  // shows it, else anchors at `current`. True when the frame must be built
  // again (the paint camera or bounds changed).
  bool follow(const MapCameraProjection& current);
  // Anchors at `current` with the exact view: the frame after a move.
  bool settle(const MapCameraProjection& current);

  const MapCameraProjection& paintCamera() const { return *anchor_; }
  // The bounds to paint with: the view, or past it by `reach` while panning.
  BoardRect paintBounds() const { return bounds_; }
  // From the painted canvas to the current one.
  const BoardPlaneTransform& transform() const { return transform_; }
  bool isAnchored() const { return anchor_.has_value(); }
  bool isSettled() const { return settled_; }

 private:
  bool anchorAt(const MapCameraProjection& current, bool widened);
  static std::optional<MapCameraProjection> leadCamera(const MapCameraProjection& current, MercatorPoint from,
                                                      double points);
  std::optional<BoardPlaneTransform> transformTo(const MapCameraProjection& current) const;

  std::optional<MapCameraProjection> anchor_;
  BoardRect bounds_;
  BoardPlaneTransform transform_;
  bool settled_ = true;
};

}  // namespace tilora::app
