#pragma once
// The two moving figures of the board: the walker's low-poly crystal with
// its ground rings and heading arrow, and the trade caravan, a locomotive
// pulling one wagon per traded resource along an arc between two tiles.
#include <QPointF>
#include <optional>
#include <string>
#include <vector>

#include "app/board/vector_pen.hpp"
#include "core/model/resources.hpp"

namespace tilora::app {

struct TactileFigures {
  TactileFigures() = delete;

  static void drawLowPoly3DAvatar(VectorPen& pen, QPointF at, std::optional<double> headingDegrees,
                                  double cameraHeadingDegrees, double cameraPitchDegrees, double radiusPx,
                                  bool isStrideActive, double walkBobPhase, double ambientPhase,
                                  const std::string& avatarColorHex);
  static void drawTradeCaravanTrain(VectorPen& pen, QPointF startPoint, QPointF endPoint,
                                    const std::vector<ResourceType>& cargoResources, double progress, bool isReversed,
                                    bool isPaused, double scale);
  // Wood (at least 1), then stone, then water, each once.
  static std::vector<ResourceType> cargoSequence(const ResourceBundle& bundle);

  // Avatar size factor (radius / 34 within 0.84 ... 1.36) and the pitch it
  // is drawn at (0 ... 75 degrees).
  static double avatarSize(double radiusPx);
  static double avatarPitchDegrees(double cameraPitchDegrees);
};

}  // namespace tilora::app
