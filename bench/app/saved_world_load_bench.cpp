// Loading a large saved live world as the program does: a fresh process
// opens the preference directory and builds the program's view model, which
// reads, decodes and restores the world. Each iteration is a child process
// (this program with --child=<mode>) that reports its time to the restored
// world and its peak resident memory. The baseline child only opens the
// store and reads the world's bytes; the save child loads the world and
// then plays one change, which stores the world again, and reports its peak
// from before the change and after the save. Printed: load time against the
// baseline's, and each peak against the size of the saved world's file.
//
// With a display (run it under xvfb-run), a child also opens the program's
// window on a copy of the world and enters it: the time from the world
// restored to the first frame that shows the board, and the longest the GUI
// thread then leaves a 20 ms timer waiting over 5 s, each against the same
// on a world of 1,000 tiles. A third window child then zooms the board out
// to its farthest: the longest stall from there over 5 s and the peak
// resident memory it reaches, each against the board at its first zoom.
//
// The world is generated once per run into a temporary directory (or
// $TILORA_BENCH_WORLD_DIR): --tiles=N (default 1000000) sets its size.
#include <QCoreApplication>
#include <QThread>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/composition/program_root.hpp"
#include "app/map/host/hex_board_canvas_view.hpp"
#include "app/map/host/map_camera_rules.hpp"
#include "app/map/host/map_surface.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/saved_world_loader.hpp"
#include "app/shell/program_heap.hpp"
#include "bench/app/child_process_bench.hpp"
#include "bench/snapshot_world.hpp"
#include "core/base/json_fields.hpp"
#include "core/base/preference_store.hpp"
#include "core/clientmodels/play_mode.hpp"

namespace {

using tilora::app::GameViewModel;

std::string selfPath;
std::string worldDirectory;
std::string smallWorldDirectory;
double worldFileBytes = 0;

// A figure of this process image's status in kB (VmHWM, VmRSS): getrusage
// would also count the parent's memory at the fork.
long statusKB(const char* field) {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kb = 0;
  const std::size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':' &&
        std::sscanf(line + length + 1, " %ld kB", &kb) == 1) {
      break;
    }
  }
  std::fclose(status);
  return kb;
}

long peakResidentKB() { return statusKB("VmHWM"); }
long residentKB() { return statusKB("VmRSS"); }

