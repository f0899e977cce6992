#pragma once
// The live world kept aside while the tutorial or an isolated mode runs on
// the engine, with the view state that goes back with it.
#include <optional>

#include "core/clientmodels/play_mode.hpp"
#include "core/engine/game_world_snapshot.hpp"
#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/map_layer_mode.hpp"

namespace tilora::app {

struct TutorialLiveWorldBackup {
  GameWorldSnapshot snapshot;
  GeoCoordinate anchorCoordinate;
  bool isPlacingHomeBase = true;
  HexCoordinate candidateHomeBaseHex;
  MapLayerMode mapLayerMode = MapLayerMode::hybrid;
  bool wasAuthoritativeClient = false;
  GamePlayMode activeGameMode = GamePlayMode::onlineInfinite;
  std::optional<HexCoordinate> selectedCoordinate;
};

}  // namespace tilora::app
