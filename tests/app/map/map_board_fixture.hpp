#pragma once
// A small board for the map host's tests: a real engine and gesture state
// machine behind the board port, the view model's state as plain fields,
// commands and animation calls written to a log, and a map view over the
// real camera with hit shapes the test lays out.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/camera/map_camera.hpp"
#include "app/map/host/hex_map_coordinator.hpp"
#include "app/map/host/map_board_port.hpp"
#include "app/map/host/map_view_port.hpp"
#include "app/map/input/hex_interaction_state_machine.hpp"
#include "core/base/date.hpp"
#include "core/engine/game_world_engine.hpp"

// Free of the test framework, so the map benchmarks build their boards with
// it too.
namespace tilora::app::map_test {

inline const std::string local(GameWorldEngine::localPlayerID);

inline PlayerState player(const std::string& id, std::int64_t lrBalance = 5) {
  return PlayerState({.id = id, .displayName = "Name of " + id, .factionColorHex = "#EC4899", .lrBalance = lrBalance});
}

inline HexTile ownedTile(HexCoordinate c, const std::string& owner, std::int64_t lr = 3) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.ownership = TileOwnership::owned(owner);
  tile.lr = lr;
  tile.resourceNode.reset();
  return tile;
}

inline HexTile wildTile(HexCoordinate c) {
  HexTile tile = HexTile::generateWildTile(c);
  tile.resourceNode.reset();
  return tile;
}

inline std::string key(HexCoordinate c) { return std::to_string(c.q) + "," + std::to_string(c.r); }

class FakeBoard : public MapBoardPort {
 public:
  FakeBoard() : engine_(false, 2, clock_) { engine_.addPlayer(player(local, 5)); }

  GameWorldEngine& world() { return engine_; }
  HexInteractionStateMachine machine;
  std::vector<std::string> log;
  void clearLog() { log.clear(); }

  // ---- State the tests set ----
  MapStage stageValue = MapStage::inGame;
  std::string factionColor = "#22C55E";
  std::string avatarColor = "#22C55E";
  bool occluded = false;
  std::int64_t version = 1;
  GameSettings settings;
  AppThemeMode theme = AppThemeMode::dark;
  MapLayerMode layer = MapLayerMode::hybrid;
  bool resourceIcons = true;
  bool placing = false;
  HexCoordinate candidate{0, 0};
  std::vector<HexTile> preview;
  GeoCoordinate anchor{25.75, 0.0};
  std::int64_t recenter = 0, north = 0, pitchToggle = 0;
  GeoCoordinate target{25.76, 0.01};
  bool preserveZoom = false;
  bool keepsSelection = false;
  double pitch = 0;
  double heading = 0;
  bool pitched = false;
  std::optional<HexCoordinate> selected, attackSource, dragSource, dragTarget;
  HexPoint2D dragPoint{};
  std::optional<RangedTargetingSession> ranged;
  bool warConfirmation = false;
  int pourStep = 0;
  std::map<HexCoordinate, DirectRangedSpec> rangedSpecs;
  // Whether a drag from a tile to another is legal; neighbours by default.
  std::function<bool(HexCoordinate, HexCoordinate)> dragRule = [](HexCoordinate a, HexCoordinate b) {
    return a.distance(b) == 1;
  };
  bool animationSuspended = false;
  bool tweens = false;
  std::function<void()> frameTick;
  std::set<HexCoordinate> projectileTargets, recentlyAnimated;
  // The visible tiles: the engine's, sorted, unless set.
  std::optional<std::vector<HexTile>> visibleOverride;

