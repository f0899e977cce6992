// The dock's one-card choice and its width rules.
#include "app/screens/main/bottom_dock_presenter.hpp"

#include <algorithm>

#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// Placement outranks everything, even a selected tile. A walk with a tile selected falls through
// to TileCard, which is the case showsWalkStrip relies on.
BottomDockPresenter::Card BottomDockPresenter::chooseCard(bool isPlacingHomeBase, bool isStrideActive,
                                                          bool hasSelectedTile) {
  if (isPlacingHomeBase) return PlacementCard;
  if (isStrideActive && !hasSelectedTile) return WalkCard;
  if (hasSelectedTile) return TileCard;
  return NoCard;
}

// Takes 32 off the container and caps at 470: 390 gives 358, 600 gives 470, and anything under 32
// gives 0.
double BottomDockPresenter::portraitDockMaxWidth(double containerWidth) {
  const double available = std::max(0.0, containerWidth - 32);
  return std::min(available, 470.0);
}

double BottomDockPresenter::landscapeDockMaxWidth(double containerWidth) {
  const double available = std::max(0.0, containerWidth - 32);
  // The floor is applied last, so it beats the subtraction: 400 leaves 260 and returns 320, 500
  // returns 360, 800 returns 404.
  return std::max(320.0, std::min(available - 108, 404.0));
}

void BottomDockPresenter::recompute(const GameViewState& vm) {
  walkActive_ = vm.isStrideActive();
  const std::optional<HexCoordinate>& selected = vm.selectedCoordinate();
  // With nothing selected the last coordinate stays in selected_, so card_ tells whether it is
  // current.
  if (selected) selected_ = *selected;
  card_ = chooseCard(vm.isPlacingHomeBase(), walkActive_, selected.has_value());
}

void BottomDockPresenter::clear() {
  card_ = NoCard;
  walkActive_ = false;
}

}  // namespace tilora::app
