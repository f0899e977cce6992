/*
 * Supplies the texts and symbols of the map layers, the step from one to the next, and loading and
 * saving the choice. JSON decoding and load both pass stored text through tolerantMode, so save
 * slots and preferences read unknown text alike.
 */
#include "core/model/map_layer_mode.hpp"

#include <string>

namespace tilora {

namespace {

MapLayerMode tolerantMode(std::string_view text) {
  // The match is exact, so "Tactical" reads as hybrid. The text "hybrid" has no test of its own
  // because it shares the fallback.
  if (text == "tactical") return MapLayerMode::tactical;
  if (text == "myRegion") return MapLayerMode::myRegion;
  return MapLayerMode::hybrid;
}

}  // namespace

MapLayerMode JsonCodec<MapLayerMode>::decode(const Json& j) {
  if (!j.is_string()) json_detail::typeMismatch("a text", j);
  return tolerantMode(j.get_ref<const std::string&>());
}

std::string_view id(MapLayerMode mode) { return rawValue(mode); }

std::string_view displayName(MapLayerMode mode) {
  switch (mode) {
    case MapLayerMode::hybrid:
      return "Earth & Tilora";
    case MapLayerMode::tactical:
      return "Strategy Grid";
    case MapLayerMode::myRegion:
      return "Tilora Realm";
  }
  return {};
}

std::string_view shortLabel(MapLayerMode mode) {
  switch (mode) {
    case MapLayerMode::hybrid:
      return "Earth";
    case MapLayerMode::tactical:
      return "Grid";
    case MapLayerMode::myRegion:
      return "Realm";
  }
  return {};
}

std::string_view subtitle(MapLayerMode mode) {
  switch (mode) {
    case MapLayerMode::hybrid:
      return "Live map + 3D hexes";
    case MapLayerMode::tactical:
      return "High-contrast hex board";
    case MapLayerMode::myRegion:
      return "Cozy 3D floating island";
  }
  return {};
}

std::string_view systemImage(MapLayerMode mode) {
  switch (mode) {
    case MapLayerMode::hybrid:
      return "map.fill";
    case MapLayerMode::tactical:
      return "scope";
    case MapLayerMode::myRegion:
      return "mountain.2.fill";
  }
  return {};
}

MapLayerMode nextMode(MapLayerMode mode) {
  switch (mode) {
    case MapLayerMode::hybrid:
      return MapLayerMode::tactical;
    case MapLayerMode::tactical:
      return MapLayerMode::myRegion;
    case MapLayerMode::myRegion:
      return MapLayerMode::hybrid;
  }
  // Reached only by a value outside the three enumerators, which rejoins the cycle at hybrid.
  return MapLayerMode::hybrid;
}

namespace mapLayerMode {

MapLayerMode load(const PreferenceStore& store) {
  const auto stored = store.stringWithLegacyFallback(userDefaultsKey);
  // A stored but unknown or empty text gives hybrid through tolerantMode, not defaultMode. The two
  // agree now, but changing defaultMode would affect only the case where nothing is stored.
  return stored ? tolerantMode(*stored) : defaultMode;
}

// The raw value must stay spelled as tolerantMode expects, or a saved layer would load as hybrid.
void save(MapLayerMode mode, PreferenceStore& store) { store.setString(userDefaultsKey, std::string(rawValue(mode))); }

}  // namespace mapLayerMode

}  // namespace tilora
