#pragma once
// The home-base placement card: the terrain of the proposed hex and the one
// action that builds the base there. The short biome names are shared with
// the walk card's claim button.
#include <QString>

#include "app/screens/main/hud_card_presenter.hpp"
#include "core/model/terrain_biome.hpp"

namespace tilora::app {

class PlacementCardPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString biomeName READ biomeName NOTIFY changed)

 public:
  explicit PlacementCardPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  static QString biomeShortName(TerrainBiome biome);
  QString biomeName() const { return biomeName_; }

  // The button: places the base on the proposed hex (refusals come back as
  // the view model's banners).
  Q_INVOKABLE void confirm();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override { biomeName_.clear(); }

 private:
  QString biomeName_;
};

}  // namespace tilora::app
