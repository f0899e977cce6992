#pragma once
// Where the geography classifier's work runs and how it waits: delayed calls
// on the owner's (GUI) thread, one worker thread for the probes and the
// decisions, posting back to the owner, and the uptime clock. Tests use a
// manual runner; the program uses Qt's timers and a one-thread pool.
#include <QObject>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <map>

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

class QtGeographyTaskRunner final : public GeographyTaskRunner {
 public:
  QtGeographyTaskRunner();
  ~QtGeographyTaskRunner() override;

  Token after(double seconds, std::function<void()> fire) override;
  void cancel(Token token) override;
  void offThread(std::function<void()> work) override;
  void onOwnerThread(std::function<void()> fire) override;
  double uptimeSeconds() const override;

 private:
  // Declared first so that it outlives the pool: work still running while
  // the runner goes posts to a live object, and the posts die with it.
  QObject context_;
  std::map<Token, QTimer*> timers_;
  Token nextToken_ = 1;
  QThreadPool pool_;
};

}  // namespace tilora::app
