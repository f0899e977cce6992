// The region scene's Qt Quick item: controller, sink, view port and frame loop.
#include "app/region/scene/region_scene_item.hpp"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QPalette>
#include <QQuickWindow>
#include <algorithm>
#include <cmath>

#include "app/region/region_color.hpp"
#include "app/region/scene/view_model_region_host.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_model.hpp"

namespace tilora::app {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;

// The scale is applied before clamping because QColor::fromRgbF accepts only 0 to 1. A component
// of 0.9 with scale 1.2 gives 1.08 and is stored as 1, so a strong scale flattens bright colours
// towards white instead of yielding an invalid colour. Alpha is fixed at 1.
QColor colorOf(const std::string& hex, float scale = 1) {
  const Rgba c = MyRegionColorHelper::color(hex, 1);
  return QColor::fromRgbF(std::clamp(c.r * scale, 0.0f, 1.0f), std::clamp(c.g * scale, 0.0f, 1.0f),
                          std::clamp(c.b * scale, 0.0f, 1.0f), 1);
}

RegionGesturePhase phaseOf(int phase) {
  switch (phase) {
    case 0: return RegionGesturePhase::began;
    case 1: return RegionGesturePhase::changed;
    case 2: return RegionGesturePhase::ended;
    default: return RegionGesturePhase::other;
  }
}

double clockSeconds() { return appClock().now().secondsSinceReferenceDate; }

}  // namespace

// A full cycle lasts two periods, one up and one down. With delay 1, period 4 and rise 0.2, second
// 3 gives phase 0.5 and offset 0.1, second 5 gives phase 1 and the full 0.2, and second 9 wraps to
// phase 0 and offset 0.
float breathOffset(const RegionBreathLayer& layer, double seconds) {
  // Returning here for a period of zero or less also keeps it out of the fmod and the division
  // below.
  if (layer.period <= 0 || seconds <= layer.startDelay) return 0;
  // The phase runs from 0 up to, but not including, 2: below 1 the layer rises, from 1 on it sinks
  // along the same curve mirrored, so the offset has no jump at the turn or at the wrap.
  const double phase = std::fmod(seconds - layer.startDelay, 2.0 * layer.period) / layer.period;
  const auto ease = [](double u) { return 0.5 - 0.5 * std::cos(u * 3.14159265358979323846); };
  const double up = phase < 1 ? ease(phase) : 1 - ease(phase - 1);
  return static_cast<float>(layer.rise * up);
}

MyRegionThemeStyle resolvedRegionThemeStyle(int themeMode, bool systemIsDark) {
  switch (themeMode) {
    case 1: return MyRegionThemeStyle::sunlit;
    case 2: return MyRegionThemeStyle::tactical;
    // Any value other than 1 and 2 follows the system, not just 0.
    default: return systemIsDark ? MyRegionThemeStyle::tactical : MyRegionThemeStyle::sunlit;
  }
}

RegionSceneItem::RegionSceneItem(QQuickItem* parent) : QQuickItem(parent) {
  syncTimer_.setSingleShot(true);
  // A zero interval fires on the next pass of the event loop, so a burst of view model signals
  // ends in one runSync instead of one for each signal.
  syncTimer_.setInterval(0);
  connect(&syncTimer_, &QTimer::timeout, this, &RegionSceneItem::runSync);
  connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &RegionSceneItem::presenceChanged);
  capTimer_.setSingleShot(true);
  connect(&capTimer_, &QTimer::timeout, this, [this] {
    // The state is tested again because playback may have stopped, or the item may have left its
    // window, while the timer was waiting.
    if (playing_ && needsFrames_ && window()) window()->update();
  });
  // The machine's sleep and wake, where logind is there to tell.
  QDBusConnection::systemBus().connect(QStringLiteral("org.freedesktop.login1"),
                                       QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"),
                                       QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
}

