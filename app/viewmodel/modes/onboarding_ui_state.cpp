// The program-wide onboarding flags; see onboarding_ui_state.hpp.
#include "app/viewmodel/modes/onboarding_ui_state.hpp"


namespace tilora::app {

// Every write announces itself, also one that stores the same value: the
// screens treat each assignment as one change.
void OnboardingUIState::setShowingFlow(bool showing) {
  isShowingFlow_ = showing;
  Q_EMIT isShowingFlowChanged();
}

void OnboardingUIState::setShowingTutorialOverlay(bool showing) {
  isShowingTutorialOverlay_ = showing;
  Q_EMIT isShowingTutorialOverlayChanged();
}

void OnboardingUIState::setSelectedOrigin(std::optional<SafeOriginOption> option) {
  selectedOrigin_ = std::move(option);
  Q_EMIT selectedOriginChanged();
}

void OnboardingUIState::setAcknowledgedCompletion(bool acknowledged) {
  hasAcknowledgedCompletion_ = acknowledged;
  Q_EMIT hasAcknowledgedCompletionChanged();
}

void OnboardingUIState::resetForNewRun() {
  setShowingFlow(false);
  setShowingTutorialOverlay(false);
  setSelectedOrigin(std::nullopt);
  setAcknowledgedCompletion(false);
}

}  // namespace tilora::app
