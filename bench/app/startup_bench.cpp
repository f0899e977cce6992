// Start-up: time from starting the program's process to the first frame of
// the launch splash, and to the first frame with the home hub loaded (the
// splash completed at its first frame), each against a bare Qt Quick window
// started the same way in the same run. Each iteration starts a fresh child
// process (this program with --child=<mode>) and waits for its report.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/composition/program_root.hpp"
#include "app/shell/app_clock.hpp"
#include "app/shell/program_heap.hpp"
#include "bench/app/child_process_bench.hpp"
#include "core/base/preference_store.hpp"

namespace {

std::string selfPath;

// ---- Child side ---------------------------------------------------------------

void report() {
  std::fputs("frame\n", stdout);
  std::fflush(stdout);
  QCoreApplication::exit(0);
}

int runChild(int argc, char** argv, const std::string& mode) {
  QGuiApplication app(argc, argv);
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSamples(4);
  QSurfaceFormat::setDefaultFormat(format);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  // The program's services and view model are built before its engine, as
  // the program builds them, and go after it.
  const tilora::app::ProgramRoot root(tilora::sharedPreferences(), tilora::app::appClock());
  std::unique_ptr<tilora::app::GameViewModel> viewModel;
  QQmlApplicationEngine engine;
  root.exposeTo(engine);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  if (mode == "bare") {
    engine.loadData("import QtQuick\nWindow { width: 1100; height: 760; visible: true; color: \"#0a0f1c\" }");
  } else {
    viewModel = root.makeViewModel();
    engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel.get())}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tilora/qml/Main.qml")));
  }
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (!window) return 1;
  if (mode != "hub") {
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, report, Qt::SingleShotConnection);
  } else {
    auto* view = window->findChild<QObject*>(QStringLiteral("mainGameView"));
    auto* hubLoader = window->findChild<QObject*>(QStringLiteral("hubLoader"));
    if (!view || !hubLoader) return 1;
    QObject* vm = view->property("viewModel").value<QObject*>();
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [vm] {
      QMetaObject::invokeMethod(vm, "completeLaunchSplash");
    }, Qt::SingleShotConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [hubLoader] {
      if (hubLoader->property("item").value<QObject*>()) report();
    });
  }
  return QGuiApplication::exec();
}

// ---- Parent side --------------------------------------------------------------

void startAndWait(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QString::fromStdString(selfPath), {QStringLiteral("--child=%1").arg(QLatin1String(mode))});
    bool framed = false;
    while (child.waitForReadyRead(30000)) {
      if (child.readAll().contains("frame")) {
        framed = true;
        break;
      }
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    child.waitForFinished(10000);
    if (!framed) {
      state.SkipWithError("the child drew no frame (is there a display?)");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_StartToFirstFrame_BareQuickWindow(benchmark::State& state) { startAndWait(state, "bare"); }
void BM_StartToFirstFrame_Splash(benchmark::State& state) { startAndWait(state, "splash"); }
void BM_StartToFirstFrame_Hub(benchmark::State& state) { startAndWait(state, "hub"); }

BENCHMARK(BM_StartToFirstFrame_BareQuickWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartToFirstFrame_Splash)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(BM_StartToFirstFrame_Hub)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
  // The program's own heap settings: the children run its roads.
  tilora::app::configureProgramHeap();
  return tilora::bench::runAsChildOrParent(
      argc, argv, runChild, selfPath,
      {{"splash first frame vs bare Qt Quick window", "BM_StartToFirstFrame_Splash/iterations:8/manual_time",
        "BM_StartToFirstFrame_BareQuickWindow/iterations:8/manual_time", 0},
       {"hub first frame vs bare Qt Quick window", "BM_StartToFirstFrame_Hub/iterations:8/manual_time",
        "BM_StartToFirstFrame_BareQuickWindow/iterations:8/manual_time", 0}});
}