// The order matters: the frame and view model signals are cut first so none arrives during
// teardown, the camera is kept while the controller is still attached, and the controller goes
// before the host it was built on.
RegionSceneItem::~RegionSceneItem() {
  QObject::disconnect(frameConnection_);
  for (const auto& c : viewModelConnections_) QObject::disconnect(c);
  if (controller_ && controller_->isAttached()) keepCamera();
  if (controller_) controller_->detach();
  controller_.reset();
  host_.reset();
}

void RegionSceneItem::setViewModel(GameViewModel* viewModel) {
  if (viewModel_ == viewModel) return;
  viewModel_ = viewModel;
  // The signal below goes out only after the new host and controller stand, so its listeners find
  // the item already switched over.
  rebuild();
  Q_EMIT viewModelChanged();
}

// Throws away the host, the controller and the rows of the old view model and starts afresh. The
// controller is released before the host because it was constructed on it.
void RegionSceneItem::rebuild() {
  for (const auto& c : viewModelConnections_) QObject::disconnect(c);
  viewModelConnections_.clear();
  if (controller_) controller_->detach();
  controller_.reset();
  host_.reset();
  drawList_.clear();
  // Pending fade-in and reveal timers look their id up in this set before acting, so emptying it
  // keeps them from touching clouds that are gone.
  fogIds_.clear();
  // A null view model leaves the item empty, without host or controller. That is why the input,
  // sync and count methods test controller_ first.
  if (!viewModel_) return;
  host_ = std::make_unique<ViewModelRegionHost>(*viewModel_);
  controller_ = std::make_unique<RegionSceneController>(*host_, *this);
  viewModelConnections_.push_back(connect(viewModel_, &GameViewModel::fieldPublished, this, [this] { scheduleSync(); }));
  viewModelConnections_.push_back(connect(viewModel_, &GameViewModel::stateVersionChanged, this, [this] { scheduleSync(); }));
  attachIfReady();
}

void RegionSceneItem::componentComplete() {
  QQuickItem::componentComplete();
  // QML may assign the view model before the item is complete. The attach is held back until now,
  // when the initial properties have been set.
  complete_ = true;
  attachIfReady();
}

// Completion, a view model and a window can arrive in different orders. Each of those events calls
// this method, and the one that fulfils the last condition does the attaching; a call while
// attached does nothing.
void RegionSceneItem::attachIfReady() {
  if (!complete_ || !controller_ || controller_->isAttached() || !window()) return;
  controller_->attach(*this, themeStyle());
  drawList_.commit();
  Q_EMIT sceneChanged();
}

void RegionSceneItem::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange) {
    watchWindow(value.window);
    if (value.window) {
      attachIfReady();
    } else if (controller_) {
      // Taken down (another map layer): the next scene comes back to this camera.
      if (controller_->isAttached()) keepCamera();
      // Detaching leaves the controller itself alive, so attachIfReady can attach it again when
      // the item enters another window.
      controller_->detach();
    }
    presenceChanged();
  } else if (change == ItemVisibleHasChanged) {
    presenceChanged();
  }
}

void RegionSceneItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickItem::geometryChange(newGeometry, oldGeometry);
  // Only a change of size counts, since viewFrame() reports the item's extent and not its
  // position.
  if (newGeometry.size() != oldGeometry.size() && controller_) controller_->viewFrameChanged();
}

// Negative covers are taken as 0. The comparison comes after that clamp, so going from 0 to -5 is
// no change: it emits nothing and leaves the camera alone. setCoveredTop works the same way.
void RegionSceneItem::setCoveredBottom(double covered) {
  covered = std::max(0.0, covered);
  if (covered == coveredBottom_) return;
  coveredBottom_ = covered;
  Q_EMIT coveredChanged();
  if (controller_) controller_->viewFrameChanged();
}

void RegionSceneItem::setCoveredTop(double covered) {
  covered = std::max(0.0, covered);
  if (covered == coveredTop_) return;
  coveredTop_ = covered;
  Q_EMIT coveredChanged();
  if (controller_) controller_->viewFrameChanged();
}

