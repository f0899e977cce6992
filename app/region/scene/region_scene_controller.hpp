#pragma once
// Runs the region scene: turns the view model's world into a snapshot on every
// view update and brings the scene in line with it (tile and cloud nodes are
// diffed by coordinate, so only what changed is rebuilt), applies theme and
// graphics settings, drives the orbit camera and its damping, routes clicks,
// presses and drags, and decides when the view plays. The game side comes in
// through `RegionSceneHost`; the scene and its view through the sink ports.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/region/scene/region_camera_rig.hpp"
#include "app/region/scene/region_scene_sink.hpp"
#include "app/viewmodel/kept_region_camera.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/region_scene_snapshot.hpp"

namespace tilora::app {

// What the controller reads from and asks of the game.
class RegionSceneHost {
 public:
  virtual ~RegionSceneHost() = default;
  // The region as it stands now (resource nodes filled in).
  virtual MyRegionSceneSnapshot regionSnapshot() const = 0;
  virtual FloatingIslandThemePreset equippedThemePreset() const = 0;
  virtual GameSettings gameSettings() const = 0;
  virtual int cameraRecenterTrigger() const = 0;
  // Whether the newest recentre keeps the player's zoom.
  virtual bool recenterKeepsZoom() const = 0;
  virtual int cameraResetNorthTrigger() const = 0;
  virtual int cameraPitchToggleTrigger() const = 0;
  // Degrees; 0 is top-down.
  virtual double preferredCameraPitch() const = 0;
  virtual double defaultCameraPitch() const = 0;
  virtual bool isAnyOverlayOrSheetPresented() const = 0;
  virtual bool isQuickPourActive() const = 0;
  // The camera the scene was last left with; none opens framed.
  virtual std::optional<KeptRegionCamera> keptCamera() const = 0;
  virtual void keepCamera(const KeptRegionCamera& camera) = 0;

  virtual void handleHexTap(HexCoordinate hex) = 0;
  virtual void peekTile(HexCoordinate hex) = 0;
  virtual void clearSelection() = 0;
  virtual void exitQuickPourMode(bool quiet) = 0;
  virtual void publishCameraHUD(double headingDegrees, bool is3DPitched) = 0;
};

enum class RegionGesturePhase { began, changed, ended, other };

class RegionSceneController {
 public:
  static constexpr int kBreathLayerCount = 4;
  // A render-tile count change of this many or more reframes the camera.
  static constexpr std::size_t kReframeTileDelta = 15;
  static constexpr float kFogFadeInSeconds = 0.3f;

  // Builds the fixed scene (breath layers, rig placement, key light) into
  // `scene` at once; counters bumped before now never fire.
  RegionSceneController(RegionSceneHost& host, RegionSceneSink& scene);

  // Binds the view and runs the first synchronisation.
  void attach(RegionSceneViewPort& view, MyRegionThemeStyle style);
  void detach();
  bool isAttached() const { return view_ != nullptr; }

  void syncFromViewModel(MyRegionThemeStyle style);
  void applyTheme(MyRegionThemeStyle style, FloatingIslandThemePreset preset);
  void applyGraphicsSettings();

  // ---- Camera ----
  void applyCameraRigTransform(bool animated);
  void frameCamera(const MyRegionCameraFraming& framing, bool animated, bool keepDistance = false);
  void handleCameraTriggersIfNeeded();
  // Hands the host the camera as it stands, once it has been framed, for
  // the scene built next to come back to.
  void keepCamera();
  void stepCameraDamping(double seconds);
  void scrollZoom(double delta);
  // The view's size or the HUD's cover changed: a selected tile that the
  // grown cover now hides glides into the free part of the view.
  void viewFrameChanged();
  const RegionCameraRig& camera() const { return rig_; }
  RegionCameraRig& camera() { return rig_; }

  // ---- Input (points in view coordinates; translations y up) ----
  // Returns whether the wheel event was used (else it goes on unchanged).
  bool scrollWheel(double deltaY, bool hasPreciseDeltas);
  void handleClick(float x, float y);
  void handlePress(RegionGesturePhase phase, float x, float y);
  void handlePrimaryPan(RegionGesturePhase phase, float translationX, float translationY, float velocityX,
                        float velocityY, bool optionHeld);
  void handleOrbitPan(RegionGesturePhase phase, float translationX, float translationY);
  void handleMagnify(RegionGesturePhase phase, float magnification);
  void handleRotate(RegionGesturePhase phase, float rotationRadians);
  std::optional<HexCoordinate> resolveHexCoordinate(float x, float y) const;
  // "hex:q,r" with exactly two strict base-10 integers, else none.
  static std::optional<HexCoordinate> parseHexNodeName(std::string_view name);

