#pragma once
// The program's onboarding flags: one program-wide observable, not stored,
// with every flag off at each start. The view model forwards its flow flag
// as `isShowingOnboardingFlow`, so a screen that writes the flag here is
// seen there too.
#include <optional>

#include "app/viewmodel/modes/onboarding_flags.hpp"

namespace tilora::app {

class OnboardingUIState final : public OnboardingFlags {
  Q_OBJECT

 public:
  // The program's one instance, made by the composition root; a view model
  // built without it keeps flags of its own.
  explicit OnboardingUIState(QObject* parent = nullptr) : OnboardingFlags(parent) {}

  bool isShowingFlow() const override { return isShowingFlow_; }
  void setShowingFlow(bool showing) override;
  bool isShowingTutorialOverlay() const override { return isShowingTutorialOverlay_; }
  void setShowingTutorialOverlay(bool showing) override;
  const std::optional<SafeOriginOption>& selectedOrigin() const override { return selectedOrigin_; }
  void setSelectedOrigin(std::optional<SafeOriginOption> option) override;
  bool hasAcknowledgedCompletion() const override { return hasAcknowledgedCompletion_; }
  void setAcknowledgedCompletion(bool acknowledged) override;
  void resetForNewRun() override;

 private:
  bool isShowingFlow_ = false;
  bool isShowingTutorialOverlay_ = false;
  std::optional<SafeOriginOption> selectedOrigin_;
  bool hasAcknowledgedCompletion_ = false;
};

}  // namespace tilora::app