// The card's extent changes no camera by itself: the next change of its
// height (or a selection) reads it.
void RegionSceneItem::setCoveredBottomLeft(double left) {
  if (left == coveredBottomLeft_) return;
  coveredBottomLeft_ = left;
  Q_EMIT coveredChanged();
}

void RegionSceneItem::setCoveredBottomWidth(double width) {
  width = std::max(0.0, width);
  if (width == coveredBottomWidth_) return;
  coveredBottomWidth_ = width;
  Q_EMIT coveredChanged();
}

// The values are matched to the fields of RegionViewFrame by position, with the bottom cover
// before the top one, so a change of that order must be made in both places.
RegionViewFrame RegionSceneItem::viewFrame() const {
  return {width(), height(), coveredBottom_, coveredTop_, coveredBottomLeft_, coveredBottomWidth_};
}

// viewModel_ is a QPointer and reads null once the view model has been deleted, in which case the
// camera is not written.
void RegionSceneItem::keepCamera() {
  // The host holds the view model by reference: only while it is alive.
  if (viewModel_ && controller_) controller_->keepCamera();
}

void RegionSceneItem::watchWindow(QQuickWindow* window) {
  if (watchedWindow_ == window) return;
  // The null signal and slot cut all connections from the old window to this item. The QPointer is
  // null if that window was already destroyed, and then there is nothing left to cut.
  if (watchedWindow_) disconnect(watchedWindow_, nullptr, this, nullptr);
  // A disconnected handle tests false, so updateFrameLoop can connect to the new window's frames
  // if they are wanted.
  QObject::disconnect(frameConnection_);
  watchedWindow_ = window;
  if (!window) return;
  connect(window, &QWindow::visibleChanged, this, &RegionSceneItem::presenceChanged);
  connect(window, &QWindow::visibilityChanged, this, &RegionSceneItem::presenceChanged);
  connect(window, &QWindow::activeChanged, this, &RegionSceneItem::presenceChanged);
  updateFrameLoop();
}

// The signals only announce that something changed. presence() reads the live state when asked, so
// several signals for the same change do no harm.
void RegionSceneItem::presenceChanged() {
  if (controller_ && controller_->isAttached()) controller_->updatePlaybackState();
}

RegionViewPresence RegionSceneItem::presence() const {
  RegionViewPresence p;
  QQuickWindow* w = window();
  // isVisible() is the effective visibility, so a hidden parent item also counts as not being in
  // the window.
  p.inWindow = w != nullptr && isVisible();
  p.windowVisible = w != nullptr && w->isVisible() && w->visibility() != QWindow::Minimized &&
                    w->visibility() != QWindow::Hidden;
  p.applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  return p;
}

MyRegionThemeStyle RegionSceneItem::themeStyle() const {
  const int mode = viewModel_ ? viewModel_->themeModeValue() : 0;
  // Qt offers the palette here, from which darkness is inferred: lightness runs from 0 to 255, and
  // a window colour in the lower half counts as dark. Without a view model the mode is 0, which
  // uses this result.
  const bool systemDark = QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
  return resolvedRegionThemeStyle(mode, systemDark);
}

void RegionSceneItem::scheduleSync() {
  // A timer already running is left alone, because restarting it on each signal would keep pushing
  // the sync back.
  if (controller_ && !syncTimer_.isActive()) syncTimer_.start();
}

void RegionSceneItem::syncNow() {
  // Stopping the timer first prevents the same pending sync from running a second time.
  syncTimer_.stop();
  runSync();
}

// The controller changes rows through the sink methods, and the single commit follows when it has
// finished. sceneChanged comes last so that the bound node counts are read after the sync.
void RegionSceneItem::runSync() {
  if (!controller_) return;
  controller_->syncFromViewModel(themeStyle());
  drawList_.commit();
  Q_EMIT sceneChanged();
}

