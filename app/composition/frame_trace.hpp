#pragma once
// A record of the window's frames for measuring what a player waits for,
// asked for by naming a file in TILORA_FRAME_TRACE (nothing is recorded
// otherwise). One line per frame on screen: the steady clock's milliseconds
// (the clock every process of this machine shares), the hexes the board
// shows uncovered (0 while the hub covers it or its layer is faded out) and
// how many frames the board has painted so far. When one of a few named controls (the hub's
// tutorial card, the tutorial's Exit) comes into view or moves, lines give
// their centres on the screen, so a driver outside can click them as a
// player does. Only the program's entry uses it.
#include <QByteArray>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/map/host/map_surface.hpp"

namespace tilora::app {

class FrameTrace {
 public:
  // Null unless the variable names a file that opens.
  static std::unique_ptr<FrameTrace> attachIfAsked(QQuickWindow* window) {
    const QByteArray path = qgetenv("TILORA_FRAME_TRACE");
    if (path.isEmpty() || !window) return nullptr;
    std::FILE* file = std::fopen(path.constData(), "w");
    if (!file) return nullptr;
    return std::unique_ptr<FrameTrace>(new FrameTrace(window, file));
  }

  ~FrameTrace() {
    QObject::disconnect(sync_);
    QObject::disconnect(swap_);
    std::fclose(file_);
  }
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

 private:
  FrameTrace(QQuickWindow* window, std::FILE* file) : window_(window), file_(file) {
    // The sync runs with the window's thread waiting, so the scene is read
    // safely there; the frame itself is stamped when it reaches the screen.
    sync_ = QObject::connect(window, &QQuickWindow::beforeSynchronizing, window, [this] { noteScene(); },
                             Qt::DirectConnection);
    swap_ = QObject::connect(window, &QQuickWindow::frameSwapped, window, [this] { noteFrame(); },
                             Qt::DirectConnection);
  }

  static long long steadyMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

  // Pages of stacks and loaders need not be QObject children of the window:
  // the search walks the items as they are drawn.
  static const QQuickItem* findInScene(const QQuickItem* at, QLatin1String name) {
    if (!at) return nullptr;
    if (at->objectName() == name) return at;
    for (const QQuickItem* child : at->childItems()) {
      if (const QQuickItem* found = findInScene(child, name)) return found;
    }
    return nullptr;
  }

  // Shown and not faded out anywhere up its parents.
  static bool inView(const QQuickItem* item) {
    if (!item->isVisible() || item->width() <= 0 || item->height() <= 0) return false;
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
      if (at->opacity() < 1) return false;
    }
    return true;
  }

  void noteScene() {
    // The board as the player sees it: its layer not faded out, no hub over
    // it, and the hexes of its last painted frame.
    const QQuickItem* board = findInScene(window_->contentItem(), QLatin1String("board"));
    const QQuickItem* hub = findInScene(window_->contentItem(), QLatin1String("hubLoader"));
    const auto* surface = window_->findChild<MapSurface*>();
    const bool uncovered = board && board->opacity() > 0 && (!hub || !hub->property("item").value<QObject*>());
    boardPaints_ = surface ? static_cast<long long>(surface->boardFrameCount()) : 0;
    boardHexes_ = uncovered && surface && surface->isVisible() ? surface->drawnHexCount() : 0;
    QString controls;
    for (const char* name : {"tutorialGlass", "tutorialExit"}) {
      const QQuickItem* item = findInScene(window_->contentItem(), QLatin1String(name));
      if (!item || !inView(item)) continue;
      const QPointF centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
      controls += QStringLiteral("control %1 %2 %3\n")
                      .arg(QLatin1String(name))
                      .arg(qRound(centre.x()))
                      .arg(qRound(centre.y()));
    }
    if (controls != lastControls_) {
      lastControls_ = controls;
      std::fprintf(file_, "%lld controls\n%s", steadyMilliseconds(), qUtf8Printable(controls));
      std::fflush(file_);
    }
  }

  void noteFrame() {
    std::fprintf(file_, "%lld frame %d %lld\n", steadyMilliseconds(), boardHexes_.load(), boardPaints_.load());
    std::fflush(file_);
  }

  QQuickWindow* window_;
  std::FILE* file_;
  QMetaObject::Connection sync_, swap_;
  // Written in the sync, read when the frame is on screen (both on the
  // render thread with the threaded loop).
  std::atomic<int> boardHexes_{0};
  std::atomic<long long> boardPaints_{0};
  QString lastControls_;
};

}  // namespace tilora::app