  // ---- MapBoardPort ----
  const GameWorldEngine& engine() const override { return engine_; }
  MapStage stage() const override { return stageValue; }
  bool isMapOccludedByMenuOrModal() const override { return occluded; }
  std::int64_t stateVersion() const override { return version; }
  PlayerState localPlayer() const override { return engine_.players().at(local); }
  std::string localFactionColorHex() const override { return factionColor; }
  std::string localAvatarColorHex() const override { return avatarColor; }
  const GameSettings& gameSettings() const override { return settings; }
  AppThemeMode themeMode() const override { return theme; }
  MapLayerRenderProfile activeMapLayerProfile() const override { return renderProfile(layer, placing); }
  bool showsResourceIconsOnMap() const override { return resourceIcons; }
  const BoardTileList& visibleTiles() override {
    if (visibleOverride) {
      visible_ = BoardTileList(*visibleOverride);
      return visible_;
    }
    std::vector<HexTile> tiles(engine_.tiles().begin(), engine_.tiles().end());
    std::sort(tiles.begin(), tiles.end(),
              [](const HexTile& a, const HexTile& b) { return a.coordinate() < b.coordinate(); });
    visible_ = BoardTileList(std::move(tiles));
    return visible_;
  }
  bool isPlacingHomeBase() const override { return placing; }
  HexCoordinate candidateHomeBaseHex() const override { return candidate; }
  std::size_t placementPreviewTileCount() const override { return preview.size(); }
  GeoCoordinate anchorCoordinate() const override { return anchor; }
  std::int64_t cameraRecenterTrigger() const override { return recenter; }
  std::int64_t cameraResetNorthTrigger() const override { return north; }
  std::int64_t cameraPitchToggleTrigger() const override { return pitchToggle; }
  GeoCoordinate cameraTargetCoordinate() const override { return target; }
  bool cameraPreserveZoomOnRecenter() const override { return preserveZoom; }
  void setCameraPreserveZoomOnRecenter(bool p) override { preserveZoom = p; }
  bool cameraRecenterKeepsSelection() const override { return keepsSelection; }
  double preferredCameraPitch() const override { return pitch; }
  void storePreferredCameraPitch(double degrees) override { pitch = degrees; }
  double hudHeading() const override { return heading; }
  void setHUDHeading(double degrees) override { heading = degrees; }
  bool hudIs3DPitched() const override { return pitched; }
  void setHUDIs3DPitched(bool p) override { pitched = p; }
  void unlockStrideCamera() override { log.push_back("unlockStrideCamera"); }
  std::optional<HexCoordinate> selectedCoordinate() const override { return selected; }
  std::optional<HexCoordinate> selectedAttackSource() const override { return attackSource; }
  std::optional<HexCoordinate> activeAttackSourceForSelectedTarget() override { return attackSource; }
  std::optional<RangedTargetingSession> activeRangedTargeting() const override { return ranged; }
  bool isShowingDeclareWarConfirmation() const override { return warConfirmation; }
  std::optional<HexCoordinate> activeDragSourceHex() const override { return dragSource; }
  void setActiveDragSourceHex(std::optional<HexCoordinate> h) override { dragSource = h; }
  std::optional<HexCoordinate> activeDragTargetHex() const override { return dragTarget; }
  void setActiveDragTargetHex(std::optional<HexCoordinate> h) override { dragTarget = h; }
  HexPoint2D activeDragCurrentPoint() const override { return dragPoint; }
  void setActiveDragCurrentPoint(HexPoint2D p) override { dragPoint = p; }
  int activePourStepIndex() const override { return pourStep; }
  void setActivePourStepIndex(int i) override { pourStep = i; }
  // Own tiles with more than 1 LR can act, unless a test says otherwise.
  std::function<bool(const HexTile&)> liftRule = [](const HexTile& tile) {
    return tile.ownership.ownerID() == std::optional<std::string>(local) && tile.lr > 1;
  };
  bool canLiftTile(const HexTile& tile) override { return liftRule(tile); }

