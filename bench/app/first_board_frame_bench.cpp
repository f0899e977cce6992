// Entering the tutorial from the hub as a player does: the program started
// the way `make run` starts it (scripts/run-app.sh and the built Tilora),
// on a fresh HOME, with the installed geography, in a real window on an X
// display (Xvfb of its own when DISPLAY is unset), clicked through the X
// server. Timed: from the click on the tutorial card to the first frame on
// screen whose board, uncovered, has painted tiles since the click, for the first entry after start against a
// later entry of the same run (Exit, then the card again). The counter
// `frozen_ms` is the longest wait between two frames on screen in that time:
// a frame held still while the window's thread is busy. The goal: the board
// within 1 s of the click, and no frame held for long before it.
//
// The program writes its frames to the file TILORA_FRAME_TRACE names (see
// app/composition/frame_trace.hpp), on the steady clock this process shares.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_ratios.hpp"

namespace {

long long steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// ---- Clicks through the X server (libX11 and libXtst, loaded at run time) ----

class XClicker {
 public:
  explicit XClicker(const QByteArray& display) {
    x11_ = dlopen("libX11.so.6", RTLD_NOW);
    xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
    if (!x11_ || !xtst_) return;
    open_ = reinterpret_cast<OpenFn>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XCloseDisplay"));
    flush_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XFlush"));
    motion_ = reinterpret_cast<MotionFn>(dlsym(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<ButtonFn>(dlsym(xtst_, "XTestFakeButtonEvent"));
    if (open_ && close_ && flush_ && motion_ && button_) display_ = open_(display.constData());
  }
  ~XClicker() {
    if (display_) close_(display_);
    if (xtst_) dlclose(xtst_);
    if (x11_) dlclose(x11_);
  }
  bool usable() const { return display_ != nullptr; }
  void click(int x, int y) {
    motion_(display_, -1, x, y, 0);
    flush_(display_);
    QThread::msleep(30);
    button_(display_, 1, 1, 0);
    flush_(display_);
    QThread::msleep(40);
    button_(display_, 1, 0, 0);
    flush_(display_);
  }

 private:
  using OpenFn = void* (*)(const char*);
  using CloseFn = int (*)(void*);
  using MotionFn = int (*)(void*, int, int, int, unsigned long);
  using ButtonFn = int (*)(void*, unsigned int, int, unsigned long);
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr;
  CloseFn flush_ = nullptr;
  MotionFn motion_ = nullptr;
  ButtonFn button_ = nullptr;
};

// An X display for the run: the one given, or an Xvfb of our own. The server
// picks a free number itself and writes it once it listens: a number chosen
// here could be taken by another server starting at the same moment.
class Display {
 public:
  Display() {
    name_ = qgetenv("DISPLAY");
    if (!name_.isEmpty()) return;
    xvfb_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                         QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                         QStringLiteral("tcp")});
    if (!xvfb_.waitForStarted(5000)) return;
    QByteArray written;
    while (!written.contains('\n') && xvfb_.waitForReadyRead(30000)) written += xvfb_.readAllStandardOutput();
    const QByteArray number = written.trimmed();
    if (number.isEmpty()) return;
    name_ = ":" + number;
  }
  ~Display() {
    if (xvfb_.state() != QProcess::NotRunning) {
      xvfb_.terminate();
      xvfb_.waitForFinished(5000);
    }
  }
  const QByteArray& name() const { return name_; }

 private:
  QByteArray name_;
  QProcess xvfb_;
};

// ---- The program's frame record ---------------------------------------------------

struct Trace {
  struct Frame {
    long long at;
    int boardHexes;
    long long boardPaints;
  };
  std::vector<Frame> frames;
  std::map<std::string, std::pair<int, int>> controls;  // in view now, by name

  explicit Trace(QString path) : file_(std::move(path)) {}

  // Reads what the program wrote since the last call.
  void poll() {
    QFile file(file_);
    if (!file.open(QIODevice::ReadOnly)) return;
    file.seek(offset_);
    pending_ += file.readAll();
    offset_ = file.pos();
    qsizetype end;
    while ((end = pending_.indexOf('\n')) >= 0) {
      const QList<QByteArray> words = pending_.left(end).split(' ');
      pending_.remove(0, end + 1);
      if (words.size() == 4 && words[1] == "frame") {
        frames.push_back({words[0].toLongLong(), words[2].toInt(), words[3].toLongLong()});
      } else if (words.size() == 2 && words[1] == "controls") {
        controls.clear();
      } else if (words.size() == 4 && words[0] == "control") {
        controls[words[1].toStdString()] = {words[2].toInt(), words[3].toInt()};
      }
    }
  }