// Starts the high-water mark again from what is resident now.
void resetPeakResident() {
  if (std::FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

// ---- Child side ---------------------------------------------------------------

bool boardShown(QQuickWindow* window) {
  auto* surface = window->findChild<tilora::app::MapSurface*>();
  return surface && surface->isVisible() && !surface->canvas()->cachedHitPolygons().empty();
}

// The program's window on the world: from the world restored, the time to
// the first frame that shows the board, and the longest the GUI thread then
// stays away from a timer that asks every 20 ms over the next `settle` s.
int runWindowChild(int argc, char** argv, const std::string& directory) {
  qputenv("QSG_RENDER_LOOP", "basic");
  QGuiApplication app(argc, argv);
  QQuickStyle::setStyle(QStringLiteral("Basic"));
  tilora::FilePreferenceStore store(directory);
  // Built before the engine, as the program builds them, and gone after it.
  const tilora::app::ProgramRoot root(store, tilora::app::appClock());
  const auto viewModel = root.makeViewModel();
  QQmlApplicationEngine engine;
  root.exposeTo(engine);
  engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  engine.setInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(viewModel.get())}});
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tilora/qml/Main.qml")));
  auto* window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  if (!window) return 1;
  while (viewModel->isLoadingSavedWorld()) {
    QThread::msleep(5);
    QCoreApplication::processEvents();
  }
  QElapsedTimer sinceRestored;
  sinceRestored.start();
  viewModel->completeLaunchSplash();
  // The splash hands over to the hub at the end of its own animation; the
  // world is entered from there, as the player enters it.
  while (!tilora::isHomeHub(viewModel->navigationStage()) && sinceRestored.elapsed() < 60000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  viewModel->launchMode(0);
  double boardSeconds = -1;
  QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
    if (boardSeconds < 0 && boardShown(window)) boardSeconds = static_cast<double>(sinceRestored.nsecsElapsed()) * 1e-9;
  });
  while (boardSeconds < 0 && sinceRestored.elapsed() < 300000) {
    window->requestUpdate();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (boardSeconds < 0) return 1;
  QElapsedTimer sinceTick;
  sinceTick.start();
  double longestStall = 0;
  QTimer ticker;
  ticker.setInterval(20);
  QObject::connect(&ticker, &QTimer::timeout, &app, [&] {
    longestStall = std::max(longestStall, static_cast<double>(sinceTick.nsecsElapsed()) * 1e-9);
    sinceTick.restart();
  });
  ticker.start();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // --far: the board zoomed out to its farthest, as a scroll takes it there;
  // what is measured is from the zoom on, against the board before it.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--far") != 0) continue;
    auto* surface = window->findChild<tilora::app::MapSurface*>();
    if (!surface) return 1;
    const long boardKB = residentKB();
    const double boardStall = longestStall;
    resetPeakResident();
    tilora::app::MapCameraPose far = surface->camera();
    far.distance = tilora::app::mapCamera::scrollZoomMax;
    longestStall = 0;
    sinceTick.restart();
    surface->setCamera(far, false);
    settle.restart();
    while (settle.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::fprintf(stderr, "far: %d hexes drawn\n", surface->drawnHexCount());
    std::printf("far %.6f %.6f %ld %ld\n", boardStall, longestStall, boardKB, peakResidentKB());
    std::fflush(stdout);
    std::_Exit(0);
  }
  // --turn: the world entered lives through its next timed turn and the
  // save after it, as the player waits on the board; the peak of it all.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--turn") != 0) continue;
    const std::int64_t turn = viewModel->engine().currentTurn();
    QElapsedTimer waited;
    waited.start();
    while (viewModel->engine().currentTurn() == turn && waited.elapsed() < 300000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (viewModel->engine().currentTurn() == turn) return 1;
    viewModel->waitForWorldSave();
    // What the board builds again after the turn belongs to the road.
    settle.restart();
    while (settle.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    viewModel->waitForWorldSave();
    std::printf("turn %ld %ld\n", residentKB(), peakResidentKB());
    std::fflush(stdout);
    std::_Exit(0);
  }
  // --shot=<path> keeps a look at the board, and at it again after a jump
  // of the camera well past what was built first.
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--shot=", 7) != 0) continue;
    const QString path = QString::fromUtf8(argv[i] + 7);
    window->grabWindow().save(path + QStringLiteral("-board.png"));
    if (auto* surface = window->findChild<tilora::app::MapSurface*>()) {
      tilora::GeoCoordinate center = surface->camera().center;
      center.latitude += 0.02;
      surface->setCenter(center, false);
      QElapsedTimer moved;
      moved.start();
      while (moved.elapsed() < 1500) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      window->grabWindow().save(path + QStringLiteral("-moved.png"));
      // The farthest zoom-out: the board's reach then is what the window
      // of built entries has to cover.
      tilora::app::MapCameraPose far = surface->camera();
      far.distance = tilora::app::mapCamera::scrollZoomMax;
      surface->setCamera(far, false);
      moved.restart();
      while (moved.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      window->grabWindow().save(path + QStringLiteral("-far.png"));
      const tilora::GeoCoordinate anchor = viewModel->anchorCoordinate();
      const tilora::HexCoordinate middle = tilora::HexCoordinate::from(far.center, anchor);
      std::int64_t reach = 0;
      for (const auto& corner : {tilora::app::ScreenPoint{0, 0}, {surface->width(), 0}, {0, surface->height()},
                                 {surface->width(), surface->height()}}) {
        if (auto ground = surface->coordinateAt(corner)) {
          reach = std::max(reach, middle.distance(tilora::HexCoordinate::from(*ground, anchor)));
        }
      }
      std::fprintf(stderr, "far: distance %.0f m, pitch %.0f, reach %lld hexes, drawn %d\n", far.distance, far.pitch,
                   static_cast<long long>(reach), surface->drawnHexCount());
    }
  }
  std::printf("window %.6f %.6f %ld\n", boardSeconds, longestStall, peakResidentKB());
  std::fflush(stdout);
  std::_Exit(0);
}

int runChild(int argc, char** argv, const std::string& mode) {
  std::string directory;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--dir=", 6) == 0) directory = argv[i] + 6;
  }
  if (mode == "window") return runWindowChild(argc, argv, directory);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QElapsedTimer timer;
  timer.start();
  tilora::FilePreferenceStore store(directory);
  std::size_t tiles = 0;
  if (mode == "read") {
    tiles = store.data(GameViewModel::savedWorldSnapshotKey).value_or(std::string()).size() > 0 ? 1 : 0;
  } else if (mode == "decode") {
    const auto outcome = tilora::app::SavedWorldLoader::readNow(store, GameViewModel::savedWorldSnapshotKey);
    tiles = outcome.snapshot ? outcome.snapshot->tiles.size() : 0;
  } else {
    const tilora::app::ProgramRoot root(store, tilora::app::appClock());
    const auto viewModel = root.makeViewModel();
    // The world may load in the background while the splash shows.
    while (viewModel->isLoadingSavedWorld()) {
      QThread::msleep(5);
      QCoreApplication::processEvents();
    }
    tiles = viewModel->engine().tiles().size();
    if (mode == "save") {
      // A change the player makes, and the save that follows it, as the
      // world is stored after every change.
      viewModel->waitForWorldSave();
      const long loadedKB = peakResidentKB();
      timer.restart();
      viewModel->settings().grantDeveloperBonusLR(1);
      viewModel->waitForWorldSave();
      const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
      std::printf("result %.3f %ld %zu %ld\n", ms, peakResidentKB(), tiles, loadedKB);
      std::fflush(stdout);
      std::_Exit(0);
    }
  }
  const double ms = static_cast<double>(timer.nsecsElapsed()) * 1e-6;
  std::printf("result %.3f %ld %zu\n", ms, peakResidentKB(), tiles);
  std::fflush(stdout);
  std::_Exit(0);
}

