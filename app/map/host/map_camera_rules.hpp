#pragma once
// The arithmetic of the map camera's moves: where centring looks and from
// how far, the scroll and keyboard zoom steps, turning north and tilting,
// orbiting with the right button and the safe rectangles that keep a tile
// clear of the screen edges and the HUD. Pure functions; the coordinator
// applies them to the map view.
#include <optional>

#include "app/camera/map_camera.hpp"
#include "core/model/geo_coordinate.hpp"

namespace tilora::app::mapCamera {

inline constexpr GeoCoordinate defaultCameraCoordinate{25.7747, -80.1319};
inline constexpr GeoCoordinate defaultGridAnchor{25.75, 0};
// Closer than a city overview: on a 1440 x 900 window a hex is about 75
// points across, so a tile's power badge and structure read at a glance.
inline constexpr double defaultDistance = 900;
inline constexpr double keptZoomAbove = 120;
inline constexpr double keptZoomMin = 240;
inline constexpr double keptZoomMax = 3400;
inline constexpr double orientationFloor = 250;
inline constexpr double scrollZoomRate = 0.032;
inline constexpr double scrollZoomMin = 180;
inline constexpr double scrollZoomMax = 28000;
inline constexpr double stepZoomIn = 0.72;
inline constexpr double stepZoomOut = 1.38;
inline constexpr double stepZoomMin = 200;
inline constexpr double stepZoomMax = 25000;
inline constexpr double cursorAnchorLimit = 0.25;
inline constexpr double headingThreshold = 0.15;
inline constexpr double tiltThreshold = 5;
inline constexpr double orbitHeadingPerPoint = 0.36;
inline constexpr double orbitPitchPerPoint = 0.26;
inline constexpr double orbitMinDistance = 180;

// The centre of the hex holding the default camera point, on the default grid.
GeoCoordinate fallbackCenter();
// The requested target when usable, else the anchor, else the fallback.
GeoCoordinate resolvedTarget(GeoCoordinate requested, GeoCoordinate anchor);
// A usable coordinate, or the fallback centre.
GeoCoordinate sanitized(GeoCoordinate coordinate);

// The camera a centring sets. `current` counts only when `cameraValid`.
MapCameraPose centredPose(GeoCoordinate target, const MapCameraPose& current, bool cameraValid, bool preserveZoom,
                          std::optional<double> headingOverride, double preferredPitch);

struct OrientationMove {
  MapCameraPose pose;
  bool zeroHUDHeading = false;
  bool updateHUDTilt = false;
};
OrientationMove orientationUpdate(const MapCameraPose& current, bool cameraValid, bool resetNorth, bool updatePitch,
                                  double preferredPitch, GeoCoordinate resolvedTarget);

// Positive deltas move closer.
double scrollZoomDistance(double current, double deltaY);
double stepZoomDistance(double current, bool zoomIn);
// The right-button orbit for a drag translation in points.
MapCameraPose orbit(const MapCameraPose& current, double translationX, double translationY);
// Heading brought into [0, 360).
double normalizedHeading(double degrees);

struct SafeRect {
  double x = 0, y = 0, width = 0, height = 0;
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  bool contains(ScreenPoint p) const { return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY(); }
};

// The rectangle a keyboard-selected tile must stay in; none on a canvas of
// 120 x 200 points or less. The bottom `covered` points lie under the HUD's
// dock card: the rectangle ends above them, with room for a whole tile. The
// top `coveredTop` points lie under the running mode's HUD: it starts below.
std::optional<SafeRect> keyboardSafeRect(double width, double height, double covered = 0, double coveredTop = 0);
// The edge glide's rectangle; none on a canvas of 120 x 240 points or less.
std::optional<SafeRect> glideSafeRect(double width, double height, bool hasSelection, double covered = 0,
                                      double coveredTop = 0);
// The room kept between a mode HUD's bottom edge and a tile's centre: about
// half a tile at the opening zoom, so its whole top face stays in view.
inline constexpr double coveredTopClearance = 40;
// The room kept between a tile's top and a covering card's top edge.
inline constexpr double coveredClearance = 48;
// How far the map centre moves (in canvas points) to bring `point` back in.
ScreenPoint glideShift(ScreenPoint point, const SafeRect& rect, double width, double height);

// The dock card's rectangle in a view of `width` x `height` from what it
// covers: `coveredBottom` points high, from `left` and `coveredWidth` wide (no
// width spans the view). Empty without a card.
SafeRect dockRect(double width, double height, double coveredBottom, double left, double coveredWidth);
// The room kept between a shown tile's centre and the card's edges.
inline constexpr double revealClearance = 28;
// How far the map centre moves (in canvas points) for a tile's `point` to
// show: none while it lies within the view's edges, below the mode's HUD and
// clear of the card; else the shortest move that brings it out, above the
// card or beside it, and no further.
ScreenPoint revealShift(ScreenPoint point, double width, double height, const SafeRect& dock, double coveredTop);

}  // namespace tilora::app::mapCamera
