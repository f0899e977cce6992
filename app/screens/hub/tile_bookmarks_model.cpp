// The My Region bookmarks card; see tile_bookmarks_model.hpp.
#include "app/screens/hub/tile_bookmarks_model.hpp"

#include "app/viewmodel/game_view_state.hpp"
#include "app/viewmodel/surface/tile_surface.hpp"

namespace tilora::app {

// Lists the engine's bookmarks and passes a row's jump or removal to the view model's tile
// commands. The sorted bookmarks are kept beside the rows, so a row index leads back to the whole
// bookmark. No single field is watched, so new rows come with the view model's state version or an
// explicit refresh.
QString bookmarkLocationText(HexCoordinate at, std::int64_t lr) {
  return QStringLiteral("\u2022 Hex (%1, %2) \u2022 \u2B21%3").arg(at.q).arg(at.r).arg(lr);
}

TileBookmarksModel::TileBookmarksModel(QObject* parent)
    : HubListModel({"bookmarkId", "name", "tagLabel", "tagEmoji", "tagColor", "locationText"}, {}, parent) {}

std::vector<HubRow> TileBookmarksModel::rebuild(const GameViewState& vm) {
  const GameWorldEngine& engine = vm.engine();
  // Must keep the same length and order as the rows, because jump and remove index it after
  // checking only the row count.
  bookmarks_ = engine.sortedTileBookmarks();
  std::vector<HubRow> rows;
  rows.reserve(bookmarks_.size());
  for (const TileBookmark& b : bookmarks_) {
    // Values follow the constructor's role order. The UTF-8 texts are passed with their length, so
    // they needn't end in a zero byte.
    rows.push_back({
        QString::fromStdString(b.id().uuidString()),                                   // bookmarkId
        QString::fromStdString(b.name),                                                // name
        QString::fromUtf8(rawValue(b.tag).data(), qsizetype(rawValue(b.tag).size())),  // tagLabel
        QString::fromUtf8(emoji(b.tag).data(), qsizetype(emoji(b.tag).size())),        // tagEmoji
        QString::fromUtf8(tintHex(b.tag).data(), qsizetype(tintHex(b.tag).size())),    // tagColor
        bookmarkLocationText(b.coordinate(), engine.tile(b.coordinate()).lr),          // locationText
    });
  }
  return rows;
}

void TileBookmarksModel::jump(int row) {
  GameViewState* vm = viewModel();
  if (!vm || !inRange(row)) return;
  vm->tile().flyToBookmark(bookmarks_[static_cast<std::size_t>(row)]);
}

// The bookmark is named by its hex, not by the id shown in the row.
void TileBookmarksModel::remove(int row) {
  GameViewState* vm = viewModel();
  if (!vm || !inRange(row)) return;
  vm->tile().removeTileBookmark(bookmarks_[static_cast<std::size_t>(row)].coordinate());
}

}  // namespace tilora::app
