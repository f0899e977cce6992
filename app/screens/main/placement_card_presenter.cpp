// Texts and action of the home-base placement card.
#include "app/screens/main/placement_card_presenter.hpp"

#include "app/viewmodel/surface/tile_surface.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora::app {

// Names the terrain of the proposed home hex and passes the player's confirmation on to the tile
// commands. recompute takes the biome from the view state's preview tile and caches its short name
// for the card, while confirm reads nothing from that cache.
QString PlacementCardPresenter::biomeShortName(TerrainBiome biome) {
  switch (biome) {
    case TerrainBiome::forestAndJungle: return QStringLiteral("Forest");
    case TerrainBiome::lakeAndRiver: return QStringLiteral("Waterway");
    case TerrainBiome::cobblestone: return QStringLiteral("Cobblestone");
    case TerrainBiome::beach: return QStringLiteral("Beach");
    case TerrainBiome::swamp: return QStringLiteral("Swamp");
    case TerrainBiome::grassland: return QStringLiteral("Grassland");
    case TerrainBiome::desert: return QStringLiteral("Desert");
  }
  // Reached only by a value outside the listed biomes, which gives an empty name.
  return {};
}

void PlacementCardPresenter::recompute(const GameViewState& vm) {
  // The preview is a generated tile (never stored).
  biomeName_ = biomeShortName(vm.candidateHomeTilePreview().biome);
}

void PlacementCardPresenter::confirm() {
  // Does nothing while no view state is attached.
  if (const GameViewState* vm = viewState()) vm->tile().confirmHomeBasePlacement();
}

}  // namespace tilora::app