int RegionSceneItem::tileNodeCount() const {
  return controller_ ? static_cast<int>(controller_->tileNodeCount()) : 0;
}
int RegionSceneItem::fogNodeCount() const { return controller_ ? static_cast<int>(controller_->fogNodeCount()) : 0; }

// ---- Frames ----

void RegionSceneItem::updateFrameLoop() {
  QQuickWindow* w = window();
  // The loop needs a window and both flags. The setters and watchWindow all come through here, and
  // repeating a call with unchanged state neither connects twice nor asks for another frame.
  const bool run = w && playing_ && needsFrames_;
  if (!run) {
    QObject::disconnect(frameConnection_);
    frameConnection_ = {};
    // Forgetting the last time makes the first frame after a stop a step of 0, so the ambient
    // motions resume where they stood.
    lastFrameSeconds_.reset();
    return;
  }
  if (!frameConnection_) {
    frameConnection_ = connect(w, &QQuickWindow::afterAnimating, this, &RegionSceneItem::frame);
    // afterAnimating comes only with a frame, so the first one has to be requested here; after
    // that frame() asks for the next.
    w->update();
  }
}

// One turn of the loop, called on the GUI thread before the window renders: it advances the
// ambient motions and the camera, then requests the following frame. For the motions, a gap of 2 s
// is cut to 0.05 s, and a clock that went backwards gives 0.
void RegionSceneItem::frame() {
  if (!controller_ || !playing_) return;
  const double now = clockSeconds();
  // A long gap (a pause, a slow frame) counts as one short step, as the
  // damping does.
  const double step = lastFrameSeconds_ ? std::clamp(now - *lastFrameSeconds_, 0.0, 0.05) : 0.0;
  lastFrameSeconds_ = now;
  ++frameCount_;
  Q_EMIT frameCountChanged();
  advanceAmbient(step);
  controller_->stepCameraDamping(now);
  // The flags are read again because the camera step may have ended the need for frames through
  // setNeedsFrames.
  if (!playing_ || !needsFrames_ || !window()) return;
  // Qt Quick paces frames by the display; a lower cap waits out the rest of
  // its frame before asking for the next.
  if (frameRate_ >= 60) {
    window()->update();
  } else if (!capTimer_.isActive()) {
    // A cap of 30 waits 33 ms. The lower bound of 1 prevents a division by zero, and the isActive
    // test above keeps frames caused by other items from restarting the wait.
    capTimer_.start(1000 / std::max(1, frameRate_));
  }
}

void RegionSceneItem::advanceAmbient(double seconds) {
  // Both motion clocks stand still during a pause, so nothing jumps when it ends.
  if (cloudsPaused_ || scenePaused_) return;
  drawList_.advanceMotions(drawList_.motionSeconds() + seconds);
  if (breathLayers_.empty()) return;
  breathSeconds_ += seconds;
  QList<qreal> offsets;
  for (const RegionBreathLayer& layer : breathLayers_) offsets.push_back(breathOffset(layer, breathSeconds_));
  // Comparing first spares the QML bindings an update while the offsets rest, for example when the
  // layers are still within their start delay.
  if (offsets != breathOffsets_) {
    breathOffsets_ = offsets;
    Q_EMIT breathChanged();
  }
}

// Receives logind's signal, which carries true before sleep and false after waking. The connection
// names this slot as a string, so a rename must be made there too, and the compiler will not
// notice if it is missed.
void RegionSceneItem::prepareForSleep(bool sleeping) {
  if (controller_) controller_->setSystemAsleep(sleeping);
}

// ---- Input ----

