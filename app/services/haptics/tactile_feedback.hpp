#pragma once
// What the screens and QML ask of the program's haptic feedback: whether it
// is on, the patterns performed so far, and the triggers they play. The
// program's is the TactileFeedbackService the composition root builds;
// tests hand in their own.
#include <QObject>

#include "app/services/haptics/haptic_feedback_performer.hpp"

namespace tilora::app {

class TactileFeedback : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hapticsEnabled READ hapticsEnabled WRITE setHapticsEnabled NOTIFY hapticsEnabledChanged)
  Q_PROPERTY(bool isHapticsEnabled READ hapticsEnabled WRITE setHapticsEnabled NOTIFY hapticsEnabledChanged)
  Q_PROPERTY(int performedPatterns READ performedPatterns NOTIFY performed)

 public:
  using QObject::QObject;

  virtual bool hapticsEnabled() const = 0;
  virtual void setHapticsEnabled(bool enabled) = 0;
  virtual int performedPatterns() const = 0;

  // A pattern played inline, only while haptics are on.
  virtual void performPattern(HapticPattern pattern) = 0;
  Q_INVOKABLE virtual void triggerSelectionChanged() = 0;
  // The hub's tap: the selection pattern.
  Q_INVOKABLE virtual void tap() = 0;
  Q_INVOKABLE virtual void triggerSwipeActionDetent() = 0;
  Q_INVOKABLE virtual void triggerTestPulse() = 0;
  Q_INVOKABLE virtual void triggerTurnTick() = 0;
  Q_INVOKABLE virtual void triggerReinforce() = 0;
  Q_INVOKABLE virtual void triggerStrideStep() = 0;
  Q_INVOKABLE virtual void triggerCombatDefeat() = 0;

 Q_SIGNALS:
  void hapticsEnabledChanged();
  void performed();
};

}  // namespace tilora::app