// ---- Parent side --------------------------------------------------------------

// Writes a world of `tiles` tiles into `directory`; returns its file's size.
double writeWorld(std::int64_t tiles, const std::string& directory) {
  auto engine = tilora::bench::makeSnapshotWorld(tiles);
  tilora::GameWorldSnapshot snapshot = engine->exportSnapshot(25.7747, -80.1319);
  snapshot.hasPlacedHomeBase = true;
  engine.reset();
  tilora::FilePreferenceStore store(directory);
  store.setData(GameViewModel::savedWorldSnapshotKey, tilora::json::encodeText(snapshot));
  double bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().filename().string().find("savedWorldSnapshot") != std::string::npos) {
      bytes = static_cast<double>(entry.file_size());
    }
  }
  return bytes;
}

void prepareWorld(std::int64_t tiles) {
  static QTemporaryDir directory;
  static QTemporaryDir small;
  // TILORA_BENCH_WORLD_DIR keeps the world for later runs (and for a look
  // at the program on it) in a directory of one's choosing.
  const QByteArray kept = qgetenv("TILORA_BENCH_WORLD_DIR");
  worldDirectory = kept.isEmpty() ? directory.path().toStdString() : kept.toStdString();
  worldFileBytes = writeWorld(tiles, worldDirectory);
  smallWorldDirectory = small.path().toStdString();
  writeWorld(1000, smallWorldDirectory);
  std::printf("saved world: %lld tiles, %.1f MB in %s\n", static_cast<long long>(tiles), worldFileBytes / 1e6,
              worldDirectory.c_str());
}

void runChildren(benchmark::State& state, const char* mode) {
  double peakKB = 0;
  double loadedPeakKB = 0;
  for (auto _ : state) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(selfPath), {QStringLiteral("--child=%1").arg(QLatin1String(mode)),
                                                   QStringLiteral("--dir=%1").arg(QString::fromStdString(worldDirectory))});
    child.waitForFinished(-1);
    double ms = 0;
    long kb = 0;
    std::size_t tiles = 0;
    long loadedKB = 0;
    const QByteArray out = child.readAllStandardOutput();
    const int at = out.indexOf("result ");
    if (at < 0 || std::sscanf(out.constData() + at, "result %lf %ld %zu %ld", &ms, &kb, &tiles, &loadedKB) < 3 ||
        tiles == 0) {
      state.SkipWithError("the child did not load the world");
      return;
    }
    state.SetIterationTime(ms * 1e-3);
    peakKB = std::max(peakKB, static_cast<double>(kb));
    loadedPeakKB = std::max(loadedPeakKB, static_cast<double>(loadedKB));
  }
  state.counters["peakMB"] = peakKB / 1024.0;
  state.counters["peakPerFile"] = peakKB * 1024.0 / worldFileBytes;
  if (loadedPeakKB > 0) state.counters["peakPerLoadedPeak"] = peakKB / loadedPeakKB;
}

