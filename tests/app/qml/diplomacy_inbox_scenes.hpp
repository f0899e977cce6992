#pragma once
// Worlds for the diplomacy and inbox window tests: neighbours in every
// relation with land, routes and tile trades around the player, and an
// inbox holding one item of each kind. Written straight into the view
// model's engine and inbox, as a running game would have them.
#include <QObject>

class DiplomacyInboxScenes : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;
  // The player, three neighbours (neutral, at war, allied), border land, a
  // caravan route, a route with goods, an incoming and a sent tile trade.
  Q_INVOKABLE void seedDiplomacy(QObject* viewModel);
  // One item of every kind, newest first; the first two unread.
  Q_INVOKABLE void seedInbox(QObject* viewModel);
  // `count` alerts, for scrolling a long feed.
  Q_INVOKABLE void seedLongInbox(QObject* viewModel, int count);
  // A rival with a hostile name (known to diplomacy, offering a tile) and
  // nineteen of its events of fifty thousand emoji, filed as the live sync
  // files them.
  Q_INVOKABLE void seedHostileInbox(QObject* viewModel);
  // A standard solo battle: war on Solaris Guild in the first turn, two
  // claims toward it, then two turns ended, in which the other rival signs
  // a pact with both sides.
  Q_INVOKABLE void playSoloBattleWar(QObject* viewModel);
  // The sandbox's skirmish arena with a raider horde spawned beside it and
  // the player holding no resources.
  Q_INVOKABLE void seedSandboxWithRaiders(QObject* viewModel);
  // The incoming tile trade's offered tile goes back to the wild, so the
  // rules refuse its acceptance.
  Q_INVOKABLE void loseOfferedTradeTile(QObject* viewModel);
  // Sets the inbox sheet's flag, as the game's inbox button does.
  Q_INVOKABLE void showInbox(QObject* viewModel);
};
