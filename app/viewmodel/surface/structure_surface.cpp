// Forwards the structure family's QML calls to the view model.
#include "app/viewmodel/surface/structure_surface.hpp"

#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

StructureSurface::StructureSurface(GameViewModel& viewModel) : QObject(&viewModel), vm_(viewModel) {}

void StructureSurface::buildImprovementOnSelectedTile(int improvement) {
  vm_.buildImprovementOnSelectedTile(improvement);
}
void StructureSurface::buildBaseImprovementOnSelectedTile(int improvement) {
  vm_.buildBaseImprovementOnSelectedTile(improvement);
}
void StructureSurface::demolishStructureOnSelectedTile() { vm_.demolishStructureOnSelectedTile(); }
bool StructureSurface::upgradeStructureOnSelectedTile() { return vm_.upgradeStructureOnSelectedTile(); }
void StructureSurface::configureSynthWorkshop(const QVariantList& resources) { vm_.configureSynthWorkshop(resources); }
void StructureSurface::activateShopBoost(const QString& itemID) { vm_.activateShopBoost(itemID); }
void StructureSurface::unlockShopItem(const QString& itemID) { vm_.unlockShopItem(itemID); }
void StructureSurface::equipShopCosmetic(int slot, const QVariant& itemID) { vm_.equipShopCosmetic(slot, itemID); }
void StructureSurface::trainUnitOnSelectedTile(int unitType) { vm_.trainUnitOnSelectedTile(unitType); }
void StructureSurface::upgradeUnitOnSelectedTile() { vm_.upgradeUnitOnSelectedTile(); }
void StructureSurface::dismissUnitOnSelectedTile() { vm_.dismissUnitOnSelectedTile(); }
void StructureSurface::foundSettlerHubOnSelectedTile() { vm_.foundSettlerHubOnSelectedTile(); }
void StructureSurface::establishFootstepFootholdOnSelectedTile() { vm_.establishFootstepFootholdOnSelectedTile(); }
bool StructureSurface::canAffordSettler() { return vm_.canAffordSettler(); }
bool StructureSurface::canEstablishFootstepFoothold(qint64 q, qint64 r) {
  return vm_.canEstablishFootstepFoothold(q, r);
}
bool StructureSurface::canAffordFootstepFoothold() { return vm_.canAffordFootstepFoothold(); }

}  // namespace tilora::app
