#pragma once
// The board's one gesture and command state: looking at a tile, a tile armed
// as a command source, a drag from it, ranged aiming, quick pour, or a map
// pan. The core's DirectCommandStateCore owns the transition rules; this
// machine applies them and republishes the phase and the ranged source,
// notifying only when a value really changed (the phase first).
#include <functional>
#include <optional>

#include "core/clientmodels/board_gesture.hpp"
#include "core/model/hex_coordinate.hpp"

namespace tilora::app {

// The published phase. Its drag point is in the map item's coordinates.
using HexGesturePhase = HexGestureCorePhase;

class HexInteractionStateMachine {
 public:
  explicit HexInteractionStateMachine(HexGesturePhase initialPhase = hexGestureCorePhase::Idle{});

  const HexGesturePhase& phase() const { return phase_; }
  const std::optional<HexCoordinate>& rangedTargetingSource() const { return rangedTargetingSource_; }
  // Fired after the published value changed.
  std::function<void()> onPhaseChanged;
  std::function<void()> onRangedTargetingSourceChanged;

  bool isQuickPourActive() const { return core_.isQuickPourActive(); }
  // The map must not scroll while a drag command is under way.
  bool isMapScrollLocked() const { return core_.isMapScrollLocked(); }
  bool isRangedTargetingActive() const { return rangedTargetingSource_.has_value(); }
  std::optional<HexCoordinate> commandSourceCoordinate() const { return core_.commandSourceCoordinate(); }
  std::optional<HexCoordinate> activeCoordinate() const { return core_.activeCoordinate(); }
  // Where a pan returns to.
  const std::optional<HexGesturePhase>& phaseBeforePan() const { return core_.phaseBeforePan; }

  // No coordinate: back to idle; otherwise arms it or inspects it.
  void handleTap(std::optional<HexCoordinate> at, bool isCommandReadyOwned);
  void enterInspecting(HexCoordinate tile);
  void enterCommandReady(HexCoordinate source);
  void enterRangedTargeting(HexCoordinate source);
  void exitRangedTargeting(bool canCommandSource);
  void syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand);
  // Returns whether quick pour is active afterwards.
  bool toggleQuickPour(bool hasReserveLR);
  void exitQuickPour();
  void beginSlingshotDrag(HexCoordinate source, HexPoint2D screenPoint);
  void updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D screenPoint);
  void endGesture();
  void beginMapPan();
  void resetToIdle();

 private:
  void publish();

  DirectCommandStateCore core_;
  HexGesturePhase phase_;
  std::optional<HexCoordinate> rangedTargetingSource_;
};

}  // namespace tilora::app
