// InteractionStateService: finding the machine behind a port.
#include "app/map/input/interaction_state_service.hpp"

namespace tilora::app {

HexInteractionStateMachine* InteractionStateService::from(InteractionStatePort& port) {
  auto* service = dynamic_cast<InteractionStateService*>(&port);
  return service ? &service->machine() : nullptr;
}

// Either sign is enough, because the source and the phase are stored separately and one may be set
// without the other. With neither, the machine is not touched and nothing is published.
void InteractionStateService::cancelRangedTargeting() {
  if (machine_.isRangedTargetingActive() ||
      std::holds_alternative<hexGestureCorePhase::RangedTargeting>(machine_.phase())) {
    machine_.resetToIdle();
  }
}

}  // namespace tilora::app
