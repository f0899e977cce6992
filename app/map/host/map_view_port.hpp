#pragma once
// What the map coordinator asks of the map view and the board canvas above
// it: the camera and its conversions, scrolling, appearance, redraws, the
// visibility of the window, the last frame's hit shapes and one repeating
// timer. The map surface implements it; tests implement it over a plain
// camera.
#include <functional>
#include <optional>
#include <vector>

#include "app/board/board_hit_shapes.hpp"
#include "app/camera/map_camera.hpp"
#include "app/viewmodel/app_theme_mode.hpp"

namespace tilora::app {

class MapViewPort {
 public:
  virtual ~MapViewPort() = default;

  // ---- Map view -------------------------------------------------------------
  virtual bool hasWindow() const = 0;
  virtual double width() const = 0;
  virtual double height() const = 0;
  virtual MapCameraPose camera() const = 0;
  virtual void setCamera(const MapCameraPose& pose, bool animated) = 0;
  virtual void setCenter(GeoCoordinate center, bool animated) = 0;
  // The ground under a point of the view; none for the sky.
  virtual std::optional<GeoCoordinate> coordinateAt(ScreenPoint point) const = 0;
  virtual bool isScrollEnabled() const = 0;
  virtual void setScrollEnabled(bool enabled) = 0;
  // None follows the desktop.
  virtual std::optional<AppThemeMode> appearance() const = 0;
  virtual void setAppearance(std::optional<AppThemeMode> appearance) = 0;
  virtual void setPointsOfInterestEnabled(bool enabled) = 0;
  // How many points at the bottom of the view the HUD's dock card covers.
  virtual double coveredBottom() const { return 0; }
  // Where the dock card starts from the left and how wide it is; no width
  // spans the whole view.
  virtual double coveredBottomLeft() const { return 0; }
  virtual double coveredBottomWidth() const { return 0; }
  // How many points at the top of the view the running mode's HUD covers.
  virtual double coveredTop() const { return 0; }

  // ---- Canvas -----------------------------------------------------------------
  virtual void requestRedraw() = 0;
  // A redraw for a camera move alone: the built board may serve it.
  virtual void requestCameraRedraw() { requestRedraw(); }
  // A redraw for a tick of the ambient clock alone: only what moves with
  // it need be drawn again.
  virtual void requestClockRedraw() { requestRedraw(); }
  // Attached to a window that is shown, not minimised, active and not hidden
  // behind another; the canvas itself shown and not transparent.
  virtual bool isCanvasVisible() const = 0;
  virtual const std::vector<ProjectedHexHitShape>& hitShapes() const = 0;
  virtual bool lastFrameHadAmbientAnimation() const = 0;

  // ---- The hold-to-pour repeat ----------------------------------------------------
  virtual void startRepeatingTimer(double intervalSeconds, std::function<void()> tick) = 0;
  virtual void stopRepeatingTimer() = 0;
};

}  // namespace tilora::app
