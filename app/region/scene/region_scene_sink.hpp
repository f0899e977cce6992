#pragma once
// What the region scene controller drives: the scene (tile and cloud nodes,
// breath layers, lights, camera rig) through `RegionSceneSink`, the view
// showing it (background, frame rate, antialiasing, playback, picking)
// through `RegionSceneViewPort`. The Qt Quick 3D adapter implements both;
// tests record the calls, so the logic runs without a GPU.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/region/models/region_model_node.hpp"
#include "app/region/region_fog_clouds.hpp"
#include "app/region/region_node.hpp"
#include "app/region/scene/region_camera_rig.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// Identifies one node handed to the sink; never reused within a controller.
using RegionSceneNodeId = std::uint64_t;

struct RegionSceneLighting {
  std::string skyHex;
  std::string keyLightHex;
  std::string fillLightHex;
  std::string ambientHex;
  MyRegionThemeStyle style = MyRegionThemeStyle::sunlit;
  float environmentIntensity = 0;
  float keyIntensity = 0;
  std::string keyShadowHex;
  float keyShadowOpacity = 0;
  float fillIntensity = 0;
  float ambientIntensity = 0;
  bool operator==(const RegionSceneLighting&) const = default;
};

// One group of clouds bobbing together.
struct RegionBreathLayer {
  std::string name;
  float rise = 0;
  float period = 0;
  float startDelay = 0;
  bool operator==(const RegionBreathLayer&) const = default;
};

// Where the key light stands and how wide its shadow area is.
struct RegionKeyLightPlacement {
  RegionVec3 position{8, 12, 7};
  RegionVec3 aimedAt{0, 0, 0};
  float shadowScale = 7;
  bool operator==(const RegionKeyLightPlacement&) const = default;
};

class RegionSceneSink {
 public:
  virtual ~RegionSceneSink() = default;

  virtual void addTileNode(RegionSceneNodeId id, HexCoordinate at,
                           std::shared_ptr<const region::RegionModelNode> node) = 0;
  virtual void removeTileNode(RegionSceneNodeId id) = 0;

  // Replaces every breath layer (and so every cloud under them).
  virtual void setBreathLayers(const std::vector<RegionBreathLayer>& layers) = 0;
  // `fadeInSeconds`: fade from 0 to the node's own opacity, eased out.
  virtual void addFogNode(RegionSceneNodeId id, HexCoordinate at, std::size_t breathLayer,
                          std::shared_ptr<const RegionNode> node, std::optional<float> fadeInSeconds) = 0;
  // Stops the node's motions and removes it at once (a no-op for a node
  // already gone).
  virtual void removeFogNode(RegionSceneNodeId id) = 0;
  // Plays the reveal, then removes the node; the sink reports the end back
  // through `RegionSceneController::fogRevealFinished`.
  virtual void revealAndRemoveFogNode(RegionSceneNodeId id,
                                      const MyRegionFogCloudBuilders::RevealAnimation& animation) = 0;
  // Stops the node's motions and puts it at full opacity.
  virtual void settleFogNode(RegionSceneNodeId id) = 0;
  virtual void setCloudsPaused(bool paused) = 0;

  virtual void setLighting(const RegionSceneLighting& lighting) = 0;
  virtual void setShadows(bool enabled, int mapSize) = 0;
  virtual void setKeyLightPlacement(const RegionKeyLightPlacement& placement) = 0;
  // `animated`: one 0.28 s ease-in-ease-out glide.
  virtual void setCameraRig(const RegionCameraRigPose& pose, bool animated) = 0;
  virtual void setScenePaused(bool paused) = 0;
};

// One pick hit: the names from the hit node up to the scene root.
using RegionPickChain = std::vector<std::string>;

// The window state the view reports for playback.
struct RegionViewPresence {
  bool inWindow = true;
  bool windowVisible = true;
  bool applicationActive = true;
};

// The view's size and the bands at its bottom (the tile card) and top (a
// running mode's HUD) that lie under the HUD, in points.
struct RegionViewFrame {
  double width = 0;
  double height = 0;
  double coveredBottom = 0;
  double coveredTop = 0;
  // The card's left edge and width; no width spans the view.
  double coveredBottomLeft = 0;
  double coveredBottomWidth = 0;
  bool operator==(const RegionViewFrame&) const = default;
};

class RegionSceneViewPort {
 public:
  virtual ~RegionSceneViewPort() = default;
  virtual void setBackgroundHex(const std::string& hex) = 0;
  virtual void setPreferredFrameRate(int fps) = 0;
  // 0 (none), 2 or 4 samples.
  virtual void setMultisampling(int samples) = 0;
  // Playing renders frames; the controller also says whether it needs them.
  virtual void setPlaying(bool playing) = 0;
  virtual void setNeedsFrames(bool needsFrames) = 0;
  virtual RegionViewPresence presence() const = 0;
  // Closest pickable (interactive) hits at a point of the view.
  virtual std::vector<RegionPickChain> pick(float x, float y) const = 0;
  virtual RegionViewFrame viewFrame() const { return {}; }
};

}  // namespace tilora::app
