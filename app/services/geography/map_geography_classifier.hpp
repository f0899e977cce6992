#pragma once
// Gives map tiles a terrain biome that follows the real place under them:
// water becomes lake or river, a shoreline beach, parks and campgrounds
// forest, open green grassland, and everything else a stable noise fallback.
// Decisions are kept per canonical hex in a least-recently-used cache that is
// also stored in the preferences. Batches are debounced on the GUI thread;
// the probes and decisions run on the runner's worker, and the answer comes
// back on the GUI thread unless a newer batch replaced it.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/services/geography/geography_task_runner.hpp"
#include "app/services/geography/map_probes.hpp"
#include "app/services/geography/resolved_biomes.hpp"
#include "core/base/preference_store.hpp"
#include "core/model/lru_cache.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

class MapGeographyClassifier {
 public:
  using BiomesResolved = std::function<void(const ResolvedBiomes&)>;

  static constexpr const char* cacheKey = "tilora.globalHexBiomeCache.v4";
  static constexpr std::int64_t cacheCapacity = 2048;
  static constexpr double startDelaySeconds = 0.12;
  static constexpr double saveDelaySeconds = 0.65;
  static constexpr double nearbyPointMeters = 38;

  // A null member gets a default: the offline point search, no map
  // snapshots (the composition root hands in the renderer over the
  // program's geography), Qt's runner.
  struct Parts {
    std::unique_ptr<PointOfInterestSource> pois;
    std::unique_ptr<MapSnapshotSource> snapshots;
    std::unique_ptr<GeographyTaskRunner> runner;
  };

  // Loads the stored decisions synchronously.
  explicit MapGeographyClassifier(PreferenceStore& preferences, Parts parts = {});
  ~MapGeographyClassifier();
  MapGeographyClassifier(const MapGeographyClassifier&) = delete;
  MapGeographyClassifier& operator=(const MapGeographyClassifier&) = delete;

  // Starts a classification of the tiles without a cached decision; nothing
  // when every tile is decided. `onBiomesResolved` gets the new decisions
  // keyed by the tiles as passed, on the GUI thread.
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor,
                     BiomesResolved onBiomesResolved);

  // The cached decision of the tile's canonical hex (a use of the entry).
  std::optional<TerrainBiome> cachedBiome(HexCoordinate hex, std::optional<GeoCoordinate> anchor);
  TerrainBiome biomeOrDeterministicFallback(HexCoordinate hex, GeoCoordinate anchor);
  static TerrainBiome terrestrialFallbackBiome(HexCoordinate hex, std::optional<GeoCoordinate> anchor);
  // The first decision for a place stands: stores `biome` only for an
  // undecided place, then schedules a save.
  void lockBiome(TerrainBiome biome, HexCoordinate hex, GeoCoordinate anchor);
  // Stops the running classification; the caches stay.
  void resetCache();
  static double coherentRegionNoise(double q, double r, std::uint64_t seed);

  // One tile's decision from the evidence, in rule order; none when only
  // the fallback would decide.
  static std::optional<TerrainBiome> decideFromEvidence(HexCoordinate tile, GeoCoordinate anchor,
                                                        const CachedSurfaceMask* mask,
                                                        const std::vector<PointOfInterest>& pois);

  LRUCache<HexCoordinate, TerrainBiome>& classifiedGlobalCache() { return shared_->classifiedGlobalCache; }
  MapProbes& probes() { return shared_->probes; }

  // A canonical hex's decision, looked up as a use or not.
  std::optional<TerrainBiome> cachedGlobalBiome(HexCoordinate global, bool markRecent);
  // Stores a decision for a canonical hex and schedules a save.
  void storeGlobalBiome(HexCoordinate global, TerrainBiome biome);

 private:
  // What in-flight work shares with the classifier; it outlives neither the
  // runner nor, through its shared ownership, the work.
  struct Shared {
    Shared(std::unique_ptr<PointOfInterestSource> pois, std::unique_ptr<MapSnapshotSource> snapshots,
           std::function<double()> uptime)
        : probes(std::move(pois), std::move(snapshots), std::move(uptime)) {}
    LRUCache<HexCoordinate, TerrainBiome> classifiedGlobalCache{cacheCapacity};
    MapProbes probes;
    std::atomic<std::uint64_t> generation{0};
  };

  struct Batch {
    // Empty when every tile asked about is missing: `missing` holds them all.
    std::vector<HexCoordinate> hexes;
    GeoCoordinate anchor;
    std::vector<HexCoordinate> missing;
    BiomesResolved onBiomesResolved;
    std::uint64_t generation = 0;
  };

  void runBatch(std::shared_ptr<Batch> batch);
  void loadPersistedCache();
  void scheduleSavePersistedCache();
  void savePersistedCache();

  PreferenceStore& preferences_;
  std::unique_ptr<GeographyTaskRunner> runner_;
  std::shared_ptr<Shared> shared_;
  // Held only here; queued answers check it to learn the classifier is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  std::optional<GeographyTaskRunner::Token> activeTask_;
  std::optional<GeographyTaskRunner::Token> persistenceTask_;
};

}  // namespace tilora::app
