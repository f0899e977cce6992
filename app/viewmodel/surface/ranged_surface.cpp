// Forwards the ranged family's QML calls to the view model.
#include "app/viewmodel/surface/ranged_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

RangedSurface::RangedSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void RangedSurface::useUnitAbilityOnSelectedTile() { vm_.useUnitAbilityOnSelectedTile(); }
void RangedSurface::beginRangedTargeting(int kind) { vm_.beginRangedTargeting(kind); }
void RangedSurface::cancelRangedAim() { vm_.cancelRangedAim(); }
void RangedSurface::triggerHivePulse(int variant) { vm_.triggerHivePulse(variant); }
void RangedSurface::setSiphonDirection(const QString& direction) { vm_.setSiphonDirection(direction); }
bool RangedSurface::canTriggerHivePulse(int variant, qint64 q, qint64 r) {
  return vm_.canTriggerHivePulse(variant, q, r);
}

}  // namespace tilora::app
