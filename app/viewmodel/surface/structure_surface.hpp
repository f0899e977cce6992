#pragma once
// The view model's structure operations as QML calls them
// (viewModel.structure.name(...)). What is built, trained and bought on a
// tile: improvements, base structures, units, settler hubs, footholds and the
// shop. Each call goes to the view model, which keeps the state and publishes
// it; this object holds none.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class StructureSurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's structure property.")

 public:
  explicit StructureSurface(GameViewModel& viewModel);

  Q_INVOKABLE void buildImprovementOnSelectedTile(int improvement);
  Q_INVOKABLE void buildBaseImprovementOnSelectedTile(int improvement);
  Q_INVOKABLE void demolishStructureOnSelectedTile();
  Q_INVOKABLE bool upgradeStructureOnSelectedTile();
  Q_INVOKABLE void configureSynthWorkshop(const QVariantList& resources);
  Q_INVOKABLE void activateShopBoost(const QString& itemID);
  Q_INVOKABLE void unlockShopItem(const QString& itemID);
  Q_INVOKABLE void equipShopCosmetic(int slot, const QVariant& itemID);
  Q_INVOKABLE void trainUnitOnSelectedTile(int unitType);
  Q_INVOKABLE void upgradeUnitOnSelectedTile();
  Q_INVOKABLE void dismissUnitOnSelectedTile();
  Q_INVOKABLE void foundSettlerHubOnSelectedTile();
  Q_INVOKABLE void establishFootstepFootholdOnSelectedTile();
  Q_INVOKABLE bool canAffordSettler();
  Q_INVOKABLE bool canEstablishFootstepFoothold(qint64 q, qint64 r);
  Q_INVOKABLE bool canAffordFootstepFoothold();

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
