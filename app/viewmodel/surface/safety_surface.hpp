#pragma once
// The view model's safety operations as QML calls them
// (viewModel.safety.name(...)). The player's safety: the privacy-safe home,
// the delayed walk broadcast, moving the home base, blocking players. Each
// call goes to the view model, which keeps the state and publishes it; this
// object holds none.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class SafetySurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's safety property.")

 public:
  explicit SafetySurface(GameViewModel& viewModel);

  Q_INVOKABLE void togglePrivacySafeHomeMode();
  Q_INVOKABLE void setDelayedStrideBroadcast(bool enabled);
  Q_INVOKABLE bool canRelocateHomeBase() const;
  Q_INVOKABLE void blockPlayerID(const QString& id);

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
