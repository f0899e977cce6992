#pragma once
// Lays out the interactive tutorial's worlds: the world shown while the
// player picks a spot (players only, no tiles) and the fifteen-tile world
// around the chosen spot, with the Home Base at (0, 0), a wild tile to claim
// at (1, 0) and two raider tiles at (2, 0) and (4, 0). Pure apart from the
// clock and the active hex scale.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/date.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::InteractiveTutorialScenarioBuilder {

inline constexpr double defaultAnchorLatitude = 25.7747;
inline constexpr double defaultAnchorLongitude = -80.1319;
inline constexpr HexCoordinate homeCoordinate{0, 0};
inline constexpr HexCoordinate firstWildCoordinate{1, 0};
inline constexpr HexCoordinate borderRaiderCoordinate{2, 0};
inline constexpr HexCoordinate distantRaiderCoordinate{4, 0};
inline constexpr std::string_view raiderFactionID = "ai_raider_tutorial";

// The centre of the hex holding a point, on the grid anchored at the point's
// quarter-degree latitude band and longitude 0, under the active hex scale.
GeoCoordinate snappedAnchor(GeoCoordinate point);
// The default anchor snapped; follows the active hex scale.
GeoCoordinate snappedAnchorCoordinate();

// The name is trimmed ("Player" when nothing is left); the colour is kept as
// given. Without an anchor the default one is used.
GameWorldSnapshot buildUnplacedSandboxSnapshot(const std::string& playerDisplayName,
                                               const std::string& factionColorHex,
                                               std::optional<GeoCoordinate> anchorCoordinate = std::nullopt,
                                               const Clock& clock = systemClock());

// The overrides keep the biomes the player saw in the placement preview: the
// home one for (0, 0), the nearby ones for the other tutorial tiles (an entry
// for (0, 0) or outside the layout is ignored).
GameWorldSnapshot buildSandboxSnapshot(const std::string& playerDisplayName, const std::string& factionColorHex,
                                       std::optional<GeoCoordinate> anchorCoordinate = std::nullopt,
                                       std::optional<TerrainBiome> homeBiomeOverride = std::nullopt,
                                       const std::map<HexCoordinate, TerrainBiome>& nearbyBiomeOverrides = {},
                                       const Clock& clock = systemClock());

}  // namespace tilora::InteractiveTutorialScenarioBuilder
