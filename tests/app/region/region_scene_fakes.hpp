/*
 * Stands in for everything around the scene controller, so its decisions can be tested without a
 * game or a renderer. A test builds a snapshot with tileAt, fogAt and regionOf and puts it in the
 * host, the controller reads it from there, and its output lands in the sink and the view as plain
 * fields to compare. Host values are read at call time, so a test can change them between two
 * controller calls. Sink nodes are tracked by id: a tile must be added before it is removed, and a
 * fog before it is revealed or settled.
 */
#pragma once
// A scripted game side and a recording scene and view for the region scene
// controller tests: the host hands out whatever snapshot and settings a test
// sets and records the actions; the sink and view keep each call as a line
// of text plus the live node tables, so a test states calls as a table.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/region/scene/region_scene_controller.hpp"

namespace tilora::app::testing {

class FakeRegionHost : public RegionSceneHost {
 public:
  MyRegionSceneSnapshot snapshot;
  FloatingIslandThemePreset preset = FloatingIslandThemePreset::defaultTheme;
  GameSettings settings;
  int recenter = 0;
  bool keepZoom = false;
  int resetNorth = 0;
  int pitchToggle = 0;
  double mapPitch = 32;
  bool overlay = false;
  bool quickPour = false;
  // Stays empty until a test sets it or keepCamera stores a camera. keptCamera returns the same
  // field, so what one controller keeps is offered to the next one using this host.
  std::optional<KeptRegionCamera> kept;
  std::vector<std::string> actions;
  // Holds the last published heading and pitch flag; empty means that nothing was published.
  std::optional<std::pair<double, bool>> hud;

  MyRegionSceneSnapshot regionSnapshot() const override { return snapshot; }
  FloatingIslandThemePreset equippedThemePreset() const override { return preset; }
  GameSettings gameSettings() const override { return settings; }
  int cameraRecenterTrigger() const override { return recenter; }
  bool recenterKeepsZoom() const override { return keepZoom; }
  int cameraResetNorthTrigger() const override { return resetNorth; }
  int cameraPitchToggleTrigger() const override { return pitchToggle; }
  double preferredCameraPitch() const override { return mapPitch; }
  // Fixed at 32, the same as mapPitch starts with, so the preferred and the default pitch differ
  // only when a test changes mapPitch.
  double defaultCameraPitch() const override { return 32; }
  bool isAnyOverlayOrSheetPresented() const override { return overlay; }
  bool isQuickPourActive() const override { return quickPour; }
  std::optional<KeptRegionCamera> keptCamera() const override { return kept; }
  void keepCamera(const KeptRegionCamera& camera) override { kept = camera; }
  void handleHexTap(HexCoordinate hex) override { actions.push_back("tap " + text(hex)); }
  void peekTile(HexCoordinate hex) override { actions.push_back("peek " + text(hex)); }
  void clearSelection() override { actions.push_back("clear"); }
  // The quiet flag goes into the text, so a test comparing action lines also checks how the mode
  // was left.
  void exitQuickPourMode(bool quiet) override { actions.push_back(quiet ? "exitPour quiet" : "exitPour"); }
  void publishCameraHUD(double heading, bool pitched) override { hud = {heading, pitched}; }

  static std::string text(HexCoordinate hex) { return std::to_string(hex.q) + "," + std::to_string(hex.r); }
};

class RecordingSink : public RegionSceneSink {
 public:
  // Node calls only ("add tile 1,2", "remove fog 0,3", ...), by coordinate.
  std::vector<std::string> nodeCalls;
  std::map<RegionSceneNodeId, HexCoordinate> tiles;
  // What the sink knows of one fog node. The fade is empty for a fog added at once; revealing and
  // settled start false and are set by the later calls.
  struct Fog {
    HexCoordinate at;
    std::size_t layer = 0;
    std::optional<float> fade;
    bool revealing = false;
    bool settled = false;
  };
  std::map<RegionSceneNodeId, Fog> fogs;
  std::vector<RegionBreathLayer> layers;
  int breathLayerResets = 0;
  std::optional<bool> cloudsPaused;
  std::optional<RegionSceneLighting> lighting;
  // Only the last setting is kept. The counter beside it shows whether the same setting was
  // written again, which the value alone would hide.
  std::optional<std::pair<bool, int>> shadows;
  int shadowWrites = 0;
  std::optional<RegionKeyLightPlacement> keyLight;
  std::optional<RegionCameraRigPose> rig;
  // One entry per rig call in order, while rig holds just the latest pose.
  std::vector<bool> rigAnimated;
  std::optional<bool> scenePaused;

