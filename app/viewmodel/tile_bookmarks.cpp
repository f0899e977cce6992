// Tile bookmarks over the view-core host.
#include "app/viewmodel/tile_bookmarks.hpp"

#include "app/viewmodel/camera_requests.hpp"
#include "app/viewmodel/tap_router.hpp"

namespace tilora::app::bookmarks {

namespace {

const std::string& bookmarkLocalID() {
  static const std::string id(GameWorldEngine::localPlayerID);
  return id;
}

bool isBlank(const std::string& text) {
  // An empty text counts as blank too, since the search finds nothing in it either.
  return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

}  // namespace

std::string savedBanner(const TileBookmark& bookmark) {
  return "🔖 Bookmarked \"" + bookmark.name + "\" (" + std::string(rawValue(bookmark.tag)) + ")";
}

TileBookmarkTag quickTag(const HexTile& tile) {
  // The order matters: a home base that stands on a landmark gets the landmark tag.
  if (tile.landmark) return TileBookmarkTag::landmark;
  if (tile.isHomeBase) return TileBookmarkTag::rally;
  return TileBookmarkTag::frontier;
}

void saveTileBookmark(ViewCoreHost& host, HexCoordinate at, const std::string& name, TileBookmarkTag tag) {
  GameWorldEngine& engine = host.engine();
  const GameWorldEngine& reader = engine;
  // A blank name is replaced by the tile's title. The tile is read through the const engine, so
  // naming a bookmark stores no tile.
  const std::string stored = isBlank(name) ? reader.tile(at).displayTitle() : name;
  const std::optional<TileBookmark> bookmark = engine.setTileBookmark(at, stored, tag, bookmarkLocalID());
  // The engine may refuse the bookmark; then there is no banner, sound or save.
  if (!bookmark) return;
  host.setStatusBanner(savedBanner(*bookmark));
  host.selectionHaptic();
  host.playBookmarkSavedSound();
  host.bumpStateVersion();
  host.saveWorldSnapshot();
}

void removeTileBookmark(ViewCoreHost& host, HexCoordinate at) {
  GameWorldEngine& engine = host.engine();
  // Removing a bookmark that does not exist ends here, without a banner or a needless save.
  if (!engine.isBookmarked(at)) return;
  engine.removeTileBookmark(at);
  host.setStatusBanner(std::string(removedBanner));
  host.selectionHaptic();
  host.bumpStateVersion();
  host.saveWorldSnapshot();
}

void toggleQuickBookmark(ViewCoreHost& host, HexCoordinate at) {
  if (host.engine().isBookmarked(at)) {
    removeTileBookmark(host, at);
    return;
  }
  const GameWorldEngine& reader = host.engine();
  // One copy of the tile supplies both title and tag, so they describe the same state.
  const HexTile tile = reader.tile(at);
  saveTileBookmark(host, at, tile.displayTitle(), quickTag(tile));
}

void flyToBookmark(ViewCoreHost& host, const TileBookmark& bookmark) {
  host.setShowingRegionSheet(false);
  camera::recenterCamera(host, bookmark.coordinate().centerCoordinate(host.anchorCoordinate()), false);
  // Selects as a tap would, so an own tile that can give commands arrives armed, and banners are
  // cleared.
  taps::selectTile(host, bookmark.coordinate());
  host.selectionHaptic();
}

}  // namespace tilora::app::bookmarks
