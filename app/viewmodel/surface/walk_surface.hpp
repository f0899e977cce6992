#pragma once
// The view model's walk operations as QML calls them
// (viewModel.walk.name(...)). Walking the map: a stride, claiming underfoot
// and the camera that follows it. Each call goes to the view model, which
// keeps the state and publishes it; this object holds none.
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class WalkSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's walk property.")

 public:
  explicit WalkSurface(GameViewModel& viewModel);

  Q_INVOKABLE void startStrideHere();
  Q_INVOKABLE void endStride();
  Q_INVOKABLE void claimTileUnderfoot();
  Q_INVOKABLE void toggleCameraFollowingStride();
  Q_INVOKABLE void unlockStrideCamera();
  Q_INVOKABLE void simulateStrideStep();

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