void RegionSceneItem::click(double x, double y) {
  if (controller_) controller_->handleClick(static_cast<float>(x), static_cast<float>(y));
}
void RegionSceneItem::press(int phase, double x, double y) {
  if (controller_) controller_->handlePress(phaseOf(phase), static_cast<float>(x), static_cast<float>(y));
}
void RegionSceneItem::primaryPan(int phase, double translationX, double translationY, double velocityX,
                                 double velocityY, bool optionHeld) {
  if (!controller_) return;
  controller_->handlePrimaryPan(phaseOf(phase), static_cast<float>(translationX), static_cast<float>(translationY),
                                static_cast<float>(velocityX), static_cast<float>(velocityY), optionHeld);
}
void RegionSceneItem::orbitPan(int phase, double translationX, double translationY) {
  if (controller_) {
    controller_->handleOrbitPan(phaseOf(phase), static_cast<float>(translationX), static_cast<float>(translationY));
  }
}
void RegionSceneItem::magnify(int phase, double magnification) {
  if (controller_) controller_->handleMagnify(phaseOf(phase), static_cast<float>(magnification));
}
void RegionSceneItem::rotate(int phase, double radians) {
  if (controller_) controller_->handleRotate(phaseOf(phase), static_cast<float>(radians));
}
bool RegionSceneItem::wheel(double deltaY, bool precise) {
  return controller_ && controller_->scrollWheel(deltaY, precise);
}

QVariantMap RegionSceneItem::hexAt(double x, double y) const {
  if (!controller_) return {};
  const auto hex = controller_->resolveHexCoordinate(static_cast<float>(x), static_cast<float>(y));
  if (!hex) return {};
  return {{QStringLiteral("q"), static_cast<qint64>(hex->q)}, {QStringLiteral("r"), static_cast<qint64>(hex->r)}};
}

std::vector<RegionPickChain> RegionSceneItem::pick(float x, float y) const {
  QVariant result;
  // invokeMethod needs a mutable object, while the view port's pick is const.
  auto* self = const_cast<RegionSceneItem*>(this);
  // A QML function with untyped parameters is registered with QVariant arguments, hence this
  // signature. An item created without that function yields no picks. The call itself runs
  // directly on the same thread, so the result is ready when it returns.
  if (self->metaObject()->indexOfMethod("pickChains(QVariant,QVariant)") < 0) return {};
  QMetaObject::invokeMethod(self, "pickChains", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, QVariant(x)),
                            Q_ARG(QVariant, QVariant(y)));
  std::vector<RegionPickChain> chains;
  for (const QVariant& chain : result.toList()) {
    RegionPickChain names;
    for (const QVariant& name : chain.toList()) names.push_back(name.toString().toStdString());
    chains.push_back(std::move(names));
  }
  return chains;
}

// ---- Sink ----

void RegionSceneItem::addTileNode(RegionSceneNodeId id, HexCoordinate, std::shared_ptr<const region::RegionModelNode> node) {
  // Adding and removing rows does not commit; runSync and attachIfReady do that once the
  // controller is done.
  if (node) drawList_.addTile(id, *node);
}

void RegionSceneItem::removeTileNode(RegionSceneNodeId id) { drawList_.remove(id); }

// Clouds refer to their layer by index, so replacing the layers drops the clouds that were added
// against the old list. breathSeconds_ keeps running, which is why the new offsets are computed
// for the current time and not started at 0.
void RegionSceneItem::setBreathLayers(const std::vector<RegionBreathLayer>& layers) {
  for (RegionSceneNodeId id : fogIds_) drawList_.remove(id);
  fogIds_.clear();
  breathLayers_ = layers;
  breathOffsets_.clear();
  for (const RegionBreathLayer& layer : breathLayers_) breathOffsets_.push_back(breathOffset(layer, breathSeconds_));
  Q_EMIT breathChanged();
}

