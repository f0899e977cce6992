#pragma once
// What the bottom dock shows: at most one card, chosen in a fixed order
// (home-base placement, then a walk with nothing selected, then the selected
// tile with the walk strip above it during a walk), and how wide the dock
// may be in portrait and in landscape.
#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class BottomDockPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Card card READ card NOTIFY changed)
  Q_PROPERTY(bool hasVisibleBottomDock READ hasVisibleBottomDock NOTIFY changed)
  Q_PROPERTY(bool showsWalkStrip READ showsWalkStrip NOTIFY changed)
  Q_PROPERTY(qint64 selectedQ READ selectedQ NOTIFY changed)
  Q_PROPERTY(qint64 selectedR READ selectedR NOTIFY changed)

 public:
  enum Card { NoCard = 0, PlacementCard = 1, WalkCard = 2, TileCard = 3 };
  Q_ENUM(Card)

  explicit BottomDockPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  // The first rule that holds wins.
  static Card chooseCard(bool isPlacingHomeBase, bool isStrideActive, bool hasSelectedTile);

  Card card() const { return card_; }
  bool hasVisibleBottomDock() const { return card_ != NoCard; }
  bool showsWalkStrip() const { return card_ == TileCard && walkActive_; }
  qint64 selectedQ() const { return selected_.q; }
  qint64 selectedR() const { return selected_.r; }

  // The dock's widest frame in points for a container of that width.
  Q_INVOKABLE static double portraitDockMaxWidth(double containerWidth);
  Q_INVOKABLE static double landscapeDockMaxWidth(double containerWidth);

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  Card card_ = NoCard;
  bool walkActive_ = false;
  HexCoordinate selected_{0, 0};
};

}  // namespace tilora::app
