#pragma once
// The camera control stack: whether the compass shows (the map turned off
// north), the locate button's glyph, colour and label for the walk and
// follow state, and the 3D button's caption when the settings show it.
// The buttons only raise view-model requests; the map moves the camera.
#include <QString>

#include "app/screens/main/hud_card_presenter.hpp"

namespace tilora::app {

class CameraStackPresenter : public HudCardPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool showsCompass READ showsCompass NOTIFY changed)
  Q_PROPERTY(double heading READ heading NOTIFY changed)
  Q_PROPERTY(QString locateSymbol READ locateSymbol NOTIFY changed)
  Q_PROPERTY(LocateTint locateTint READ locateTint NOTIFY changed)
  Q_PROPERTY(bool locateShowsDisc READ locateShowsDisc NOTIFY changed)
  Q_PROPERTY(QString locateAccessibilityLabel READ locateAccessibilityLabel NOTIFY changed)
  Q_PROPERTY(bool showsPitchButton READ showsPitchButton NOTIFY changed)
  Q_PROPERTY(QString pitchCaption READ pitchCaption NOTIFY changed)

 public:
  enum LocateTint { White = 0, DimWhite = 1, Cyan = 2 };
  Q_ENUM(LocateTint)

  explicit CameraStackPresenter(QObject* parent = nullptr) : HudCardPresenter(parent) {}

  bool showsCompass() const { return showsCompass_; }
  double heading() const { return heading_; }
  QString locateSymbol() const;
  LocateTint locateTint() const;
  bool locateShowsDisc() const { return hasWalk_ && following_; }
  QString locateAccessibilityLabel() const;
  bool showsPitchButton() const { return showsPitchButton_; }
  // Names the mode a click switches to.
  QString pitchCaption() const { return pitched_ ? QStringLiteral("2D") : QStringLiteral("3D"); }

  Q_INVOKABLE void recenterHome();
  Q_INVOKABLE void locate();
  Q_INVOKABLE void togglePitch();
  Q_INVOKABLE void resetNorth();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  void watchCamera(const GameViewState& state);
  QPointer<MapCameraHUDState> watchedCamera_;
  bool showsCompass_ = false;
  double heading_ = 0;
  bool hasWalk_ = false;
  bool following_ = false;
  bool showsPitchButton_ = false;
  bool pitched_ = false;
};

}  // namespace tilora::app