  // ---- Playback ----
  void updatePlaybackState();
  void setSystemAsleep(bool asleep);
  bool isPlaying() const { return playing_.value_or(false); }
  // Frames are wanted while the camera moves or coasts, or clouds breathe.
  bool needsFrames() const;

  // The sink's report that a reveal ended and its node left the scene.
  void fogRevealFinished(RegionSceneNodeId id);

  // ---- Read-outs ----
  const std::optional<MyRegionSceneSnapshot>& lastSnapshot() const { return lastSnapshot_; }
  std::optional<RegionSceneNodeId> tileNodeAt(HexCoordinate at) const;
  std::optional<RegionSceneNodeId> fogNodeAt(HexCoordinate at) const;
  std::size_t tileNodeCount() const { return tileNodes_.size(); }
  std::size_t fogNodeCount() const { return fogNodes_.size(); }
  bool areCloudsPaused() const { return cloudsPaused_; }
  static const std::vector<RegionBreathLayer>& breathLayers();
  // Breath layer of a cloud among `layerCount` layers.
  static std::size_t breathLayerFor(const MyRegionFogCloudTile& tile, std::size_t layerCount);
  // The lights and sky of a style and preset.
  static RegionSceneLighting lightingFor(MyRegionThemeStyle style, FloatingIslandThemePreset preset);

 private:
  struct TileEntry {
    MyRegionTileSnapshot tile;
    RegionSceneNodeId id;
  };
  struct FogEntry {
    MyRegionFogCloudTile tile;
    RegionSceneNodeId id;
  };

  void setupCloudBreathLayers();
  void reconcileTiles(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette, bool force);
  void reconcileFogClouds(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette, bool force);
  void finalizeTransientFogCloudAnimations();
  void placeKeyLight(const MyRegionCameraFraming& framing);
  void restoreCamera(const KeptRegionCamera& kept);
  // Glides (or, not animated, moves) the camera so the selected tile's top
  // lies in the part of the view the HUD leaves free, as the map does.
  void keepSelectedTileInView(bool animated);
  // After a synchronisation: the tile a click selected is kept in view.
  void followClickedSelection();
  bool cloudsShouldAnimate(const GameSettings& settings) const;
  RegionSceneNodeId nextId() { return ++lastId_; }

  RegionSceneHost& host_;
  RegionSceneSink& scene_;
  RegionSceneViewPort* view_ = nullptr;

  std::map<HexCoordinate, TileEntry> tileNodes_;
  std::map<HexCoordinate, FogEntry> fogNodes_;
  // Clouds playing their reveal: out of the table, still in the scene.
  std::set<RegionSceneNodeId> revealingFog_;
  std::size_t breathLayerCount_ = 0;
  std::optional<MyRegionSceneSnapshot> lastSnapshot_;
  std::optional<MyRegionThemeStyle> lastThemeStyle_;
  std::optional<FloatingIslandThemePreset> lastThemePreset_;
  RegionSceneNodeId lastId_ = 0;

  RegionCameraRig rig_;
  bool hasFramedOnce_ = false;
  double lastSyncedHeading_ = -999;
  std::optional<bool> lastSynced3DPitch_;
  int lastRecenterTrigger_ = -1;
  int lastResetNorthTrigger_ = -1;
  int lastPitchToggleTrigger_ = -1;
  // The map's preferred pitch at the last pitch counter acted on.
  double lastPreferredPitch_ = 0;
  // A clicked tile to keep in view once the selection reaches the scene.
  std::optional<HexCoordinate> glideToOnSelection_;
  RegionViewFrame lastViewFrame_;
  bool openedOnKeptCamera_ = false;
  float pinchBaseDistance_ = 6.8f;
  float rotateBaseYaw_ = 0;

  bool cloudsPaused_ = false;
  std::optional<bool> shadowsEnabled_;
  std::optional<int> shadowMapSize_;
  std::optional<int> frameRate_;
  std::optional<int> multisampling_;
  std::optional<bool> scenePaused_;
  std::optional<bool> playing_;
  std::optional<bool> needsFrames_;
  bool systemAsleep_ = false;
};

}  // namespace tilora::app
