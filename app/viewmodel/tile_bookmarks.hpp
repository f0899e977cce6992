#pragma once
// The player's tile bookmarks as the view model offers them: save with a
// banner and feedback, remove, the quick toggle, and flying to one.
#include <string>

#include "app/viewmodel/view_core_host.hpp"

namespace tilora::app::bookmarks {

// "🔖 Bookmarked "<name>" (<tag text>)".
std::string savedBanner(const TileBookmark& bookmark);
inline constexpr const char* removedBanner = "Removed tile bookmark";
// The tag of a quick bookmark: a landmark's pin, a home base's favourite,
// else a target.
TileBookmarkTag quickTag(const HexTile& tile);

void saveTileBookmark(ViewCoreHost& host, HexCoordinate at, const std::string& name, TileBookmarkTag tag);
void removeTileBookmark(ViewCoreHost& host, HexCoordinate at);
void toggleQuickBookmark(ViewCoreHost& host, HexCoordinate at);
void flyToBookmark(ViewCoreHost& host, const TileBookmark& bookmark);

}  // namespace tilora::app::bookmarks
