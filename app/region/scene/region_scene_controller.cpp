// Region scene controller: theme and settings, synchronisation with the
// tile and cloud diff, and playback. Camera and input live beside it in
// region_scene_controller_camera.cpp.
#include "app/region/scene/region_scene_controller.hpp"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "app/region/models/region_tile_context.hpp"
#include "app/region/models/region_tile_node.hpp"
#include "app/region/region_fog_clouds.hpp"

namespace tilora::app {

RegionSceneController::RegionSceneController(RegionSceneHost& host, RegionSceneSink& scene)
    : host_(host), scene_(scene) {
  // Takes the host's present trigger values and pitch as the baseline that later ones are compared
  // with.
  lastRecenterTrigger_ = host_.cameraRecenterTrigger();
  lastResetNorthTrigger_ = host_.cameraResetNorthTrigger();
  lastPitchToggleTrigger_ = host_.cameraPitchToggleTrigger();
  lastPreferredPitch_ = host_.preferredCameraPitch();
  setupCloudBreathLayers();
  // Uses the rig's default framing, since no snapshot has been read yet.
  placeKeyLight(rig_.framing);
  applyCameraRigTransform(false);
}

// A layer's position in this list is the index `breathLayerFor` returns, so the order and the
// numbers in the names have to stay in step.
const std::vector<RegionBreathLayer>& RegionSceneController::breathLayers() {
  static const std::vector<RegionBreathLayer> layers = {
      {"FogCloudBreathLayer:0", 0.042f, 4.8f, 0.0f},
      {"FogCloudBreathLayer:1", 0.052f, 5.7f, 1.1f},
      {"FogCloudBreathLayer:2", 0.038f, 6.4f, 2.2f},
      {"FogCloudBreathLayer:3", 0.048f, 7.2f, 0.6f},
  };
  return layers;
}

void RegionSceneController::setupCloudBreathLayers() {
  // New layers drop every cloud under the old ones.
  fogNodes_.clear();
  revealingFog_.clear();
  scene_.setBreathLayers(breathLayers());
  // Stays 0 until layers exist, which `reconcileFogClouds` checks; afterwards it is the divisor
  // that spreads clouds over the layers.
  breathLayerCount_ = breathLayers().size();
}

// Forgets what the previous view was told, so that the comparisons further down send everything to
// the new one. The pointer is kept and used by later calls, so `detach` has to come before the
// view goes away.
void RegionSceneController::attach(RegionSceneViewPort& view, MyRegionThemeStyle style) {
  view_ = &view;
  frameRate_.reset();
  multisampling_.reset();
  playing_.reset();
  needsFrames_.reset();
  view_->setPreferredFrameRate(60);
  view_->setMultisampling(4);
  // Records what was just sent, so `applyGraphicsSettings` speaks to the view again only where the
  // player's settings differ.
  frameRate_ = 60;
  multisampling_ = 4;
  lastViewFrame_ = view_->viewFrame();
  applyTheme(style, host_.equippedThemePreset());
  applyGraphicsSettings();
  syncFromViewModel(style);
}

// Only the view is let go: tile and cloud entries, the rig and the last snapshot remain, and a
// later `attach` goes on from them.
void RegionSceneController::detach() { view_ = nullptr; }

RegionSceneLighting RegionSceneController::lightingFor(MyRegionThemeStyle style, FloatingIslandThemePreset preset) {
  const MyRegionThemePalette palette = MyRegionThemePalette::palette(style, preset);
  const bool tactical = palette.isTactical();
  RegionSceneLighting lighting;
  // The palette's own style is reported, so the lighting agrees with the colours taken from it.
  lighting.style = palette.style;
  lighting.skyHex = palette.skyHex;
  lighting.keyLightHex = palette.keyLightHex;
  lighting.fillLightHex = palette.fillLightHex;
  lighting.ambientHex = palette.ambientSkyHex;
  lighting.environmentIntensity = tactical ? 0.62f : 0.8f;
  lighting.keyIntensity = tactical ? 760 : 920;
  lighting.keyShadowHex = tactical ? "#050A14" : "#2E251D";
  lighting.keyShadowOpacity = tactical ? 0.42f : 0.25f;
  lighting.fillIntensity = tactical ? 340 : 300;
  lighting.ambientIntensity = tactical ? 220 : 280;
  return lighting;
}

void RegionSceneController::applyTheme(MyRegionThemeStyle style, FloatingIslandThemePreset preset) {
  const RegionSceneLighting lighting = lightingFor(style, preset);
  scene_.setLighting(lighting);
  // The background takes the sky colour, so both change together with the theme.
  if (view_) view_->setBackgroundHex(lighting.skyHex);
}

bool RegionSceneController::cloudsShouldAnimate(const GameSettings& settings) const {
  return settings.experience.ambientAnimationsEnabled && !settings.accessibility.reduceMotion;
}

// Sends only what differs from the values last sent, which makes it cheap to call on every sync.
void RegionSceneController::applyGraphicsSettings() {
  const GameSettings settings = host_.gameSettings();
  const auto preset = settings.experience.graphicsPreset;
  if (view_) {
    const int fps = settings.experience.frameRateCap == FrameRateCap::fps60 ? 60 : 30;
    if (frameRate_ != fps) {
      frameRate_ = fps;
      view_->setPreferredFrameRate(fps);
    }
    const int samples = preset == GraphicsQualityPreset::low ? 0 : preset == GraphicsQualityPreset::balanced ? 2 : 4;
    if (multisampling_ != samples) {
      multisampling_ = samples;
      view_->setMultisampling(samples);
    }
  }
  const bool shadows = settings.experience.shadowsEnabled;
  // With shadows off the last map size is kept (2048 at first), so changing the quality preset
  // then causes no shadow update.
  int mapSize = shadowMapSize_.value_or(2048);
  if (shadows) {
    mapSize = preset == GraphicsQualityPreset::low ? 512 : preset == GraphicsQualityPreset::balanced ? 1024 : 2048;
  }
  if (shadowsEnabled_ != shadows || shadowMapSize_ != mapSize) {
    shadowsEnabled_ = shadows;
    shadowMapSize_ = mapSize;
    scene_.setShadows(shadows, mapSize);
  }
  const bool paused = !cloudsShouldAnimate(settings);
  if (paused != cloudsPaused_) {
    cloudsPaused_ = paused;
    scene_.setCloudsPaused(paused);
    // Reveals still in progress would keep `revealingFog_` filled and `needsFrames` true while the
    // clouds stand still.
    if (paused) finalizeTransientFogCloudAnimations();
  }
}

void RegionSceneController::syncFromViewModel(MyRegionThemeStyle style) {
  const FloatingIslandThemePreset preset = host_.equippedThemePreset();
  applyTheme(style, preset);
  applyGraphicsSettings();
  MyRegionSceneSnapshot snapshot = host_.regionSnapshot();

  // Has to be worked out before the two lines below overwrite the remembered theme.
  const bool themeChanged = !(lastThemeStyle_ == style && lastThemePreset_ == preset);
  lastThemeStyle_ = style;
  lastThemePreset_ = preset;

  // Nothing to rebuild, but camera triggers, a clicked tile and the view's presence live outside
  // the snapshot and still need handling.
  if (!themeChanged && lastSnapshot_ && *lastSnapshot_ == snapshot) {
    handleCameraTriggersIfNeeded();
    followClickedSelection();
    updatePlaybackState();
    return;
  }

  const MyRegionThemePalette palette = MyRegionThemePalette::palette(style, preset);
  reconcileTiles(snapshot, palette, themeChanged);
  reconcileFogClouds(snapshot, palette, themeChanged);
  // Set even when the camera is not reframed, so the zoom limits and pan margin follow the new
  // region while the player's goals stay.
  rig_.framing = snapshot.cameraFraming;

  // A framing may put the selected tile under the card: it comes out.
  std::optional<bool> framed;
  if (!hasFramedOnce_) {
    hasFramedOnce_ = true;
    // A camera the player left is theirs: it comes back as it was.
    if (const std::optional<KeptRegionCamera> kept = host_.keptCamera()) {
      restoreCamera(*kept);
      openedOnKeptCamera_ = true;
    } else {
      frameCamera(snapshot.cameraFraming, false);
      // Carries the same flag that `frameCamera` was given; left empty when no framing took place,
      // as with a kept camera, and the selected tile is then not adjusted.
      framed = false;
    }
  } else if (lastSnapshot_) {
    const std::size_t oldCount = lastSnapshot_->tiles.size() + lastSnapshot_->surroundingTiles.size();
    const std::size_t newCount = snapshot.tiles.size() + snapshot.surroundingTiles.size();
    // The larger count minus the smaller, since these are unsigned and would wrap below zero: 37
    // tiles against 19 gives 18 in either direction. Only totals count, so swapping five tiles for
    // five others gives 0.
    const std::size_t delta = oldCount > newCount ? oldCount - newCount : newCount - oldCount;
    if (lastSnapshot_->anchorCoordinate != snapshot.anchorCoordinate || delta >= kReframeTileDelta) {
      frameCamera(snapshot.cameraFraming, true);
      framed = true;
    }
  }
  // Stored only now because the cloud diff and the reframing test above need the previous
  // snapshot, while the steps below read the new one. `snapshot` is moved from and must not be
  // used after this.
  lastSnapshot_ = std::move(snapshot);
  if (framed) keepSelectedTileInView(*framed);
  handleCameraTriggersIfNeeded();
  followClickedSelection();
  // Comes last, since the steps before it can set the camera moving or start cloud reveals, and
  // both decide whether frames are needed.
  updatePlaybackState();
}

void RegionSceneController::followClickedSelection() {
  if (!glideToOnSelection_ || !lastSnapshot_) return;
  const HexCoordinate clicked = *glideToOnSelection_;
  // Cleared before the search, so a click is spent on one sync even if its tile is missing or did
  // not end up selected.
  glideToOnSelection_.reset();
  for (const auto* tiles : {&lastSnapshot_->tiles, &lastSnapshot_->surroundingTiles}) {
    for (const MyRegionTileSnapshot& tile : *tiles) {
      if (tile.isSelected && tile.coordinate == clicked) {
        keepSelectedTileInView(true);
        return;
      }
    }
  }
}

// Two passes: nodes whose coordinate has left the snapshot go first, then new or changed tiles are
// built. `force` rebuilds them all, as a theme change needs because the palette is baked into each
// node.
void RegionSceneController::reconcileTiles(const MyRegionSceneSnapshot& snapshot, const MyRegionThemePalette& palette,
                                           bool force) {
  std::unordered_set<HexCoordinate> present;
  present.reserve(snapshot.tiles.size() + snapshot.surroundingTiles.size());
  for (const auto& tile : snapshot.tiles) present.insert(tile.coordinate);
  for (const auto& tile : snapshot.surroundingTiles) present.insert(tile.coordinate);

  for (auto it = tileNodes_.begin(); it != tileNodes_.end();) {
    if (present.count(it->first) == 0) {
      scene_.removeTileNode(it->second.id);
      it = tileNodes_.erase(it);
    } else {
      ++it;
    }
  }

  // Created on the first call and shared by every later build.
  static const region::RegionTileBuildContext context = region::sharedTileBuildContext();
  const auto place = [&](const MyRegionTileSnapshot& tile) {
    auto found = tileNodes_.find(tile.coordinate);
    if (!force && found != tileNodes_.end() && found->second.tile == tile) return;
    // A changed tile is replaced by a new node under a new id; nodes are never edited in place.
    if (found != tileNodes_.end()) scene_.removeTileNode(found->second.id);
    // Tiles without an owner's colour fall back to the colour of the snapshot's faction.
    const std::string& faction = tile.ownerFactionColorHex ? *tile.ownerFactionColorHex : snapshot.factionColorHex;
    auto node = std::make_shared<const region::RegionModelNode>(region::buildTileNode(tile, palette, faction, context));
    const RegionSceneNodeId id = nextId();
    scene_.addTileNode(id, tile.coordinate, std::move(node));
    tileNodes_.insert_or_assign(tile.coordinate, TileEntry{tile, id});
  };
  for (const auto& tile : snapshot.tiles) place(tile);
  for (const auto& tile : snapshot.surroundingTiles) place(tile);
}

std::size_t RegionSceneController::breathLayerFor(const MyRegionFogCloudTile& tile, std::size_t layerCount) {
  const std::size_t count = layerCount < 2 ? 1 : layerCount;
  // Depends only on the tile, so a rebuilt cloud returns to the same layer: variant 5 at ring 2
  // gives 7, and 7 % 4 is layer 3. The absolute value keeps negative sums in range, and the count
  // of at least 1 prevents a division by zero.
  return static_cast<std::size_t>(std::llabs(tile.variantIndex + tile.ringDepth)) % count;
}

void RegionSceneController::reconcileFogClouds(const MyRegionSceneSnapshot& snapshot,
                                               const MyRegionThemePalette& palette, bool force) {
  if (breathLayerCount_ == 0) setupCloudBreathLayers();

  std::unordered_set<HexCoordinate> fogCoordinates;
  std::int64_t maxRingDepth = 0;
  for (const auto& fog : snapshot.fogCloudTiles) {
    fogCoordinates.insert(fog.coordinate);
    maxRingDepth = std::max(maxRingDepth, fog.ringDepth);
  }
  if (snapshot.fogCloudTiles.empty()) maxRingDepth = 4;
  // Tells apart the two ways a cloud can vanish: its coordinate now shows a tile, so it was
  // revealed, or it has left the region altogether.
  std::unordered_set<HexCoordinate> renderCoordinates;
  for (const auto& tile : snapshot.tiles) renderCoordinates.insert(tile.coordinate);
  for (const auto& tile : snapshot.surroundingTiles) renderCoordinates.insert(tile.coordinate);

  // Read before anything is removed, because `fadeAllowed` asks whether there was any cloud cover
  // before this sync.
  const std::size_t previousCount = fogNodes_.size();
  // `lastSnapshot_` is still the previous one here; a moved anchor replaces every cloud, as a
  // forced rebuild does.
  const bool rebuildAll = force || (lastSnapshot_ && lastSnapshot_->anchorCoordinate != snapshot.anchorCoordinate);
  const bool animate = !cloudsPaused_ && cloudsShouldAnimate(host_.gameSettings());

  if (rebuildAll) {
    for (const auto& [coordinate, entry] : fogNodes_) scene_.removeFogNode(entry.id);
    // Clouds halfway through a reveal are no longer in `fogNodes_`, so they have to be removed
    // separately.
    for (RegionSceneNodeId id : revealingFog_) scene_.removeFogNode(id);
    revealingFog_.clear();
    fogNodes_.clear();
  } else {
    for (auto it = fogNodes_.begin(); it != fogNodes_.end();) {
      if (fogCoordinates.count(it->first) != 0) {
        ++it;
        continue;
      }
      // Copied out because erasing the entry below invalidates the iterator.
      const RegionSceneNodeId id = it->second.id;
      const bool revealed = renderCoordinates.count(it->first) != 0;
      it = fogNodes_.erase(it);
      if (animate && revealed) {
        // From here the id is tracked only in `revealingFog_`, until `fogRevealFinished` or a
        // finalising pass drops it. It goes in before the scene call, so the set is complete if
        // the end is reported at once.
        revealingFog_.insert(id);
        scene_.revealAndRemoveFogNode(id, MyRegionFogCloudBuilders::animateCloudRevealAndRemove());
      } else {
        scene_.removeFogNode(id);
      }
    }
  }

  // The first cover, a full rebuild and paused clouds all appear at once; fading is for clouds
  // that join an existing cover.
  const bool fadeAllowed = previousCount != 0 && !rebuildAll && animate;
  for (const auto& fog : snapshot.fogCloudTiles) {
    auto found = fogNodes_.find(fog.coordinate);
    if (!rebuildAll && found != fogNodes_.end() && found->second.tile == fog) continue;
    const bool hadEntry = found != fogNodes_.end();
    if (hadEntry) scene_.removeFogNode(found->second.id);
    auto node = std::make_shared<const RegionNode>(
        MyRegionFogCloudBuilders::buildFogCloudNode(fog, palette, maxRingDepth));
    const RegionSceneNodeId id = nextId();
    std::optional<float> fade;
    // A cloud that replaces a changed one gets no fade, which would make the spot blink.
    if (!hadEntry && fadeAllowed) fade = kFogFadeInSeconds;
    scene_.addFogNode(id, fog.coordinate, breathLayerFor(fog, breathLayerCount_), std::move(node), fade);
    fogNodes_.insert_or_assign(fog.coordinate, FogEntry{fog, id});
  }
}

// Remaining clouds are settled and stay, while those being revealed are removed outright, since
// their tiles are already uncovered.
void RegionSceneController::finalizeTransientFogCloudAnimations() {
  for (const auto& [coordinate, entry] : fogNodes_) scene_.settleFogNode(entry.id);
  for (RegionSceneNodeId id : revealingFog_) scene_.removeFogNode(id);
  revealingFog_.clear();
}

// Harmless for an id already dropped by a rebuild or by the finalising pass, as erasing a missing
// key does nothing.
void RegionSceneController::fogRevealFinished(RegionSceneNodeId id) { revealingFog_.erase(id); }

// Rebuilding a tile changes its id, so look it up again after a sync instead of keeping it.
std::optional<RegionSceneNodeId> RegionSceneController::tileNodeAt(HexCoordinate at) const {
  auto found = tileNodes_.find(at);
  if (found == tileNodes_.end()) return std::nullopt;
  return found->second.id;
}

// Empty for a cloud that is still being revealed, because its entry left `fogNodes_` when the
// reveal began.
std::optional<RegionSceneNodeId> RegionSceneController::fogNodeAt(HexCoordinate at) const {
  auto found = fogNodes_.find(at);
  if (found == fogNodes_.end()) return std::nullopt;
  return found->second.id;
}

void RegionSceneController::setSystemAsleep(bool asleep) {
  systemAsleep_ = asleep;
  updatePlaybackState();
}

bool RegionSceneController::needsFrames() const {
  // Unpaused clouds breathe without end, so they alone keep frames coming; with clouds paused the
  // view can rest once the camera has settled.
  return rig_.isMoving() || rig_.isCoasting() || !cloudsPaused_ || !revealingFog_.empty();
}

void RegionSceneController::updatePlaybackState() {
  if (!view_) return;
  const RegionViewPresence presence = view_->presence();
  // Any single reason is enough to pause, and all of them must clear before playback resumes.
  const bool paused = !presence.inWindow || !presence.windowVisible || !presence.applicationActive || systemAsleep_ ||
                      host_.isAnyOverlayOrSheetPresented();
  // Remembered apart from `playing_`, which `attach` resets for a new view while the scene's own
  // state carries on.
  if (scenePaused_ != paused) {
    scenePaused_ = paused;
    scene_.setScenePaused(paused);
  }
  if (playing_ != !paused) {
    playing_ = !paused;
    view_->setPlaying(!paused);
  }
  // A paused view asks for no frames even if the camera is short of its goals; the goals are kept,
  // and the next update without a pause asks again.
  const bool frames = !paused && needsFrames();
  if (needsFrames_ != frames) {
    needsFrames_ = frames;
    view_->setNeedsFrames(frames);
  }
}

}  // namespace tilora::app
