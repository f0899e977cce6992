/*
 * Translates a map layer into drawing switches, starting from a profile with the switches off and
 * turning on what the layer needs, and decides from them which tiles are drawn.
 */
#include "core/clientmodels/map_layer_render_profile.hpp"

namespace tilora {

MapLayerRenderProfile renderProfile(MapLayerMode mode, bool isPlacingHomeBase) {
  const MapLayerMode effective = isPlacingHomeBase ? MapLayerMode::hybrid : mode;
  MapLayerRenderProfile p;
  p.effectiveMode = effective;
  p.showsAppleMapPOIs = false;
  p.showsHexBoardOverlay = true;
  p.allowsHexHitTesting = true;
  switch (effective) {
    case MapLayerMode::hybrid:
      p.showsAppleMapSurface = true;
      p.includesWildTiles = true;
      p.includesRivalTiles = true;
      p.showsTradeAndSiphonOverlays = true;
      break;
    case MapLayerMode::tactical:
      p.includesWildTiles = true;
      p.includesRivalTiles = true;
      p.usesCrispOnePixelHexRims = true;
      p.usesHighContrastFactionFills = true;
      p.showsTacticalWarRoomBackdrop = true;
      p.showsTradeAndSiphonOverlays = true;
      break;
    // Both tile switches stay false here, so only the player's own tiles are drawn.
    case MapLayerMode::myRegion:
      p.usesCrispOnePixelHexRims = true;
      p.showsFloatingIslandBackdrop = true;
      p.showsBorderContactMarkers = true;
      break;
  }
  return p;
}

bool MapLayerRenderProfile::shouldRenderTile(bool isPlayerOwned, bool isWild) const {
  // A default-constructed profile has the board off and so draws no tiles, not even owned ones.
  if (!showsHexBoardOverlay) return false;
  // Ownership is tested first, so an owned tile is drawn even when it is also flagged wild.
  if (isPlayerOwned) return true;
  return isWild ? includesWildTiles : includesRivalTiles;
}

}  // namespace tilora
