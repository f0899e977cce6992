// GameViewModel: tap routing and the selection.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

void GameViewModel::handleMapTap(GeoCoordinate at) { taps::handleMapTap(coreHost_, at); }
void GameViewModel::handleHexTap(HexCoordinate hex) { taps::handleHexTap(coreHost_, hex); }
void GameViewModel::selectTile(HexCoordinate hex) { taps::selectTile(coreHost_, hex); }
void GameViewModel::peekTile(HexCoordinate hex) { taps::peekTile(coreHost_, hex); }
std::optional<HexTile> GameViewModel::selectedTile() { return taps::selectedTile(coreHost_); }
bool GameViewModel::canLiftTile(const HexTile& tile) { return taps::canLiftTile(coreHost_, tile); }
std::optional<HexTile> GameViewModel::activeAttackSourceForSelectedTarget() {
  return taps::activeAttackSourceForSelectedTarget(coreHost_);
}
void GameViewModel::chooseAttackSource(HexCoordinate hex) { taps::chooseAttackSource(coreHost_, hex); }
std::vector<HexTile> GameViewModel::adjacentOwnedSourcesForSelectedTarget() {
  return taps::adjacentOwnedSourcesForSelectedTarget(coreHost_);
}
bool GameViewModel::isAdjacentToSelected(HexCoordinate hex) { return taps::isAdjacentToSelected(coreHost_, hex); }
bool GameViewModel::isActiveAttackSource(HexCoordinate hex) { return taps::isActiveAttackSource(coreHost_, hex); }
bool GameViewModel::canClaimSelectedTile() { return taps::canClaimSelectedTile(coreHost_); }
std::int64_t GameViewModel::distanceToOwnedRegion(HexCoordinate hex) {
  return taps::distanceToOwnedRegion(coreHost_, hex);
}

}  // namespace tilora::app
