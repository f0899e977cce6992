// Haptic feedback; see tactile_feedback.hpp.
#include "app/services/tactile_feedback.hpp"

#include <QQmlEngine>

#include "core/base/preference_store.hpp"
#include "core/model/developer_allow_list.hpp"

namespace tilora::app {

// Holds the haptics switch in memory, loaded from the shared preferences at construction and
// written back when it changes. While it is on, a tap bumps a counter and emits performed(); while
// off, a tap leaves no trace.
TactileFeedbackService::TactileFeedbackService(QObject* parent)
    : QObject(parent), enabled_(boolWithLegacyFallback(sharedPreferences(), hapticsEnabledKey, true)) {}

TactileFeedbackService& TactileFeedbackService::shared() {
  static auto* instance = new TactileFeedbackService();
  return *instance;
}

TactileFeedbackService* TactileFeedbackService::create(QQmlEngine*, QJSEngine*) {
  // The QML engine would otherwise own what create() returns and delete the shared instance along
  // with itself.
  QQmlEngine::setObjectOwnership(&shared(), QQmlEngine::CppOwnership);
  return &shared();
}

void TactileFeedbackService::setHapticsEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  sharedPreferences().setBoolean(hapticsEnabledKey, enabled);
  Q_EMIT hapticsEnabledChanged();
}

void TactileFeedbackService::tap() {
  if (!enabled_) return;
  ++performed_;
  Q_EMIT performed();
}

}  // namespace tilora::app
