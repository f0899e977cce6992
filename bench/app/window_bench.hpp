#pragma once
// What the benchmarks that time real frames in a window share: an
// application set up for unpaced frames with its own preference directory,
// waiting on the event loop, the server boot settled, and the median and
// 95th percentile of a run of frame times.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QQuickStyle>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "app/composition/program_root.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "core/base/preference_store.hpp"

namespace tilora::bench {

// Spins the event loop until `done` holds; false once the time is up.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 20000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

// The boot is over: connected, or offline (no server configured or none
// reachable).
inline bool bootSettled(const app::GameViewModel& vm) {
  return vm.bootState() != app::GameViewModel::Connecting;
}

struct FrameStats {
  double median = 0;
  double p95 = 0;
};

inline FrameStats frameStats(std::vector<double> frames) {
  if (frames.empty()) return {};
  std::sort(frames.begin(), frames.end());
  return {frames[frames.size() / 2], frames[static_cast<std::size_t>(std::ceil(0.95 * frames.size())) - 1]};
}

// The main game screen in a 1280×800 window (named "benchView") on the high
// graphics preset, the boot settled and the live world entered with its home
// base placed (a saved world's, or a new one); the window
// is null when a step fails.
struct LiveWorldWindow {
  QQuickWindow* window = nullptr;
  app::GameViewModel* vm = nullptr;
};

// The program's services for the whole run, built on first use once the
// application exists; kept to the end, past every window made on them.
inline const app::ProgramRoot& benchRoot() {
  static const auto* root = new app::ProgramRoot(sharedPreferences(), app::appClock());
  return *root;
}

// The window's view model as the program builds it, handed to the engine's
// next root object as its `viewModel`, and the program's services as the
// engine's singletons. The engine keeps the view model: its windows go
// first, then the view model.
inline app::GameViewModel* programViewModelFor(QQmlApplicationEngine& engine) {
  benchRoot().exposeTo(engine);
  app::GameViewModel* vm = benchRoot().makeViewModel(&engine).release();
  engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm)}});
  return vm;
}

inline LiveWorldWindow openLiveWorld(QQmlApplicationEngine& engine) {
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  app::GameViewModel* vm = programViewModelFor(engine);
  engine.loadData(
      "import QtQuick\nimport QtQuick.Window\nimport Tilora\n"
      "Window { id: benchWindow; width: 1280; height: 800; visible: true; color: TiloraPalette.canvasBackground\n"
      "  required property GameViewModel viewModel\n"
      "  MainGameView { objectName: \"benchView\"; anchors.fill: parent; viewModel: benchWindow.viewModel } }");
  if (engine.rootObjects().isEmpty()) return {};
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (!window) return {};
  window->requestActivate();
  if (!waitFor([vm] { return bootSettled(*vm); })) return {};
  // A software renderer starts the program on the low graphics preset; the
  // benchmarks measure the default one, as on a GPU.
  vm->settings().applyGraphicsQualityPreset(GraphicsQualityPreset::high);
  vm->completeLaunchSplash();
  vm->launchMode(0);
  // A restored world keeps its base.
  if (vm->isPlacingHomeBase()) vm->tile().confirmHomeBasePlacement();
  return {window, vm};
}

// The application of a windowed benchmark: the basic render loop (frames
// are timed on the GUI thread), swaps not paced by the display, optional
// multisampling, the Basic controls style, and the run's saved world in a
// directory of its own unless TILORA_CONFIG_DIR names one.
class TimedWindowApplication {
 public:
  TimedWindowApplication(int& argc, char** argv, int samples) {
    qputenv("QSG_RENDER_LOOP", "basic");
    if (qEnvironmentVariableIsEmpty("TILORA_CONFIG_DIR")) qputenv("TILORA_CONFIG_DIR", preferences_.path().toUtf8());
    app_ = std::make_unique<QGuiApplication>(argc, argv);
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    if (samples > 0) format.setSamples(samples);
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
  }

 private:
  QTemporaryDir preferences_;
  std::unique_ptr<QGuiApplication> app_;
};

}  // namespace tilora::bench
