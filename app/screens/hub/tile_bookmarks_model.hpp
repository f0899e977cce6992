#pragma once
// The My Region bookmarks card: the player's tile bookmarks, latest change
// first, each with its tag badge, its location and the tile's power read
// without storing a tile (a hex never generated shows the wild tile it would
// get), plus the jump and delete actions of a row.
#include <QtQml/qqmlregistration.h>

#include "app/screens/hub/hub_list_model.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/tile_bookmark.hpp"

namespace tilora::app {

// "• Hex (3, -2) • ⬡7".
QString bookmarkLocationText(HexCoordinate at, std::int64_t lr);

class TileBookmarksModel : public HubListModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString countText READ countText NOTIFY changed)

 public:
  explicit TileBookmarksModel(QObject* parent = nullptr);
  QString countText() const { return QString::number(count()); }

  // The view model flies the camera there and closes the hub.
  Q_INVOKABLE void jump(int row);
  Q_INVOKABLE void remove(int row);

 protected:
  std::vector<HubRow> rebuild(const GameViewState& state) override;

 private:
  std::vector<TileBookmark> bookmarks_;
};

}  // namespace tilora::app
