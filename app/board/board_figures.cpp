// The caravan train and the walker's avatar, drawn by tactile_figures.cpp.
#include "app/board/board_figures.hpp"

#include "app/board/display_list_sink.hpp"
#include "app/board/tactile_figures.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// Hands the figure calls on to TactileFigures. The two draw functions put a pen over the caller's
// display list and convert the board points to Qt points, so the figure's commands are added to
// that list; the cargo order passes straight through.
std::vector<ResourceType> cargoSequence(const ResourceBundle& bundle) { return TactileFigures::cargoSequence(bundle); }

void drawTradeCaravanTrain(BoardDisplayList& list, HexPoint2D startPoint, HexPoint2D endPoint,
                           const std::vector<ResourceType>& cargoResources, double progress, bool isReversed,
                           bool isPaused, double scale) {
  // The pen draws into the sink, so the sink is declared first and destroyed last.
  DisplayListSink sink(list);
  VectorPen pen(sink);
  TactileFigures::drawTradeCaravanTrain(pen, toQPoint(startPoint), toQPoint(endPoint), cargoResources, progress,
                                        isReversed, isPaused, scale);
}

void drawLowPoly3DAvatar(BoardDisplayList& list, HexPoint2D at, std::optional<double> headingDegrees,
                         double cameraHeadingDegrees, double cameraPitchDegrees, double radiusPx,
                         bool isStrideActive, double walkBobPhase, double ambientPhase,
                         const std::string& avatarColorHex) {
  DisplayListSink sink(list);
  VectorPen pen(sink);
  // A missing heading is passed on as none, not replaced by the camera's heading here.
  TactileFigures::drawLowPoly3DAvatar(pen, toQPoint(at), headingDegrees, cameraHeadingDegrees, cameraPitchDegrees,
                                      radiusPx, isStrideActive, walkBobPhase, ambientPhase, avatarColorHex);
}

}  // namespace tilora::app::TactileHexBoard3DRenderer
