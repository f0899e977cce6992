// GameViewModel: choosing and confirming the home base.
#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/home_base_placement.hpp"

namespace tilora::app {

void GameViewModel::rebuildPlacementPreviewTiles() { placement::rebuildPlacementPreviewTiles(coreHost_); }

HexTile GameViewModel::candidateHomeTilePreview() const { return placement::candidateHomeTilePreview(coreHost_); }

void GameViewModel::confirmHomeBasePlacement() {
  placement::confirmHomeBasePlacement(coreHost_);
  // The onboarding is about where the base goes: once it stands, however it
  // was placed, the flow has nothing left to ask.
  if (!*isPlacingHomeBase_ && isShowingOnboardingFlow()) setShowingOnboardingFlow(false);
}

GeoCoordinate GameViewModel::defaultFallbackAnchorCoordinate() { return placement::defaultFallbackAnchorCoordinate(); }

}  // namespace tilora::app
