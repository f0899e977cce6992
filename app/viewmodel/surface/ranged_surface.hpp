#pragma once
// The ranged family (viewModel.ranged in QML, vm.ranged() in C++): a unit's
// ability (a ranged unit's opens its aim), the aim itself, the hive pulses
// and the siphon's direction. Each operation acts on the tile it is given,
// whatever is selected; enumerations travel as their numeric values and an
// unknown value does nothing. The open aim stays the view model's published
// state; this object reaches it and the command road only through the
// RangedState it is handed, and keeps no state of its own.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

#include "core/commands/game_action.hpp"
#include "core/model/hex_coordinate.hpp"
#include "core/model/tactical_records.hpp"

namespace tilora::app {

class CommandHost;
class GameCommands;
struct DirectRangedSpec;

// What the ranged operations reach of the view model.
class RangedState {
 public:
  virtual ~RangedState() = default;
  // Engine, the open aim and the gesture core, banners, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The ranged and unit commands every operation runs on.
  virtual GameCommands& commands() = 0;
};

class RangedSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's ranged property.")

 public:
  RangedSurface(RangedState& state, QObject* parent);

  // The ability of the unit there: an archer, beam or artillery opens its
  // aim; the others act at once.
  Q_INVOKABLE void useUnitAbility(qint64 q, qint64 r);
  // Opens the aim of that kind from the unit there.
  Q_INVOKABLE void beginRangedTargeting(qint64 q, qint64 r, int kind);
  // Closes the open aim, or the gesture's aim phase when no aim is open.
  Q_INVOKABLE void cancelRangedAim();
  Q_INVOKABLE void triggerHivePulse(qint64 q, qint64 r, int variant);
  // A direction's name ("NE", any case); another text does nothing.
  Q_INVOKABLE void setSiphonDirection(qint64 q, qint64 r, const QString& direction);

  // The shot a drag from the unit there would fire and the hexes it may hit;
  // none without an own ranged unit.
  std::optional<DirectRangedSpec> directRangedSpec(HexCoordinate source) const;
  // That shot at once, without opening an aim.
  void executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind);
  // Fires exactly the shot a screen was offered.
  void submitDirectShot(const GameAction::LaunchRangedAttack& shot);
  // Fires the open aim at the target.
  void executeRangedAttack(HexCoordinate target);

 private:
  RangedState& state_;
};

}  // namespace tilora::app