// The window children need a display; without one the benchmark says so.
bool displayOrSkip(benchmark::State& state) {
  if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
  state.SkipWithError("no display: run under xvfb-run");
  return false;
}

// The window child saves the world it played, so it plays a copy; what it
// printed, and how long it ran (the copy not counted) when asked.
QByteArray runWindowChildOnACopy(const std::string& world, const QStringList& extra = {},
                                 double* runSeconds = nullptr) {
  QTemporaryDir copy;
  std::filesystem::copy(world, copy.path().toStdString(), std::filesystem::copy_options::recursive);
  QElapsedTimer timer;
  timer.start();
  QProcess child;
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start(QString::fromStdString(selfPath),
              QStringList{QStringLiteral("--child=window"), QStringLiteral("--dir=%1").arg(copy.path())} + extra);
  child.waitForFinished(-1);
  if (runSeconds) *runSeconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
  return child.readAllStandardOutput();
}

// The window child on `world`: time to the board, its longest stall and peak.
void runWindowChildren(benchmark::State& state, const std::string& world) {
  if (!displayOrSkip(state)) return;
  double stall = 0;
  double peakKB = 0;
  for (auto _ : state) {
    const QByteArray out = runWindowChildOnACopy(world);
    double board = 0;
    double longest = 0;
    long kb = 0;
    const int at = out.indexOf("window ");
    if (at < 0 || std::sscanf(out.constData() + at, "window %lf %lf %ld", &board, &longest, &kb) != 3) {
      state.SkipWithError("the child showed no board");
      return;
    }
    state.SetIterationTime(board);
    stall = std::max(stall, longest);
    peakKB = std::max(peakKB, static_cast<double>(kb));
  }
  state.counters["stallMs"] = stall * 1e3;
  state.counters["peakMB"] = peakKB / 1024.0;
  state.counters["peakPerFile"] = peakKB * 1024.0 / worldFileBytes;
}

// The window child zoomed out to the farthest: its longest stall and peak
// there against the stall and resident memory of the board before.
void BM_FarZoomOut(benchmark::State& state) {
  if (!displayOrSkip(state)) return;
  double boardStall = 0, farStall = 0, boardKB = 0, farKB = 0;
  for (auto _ : state) {
    const QByteArray out = runWindowChildOnACopy(worldDirectory, {QStringLiteral("--far")});
    const int at = out.indexOf("far ");
    long board = 0, peak = 0;
    double before = 0, after = 0;
    if (at < 0 || std::sscanf(out.constData() + at, "far %lf %lf %ld %ld", &before, &after, &board, &peak) != 4) {
      state.SkipWithError("the child did not zoom out");
      return;
    }
    state.SetIterationTime(after);
    boardStall = std::max(boardStall, before);
    farStall = std::max(farStall, after);
    boardKB = std::max(boardKB, static_cast<double>(board));
    farKB = std::max(farKB, static_cast<double>(peak));
  }
  state.counters["boardStallMs"] = boardStall * 1e3;
  state.counters["stallMs"] = farStall * 1e3;
  state.counters["boardMB"] = boardKB / 1024.0;
  state.counters["peakMB"] = farKB / 1024.0;
  state.counters["peakPerBoard"] = boardKB > 0 ? farKB / boardKB : 0;
  state.counters["stallPerBoard"] = boardStall > 0 ? farStall / boardStall : 0;
  state.counters["peakPerFile"] = farKB * 1024.0 / worldFileBytes;
}

