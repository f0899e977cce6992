#pragma once
// Home-base placement: the candidate hex, the preview of the tiles around it,
// re-anchoring on a GPS position, and the confirmation that builds the
// player's world around the candidate.
#include <map>
#include <vector>

#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::placement {

// The centre of the hex holding 25.7747, -80.1319 on the grid anchored at
// 25.75, 0: the fallback of every camera target.
GeoCoordinate defaultFallbackAnchorCoordinate();
// The hex of a position on its quarter-degree band's global grid.
HexCoordinate canonicalGlobalHex(GeoCoordinate position);
// The global hex of a local hex: that of its centre.
HexCoordinate globalHexOf(HexCoordinate local, GeoCoordinate anchor);
// The biome of a global hex the classifier has not resolved.
TerrainBiome fallbackBiome(const ViewCoreHost& host, HexCoordinate global);

void rebuildPlacementPreviewTiles(ViewCoreHost& host);
// The tile the placement card shows.
HexTile candidateHomeTilePreview(const ViewCoreHost& host);
// Moves the anchor and the candidate onto a position (GPS centring and the
// first fix), cancels the running classification and rebuilds the preview.
// The caller publishes the batch.
void reanchorPlacement(ViewCoreHost& host, GeoCoordinate position);
// Applies a finished classification to the preview, when still placing.
void applyResolvedBiomes(ViewCoreHost& host, const ResolvedBiomes& resolved);

// Whether a home base may stand on the hex: not held by another player,
// and not water by the terrain the preview or the classifier knows.
bool mayHoldHomeBase(ViewCoreHost& host, HexCoordinate hex);

inline constexpr const char* claimedCandidateMessage = "That hex is already claimed by another player. Tap a wild hex.";
inline constexpr const char* placedMessage = "Home Base placed · Grow to 2 LR to expand";
// The base is marked privacy-safe when it stands on such an origin.
void confirmHomeBasePlacement(ViewCoreHost& host, bool isPrivacySafe = false);

}  // namespace tilora::app::placement
