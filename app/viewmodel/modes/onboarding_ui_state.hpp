#pragma once
// What the onboarding screens show: one program-wide observable, not stored,
// with every flag off at each start. The view model forwards its flow flag
// as `isShowingOnboardingFlow`, so a screen that writes the flag here is
// seen there too.
#include <QObject>
#include <optional>

#include "core/location/safe_origin_picker.hpp"

namespace tilora::app {

class OnboardingUIState : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool isShowingFlow READ isShowingFlow WRITE setShowingFlow NOTIFY isShowingFlowChanged)
  Q_PROPERTY(bool isShowingTutorialOverlay READ isShowingTutorialOverlay WRITE setShowingTutorialOverlay
                 NOTIFY isShowingTutorialOverlayChanged)
  Q_PROPERTY(bool hasSelectedOrigin READ hasSelectedOrigin NOTIFY selectedOriginChanged)
  Q_PROPERTY(bool hasAcknowledgedCompletion READ hasAcknowledgedCompletion WRITE setAcknowledgedCompletion
                 NOTIFY hasAcknowledgedCompletionChanged)

 public:
  // The tutorial overlay is switched off program-wide.
  static constexpr bool isTutorialOverlayEnabled = false;

  // The program's one instance, made by the composition root; a view model
  // built without it keeps flags of its own.
  explicit OnboardingUIState(QObject* parent = nullptr) : QObject(parent) {}

  bool isShowingFlow() const { return isShowingFlow_; }
  void setShowingFlow(bool showing);
  bool isShowingTutorialOverlay() const { return isShowingTutorialOverlay_; }
  void setShowingTutorialOverlay(bool showing);
  const std::optional<SafeOriginOption>& selectedOrigin() const { return selectedOrigin_; }
  bool hasSelectedOrigin() const { return selectedOrigin_.has_value(); }
  void setSelectedOrigin(std::optional<SafeOriginOption> option);
  bool hasAcknowledgedCompletion() const { return hasAcknowledgedCompletion_; }
  void setAcknowledgedCompletion(bool acknowledged);

  // Every flag off again, as at the start of a run (tests).
  void resetForNewRun();

 Q_SIGNALS:
  void isShowingFlowChanged();
  void isShowingTutorialOverlayChanged();
  void selectedOriginChanged();
  void hasAcknowledgedCompletionChanged();

 private:
  bool isShowingFlow_ = false;
  bool isShowingTutorialOverlay_ = false;
  std::optional<SafeOriginOption> selectedOrigin_;
  bool hasAcknowledgedCompletion_ = false;
};

}  // namespace tilora::app
