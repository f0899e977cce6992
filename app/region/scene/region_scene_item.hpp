#pragma once
// The Qt Quick side of the region scene: the item RegionSceneView.qml is
// built on. It runs the scene controller over the view model, receives what
// the controller puts in the scene (as draw rows, lights, camera pose and
// playback flags that the QML binds to), reports the window's state for
// playback, drives the camera damping and the clouds' breathing while frames
// are wanted, and forwards the view's input. Picking goes through the QML's
// `pickChains(x, y)` (View3D.pick). GUI thread only.
#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuaternion>
#include <QQuickItem>
#include <QTimer>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <set>

#include "app/region/scene/region_scene_controller.hpp"
#include "app/region/scene/region_scene_draw_list.hpp"
#include "app/region/scene/region_scene_sink.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {

class ViewModelRegionHost;

// A bob up by `rise` and back over `period` each way, eased, after a delay.
float breathOffset(const RegionBreathLayer& layer, double seconds);
// The region scene's style for an appearance setting (0 system, 1 light,
// 2 dark); the system setting follows `systemIsDark`.
MyRegionThemeStyle resolvedRegionThemeStyle(int themeMode, bool systemIsDark);

class RegionSceneItem : public QQuickItem, public RegionSceneSink, public RegionSceneViewPort {
  Q_OBJECT
  QML_NAMED_ELEMENT(RegionSceneItem)
  Q_PROPERTY(tilora::app::GameViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
  Q_PROPERTY(QObject* drawList READ drawListObject CONSTANT)
  // The camera rig: orbit point, yaw and pitch in degrees, distance.
  Q_PROPERTY(QVector3D cameraTarget READ cameraTarget NOTIFY cameraChanged)
  Q_PROPERTY(double cameraYaw READ cameraYaw NOTIFY cameraChanged)
  Q_PROPERTY(double cameraPitch READ cameraPitch NOTIFY cameraChanged)
  Q_PROPERTY(double cameraDistance READ cameraDistance NOTIFY cameraChanged)
  Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY cameraChanged)
  // The last pose came as a glide (0.28 s, ease in and out).
  Q_PROPERTY(bool cameraGlides READ cameraGlides NOTIFY cameraChanged)
  Q_PROPERTY(bool cameraSettled READ cameraSettled NOTIFY cameraChanged)
  Q_PROPERTY(QColor skyColor READ skyColor NOTIFY lightingChanged)
  Q_PROPERTY(QColor keyLightColor READ keyLightColor NOTIFY lightingChanged)
  Q_PROPERTY(double keyLightBrightness READ keyLightBrightness NOTIFY lightingChanged)
  Q_PROPERTY(QColor fillLightColor READ fillLightColor NOTIFY lightingChanged)
  Q_PROPERTY(double fillLightBrightness READ fillLightBrightness NOTIFY lightingChanged)
  Q_PROPERTY(QColor ambientColor READ ambientColor NOTIFY lightingChanged)
  Q_PROPERTY(double keyShadowFactor READ keyShadowFactor NOTIFY lightingChanged)
  Q_PROPERTY(QVector3D keyLightPosition READ keyLightPosition NOTIFY lightingChanged)
  Q_PROPERTY(QQuaternion keyLightRotation READ keyLightRotation NOTIFY lightingChanged)
  Q_PROPERTY(double shadowScale READ shadowScale NOTIFY lightingChanged)
  Q_PROPERTY(bool shadowsEnabled READ shadowsEnabled NOTIFY lightingChanged)
  Q_PROPERTY(int shadowMapSize READ shadowMapSize NOTIFY lightingChanged)
  Q_PROPERTY(bool tactical READ tactical NOTIFY lightingChanged)
  Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY viewSettingsChanged)
  Q_PROPERTY(int multisampling READ multisampling NOTIFY viewSettingsChanged)
  Q_PROPERTY(int preferredFrameRate READ preferredFrameRate NOTIFY viewSettingsChanged)
  Q_PROPERTY(bool playing READ playing NOTIFY playbackChanged)
  Q_PROPERTY(bool needsFrames READ needsFrames NOTIFY playbackChanged)
  Q_PROPERTY(bool scenePaused READ scenePaused NOTIFY playbackChanged)
  Q_PROPERTY(bool cloudsPaused READ cloudsPaused NOTIFY playbackChanged)
  Q_PROPERTY(QList<qreal> breathOffsets READ breathOffsets NOTIFY breathChanged)
  Q_PROPERTY(int tileNodeCount READ tileNodeCount NOTIFY sceneChanged)
  Q_PROPERTY(int fogNodeCount READ fogNodeCount NOTIFY sceneChanged)
  // How far up from the bottom the tile card and down from the top the
  // running mode's HUD cover the view, in points.
  Q_PROPERTY(double coveredBottom READ coveredBottom WRITE setCoveredBottom NOTIFY coveredChanged)
  Q_PROPERTY(double coveredTop READ coveredTop WRITE setCoveredTop NOTIFY coveredChanged)
  // The card's left edge and width; no width spans the view.
  Q_PROPERTY(double coveredBottomLeft READ coveredBottomLeft WRITE setCoveredBottomLeft NOTIFY coveredChanged)
  Q_PROPERTY(double coveredBottomWidth READ coveredBottomWidth WRITE setCoveredBottomWidth NOTIFY coveredChanged)
  // Frames drawn while playing (the damping steps taken).
  Q_PROPERTY(int frameCount READ frameCount NOTIFY frameCountChanged)

 public:
  explicit RegionSceneItem(QQuickItem* parent = nullptr);
  ~RegionSceneItem() override;

  GameViewModel* viewModel() const { return viewModel_; }
  void setViewModel(GameViewModel* viewModel);
  QObject* drawListObject() { return &drawList_; }
  RegionSceneDrawList& drawList() { return drawList_; }
  RegionSceneController* controller() { return controller_.get(); }

  QVector3D cameraTarget() const { return {pose_.target.x, pose_.target.y, pose_.target.z}; }
  double cameraYaw() const;
  double cameraPitch() const;
  double cameraDistance() const { return pose_.distance; }
  QQuaternion cameraRotation() const;
  bool cameraGlides() const { return cameraGlides_; }
  bool cameraSettled() const;
  QColor skyColor() const;
  QColor keyLightColor() const;
  double keyLightBrightness() const;
  QColor fillLightColor() const;
  double fillLightBrightness() const;
  QColor ambientColor() const;
  double keyShadowFactor() const { return lighting_.keyShadowOpacity * 100.0; }
  QVector3D keyLightPosition() const;
  QQuaternion keyLightRotation() const;
  double shadowScale() const { return keyLight_.shadowScale; }
  bool shadowsEnabled() const { return shadowsEnabled_; }
  int shadowMapSize() const { return shadowMapSize_; }
  bool tactical() const { return lighting_.style == MyRegionThemeStyle::tactical; }
  QColor backgroundColor() const { return background_; }
  int multisampling() const { return multisampling_; }
  int preferredFrameRate() const { return frameRate_; }
  bool playing() const { return playing_; }
  bool needsFrames() const { return needsFrames_; }
  bool scenePaused() const { return scenePaused_; }
  bool cloudsPaused() const { return cloudsPaused_; }
  QList<qreal> breathOffsets() const { return breathOffsets_; }
  int tileNodeCount() const;
  int fogNodeCount() const;
  int frameCount() const { return frameCount_; }
  double coveredBottom() const { return coveredBottom_; }
  void setCoveredBottom(double covered);
  double coveredTop() const { return coveredTop_; }
  void setCoveredTop(double covered);
  double coveredBottomLeft() const { return coveredBottomLeft_; }
  void setCoveredBottomLeft(double left);
  double coveredBottomWidth() const { return coveredBottomWidth_; }
  void setCoveredBottomWidth(double width);

  // ---- Input from the view (points of this item; translations y up) ----
  Q_INVOKABLE void click(double x, double y);
  // Phases: 0 began, 1 changed, 2 ended.
  Q_INVOKABLE void press(int phase, double x, double y);
  Q_INVOKABLE void primaryPan(int phase, double translationX, double translationY, double velocityX,
                              double velocityY, bool optionHeld);
  Q_INVOKABLE void orbitPan(int phase, double translationX, double translationY);
  Q_INVOKABLE void magnify(int phase, double magnification);
  Q_INVOKABLE void rotate(int phase, double radians);
  // Whether the wheel was used.
  Q_INVOKABLE bool wheel(double deltaY, bool precise);
  // The hex a point of the view shows, as {q, r}, or an empty map.
  Q_INVOKABLE QVariantMap hexAt(double x, double y) const;
  // Runs a pending synchronisation now.
  Q_INVOKABLE void syncNow();
  // One frame's step of the ambient motions (clouds' breathing, the moving
  // parts' bob, spin and sway); nothing moves while the clouds or the scene
  // are paused (reduce motion, ambient animations off, a hidden view).
  void advanceAmbient(double seconds);

  // ---- RegionSceneSink ----
  void addTileNode(RegionSceneNodeId id, HexCoordinate at,
                   std::shared_ptr<const region::RegionModelNode> node) override;
  void removeTileNode(RegionSceneNodeId id) override;
  void setBreathLayers(const std::vector<RegionBreathLayer>& layers) override;
  void addFogNode(RegionSceneNodeId id, HexCoordinate at, std::size_t breathLayer,
                  std::shared_ptr<const RegionNode> node, std::optional<float> fadeInSeconds) override;
  void removeFogNode(RegionSceneNodeId id) override;
  void revealAndRemoveFogNode(RegionSceneNodeId id,
                              const MyRegionFogCloudBuilders::RevealAnimation& animation) override;
  void settleFogNode(RegionSceneNodeId id) override;
  void setCloudsPaused(bool paused) override;
  void setLighting(const RegionSceneLighting& lighting) override;
  void setShadows(bool enabled, int mapSize) override;
  void setKeyLightPlacement(const RegionKeyLightPlacement& placement) override;
  void setCameraRig(const RegionCameraRigPose& pose, bool animated) override;
  void setScenePaused(bool paused) override;

  // ---- RegionSceneViewPort ----
  void setBackgroundHex(const std::string& hex) override;
  void setPreferredFrameRate(int fps) override;
  void setMultisampling(int samples) override;
  void setPlaying(bool playing) override;
  void setNeedsFrames(bool needsFrames) override;
  RegionViewPresence presence() const override;
  std::vector<RegionPickChain> pick(float x, float y) const override;
  RegionViewFrame viewFrame() const override;

 Q_SIGNALS:
  void viewModelChanged();
  void cameraChanged();
  void lightingChanged();
  void viewSettingsChanged();
  void playbackChanged();
  void breathChanged();
  void sceneChanged();
  void frameCountChanged();
  void coveredChanged();

 private Q_SLOTS:
  void prepareForSleep(bool sleeping);

 protected:
  void componentComplete() override;
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  void rebuild();
  void attachIfReady();
  void keepCamera();
  void scheduleSync();
  void runSync();
  void watchWindow(QQuickWindow* window);
  void presenceChanged();
  void updateFrameLoop();
  void frame();
  MyRegionThemeStyle themeStyle() const;
  void finishReveal(RegionSceneNodeId id);

  QPointer<GameViewModel> viewModel_;
  RegionSceneDrawList drawList_;
  std::unique_ptr<ViewModelRegionHost> host_;
  std::unique_ptr<RegionSceneController> controller_;
  QList<QMetaObject::Connection> viewModelConnections_;
  QPointer<QQuickWindow> watchedWindow_;
  QMetaObject::Connection frameConnection_;
  QTimer syncTimer_;
  QTimer capTimer_;
  bool complete_ = false;

  std::set<RegionSceneNodeId> fogIds_;
  std::vector<RegionBreathLayer> breathLayers_;
  QList<qreal> breathOffsets_;
  double breathSeconds_ = 0;
  std::optional<double> lastFrameSeconds_;

  RegionCameraRigPose pose_;
  bool cameraGlides_ = false;
  RegionSceneLighting lighting_;
  RegionKeyLightPlacement keyLight_;
  bool shadowsEnabled_ = false;
  int shadowMapSize_ = 2048;
  QColor background_{QStringLiteral("#8FC4E8")};
  int multisampling_ = 4;
  int frameRate_ = 60;
  bool playing_ = false;
  bool needsFrames_ = false;
  bool scenePaused_ = false;
  bool cloudsPaused_ = false;
  bool commitQueued_ = false;
  int frameCount_ = 0;
  double coveredBottom_ = 0;
  double coveredTop_ = 0;
  double coveredBottomLeft_ = 0;
  double coveredBottomWidth_ = 0;
};

}  // namespace tilora::app
