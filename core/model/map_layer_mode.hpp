#pragma once
// The three map layers the board can be shown in, their texts, and the stored
// choice; a save slot records the layer, so it sits below the game modes.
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

std::string_view id(MapLayerMode mode);
std::string_view displayName(MapLayerMode mode);
std::string_view shortLabel(MapLayerMode mode);
std::string_view subtitle(MapLayerMode mode);
std::string_view systemImage(MapLayerMode mode);
// The next layer in declaration order, wrapping.
MapLayerMode nextMode(MapLayerMode mode);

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

}  // namespace tilora