void RegionSceneItem::addFogNode(RegionSceneNodeId id, HexCoordinate, std::size_t breathLayer,
                                 std::shared_ptr<const RegionNode> node, std::optional<float> fadeInSeconds) {
  if (!node) return;
  // An index past the list becomes -1: with three layers, 2 is kept and 3 is replaced.
  const int layer = breathLayer < breathLayers_.size() ? static_cast<int>(breathLayer) : -1;
  const float fade = fadeInSeconds.value_or(0);
  drawList_.addFog(id, *node, layer, fade);
  fogIds_.insert(id);
  // A fade of 0.5 s fires after 550 ms. Having this item as the timer's context cancels the call
  // if the item is destroyed first.
  if (fade > 0) {
    // Once its fade is over the cloud joins the one draw of its kind; a
    // frame's grace lets the view's fade end first.
    QTimer::singleShot(static_cast<int>(std::ceil(fade * 1000)) + 50, this, [this, id] {
      // The cloud may have been removed, or its layers replaced, during the fade.
      if (!fogIds_.count(id)) return;
      drawList_.finishFadeIn(id);
      drawList_.commit();
    });
  }
}

void RegionSceneItem::removeFogNode(RegionSceneNodeId id) {
  drawList_.remove(id);
  fogIds_.erase(id);
}

void RegionSceneItem::revealAndRemoveFogNode(RegionSceneNodeId id,
                                             const MyRegionFogCloudBuilders::RevealAnimation& animation) {
  // An id that is not in the scene is ignored. A known one stays in fogIds_ during the reveal,
  // which is how finishReveal recognises it.
  if (!fogIds_.count(id)) return;
  drawList_.startReveal(id, animation);
  // The rows play the reveal; the node leaves once its longest step is over.
  const float seconds = std::max({animation.moveDuration, animation.scaleDuration, animation.fadeDuration});
  // Steps of 0.4, 0.6 and 0.5 s fire after about 600 ms, rounded up so that the longest step is
  // not cut short.
  QTimer::singleShot(static_cast<int>(std::ceil(seconds * 1000)), this, [this, id] { finishReveal(id); });
}

void RegionSceneItem::finishReveal(RegionSceneNodeId id) {
  // If the cloud was removed in the meantime, or a second reveal timer fires for the same id, the
  // controller is not told again.
  if (!fogIds_.count(id)) return;
  removeFogNode(id);
  if (controller_) controller_->fogRevealFinished(id);
}

void RegionSceneItem::settleFogNode(RegionSceneNodeId id) {
  drawList_.settle(id);
  // Settled clouds rejoin their tables; a sync commits at its end, a
  // settings change outside one needs its own commit.
  if (!commitQueued_) {
    // The flag lets a whole run of settled clouds share one queued commit, which runs after the
    // current call chain has returned.
    commitQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          // Cleared before committing, so a cloud settled from then on queues a new commit.
          commitQueued_ = false;
          drawList_.commit();
        },
        Qt::QueuedConnection);
  }
}

void RegionSceneItem::setCloudsPaused(bool paused) {
  if (cloudsPaused_ == paused) return;
  cloudsPaused_ = paused;
  Q_EMIT playbackChanged();
}

void RegionSceneItem::setLighting(const RegionSceneLighting& lighting) {
  if (lighting_ == lighting) return;
  lighting_ = lighting;
  Q_EMIT lightingChanged();
}

void RegionSceneItem::setShadows(bool enabled, int mapSize) {
  shadowsEnabled_ = enabled;
  shadowMapSize_ = mapSize;
  Q_EMIT lightingChanged();
}

void RegionSceneItem::setKeyLightPlacement(const RegionKeyLightPlacement& placement) {
  keyLight_ = placement;
  Q_EMIT lightingChanged();
}

void RegionSceneItem::setCameraRig(const RegionCameraRigPose& pose, bool animated) {
  if (pose_ == pose && cameraGlides_ == animated) return;
  // Has to be worked out before pose_ is overwritten. A pan or zoom alone leaves both angles equal
  // and spares the billboard tables a rebuild and commit.
  const bool turned = pose_.yawRadians != pose.yawRadians || pose_.pitchRadians != pose.pitchRadians;
  pose_ = pose;
  cameraGlides_ = animated;
  if (turned) {
    // The badges face the camera: their tables follow its turn.
    drawList_.setBillboardFacing(Transform::rotationY(pose.yawRadians) * Transform::rotationX(-pose.pitchRadians));
    drawList_.commit();
  }
  Q_EMIT cameraChanged();
}

