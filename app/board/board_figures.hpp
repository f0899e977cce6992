#pragma once
// The board's figures: the trade caravan train and the walker's avatar.
#include <optional>
#include <string>
#include <vector>

#include "app/board/board_display_list.hpp"
#include "core/model/resources.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

// Wood, stone, water, each at most once and in that order, as the bundle holds them.
std::vector<ResourceType> cargoSequence(const ResourceBundle& bundle);
void drawTradeCaravanTrain(BoardDisplayList& list, HexPoint2D startPoint, HexPoint2D endPoint,
                           const std::vector<ResourceType>& cargoResources, double progress, bool isReversed,
                           bool isPaused, double scale);
void drawLowPoly3DAvatar(BoardDisplayList& list, HexPoint2D at, std::optional<double> headingDegrees,
                         double cameraHeadingDegrees, double cameraPitchDegrees, double radiusPx,
                         bool isStrideActive, double walkBobPhase, double ambientPhase,
                         const std::string& avatarColorHex);

}  // namespace tilora::app::TactileHexBoard3DRenderer
