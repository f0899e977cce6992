#pragma once
// The region scene's game side over the application's view model: builds the
// region snapshot from the engine (read-only look-ups only), fills in the
// resource nodes, hands over settings and camera counters, and forwards
// clicks, presses and the compass values.
#include <functional>
#include <optional>

#include "app/region/scene/region_scene_controller.hpp"
#include "core/clientmodels/settings_options.hpp"
#include "core/model/hex_tile.hpp"

namespace tilora {
class GameWorldEngine;
}

namespace tilora::app {

class GameViewModel;

// The opening zoom of the region scene. The framing's own distance fits a
// young region of a few tiles edge to edge, at tiles some 350 px across on a
// 1440 x 900 window; a strategy player wants the land round their own in view
// too (whom they border, what they can claim next), so the camera opens no
// closer than this, which shows about two rings of neighbours round a
// handful of tiles. Larger regions keep the framing's distance; the result
// stays within the framing's limits.
inline constexpr float kRegionOpeningDistance = 11.0f;
float openingDistance(const MyRegionCameraFraming& framing);

// Gives each tile without a resource node the node of its engine tile, or,
// when the engine has no tile there, the deterministic placement of its
// coordinate; an engine tile without a node leaves the tile without one.
void fillInResourceNodes(MyRegionSceneSnapshot& snapshot,
                         const std::function<const HexTile*(HexCoordinate)>& engineTile);

// The colour-vision palette on the 3D region, as on the board: sets each
// other faction's tile's `paletteRivalColorHex` to the colour the palette's
// rival rule gives it; the standard palette clears it, and the affiliations'
// own colours stand.
void colourRivalTilesForPalette(MyRegionSceneSnapshot& snapshot, const GameWorldEngine& engine,
                                ColorblindPaletteMode mode, const std::string& localColorHex);

class ViewModelRegionHost final : public RegionSceneHost {
 public:
  explicit ViewModelRegionHost(GameViewModel& viewModel) : vm_(viewModel) {}

  MyRegionSceneSnapshot regionSnapshot() const override;
  FloatingIslandThemePreset equippedThemePreset() const override;
  GameSettings gameSettings() const override;
  int cameraRecenterTrigger() const override;
  bool recenterKeepsZoom() const override;
  int cameraResetNorthTrigger() const override;
  int cameraPitchToggleTrigger() const override;
  double preferredCameraPitch() const override;
  double defaultCameraPitch() const override;
  bool isAnyOverlayOrSheetPresented() const override;
  bool isQuickPourActive() const override;
  std::optional<KeptRegionCamera> keptCamera() const override;
  void keepCamera(const KeptRegionCamera& camera) override;
  void handleHexTap(HexCoordinate hex) override;
  void peekTile(HexCoordinate hex) override;
  void clearSelection() override;
  void exitQuickPourMode(bool quiet) override;
  void publishCameraHUD(double headingDegrees, bool is3DPitched) override;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
