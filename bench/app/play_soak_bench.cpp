// Scripted hours of play on the live world of a new player with no server:
// turns run one a minute (sixty an hour) by the turn timer's check on a
// manual clock, as the program runs them while the player plays; the first hour
// with a claim at the edge of the territory and four steps of a walk every
// minute, then four hours on the same tiles with only turns and taps.
// Reports the heap in use (every allocation, Qt's included) grown in each
// hour.
//
// How to read it: the first hour's growth is the world's new content (the
// tiles the walk and the claims add) plus anything that piles up; a fresh
// program restoring the save before and after shows how much of it is
// content. The later hours add little content (the computer factions' few
// tiles, though more of them come into view), so a program without a leak
// levels off there: a one-time step (storage reaching its next size) is
// followed by hours that grow with what the view shows.
// One variant runs the view model alone; the other the main game screen in a
// window as the player sees it (run under xvfb-run where there is no
// display), and a third the same window with the board's batches handed to
// the scene graph whole, as the board did before it cut them into chunks.
//
// Each hour's growth is split by cause: the content (the restored save's
// heap grown), the board's sprite caches (bounded LRUs, so about nothing
// once warm), the screen (the rest of the heap: QML, the scene graph and
// its pooled GPU buffers, which the software GL driver keeps in the heap),
// and the allocator (resident memory grown beyond the heap in use: free
// blocks the arenas keep). With whole batches Qt 6.4's batch renderer grows
// every pooled buffer to the board's largest batch over the hours; the
// chunks bound that, so the screen's share levels off (compare the later
// holding hours of the two window variants). Each hour also counts the
// objects Qt holds (every QObject made on the window's thread, QML's
// included) and the commands the dispatcher keeps for a server to confirm.
// After the hours the window closes and a fresh one restores the played
// world: the heap each holds tells what the hours piled up beyond the world.
// The run ends with the free memory the arenas hold, their count and what
// malloc_trim hands back.
#include <QCoreApplication>
#include <QQuickWindow>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>

#include "app/board/batch_chunks.hpp"
#include "app/board/sprite_caches.hpp"
#include "app/map/host/hex_board_canvas_view.hpp"
#include "app/shell/app_clock.hpp"
#include "app/viewmodel/game_view_model.hpp"
#include "bench/app/window_bench.hpp"
#include "bench/bench_ratios.hpp"
#include "core/base/json_fields.hpp"

// Qt's hooks for its tools: slot 3 is called with every QObject made, slot 4
// with every one destroyed.
extern quintptr Q_CORE_EXPORT qtHookData[];

namespace {

using tilora::GameWorldEngine;
using tilora::HexCoordinate;
using tilora::app::GameViewModel;

constexpr int minutesPerHour = 60;
constexpr int warmUpMinutes = 5;
constexpr int stepsPerMinute = 4;
// The first holding hour still takes a one-time step (storage reaching its
// next size); the later ones show what keeps growing.
constexpr int holdingHours = 4;

double heapMiB() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Resident memory, from the kernel's count of the process's pages.
double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Free blocks the allocator keeps in its arenas.
double freeHeldMiB() { return static_cast<double>(mallinfo2().fordblks) / (1024.0 * 1024.0); }

// The allocator's arenas (one per thread that allocated, up to its limit).
int arenaCount() {
  char* text = nullptr;
  std::size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  if (!out) return 0;
  malloc_info(0, out);
  std::fclose(out);
  int count = 0;
  for (const char* at = text; (at = std::strstr(at, "<heap nr=")) != nullptr; ++at) ++count;
  std::free(text);
  return count;
}

// The images the board's sprite caches hold.
double spriteCachesMiB() {
  using tilora::app::BoardSpriteCaches;
  double bytes = 0;
  auto add = [&bytes](const auto& cache) {
    for (const auto& [key, sprite] : cache.cache.snapshotDictionary()) {
      bytes += static_cast<double>(sprite.cgImage.sizeInBytes());
    }
  };
  add(BoardSpriteCaches::badges());
  add(BoardSpriteCaches::midZoom());
  add(BoardSpriteCaches::tacticalPills());
  add(BoardSpriteCaches::rangedPills());
  add(BoardSpriteCaches::floaters());
  return bytes / (1024.0 * 1024.0);
}

// The QObjects alive that were made on the main thread.
class QObjectCount {
 public:
  static void install() {
    mainThread() = std::this_thread::get_id();
    qtHookData[3] = reinterpret_cast<quintptr>(&added);
    qtHookData[4] = reinterpret_cast<quintptr>(&removed);
  }
  static double alive() {
    const std::lock_guard lock(mutex());
    return static_cast<double>(objects().size());
  }

