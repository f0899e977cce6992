// GameViewModel: the geography refresh of the tiles the local player knows,
// through the refresh host below.
#include <QPointer>

#include "app/viewmodel/game_view_model.hpp"
#include "app/viewmodel/geography_refresh.hpp"

namespace tilora::app {

class ViewModelGeographyHost final : public GeographyRefreshHost {
 public:
  explicit ViewModelGeographyHost(GameViewModel& vm) : vm_(vm) {}

  bool isPlacingHomeBase() const override { return vm_.isPlacingHomeBase_.get(); }
  bool isModeSessionRunning() const override { return vm_.isLocalIsolatedSession(); }
  GeoCoordinate anchorCoordinate() const override { return vm_.anchorCoordinate_.get(); }
  std::vector<HexCoordinate> visibleTileCoordinates() override {
    std::vector<HexCoordinate> out;
    const BoardTileList& tiles = vm_.visibleTiles();
    out.reserve(tiles.size());
    for (const HexTile& tile : tiles) out.push_back(tile.coordinate());
    // The refresh writes these tiles next: a board list still sharing the
    // map would have each written block copied.
    vm_.derivedViewStateCache_.invalidate();
    return out;
  }
  GameWorldEngine& geographyEngine() override { return *vm_.engine_; }
  GeographyClassifierPort& geographyClassifierPort() override { return *vm_.geographyClassifier_; }
  void geographyAnswerApplied() override {
    vm_.bumpStateVersion();
    vm_.saveWorldSnapshot();
  }

 private:
  GameViewModel& vm_;
};

void GameViewModel::classifyVisibleTilesGeography() {
  if (!geographyRefreshHost_) geographyRefreshHost_ = std::make_shared<ViewModelGeographyHost>(*this);
  QPointer<GameViewModel> weak(this);
  refreshVisibleTilesGeography(*geographyRefreshHost_, [weak]() -> GeographyRefreshHost* {
    return weak ? weak->geographyRefreshHost_.get() : nullptr;
  });
}

}  // namespace tilora::app
