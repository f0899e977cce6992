/*
 * Splits the board from the game with one abstract interface, so drawing and camera code depend on
 * these calls and not on a concrete view model. State flows out through reads that the board
 * polls, and the player's actions flow back through commands and setters. Camera requests travel
 * as counters beside a target: the coordinator stores the values it has applied, and reports the
 * resulting heading and tilt back for the HUD. Absent optionals stand for states such as no
 * selection or no drag. Each method except the destructor is pure virtual, so a new one must be
 * added to every implementation before that can be instantiated.
 */
#pragma once
// What the map board asks of the game: the view model's state and commands,
// the gesture state machine and the board animation engine. The map host
// implements it over the program's view model; tests implement it with a
// plain world. Reads never store a tile in the engine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/app_theme_mode.hpp"
#include "app/viewmodel/view_core_host.hpp"
#include "app/viewmodel/view_state_records.hpp"
#include "core/clientmodels/board_gesture.hpp"
#include "core/clientmodels/game_settings.hpp"
#include "core/clientmodels/map_layer_render_profile.hpp"
#include "core/engine/game_world_engine.hpp"
#include "core/model/hex_tile.hpp"
#include "core/model/player_state.hpp"

namespace tilora::app {

enum class MapStage { splash, homeHub, inGame };

class MapBoardPort {
 public:
  // Virtual so that an implementation deleted through a pointer to this interface runs its own
  // destructor.
  virtual ~MapBoardPort() = default;

  // ---- World and stage ------------------------------------------------------
  virtual const GameWorldEngine& engine() const = 0;
  virtual MapStage stage() const = 0;
  virtual bool isMapOccludedByMenuOrModal() const = 0;
  virtual std::int64_t stateVersion() const = 0;
  // Returned by value, so each call builds a player state; a loop over tiles should read it once
  // beforehand.
  virtual PlayerState localPlayer() const = 0;
  virtual std::string localFactionColorHex() const = 0;
  virtual std::string localAvatarColorHex() const = 0;
  virtual const GameSettings& gameSettings() const = 0;
  virtual AppThemeMode themeMode() const = 0;
  virtual MapLayerRenderProfile activeMapLayerProfile() const = 0;
  virtual bool showsResourceIconsOnMap() const = 0;
  // Not const, unlike the reads around it, so it cannot be called through a const port. The result
  // is a reference: copy it if the list must outlast later calls.
  virtual const BoardTileList& visibleTiles() = 0;

  // ---- Placement ------------------------------------------------------------
  virtual bool isPlacingHomeBase() const = 0;
  virtual HexCoordinate candidateHomeBaseHex() const = 0;
  virtual std::size_t placementPreviewTileCount() const = 0;
  // The origin of the hex grid on the ground. The camera code passes it to turn a hex into a
  // coordinate, so changing it moves each hex's place on the map. It is also the camera's second
  // choice when the requested target is unusable.
  virtual GeoCoordinate anchorCoordinate() const = 0;

  // ---- Camera requests ------------------------------------------------------
  virtual std::int64_t cameraRecenterTrigger() const = 0;
  virtual std::int64_t cameraResetNorthTrigger() const = 0;
  virtual std::int64_t cameraPitchToggleTrigger() const = 0;
  // May be unusable: callers resolve it through the anchor and then a built-in default before
  // moving the camera.
  virtual GeoCoordinate cameraTargetCoordinate() const = 0;
  virtual bool cameraPreserveZoomOnRecenter() const = 0;
  // The first camera on valid bounds ignores the flag and then clears it, so a stale wish to keep
  // the zoom does not reach the next recentre.
  virtual void setCameraPreserveZoomOnRecenter(bool preserve) = 0;
  // The newest recentre goes only as far as keeps the selected tile in view.
  virtual bool cameraRecenterKeepsSelection() const = 0;
  // In degrees, and put into a centred pose without clamping, so the implementation must return a
  // pitch the camera can take.
  virtual double preferredCameraPitch() const = 0;
  // Stores the pitch the player dragged to, without a camera request.
  virtual void storePreferredCameraPitch(double degrees) = 0;
  virtual double hudHeading() const = 0;
  // Written when the camera's heading differs from the stored one by more than a threshold, so
  // tiny changes do not touch the HUD state.
  virtual void setHUDHeading(double degrees) = 0;
  virtual bool hudIs3DPitched() const = 0;
  // Derived from the pitch against the tilt threshold. The camera sync writes it on a change; an
  // orientation move takes it from the preferred pitch at once, without waiting for the animation.
  virtual void setHUDIs3DPitched(bool pitched) = 0;
  // Called before a scroll zoom or keyboard pan moves the camera. Stepped zoom and centring leave
  // the stride camera as it is.
  virtual void unlockStrideCamera() = 0;

