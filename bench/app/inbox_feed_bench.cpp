// The inbox sheet in a real window: opening it on a feed of 1,000 items,
// from the sheet's creation to its first frame on screen, against the 50 ms
// goal and against feeds of 10 and 100 items in the same run (a long feed
// builds only the cards on screen, so it should open about as fast as a
// short one); and scrolling,
// where a frame over 1,000 items should cost what one over 100 does, since
// only the cards on screen are built. Needs a display (run under xvfb-run;
// llvmpipe).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>

#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "bench/bench_ratios.hpp"

namespace {

using tilora::bench::waitFor;

using tilora::app::GameViewModel;

constexpr int scrollFrames = 200;

struct Screen {
  QQmlApplicationEngine engine;
  QQuickWindow* window = nullptr;
  QObject* loader = nullptr;
  GameViewModel* vm = nullptr;
};

Screen* screen = nullptr;

Screen* openScreen() {
  auto* s = new Screen;
  s->engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
  (void)tilora::bench::programViewModelFor(s->engine);
  s->engine.loadData(
      "import QtQuick\nimport QtQuick.Window\nimport Tilora\n"
      "Window { width: 760; height: 900; visible: true; color: TiloraPalette.canvasBackground\n"
      "  required property GameViewModel viewModel\n"
      "  property GameViewModel vm: viewModel\n"
      "  Loader { objectName: \"feedLoader\"; anchors.fill: parent; active: false\n"
      "    sourceComponent: InboxActivityFeedSheet { viewModel: vm } } }");
  if (s->engine.rootObjects().isEmpty()) return nullptr;
  s->window = qobject_cast<QQuickWindow*>(s->engine.rootObjects().first());
  s->loader = s->window->findChild<QObject*>(QStringLiteral("feedLoader"));
  s->vm = qobject_cast<GameViewModel*>(s->window->property("vm").value<QObject*>());
  if (!s->vm || !s->loader) return nullptr;
  s->window->requestActivate();
  if (!waitFor([s] { return tilora::bench::bootSettled(*s->vm); })) return nullptr;
  return s;
}

void fillInbox(int count) {
  const tilora::Date now = screen->vm->clock().now();
  std::vector<tilora::InboxItem> items;
  items.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::optional<tilora::InboxPayload> payload;
    if (i % 4 == 1) {
      payload = tilora::inboxPayload::OfflineTurnSummary{i % 5, i, 3};
    } else if (i % 4 == 2) {
      payload = tilora::inboxPayload::TradeProposal{"route", "rival", tilora::ResourceBundle(2, 0, 0),
                                                   tilora::ResourceBundle(0, 1, 0), now.addingSeconds(3600)};
    }
    items.emplace_back(tilora::UUID::random(), now.addingSeconds(-60.0 * i), "Item " + std::to_string(i),
                       "Something happened near your border.",
                       i % 4 == 1 ? tilora::InboxCategory::turnSummary : tilora::InboxCategory::alert,
                       tilora::InboxSeverity::info, i % 2 == 0, tilora::HexCoordinate(i % 7, -(i % 5)),
                       std::move(payload));
  }
  screen->vm->setInboxItems(std::move(items));
}

// The cards the open sheet's list holds now, shown or put aside for reuse.
int builtCards() {
  QObject* sheet = screen->loader->property("item").value<QObject*>();
  if (!sheet) return 0;
  QObject* list = sheet->property("feed").value<QObject*>()->property("list").value<QObject*>();
  auto* content = list ? list->property("contentItem").value<QQuickItem*>() : nullptr;
  if (!content) return 0;
  const auto children = content->childItems();
  return static_cast<int>(std::count_if(children.begin(), children.end(), [](const QQuickItem* c) {
    return c->objectName().startsWith(QStringLiteral("inboxItem-"));
  }));
}

void setOpen(bool open) {
  screen->loader->setProperty("active", open);
  QCoreApplication::processEvents();
  // A closed sheet goes at once, as it would in the program's event loop
  // (processEvents() alone never deletes it), so nothing of it is still
  // being built while the next one opens.
  if (!open) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// From the sheet's creation to the first frame that shows it.
void BM_InboxOpen(benchmark::State& state) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  fillInbox(static_cast<int>(state.range(0)));
  std::vector<double> times;
  std::vector<int> cards;
  for (auto _ : state) {
    setOpen(false);
    waitFor([] { return screen->loader->property("item").isNull(); });
    bool swapped = false;
    const auto done = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    QElapsedTimer timer;
    timer.start();
    screen->loader->setProperty("active", true);
    screen->window->update();
    waitFor([&] { return swapped; }, 5000);
    times.push_back(static_cast<double>(timer.nsecsElapsed()) * 1e-6);
    QObject::disconnect(done);
    cards.push_back(builtCards());
  }
  std::sort(times.begin(), times.end());
  std::sort(cards.begin(), cards.end());
  // Cards built by the first frame: the few on screen, whatever the length.
  state.counters["cards"] = cards[cards.size() / 2];
  state.counters["open_ms"] = times[times.size() / 2];
  state.counters["open_of_goal"] = times[times.size() / 2] / 50.0;
}

// A scroll down the feed, one step per frame; the median frame.
void BM_InboxScroll(benchmark::State& state) {
  if (!screen) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  fillInbox(static_cast<int>(state.range(0)));
  setOpen(true);
  QObject* sheet = screen->loader->property("item").value<QObject*>();
  QObject* list = sheet->property("feed").value<QObject*>()->property("list").value<QObject*>();
  bool swapped = false;
  const auto done = QObject::connect(screen->window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
  std::vector<double> frames;
  for (auto _ : state) {
    frames.clear();
    list->setProperty("contentY", 0);
    for (int i = 0; i < scrollFrames; ++i) {
      swapped = false;
      QElapsedTimer frame;
      frame.start();
      list->setProperty("contentY", list->property("contentY").toDouble() + 45);
      screen->window->update();
      waitFor([&] { return swapped; }, 5000);
      frames.push_back(static_cast<double>(frame.nsecsElapsed()) * 1e-6);
    }
  }
  QObject::disconnect(done);
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  setOpen(false);
}

BENCHMARK(BM_InboxOpen)->Arg(10)->Arg(100)->Arg(1000)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InboxScroll)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  tilora::bench::TimedWindowApplication app(argc, argv, 0);
  screen = openScreen();
  const int result = tilora::bench::runWithRatios(
      argc, argv,
      {{"opening on 1,000 items vs the 50 ms goal", "BM_InboxOpen/1000/iterations:15:open_of_goal", "", 1.0},
       {"opening on 1,000 vs 10 items", "BM_InboxOpen/1000/iterations:15:open_ms",
        "BM_InboxOpen/10/iterations:15:open_ms", 1.3},
       {"opening on 1,000 vs 100 items", "BM_InboxOpen/1000/iterations:15:open_ms",
        "BM_InboxOpen/100/iterations:15:open_ms", 0},
       {"scroll frame over 1,000 vs 100 items", "BM_InboxScroll/1000/iterations:1:median_ms",
        "BM_InboxScroll/100/iterations:1:median_ms", 1.5}});
  delete screen;
  return result;
}
