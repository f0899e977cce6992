#pragma once
// The "Structure Blueprints" card: one entry per structure of an ordinary
// tile with what building one more of it needs, which rises with the number
// the player already owns.
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/screens/main/hud_presenter.hpp"

namespace tilora::app {

class BlueprintsPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  // Each entry: id, name, requirement, blurb.
  Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)

 public:
  explicit BlueprintsPresenter(QObject* parent = nullptr);
  QVariantList entries() const { return entries_; }

 protected:
  void recompute(const GameViewState& state) override;

 private:
  QVariantList entries_;
};

}  // namespace tilora::app