  // ---- Selection, drag and targeting ----------------------------------------
  virtual std::optional<HexCoordinate> selectedCoordinate() const = 0;
  virtual std::optional<HexCoordinate> selectedAttackSource() const = 0;
  virtual std::optional<HexCoordinate> activeAttackSourceForSelectedTarget() = 0;
  virtual std::optional<RangedTargetingSession> activeRangedTargeting() const = 0;
  virtual bool isShowingDeclareWarConfirmation() const = 0;
  virtual std::optional<HexCoordinate> activeDragSourceHex() const = 0;
  virtual void setActiveDragSourceHex(std::optional<HexCoordinate> hex) = 0;
  virtual std::optional<HexCoordinate> activeDragTargetHex() const = 0;
  virtual void setActiveDragTargetHex(std::optional<HexCoordinate> hex) = 0;
  virtual HexPoint2D activeDragCurrentPoint() const = 0;
  virtual void setActiveDragCurrentPoint(HexPoint2D point) = 0;
  virtual int activePourStepIndex() const = 0;
  virtual void setActivePourStepIndex(int index) = 0;
  virtual bool canLiftTile(const HexTile& tile) = 0;

  // ---- Commands -------------------------------------------------------------
  virtual void handleHexTap(HexCoordinate hex) = 0;
  virtual void handleMapTap(GeoCoordinate at) = 0;
  virtual void selectTile(HexCoordinate hex) = 0;
  virtual void peekTile(HexCoordinate hex) = 0;
  virtual void clearSelection() = 0;
  virtual bool canExecuteDragAction(HexCoordinate from, HexCoordinate to) = 0;
  // Both arguments have the same type, so swapping source and target compiles without complaint;
  // keep the order used by the check above.
  virtual void executeDragAction(HexCoordinate from, HexCoordinate to) = 0;
  virtual std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) = 0;
  virtual void executeRangedAttack(HexCoordinate target) = 0;
  virtual void cancelRangedTargeting() = 0;
  virtual bool reinforceTile(HexCoordinate at, std::int64_t by, int stepIndex, bool autoLiftIfCommandReady) = 0;
  // `autoLift` absent: lift unless quick pour is on.
  virtual bool pourOneLR(HexCoordinate into, bool autoExitIfReserveEmpty, std::optional<bool> autoLift) = 0;
  virtual void hapticTick() = 0;

  // ---- Gesture state machine --------------------------------------------------
  virtual const HexGestureCorePhase& gesturePhase() const = 0;
  virtual bool isMapScrollLocked() const = 0;
  virtual bool isQuickPourActive() const = 0;
  virtual std::optional<HexCoordinate> commandSourceCoordinate() const = 0;
  virtual void beginSlingshotDrag(HexCoordinate source, HexPoint2D point) = 0;
  virtual void updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D point) = 0;
  virtual void endGesture() = 0;
  virtual void beginMapPan() = 0;
  virtual void enterInspecting(HexCoordinate tile) = 0;
  virtual void syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand) = 0;

  // ---- Board animation engine -----------------------------------------------------
  virtual bool isAnimationSuspended() const = 0;
  // Suspends both loops, or resumes the ambient loop and the active one when
  // tweens are alive.
  virtual void setAnimationSuspended(bool suspended) = 0;
  virtual bool hasActiveTweens() const = 0;
  virtual void setAnimationLocalPlayer(const std::string& id, bool isStrideWalking) = 0;
  virtual bool hasFrameTick() const = 0;
  // The callable is taken by value, but what it captures by reference or pointer must stay alive
  // for as long as it can be called.
  virtual void installFrameTick(std::function<void()> tick) = 0;
  virtual void setCommandHoverCoordinate(std::optional<HexCoordinate> hex) = 0;
  virtual void resetBaseline(const TileMap& tiles) = 0;
  virtual void syncBoardState(const TileMap& tiles) = 0;
  virtual void triggerStructureBuild(HexCoordinate at) = 0;
  virtual void triggerFloatingYield(HexCoordinate at, const std::string& text, const std::string& colorHex) = 0;
  virtual void triggerAttack(HexCoordinate from, HexCoordinate to, bool won) = 0;
  virtual bool hasProjectileTargeting(HexCoordinate target) const = 0;
  virtual bool wasRecentlyAnimated(HexCoordinate hex) const = 0;
};

}  // namespace tilora::app