void RegionSceneItem::setScenePaused(bool paused) {
  if (scenePaused_ == paused) return;
  scenePaused_ = paused;
  Q_EMIT playbackChanged();
}

// ---- View port ----

void RegionSceneItem::setBackgroundHex(const std::string& hex) {
  const QColor color = colorOf(hex);
  if (background_ == color) return;
  background_ = color;
  Q_EMIT viewSettingsChanged();
}

void RegionSceneItem::setPreferredFrameRate(int fps) {
  frameRate_ = fps;
  Q_EMIT viewSettingsChanged();
}

void RegionSceneItem::setMultisampling(int samples) {
  multisampling_ = samples;
  Q_EMIT viewSettingsChanged();
}

void RegionSceneItem::setPlaying(bool playing) {
  playing_ = playing;
  // The loop follows the flag before the signal goes out, so listeners see a state that has
  // already taken effect.
  updateFrameLoop();
  Q_EMIT playbackChanged();
}

void RegionSceneItem::setNeedsFrames(bool needsFrames) {
  needsFrames_ = needsFrames;
  updateFrameLoop();
  Q_EMIT playbackChanged();
}

// ---- Read-outs ----

double RegionSceneItem::cameraYaw() const { return pose_.yawRadians * kDegrees; }
double RegionSceneItem::cameraPitch() const { return pose_.pitchRadians * kDegrees; }

// Pitch is applied first, about x, and yaw second, about the world's y, so turning never rolls the
// horizon. Pitch is negated so that a positive value looks down: at yaw 0 and pitch 30 the view
// direction is about (0, -0.5, -0.87). The billboard facing in setCameraRig uses the same order
// and sign in radians.
QQuaternion RegionSceneItem::cameraRotation() const {
  return QQuaternion::fromAxisAndAngle(0, 1, 0, static_cast<float>(cameraYaw())) *
         QQuaternion::fromAxisAndAngle(1, 0, 0, static_cast<float>(-cameraPitch()));
}

// Without a controller nothing can move, so the camera counts as settled.
bool RegionSceneItem::cameraSettled() const {
  return !controller_ || (!controller_->camera().isMoving() && !controller_->camera().isCoasting());
}

QColor RegionSceneItem::skyColor() const { return colorOf(lighting_.skyHex); }
QColor RegionSceneItem::keyLightColor() const { return colorOf(lighting_.keyLightHex); }
QColor RegionSceneItem::fillLightColor() const { return colorOf(lighting_.fillLightHex); }
// The intensities are given in lumen-like units around 1000.
double RegionSceneItem::keyLightBrightness() const { return lighting_.keyIntensity / 1000.0 * 1.5; }
// An intensity of 400 gives a brightness of 0.6; the key light uses the same factor, which keeps
// the ratio between the two.
double RegionSceneItem::fillLightBrightness() const { return lighting_.fillIntensity / 1000.0 * 1.5; }
// The ambient light has no separate brightness property, so its intensity is folded into the
// colour: 500 scales each component by 0.6, and clamping caps it at 1.
QColor RegionSceneItem::ambientColor() const {
  return colorOf(lighting_.ambientHex, lighting_.ambientIntensity / 1000.0f * 1.2f);
}

QVector3D RegionSceneItem::keyLightPosition() const {
  return {keyLight_.position.x, keyLight_.position.y, keyLight_.position.z};
}

QQuaternion RegionSceneItem::keyLightRotation() const {
  const QVector3D from = keyLightPosition();
  const QVector3D to(keyLight_.aimedAt.x, keyLight_.aimedAt.y, keyLight_.aimedAt.z);
  const QVector3D direction = (to - from).normalized();
  // When the light sits on the point it aims at there is no direction to take, and the identity
  // rotation is returned.
  if (direction.isNull()) return {};
  // A light shines down its own -z.
  return QQuaternion::rotationTo(QVector3D(0, 0, -1), direction);
}

}  // namespace tilora::app