// The window child entered the world and lived through a turn and a save:
// its peak and what stays resident after, against the file.
void BM_EnterAndPlayATurn(benchmark::State& state) {
  if (!displayOrSkip(state)) return;
  double steadyKB = 0, peakKB = 0;
  for (auto _ : state) {
    double ran = 0;
    const QByteArray out = runWindowChildOnACopy(worldDirectory, {QStringLiteral("--turn")}, &ran);
    const int at = out.indexOf("turn ");
    long steady = 0, peak = 0;
    if (at < 0 || std::sscanf(out.constData() + at, "turn %ld %ld", &steady, &peak) != 2) {
      state.SkipWithError("the child played no turn");
      return;
    }
    state.SetIterationTime(ran);
    steadyKB = std::max(steadyKB, static_cast<double>(steady));
    peakKB = std::max(peakKB, static_cast<double>(peak));
  }
  state.counters["steadyMB"] = steadyKB / 1024.0;
  state.counters["peakMB"] = peakKB / 1024.0;
  state.counters["steadyPerFile"] = steadyKB * 1024.0 / worldFileBytes;
  state.counters["peakPerFile"] = peakKB * 1024.0 / worldFileBytes;
}

void BM_ReadSavedWorldBytes(benchmark::State& state) { runChildren(state, "read"); }
void BM_RestoredToBoard(benchmark::State& state) { runWindowChildren(state, worldDirectory); }
void BM_RestoredToBoard_SmallWorld(benchmark::State& state) { runWindowChildren(state, smallWorldDirectory); }
void BM_DecodeSavedWorld(benchmark::State& state) { runChildren(state, "decode"); }
void BM_LoadSavedWorld(benchmark::State& state) { runChildren(state, "load"); }
void BM_SaveLoadedWorld(benchmark::State& state) { runChildren(state, "save"); }

BENCHMARK(BM_ReadSavedWorldBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DecodeSavedWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadSavedWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SaveLoadedWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RestoredToBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RestoredToBoard_SmallWorld)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FarZoomOut)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EnterAndPlayATurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  // The program's own heap settings: the children run its roads.
  tilora::app::configureProgramHeap();
  std::int64_t tiles = 1'000'000;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--tiles=", 8) == 0) {
      tiles = std::atoll(argv[i] + 8);
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  }
  bool child = false;
  for (int i = 1; i < argc; ++i) child = child || std::strncmp(argv[i], "--child=", 8) == 0;
  if (!child) prepareWorld(tiles);
  return tilora::bench::runAsChildOrParent(
      argc, argv, runChild, selfPath,
      {{"load time vs reading the bytes", "BM_LoadSavedWorld/iterations:2/manual_time",
        "BM_ReadSavedWorldBytes/iterations:2/manual_time", 0},
       {"load peak memory vs the file (goal about 2)", "BM_LoadSavedWorld/iterations:2/manual_time:peakPerFile", "",
        2.5},
       {"peak memory while saving vs the file", "BM_SaveLoadedWorld/iterations:1/manual_time:peakPerFile", "", 0},
       {"peak memory while saving vs before the change",
        "BM_SaveLoadedWorld/iterations:1/manual_time:peakPerLoadedPeak", "", 0},
       {"read-only peak memory vs the file", "BM_ReadSavedWorldBytes/iterations:2/manual_time:peakPerFile", "", 0},
       {"decode-only peak memory vs the file", "BM_DecodeSavedWorld/iterations:2/manual_time:peakPerFile", "", 0},
       {"window peak memory vs the file", "BM_RestoredToBoard/iterations:1/manual_time:peakPerFile", "", 0},
       {"restored to board vs a small world", "BM_RestoredToBoard/iterations:1/manual_time",
        "BM_RestoredToBoard_SmallWorld/iterations:1/manual_time", 0},
       {"longest GUI stall after the board vs a small world",
        "BM_RestoredToBoard/iterations:1/manual_time:stallMs",
        "BM_RestoredToBoard_SmallWorld/iterations:1/manual_time:stallMs", 0},
       {"peak memory at the farthest zoom vs the board before it",
        "BM_FarZoomOut/iterations:1/manual_time:peakPerBoard", "", 0},
       {"longest GUI stall at the farthest zoom vs the board's first",
        "BM_FarZoomOut/iterations:1/manual_time:stallPerBoard", "", 0},
       {"peak memory through a turn and its save vs the file (goal 2)",
        "BM_EnterAndPlayATurn/iterations:1/manual_time:peakPerFile", "", 0},
       {"resident memory after a turn and its save vs the file",
        "BM_EnterAndPlayATurn/iterations:1/manual_time:steadyPerFile", "", 0}});
}