  // Selecting arms an own tile that can act, as the view model does.
  void handleHexTap(HexCoordinate h) override {
    log.push_back("handleHexTap " + key(h));
    selectTile(h, false);
  }
  void handleMapTap(GeoCoordinate) override {
    log.push_back("handleMapTap");
    selected.reset();
  }
  void selectTile(HexCoordinate h) override {
    log.push_back("selectTile " + key(h));
    selectTile(h, false);
  }
  void peekTile(HexCoordinate h) override { log.push_back("peekTile " + key(h)); }
  void clearSelection() override {
    log.push_back("clearSelection");
    selected.reset();
    machine.resetToIdle();
  }
  bool canExecuteDragAction(HexCoordinate a, HexCoordinate b) override { return dragRule(a, b); }
  void executeDragAction(HexCoordinate a, HexCoordinate b) override {
    log.push_back("executeDragAction " + key(a) + ">" + key(b));
    machine.enterCommandReady(a);
  }
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate s) override {
    if (auto it = rangedSpecs.find(s); it != rangedSpecs.end()) return it->second;
    return std::nullopt;
  }
  void executeRangedAttack(HexCoordinate t) override { log.push_back("executeRangedAttack " + key(t)); }
  void cancelRangedTargeting() override {
    log.push_back("cancelRangedTargeting");
    ranged.reset();
  }
  bool reinforceTile(HexCoordinate at, std::int64_t by, int step, bool autoLift) override {
    log.push_back("reinforceTile " + key(at) + " +" + std::to_string(by) + " step " + std::to_string(step) +
                  (autoLift ? " lift" : ""));
    return true;
  }
  // Pours while the reserve lasts; an empty reserve leaves quick pour.
  bool pourOneLR(HexCoordinate into, bool autoExit, std::optional<bool>) override {
    PlayerState p = engine_.players().at(local);
    if (p.lrBalance < 1) return false;
    log.push_back("pourOneLR " + key(into));
    p.lrBalance -= 1;
    engine_.addPlayer(p);
    ++pourStep;
    if (autoExit && p.lrBalance == 0) {
      pourStep = 0;
      machine.exitQuickPour();
    }
    return true;
  }
  void hapticTick() override { log.push_back("haptic"); }

  const HexGestureCorePhase& gesturePhase() const override { return machine.phase(); }
  bool isMapScrollLocked() const override { return machine.isMapScrollLocked(); }
  bool isQuickPourActive() const override { return machine.isQuickPourActive(); }
  std::optional<HexCoordinate> commandSourceCoordinate() const override { return machine.commandSourceCoordinate(); }
  void beginSlingshotDrag(HexCoordinate s, HexPoint2D p) override { machine.beginSlingshotDrag(s, p); }
  void updateSlingshotDrag(std::optional<HexCoordinate> t, HexPoint2D p) override { machine.updateSlingshotDrag(t, p); }
  void endGesture() override { machine.endGesture(); }
  void beginMapPan() override { machine.beginMapPan(); }
  void enterInspecting(HexCoordinate t) override { machine.enterInspecting(t); }
  void syncRangedTargeting(std::optional<HexCoordinate> s, bool f) override { machine.syncRangedTargeting(s, f); }

  bool isAnimationSuspended() const override { return animationSuspended; }
  void setAnimationSuspended(bool s) override {
    animationSuspended = s;
    log.push_back(s ? "suspend" : "resume");
  }
  bool hasActiveTweens() const override { return tweens; }
  void setAnimationLocalPlayer(const std::string&, bool) override {}
  bool hasFrameTick() const override { return static_cast<bool>(frameTick); }
  void installFrameTick(std::function<void()> tick) override { frameTick = std::move(tick); }
  void setCommandHoverCoordinate(std::optional<HexCoordinate>) override {}
  void resetBaseline(const TileMap& tiles) override { log.push_back("resetBaseline " + std::to_string(tiles.size())); }
  void syncBoardState(const TileMap&) override { log.push_back("syncBoardState"); }
  void triggerStructureBuild(HexCoordinate at) override { log.push_back("triggerStructureBuild " + key(at)); }
  void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& color) override {
    log.push_back("triggerFloatingYield " + key(at) + " " + text + " " + color);
  }
  void triggerAttack(HexCoordinate from, HexCoordinate to, bool won) override {
    log.push_back("triggerAttack " + key(from) + ">" + key(to) + (won ? " won" : " lost"));
  }
  bool hasProjectileTargeting(HexCoordinate t) const override { return projectileTargets.count(t) > 0; }
  bool wasRecentlyAnimated(HexCoordinate h) const override { return recentlyAnimated.count(h) > 0; }

  bool has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

 private:
  void selectTile(HexCoordinate h, bool) {
    selected = h;
    const HexTile* tile = engine_.tiles().find(h);
    if (tile && canLiftTile(*tile)) {
      machine.enterCommandReady(h);
    } else {
      machine.enterInspecting(h);
    }
  }

  ManualClock clock_{Date(1000)};
  GameWorldEngine engine_;
  BoardTileList visible_;
};

