// The caravan train and the walker's avatar.
#include "app/board/board_figures.hpp"

namespace tilora::app::TactileHexBoard3DRenderer {

std::vector<ResourceType> cargoSequence(const ResourceBundle&) { return {}; }

void drawTradeCaravanTrain(BoardDisplayList&, HexPoint2D, HexPoint2D, const std::vector<ResourceType>&, double, bool,
                           bool, double) {}

void drawLowPoly3DAvatar(BoardDisplayList&, HexPoint2D, std::optional<double>, double, double, double, bool, double,
                         double, const std::string&) {}

}  // namespace tilora::app::TactileHexBoard3DRenderer
