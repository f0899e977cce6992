#pragma once
// The My Region economy card: the turn, the player's name with the rename
// action, the three headline figures, what the player holds (the stock of
// wood, water and stone, and the unit resources Timber, Hides and Ore that
// its tiles, routes or workshop give it) and the privacy-safe home switch. The
// switch always shows what the engine holds; flipping it asks the view
// model to invert the stored flag, whatever the switch's new position.
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

class EconomyCardPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString turnText READ turnText NOTIFY changed)
  Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
  Q_PROPERTY(QString ownedHexesText READ ownedHexesText NOTIFY changed)
  Q_PROPERTY(QString reserveText READ reserveText NOTIFY changed)
  Q_PROPERTY(QString turnYieldText READ turnYieldText NOTIFY changed)
  Q_PROPERTY(QString stockText READ stockText NOTIFY changed)
  Q_PROPERTY(QString unitResourcesText READ unitResourcesText NOTIFY changed)
  Q_PROPERTY(bool isPrivacySafe READ isPrivacySafe NOTIFY changed)

 public:
  explicit EconomyCardPresenter(QObject* parent = nullptr);

  QString turnText() const { return turnText_; }
  QString displayName() const { return displayName_; }
  QString ownedHexesText() const { return ownedHexes_; }
  QString reserveText() const { return reserve_; }
  QString turnYieldText() const { return turnYield_; }
  // "🪵 Wood 2 · 💧 Water 0 · 🪨 Stone 1".
  QString stockText() const { return stock_; }
  // "Timber · Ore", or how to come by one when none is at hand.
  QString unitResourcesText() const { return unitResources_; }
  bool isPrivacySafe() const { return isPrivacySafe_; }

  // The hub has closed itself already: the name prompt opens.
  Q_INVOKABLE void rename();
  Q_INVOKABLE void togglePrivacySafeHome();

 protected:
  void recompute(const GameViewState& state) override;

 private:
  QString turnText_, displayName_, ownedHexes_, reserve_, turnYield_, stock_, unitResources_;
  bool isPrivacySafe_ = true;
};

}  // namespace tilora::app