 private:
  static void added(QObject* object) {
    if (std::this_thread::get_id() != mainThread()) return;
    const std::lock_guard lock(mutex());
    objects().insert(object);
  }
  static void removed(QObject* object) {
    const std::lock_guard lock(mutex());
    objects().erase(object);
  }
  static std::thread::id& mainThread() {
    static std::thread::id id;
    return id;
  }
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::unordered_set<QObject*>& objects() {
    static std::unordered_set<QObject*> set;
    return set;
  }
};

struct MemorySample {
  double heap = heapMiB();
  double resident = residentMiB();
  double sprites = spriteCachesMiB();
  double qobjects = QObjectCount::alive();
};

// The program's event loop deletes what was handed to deleteLater once
// control returns to it; processEvents alone never does for objects handed
// over outside an event (QML's delegates, say), so each settle does.
void settle() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Program {
  explicit Program(const std::optional<std::string>& savedWorld) {
    if (savedWorld) store.setData(GameViewModel::savedWorldSnapshotKey, *savedWorld);
    vm = std::make_unique<GameViewModel>(GameViewModel::Dependencies{
        .preferences = &store, .clock = &clock, .engine = {}, .serviceClient = client, .services = {}});
    vm->completeLaunchSplash();
    settle();
  }
  tilora::InMemoryPreferenceStore store;
  tilora::ManualClock clock{tilora::Date(700000000)};
  std::shared_ptr<tilora::SupabaseGameServiceClient> client =
      std::make_shared<tilora::SupabaseGameServiceClient>(tilora::SupabaseBackendConfig::production());
  std::unique_ptr<GameViewModel> vm;
};

// The tiles someone holds.
double heldTiles(const GameWorldEngine& engine) {
  double held = 0;
  for (const auto& tile : engine.tiles()) held += tile.ownership.isWild() ? 0 : 1;
  return held;
}

// A wild hex beside the player's territory, if any.
std::optional<HexCoordinate> wildEdge(const GameWorldEngine& engine) {
  const std::string local(GameWorldEngine::localPlayerID);
  for (const auto& tile : engine.tiles()) {
    if (tile.ownership.ownerID() != local) continue;
    for (const HexCoordinate& next : tile.coordinate().neighbors()) {
      const auto* found = engine.tiles().find(next);
      if (!found || found->ownership.isWild()) return next;
    }
  }
  return std::nullopt;
}

// One minute of play: the turn timer's check finds the minute's turn;
// `growing` adds a claim and a few steps of the walk, otherwise the player
// only taps tiles that exist.
std::int64_t playMinute(GameViewModel& vm, tilora::ManualClock& clock, bool growing, int minute,
                        const std::function<void()>& drawFrames) {
  clock.advance(60);
  const std::int64_t turns = vm.runTurnCheck();
  if (growing) {
    if (const auto edge = wildEdge(vm.engine())) {
      vm.selectTile(*edge);
      vm.commands().tiles().claimWildTile(*edge);
    }
    for (int i = 0; i < stepsPerMinute; ++i) vm.walk().simulateStrideStep();
  } else {
    vm.selectTile(vm.localPlayer().homeBaseCoordinate.neighbors()[static_cast<std::size_t>(minute) % 6]);
  }
  settle();
  if (drawFrames) drawFrames();
  return turns;
}

std::string savedWorldOf(const GameViewModel& vm) {
  tilora::GameWorldSnapshot snapshot = vm.engine().exportSnapshot(25.7747, -80.1319);
  snapshot.hasPlacedHomeBase = true;
  return tilora::json::encodeText(snapshot);
}

// The heap a fresh view model holds once it has restored `savedWorld`.
double restoredHeapMiB(const std::string& savedWorld) {
  const double before = heapMiB();
  Program fresh(savedWorld);
  return heapMiB() - before;
}

// One hour's growth by cause, as counters named `hour`...; `content` is
// the restored save's growth over the hour.
// Returns the screen's share.
double reportHour(benchmark::State& state, const std::string& hour, const MemorySample& start,
                  const MemorySample& end, double content) {
  const double growth = end.heap - start.heap;
  const double sprites = end.sprites - start.sprites;
  state.counters[hour + "ContentMiB"] = content;
  state.counters[hour + "SpriteCachesMiB"] = sprites;
  state.counters[hour + "ScreenMiB"] = growth - content - sprites;
  state.counters[hour + "AllocatorMiB"] = (end.resident - start.resident) - growth;
  state.counters[hour + "QObjects"] = end.qobjects - start.qobjects;
  return growth - content - sprites;
}

// The hours on `vm`; reports into `state`.
void playHours(benchmark::State& state, GameViewModel& vm, tilora::ManualClock& clock,
                  const std::function<void()>& drawFrames) {
  vm.walk().startStrideHere();
  settle();
  std::int64_t turns = 0;
  for (int minute = 0; minute < warmUpMinutes; ++minute) playMinute(vm, clock, true, minute, drawFrames);
  const std::size_t startTiles = vm.engine().tiles().size();
  const double startContent = restoredHeapMiB(savedWorldOf(vm));
  const MemorySample start;
  for (int minute = 0; minute < minutesPerHour; ++minute) turns += playMinute(vm, clock, true, minute, drawFrames);
  const MemorySample afterGrowing;
  const double endContent = restoredHeapMiB(savedWorldOf(vm));
  reportHour(state, "growingHour", start, afterGrowing, endContent - startContent);
  const std::size_t grownTiles = vm.engine().tiles().size();
  vm.walk().endStride();
  settle();
  // Hours without walking or claiming: the computer factions still take a
  // few tiles, and the save says how much content that is.
  const std::string savedBeforeHolding = savedWorldOf(vm);
  double holdingContent = restoredHeapMiB(savedBeforeHolding);
  const double holdingStartContent = holdingContent;
  const MemorySample holdingStart;
  double holdingGrowth = 0, laterStart = 0, laterScreen = 0;
  for (int hour = 1; hour <= holdingHours; ++hour) {
    const MemorySample holdStart;
    for (int minute = 0; minute < minutesPerHour; ++minute) turns += playMinute(vm, clock, false, minute, drawFrames);
    const MemorySample holdEnd;
    const double content = restoredHeapMiB(savedWorldOf(vm));
    const std::string name = "holdingHour" + std::to_string(hour);
    state.counters[name + "MiB"] = holdEnd.heap - holdStart.heap;
    const double screen = reportHour(state, name, holdStart, holdEnd, content - holdingContent);
    holdingContent = content;
    holdingGrowth = holdEnd.heap - holdingStart.heap;
    if (hour == 1) laterStart = holdEnd.heap;
    if (hour > 1) laterScreen += screen;
  }
  state.counters["contentOfHoldingHoursMiB"] = holdingContent - holdingStartContent;
  // The holding hours' growth per hour, and how much of it the content explains.
  state.counters["holdingGrowthPerHourMiB"] = holdingGrowth / holdingHours;
  // After the first holding hour's step.
  const MemorySample end;
  state.counters["laterHoldingGrowthPerHourMiB"] = (end.heap - laterStart) / (holdingHours - 1);
  state.counters["laterHoldingScreenPerHourMiB"] = laterScreen / (holdingHours - 1);
  state.counters["holdingGrowthOfContent"] =
      holdingContent > holdingStartContent ? holdingGrowth / (holdingContent - holdingStartContent) : 0;
  state.counters["growingHourMiB"] = afterGrowing.heap - start.heap;
  state.counters["contentOfThatHourMiB"] = endContent - startContent;
  state.counters["tilesAdded"] = static_cast<double>(grownTiles - startTiles);
  state.counters["KiBPerTileAdded"] =
      grownTiles > startTiles
          ? (afterGrowing.heap - start.heap) * 1024.0 / static_cast<double>(grownTiles - startTiles)
          : 0;
  state.counters["tilesAddedWhileHolding"] = static_cast<double>(vm.engine().tiles().size() - grownTiles);
  state.counters["turnsRun"] = static_cast<double>(turns);
  // With no server nothing is left to confirm.
  state.counters["unconfirmedCommandsAtEnd"] = static_cast<double>(vm.dispatcher().unacknowledgedBuffer().size());
  // What the allocator holds at the end: free blocks in its arenas, the
  // arenas, and the resident memory malloc_trim gives back.
  state.counters["freeHeldAtEndMiB"] = freeHeldMiB();
  state.counters["arenas"] = arenaCount();
  const double beforeTrim = residentMiB();
  malloc_trim(0);
  state.counters["trimReturnedMiB"] = beforeTrim - residentMiB();
}

void BM_HoursOfPlay_ViewModel(benchmark::State& state) {
  for (auto _ : state) {
    Program played(std::nullopt);
    played.vm->launchMode(0);
    played.vm->tile().confirmHomeBasePlacement();
    playHours(state, *played.vm, played.clock, {});
  }
}
BENCHMARK(BM_HoursOfPlay_ViewModel)->Iterations(1)->Unit(benchmark::kMillisecond);

// The program's clock in the window variants, installed before the first
// window is built.
tilora::ManualClock& windowClock() {
  static tilora::ManualClock clock{tilora::Date(700000000)};
  return clock;
}

// A few frames a minute: the board redraws what the turn and the walk changed.
std::function<void()> framesOf(QQuickWindow* window) {
  return [window] {
    for (int i = 0; i < 3; ++i) {
      window->update();
      settle();
    }
  };
}

// The game screen in a window, the board's batches cut at `chunkLimit`
// vertices on their way to the scene graph.
void hoursInWindow(benchmark::State& state, std::size_t chunkLimit) {
  tilora::app::HexBoardCanvasView::setChunkLimit(chunkLimit);
  for (auto _ : state) {
    // Each variant plays a new world of its own.
    tilora::sharedPreferences().remove(GameViewModel::savedWorldSnapshotKey);
    double playedHeap = 0, freshHeap = 0;
    double playedTiles = 0;
    {
      QQmlApplicationEngine engine;
      const auto opened = tilora::bench::openLiveWorld(engine);
      if (!opened.window) {
        state.SkipWithError("the live world did not open in a window");
        return;
      }
      playHours(state, *opened.vm, windowClock(), framesOf(opened.window));
      playedHeap = heapMiB();
      playedTiles = heldTiles(opened.vm->engine());
    }
    settle();
    // A fresh program restoring the played world: what the same world
    // holds on the screen without the hours behind it.
    const double closedHeap = heapMiB();
    {
      QQmlApplicationEngine engine;
      const auto opened = tilora::bench::openLiveWorld(engine);
      if (!opened.window) {
        state.SkipWithError("the played world did not open again");
        return;
      }
      const auto drawFrames = framesOf(opened.window);
      for (const HexCoordinate& next : opened.vm->localPlayer().homeBaseCoordinate.neighbors()) {
        opened.vm->selectTile(next);
        settle();
        drawFrames();
      }
      freshHeap = heapMiB();
      state.counters["heldTilesRestored"] = heldTiles(opened.vm->engine());
    }
    state.counters["heldTilesPlayed"] = playedTiles;
    state.counters["playedWindowMiB"] = playedHeap - closedHeap;
    state.counters["freshWindowMiB"] = freshHeap - closedHeap;
  }
  tilora::app::HexBoardCanvasView::setChunkLimit(tilora::app::maxChunkVertices);
}

void BM_HoursOfPlay_Window(benchmark::State& state) { hoursInWindow(state, tilora::app::maxChunkVertices); }
BENCHMARK(BM_HoursOfPlay_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

// The baseline: every batch whole, Qt free to merge them all.
void BM_HoursOfPlay_WindowWholeBatches(benchmark::State& state) {
  hoursInWindow(state, std::numeric_limits<std::size_t>::max());
}
BENCHMARK(BM_HoursOfPlay_WindowWholeBatches)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QObjectCount::install();
  tilora::app::setAppClock(&windowClock());
  tilora::bench::TimedWindowApplication app(argc, argv, 0);
  const std::string chunks = "BM_HoursOfPlay_Window/iterations:1";
  const std::string whole = "BM_HoursOfPlay_WindowWholeBatches/iterations:1";
  const std::string model = "BM_HoursOfPlay_ViewModel/iterations:1";
  return tilora::bench::runWithRatios(
      argc, argv,
      {{"window, holding hours 2-4: heap grown per hour, chunks vs whole batches",
        chunks + ":laterHoldingGrowthPerHourMiB", whole + ":laterHoldingGrowthPerHourMiB", 0.6},
       {"window, holding hours 2-4: the screen's growth, chunks vs whole batches",
        chunks + ":laterHoldingScreenPerHourMiB", whole + ":laterHoldingScreenPerHourMiB", 0.6},
       {"window, all holding hours: heap grown, chunks vs whole batches", chunks + ":holdingGrowthPerHourMiB",
        whole + ":holdingGrowthPerHourMiB"},
       {"window, holding hours: heap grown vs the content added", chunks + ":holdingGrowthOfContent", ""},
       {"window vs view model, growing hour: heap grown", chunks + ":growingHourMiB", model + ":growingHourMiB"},
       {"window, growing hour: heap grown vs the content added", chunks + ":growingHourMiB",
        chunks + ":contentOfThatHourMiB"},
       {"window after the hours vs a fresh one on the same world: heap held", chunks + ":playedWindowMiB",
        chunks + ":freshWindowMiB", 1.15}});
}
