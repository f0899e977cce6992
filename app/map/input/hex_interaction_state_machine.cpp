// HexInteractionStateMachine: each operation applies the core rule of the
// same name, then republishes what changed.
#include "app/map/input/hex_interaction_state_machine.hpp"

namespace tilora::app {

// The published copies start equal to the core, so the first publish() reports only a real change.
// This relies on core_ being declared before both copies, since members are initialised in
// declaration order.
HexInteractionStateMachine::HexInteractionStateMachine(HexGesturePhase initialPhase)
    : core_(initialPhase), phase_(core_.phase), rangedTargetingSource_(core_.rangedTargetingSource) {}

// Without a coordinate the ownership flag is not looked at: (none, true) goes to idle just as
// (none, false) does.
void HexInteractionStateMachine::handleTap(std::optional<HexCoordinate> at, bool isCommandReadyOwned) {
  if (!at) {
    core_.resetToIdle();
  } else if (isCommandReadyOwned) {
    core_.enterCommandReady(*at);
  } else {
    core_.enterInspecting(*at);
  }
  publish();
}

void HexInteractionStateMachine::enterInspecting(HexCoordinate tile) {
  core_.enterInspecting(tile);
  publish();
}

void HexInteractionStateMachine::enterCommandReady(HexCoordinate source) {
  core_.enterCommandReady(source);
  publish();
}

void HexInteractionStateMachine::enterRangedTargeting(HexCoordinate source) {
  core_.enterRangedTargeting(source);
  publish();
}

void HexInteractionStateMachine::exitRangedTargeting(bool canCommandSource) {
  core_.exitRangedTargeting(canCommandSource);
  publish();
}

void HexInteractionStateMachine::syncRangedTargeting(std::optional<HexCoordinate> source, bool fallbackCanCommand) {
  core_.syncRangedTargeting(source, fallbackCanCommand);
  publish();
}

// The answer is taken before publish(), whose callbacks may run further transitions, so it
// describes this toggle.
bool HexInteractionStateMachine::toggleQuickPour(bool hasReserveLR) {
  const bool active = core_.toggleQuickPour(hasReserveLR);
  publish();
  return active;
}

void HexInteractionStateMachine::exitQuickPour() {
  core_.exitQuickPour();
  publish();
}

void HexInteractionStateMachine::beginSlingshotDrag(HexCoordinate source, HexPoint2D screenPoint) {
  core_.beginSlingshotDrag(source, screenPoint);
  publish();
}

void HexInteractionStateMachine::updateSlingshotDrag(std::optional<HexCoordinate> target, HexPoint2D screenPoint) {
  core_.updateSlingshotDrag(target, screenPoint);
  publish();
}

void HexInteractionStateMachine::endGesture() {
  core_.endGesture();
  publish();
}

void HexInteractionStateMachine::beginMapPan() {
  core_.beginMapPan();
  publish();
}

void HexInteractionStateMachine::resetToIdle() {
  core_.resetToIdle();
  publish();
}

// Every transition ends here; one that skipped it would leave phase() and rangedTargetingSource()
// stale.
void HexInteractionStateMachine::publish() {
  // The copy is stored before the callback, so a listener reading phase() gets the new value. At
  // that point rangedTargetingSource() may still return the old one.
  if (!(core_.phase == phase_)) {
    phase_ = core_.phase;
    if (onPhaseChanged) onPhaseChanged();
  }
  // Compares with the core afresh: if the phase callback made a transition, its nested publish()
  // has already reported the source and nothing fires twice.
  if (core_.rangedTargetingSource != rangedTargetingSource_) {
    rangedTargetingSource_ = core_.rangedTargetingSource;
    if (onRangedTargetingSourceChanged) onRangedTargetingSourceChanged();
  }
}

}  // namespace tilora::app
