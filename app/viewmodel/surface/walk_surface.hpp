#pragma once
// The walk family (viewModel.walk in QML, vm.walk() in C++): starting and
// ending a walk, stepping into a hex, auto-claim underfoot, claiming the hex
// underfoot, the camera that follows the walker and the developer's fake
// step. The walk's rules are the engine's; every change goes through the
// command road. The walk's flags stay the view model's published state,
// reached only through the WalkState this object is handed.
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "core/model/geo_coordinate.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/stride_session.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;

// What the walk operations read and write of the view model.
class WalkState {
 public:
  virtual ~WalkState() = default;
  virtual bool isAutoClaimUnderfootEnabled() const = 0;
  virtual void setAutoClaimUnderfootEnabled(bool enabled) = 0;
  virtual std::optional<StrideSession> activeStride() const = 0;
  virtual bool canClaimUnderfootTile() const = 0;
  virtual void recenterCamera(GeoCoordinate at, bool preserveZoom) = 0;
  // Engine, clock, placement, selection, camera following, location, the
  // walk filter, banners, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The road every walk action runs on.
  virtual GameCommands& commands() = 0;
};

class WalkSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's walk property.")

 public:
  WalkSurface(WalkState& state, QObject* parent);

  // From `origin`, else the last fix, else the selection, else the home base.
  void startStride(std::optional<HexCoordinate> origin);
  Q_INVOKABLE void startStrideHere() { startStride(std::nullopt); }
  void stepStride(HexCoordinate target);
  Q_INVOKABLE void endStride();
  void toggleAutoClaimUnderfoot();
  Q_INVOKABLE void claimTileUnderfoot();
  Q_INVOKABLE void toggleCameraFollowingStride();
  void lockCameraToStride();
  // Every manual camera move during a walk ends following.
  Q_INVOKABLE void unlockStrideCamera();
  Q_INVOKABLE void simulateStrideStep();

 private:
  bool isStrideActive() const { return state_.activeStride().has_value(); }
  void recenterOnWalker();
  void tapHaptic();

  WalkState& state_;
};

}  // namespace tilora::app
