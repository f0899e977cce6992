#pragma once
// What the view model and the onboarding screens read and write of the
// onboarding flags: the flow, the tutorial overlay, the chosen origin and
// the acknowledged completion. The program's are the OnboardingUIState the
// composition root builds; a view model built without it keeps its own.
#include <QObject>
#include <optional>

#include "core/location/safe_origin_picker.hpp"

namespace tilora::app {

class OnboardingFlags : public QObject {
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

  using QObject::QObject;

  virtual bool isShowingFlow() const = 0;
  virtual void setShowingFlow(bool showing) = 0;
  virtual bool isShowingTutorialOverlay() const = 0;
  virtual void setShowingTutorialOverlay(bool showing) = 0;
  virtual const std::optional<SafeOriginOption>& selectedOrigin() const = 0;
  bool hasSelectedOrigin() const { return selectedOrigin().has_value(); }
  virtual void setSelectedOrigin(std::optional<SafeOriginOption> option) = 0;
  virtual bool hasAcknowledgedCompletion() const = 0;
  virtual void setAcknowledgedCompletion(bool acknowledged) = 0;

  // Every flag off again, as at the start of a run (tests).
  virtual void resetForNewRun() = 0;

 Q_SIGNALS:
  void isShowingFlowChanged();
  void isShowingTutorialOverlayChanged();
  void selectedOriginChanged();
  void hasAcknowledgedCompletionChanged();
};

}  // namespace tilora::app
