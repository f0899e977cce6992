#pragma once
// The program-wide haptic feedback service. Linux desktops have no haptic
// performer, so a pattern is only counted; the switch is stored like the
// other settings so screens honour it already.
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace tilora::app {

class TactileFeedbackService : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool hapticsEnabled READ hapticsEnabled WRITE setHapticsEnabled NOTIFY hapticsEnabledChanged)
  Q_PROPERTY(int performedPatterns READ performedPatterns NOTIFY performed)

 public:
  static constexpr const char* hapticsEnabledKey = "tilora.settings.hapticsEnabled";

  static TactileFeedbackService& shared();
  static TactileFeedbackService* create(QQmlEngine*, QJSEngine*);

  bool hapticsEnabled() const { return enabled_; }
  void setHapticsEnabled(bool enabled);
  // Generic patterns performed so far (what a tester can observe).
  int performedPatterns() const { return performed_; }

  // The generic tap pattern, performed now, when haptics are enabled.
  Q_INVOKABLE void tap();

 Q_SIGNALS:
  void hapticsEnabledChanged();
  void performed();

 private:
  explicit TactileFeedbackService(QObject* parent = nullptr);
  bool enabled_ = true;
  int performed_ = 0;
};

}  // namespace tilora::app