  void addTileNode(RegionSceneNodeId id, HexCoordinate at, std::shared_ptr<const region::RegionModelNode>) override {
    tiles[id] = at;
    nodeCalls.push_back("add tile " + FakeRegionHost::text(at));
  }
  void removeTileNode(RegionSceneNodeId id) override {
    // Reads the coordinate before the entry is erased. at() throws for an unknown id, so removing
    // a tile twice, or one never added, fails the test.
    nodeCalls.push_back("remove tile " + FakeRegionHost::text(tiles.at(id)));
    tiles.erase(id);
  }
  void setBreathLayers(const std::vector<RegionBreathLayer>& next) override {
    layers = next;
    // Fogs name their layer by index, so replacing the layers drops them all. No "remove fog"
    // lines are written for this; only the reset counter tells of it.
    fogs.clear();
    ++breathLayerResets;
  }
  void addFogNode(RegionSceneNodeId id, HexCoordinate at, std::size_t layer, std::shared_ptr<const RegionNode>,
                  std::optional<float> fade) override {
    fogs[id] = Fog{at, layer, fade, false, false};
    nodeCalls.push_back(std::string(fade ? "fade in fog " : "add fog ") + FakeRegionHost::text(at));
  }
  void removeFogNode(RegionSceneNodeId id) override {
    auto found = fogs.find(id);
    // An unknown id is ignored without a line in nodeCalls, unlike tiles. This can happen after
    // setBreathLayers has emptied the table.
    if (found == fogs.end()) return;
    nodeCalls.push_back("remove fog " + FakeRegionHost::text(found->second.at));
    fogs.erase(found);
  }
  void revealAndRemoveFogNode(RegionSceneNodeId id, const MyRegionFogCloudBuilders::RevealAnimation&) override {
    // The entry stays in the table, marked as revealing, and goes only with a later removeFogNode
    // or setBreathLayers. The animation itself is not recorded.
    fogs.at(id).revealing = true;
    nodeCalls.push_back("reveal fog " + FakeRegionHost::text(fogs.at(id).at));
  }
  void settleFogNode(RegionSceneNodeId id) override { fogs.at(id).settled = true; }
  void setCloudsPaused(bool paused) override { cloudsPaused = paused; }
  void setLighting(const RegionSceneLighting& next) override { lighting = next; }
  void setShadows(bool enabled, int size) override {
    shadows = {enabled, size};
    ++shadowWrites;
  }
  void setKeyLightPlacement(const RegionKeyLightPlacement& placement) override { keyLight = placement; }
  void setCameraRig(const RegionCameraRigPose& pose, bool animated) override {
    rig = pose;
    rigAnimated.push_back(animated);
  }
  void setScenePaused(bool paused) override { scenePaused = paused; }

  // Leaves out fogs on their way out: with three entries and one revealing, the result is 2.
  std::size_t liveFogCount() const {
    std::size_t count = 0;
    for (const auto& [id, fog] : fogs) count += fog.revealing ? 0 : 1;
    return count;
  }
};

// The optional fields record what the controller set, and an empty one means it never did. state,
// hits and frame go the other way: a test fills them in and the controller reads them.
class RecordingView : public RegionSceneViewPort {
 public:
  std::optional<std::string> background;
  std::optional<int> frameRate;
  std::optional<int> samples;
  std::optional<bool> playing;
  std::optional<bool> needsFrames;
  RegionViewPresence state;
  std::vector<RegionPickChain> hits;
  RegionViewFrame frame;

  void setBackgroundHex(const std::string& hex) override { background = hex; }
  void setPreferredFrameRate(int fps) override { frameRate = fps; }
  void setMultisampling(int count) override { samples = count; }
  void setPlaying(bool value) override { playing = value; }
  void setNeedsFrames(bool value) override { needsFrames = value; }
  RegionViewPresence presence() const override { return state; }
  // The position is ignored, so a test scripts the result and may click anywhere.
  std::vector<RegionPickChain> pick(float, float) const override { return hits; }
  RegionViewFrame viewFrame() const override { return frame; }
};

// A small region: owned tiles on a line from (q0, 0), with fog around.
inline MyRegionTileSnapshot tileAt(HexCoordinate at, std::int64_t lr = 1) {
  MyRegionTileSnapshot tile;
  tile.coordinate = at;
  // Local and global coordinates are the same, which fits regionOf's default anchor of (0, 0).
  // Passing another anchor there does not shift them.
  tile.localQ = at.q;
  tile.localR = at.r;
  auto [x, z] = MyRegionTileSnapshot::axialToWorldXZ(at.q, at.r);
  tile.worldX = x;
  tile.worldZ = z;
  tile.lr = lr;
  tile.maxLR = 10;
  tile.affiliation = MyRegionTileAffiliation::owned;
  return tile;
}

inline MyRegionFogCloudTile fogAt(HexCoordinate at, std::int64_t ring = 1, std::int64_t variant = 0) {
  MyRegionFogCloudTile fog;
  fog.coordinate = at;
  fog.localQ = at.q;
  fog.localR = at.r;
  fog.ringDepth = ring;
  fog.variantIndex = variant;
  return fog;
}

inline MyRegionSceneSnapshot regionOf(std::vector<MyRegionTileSnapshot> tiles, std::vector<MyRegionFogCloudTile> fog,
                                      HexCoordinate anchor = HexCoordinate(0, 0)) {
  MyRegionSceneSnapshot snapshot;
  snapshot.localPlayerID = "player-local";
  snapshot.factionColorHex = "#3366CC";
  snapshot.anchorCoordinate = anchor;
  snapshot.tiles = std::move(tiles);
  snapshot.fogCloudTiles = std::move(fog);
  // Must come after the tiles are moved in and has to read them from the snapshot, because the
  // parameter no longer holds them. The fog does not enter the framing.
  snapshot.cameraFraming = MyRegionCameraFraming::compute(snapshot.tiles);
  return snapshot;
}

}  // namespace tilora::app::testing
