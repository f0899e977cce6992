#pragma once
// The map's geography as a classifier for view-model tests: the global hexes
// named water are water, the rest land, answered at once.
#include <map>
#include <set>
#include <vector>

#include "app/viewmodel/home_base_placement.hpp"
#include "app/viewmodel/view_model_services.hpp"
#include "tests/app/viewmodel/view_model_harness.hpp"

namespace tilora::app::testing {

class WaterGeography final : public GeographyClassifierPort {
 public:
  std::set<HexCoordinate> waterGlobals;
  std::optional<TerrainBiome> cachedBiome(HexCoordinate global, bool) override {
    if (waterGlobals.contains(global)) return TerrainBiome::lakeAndRiver;
    return std::nullopt;
  }
  void classifyHexes(const std::vector<HexCoordinate>& hexes, GeoCoordinate anchor, BiomesResolved done) override {
    std::map<HexCoordinate, TerrainBiome> out;
    for (const HexCoordinate& hex : hexes) {
      out[hex] = waterGlobals.contains(placement::globalHexOf(hex, anchor)) ? TerrainBiome::lakeAndRiver
                                                                           : TerrainBiome::grassland;
    }
    done(out);
  }
};

// Has the harness build its view models on a water geography, kept in `into`.
inline void useWaterGeography(ViewModelHarness& harness, WaterGeography*& into) {
  harness.geography = [&into] {
    auto made = std::make_unique<WaterGeography>();
    into = made.get();
    return made;
  };
}

}  // namespace tilora::app::testing
