// The structure family: the screens' numbers and texts turned into the
// structure commands' types, each command run on the tile it names.
#include "app/viewmodel/surface/structure_surface.hpp"

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/viewmodel/commands/game_commands.hpp"

namespace tilora::app {
namespace {

// The case with that numeric value, or none for a value the type lacks.
template <class E>
std::optional<E> structureCase(int value) {
  // The value is matched by position: with five cases, 0 to 4 pass, while 5 or -1 give none. The
  // cast below holds only while the enumerators run from 0 without gaps.
  if (value < 0 || value >= static_cast<int>(std::size(EnumTraits<E>::cases))) return std::nullopt;
  return static_cast<E>(value);
}

std::optional<std::string> textOrNone(const QVariant& value) {
  // From QML, undefined arrives as an invalid variant and null as a null one; both mean no text.
  // An empty, non-null string still counts as text.
  if (value.isNull() || !value.isValid()) return std::nullopt;
  return value.toString().toStdString();
}

}  // namespace

StructureSurface::StructureSurface(StructureState& state, QObject* parent) : QObject(parent), state_(state) {}

// The number is checked before the command is reached, so an unknown one is dropped and the caller
// gets no answer either way.
void StructureSurface::buildImprovement(qint64 q, qint64 r, int improvement) {
  if (const auto value = structureCase<RegionalImprovement>(improvement)) {
    state_.commands().structures().buildImprovement(HexCoordinate(q, r), *value);
  }
}

// Numbers here belong to HomeBaseImprovement; the same number passed to buildImprovement is read
// as a case of another enum.
void StructureSurface::buildBaseImprovement(qint64 q, qint64 r, int improvement) {
  if (const auto value = structureCase<HomeBaseImprovement>(improvement)) {
    state_.commands().structures().buildBaseImprovement(HexCoordinate(q, r), *value);
  }
}

void StructureSurface::demolishStructure(qint64 q, qint64 r) {
  state_.commands().structures().demolishStructure(HexCoordinate(q, r));
}

bool StructureSurface::upgradeStructure(qint64 q, qint64 r) {
  return state_.commands().structures().upgradeStructure(HexCoordinate(q, r));
}

// Unknown values are dropped one by one and the rest keep their order and any repeats: with three
// cases, 2, 9, 0 becomes 2, 0.
void StructureSurface::configureSynthWorkshop(const QVariantList& resources) {
  std::vector<TacticalResourceType> kept;
  for (const QVariant& resource : resources) {
    if (const auto value = structureCase<TacticalResourceType>(resource.toInt())) kept.push_back(*value);
  }
  // Runs even when nothing was kept, so an empty list reaches the command as an empty choice.
  state_.commands().structures().configureSynthWorkshop(kept);
}

void StructureSurface::activateShopBoost(const QString& itemID) {
  state_.commands().structures().activateShopBoost(itemID.toStdString());
}

void StructureSurface::unlockShopItem(const QString& itemID) {
  // The payment method is fixed here; QML passes only the item.
  state_.commands().structures().unlockShopItem(itemID.toStdString(), ShopUnlockMethod::credits);
}

void StructureSurface::equipShopCosmetic(int slot, const QVariant& itemID) {
  // An unknown slot stops the call before the item is looked at, so even a reset needs a valid
  // slot.
  if (const auto value = structureCase<ShopCosmeticSlot>(slot)) {
    state_.commands().structures().equipShopCosmetic(*value, textOrNone(itemID));
  }
}

void StructureSurface::trainUnit(qint64 q, qint64 r, int unitType) {
  if (const auto value = structureCase<CombatUnitType>(unitType)) {
    state_.commands().structures().trainUnit(HexCoordinate(q, r), *value);
  }
}

void StructureSurface::upgradeUnit(qint64 q, qint64 r) {
  state_.commands().structures().upgradeUnit(HexCoordinate(q, r));
}

void StructureSurface::dismissUnit(qint64 q, qint64 r) {
  state_.commands().structures().dismissUnit(HexCoordinate(q, r));
}

void StructureSurface::foundSettlerHub(qint64 q, qint64 r) {
  state_.commands().structures().foundSettlerHub(HexCoordinate(q, r));
}

void StructureSurface::establishFootstepFoothold(qint64 q, qint64 r) {
  state_.commands().structures().establishFootstepFoothold(HexCoordinate(q, r));
}

bool StructureSurface::canEstablishFootstepFoothold(qint64 q, qint64 r) {
  return state_.commands().structures().canEstablishFootstepFoothold(HexCoordinate(q, r));
}

}  // namespace tilora::app