// A map view over the real camera. Hit shapes are squares of 40 points the
// test places by coordinate.
class FakeMapView : public MapViewPort {
 public:
  double w = 1000, h = 800;
  // What the HUD's dock card covers at the bottom.
  double covered = 0;
  // What the running mode's HUD covers at the top.
  double coveredAtTop = 0;
  // The card's left edge and width; no width spans the view.
  double coveredLeft = 0, coveredWidth = 0;
  bool window = true;
  bool visible = true;
  MapCameraPose pose{};
  bool scrollEnabled = true;
  std::optional<AppThemeMode> appearanceValue;
  std::vector<bool> poiWrites;
  int redraws = 0;
  int clockRedraws = 0;
  int cameraWrites = 0;
  bool lastAnimated = false;
  bool ambientFrame = false;
  std::vector<ProjectedHexHitShape> shapes;
  std::function<void()> timer;
  double timerInterval = 0;

  void placeTile(HexCoordinate c, double x, double y, bool own = false) {
    shapes.push_back({c, {x, y}, own, {{x - 20, y - 20}, {x + 20, y - 20}, {x + 20, y + 20}, {x - 20, y + 20}}});
  }
  bool tickTimer() {
    if (!timer) return false;
    auto copy = timer;
    copy();
    return true;
  }

  bool hasWindow() const override { return window; }
  double coveredBottom() const override { return covered; }
  double coveredTop() const override { return coveredAtTop; }
  double coveredBottomLeft() const override { return coveredLeft; }
  double coveredBottomWidth() const override { return coveredWidth; }
  double width() const override { return w; }
  double height() const override { return h; }
  MapCameraPose camera() const override { return pose; }
  void setCamera(const MapCameraPose& p, bool animated) override {
    pose = p;
    lastAnimated = animated;
    ++cameraWrites;
  }
  void setCenter(GeoCoordinate c, bool animated) override {
    pose.center = c;
    lastAnimated = animated;
    ++cameraWrites;
  }
  std::optional<GeoCoordinate> coordinateAt(ScreenPoint p) const override {
    return MapCameraProjection(pose, w, h).unproject(p);
  }
  bool isScrollEnabled() const override { return scrollEnabled; }
  void setScrollEnabled(bool e) override { scrollEnabled = e; }
  std::optional<AppThemeMode> appearance() const override { return appearanceValue; }
  void setAppearance(std::optional<AppThemeMode> a) override { appearanceValue = a; }
  void setPointsOfInterestEnabled(bool e) override { poiWrites.push_back(e); }
  void requestRedraw() override { ++redraws; }
  void requestClockRedraw() override { ++clockRedraws; }
  bool isCanvasVisible() const override { return visible; }
  const std::vector<ProjectedHexHitShape>& hitShapes() const override { return shapes; }
  bool lastFrameHadAmbientAnimation() const override { return ambientFrame; }
  void startRepeatingTimer(double interval, std::function<void()> tick) override {
    timerInterval = interval;
    timer = std::move(tick);
  }
  void stopRepeatingTimer() override { timer = nullptr; }
};

}  // namespace tilora::app::map_test
