#pragma once
// The three map layers the board can be shown in, the drawing switches each
// implies, and the stored choice.
#include <string_view>

#include "core/base/json.hpp"
#include "core/base/preference_store.hpp"

namespace tilora {

enum class MapLayerMode { hybrid, tactical, myRegion };

template <>
struct EnumTraits<MapLayerMode> {
  static constexpr std::string_view typeName = "MapLayerMode";
  static constexpr RawValueCase<MapLayerMode> cases[] = {
      {MapLayerMode::hybrid, "hybrid"},
      {MapLayerMode::tactical, "tactical"},
      {MapLayerMode::myRegion, "myRegion"},
  };
};

// Reading is tolerant: any text that is not "tactical" or "myRegion" reads as
// hybrid, so a layer from a newer or older build never fails a save slot. A
// value that is not text still fails.
template <>
struct JsonCodec<MapLayerMode> {
  static Json encode(MapLayerMode mode) { return std::string(rawValue(mode)); }
  static MapLayerMode decode(const Json& j);
};

struct MapLayerRenderProfile;

std::string_view id(MapLayerMode mode);
std::string_view displayName(MapLayerMode mode);
std::string_view shortLabel(MapLayerMode mode);
std::string_view subtitle(MapLayerMode mode);
std::string_view systemImage(MapLayerMode mode);
// The next layer in declaration order, wrapping.
MapLayerMode nextMode(MapLayerMode mode);
// While the home base is placed every mode draws as hybrid, so the base is
// picked on the real map.
MapLayerRenderProfile renderProfile(MapLayerMode mode, bool isPlacingHomeBase);

namespace mapLayerMode {
inline constexpr MapLayerMode defaultMode = MapLayerMode::hybrid;
inline constexpr std::string_view userDefaultsKey = "tilora.settings.mapLayerMode.v1";
inline constexpr std::string_view legacyUserDefaultsKey = "brevani.settings.mapLayerMode.v1";

// The stored layer (the legacy key when the current one holds nothing), read
// tolerantly; the default when neither key holds a text.
MapLayerMode load(const PreferenceStore& store);
// Writes the raw value under the current key.
void save(MapLayerMode mode, PreferenceStore& store);
}  // namespace mapLayerMode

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

}  // namespace tilora
