// Tile bookmarks: who may mark which tile, and creating, renaming, retagging
// and removing the marks. Local conveniences, not game commands.
#include <algorithm>

#include "core/base/text.hpp"
#include "core/engine/game_world_engine.hpp"

namespace tilora {

std::optional<TileBookmark> GameWorldEngine::bookmark(HexCoordinate forCoordinate) const {
  auto it = tileBookmarks_.find(forCoordinate);
  if (it == tileBookmarks_.end()) return std::nullopt;
  return it->second;
}

bool GameWorldEngine::isBookmarked(HexCoordinate coordinate) const { return tileBookmarks_.contains(coordinate); }

bool GameWorldEngine::canBookmarkTile(HexCoordinate coordinate, const std::string& forPlayer) const {
  if (!hasPlacedHomeBase_) return false;
  // Reads the map as it is: asking must not grow the world.
  if (const HexTile* stored = tiles_.find(coordinate)) {
    if (const std::optional<std::string> owner = stored->ownership.ownerID()) {
      if (*owner == forPlayer) return true;
      // Another human's tile is always markable; computer factions' tiles
      // only when seen.
      auto ownerRecord = players_.find(*owner);
      const bool ownerIsAI = ownerRecord != players_.end() && ownerRecord->second.isAI;
      if (!aiFactions_.contains(*owner) && !ownerIsAI) return true;
    }
  }
  auto player = players_.find(forPlayer);
  if (player != players_.end() && (player->second.discoveredCoordinates.contains(coordinate) ||
                                   player->second.footstepVisitedCoordinates.contains(coordinate))) {
    return true;
  }
  const std::vector<HexCoordinate>* owned = tiles_.coordinatesOwnedBy(forPlayer);
  if (!owned || owned->empty()) return false;
  const std::int64_t radius = effectiveVisionRadius(forPlayer, std::nullopt);
  return std::any_of(owned->begin(), owned->end(),
                     [&](HexCoordinate c) { return c.distance(coordinate) <= radius; });
}

std::optional<TileBookmark> GameWorldEngine::setTileBookmark(HexCoordinate at, std::string_view name,
                                                             TileBookmarkTag tag, const std::string& forPlayer) {
  noteChange();
  if (!canBookmarkTile(at, forPlayer)) return std::nullopt;
  const Date now = clock_->now();
  const std::string trimmedName = text::trimmed(name);
  if (auto it = tileBookmarks_.find(at); it != tileBookmarks_.end()) {
    TileBookmark& existing = it->second;
    if (!trimmedName.empty()) existing.name = text::prefixCharacters(trimmedName, TileBookmark::maxNameLength);
    existing.tag = tag;
    existing.updatedAt = now;
    return existing;
  }
  // The bookmark itself trims, cuts and falls back to the tile's label.
  TileBookmark created(UUID::random(*idRandom_), at, trimmedName, tag, now, now);
  tileBookmarks_.insert_or_assign(at, created);
  return created;
}

void GameWorldEngine::removeTileBookmark(HexCoordinate at) {
  noteChange();
  tileBookmarks_.erase(at);
}

}  // namespace tilora
