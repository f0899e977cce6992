#pragma once
// The drawing switches each map layer implies: which surfaces, tiles and
// overlays the board shows.
#include "core/model/map_layer_mode.hpp"

namespace tilora {

struct MapLayerRenderProfile {
  MapLayerMode effectiveMode = MapLayerMode::hybrid;
  bool showsAppleMapSurface = false;
  bool showsAppleMapPOIs = false;
  bool showsHexBoardOverlay = false;
  bool includesWildTiles = false;
  bool includesRivalTiles = false;
  bool usesCrispOnePixelHexRims = false;
  bool usesHighContrastFactionFills = false;
  bool showsFloatingIslandBackdrop = false;
  bool showsTacticalWarRoomBackdrop = false;
  bool showsTradeAndSiphonOverlays = false;
  bool showsBorderContactMarkers = false;
  bool allowsHexHitTesting = false;

  // Own tiles always; wild and rival tiles as the profile includes them.
  bool shouldRenderTile(bool isPlayerOwned, bool isWild) const;

  bool operator==(const MapLayerRenderProfile&) const = default;
};

// While the home base is placed every mode draws as hybrid, so the base is
// picked on the real map.
MapLayerRenderProfile renderProfile(MapLayerMode mode, bool isPlacingHomeBase);

}  // namespace tilora
