// GameViewModel: choosing the home base (the tile family confirms it).
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/home_base_placement.hpp"

namespace tilora::app {

void GameViewModel::rebuildPlacementPreviewTiles() { placement::rebuildPlacementPreviewTiles(coreHost_); }

HexTile GameViewModel::candidateHomeTilePreview() const { return placement::candidateHomeTilePreview(coreHost_); }

GeoCoordinate GameViewModel::defaultFallbackAnchorCoordinate() { return placement::defaultFallbackAnchorCoordinate(); }

}  // namespace tilora::app
