#pragma once
// The gesture state machine as the view model's InteractionStatePort: the
// view model owns one, and the map's input reaches the machine through `from`.
#include "app/map/input/hex_interaction_state_machine.hpp"
#include "app/viewmodel/view_model_services.hpp"

namespace tilora::app {

class InteractionStateService final : public InteractionStatePort {
 public:
  HexInteractionStateMachine& machine() { return machine_; }
  // The machine behind a view model's port; null for any other port.
  static HexInteractionStateMachine* from(InteractionStatePort& port);

  bool isQuickPourActive() const override { return machine_.isQuickPourActive(); }
  // Leaves ranged aiming for idle; any other state is kept.
  void cancelRangedTargeting() override;
  const HexGestureCorePhase& phase() const override { return machine_.phase(); }
  void enterInspecting(HexCoordinate at) override { machine_.enterInspecting(at); }
  void enterCommandReady(HexCoordinate at) override { machine_.enterCommandReady(at); }
  void exitQuickPour() override { machine_.exitQuickPour(); }
  void resetToIdle() override { machine_.resetToIdle(); }
  void enterRangedTargeting(HexCoordinate source) override { machine_.enterRangedTargeting(source); }
  void exitRangedTargeting(bool canCommandSource) override { machine_.exitRangedTargeting(canCommandSource); }
  // The commands start a pour only when none runs and the reserve has power.
  void enterQuickPour() override { (void)machine_.toggleQuickPour(true); }

 private:
  HexInteractionStateMachine machine_;
};

}  // namespace tilora::app
