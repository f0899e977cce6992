#pragma once
// The view model's camera operations as QML calls them
// (viewModel.camera.name(...)). The map camera's requests: north up, pitch,
// back home, to the player's position, and whether the map is covered. Each
// call goes to the view model, which keeps the state and publishes it; this
// object holds none.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class CameraSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's camera property.")

 public:
  explicit CameraSurface(GameViewModel& viewModel);

  Q_INVOKABLE void resetCameraNorth();
  Q_INVOKABLE void toggleCameraPitch();
  Q_INVOKABLE void recenterOnHomeBase();
  Q_INVOKABLE void centerOnUserGPSLocation();
  Q_INVOKABLE bool isMapOccludedByMenuOrModal() const;

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
