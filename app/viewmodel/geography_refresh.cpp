// The geography refresh of the visible tiles. Updates pass false as the
// owned-mutation flag, so only wild tiles change: a classification never
// changes the terrain of a tile somebody owns.
#include "app/viewmodel/geography_refresh.hpp"

#include "app/services/geography/terrain_fallback.hpp"

namespace tilora::app {

// Terrain reaches the map in two passes: undecided tiles take a noise biome at once, and the
// classifier's answer overwrites it later through a callback. The callback carries a host lookup
// and the anchor of the question instead of the host itself, so the apply step can test both
// before it touches the engine.
std::unique_ptr<GeographyClassifierPort> makeMapGeographyClassifier(PreferenceStore& preferences,
                                                                    GeographySource& geography) {
  MapGeographyClassifier::Parts parts;
  parts.snapshots = std::make_unique<GeographySnapshotRenderer>(geography);
  return std::make_unique<MapGeographyClassifierPort>(
      std::make_unique<MapGeographyClassifier>(preferences, std::move(parts)));
}

TerrainBiome refreshFallbackBiome(HexCoordinate canonical) {
  const double q = static_cast<double>(canonical.q);
  const double r = static_cast<double>(canonical.r);
  const double forest = MapGeographyClassifier::coherentRegionNoise(q * 0.34, r * 0.34, 101);
  const double stone = MapGeographyClassifier::coherentRegionNoise(q * 0.28 + 11.3, r * 0.28 - 7.1, 277);
  // Stone is tested first, so stone 0.7 with forest 0.8 gives cobblestone. Both tests are strict:
  // forest at exactly 0.56 stays grassland.
  if (stone > 0.63) return TerrainBiome::cobblestone;
  if (forest > 0.56) return TerrainBiome::forestAndJungle;
  return TerrainBiome::grassland;
}

void refreshVisibleTilesGeography(GeographyRefreshHost& host, std::function<GeographyRefreshHost*()> liveHost) {
  if (host.isPlacingHomeBase() || host.isModeSessionRunning()) return;
  const GeoCoordinate anchor = host.anchorCoordinate();
  const std::vector<HexCoordinate> coordinates = host.visibleTileCoordinates();
  GeographyClassifierPort& classifier = host.geographyClassifierPort();
  GameWorldEngine& engine = host.geographyEngine();
  for (HexCoordinate c : coordinates) {
    const HexCoordinate canonical = c.canonicalGlobalCoordinate(anchor);
    if (classifier.cachedBiome(canonical, false)) continue;
    // The engine is addressed by the local hex, noise and cache by the global one, so the fallback
    // does not depend on local numbering.
    engine.updateTileGeographyBiome(c, refreshFallbackBiome(canonical), canonical, false);
  }
  classifier.classifyHexes(coordinates, anchor,
                           [liveHost = std::move(liveHost), anchor](const ResolvedBiomes& resolved) {
                             // An empty lookup function counts as a host that is gone.
                             applyResolvedGeography(liveHost ? liveHost() : nullptr, anchor, resolved);
                           });
}

void applyResolvedGeography(GeographyRefreshHost* host, GeoCoordinate askedAnchor,
                            const ResolvedBiomes& resolved) {
  if (!host || host->isPlacingHomeBase() || host->isModeSessionRunning()) return;
  if (!(host->anchorCoordinate() == askedAnchor)) return;
  GameWorldEngine& engine = host->geographyEngine();
  for (const auto& [c, biome] : resolved) {
    engine.updateTileGeographyBiome(c, biome, c.canonicalGlobalCoordinate(askedAnchor), false);
  }
  // Called once after the loop, even when the answer was empty or changed no tile.
  host->geographyAnswerApplied();
}

}  // namespace tilora::app
