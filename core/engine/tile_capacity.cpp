#include "core/engine/tile_capacity.hpp"

#include <algorithm>

namespace tilora {

std::int64_t tileLRCapacity(const HexTile& tile, const PlayerState* limitPlayer, bool limitPlayerIsLocal,
                            const PlaystyleMasteryState* localMastery) {
  std::int64_t base = tile_capacity::baseLR;
  if (limitPlayer && limitPlayer->maxTileLRLimit >= tile_capacity::baseLR &&
      limitPlayer->maxTileLRLimit <= tile_capacity::ceilingLR) {
    base = limitPlayer->maxTileLRLimit;
  }

  const std::int64_t structureBonus = tile.structureLRCapacityBonus();

  // A home base's building counts like an improvement: leaving it out would
  // cut the stored power of a master builder's home base on every load.
  const bool hasStructure = tile.improvement.has_value() || (tile.isHomeBase && tile.baseImprovement.has_value());
  const std::int64_t builderBonus =
      limitPlayerIsLocal && hasStructure && localMastery ? localMastery->structuredTileMaxLRBonus() : 0;

  return std::min(tile_capacity::ceilingLR, base + structureBonus + builderBonus);
}

}  // namespace tilora
