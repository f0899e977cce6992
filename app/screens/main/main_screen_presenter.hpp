#pragma once
// What the root of the game window stacks and where: which layers exist in
// the current navigation stage, whether the board is the map or the region
// scene, the window's layout widths, whether the version watermark gives
// way to the bottom dock, the online-players label and the text scale.
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <string>

#include "app/screens/main/hud_presenter.hpp"
#include "core/model/map_layer_mode.hpp"

namespace tilora::app {

struct MainScreenLayout {
  bool isLandscape = false;  // wider than high; a square window is portrait
  double usableWidth = 0;    // the width less 32, never below 0
  double landscapeDockWidth = 320;
  bool operator==(const MainScreenLayout&) const = default;
};
MainScreenLayout mainScreenLayout(double width, double height);

// The version text gives way to the bottom dock in portrait, and in
// landscape once the dock reaches within 90 points of the centre.
bool isWatermarkHidden(bool hasVisibleBottomDock, const MainScreenLayout& layout, double width);

// The navigation stage as the root stacks it.
enum class MainScreenStage { splash, homeHub, inGame };
MainScreenStage mainScreenStage(const AppNavigationStage& stage);

struct MainScreenInputs {
  MainScreenStage stage = MainScreenStage::splash;
  bool hasEnteredGameOnce = false;
  MapLayerMode effectiveMode = MapLayerMode::hybrid;
  bool isShowingDisplayNamePrompt = false;
  bool isLocalIsolatedSession = false;
  bool showBuildWatermark = false;
  bool showFPSCounter = false;
};

struct MainScreenLayers {
  bool board = false;             // the map or the region scene is in the tree
  bool boardIsRegionScene = false;
  bool boardInteractive = false;  // visible and taking input
  bool inGameLayers = false;      // drag pill, top HUD, watermark, bottom controls
  bool watermark = false;
  bool hub = false;
  bool displayNameModal = false;
  bool splash = false;
  bool operator==(const MainScreenLayers&) const = default;
};
MainScreenLayers mainScreenLayers(const MainScreenInputs& inputs);

// "<n> Online Players", whatever n.
std::string onlinePlayersLabel(int count);


class MainScreenPresenter : public HudPresenter {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY changed)
  Q_PROPERTY(bool boardIsRegionScene READ boardIsRegionScene NOTIFY changed)
  Q_PROPERTY(bool boardInteractive READ boardInteractive NOTIFY changed)
  Q_PROPERTY(bool showsInGameLayers READ showsInGameLayers NOTIFY changed)
  Q_PROPERTY(bool showsWatermark READ showsWatermark NOTIFY changed)
  Q_PROPERTY(bool showsHub READ showsHub NOTIFY changed)
  Q_PROPERTY(bool showsDisplayNameModal READ showsDisplayNameModal NOTIFY changed)
  Q_PROPERTY(bool showsSplash READ showsSplash NOTIFY changed)
  Q_PROPERTY(int onlinePlayersCount READ onlinePlayersCount NOTIFY changed)
  Q_PROPERTY(QString onlinePlayersLabel READ onlinePlayersLabelText NOTIFY changed)
  Q_PROPERTY(double textScale READ textScale NOTIFY changed)
  Q_PROPERTY(bool reduceMotion READ reduceMotion NOTIFY changed)

 public:
  explicit MainScreenPresenter(QObject* parent = nullptr);

  bool hasBoard() const { return layers_.board; }
  bool boardIsRegionScene() const { return layers_.boardIsRegionScene; }
  bool boardInteractive() const { return layers_.boardInteractive; }
  bool showsInGameLayers() const { return layers_.inGameLayers; }
  bool showsWatermark() const { return layers_.watermark; }
  bool showsHub() const { return layers_.hub; }
  bool showsDisplayNameModal() const { return layers_.displayNameModal; }
  bool showsSplash() const { return layers_.splash; }
  int onlinePlayersCount() const { return onlinePlayersCount_; }
  QString onlinePlayersLabelText() const { return onlinePlayersLabel_; }
  double textScale() const { return textScale_; }
  bool reduceMotion() const { return reduceMotion_; }

  // The layout of a window of that size, as {isLandscape, usableWidth,
  // landscapeDockWidth}.
  Q_INVOKABLE QVariantMap layout(double width, double height) const;
  Q_INVOKABLE bool watermarkHidden(bool hasVisibleBottomDock, double width, double height) const;
  // The camera goes to the home base, or to the candidate while it is being
  // placed, at the current zoom level's default.
  Q_INVOKABLE void recenterOnAppear();

 protected:
  void recompute(const GameViewState& state) override;
  void clear() override;

 private:
  MainScreenLayers layers_;
  int onlinePlayersCount_ = 0;
  QString onlinePlayersLabel_;
  double textScale_ = 1;
  bool reduceMotion_ = false;
};

}  // namespace tilora::app
