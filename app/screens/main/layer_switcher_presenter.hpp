#pragma once
// The map layer switcher of the camera stack: the button's look, the open
// panel's three rows and which of them is current, and the taps (a tap while
// the home base is being placed explains itself instead of opening). The
// panel's open flag lives here: it closes on a choice and whenever
// home-base placement starts.
#include <QString>
#include <QVariantList>

#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class LayerSwitcherPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY changed)
  Q_PROPERTY(bool isActive READ isActive NOTIFY changed)
  Q_PROPERTY(QString buttonSymbol READ buttonSymbol NOTIFY changed)
  Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
  // Raised only when the current layer changes, so the rows are not rebuilt
  // under a click.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)

 public:
  static constexpr const char* placingBanner = "Place your Home Base first to switch map views.";

  struct Row {
    MapLayerMode layer;
    const char* symbol;
    const char* title;
    const char* subtitle;
  };
  static constexpr Row layerRows[] = {
      {MapLayerMode::hybrid, "map.fill", "Earth & Tilora", "Live map + 3D hexes"},
      {MapLayerMode::tactical, "scope", "Strategy Grid", "High-contrast hex board"},
      {MapLayerMode::myRegion, "mountain.2.fill", "Tilora Realm", "Cozy 3D floating island"},
  };

  explicit LayerSwitcherPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  bool isExpanded() const { return expanded_; }
  bool isActive() const { return current_ != MapLayerMode::hybrid || expanded_; }
  QString buttonSymbol() const {
    return isActive() ? QStringLiteral("square.3.layers.3d.top.filled") : QStringLiteral("square.3.layers.3d");
  }
  QString accessibilityLabel() const;
  // Each row: layer (number), symbol, title, subtitle, selected, accessibilityLabel.
  QVariantList rows() const;

  Q_INVOKABLE void tapButton();
  Q_INVOKABLE void chooseLayer(int layer);
  // The control left the screen: it comes back closed.
  Q_INVOKABLE void collapse();

 Q_SIGNALS:
  void rowsChanged();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  void setCurrent(MapLayerMode layer);
  MapLayerMode current_ = MapLayerMode::hybrid;
  bool expanded_ = false;
  bool wasPlacing_ = false;
};

}  // namespace tilora::app
