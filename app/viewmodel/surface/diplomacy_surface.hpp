#pragma once
// The view model's diplomacy operations as QML calls them
// (viewModel.diplomacy.name(...)). Dealings with other factions: war, pacts,
// coalitions, trade routes and tile trades, LR gifts and troop loans. Each
// call goes to the view model, which keeps the state and publishes it; this
// object holds none.
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tilora::app {

class GameViewModel;

class DiplomacySurface : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read as the view model's diplomacy property.")

 public:
  explicit DiplomacySurface(GameViewModel& viewModel);

  Q_INVOKABLE void promptWarDeclaration(const QString& factionID);
  Q_INVOKABLE void cancelWarDeclaration();
  Q_INVOKABLE void confirmWarDeclarationAndAttack(const QString& factionID);
  Q_INVOKABLE void openDiplomacySheet(const QVariant& focusingFactionID);
  Q_INVOKABLE void declareWar(const QString& factionID);
  Q_INVOKABLE void proposePact(const QString& factionID);
  Q_INVOKABLE void breakPact(const QString& factionID);
  Q_INVOKABLE void formCoalition(const QString& factionID);
  Q_INVOKABLE void closeTradeRoute(const QString& routeID);
  Q_INVOKABLE void respondTileTrade(const QString& offerID, bool accept);
  Q_INVOKABLE void sendLR(const QString& recipientID, qint64 amount);
  Q_INVOKABLE void recallAlliedTroops(const QString& loanID);
  Q_INVOKABLE void reinforceAllyTile(qint64 q, qint64 r, qint64 lrSent);
  Q_INVOKABLE void lendAlliedTroops(qint64 fromQ, qint64 fromR, qint64 toQ, qint64 toR, qint64 lrSent);
  Q_INVOKABLE void offerTileInTrade(qint64 q, qint64 r, const QString& factionID);

 private:
  GameViewModel& vm_;
};

}  // namespace tilora::app
