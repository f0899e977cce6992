#pragma once
// The structure family (viewModel.structure in QML, vm.structure() in C++):
// what is built, trained and bought: improvements and base structures, their
// upgrade and demolition, the synth workshop, units (train, upgrade,
// dismiss), settler hubs, footholds and the credit shop. Each tile operation
// acts on the tile it is given, whatever is selected; enumerations travel as
// their numeric values and an unknown value does nothing. The rules are the
// engine's and every change goes through the command road this object
// reaches through the StructureState it is handed; it keeps no state.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class CommandHost;
class GameCommands;

// What the structure operations reach of the view model.
class StructureState {
 public:
  virtual ~StructureState() = default;
  // Engine, banners, sound and haptics.
  virtual CommandHost& shared() = 0;
  // The structure commands every operation runs on.
  virtual GameCommands& commands() = 0;
};

class StructureSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's structure property.")

 public:
  StructureSurface(StructureState& state, QObject* parent);

  Q_INVOKABLE void buildImprovement(qint64 q, qint64 r, int improvement);
  Q_INVOKABLE void buildBaseImprovement(qint64 q, qint64 r, int improvement);
  Q_INVOKABLE void demolishStructure(qint64 q, qint64 r);
  // Whether the rules took the upgrade.
  Q_INVOKABLE bool upgradeStructure(qint64 q, qint64 r);
  // A list of numeric resource values: the workshop's whole choice.
  Q_INVOKABLE void configureSynthWorkshop(const QVariantList& resources);
  Q_INVOKABLE void activateShopBoost(const QString& itemID);
  Q_INVOKABLE void unlockShopItem(const QString& itemID);
  // An item id, or null/undefined to reset the slot.
  Q_INVOKABLE void equipShopCosmetic(int slot, const QVariant& itemID);
  Q_INVOKABLE void trainUnit(qint64 q, qint64 r, int unitType);
  Q_INVOKABLE void upgradeUnit(qint64 q, qint64 r);
  Q_INVOKABLE void dismissUnit(qint64 q, qint64 r);
  Q_INVOKABLE void foundSettlerHub(qint64 q, qint64 r);
  Q_INVOKABLE void establishFootstepFoothold(qint64 q, qint64 r);
  // Whether a foothold is offered there at all; the rules' check of the
  // command says whether it may run now.
  Q_INVOKABLE bool canEstablishFootstepFoothold(qint64 q, qint64 r);

 private:
  StructureState& state_;
};

}  // namespace tilora::app
