// GameViewModel: tap routing and the selection.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/tap_router.hpp"

namespace tilora::app {

// Taps and selection are decided by the free functions in `taps`, which read and change the view
// model through coreHost_; a change of tap behaviour belongs there, not in these forwarders.
void GameViewModel::handleMapTap(GeoCoordinate at) { taps::handleMapTap(coreHost_, at); }
void GameViewModel::handleHexTap(HexCoordinate hex) { taps::handleHexTap(coreHost_, hex); }
void GameViewModel::selectTile(HexCoordinate hex) { taps::selectTile(coreHost_, hex); }
void GameViewModel::peekTile(HexCoordinate hex) { taps::peekTile(coreHost_, hex); }
// The router's selection reads take the host it writes through; they read only.
ViewCoreHostAdapter& GameViewModel::readingHost() const { return const_cast<ViewCoreHostAdapter&>(coreHost_); }
// A const method cannot pass coreHost_ as it is, so it goes through readingHost; a function that
// writes must not be called this way.
std::optional<HexTile> GameViewModel::selectedTile() const { return taps::selectedTile(readingHost()); }
bool GameViewModel::canLiftTile(const HexTile& tile) { return taps::canLiftTile(coreHost_, tile); }
bool GameViewModel::isAdjacentToSelected(HexCoordinate hex) { return taps::isAdjacentToSelected(coreHost_, hex); }
bool GameViewModel::canClaimSelectedTile() const { return taps::canClaimSelectedTile(readingHost()); }
// Const as well, hence the same detour through readingHost.
std::int64_t GameViewModel::distanceToOwnedRegion(HexCoordinate hex) const {
  return taps::distanceToOwnedRegion(readingHost(), hex);
}

}  // namespace tilora::app
