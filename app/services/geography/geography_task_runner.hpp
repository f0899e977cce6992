#pragma once
// Where the geography classifier's work runs and how it waits: delayed calls
// on the owner's (GUI) thread, one worker thread for the probes and the
// decisions, posting back to the owner, and the uptime clock. Tests use a
// manual runner; the program uses Qt's timers and a worker thread of its own.
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

class QTimer;

namespace tilora::app {

class GeographyTaskRunner {
 public:
  using Token = std::uint64_t;
  virtual ~GeographyTaskRunner() = default;

  // Calls `fire` on the owner's thread after `seconds`, unless cancelled.
  virtual Token after(double seconds, std::function<void()> fire) = 0;
  virtual void cancel(Token token) = 0;
  // Runs `work` on the worker, after any work handed over before it.
  virtual void offThread(std::function<void()> work) = 0;
  // Runs `fire` on the owner's thread; from any thread.
  virtual void onOwnerThread(std::function<void()> fire) = 0;
  // Seconds since boot; from any thread.
  virtual double uptimeSeconds() const = 0;
};

// The owner's side of the posts from the worker: calls wait in a queue of
// ours under our lock, and the owner's event loop is only told to drain it,
// so every hand-over between the threads goes through a lock that the
// thread checker sees.
class GeographyOwnerQueue final : public QObject {
  Q_OBJECT
 public:
  void post(std::function<void()> fire);
  Q_INVOKABLE void drain();

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
};

class QtGeographyTaskRunner final : public GeographyTaskRunner {
 public:
  QtGeographyTaskRunner() = default;
  // Work not yet started is dropped; running work ends first.
  ~QtGeographyTaskRunner() override;

  Token after(double seconds, std::function<void()> fire) override;
  void cancel(Token token) override;
  void offThread(std::function<void()> work) override;
  void onOwnerThread(std::function<void()> fire) override;
  double uptimeSeconds() const override;

 private:
  void workLoop();

  // Declared first so that it outlives the worker: work still running while
  // the runner goes posts to a live queue, and the posts die with it.
  GeographyOwnerQueue owner_;
  std::map<Token, QTimer*> timers_;
  Token nextToken_ = 1;

  std::mutex workMutex_;
  std::condition_variable workReady_;
  std::deque<std::function<void()>> work_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace tilora::app
