// The ranged family: the screens' numbers and texts turned into the ranged
// commands' types, each command run on the tile it names.
#include "app/viewmodel/surface/ranged_surface.hpp"

#include <iterator>
#include <optional>

#include "app/viewmodel/commands/command_host.hpp"
#include "app/viewmodel/commands/game_commands.hpp"

namespace tilora::app {
namespace {

// The case with that numeric value, or none for a value the type lacks.
template <class E>
std::optional<E> rangedCase(int value) {
  if (value < 0 || value >= static_cast<int>(std::size(EnumTraits<E>::cases))) return std::nullopt;
  return static_cast<E>(value);
}

}  // namespace

RangedSurface::RangedSurface(RangedState& state, QObject* parent) : QObject(parent), state_(state) {}

void RangedSurface::useUnitAbility(qint64 q, qint64 r) {
  state_.commands().structures().useUnitAbility(HexCoordinate(q, r), std::nullopt);
}

void RangedSurface::beginRangedTargeting(qint64 q, qint64 r, int kind) {
  if (const auto value = rangedCase<RangedAttackKind>(kind)) {
    state_.commands().ranged().beginRangedTargeting(*value, HexCoordinate(q, r), std::nullopt);
  }
}

// The shared road the tap router cancels on too: it closes the open aim, or
// the gesture's aim phase when no aim is open.
void RangedSurface::cancelRangedAim() { state_.shared().core().cancelRangedTargeting(); }

void RangedSurface::triggerHivePulse(qint64 q, qint64 r, int variant) {
  if (const auto value = rangedCase<HivePulseVariant>(variant)) {
    state_.commands().ranged().triggerHivePulse(*value, HexCoordinate(q, r));
  }
}

void RangedSurface::setSiphonDirection(qint64 q, qint64 r, const QString& direction) {
  state_.commands().ranged().setSiphonDirection(direction.toStdString(), HexCoordinate(q, r));
}

std::optional<DirectRangedSpec> RangedSurface::directRangedSpec(HexCoordinate source) const {
  return state_.commands().ranged().directRangedSpec(source);
}

void RangedSurface::executeDirectRangedAttack(HexCoordinate source, HexCoordinate target, RangedAttackKind kind) {
  state_.commands().ranged().executeDirectRangedAttack(source, target, kind);
}
void RangedSurface::submitDirectShot(const GameAction::LaunchRangedAttack& shot) {
  state_.commands().ranged().submitDirectShot(shot);
}

void RangedSurface::executeRangedAttack(HexCoordinate target) {
  state_.commands().ranged().executeRangedAttack(target);
}

}  // namespace tilora::app
