#pragma once
// The view model's ranged operations as QML calls them
// (viewModel.ranged.name(...)). Ranged unit abilities: aiming, firing at a
// target, hive pulses and the siphon's direction. Each call goes to the view
// model, which keeps the state and publishes it; this object holds none.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class RangedSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's ranged property.")

 public:
  explicit RangedSurface(GameViewModel& viewModel);

  Q_INVOKABLE void useUnitAbilityOnSelectedTile();
  Q_INVOKABLE void beginRangedTargeting(int kind);
  Q_INVOKABLE void cancelRangedAim();
  Q_INVOKABLE void triggerHivePulse(int variant);
  Q_INVOKABLE void setSiphonDirection(const QString& direction);
  Q_INVOKABLE bool canTriggerHivePulse(int variant, qint64 q, qint64 r);

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
