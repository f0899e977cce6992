#pragma once
// The view model's side of the map geography: the port over the real
// classifier, and the refresh that gives the tiles the player knows a
// terrain matching the real map (a noise fallback at once, the classifier's
// decision when it arrives). The refresh reads and writes the view model
// through a small host so it is tested apart from the whole view model.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/services/geography/map_geography_classifier.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora::app {

class MapGeographyClassifierPort final : public GeographyClassifierPort {
 public:
  explicit MapGeographyClassifierPort(std::unique_ptr<MapGeographyClassifier> classifier)
      : classifier_(std::move(classifier)) {}

  MapGeographyClassifier& classifier() { return *classifier_; }

  std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool markRecent) override {
    return classifier_->cachedGlobalBiome(global, markRecent);
  }
  void storeCachedBiome(HexCoordinate global, TerrainBiome biome) override {
    classifier_->storeGlobalBiome(global, biome);
  }
  void cancelActiveTask() override { classifier_->resetCache(); }
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor, BiomesResolved done) override {
    classifier_->classifyHexes(hexes, anchor, std::move(done));
  }
  double coherentRegionNoise(double q, double r, int seed) const override {
    return MapGeographyClassifier::coherentRegionNoise(q, r, static_cast<std::uint64_t>(seed));
  }

 private:
  std::unique_ptr<MapGeographyClassifier> classifier_;
};

// The program's classifier: offline probes over `geography`, which outlives it.
std::unique_ptr<GeographyClassifierPort> makeMapGeographyClassifier(PreferenceStore& preferences,
                                                                    GeographySource& geography);

// What the refresh reads and writes of the view model.
class GeographyRefreshHost {
 public:
  virtual ~GeographyRefreshHost() = default;
  // Home-base placement is running.
  virtual bool isPlacingHomeBase() const = 0;
  // Any of the six mode sessions (tutorial, solo battle, adventure,
  // sandbox, matchmaking, era run) owns the engine.
  virtual bool isModeSessionRunning() const = 0;
  virtual GeoCoordinate anchorCoordinate() const = 0;
  // The coordinates of the tiles the local player knows, in their order.
  virtual std::vector<HexCoordinate> visibleTileCoordinates() = 0;
  virtual GameWorldEngine& geographyEngine() = 0;
  virtual GeographyClassifierPort& geographyClassifierPort() = 0;
  // After an answer was applied: one redraw and a save.
  virtual void geographyAnswerApplied() = 0;
};

// The biome a tile shows until the classifier decides its canonical hex.
TerrainBiome refreshFallbackBiome(HexCoordinate canonical);

// Gives each visible tile whose canonical hex is undecided its fallback,
// then asks the classifier about all of them. `liveHost` is asked again when
// the answer comes and yields null once the view model is gone.
void refreshVisibleTilesGeography(GeographyRefreshHost& host, std::function<GeographyRefreshHost*()> liveHost);

// Applies a late answer unless it no longer fits: the view model is gone,
// a home base is being placed, a mode session owns the engine (its arena
// must not take the live world's terrain), or the grid was re-anchored since
// the question (the answer's tiles would name other places).
void applyResolvedGeography(GeographyRefreshHost* host, GeoCoordinate askedAnchor,
                            const ResolvedBiomes& resolved);

}  // namespace tilora::app
