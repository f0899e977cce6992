// Entering a game from the hub: the time from the click on the tutorial
// card to the first frame on screen that shows the board (the map canvas
// has drawn tiles), for the first entry after start against a second entry
// in the same process. The first entry also builds the map view and meets
// a cold geography; it should stay within 1 s, and so close to the second.
// Each iteration starts a fresh child process (this program with
// --child=<first|second>) and reads the time it reports.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/map/host/hex_board_canvas_view.hpp"
#include "app/map/host/map_surface.hpp"
#include "app/composition/program_root.hpp"
#include "app/shell/app_clock.hpp"
#include "bench/app/child_process_bench.hpp"
#include "core/base/preference_store.hpp"

namespace {

std::string selfPath;

// ---- Child side ---------------------------------------------------------------

struct Entry {
  enum class Phase { splash, hub, entering, leaving } phase = Phase::splash;
  int entriesLeft = 1;
  QElapsedTimer sinceClick;
};

bool boardShown(QQuickWindow* window) {
  auto* surface = window->findChild<tilora::app::MapSurface*>();
  return surface && surface->isVisible() && !surface->canvas()->cachedHitPolygons().empty();
}

int runChild(int argc, char** argv, const std::string& mode) {
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  // Built before the engine, as the program builds them, and gone after it.
  const tilora::app::ProgramRoot root(tilora::sharedPreferences(), tilora::app::appClock());
  const auto viewModel = root.makeViewModel();
  QQmlApplicationEngine engine;
  root.exposeTo(engine);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel.get())}});
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tilora/qml/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  auto* view = window ? window->findChild<QObject*>(QStringLiteral("mainGameView")) : nullptr;
  auto* hubLoader = window ? window->findChild<QQuickItem*>(QStringLiteral("hubLoader")) : nullptr;
  if (!view || !hubLoader) return 1;
  QObject* vm = view->property("viewModel").value<QObject*>();
  Entry entry;
  entry.entriesLeft = mode == "second" ? 2 : 1;
  QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
    switch (entry.phase) {
      case Entry::Phase::splash:
        QMetaObject::invokeMethod(vm, "completeLaunchSplash");
        entry.phase = Entry::Phase::hub;
        return;
      case Entry::Phase::hub:
        if (!hubLoader->property("item").value<QObject*>() || hubLoader->opacity() < 1) return;
        // What the tutorial card's click does.
        entry.sinceClick.start();
        QMetaObject::invokeMethod(vm, "startInteractiveTutorialInstance");
        entry.phase = Entry::Phase::entering;
        return;
      case Entry::Phase::entering:
        if (!boardShown(window)) return;
        if (--entry.entriesLeft == 0) {
          std::printf("board %.6f\n", static_cast<double>(entry.sinceClick.nsecsElapsed()) * 1e-9);
          std::fflush(stdout);
          QCoreApplication::exit(0);
          return;
        }
        QMetaObject::invokeMethod(vm, "returnToHomeHub");
        entry.phase = Entry::Phase::leaving;
        return;
      case Entry::Phase::leaving:
        if (hubLoader->opacity() >= 1) entry.phase = Entry::Phase::hub;
        return;
    }
  });
  return QGuiApplication::exec();
}

// ---- Parent side --------------------------------------------------------------

void enterAndWait(benchmark::State& state, const char* mode) {
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(selfPath), {QStringLiteral("--child=%1").arg(QLatin1String(mode))});
    QByteArray out;
    double seconds = -1;
    while (seconds < 0 && child.waitForReadyRead(60000)) {
      out += child.readAll();
      const qsizetype at = out.indexOf("board ");
      if (at >= 0 && out.indexOf('\n', at) > at) seconds = out.mid(at + 6, out.indexOf('\n', at) - at - 6).toDouble();
    }
    child.waitForFinished(10000);
    if (seconds < 0) {
      state.SkipWithError("the child showed no board (is there a display?)");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

void BM_ClickToBoard_FirstEntry(benchmark::State& state) { enterAndWait(state, "first"); }
void BM_ClickToBoard_SecondEntry(benchmark::State& state) { enterAndWait(state, "second"); }

BENCHMARK(BM_ClickToBoard_FirstEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClickToBoard_SecondEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  return tilora::bench::runAsChildOrParent(
      argc, argv, runChild, selfPath,
      {{"first entry vs second entry, click to board", "BM_ClickToBoard_FirstEntry/iterations:5/manual_time",
        "BM_ClickToBoard_SecondEntry/iterations:5/manual_time", 1.5}});
}