 private:
  QString file_;
  qint64 offset_ = 0;
  QByteArray pending_;
};

struct EntryTimes {
  double toBoardMs = 0;
  double frozenMs = 0;
};

struct Session {
  std::optional<EntryTimes> first, later;
  std::string error;
};

// Waits (polling the record) until `done` holds; false once the time is up
// or the program ended.
template <class Done>
bool waitOn(Trace& trace, const QProcess& program, Done done, int seconds) {
  const long long until = steadyMilliseconds() + 1000LL * seconds;
  while (steadyMilliseconds() < until) {
    trace.poll();
    if (done()) return true;
    if (program.state() == QProcess::NotRunning) return false;
    QThread::msleep(5);
  }
  return false;
}

// Clicks the control once it has stayed in view for a moment (the page's
// fade is over), then times the board from the click.
std::optional<EntryTimes> clickAndTimeBoard(Trace& trace, const QProcess& program, XClicker& clicker,
                                            const std::string& control) {
  long long seenSince = 0;
  const bool steady = waitOn(
      trace, program,
      [&] {
        if (!trace.controls.contains(control)) return seenSince = 0, false;
        if (seenSince == 0) seenSince = steadyMilliseconds();
        return steadyMilliseconds() - seenSince > 600;
      },
      60);
  if (!steady) return std::nullopt;
  const auto [x, y] = trace.controls.at(control);
  const std::size_t framesBefore = trace.frames.size();
  // The board must paint anew: what it held before the click is not the game's.
  const long long paintsBefore = trace.frames.empty() ? 0 : trace.frames.back().boardPaints;
  const long long clickedAt = steadyMilliseconds();
  clicker.click(x, y);
  std::size_t boardAt = 0;
  const bool shown = waitOn(
      trace, program,
      [&] {
        for (std::size_t i = framesBefore; i < trace.frames.size(); ++i) {
          const Trace::Frame& f = trace.frames[i];
          if (f.at >= clickedAt && f.boardHexes > 0 && f.boardPaints > paintsBefore) return boardAt = i, true;
        }
        return false;
      },
      60);
  if (!shown) return std::nullopt;
  EntryTimes times;
  times.toBoardMs = static_cast<double>(trace.frames[boardAt].at - clickedAt);
  long long previous = clickedAt;
  for (std::size_t i = framesBefore; i <= boardAt; ++i) {
    if (trace.frames[i].at < clickedAt) continue;
    times.frozenMs = std::max(times.frozenMs, static_cast<double>(trace.frames[i].at - previous));
    previous = trace.frames[i].at;
  }
  return times;
}

Session playOnce() {
  Session session;
  Display display;
  if (display.name().isEmpty()) return session.error = "no X display (is Xvfb installed?)", session;
  XClicker clicker(display.name());
  if (!clicker.usable()) return session.error = "cannot send clicks to the display (libXtst)", session;
  QTemporaryDir home;
  QDir(home.path()).mkpath(QStringLiteral("run"));
  QFile::setPermissions(home.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QString tracePath = home.filePath(QStringLiteral("frames.txt"));

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"TILORA_CONFIG_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME",
                           "QT_QPA_PLATFORM", "QSG_RENDER_LOOP", "QT_QUICK_BACKEND", "WAYLAND_DISPLAY"}) {
    env.remove(QLatin1String(name));
  }
  env.insert(QStringLiteral("HOME"), home.path());
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(display.name()));
  env.insert(QStringLiteral("TILORA_FRAME_TRACE"), tracePath);

  QProcess program;
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(QStringLiteral(TILORA_SOURCE_DIR));
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.setStandardOutputFile(QProcess::nullDevice());
  program.start(QStringLiteral(TILORA_SOURCE_DIR "/scripts/run-app.sh"), {QStringLiteral(TILORA_PROGRAM_PATH)});
  if (!program.waitForStarted(10000)) return session.error = "the program did not start", session;

  Trace trace(tracePath);
  session.first = clickAndTimeBoard(trace, program, clicker, "tutorialGlass");
  if (session.first) {
    // Back to the hub through the tutorial's Exit, then the same card again.
    const bool exited = waitOn(trace, program, [&] { return trace.controls.contains("tutorialExit"); }, 60);
    if (exited) {
      QThread::msleep(800);
      trace.poll();
      const auto [x, y] = trace.controls.at("tutorialExit");
      clicker.click(x, y);
      session.later = clickAndTimeBoard(trace, program, clicker, "tutorialGlass");
    }
  }
  if (!session.first || !session.later) session.error = "the board never showed after a click";
  program.terminate();
  if (!program.waitForFinished(10000)) program.kill();
  program.waitForFinished(5000);
  return session;
}

std::vector<Session>& sessions() {
  static std::vector<Session> played;
  return played;
}

constexpr int sessionCount = 3;

void timeEntry(benchmark::State& state, bool later) {
  if (sessions().empty()) {
    for (int i = 0; i < sessionCount; ++i) sessions().push_back(playOnce());
  }
  std::size_t next = 0;
  double frozen = 0;
  for (auto _ : state) {
    const Session& session = sessions()[next++ % sessions().size()];
    const std::optional<EntryTimes>& entry = later ? session.later : session.first;
    if (!entry) {
      state.SkipWithError(session.error.c_str());
      return;
    }
    state.SetIterationTime(entry->toBoardMs / 1000);
    frozen = std::max(frozen, entry->frozenMs);
  }
  state.counters["frozen_ms"] = frozen;
}

void BM_ClickToBoard_FirstEntry(benchmark::State& state) { timeEntry(state, false); }
void BM_ClickToBoard_LaterEntry(benchmark::State& state) { timeEntry(state, true); }

BENCHMARK(BM_ClickToBoard_FirstEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(sessionCount);
BENCHMARK(BM_ClickToBoard_LaterEntry)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(sessionCount);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);  // QProcess wants an application object
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"first entry vs later entry, click to board", "BM_ClickToBoard_FirstEntry/iterations:3/manual_time",
        "BM_ClickToBoard_LaterEntry/iterations:3/manual_time", 1.5},
       {"first entry vs later entry, longest held frame", "BM_ClickToBoard_FirstEntry/iterations:3/manual_time:frozen_ms",
        "BM_ClickToBoard_LaterEntry/iterations:3/manual_time:frozen_ms", 2.0}});
}
